#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Helpers shared by the fuzz targets: each input is one file in an
// application folder of its own under /dev/shm (memory, so a run of millions
// of inputs spares the disk), emptied before every input.
namespace FuzzSupport {

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// An empty folder for this process, the same one for every input.
inline QString freshFolder()
{
    static const QString path = QStringLiteral("/dev/shm/ledgerpine-fuzz-%1").arg(::getpid());
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stops the run with a finding: a property of the reader that the input broke.
[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

} // namespace FuzzSupport
