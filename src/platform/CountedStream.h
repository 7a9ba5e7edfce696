#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The field form of every binary file of this program and of the Mac program
// whose files it reads: one length byte n (0..255) followed by n bytes of
// MacJapanese text. The reader and writer work on an open device that the
// caller owns.
class CountedReader
{
public:
    explicit CountedReader(QIODevice *device);

    // The n bytes of the next field. At the end of the device, or when fewer
    // than n bytes remain, returns what is there (empty at most); never blocks.
    QByteArray readBytes();
    // The next field decoded, untrimmed.
    QString readString();
    // The next field decoded, without leading and trailing blanks.
    QString readTrimmed();
    // Moves the read position forward by n bytes, or to the end when fewer remain.
    void skip(qint64 n);
    bool atEnd() const;
    qint64 position() const;

private:
    QIODevice *m_device;
};

class CountedWriter
{
public:
    explicit CountedWriter(QIODevice *device);

    // Writes one field of these bytes (at most 255; longer input keeps its first 255).
    void writeBytes(const QByteArray &bytes);
    // Writes one field holding s in MacJapanese.
    void writeString(const QString &s);
    // False once any write to the device failed.
    bool ok() const;

private:
    QIODevice *m_device;
    bool m_ok = true;
};

// Byte helpers for fields kept as MacJapanese bytes.
namespace CountedBytes {
// bytes without leading and trailing blanks (0x20).
QByteArray trimmed(const QByteArray &bytes);
// bytes right-justified in exactly width bytes: padded with blanks on the left,
// or cut to the last width bytes when longer.
QByteArray rightJustified(const QByteArray &bytes, int width);
} // namespace CountedBytes
