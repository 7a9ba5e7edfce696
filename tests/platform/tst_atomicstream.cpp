// The file replacement for content written piece by piece (an export): the
// file holds its old content or the whole new one, never a part, and a
// stream that fails or is given up leaves no buffer behind.

#include "platform/FileOps.h"

#include "FileSizeLimit.h"
#include "MessageTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace MessageTexts;

namespace {

// Fails the running test when the file can't be opened or the write comes up short. QVERIFY and
// QCOMPARE only return from this helper, so the caller goes on with the test already marked
// failed.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(content), qint64(content.size()));
}

// Returns an empty array when the file can't be opened, so a missing file reads the same as an
// empty one. The row with no old file relies on this before the commit.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Lists hidden and system entries as well, sorted by name, so a leftover buffer file of any name
// shows up in the comparisons. "." and ".." are left out.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A non-ASCII target name, used both as the file and inside the expected error messages.
const QString kName = QStringLiteral("書き出し.csv");

// The three ways a stream ends without a commit, each used as one data row of
// streamNotCommittedLeavesTheOldFileAndNoBuffer.
enum class Ending { Destroyed, Discarded, OpenedAgain };

} // namespace

// Needed so QTest::addColumn<Ending> and QFETCH can carry the enum through the data table.
Q_DECLARE_METATYPE(Ending)

class TestAtomicStream : public QObject
{
    Q_OBJECT

private slots:
    void piecesReplaceTheFileWhole_data();
    void piecesReplaceTheFileWhole();
    void streamNotCommittedLeavesTheOldFileAndNoBuffer_data();
    void streamNotCommittedLeavesTheOldFileAndNoBuffer();
    void writeThatFailsMidStreamRefusesEveryLaterWriteAndTheCommit();
    void bufferTakesAFreeNameBesideTheUsersFiles();
    void newFileKeepsTheOldFilesPermissions();
    void failureNamesTheFileInJapanese_data();
    void failureNamesTheFileInJapanese();
};

void TestAtomicStream::piecesReplaceTheFileWhole_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<QByteArrayList>("pieces");

    QTest::newRow("no piece: an empty file") << true << QByteArrayList{};
    QTest::newRow("one piece") << true << QByteArrayList{"new content"};
    // The 70000-byte piece is larger than a page, and the empty QByteArray checks that a
    // zero-length write is accepted as a piece.
    QTest::newRow("pieces of every size, one larger than a page")
        << true << QByteArrayList{"a", QByteArray(70000, 'b'), QByteArray(), "cd"};
    // With no old file, readFile gives an empty array until the commit, which is what the loop
    // compares against.
    QTest::newRow("a new file where there was none") << false << QByteArrayList{"first", "second"};
}

void TestAtomicStream::piecesReplaceTheFileWhole()
{
    QFETCH(bool, oldFile);
    QFETCH(QByteArrayList, pieces);
    QTemporaryDir dir;
    const QString path = dir.filePath(kName);
    if (oldFile)
        writeFile(path, QByteArray(100000, 'o'));

    FileOps::AtomicStream stream(path, FileOps::AtomicWriter::Buffer::Unused);
    QVERIFY2(stream.open(), qPrintable(stream.error()));
    for (const QByteArray &piece : pieces) {
        QVERIFY2(stream.write(piece), qPrintable(stream.error()));
        // Until the commit the file is the old one.
        QCOMPARE(readFile(path), oldFile ? QByteArray(100000, 'o') : QByteArray());
    }
    QVERIFY2(stream.commit(), qPrintable(stream.error()));
    // join() with no separator concatenates the pieces; for the empty list it gives an empty
    // array, so that row expects an empty file.
    QCOMPARE(readFile(path), pieces.join());
    // Only the target is left: the buffer has become the file, with nothing beside it.
    QCOMPARE(entries(dir.path()), QStringList{kName});
}

void TestAtomicStream::streamNotCommittedLeavesTheOldFileAndNoBuffer_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::newRow("destroyed without a commit") << Ending::Destroyed;
    QTest::newRow("discarded") << Ending::Discarded;
    QTest::newRow("opened again: the first buffer goes, the second is destroyed") << Ending::OpenedAgain;
}

void TestAtomicStream::streamNotCommittedLeavesTheOldFileAndNoBuffer()
{
    QFETCH(Ending, ending);
    QTemporaryDir dir;
    const QString path = dir.filePath(kName);
    writeFile(path, "old content");
    {
        FileOps::AtomicStream stream(path, FileOps::AtomicWriter::Buffer::Unused);
        QVERIFY(stream.open());
        QVERIFY(stream.write("half of a new"));
        // The target plus the stream's buffer file beside it.
        QCOMPARE(entries(dir.path()).size(), 2);
        if (ending == Ending::Discarded) {
            stream.discard();
            QVERIFY(!stream.isOpen());
            QCOMPARE(entries(dir.path()), QStringList{kName});
            // After discard, commit has nothing to commit and is expected to return false.
            QVERIFY(!stream.commit());
        } else if (ending == Ending::OpenedAgain) {
            // Opening an already open stream is expected to drop the first buffer and make a new
            // one, so there are still two entries rather than three.
            QVERIFY(stream.open());
            QVERIFY(stream.write("another"));
            QCOMPARE(entries(dir.path()).size(), 2);
        }
    }
    // The stream was destroyed at the end of the block above. In all three rows, the old content
    // and a single entry must remain.
    QCOMPARE(readFile(path), QByteArray("old content"));
    QCOMPARE(entries(dir.path()), QStringList{kName});
}

void TestAtomicStream::writeThatFailsMidStreamRefusesEveryLaterWriteAndTheCommit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kName);
    writeFile(path, "old content");

    FileOps::AtomicStream stream(path, FileOps::AtomicWriter::Buffer::Unused);
    QVERIFY(stream.open());
    {
        // A disk that fills while the export is written.
        FileSizeLimit limit(64 * 1024);
        QVERIFY(limit.active());
        // 40 * 1024 = 40960 bytes fits under 64 * 1024 = 65536. A second such write would bring
        // the total to 81920, so the test expects it to fail.
        QVERIFY(stream.write(QByteArray(40 * 1024, 'n')));
        QVERIFY(!stream.write(QByteArray(40 * 1024, 'n')));
        // The room the buffer took is given back at once.
        QCOMPARE(entries(dir.path()), QStringList{kName});
    }
    // The %2 reason comes from kFileTooLarge. The same text is checked again after the later write
    // and commit, so the first failure's message must be kept rather than replaced.
    const QString error = QStringLiteral("「%1」を保存できません（%2）。").arg(kName, kFileTooLarge);
    QCOMPARE(stream.error(), error);
    // Once a write has failed, every later write and the commit are refused.
    QVERIFY(!stream.write("more"));
    QVERIFY(!stream.commit());
    QCOMPARE(stream.error(), error);
    QCOMPARE(readFile(path), QByteArray("old content"));
    QCOMPARE(entries(dir.path()), QStringList{kName});
}

void TestAtomicStream::bufferTakesAFreeNameBesideTheUsersFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.csv"));
    writeFile(path, "old");
    // The name a buffer would take first is already in use by a user file, so the stream must pick
    // another.
    writeFile(path + QStringLiteral(".new"), "the user's own");

    FileOps::AtomicStream stream(path, FileOps::AtomicWriter::Buffer::Unused);
    QVERIFY(stream.open());
    QVERIFY(stream.write("new"));
    // The buffer is expected at ".new-2", listed in name order after the user's ".new".
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("x.csv"), QStringLiteral("x.csv.new"),
                                               QStringLiteral("x.csv.new-2")}));
    QCOMPARE(readFile(path + QStringLiteral(".new-2")), QByteArray("new"));
    QVERIFY2(stream.commit(), qPrintable(stream.error()));
    QCOMPARE(readFile(path), QByteArray("new"));
    // The commit must leave the user's own ".new" file untouched.
    QCOMPARE(readFile(path + QStringLiteral(".new")), QByteArray("the user's own"));
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("x.csv"), QStringLiteral("x.csv.new")}));
}

void TestAtomicStream::newFileKeepsTheOldFilesPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kName);
    writeFile(path, "old");
    // Permission bits are set to something other than a new file's usual default, so keeping them
    // can be told apart.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);

    // Built with the default second argument, unlike the other cases.
    FileOps::AtomicStream stream(path);
    QVERIFY(stream.open());
    QVERIFY(stream.write("new"));
    QVERIFY2(stream.commit(), qPrintable(stream.error()));
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits of st_mode.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

void TestAtomicStream::failureNamesTheFileInJapanese_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");

    // %1 is filled with the file name here; each row fills %2 with its reason through a second
    // arg().
    const QString cannotSave = QStringLiteral("「%1」を保存できません（%2）。").arg(kName);
    QTest::newRow("a folder of the file's name") << "folder named so" << cannotSave.arg(kFolderOfTheSameName);
    QTest::newRow("the folder missing") << "folder missing" << cannotSave.arg(kNotFound);
    QTest::newRow("folder removed before the commit") << "folder removed" << cannotSave.arg(kNotFound);
    QTest::newRow("written before it was opened")
        << "not opened" << cannotSave.arg(QStringLiteral("書き込む前に開かれていません"));
}

void TestAtomicStream::failureNamesTheFileInJapanese()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("書き出し"));
    const QString path = folder + QLatin1Char('/') + kName;
    // The parent folder is made in every row except "folder missing".
    if (fault != QLatin1String("folder missing"))
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("書き出し")));
    if (fault == QLatin1String("folder named so"))
        QVERIFY(QDir(folder).mkpath(kName));

    FileOps::AtomicStream stream(path, FileOps::AtomicWriter::Buffer::Unused);
    bool written = false;
    if (fault == QLatin1String("not opened")) {
        // With ||, commit is only tried when the write has returned false. Both are expected to
        // fail on a stream never opened.
        written = stream.write("content") || stream.commit();
    } else if (stream.open()) {
        QVERIFY(stream.write("content"));
        if (fault == QLatin1String("folder removed"))
            QVERIFY(QDir(folder).removeRecursively());
        written = stream.commit();
    }
    QVERIFY(!written);
    QCOMPARE(stream.error(), message);
    // No regular file may stand at the path. In the "folder named so" row a directory is there,
    // and isFile() is false for it.
    QVERIFY(!QFileInfo(path).isFile());
}

QTEST_GUILESS_MAIN(TestAtomicStream)
#include "tst_atomicstream.moc"
