#include "platform/FolderLock.h"

#include "platform/FileErrors.h"

#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kFormatLine("ledgerpine-lock 1");

enum class FcntlLock { Got, HeldElsewhere, Unsupported };

FcntlLock lockWhole(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(fd, F_SETLK, &lock) == 0)
        return FcntlLock::Got;
    if (errno == EAGAIN || errno == EACCES)
        return FcntlLock::HeldElsewhere;
    // ENOLCK and the like: a file system without locks (an NFS mount with
    // nolock, some FUSE file systems).
    return FcntlLock::Unsupported;
}

QByteArray readAll(int fd)
{
    QByteArray text;
    char chunk[1024];
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || text.size() > 64 * 1024)
            break;
        text.append(chunk, got);
        at += got;
    }
    return text;
}

bool processIsRunning(qint64 pid)
{
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The path still names the file fd has open: a holder that released the
// lock meanwhile removed the file it was in.
bool stillThere(const QString &path, int fd)
{
    struct stat open = {};
    struct stat named = {};
    if (::fstat(fd, &open) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

QString FolderLock::fileName()
{
    return QStringLiteral(".ledgerpine.lock");
}

FolderLock::~FolderLock()
{
    release();
    if (m_fd >= 0)
        ::close(m_fd);
}

FolderLock::Holder FolderLock::thisProcess(const QDateTime &since)
{
    Holder holder;
    if (const passwd *entry = ::getpwuid(::getuid()))
        holder.user = QString::fromLocal8Bit(entry->pw_name);
    if (holder.user.isEmpty())
        holder.user = qEnvironmentVariable("USER");
    holder.host = QSysInfo::machineHostName();
    holder.pid = ::getpid();
    holder.since = since;
    return holder;
}

QByteArray FolderLock::encode(const Holder &holder)
{
    QByteArray text = kFormatLine + '\n';
    text += "user=" + holder.user.toUtf8() + '\n';
    text += "host=" + holder.host.toUtf8() + '\n';
    text += "pid=" + QByteArray::number(holder.pid) + '\n';
    text += "since=" + holder.since.toString(Qt::ISODate).toUtf8() + '\n';
    return text;
}

FolderLock::Holder FolderLock::decode(const QByteArray &text)
{
    Holder holder;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kFormatLine)
        return holder;
    for (const QByteArray &line : lines) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1)).trimmed();
        if (key == "user")
            holder.user = value;
        else if (key == "host")
            holder.host = value;
        else if (key == "pid")
            holder.pid = value.toLongLong();
        else if (key == "since")
            holder.since = QDateTime::fromString(value, Qt::ISODate);
    }
    return holder;
}

FolderLock::State FolderLock::acquire(const QString &folder, const Holder &me)
{
    m_path = folder + QLatin1Char('/') + fileName();
    m_me = me;
    const QByteArray path = QFile::encodeName(m_path);
    // A holder can release (remove the file) between our calls: a few rounds
    // settle which of the two of us came first.
    for (int round = 0; round < 5; ++round) {
        const int made = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (made >= 0) {
            m_fd = made;
            lockWhole(m_fd);
            if (!writeHolder()) {
                ::unlink(path.constData());
                ::close(m_fd);
                m_fd = -1;
                return m_state = State::Failed;
            }
            m_holder = m_me;
            return m_state = State::Held;
        }
        if (errno != EEXIST) {
            m_error = FileErrors::reason(errno, FileErrors::Access::Write);
            return m_state = State::Failed;
        }
        int existing = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (existing < 0 && (errno == EACCES || errno == EROFS))
            existing = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (existing < 0) {
            if (errno == ENOENT)
                continue;
            m_error = FileErrors::reason(errno, FileErrors::Access::Read);
            return m_state = State::Failed;
        }
        FcntlLock fcntlLock = lockWhole(existing);
        // A copy that has just made the file may not have written it yet.
        for (int wait = 0; wait < 20 && fcntlLock == FcntlLock::HeldElsewhere && readAll(existing).isEmpty(); ++wait)
            QThread::msleep(50);
        if (!stillThere(m_path, existing)) {
            ::close(existing);
            continue;
        }
        m_fd = existing;
        m_holder = decode(readAll(m_fd));
        m_state = judgeExisting(fcntlLock == FcntlLock::Got, fcntlLock == FcntlLock::Unsupported);
        if (m_state == State::TakenByOther) {
            ::close(m_fd);
            m_fd = -1;
        }
        return m_state;
    }
    m_error = QStringLiteral("ロックファイルが作られては消えています");
    return m_state = State::Failed;
}

FolderLock::State FolderLock::judgeExisting(bool gotFcntlLock, bool noFcntl)
{
    // Where the file system locks, the holder's lock is gone with its
    // process: whatever the file says, nobody is writing.
    if (gotFcntlLock)
        return State::LeftBehind;
    if (!noFcntl)
        return State::TakenByOther;
    const bool sameHost = m_holder.host == m_me.host;
    if (sameHost && m_holder.pid > 0 && !processIsRunning(m_holder.pid))
        return State::LeftBehind;
    return State::TakenByOther;
}

bool FolderLock::takeOver()
{
    if (m_state != State::LeftBehind || m_fd < 0)
        return false;
    if (lockWhole(m_fd) == FcntlLock::HeldElsewhere || !stillThere(m_path, m_fd)) {
        ::close(m_fd);
        m_fd = -1;
        return acquire(m_path.left(m_path.size() - fileName().size() - 1), m_me) == State::Held;
    }
    if (!writeHolder())
        return false;
    m_holder = m_me;
    m_state = State::Held;
    return true;
}

bool FolderLock::writeHolder()
{
    const QByteArray text = encode(m_me);
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, text.constData(), size_t(text.size()), 0) != text.size()
        || ::fdatasync(m_fd) != 0) {
        m_error = FileErrors::reason(errno, FileErrors::Access::Write);
        return false;
    }
    return true;
}

void FolderLock::release()
{
    // Removed while still locked, so that no copy ever finds it unlocked
    // and takes it for one left behind.
    if (m_state == State::Held && m_fd >= 0 && stillThere(m_path, m_fd))
        ::unlink(QFile::encodeName(m_path).constData());
    // A lock left behind and not taken over is let go as it was found: a
    // copy that only reads must not look like a writer to the next one.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_state == State::Held || m_state == State::LeftBehind)
        m_state = State::Failed;
}
