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

} // namespace

Outcome replace(const QString &target, const QString &buffer, const QByteArray &content, const Step &step)
{
    const QString folder = QFileInfo(target).absolutePath();
    const QByteArray bufferName = QFile::encodeName(buffer);
    const QByteArray targetName = QFile::encodeName(target);

    const int fd = ::open(bufferName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(Stage::WriteBuffer, errno);
    // The new file takes the old one's permissions. A file system that keeps
    // none refuses fchmod; the content matters more, so the save goes on.
    struct stat old;
    if (::stat(targetName.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    int error = 0;
    if (!FileOps::writeAll(fd, content.constData(), content.size()) || ::fdatasync(fd) != 0)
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

    if (::rename(bufferName.constData(), targetName.constData()) != 0) {
        error = errno;
        if (step.undo)
            step.undo();
        ::unlink(bufferName.constData());
        return failed(Stage::Rename, error);
    }

    const int folderFd = ::open(QFile::encodeName(folder).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

} // namespace AtomicReplace
