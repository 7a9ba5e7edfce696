/*
 * Exercises FileOps against real files in a temporary folder: creating folders, copying and moving
 * without overwriting, reading a descriptor in fixed-size blocks, removing files, testing
 * existence, and AtomicWriter. AtomicWriter writes into a buffer file and puts it in place of the
 * target only on commit. Failure rows each build one spoiled setup, named by a Fault, and compare
 * the error with the exact Japanese message. FileSizeLimit and DescriptorLimit lower process
 * limits for a scope to make writes and opens fail. Read-only folders get their permissions back
 * right after the call under test.
 */
#include "platform/FileOps.h"

#include "FileSizeLimit.h"
#include "MessageTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace MessageTexts;

namespace {

// Writes with Qt's own file API, so setup does not depend on FileOps. A failing check here returns
// only from this helper, not from the calling test.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(content), qint64(content.size()));
}

// Returns an empty array for a missing or unreadable file, so a content check also fails when the
// file is gone.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Lists every entry, hidden and system ones included, sorted by name, so a leftover buffer or
// temporary file of any name shows up in comparisons.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Makes every new file descriptor fail with EMFILE, as in a process that
// has used all it may have, for the lifetime of the object.
class DescriptorLimit
{
public:
    // The current limits are read first so the destructor can restore them, even when lowering
    // fails.
    DescriptorLimit()
    {
        getrlimit(RLIMIT_NOFILE, &m_old);
        // The lowest free descriptor: the next one any open would take.
        const int next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // If no descriptor can be opened, the limit is left as it was and active() stays false.
        if (next < 0)
            return;
        ::close(next);
        // Only the soft limit is lowered. Every descriptor below next is in use, so no open can
        // succeed: with 0 to 5 open, next is 6 and any further open fails with EMFILE.
        rlimit lowered = m_old;
        lowered.rlim_cur = rlim_t(next);
        // Stays false if setrlimit refuses; tests check active() before relying on the limit.
        m_active = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    // Also runs after an early return in the constructor, when it sets back the same limits that
    // were read.
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &m_old); }
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    bool m_active = false;
};

// The places of the failure tables: an output slip, the folders it is copied
// and moved into, and a settings file.
const QString kOutputSlip = QStringLiteral("振替伝票2008:04:01");
const QString kCopyFolder = QStringLiteral("出力された振替伝票（コピー）");
const QString kDoneFolder = QStringLiteral("出力された振替伝票（済）");
const QString kDescriptions = QStringLiteral("適用内容");

// How a failure table row spoils the place a file goes to or comes from.
enum class Fault {
    SourceMissing,
    SourceIsAFolder,
    DestinationTaken,
    FolderMissing,
    FileInPlaceOfFolder,
    FolderReadOnly,
    TargetIsAFolder,
    SizeLimit,
    // TargetIsAFolder, FolderRemovedBeforeCommit and NotOpened are used only by the AtomicWriter
    // table, and SourceIsAFolder only by the copy table.
    FolderRemovedBeforeCommit,
    NotOpened
};

// Root writes into read-only folders, so those rows only run for other users.
bool permissionsBindUs() { return ::geteuid() != 0; }

} // namespace

// Lets Fault be a column type in the row tables.
Q_DECLARE_METATYPE(Fault)

class TestFileOps : public QObject
{
    Q_OBJECT

private slots:
    void makeFolderCreatesParents();
    void makeFolderRefusesAPathUnderAFile();
    void makeFolderKeepsWhatAnExistingFolderHolds();

    void copyFileCopiesBytesAndLeavesNoTemporaryFile();
    void copyFileRefusesAnExistingDestination();
    void copyFileOfAMissingSourceLeavesNothing();
    void copyFileIntoAMissingFolderFails();
    void copyFileFailureNamesTheFileInJapanese_data();
    void copyFileFailureNamesTheFileInJapanese();

    void moveFileRenames();
    void moveFileRefusesAnExistingDestination();
    void moveFileOfAMissingSourceFails();
    void moveFileAcrossFileSystemsRemovesTheSourceAfterTheCopy();
    void moveFileFailureNamesTheFileInJapanese_data();
    void moveFileFailureNamesTheFileInJapanese();

    void readInBlocksHandsOnFullBlocksThenTheRest_data();
    void readInBlocksHandsOnFullBlocksThenTheRest();
    void readInBlocksOfAFolderFails();

    void removeFileRemovesAndToleratesMissing();
    void removeFileCannotRemoveAFolder();
    void existsSeesFilesFoldersAndDanglingLinks();

    void atomicWriterReplacesAnExistingFile();
    void atomicWriterCreatesANewFile();
    void atomicWriterWithoutCommitKeepsTheOldFile();
    void atomicWriterCommitWithoutOpenFails();
    void atomicWriterRefusesAFolderAsTarget();
    void atomicWriterFailedWriteKeepsTheOldFile();
    void atomicWriterFailsWhenTheFolderIsGone();
    void atomicWriterThatCannotOpenItsBufferAgainLeavesNoBuffer();
    void atomicWriterBufferBesideOtherFiles_data();
    void atomicWriterBufferBesideOtherFiles();
    void atomicWriterFailureNamesTheFileInJapanese_data();
    void atomicWriterFailureNamesTheFileInJapanese();
};

// The block size is 10 in every row. A file is handed on in full blocks and then a last short one,
// and a size that is a multiple of 10 gets no empty block at the end; for example, 23 bytes give
// 10, 10 and 3.
void TestFileOps::readInBlocksHandsOnFullBlocksThenTheRest_data()
{
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<QList<int>>("blockSizes");
    QTest::newRow("empty file: no block") << 0 << QList<int>();
    QTest::newRow("smaller than a block: one short block") << 7 << QList<int>{7};
    QTest::newRow("exactly one block: no empty block after it") << 10 << QList<int>{10};
    QTest::newRow("two blocks and the rest") << 23 << QList<int>{10, 10, 3};
    QTest::newRow("exactly three blocks") << 30 << QList<int>{10, 10, 10};
}

void TestFileOps::readInBlocksHandsOnFullBlocksThenTheRest()
{
    QFETCH(int, fileSize);
    QFETCH(QList<int>, blockSizes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("month"));
    QByteArray content;
    // Letters a to z repeating, so a block handed on twice or out of order changes seen.
    for (int i = 0; i < fileSize; ++i)
        content.append(char('a' + i % 26));
    writeFile(path, content);
    int error = 0;
    // The descriptor is handed to readInBlocks, which closes it on success, as the fcntl check at
    // the end shows.
    const int fd = FileOps::openForReading(path, &error);
    QVERIFY(fd >= 0);

    QList<int> seenSizes;
    QByteArray seen;
    // Each block is appended to seen as it arrives, so the blocks in order must add up to the
    // whole file, while seenSizes records how it was split.
    const bool ok = FileOps::readInBlocks(fd, 10, [&](QByteArrayView block) {
        seenSizes.append(int(block.size()));
        seen.append(block);
    }, &error);

    QVERIFY(ok);
    QCOMPARE(seenSizes, blockSizes);
    QCOMPARE(seen, content);
    QCOMPARE(::fcntl(fd, F_GETFD), -1); // closed
}

void TestFileOps::readInBlocksOfAFolderFails()
{
    QTemporaryDir dir;
    int error = 0;
    // O_DIRECTORY gives a descriptor on the folder itself. Reading it fails with EISDIR before any
    // block is handed on, and the error comes back through the out parameter.
    const int fd = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(fd >= 0);
    bool handedOn = false;

    QVERIFY(!FileOps::readInBlocks(fd, 10, [&](QByteArrayView) { handedOn = true; }, &error));

    QCOMPARE(error, EISDIR);
    QVERIFY(!handedOn);
}

void TestFileOps::makeFolderCreatesParents()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/振替伝票データ/2001");
    // All missing parents are created in one call, and a second call on the folder that now exists
    // still succeeds.
    QVERIFY(FileOps::makeFolder(path));
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(FileOps::makeFolder(path));
}

void TestFileOps::makeFolderRefusesAPathUnderAFile()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/file");
    writeFile(file, "x");
    // A path that is a file, a path below a file and an empty path all fail, and the file keeps
    // its content.
    QVERIFY(!FileOps::makeFolder(file));
    QVERIFY(!FileOps::makeFolder(file + QStringLiteral("/sub")));
    QVERIFY(!FileOps::makeFolder(QString()));
    QCOMPARE(readFile(file), QByteArray("x"));
}

void TestFileOps::makeFolderKeepsWhatAnExistingFolderHolds()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/振伝2001:09");
    writeFile(file, "keep");
    // Calling it on a folder that already exists leaves the files inside untouched.
    QVERIFY(FileOps::makeFolder(dir.path()));
    QCOMPARE(readFile(file), QByteArray("keep"));
}

void TestFileOps::copyFileCopiesBytesAndLeavesNoTemporaryFile()
{
    QTemporaryDir dir;
    const QString src = dir.path() + QStringLiteral("/振替伝票2001:09:03");
    const QString dst = dir.path() + QStringLiteral("/copy");
    // Holds bytes such as 0x00 and 0xff, so a copy that handles data as text would differ; 4 bytes
    // repeated 50000 times make 200000 bytes.
    const QByteArray content = QByteArray("\x00\xff\x8c\xbb", 4).repeated(50000);
    writeFile(src, content);
    // Gives the source an unusual mode, so the comparison below shows that the mode is carried
    // over to the copy.
    QVERIFY(QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));

    QString error;
    QVERIFY2(FileOps::copyFile(src, dst, &error), qPrintable(error));
    QCOMPARE(readFile(dst), content);
    QCOMPARE(readFile(src), content);
    // The 0x0fff mask keeps Qt's user, group and other bits and drops the Owner flags.
    QCOMPARE(QFileInfo(dst).permissions() & 0x0fff, QFileInfo(src).permissions() & 0x0fff);
    // Only the source and the copy remain, so no temporary file is left beside them.
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("copy"), QStringLiteral("振替伝票2001:09:03")}));
}

void TestFileOps::copyFileRefusesAnExistingDestination()
{
    QTemporaryDir dir;
    const QString src = dir.path() + QStringLiteral("/src");
    const QString dst = dir.path() + QStringLiteral("/dst");
    writeFile(src, "new");
    writeFile(dst, "old");

    QString error;
    // An existing destination is never overwritten: both files keep their content and nothing else
    // appears.
    QVERIFY(!FileOps::copyFile(src, dst, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(src), QByteArray("new"));
    QCOMPARE(readFile(dst), QByteArray("old"));
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("dst"), QStringLiteral("src")}));
}

void TestFileOps::copyFileOfAMissingSourceLeavesNothing()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!FileOps::copyFile(dir.path() + QStringLiteral("/missing"), dir.path() + QStringLiteral("/dst"),
                               &error));
    QVERIFY(!error.isEmpty());
    // A missing source fails before anything is created at the destination.
    QVERIFY(entries(dir.path()).isEmpty());
}

void TestFileOps::copyFileIntoAMissingFolderFails()
{
    QTemporaryDir dir;
    const QString src = dir.path() + QStringLiteral("/src");
    writeFile(src, "x");

    QString error;
    QVERIFY(!FileOps::copyFile(src, dir.path() + QStringLiteral("/no/dst"), &error));
    QVERIFY(!error.isEmpty());
    // copyFile does not create a missing folder; the temporary folder keeps only the source.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("src")});
}

void TestFileOps::copyFileFailureNamesTheFileInJapanese_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");

    // The message shows kOutputSlip with its colons as slashes, so 振替伝票2008:04:01 appears as
    // 振替伝票2008/04/01, followed by the destination folder's name.
    const QString cannotCopy =
        QStringLiteral("「振替伝票2008/04/01」をフォルダ「出力された振替伝票（コピー）」にコピーできません（%1）。");
    // A missing source is reported as a read failure through kCannotRead rather than the copy
    // message. A source that is a folder gets a message of its own with no reason.
    QTest::newRow("source missing") << Fault::SourceMissing
                                    << kCannotRead.arg(QStringLiteral("振替伝票2008/04/01"), kNotFound);
    QTest::newRow("source is a folder") << Fault::SourceIsAFolder
                                        << QStringLiteral("「振替伝票2008/04/01」はファイルではありません。");
    QTest::newRow("destination taken") << Fault::DestinationTaken
                                       << cannotCopy.arg(kFileOfTheSameName);
    QTest::newRow("folder missing") << Fault::FolderMissing << cannotCopy.arg(kNotFound);
    QTest::newRow("a file in place of the folder")
        << Fault::FileInPlaceOfFolder << cannotCopy.arg(kFileInPlaceOfFolder);
    QTest::newRow("folder read-only") << Fault::FolderReadOnly
                                      << cannotCopy.arg(kWriteNotPermitted);
    // The 8192-byte source is copied while this row's FileSizeLimit(1024) is active, and the
    // expected reason is kFileTooLarge.
    QTest::newRow("copy larger than files may grow")
        << Fault::SizeLimit << cannotCopy.arg(kFileTooLarge);
}

void TestFileOps::copyFileFailureNamesTheFileInJapanese()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    if (fault == Fault::FolderReadOnly && !permissionsBindUs())
        QSKIP("root may write into a read-only folder");

    QTemporaryDir dir;
    const QString src = dir.path() + QLatin1Char('/') + kOutputSlip;
    const QString folder = dir.path() + QLatin1Char('/') + kCopyFolder;
    const QString dst = folder + QStringLiteral("/振替伝票2008:04:01-12:957R");
    // Setup is layered: the source, then the folder, then the destination, then permissions, each
    // spoiled only for its own Fault.
    if (fault == Fault::SourceIsAFolder)
        QVERIFY(QDir(dir.path()).mkpath(kOutputSlip));
    else if (fault != Fault::SourceMissing)
        writeFile(src, QByteArray(8192, 's'));
    if (fault == Fault::FileInPlaceOfFolder)
        writeFile(folder, "in the way");
    else if (fault != Fault::FolderMissing)
        QVERIFY(QDir(dir.path()).mkpath(kCopyFolder));
    if (fault == Fault::DestinationTaken)
        writeFile(dst, "taken");
    if (fault == Fault::FolderReadOnly)
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    QString error;
    bool copied = false;
    if (fault == Fault::SizeLimit) {
        // The limit covers only the copy, so setup and the checks after it run without it.
        FileSizeLimit limit(1024);
        QVERIFY(limit.active());
        copied = FileOps::copyFile(src, dst, &error);
    } else {
        copied = FileOps::copyFile(src, dst, &error);
    }
    // Restored before any check that can return early, so a failing row leaves no read-only folder
    // behind. In rows without that folder, the result is ignored.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(!copied);
    QCOMPARE(error, message);
    // Except where the destination already existed, a failed copy leaves no destination file, not
    // even a partial one after the size limit.
    if (fault != Fault::DestinationTaken)
        QVERIFY(!QFileInfo::exists(dst));
}

void TestFileOps::moveFileRenames()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("done")));
    const QString src = dir.path() + QStringLiteral("/振替伝票2001:09:03");
    const QString dst = dir.path() + QStringLiteral("/done/振替伝票2001:09:03-12:957R");
    writeFile(src, "slip");

    QString error;
    // Moves into a subfolder under a new name; afterwards the source name is gone.
    QVERIFY2(FileOps::moveFile(src, dst, &error), qPrintable(error));
    QVERIFY(!QFileInfo::exists(src));
    QCOMPARE(readFile(dst), QByteArray("slip"));
}

void TestFileOps::moveFileRefusesAnExistingDestination()
{
    QTemporaryDir dir;
    const QString src = dir.path() + QStringLiteral("/src");
    const QString dst = dir.path() + QStringLiteral("/dst");
    writeFile(src, "new");
    writeFile(dst, "old");

    QString error;
    // Like copyFile, moveFile refuses to replace an existing destination and leaves both files as
    // they were.
    QVERIFY(!FileOps::moveFile(src, dst, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(src), QByteArray("new"));
    QCOMPARE(readFile(dst), QByteArray("old"));
}

void TestFileOps::moveFileOfAMissingSourceFails()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!FileOps::moveFile(dir.path() + QStringLiteral("/missing"), dir.path() + QStringLiteral("/dst"),
                               &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(entries(dir.path()).isEmpty());
}

void TestFileOps::moveFileAcrossFileSystemsRemovesTheSourceAfterTheCopy()
{
    QTemporaryDir dir;
    // The test needs a second file system. It compares the st_dev of the two folders and is
    // skipped when /dev/shm is unavailable or on the same device.
    QTemporaryDir shm(QStringLiteral("/dev/shm/ledgerpine-test-XXXXXX"));
    struct stat a;
    struct stat b;
    if (!shm.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &a) != 0
        || ::stat(QFile::encodeName(shm.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        QSKIP("no second file system to move across");

    const QString src = shm.path() + QStringLiteral("/src");
    const QString dst = dir.path() + QStringLiteral("/dst");
    writeFile(src, "across");

    QString error;
    // rename cannot cross file systems, so success here means the source was copied and then
    // removed. entries then shows that no temporary file is left beside dst.
    QVERIFY2(FileOps::moveFile(src, dst, &error), qPrintable(error));
    QVERIFY(!QFileInfo::exists(src));
    QCOMPARE(readFile(dst), QByteArray("across"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("dst")});
}

void TestFileOps::moveFileFailureNamesTheFileInJapanese_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");

    const QString cannotMove =
        QStringLiteral("「振替伝票2008/04/01」をフォルダ「出力された振替伝票（済）」に移せません（%1）。");
    // Unlike copyFile, a missing source gives the move message with kNotFound, the same reason as
    // a missing folder.
    QTest::newRow("source missing") << Fault::SourceMissing << cannotMove.arg(kNotFound);
    QTest::newRow("destination taken") << Fault::DestinationTaken
                                       << cannotMove.arg(kFileOfTheSameName);
    QTest::newRow("folder missing") << Fault::FolderMissing << cannotMove.arg(kNotFound);
    QTest::newRow("a file in place of the folder")
        << Fault::FileInPlaceOfFolder << cannotMove.arg(kFileInPlaceOfFolder);
    QTest::newRow("folder read-only") << Fault::FolderReadOnly
                                      << cannotMove.arg(kWriteNotPermitted);
}

void TestFileOps::moveFileFailureNamesTheFileInJapanese()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    if (fault == Fault::FolderReadOnly && !permissionsBindUs())
        QSKIP("root may write into a read-only folder");

    QTemporaryDir dir;
    const QString src = dir.path() + QLatin1Char('/') + kOutputSlip;
    const QString folder = dir.path() + QLatin1Char('/') + kDoneFolder;
    const QString dst = folder + QStringLiteral("/振替伝票2008:04:01-12:957R");
    // Every row but SourceMissing has a source, and the final check confirms that a failed move
    // leaves it in place with its content.
    if (fault != Fault::SourceMissing)
        writeFile(src, "slip");
    if (fault == Fault::FileInPlaceOfFolder)
        writeFile(folder, "in the way");
    else if (fault != Fault::FolderMissing)
        QVERIFY(QDir(dir.path()).mkpath(kDoneFolder));
    if (fault == Fault::DestinationTaken)
        writeFile(dst, "taken");
    if (fault == Fault::FolderReadOnly)
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    QString error;
    const bool moved = FileOps::moveFile(src, dst, &error);
    // Restored before the checks, as in the copy table, so no read-only folder outlives a failing
    // row.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(!moved);
    QCOMPARE(error, message);
    if (fault != Fault::SourceMissing)
        QCOMPARE(readFile(src), QByteArray("slip"));
}

void TestFileOps::removeFileRemovesAndToleratesMissing()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/振伝バッファ");
    writeFile(file, "x");
    QVERIFY(FileOps::removeFile(file));
    QVERIFY(!QFileInfo::exists(file));
    // Removing a file that is already gone counts as success.
    QVERIFY(FileOps::removeFile(file));
}

void TestFileOps::removeFileCannotRemoveAFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/2001");
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("2001")));
    // removeFile does not remove folders: it fails and the folder stays.
    QVERIFY(!FileOps::removeFile(folder));
    QVERIFY(QFileInfo(folder).isDir());
}

void TestFileOps::existsSeesFilesFoldersAndDanglingLinks()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/file");
    const QString link = dir.path() + QStringLiteral("/link");
    writeFile(file, "x");
    // The link points at a path that does not exist, so it dangles.
    QVERIFY(QFile::link(dir.path() + QStringLiteral("/nowhere"), link));

    QVERIFY(FileOps::exists(file));
    QVERIFY(FileOps::exists(dir.path()));
    // exists looks at the link itself, not at its target, so a dangling link counts as existing.
    QVERIFY(FileOps::exists(link));
    QVERIFY(!FileOps::exists(dir.path() + QStringLiteral("/missing")));
}

void TestFileOps::atomicWriterReplacesAnExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/振伝2001:09");
    writeFile(path, "old content");

    // open creates the buffer and device() writes into it; commit then puts the buffer in place of
    // the target.
    FileOps::AtomicWriter writer(path);
    QVERIFY2(writer.open(), qPrintable(writer.error()));
    QVERIFY(writer.device());
    writer.device()->write("new");
    QVERIFY2(writer.commit(), qPrintable(writer.error()));
    QCOMPARE(readFile(path), QByteArray("new"));
    // Only the target is left afterwards, so commit leaves no buffer beside it.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("振伝2001:09")});
}

void TestFileOps::atomicWriterCreatesANewFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/適用内容");

    FileOps::AtomicWriter writer(path);
    QVERIFY2(writer.open(), qPrintable(writer.error()));
    writer.device()->write(QByteArray(3600, 'd'));
    QVERIFY2(writer.commit(), qPrintable(writer.error()));
    QCOMPARE(readFile(path), QByteArray(3600, 'd'));
}

void TestFileOps::atomicWriterWithoutCommitKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/振伝2001:09");
    writeFile(path, "old content");
    {
        // The writer is destroyed without commit at the end of this block: the old content stays
        // and its buffer is gone.
        FileOps::AtomicWriter writer(path);
        QVERIFY(writer.open());
        writer.device()->write("half a new");
    }
    QCOMPARE(readFile(path), QByteArray("old content"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("振伝2001:09")});
}

void TestFileOps::atomicWriterCommitWithoutOpenFails()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/file");
    writeFile(path, "old");

    FileOps::AtomicWriter writer(path);
    // device() is null until open succeeds, and commit without open fails with an error instead of
    // touching the file.
    QCOMPARE(writer.device(), nullptr);
    QVERIFY(!writer.commit());
    QVERIFY(!writer.error().isEmpty());
    QCOMPARE(readFile(path), QByteArray("old"));
}

void TestFileOps::atomicWriterRefusesAFolderAsTarget()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/2001");
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("2001/keep")));

    FileOps::AtomicWriter writer(path);
    // A folder as target makes open fail. commit after a failed open fails as well, so the folder
    // and its contents are kept.
    QVERIFY(!writer.open());
    QVERIFY(!writer.error().isEmpty());
    QVERIFY(!writer.commit());
    QVERIFY(QFileInfo(path + QStringLiteral("/keep")).isDir());
}

void TestFileOps::atomicWriterFailedWriteKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/振伝2001:09");
    writeFile(path, "old content");

    FileOps::AtomicWriter writer(path);
    QVERIFY(writer.open());
    {
        // The write and the commit both run under the limit; the row only needs commit to report
        // the failure.
        FileSizeLimit limit(1024);
        QVERIFY(limit.active());
        writer.device()->write(QByteArray(64 * 1024, 'n'));
        QVERIFY(!writer.commit());
    }
    QVERIFY(!writer.error().isEmpty());
    QCOMPARE(readFile(path), QByteArray("old content"));
    // No buffer is left after the failed commit.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("振伝2001:09")});
}

void TestFileOps::atomicWriterFailsWhenTheFolderIsGone()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/2001");
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("2001")));
    const QString path = folder + QStringLiteral("/振伝2001:09");
    writeFile(path, "old content");

    FileOps::AtomicWriter writer(path);
    QVERIFY(writer.open());
    writer.device()->write("new");
    // The folder is removed between open and commit. commit then fails, and it does not recreate
    // the folder.
    QVERIFY(QDir(folder).removeRecursively());

    QVERIFY(!writer.commit());
    QVERIFY(!writer.error().isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
}

void TestFileOps::atomicWriterThatCannotOpenItsBufferAgainLeavesNoBuffer()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/') + kDescriptions;
    writeFile(path, "old content");

    FileOps::AtomicWriter writer(path);
    QVERIFY(writer.open());
    writer.device()->write("new content");
    {
        // While the limit is active no new descriptor can be opened, so commit fails with
        // kTooManyOpenFiles in its message.
        DescriptorLimit limit;
        QVERIFY(limit.active());
        QVERIFY(!writer.commit());
    }
    QCOMPARE(writer.error(), QStringLiteral("「適用内容」を保存できません（%1）。").arg(kTooManyOpenFiles));
    QCOMPARE(readFile(path), QByteArray("old content"));
    // The buffer is removed on this failure too; only the target remains, with its old content.
    QCOMPARE(entries(dir.path()), QStringList{kDescriptions});
}

void TestFileOps::atomicWriterBufferBesideOtherFiles_data()
{
    // opens is how many times open is called before writing. commit says whether the writer
    // commits before it is destroyed, and after lists the folder's entries once the writer is
    // gone.
    QTest::addColumn<FileOps::AtomicWriter::Buffer>("buffer");
    QTest::addColumn<QStringList>("beside");
    QTest::addColumn<int>("opens");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QStringList>("after");

    using Buffer = FileOps::AtomicWriter::Buffer;
    // In this program's own folders a "<name>.new" is a buffer left by an
    // earlier write: reused, and gone once the write is done.
    QTest::newRow("fixed: a leftover buffer is reused") << Buffer::Fixed << QStringList{QStringLiteral("x.csv.new")}
                                                        << 1 << true << QStringList{QStringLiteral("x.csv")};
    // In a folder the user chose, such files may be the user's own.
    QTest::newRow("unused: the user's .new stays") << Buffer::Unused << QStringList{QStringLiteral("x.csv.new")} << 1
                                                   << true
                                                   << QStringList{QStringLiteral("x.csv"), QStringLiteral("x.csv.new")};
    QTest::newRow("unused: .new and .new-2 stay")
        << Buffer::Unused << QStringList{QStringLiteral("x.csv.new"), QStringLiteral("x.csv.new-2")} << 1 << true
        << QStringList{QStringLiteral("x.csv"), QStringLiteral("x.csv.new"), QStringLiteral("x.csv.new-2")};
    QTest::newRow("unused, opened twice: no buffer of its own left")
        << Buffer::Unused << QStringList{QStringLiteral("x.csv.new")} << 2 << true
        << QStringList{QStringLiteral("x.csv"), QStringLiteral("x.csv.new")};
    QTest::newRow("unused, abandoned: only its own buffer goes")
        << Buffer::Unused << QStringList{QStringLiteral("x.csv.new")} << 1 << false
        << QStringList{QStringLiteral("x.csv"), QStringLiteral("x.csv.new")};
}

void TestFileOps::atomicWriterBufferBesideOtherFiles()
{
    QFETCH(FileOps::AtomicWriter::Buffer, buffer);
    QFETCH(QStringList, beside);
    QFETCH(int, opens);
    QFETCH(bool, commit);
    QFETCH(QStringList, after);

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/x.csv");
    writeFile(path, "old");
    // Each file placed beside the target holds its own name as content, so the final loop can tell
    // that none was rewritten.
    for (const QString &name : beside)
        writeFile(dir.path() + QLatin1Char('/') + name, name.toUtf8());
    {
        // The block ends the writer's life before the checks, so an uncommitted buffer has been
        // cleaned up by then.
        FileOps::AtomicWriter writer(path, buffer);
        for (int k = 0; k < opens; ++k)
            QVERIFY2(writer.open(), qPrintable(writer.error()));
        writer.device()->write("new");
        if (commit)
            QVERIFY2(writer.commit(), qPrintable(writer.error()));
    }
    QCOMPARE(readFile(path), commit ? QByteArray("new") : QByteArray("old"));
    QCOMPARE(entries(dir.path()), after);
    // Every remaining entry other than the target must still hold its own name, so the writer
    // neither wrote into nor replaced those files.
    for (const QString &name : after)
        if (name != QStringLiteral("x.csv"))
            QCOMPARE(readFile(dir.path() + QLatin1Char('/') + name), name.toUtf8());
}

void TestFileOps::atomicWriterFailureNamesTheFileInJapanese_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");

    const QString cannotSave = QStringLiteral("「適用内容」を保存できません（%1）。");
    QTest::newRow("a folder of the file's name") << Fault::TargetIsAFolder
                                                 << cannotSave.arg(kFolderOfTheSameName);
    QTest::newRow("a file in place of the folder")
        << Fault::FileInPlaceOfFolder << cannotSave.arg(kFileInPlaceOfFolder);
    QTest::newRow("folder read-only") << Fault::FolderReadOnly
                                      << cannotSave.arg(kWriteNotPermitted);
    QTest::newRow("content larger than files may grow")
        << Fault::SizeLimit << cannotSave.arg(kFileTooLarge);
    QTest::newRow("folder removed before the commit")
        << Fault::FolderRemovedBeforeCommit << cannotSave.arg(kNotFound);
    QTest::newRow("commit without open") << Fault::NotOpened
                                         << cannotSave.arg(QStringLiteral("書き込む前に開かれていません"));
}

void TestFileOps::atomicWriterFailureNamesTheFileInJapanese()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    if (fault == Fault::FolderReadOnly && !permissionsBindUs())
        QSKIP("root may write into a read-only folder");

    QTemporaryDir dir;
    // The target lives in a subfolder, so a row can put a file in its place or make it read-only.
    const QString folder = dir.path() + QStringLiteral("/設定");
    const QString path = folder + QLatin1Char('/') + kDescriptions;
    if (fault == Fault::FileInPlaceOfFolder)
        writeFile(folder, "in the way");
    else
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("設定")));
    if (fault == Fault::TargetIsAFolder)
        QVERIFY(QDir(folder).mkpath(kDescriptions));
    if (fault == Fault::FolderReadOnly)
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    FileOps::AtomicWriter writer(path);
    bool saved = false;
    // If open fails, commit is never called: saved stays false and the error left by open is what
    // gets compared with message.
    if (fault == Fault::NotOpened) {
        saved = writer.commit();
    } else if (writer.open()) {
        if (fault == Fault::SizeLimit) {
            FileSizeLimit limit(1024);
            QVERIFY(limit.active());
            writer.device()->write(QByteArray(64 * 1024, 'd'));
            saved = writer.commit();
        } else {
            writer.device()->write("descriptions");
            // Removing the folder after the write leaves commit without a place to put the buffer,
            // and the expected reason is kNotFound.
            if (fault == Fault::FolderRemovedBeforeCommit)
                QVERIFY(QDir(folder).removeRecursively());
            saved = writer.commit();
        }
    }
    // Restored before the checks, so a failing row leaves no read-only folder behind.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(!saved);
    QCOMPARE(writer.error(), message);
}

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"
