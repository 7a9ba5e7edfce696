#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

bool entryExists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// Makes the folder's list of names (a new, renamed or removed entry) durable.
bool syncFolder(const QString &folder, QString *error)
{
    Fd fd(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        setError(error, QStringLiteral("Cannot open the folder %1 to sync it: %2")
                            .arg(folder, systemError(errno)));
        return false;
    }
    // A file system that has nothing to sync for folders answers EINVAL.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        setError(error, QStringLiteral("Cannot sync the folder %1: %2").arg(folder, systemError(errno)));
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

// Copies the bytes and permissions of src into the open file out. false with
// *error on failure.
bool copyContent(const QString &src, int out, QString *error)
{
    Fd in(::open(native(src).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) {
        setError(error, QStringLiteral("Cannot open %1: %2").arg(src, systemError(errno)));
        return false;
    }
    struct stat st;
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        setError(error, QStringLiteral("%1 is not a file").arg(src));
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
            setError(error, QStringLiteral("Cannot read %1: %2").arg(src, systemError(errno)));
            return false;
        }
        if (!writeAll(out, buffer, n)) {
            setError(error, QStringLiteral("Cannot write the copy of %1: %2").arg(src, systemError(errno)));
            return false;
        }
    }
    if (::fchmod(out, st.st_mode & 07777) != 0) {
        setError(error, QStringLiteral("Cannot set the permissions of the copy of %1: %2")
                            .arg(src, systemError(errno)));
        return false;
    }
    return true;
}

// QSaveFile that never takes a short write for success: QFileDevice hands a
// partly written large block back as a smaller count without an error, and
// QSaveFile would commit the truncated file.
class CheckedSaveFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    bool writeFailed() const { return m_writeFailed; }

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        qint64 done = 0;
        while (done < len) {
            const qint64 n = QSaveFile::writeData(data + done, len - done);
            if (n <= 0) {
                m_writeFailed = true;
                return done > 0 ? done : -1;
            }
            done += n;
        }
        return done;
    }

private:
    bool m_writeFailed = false;
};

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
        setError(error, QStringLiteral("%1 already exists").arg(dst));
        return false;
    }

    const QString folder = folderOf(dst);
    QByteArray tempName = native(folder + QStringLiteral("/.ledgerpine-copy-XXXXXX"));
    Fd out(::mkostemp(tempName.data(), O_CLOEXEC));
    if (!out.valid()) {
        setError(error, QStringLiteral("Cannot create a file in %1: %2").arg(folder, systemError(errno)));
        return false;
    }

    const auto fail = [&tempName, &out] {
        out.close();
        ::unlink(tempName.constData());
        return false;
    };

    if (!copyContent(src, out.get(), error))
        return fail();
    if (::fdatasync(out.get()) != 0) {
        setError(error, QStringLiteral("Cannot write the copy of %1 to disk: %2").arg(src, systemError(errno)));
        return fail();
    }
    if (!out.close()) {
        setError(error, QStringLiteral("Cannot write the copy of %1: %2").arg(src, systemError(errno)));
        return fail();
    }

    const int renameError = renameNoReplace(tempName, dstNative);
    if (renameError != 0) {
        setError(error, renameError == EEXIST
                            ? QStringLiteral("%1 already exists").arg(dst)
                            : QStringLiteral("Cannot create %1: %2").arg(dst, systemError(renameError)));
        return fail();
    }
    if (!syncFolder(folder, error)) {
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
        setError(error, QStringLiteral("%1 does not exist").arg(src));
        return false;
    }

    const int renameError = renameNoReplace(srcNative, dstNative);
    if (renameError == EEXIST) {
        setError(error, QStringLiteral("%1 already exists").arg(dst));
        return false;
    }
    if (renameError == 0) {
        const QString srcFolder = folderOf(src);
        const QString dstFolder = folderOf(dst);
        if (syncFolder(dstFolder, error) && (srcFolder == dstFolder || syncFolder(srcFolder, error)))
            return true;
        // Not known to be on disk: put it back, so that a failure leaves the
        // file where it was.
        if (renameNoReplace(dstNative, srcNative) != 0)
            setError(error, QStringLiteral("%1 was moved to %2 but may not be on disk yet")
                                .arg(src, dst));
        return false;
    }
    if (renameError != EXDEV) {
        setError(error, QStringLiteral("Cannot move %1 to %2: %3").arg(src, dst, systemError(renameError)));
        return false;
    }

    // Another file system: the copy is on disk before the original goes.
    if (!copyFile(src, dst, error))
        return false;
    if (::unlink(srcNative.constData()) != 0) {
        const int code = errno;
        ::unlink(dstNative.constData());
        syncFolder(folderOf(dst), nullptr);
        setError(error, QStringLiteral("Cannot remove %1 after copying it: %2").arg(src, systemError(code)));
        return false;
    }
    return syncFolder(folderOf(src), error);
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

AtomicWriter::AtomicWriter(const QString &path) : m_path(path) {}

AtomicWriter::~AtomicWriter() = default;

bool AtomicWriter::open()
{
    m_error.clear();
    m_file = std::make_unique<CheckedSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("Cannot write %1: %2").arg(m_path, m_file->errorString());
        m_file.reset();
        return false;
    }
    return true;
}

QIODevice *AtomicWriter::device()
{
    return m_file.get();
}

bool AtomicWriter::commit()
{
    if (!m_file || !m_file->isOpen()) {
        m_error = QStringLiteral("%1 was not opened for writing").arg(m_path);
        return false;
    }
    // Dropping the QSaveFile without commit() removes its temporary file.
    const auto fail = [this](const QString &reason) {
        m_error = QStringLiteral("Cannot save %1: %2").arg(m_path, reason);
        m_file.reset();
        return false;
    };

    if (!m_file->flush() || m_file->error() != QFileDevice::NoError)
        return fail(m_file->errorString());
    if (static_cast<CheckedSaveFile *>(m_file.get())->writeFailed())
        return fail(QStringLiteral("not all of the new content could be written"));
    if (::fdatasync(m_file->handle()) != 0)
        return fail(systemError(errno));
    if (!m_file->commit())
        return fail(m_file->errorString());
    m_file.reset();

    QString syncError;
    if (!syncFolder(folderOf(m_path), &syncError)) {
        m_error = QStringLiteral("%1 was replaced but may not be on disk yet: %2").arg(m_path, syncError);
        return false;
    }
    return true;
}

QString AtomicWriter::error() const
{
    return m_error;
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
