// What the benchmarks share: building month-file records, and the floor of
// every reader, one plain read of a whole file.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BenchFiles {

// A field of a month-file record: its width in a leading byte, the text
// right-aligned behind blanks.
inline QByteArray counted(const QByteArray &text, int width)
{
    return char(width) + QByteArray(width - int(text.size()), ' ') + text;
}

// The whole file in one read(2) into a buffer of its size: no decoding, no
// copies.
inline QByteArray readWhole(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info;
    ::fstat(fd, &info);
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got <= 0)
            break;
        filled += got;
    }
    ::close(fd);
    bytes.truncate(filled);
    return bytes;
}

} // namespace BenchFiles
