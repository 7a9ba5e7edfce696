#include "platform/AtomicReplace.h"

#include "platform/FileOps.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicReplace {

namespace {

Outcome failed(Stage stage, int error) { return Outcome{stage, error, {}}; }

// The buffer open at fd is written (error: 0, or the errno of a write that
// failed): syncs and closes it, runs step, renames it over target and syncs
// the folder.
Outcome settle(int fd, int error, const QString &target, const QString &buffer, const Step &step)
{
    const QByteArray bufferName = QFile::encodeName(buffer);
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(bufferName.constData());
        return failed(Stage::WriteBuffer, error);
    }

    if (step.run) {
        const QString refusal = step.run();
        if (!refusal.isEmpty()) {
            ::unlink(bufferName.constData());
            Outcome outcome = failed(Stage::Step, 0);
            outcome.stepMessage = refusal;
            return outcome;
        }
    }

    if (::rename(bufferName.constData(), QFile::encodeName(target).constData()) != 0) {
        error = errno;
        if (step.undo)
            step.undo();
        ::unlink(bufferName.constData());
        return failed(Stage::Rename, error);
    }

    const QString folder = QFileInfo(target).absolutePath();
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return failed(Stage::SyncFolder, errno);
    // A file system that keeps nothing to sync for folders answers EINVAL.
    if (::fsync(folderFd) != 0 && errno != EINVAL)
        error = errno;
    ::close(folderFd);
    if (error != 0)
        return failed(Stage::SyncFolder, error);
    return {};
}

} // namespace

Outcome replace(const QString &target, const QString &buffer, const QByteArray &content, const Step &step)
{
    const QByteArray bufferName = QFile::encodeName(buffer);
    const int fd = ::open(bufferName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(Stage::WriteBuffer, errno);
    takePermissions(fd, target);
    const int error = FileOps::writeAll(fd, content.constData(), content.size()) ? 0 : errno;
    return settle(fd, error, target, buffer, step);
}

void takePermissions(int fd, const QString &target)
{
    // A file system that keeps no permissions refuses fchmod; the content
    // matters more, so the save goes on.
    struct stat old;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
}

Outcome commitWritten(int fd, const QString &target, const QString &buffer)
{
    return settle(fd, 0, target, buffer, {});
}

} // namespace AtomicReplace
