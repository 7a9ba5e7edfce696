// The application folder's lock: one writer per folder, a second copy told
// who holds it, a lock left by a copy that died taken over. fcntl locks
// belong to a process, so the other copy here is a child process.

#include "platform/FolderLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QDateTime kSince(QDate(2026, 12, 13), QTime(9, 5, 7));

// A child process that takes the lock of folder, tells the parent, and then
// either keeps running until told to end (and releases on its way out) or
// ends at once without releasing, as a killed copy does.
class OtherCopy
{
public:
    enum class End { Release, Die };

    OtherCopy(const QString &folder, End end)
    {
        int ready[2];
        int finish[2];
        if (::pipe(ready) != 0 || ::pipe(finish) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(finish[1]);
            FolderLock lock;
            const FolderLock::State found = lock.acquire(folder, FolderLock::thisProcess(kSince));
            const char state = found == FolderLock::State::Held         ? 'H'
                               : found == FolderLock::State::LeftBehind ? 'L'
                                                                        : 'N';
            (void)!::write(ready[1], &state, 1);
            if (end == End::Die)
                ::_exit(0);
            char go;
            (void)!::read(finish[0], &go, 1);
            lock.release();
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(finish[0]);
        m_finish = finish[1];
        char state = 0;
        m_held = ::read(ready[0], &state, 1) == 1 && state == 'H';
        m_foundLeftBehind = state == 'L';
        ::close(ready[0]);
        if (end == End::Die) {
            ::close(m_finish);
            m_finish = -1;
            waitForEnd();
        }
    }
    ~OtherCopy()
    {
        if (m_finish >= 0) {
            (void)!::write(m_finish, "x", 1);
            ::close(m_finish);
        }
        waitForEnd();
    }
    bool held() const { return m_held; }
    // It found a lock left behind (and, being a test, did not take it).
    bool foundLeftBehind() const { return m_foundLeftBehind; }
    qint64 pid() const { return m_pid; }
    // Lets the copy release its lock and end.
    void end()
    {
        if (m_finish >= 0) {
            (void)!::write(m_finish, "x", 1);
            ::close(m_finish);
            m_finish = -1;
        }
        waitForEnd();
    }

private:
    void waitForEnd()
    {
        if (m_pid > 0) {
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -m_pid;
        }
    }
    pid_t m_pid = 0;
    int m_finish = -1;
    bool m_held = false;
    bool m_foundLeftBehind = false;
};

QByteArray lockBytes(const QString &folder)
{
    QFile file(folder + QLatin1Char('/') + FolderLock::fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeLock(const QString &folder, const QByteArray &bytes)
{
    QFile file(folder + QLatin1Char('/') + FolderLock::fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A process id that no process has: a child that has ended and been reaped.
qint64 endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

class TestFolderLock : public QObject
{
    Q_OBJECT

private slots:
    void firstCopyHoldsAndWritesWhoItIs();
    void runningCopyKeepsTheSecondOut();
    void lockOfADeadCopyIsTakenOver_data();
    void lockOfADeadCopyIsTakenOver();
    void releasedLockLeavesNoFile();
    void aLockLeftBehindAndNotTakenIsLetGo();
    void folderThatIsGoneFails();
    void holderSurvivesEncoding();
};

void TestFolderLock::firstCopyHoldsAndWritesWhoItIs()
{
    QTemporaryDir folder;
    FolderLock lock;
    QCOMPARE(lock.acquire(folder.path(), FolderLock::thisProcess(kSince)), FolderLock::State::Held);
    const FolderLock::Holder written = FolderLock::decode(lockBytes(folder.path()));
    QCOMPARE(written.pid, qint64(::getpid()));
    QCOMPARE(written.since, kSince);
    QVERIFY(!written.user.isEmpty());
    QVERIFY(lockBytes(folder.path()).startsWith("ledgerpine-lock 1\nuser="));
}

void TestFolderLock::runningCopyKeepsTheSecondOut()
{
    QTemporaryDir folder;
    OtherCopy other(folder.path(), OtherCopy::End::Release);
    QVERIFY(other.held());
    FolderLock lock;
    QCOMPARE(lock.acquire(folder.path(), FolderLock::thisProcess(kSince)), FolderLock::State::TakenByOther);
    QCOMPARE(lock.holder().pid, other.pid());
    QCOMPARE(lock.holder().since, kSince);
    // Taking over is only for a lock left behind.
    QVERIFY(!lock.takeOver());
    QCOMPARE(FolderLock::decode(lockBytes(folder.path())).pid, other.pid());

    // Once the other copy has ended, the folder is free.
    other.end();
    FolderLock later;
    QCOMPARE(later.acquire(folder.path(), FolderLock::thisProcess(kSince)), FolderLock::State::Held);
}

void TestFolderLock::lockOfADeadCopyIsTakenOver_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a copy killed while it held the lock") << QStringLiteral("killed");
    QTest::newRow("a file naming a process that has ended") << QStringLiteral("ended");
    QTest::newRow("an empty file (a copy killed before it wrote it)") << QStringLiteral("empty");
}

void TestFolderLock::lockOfADeadCopyIsTakenOver()
{
    QFETCH(QString, how);
    QTemporaryDir folder;
    if (how == QLatin1String("killed")) {
        OtherCopy other(folder.path(), OtherCopy::End::Die);
        QVERIFY(other.held());
    } else if (how == QLatin1String("ended")) {
        FolderLock::Holder gone = FolderLock::thisProcess(kSince);
        gone.pid = endedProcess();
        writeLock(folder.path(), FolderLock::encode(gone));
    } else {
        writeLock(folder.path(), QByteArray());
    }
    QVERIFY(QFile::exists(folder.filePath(FolderLock::fileName())));

    FolderLock lock;
    QCOMPARE(lock.acquire(folder.path(), FolderLock::thisProcess(kSince.addSecs(60))), FolderLock::State::LeftBehind);
    QVERIFY(lock.takeOver());
    QCOMPARE(lock.state(), FolderLock::State::Held);
    QCOMPARE(FolderLock::decode(lockBytes(folder.path())).pid, qint64(::getpid()));

    // Now this copy keeps the next one out.
    OtherCopy next(folder.path(), OtherCopy::End::Release);
    QVERIFY(!next.held());
}

void TestFolderLock::releasedLockLeavesNoFile()
{
    QTemporaryDir folder;
    {
        FolderLock lock;
        QCOMPARE(lock.acquire(folder.path(), FolderLock::thisProcess(kSince)), FolderLock::State::Held);
    }
    QVERIFY(!QFile::exists(folder.filePath(FolderLock::fileName())));
    OtherCopy other(folder.path(), OtherCopy::End::Release);
    QVERIFY(other.held());
}

void TestFolderLock::aLockLeftBehindAndNotTakenIsLetGo()
{
    QTemporaryDir folder;
    {
        OtherCopy killed(folder.path(), OtherCopy::End::Die);
        QVERIFY(killed.held());
    }
    FolderLock readOnly;
    QCOMPARE(readOnly.acquire(folder.path(), FolderLock::thisProcess(kSince)), FolderLock::State::LeftBehind);
    // The user opens read-only instead of taking it over.
    readOnly.release();
    QVERIFY(QFile::exists(folder.filePath(FolderLock::fileName())));
    // The next copy still finds it left behind, not taken by the reader.
    OtherCopy next(folder.path(), OtherCopy::End::Release);
    QVERIFY(next.foundLeftBehind());
}

void TestFolderLock::folderThatIsGoneFails()
{
    QTemporaryDir folder;
    FolderLock lock;
    QCOMPARE(lock.acquire(folder.filePath(QStringLiteral("gone")), FolderLock::thisProcess(kSince)),
             FolderLock::State::Failed);
    QVERIFY(!lock.error().isEmpty());
    // Nothing to release, nothing made.
    lock.release();
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("gone"))));
}

void TestFolderLock::holderSurvivesEncoding()
{
    FolderLock::Holder holder;
    holder.user = QStringLiteral("田中");
    holder.host = QStringLiteral("office-pc");
    holder.pid = 4242;
    holder.since = kSince;
    const FolderLock::Holder back = FolderLock::decode(FolderLock::encode(holder));
    QCOMPARE(back.user, holder.user);
    QCOMPARE(back.host, holder.host);
    QCOMPARE(back.pid, holder.pid);
    QCOMPARE(back.since, holder.since);
    QVERIFY(!FolderLock::decode("something else\nuser=x\n").known());
}

QTEST_GUILESS_MAIN(TestFolderLock)
#include "tst_folderlock.moc"
