/*
 * Tests CountedReader, CountedWriter and CountedBytes, which handle fields stored as one length
 * byte followed by that many bytes on a QIODevice. The text variants convert to and from
 * MacJapanese, as the test comments note. Reading is checked for short fields, a truncated end and
 * skips on both seekable buffers and a pipe-like sequential device. The reader is expected to
 * settle at the end, giving empty fields rather than failing. Writing is checked for the 255-byte
 * cap and for a failure state that sticks once a device refuses bytes.
 */
#include "platform/CountedStream.h"

#include <QBuffer>
#include <QtTest>

namespace {

// A device that takes capacity bytes and then refuses every write, as a full
// disk does.
class LimitedDevice : public QIODevice
{
public:
    // Capacity is fixed at construction. The device must still be opened for writing before use.
    explicit LimitedDevice(qint64 capacity) : m_capacity(capacity) {}

    // Public so tests can inspect exactly which bytes were accepted.
    QByteArray written;

protected:
    // Reading is refused; this device is only written to.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        // Accepts as much as still fits. For example, capacity 5 with 4 bytes held leaves room 1,
        // so a 4-byte write takes 1 byte, and the next write returns -1.
        const qint64 room = m_capacity - written.size();
        if (room <= 0)
            return -1;
        const qint64 n = std::min(room, len);
        written.append(data, n);
        return n;
    }

private:
    qint64 m_capacity;
};

// A device that reads like a pipe: bytes are consumed and cannot be sought.
class PipeDevice : public QIODevice
{
public:
    explicit PipeDevice(const QByteArray &data) : m_data(data) {}
    // Being sequential makes QIODevice treat this as a stream with no seek, so a skip on it has to
    // read the bytes and throw them away.
    bool isSequential() const override { return true; }
    // Counts the unread bytes held here plus whatever QIODevice has already buffered, so atEnd
    // sees both.
    qint64 bytesAvailable() const override { return m_data.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_data.size());
        std::copy_n(m_data.constData(), n, data);
        m_data.remove(0, n);
        // Returns -1 once nothing is left, which QIODevice takes as the end of the data.
        return n == 0 ? -1 : n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
};

// Builds the array from an explicit size so embedded zero bytes, such as a "\x00" length byte,
// don't cut the string short.
QByteArray bytes(const char *data, int size)
{
    return QByteArray(data, size);
}

} // namespace

class TestCountedStream : public QObject
{
    Q_OBJECT

private slots:
    void readBytesReadsEachField_data();
    void readBytesReadsEachField();
    void readPastTheEndReturnsEmptyAndStays();
    void readStringDecodesMacJapanese();
    void readStringKeepsBlanks();
    void readTrimmedRemovesOuterBlanksOnly();

    void skipMovesByExactlyN_data();
    void skipMovesByExactlyN();
    void skipOnASequentialDeviceReadsAndDiscards();
    void skipThenReadFindsTheNextRecord();

    void writeBytesWritesLengthThenBytes_data();
    void writeBytesWritesLengthThenBytes();
    void writeStringEncodesMacJapanese();
    void writtenFieldsReadBack();
    void writerReportsAFailedWrite();
    void writerReportsAFullDeviceAndStaysFailed();
    void writerWithoutDeviceIsNotOk();

    void trimmedRemovesOnlyBlanks_data();
    void trimmedRemovesOnlyBlanks();
    void rightJustifiedPadsOrKeepsTheLastBytes_data();
    void rightJustifiedPadsOrKeepsTheLastBytes();
};

void TestCountedStream::readBytesReadsEachField_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("fields");

    QTest::newRow("two fields") << bytes("\x03" "abc" "\x02" "de", 7)
                                << QList<QByteArray>{"abc", "de"};
    QTest::newRow("an empty field between two others")
        << bytes("\x01" "a" "\x00" "\x01" "b", 5) << QList<QByteArray>{"a", "", "b"};
    // The second length byte says 5, but only 2 bytes follow, so the reader gives "cd" and stops
    // at the end.
    QTest::newRow("a field cut short gives the bytes that are there")
        << bytes("\x02" "ab" "\x05" "cd", 6) << QList<QByteArray>{"ab", "cd"};
    // A length of 9 with nothing after it yields an empty field rather than an error.
    QTest::newRow("a length byte at the very end gives an empty field")
        << bytes("\x01" "a" "\x09", 3) << QList<QByteArray>{"a", ""};
    // 0xff is 255, the largest length one byte can hold.
    QTest::newRow("a 255-byte field")
        << QByteArray(1, '\xff') + QByteArray(255, 'x') << QList<QByteArray>{QByteArray(255, 'x')};
    QTest::newRow("an empty file has no field") << QByteArray() << QList<QByteArray>{};
}

void TestCountedStream::readBytesReadsEachField()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, fields);

    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CountedReader reader(&buffer);

    QList<QByteArray> read;
    while (!reader.atEnd())
        read.append(reader.readBytes());
    QCOMPARE(read, fields);
    // In every row, including the cut-short ones, the position ends exactly at the file's size.
    QCOMPARE(reader.position(), qint64(file.size()));
}

void TestCountedStream::readPastTheEndReturnsEmptyAndStays()
{
    QByteArray file = bytes("\x02" "ab", 3);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CountedReader reader(&buffer);

    QCOMPARE(reader.readBytes(), QByteArray("ab"));
    // Repeated so the end state is shown to stay put: empty results, atEnd true, position still 3.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(reader.readBytes(), QByteArray());
        QCOMPARE(reader.readTrimmed(), QString());
        QVERIFY(reader.atEnd());
        QCOMPARE(reader.position(), qint64(3));
    }
}

void TestCountedStream::readStringDecodesMacJapanese()
{
    // 現金 in MacJapanese, then the YEN SIGN that 0x5C stands for.
    QByteArray file = bytes("\x04\x8c\xbb\x8b\xe0" "\x01\x5c", 7);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CountedReader reader(&buffer);

    QCOMPARE(reader.readString(), QStringLiteral("現金"));
    QCOMPARE(reader.readString(), QStringLiteral("¥"));
}

void TestCountedStream::readStringKeepsBlanks()
{
    QByteArray file = bytes("\x05" "  12 ", 6);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CountedReader reader(&buffer);

    // Unlike readTrimmed, readString keeps leading and trailing blanks.
    QCOMPARE(reader.readString(), QStringLiteral("  12 "));
}

void TestCountedStream::readTrimmedRemovesOuterBlanksOnly()
{
    // "  現 金  ": inner blank stays; an ideographic space (0x8140) is text.
    QByteArray file = bytes("\x09" "  \x8c\xbb \x8b\xe0  " "\x03\x81\x40" "a", 14);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CountedReader reader(&buffer);

    QCOMPARE(reader.readTrimmed(), QStringLiteral("現 金"));
    // The second field is the 3 bytes 0x81 0x40 'a'. The ideographic space comes back as text, not
    // trimmed.
    QCOMPARE(reader.readTrimmed(), QStringLiteral("　a"));
}

void TestCountedStream::skipMovesByExactlyN_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("skip 3 from 0") << qint64(0) << qint64(3) << qint64(3);
    QTest::newRow("skip 4 from 2") << qint64(2) << qint64(4) << qint64(6);
    QTest::newRow("skip to exactly the end") << qint64(0) << qint64(10) << qint64(10);
    // Starting at 4, skipping 33 would reach 37; the reader stops at the end, 10.
    QTest::newRow("skip past the end stops at the end") << qint64(4) << qint64(33) << qint64(10);
    QTest::newRow("skip 0 stays") << qint64(5) << qint64(0) << qint64(5);
    // A negative count does not move backwards.
    QTest::newRow("a negative skip stays") << qint64(5) << qint64(-2) << qint64(5);
}

void TestCountedStream::skipMovesByExactlyN()
{
    QFETCH(qint64, start);
    QFETCH(qint64, n);
    QFETCH(qint64, expected);

    QByteArray file("0123456789");
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // The device is moved before the reader is made. Expected positions are start + n, so
    // position() reports the device's absolute offset.
    QVERIFY(buffer.seek(start));
    CountedReader reader(&buffer);

    reader.skip(n);
    QCOMPARE(reader.position(), expected);
    QCOMPARE(reader.atEnd(), expected == file.size());
}

void TestCountedStream::skipOnASequentialDeviceReadsAndDiscards()
{
    // 14 bytes: ten digits, a 2-byte field with its length byte, then a single 'c'.
    PipeDevice pipe(bytes("0123456789" "\x02" "ab" "c", 14));
    QVERIFY(pipe.open(QIODevice::ReadOnly));
    CountedReader reader(&pipe);

    reader.skip(10);
    QCOMPARE(reader.readBytes(), QByteArray("ab"));
    // Only 'c' is left, so skipping 5 consumes that one byte and stops at the end.
    reader.skip(5);
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.readBytes(), QByteArray());
}

void TestCountedStream::skipThenReadFindsTheNextRecord()
{
    // Two description records: three fields read, then 33 bytes skipped
    // (a 30-blank filler field and a one-byte carriage return field).
    const QByteArray filler = QByteArray(1, '\x1e') + QByteArray(30, ' ') + bytes("\x01\x0d", 2);
    QByteArray file;
    // Three fields of 2, 2 and 4 bytes, each with its length byte: 3 + 3 + 5 = 11.
    file += bytes("\x02" "A1" "\x02" " 3" "\x04" "  12", 11) + filler;
    file += bytes("\x02" "B2" "\x02" " 0" "\x04" "  13", 11) + filler;
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CountedReader reader(&buffer);

    QStringList descriptions;
    QStringList codes;
    while (!reader.atEnd()) {
        descriptions.append(reader.readTrimmed());
        // The second field is read only to move past it.
        reader.readTrimmed();
        codes.append(reader.readTrimmed());
        reader.skip(33);
    }
    QCOMPARE(descriptions, (QStringList{"A1", "B2"}));
    QCOMPARE(codes, (QStringList{"12", "13"}));
}

void TestCountedStream::writeBytesWritesLengthThenBytes_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("three bytes") << QByteArray("abc") << bytes("\x03" "abc", 4);
    QTest::newRow("an empty field is one zero byte") << QByteArray() << bytes("\x00", 1);
    QTest::newRow("255 bytes fit") << QByteArray(255, 'x') << QByteArray(1, '\xff') + QByteArray(255, 'x');
    // 257 input bytes: the length byte stays at 255 and the bytes past it are dropped.
    QTest::newRow("longer input keeps its first 255 bytes")
        << QByteArray(255, 'x') + "yz" << QByteArray(1, '\xff') + QByteArray(255, 'x');
}

void TestCountedStream::writeBytesWritesLengthThenBytes()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, expected);

    QByteArray file;
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    CountedWriter writer(&buffer);

    writer.writeBytes(field);
    QVERIFY(writer.ok());
    QCOMPARE(file, expected);
}

void TestCountedStream::writeStringEncodesMacJapanese()
{
    QByteArray file;
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    CountedWriter writer(&buffer);

    writer.writeString(QStringLiteral("現金"));
    writer.writeString(QStringLiteral("¥1"));
    QVERIFY(writer.ok());
    QCOMPARE(file, bytes("\x04\x8c\xbb\x8b\xe0" "\x02\x5c" "1", 8));
}

void TestCountedStream::writtenFieldsReadBack()
{
    // Leading blanks, an empty field, a full 255-byte field and a lone carriage return check that
    // readBytes returns the raw bytes exactly, with no trimming.
    const QList<QByteArray> fields{bytes("   \x8c\xbb\x8b\xe0", 7), "", QByteArray(255, '\x81'), "\x0d"};
    QByteArray file;
    {
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        CountedWriter writer(&buffer);
        for (const QByteArray &field : fields)
            writer.writeBytes(field);
        QVERIFY(writer.ok());
    }
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CountedReader reader(&buffer);
    QList<QByteArray> read;
    while (!reader.atEnd())
        read.append(reader.readBytes());
    QCOMPARE(read, fields);
}

void TestCountedStream::writerReportsAFailedWrite()
{
    QByteArray file;
    QBuffer buffer(&file);
    // Opened read-only, so the write is refused and QIODevice warns. ignoreMessage expects that
    // warning and keeps it out of the log.
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CountedWriter writer(&buffer);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QIODevice::.*"));
    writer.writeBytes("abc");
    QVERIFY(!writer.ok());
}

void TestCountedStream::writerReportsAFullDeviceAndStaysFailed()
{
    LimitedDevice device(5);
    // Unbuffered, so each write reaches writeData at once and the 5-byte capacity applies
    // immediately.
    QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    CountedWriter writer(&device);

    // "abc" takes 4 bytes with its length byte, leaving room 1. "defg" then needs 5 and fails part
    // way. The empty field would need only 1 byte, yet the writer stays failed.
    writer.writeBytes("abc");
    QVERIFY(writer.ok());
    writer.writeBytes("defg");
    QVERIFY(!writer.ok());
    writer.writeBytes("");
    QVERIFY(!writer.ok());
}

void TestCountedStream::writerWithoutDeviceIsNotOk()
{
    // With no device, any write leaves the writer not ok.
    CountedWriter writer(nullptr);
    writer.writeBytes("abc");
    QVERIFY(!writer.ok());
}

void TestCountedStream::trimmedRemovesOnlyBlanks_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("blanks on both sides") << QByteArray("  ab  ") << QByteArray("ab");
    QTest::newRow("inner blank stays") << QByteArray(" a b ") << QByteArray("a b");
    QTest::newRow("only blanks") << QByteArray("    ") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // Only the space byte counts as a blank; tab and carriage return are kept.
    QTest::newRow("tab and carriage return stay") << QByteArray("\tab\r") << QByteArray("\tab\r");
    QTest::newRow("an ideographic space stays")
        << bytes("  \x81\x40" "a ", 6) << bytes("\x81\x40" "a", 3);
}

void TestCountedStream::trimmedRemovesOnlyBlanks()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, expected);
    QCOMPARE(CountedBytes::trimmed(field), expected);
}

void TestCountedStream::rightJustifiedPadsOrKeepsTheLastBytes_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("shorter is padded in front") << QByteArray("abc") << 5 << QByteArray("  abc");
    QTest::newRow("exact width is unchanged") << QByteArray("abc") << 3 << QByteArray("abc");
    // "abcdef" at width 4 keeps its last four bytes, "cdef".
    QTest::newRow("longer keeps its last bytes") << QByteArray("abcdef") << 4 << QByteArray("cdef");
    QTest::newRow("empty is all blanks") << QByteArray() << 3 << QByteArray("   ");
    // Width 0 always gives an empty result, whatever the input.
    QTest::newRow("width 0 is empty") << QByteArray("abc") << 0 << QByteArray();
}

void TestCountedStream::rightJustifiedPadsOrKeepsTheLastBytes()
{
    QFETCH(QByteArray, field);
    QFETCH(int, width);
    QFETCH(QByteArray, expected);
    QCOMPARE(CountedBytes::rightJustified(field, width), expected);
}

QTEST_GUILESS_MAIN(TestCountedStream)
#include "tst_countedstream.moc"
