#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(content), qint64(content.size()));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Makes writes past limit bytes of any file fail with EFBIG, as a full disk
// fails them, for the lifetime of the object. Works for root too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = limit;
        m_active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace

class TestFileOps : public QObject
{
    Q_OBJECT

private slots:
    void makeFolderCreatesParents();
    void makeFolderRefusesAPathUnderAFile();

    void copyFileCopiesBytesAndLeavesNoTemporaryFile();
    void copyFileRefusesAnExistingDestination();
    void copyFileOfAMissingSourceLeavesNothing();
    void copyFileIntoAMissingFolderFails();

    void moveFileRenames();
    void moveFileRefusesAnExistingDestination();
    void moveFileOfAMissingSourceFails();
    void moveFileAcrossFileSystemsRemovesTheSourceAfterTheCopy();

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
};

void TestFileOps::makeFolderCreatesParents()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/振替伝票データ/2001");
    QVERIFY(FileOps::makeFolder(path));
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(FileOps::makeFolder(path));
}

void TestFileOps::makeFolderRefusesAPathUnderAFile()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/file");
    writeFile(file, "x");
    QVERIFY(!FileOps::makeFolder(file));
    QVERIFY(!FileOps::makeFolder(file + QStringLiteral("/sub")));
    QVERIFY(!FileOps::makeFolder(QString()));
    QCOMPARE(readFile(file), QByteArray("x"));
}

void TestFileOps::copyFileCopiesBytesAndLeavesNoTemporaryFile()
{
    QTemporaryDir dir;
    const QString src = dir.path() + QStringLiteral("/振替伝票2001:09:03");
    const QString dst = dir.path() + QStringLiteral("/copy");
    const QByteArray content = QByteArray("\x00\xff\x8c\xbb", 4).repeated(50000);
    writeFile(src, content);
    QVERIFY(QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));

    QString error;
    QVERIFY2(FileOps::copyFile(src, dst, &error), qPrintable(error));
    QCOMPARE(readFile(dst), content);
    QCOMPARE(readFile(src), content);
    QCOMPARE(QFileInfo(dst).permissions() & 0x0fff, QFileInfo(src).permissions() & 0x0fff);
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
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("src")});
}

void TestFileOps::moveFileRenames()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("done")));
    const QString src = dir.path() + QStringLiteral("/振替伝票2001:09:03");
    const QString dst = dir.path() + QStringLiteral("/done/振替伝票2001:09:03-12:957R");
    writeFile(src, "slip");

    QString error;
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
    QVERIFY2(FileOps::moveFile(src, dst, &error), qPrintable(error));
    QVERIFY(!QFileInfo::exists(src));
    QCOMPARE(readFile(dst), QByteArray("across"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("dst")});
}

void TestFileOps::removeFileRemovesAndToleratesMissing()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/振伝バッファ");
    writeFile(file, "x");
    QVERIFY(FileOps::removeFile(file));
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(FileOps::removeFile(file));
}

void TestFileOps::removeFileCannotRemoveAFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/2001");
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("2001")));
    QVERIFY(!FileOps::removeFile(folder));
    QVERIFY(QFileInfo(folder).isDir());
}

void TestFileOps::existsSeesFilesFoldersAndDanglingLinks()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/file");
    const QString link = dir.path() + QStringLiteral("/link");
    writeFile(file, "x");
    QVERIFY(QFile::link(dir.path() + QStringLiteral("/nowhere"), link));

    QVERIFY(FileOps::exists(file));
    QVERIFY(FileOps::exists(dir.path()));
    QVERIFY(FileOps::exists(link));
    QVERIFY(!FileOps::exists(dir.path() + QStringLiteral("/missing")));
}

void TestFileOps::atomicWriterReplacesAnExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/振伝2001:09");
    writeFile(path, "old content");

    FileOps::AtomicWriter writer(path);
    QVERIFY2(writer.open(), qPrintable(writer.error()));
    QVERIFY(writer.device());
    writer.device()->write("new");
    QVERIFY2(writer.commit(), qPrintable(writer.error()));
    QCOMPARE(readFile(path), QByteArray("new"));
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
        FileSizeLimit limit(1024);
        QVERIFY(limit.active());
        writer.device()->write(QByteArray(64 * 1024, 'n'));
        QVERIFY(!writer.commit());
    }
    QVERIFY(!writer.error().isEmpty());
    QCOMPARE(readFile(path), QByteArray("old content"));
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
    QVERIFY(QDir(folder).removeRecursively());

    QVERIFY(!writer.commit());
    QVERIFY(!writer.error().isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
}

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"
