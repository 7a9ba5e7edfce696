/*
 * Reads and writes length-prefixed MacJapanese fields on a caller's device: one unsigned length
 * byte, then that many bytes. The reader never reports failure: a missing device, the end of data
 * or a short field each yield the bytes present, possibly none. The writer sets m_ok to false on
 * its first failure and never back, so a caller checks ok() once after all writes.
 */
#include "platform/CountedStream.h"

#include "platform/MacJapanese.h"

#include <QIODevice>

#include <algorithm>

namespace {

constexpr int kMaxFieldLength = 255;
constexpr char kBlank = ' ';

} // namespace

CountedReader::CountedReader(QIODevice *device) : m_device(device) {}

QByteArray CountedReader::readBytes()
{
    if (!m_device)
        return QByteArray();
    char length = 0;
    if (!m_device->getChar(&length))
        return QByteArray();
    // The length byte is read as unsigned, so 0xFF means 255 rather than -1.
    const qint64 n = static_cast<unsigned char>(length);
    if (n == 0)
        return QByteArray();
    // A file cut short inside a field yields the bytes that are there.
    return m_device->read(n);
}

QString CountedReader::readString()
{
    return MacJapanese::decode(readBytes());
}

QString CountedReader::readTrimmed()
{
    // 0x20 is never the second byte of a double-byte character, so trimming
    // the bytes cannot cut one.
    return MacJapanese::decode(CountedBytes::trimmed(readBytes()));
}

void CountedReader::skip(qint64 n)
{
    if (!m_device || n <= 0)
        return;
    if (m_device->isSequential()) {
        m_device->skip(n);
        return;
    }
    // A random-access device is clamped to its size: at position 150 of 160, skip(20) seeks to
    // 160.
    const qint64 target = std::min(m_device->pos() + n, m_device->size());
    if (target > m_device->pos())
        m_device->seek(target);
}

bool CountedReader::atEnd() const
{
    return !m_device || m_device->atEnd();
}

qint64 CountedReader::position() const
{
    return m_device ? m_device->pos() : 0;
}

CountedWriter::CountedWriter(QIODevice *device) : m_device(device)
{
    if (!m_device)
        m_ok = false;
}

void CountedWriter::writeBytes(const QByteArray &bytes)
{
    if (!m_device) {
        m_ok = false;
        return;
    }
    // Longer input is cut to 255 bytes so that its count fits the single length byte.
    const QByteArray field = bytes.left(kMaxFieldLength);
    if (!m_device->putChar(char(static_cast<unsigned char>(field.size())))) {
        m_ok = false;
        return;
    }
    // An empty field is written as the zero length byte alone.
    if (!field.isEmpty() && m_device->write(field) != field.size())
        m_ok = false;
}

void CountedWriter::writeString(const QString &s)
{
    writeBytes(MacJapanese::encode(s));
}

bool CountedWriter::ok() const
{
    return m_ok;
}

namespace CountedBytes {

QByteArray trimmed(const QByteArray &bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && bytes.at(begin) == kBlank)
        ++begin;
    while (end > begin && bytes.at(end - 1) == kBlank)
        --end;
    return bytes.mid(begin, end - begin);
}

QByteArray rightJustified(const QByteArray &bytes, int width)
{
    if (width <= 0)
        return QByteArray();
    // Longer input keeps its rightmost bytes: "1234567" at width 5 gives "34567", while "12" gives
    // "   12".
    if (bytes.size() >= width)
        return bytes.right(width);
    return QByteArray(width - bytes.size(), kBlank) + bytes;
}

} // namespace CountedBytes
