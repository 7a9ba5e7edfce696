#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

class QBuffer;
class QIODevice;

// File operations that never lose data: a file that replaces another is
// written beside it, synced, and renamed over it in one step.
//
// An error text is a whole Japanese sentence to show the user: it names the
// file (and the folder it goes to) by the name the user knows, ":" shown as
// "/", and gives the reason in brackets (FileErrors).
namespace FileOps {

// Creates the folder at diskPath (and its parents) if missing. Returns false
// when it does not exist afterwards.
bool makeFolder(const QString &diskPath);

// Copies src to dst, which must not exist; the copy is synced to disk before
// this returns true. On failure nothing is left at dst and *error says why.
bool copyFile(const QString &src, const QString &dst, QString *error = nullptr);

// Renames or moves src to dst in one step; refuses (false) when dst exists.
// Falls back to copy, sync, then delete of src across file systems. The new
// name is synced to disk before this returns true; on failure src stays where
// it was (or *error says where the file is).
bool moveFile(const QString &src, const QString &dst, QString *error = nullptr);

// Removes the file; true when it is gone afterwards.
bool removeFile(const QString &path);

bool exists(const QString &path);

// A descriptor open for reading the file at path, or -1 with *error set to
// the errno. The caller closes it (or hands it to readWhole).
int openForReading(const QString &path, int *error);

// Reads the whole file open at fd into *content, in one buffer that has room
// for extraCapacity more bytes behind the content (for the caller to append
// without a copy); closes fd. A file that grows while it is read is read to
// its new end. False, with *error set to the errno (EISDIR for a folder),
// when the file cannot be read.
bool readWhole(int fd, QByteArray *content, int *error, qsizetype extraCapacity = 0);

// Reads the file open at fd from its start to its end a block at a time,
// through one buffer of blockSize bytes, handing each block to take: every
// block holds blockSize bytes but the last, which holds the rest (and is not
// handed on when there is none). A reader that looks at every byte once so
// keeps to a buffer that stays in the processor's cache, whatever the size of
// the file. A file that grows while it is read is read to its new end.
// Closes fd. False, with *error set to the errno (EISDIR for a folder), when
// the file cannot be read; the blocks handed on before that were read.
bool readInBlocks(int fd, qsizetype blockSize, const std::function<void(QByteArrayView block)> &take,
                  int *error);

enum class ReadStatus { Read, Missing, Failed };

// The same for the file at path: Missing (error ENOENT) when there is none.
ReadStatus readWhole(const QString &path, QByteArray *content, int *error, qsizetype extraCapacity = 0);

// Writes all size bytes of data to the open descriptor fd, going on after
// short writes and interruptions. false (errno set) on the first failure.
bool writeAll(int fd, const char *data, qint64 size);

// Replaces the file at path by what is written to device(), old or new and
// never a mixture: commit() replaces it through AtomicReplace, with a buffer
// beside it. Until commit() the old file is untouched; a writer destroyed
// without commit() leaves it as it was.
class AtomicWriter
{
public:
    enum class Buffer {
        // "<name>.new", reused when there is one: this program's own folders,
        // where such a file can only be a buffer an earlier write left.
        Fixed,
        // The first of "<name>.new", "<name>.new-2", ... that does not exist,
        // made exclusively: a folder the user chose, where a file of that
        // name may be the user's own and must not be overwritten.
        Unused,
    };

    explicit AtomicWriter(const QString &path, Buffer buffer = Buffer::Fixed);
    ~AtomicWriter();

    // Makes the buffer file beside path. False (with error()) when the folder
    // cannot take the file.
    bool open();
    QIODevice *device();
    // True when the new content is safely in place. On false the old file is
    // unchanged and error() says why; the one exception is a folder that
    // cannot be synced after the rename, which error() names.
    bool commit();
    QString error() const;

private:
    QString m_path;
    Buffer m_bufferKind;
    QString m_buffer;
    std::unique_ptr<QBuffer> m_content;
    bool m_bufferMade = false;
    QString m_error;
};

// The same replacement for content made and written piece by piece, too
// large to hold whole in memory (an export of years): each write goes
// straight into the buffer file beside path, and commit() syncs it, renames
// it over the file in one step and syncs the folder. Until commit() the old
// file is untouched; a failed write, discard() and a stream destroyed
// without commit() remove the buffer and leave the old file as it was.
class AtomicStream
{
public:
    explicit AtomicStream(const QString &path, AtomicWriter::Buffer buffer = AtomicWriter::Buffer::Fixed);
    ~AtomicStream();
    AtomicStream(const AtomicStream &) = delete;
    AtomicStream &operator=(const AtomicStream &) = delete;

    // Makes the buffer beside path, open for the writes; a buffer opened
    // before is discarded. False (with error()) when the folder cannot take
    // the file.
    bool open();
    // Appends bytes to the buffer. False (with error()) when the stream is
    // not open or the write fails; a failed write discards the buffer, so
    // every later write and commit() fail too.
    bool write(QByteArrayView bytes);
    // True when what was written is safely in place of the file. On false
    // the old file is unchanged and error() says why; the one exception is a
    // folder that cannot be synced after the rename, which error() names.
    bool commit();
    // Gives up what was written: the buffer goes, the old file stays.
    void discard();
    bool isOpen() const;
    QString error() const;

private:
    QString m_path;
    AtomicWriter::Buffer m_bufferKind;
    QString m_buffer;
    int m_fd = -1;
    QString m_error;
};

} // namespace FileOps
