#include "platform/FileOps.h"

#include "platform/AtomicReplace.h"
#include "platform/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileOps {

namespace {

// A file descriptor closed when it goes out of scope.
class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now, so that a failing close (a late write error) can be seen.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

using FileErrors::Access;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// The name the user knows a file or folder by, in brackets: the last name of
// its disk path, with ":" shown as the "/" it stands for.
QString shownName(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        name = path;
    return QStringLiteral("「%1」").arg(name.replace(QLatin1Char(':'), QLatin1Char('/')));
}

QString writeReason(int code) { return FileErrors::reason(code, Access::Write); }

QString readFailed(const QString &src, int code)
{
    return QStringLiteral("%1を読み込めません（%2）。").arg(shownName(src), FileErrors::reason(code, Access::Read));
}

QString copyFailed(const QString &src, const QString &dst, const QString &reason)
{
    return QStringLiteral("%1をフォルダ%2にコピーできません（%3）。")
        .arg(shownName(src), shownName(folderOf(dst)), reason);
}

QString moveFailed(const QString &src, const QString &dst, const QString &reason)
{
    return QStringLiteral("%1をフォルダ%2に移せません（%3）。")
        .arg(shownName(src), shownName(folderOf(dst)), reason);
}

QString movedUnsure(const QString &src, const QString &dst, const QString &reason)
{
    return QStringLiteral("%1をフォルダ%2に移しましたが、ディスクへの書き込みを確かめられません（%3）。")
        .arg(shownName(src), shownName(folderOf(dst)), reason);
}

QString saveFailed(const QString &path, const QString &reason)
{
    return QStringLiteral("%1を保存できません（%2）。").arg(shownName(path), reason);
}

// What the user is told when a replacement did not end whole; empty when it did.
QString replaceError(const QString &path, const AtomicReplace::Outcome &outcome)
{
    if (outcome.stage == AtomicReplace::Stage::SyncFolder)
        return QStringLiteral("%1を書き換えましたが、ディスクへの書き込みを確かめられません（%2）。")
            .arg(shownName(path), writeReason(outcome.error));
    if (!outcome.ok())
        return saveFailed(path, writeReason(outcome.error));
    return QString();
}

// Makes the buffer file beside path that the new content is written into
// (*buffer: its disk path) and returns it open for writing; -1 with *error
// set when the folder cannot take it. Buffer::Unused makes it exclusively,
// under the first free name.
int makeBuffer(const QString &path, AtomicWriter::Buffer kind, QString *buffer, int *error)
{
    *error = 0;
    if (QFileInfo(path).isDir()) {
        *error = EISDIR;
        return -1;
    }
    const QString first = path + QStringLiteral(".new");
    if (kind == AtomicWriter::Buffer::Fixed) {
        *buffer = first;
        const int fd = ::open(native(first).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            *error = errno;
        return fd;
    }
    *error = EEXIST;
    for (int n = 1; *error == EEXIST && n <= 1000; ++n) {
        *buffer = n == 1 ? first : first + QStringLiteral("-%1").arg(n);
        const int fd = ::open(native(*buffer).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *error = 0;
            return fd;
        }
        *error = errno;
    }
    return -1;
}

bool entryExists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// Makes the folder's list of names (a new, renamed or removed entry) durable.
// On failure *reason (may be null) says why.
bool syncFolder(const QString &folder, QString *reason)
{
    Fd fd(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        setError(reason, FileErrors::reason(errno, Access::Read));
        return false;
    }
    // A file system that has nothing to sync for folders answers EINVAL.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        setError(reason, writeReason(errno));
        return false;
    }
    return true;
}

// rename(2) that never replaces an existing entry at to. Returns 0, or the errno
// of the failure (EEXIST when to exists).
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;

    // A file system without RENAME_NOREPLACE: a hard link also refuses an
    // existing name atomically.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    if (errno != EPERM && errno != ENOTSUP && errno != EMLINK)
        return errno;

    // No hard links either (or a folder): check, then rename.
    if (entryExists(to))
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Copies the bytes and permissions of src into the open file out, the copy
// that becomes dst. false with *error on failure.
bool copyContent(const QString &src, const QString &dst, int out, QString *error)
{
    Fd in(::open(native(src).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) {
        setError(error, readFailed(src, errno));
        return false;
    }
    struct stat st;
    if (::fstat(in.get(), &st) != 0) {
        setError(error, readFailed(src, errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, QStringLiteral("%1はファイルではありません。").arg(shownName(src)));
        return false;
    }

    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            setError(error, readFailed(src, errno));
            return false;
        }
        if (!writeAll(out, buffer, n)) {
            setError(error, copyFailed(src, dst, writeReason(errno)));
            return false;
        }
    }
    if (::fchmod(out, st.st_mode & 07777) != 0) {
        setError(error, copyFailed(src, dst, writeReason(errno)));
        return false;
    }
    return true;
}

} // namespace

bool makeFolder(const QString &diskPath)
{
    if (diskPath.isEmpty())
        return false;
    QDir().mkpath(diskPath);
    return QFileInfo(diskPath).isDir();
}

bool copyFile(const QString &src, const QString &dst, QString *error)
{
    const QByteArray dstNative = native(dst);
    if (entryExists(dstNative)) {
        setError(error, copyFailed(src, dst, writeReason(EEXIST)));
        return false;
    }

    const QString folder = folderOf(dst);
    QByteArray tempName = native(folder + QStringLiteral("/.ledgerpine-copy-XXXXXX"));
    Fd out(::mkostemp(tempName.data(), O_CLOEXEC));
    if (!out.valid()) {
        setError(error, copyFailed(src, dst, writeReason(errno)));
        return false;
    }

    const auto fail = [&tempName, &out] {
        out.close();
        ::unlink(tempName.constData());
        return false;
    };

    if (!copyContent(src, dst, out.get(), error))
        return fail();
    if (::fdatasync(out.get()) != 0) {
        setError(error, copyFailed(src, dst, writeReason(errno)));
        return fail();
    }
    if (!out.close()) {
        setError(error, copyFailed(src, dst, writeReason(errno)));
        return fail();
    }

    const int renameError = renameNoReplace(tempName, dstNative);
    if (renameError != 0) {
        setError(error, copyFailed(src, dst, writeReason(renameError)));
        return fail();
    }
    QString syncReason;
    if (!syncFolder(folder, &syncReason)) {
        setError(error, copyFailed(src, dst, syncReason));
        ::unlink(dstNative.constData());
        return false;
    }
    return true;
}

bool moveFile(const QString &src, const QString &dst, QString *error)
{
    const QByteArray srcNative = native(src);
    const QByteArray dstNative = native(dst);
    if (!entryExists(srcNative)) {
        setError(error, moveFailed(src, dst, writeReason(ENOENT)));
        return false;
    }

    const int renameError = renameNoReplace(srcNative, dstNative);
    if (renameError == 0) {
        const QString srcFolder = folderOf(src);
        const QString dstFolder = folderOf(dst);
        QString syncReason;
        if (syncFolder(dstFolder, &syncReason)
            && (srcFolder == dstFolder || syncFolder(srcFolder, &syncReason)))
            return true;
        // Not known to be on disk: put it back, so that a failure leaves the
        // file where it was.
        if (renameNoReplace(dstNative, srcNative) == 0)
            setError(error, moveFailed(src, dst, syncReason));
        else
            setError(error, movedUnsure(src, dst, syncReason));
        return false;
    }
    if (renameError != EXDEV) {
        setError(error, moveFailed(src, dst, writeReason(renameError)));
        return false;
    }

    // Another file system: the copy is on disk before the original goes.
    if (!copyFile(src, dst, error))
        return false;
    if (::unlink(srcNative.constData()) != 0) {
        const int code = errno;
        ::unlink(dstNative.constData());
        syncFolder(folderOf(dst), nullptr);
        setError(error, moveFailed(src, dst, writeReason(code)));
        return false;
    }
    QString syncReason;
    if (!syncFolder(folderOf(src), &syncReason)) {
        setError(error, movedUnsure(src, dst, syncReason));
        return false;
    }
    return true;
}

bool removeFile(const QString &path)
{
    const QByteArray name = native(path);
    ::unlink(name.constData());
    return !entryExists(name);
}

bool exists(const QString &path)
{
    return entryExists(native(path));
}

AtomicWriter::AtomicWriter(const QString &path, Buffer buffer)
    : m_path(path), m_bufferKind(buffer), m_buffer(path + QStringLiteral(".new"))
{
}

AtomicWriter::~AtomicWriter()
{
    // Never committed: the buffer made by open() goes, the old file stays.
    if (m_bufferMade)
        ::unlink(native(m_buffer).constData());
}

bool AtomicWriter::open()
{
    m_error.clear();
    m_content.reset();
    // Opened again: the buffer made before is this writer's own, and goes.
    if (m_bufferMade) {
        ::unlink(native(m_buffer).constData());
        m_bufferMade = false;
    }
    // The buffer is made now, so that a folder that cannot take the file is
    // known before anything is written; commit() opens it again.
    int code = 0;
    Fd fd(makeBuffer(m_path, m_bufferKind, &m_buffer, &code));
    if (!fd.valid()) {
        m_error = saveFailed(m_path, writeReason(code));
        return false;
    }
    m_bufferMade = true;
    m_content = std::make_unique<QBuffer>();
    m_content->open(QIODevice::WriteOnly);
    return true;
}

QIODevice *AtomicWriter::device()
{
    return m_content.get();
}

bool AtomicWriter::commit()
{
    if (!m_content) {
        m_error = saveFailed(m_path, QStringLiteral("書き込む前に開かれていません"));
        return false;
    }
    const QByteArray content = m_content->data();
    m_content.reset();
    const AtomicReplace::Outcome outcome = AtomicReplace::replace(m_path, m_buffer, content);
    // A replace that could not open the buffer again leaves the one open()
    // made; every other failure has removed it already.
    if (!outcome.ok() && outcome.stage != AtomicReplace::Stage::SyncFolder)
        ::unlink(native(m_buffer).constData());
    m_bufferMade = false;
    m_error = replaceError(m_path, outcome);
    return m_error.isEmpty();
}

QString AtomicWriter::error() const
{
    return m_error;
}

AtomicStream::AtomicStream(const QString &path, AtomicWriter::Buffer buffer) : m_path(path), m_bufferKind(buffer) {}

AtomicStream::~AtomicStream()
{
    discard();
}

bool AtomicStream::open()
{
    discard();
    m_error.clear();
    int code = 0;
    m_fd = makeBuffer(m_path, m_bufferKind, &m_buffer, &code);
    if (m_fd < 0) {
        m_error = saveFailed(m_path, writeReason(code));
        return false;
    }
    AtomicReplace::takePermissions(m_fd, m_path);
    return true;
}

bool AtomicStream::write(QByteArrayView bytes)
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = saveFailed(m_path, QStringLiteral("書き込む前に開かれていません"));
        return false;
    }
    if (writeAll(m_fd, bytes.data(), bytes.size()))
        return true;
    // What is in the buffer is not the content: it goes now, so that a full
    // disk gets its room back before the user reads the message.
    m_error = saveFailed(m_path, writeReason(errno));
    discard();
    return false;
}

bool AtomicStream::commit()
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = saveFailed(m_path, QStringLiteral("書き込む前に開かれていません"));
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    const AtomicReplace::Outcome outcome = AtomicReplace::commitWritten(fd, m_path, m_buffer);
    m_error = replaceError(m_path, outcome);
    return m_error.isEmpty();
}

void AtomicStream::discard()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(native(m_buffer).constData());
}

bool AtomicStream::isOpen() const
{
    return m_fd >= 0;
}

QString AtomicStream::error() const
{
    return m_error;
}

int openForReading(const QString &path, int *error)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        *error = errno;
    return fd;
}

bool readWhole(int fd, QByteArray *content, int *error, qsizetype extraCapacity)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return false;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size) + 1 + extraCapacity);
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    bytes.truncate(filled);
    *content = std::move(bytes);
    return true;
}

bool readInBlocks(int fd, qsizetype blockSize, const std::function<void(QByteArrayView block)> &take,
                  int *error)
{
    const Fd file(fd);
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        return false;
    }
    const std::unique_ptr<char[]> block(new char[size_t(blockSize)]);
    for (;;) {
        qsizetype filled = 0;
        while (filled < blockSize) {
            const ssize_t got = ::read(fd, block.get() + filled, size_t(blockSize - filled));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                *error = errno;
                return false;
            }
            if (got == 0)
                break;
            filled += got;
        }
        if (filled > 0)
            take(QByteArrayView(block.get(), filled));
        if (filled < blockSize)
            return true;
    }
}

ReadStatus readWhole(const QString &path, QByteArray *content, int *error, qsizetype extraCapacity)
{
    const int fd = openForReading(path, error);
    if (fd < 0)
        return *error == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    return readWhole(fd, content, error, extraCapacity) ? ReadStatus::Read : ReadStatus::Failed;
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace FileOps
