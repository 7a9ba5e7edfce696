/*
 * Checks that FieldTexts, built from a field width, a decoding function and an optional capacity,
 * decodes each distinct byte string once and returns one shared QString for every later field of
 * the same bytes. The decoder countedText bumps the file-wide counter decodes, so each test can
 * compare how many decodes really happened. Sharing is judged by comparing constData() pointers,
 * so equal text alone does not pass. The capacity tests fill the table past its limit and check
 * that only texts kept before it filled are shared afterwards.
 */
#include "storage/FieldTexts.h"

#include <QtTest>

namespace {

// Counts countedText calls; init() zeroes it before every test function run, each data row
// included, so every count starts from nothing.
int decodes = 0;

// A field's text for these tests: its bytes as Latin-1, trimmed; each call counted.
QString countedText(QByteArrayView field)
{
    ++decodes;
    return QString::fromLatin1(field).trimmed();
}

// Uncounted copy of countedText's decoding, so the expected text of each field can be built
// without changing decodes.
QString textOf(const QByteArray &field) { return QString::fromLatin1(field).trimmed(); }

// The number n right-justified in width bytes.
QByteArray numberField(int n, int width) { return QByteArray::number(n).rightJustified(width, ' '); }

} // namespace

class TestFieldTexts : public QObject
{
    Q_OBJECT

private slots:
    void init() { decodes = 0; }
    void fieldsOfTheSameBytesShareOneDecodedText_data();
    void fieldsOfTheSameBytesShareOneDecodedText();
    void aFullTableDecodesEachFieldItHasNoRoomFor();
    void textsKeptBeforeTheTableGrewAreFoundAfter();
};

void TestFieldTexts::fieldsOfTheSameBytesShareOneDecodedText_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArrayList>("fields");
    QTest::addColumn<int>("expectedDecodes");

    QTest::newRow("a mark twice: decoded once") << 6 << QByteArrayList{"    A1", "    A1"} << 1;
    QTest::newRow("two titles in turn: each decoded once")
        << 12 << QByteArrayList{"        cash", "       sales", "        cash", "       sales"} << 2;
    // The second field trims to "ab" like the others but is a different byte string, so it gets
    // its own decode: three fields, two decodes.
    QTest::newRow("bytes that differ in a blank are texts apart, alike as read")
        << 6 << QByteArrayList{"    ab", "   ab ", "    ab"} << 2;
    // Fields that agree in their first four bytes, all zero, must still be told apart by the bytes
    // after them.
    QTest::newRow("bytes that differ after zero bytes")
        << 6 << QByteArrayList{QByteArray("\0\0\0\0ab", 6), QByteArray("\0\0\0\0ac", 6), QByteArray("\0\0\0\0ab", 6)}
        << 2;
    QTest::newRow("amounts that differ only in the last byte")
        << 14 << QByteArrayList{"         1,000", "         1,001", "         1,000", "         1,001"} << 2;
    QTest::newRow("amounts that differ only in the first byte")
        << 14 << QByteArrayList{"1        1,000", "2        1,000", "1        1,000"} << 2;
    QTest::newRow("descriptions that differ only in the middle")
        << 38
        << QByteArrayList{"office supplies for the first floor   ", "office supplies for the third floor   ",
                          "office supplies for the first floor   "}
        << 2;
}

void TestFieldTexts::fieldsOfTheSameBytesShareOneDecodedText()
{
    QFETCH(int, width);
    QFETCH(QByteArrayList, fields);
    QFETCH(int, expectedDecodes);
    // No capacity argument is given, so the table has its default capacity.
    FieldTexts texts(width, countedText);

    QList<QString> read;
    for (const QByteArray &field : std::as_const(fields)) {
        QCOMPARE(field.size(), width);
        read.append(texts.textOf(field));
    }

    QCOMPARE(decodes, expectedDecodes);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QCOMPARE(read.at(i), textOf(fields.at(i)));
        for (qsizetype j = 0; j < i; ++j) {
            // Equal bytes must yield one shared buffer, not just equal text, which shows the later
            // call was served from the table.
            if (fields.at(j) == fields.at(i))
                QVERIFY2(read.at(j).constData() == read.at(i).constData(), qPrintable(QString::number(i)));
        }
    }
}

void TestFieldTexts::aFullTableDecodesEachFieldItHasNoRoomFor()
{
    FieldTexts texts(6, countedText, 3);
    QList<QString> first;
    for (int n = 0; n < 10; ++n)
        first.append(texts.textOf(numberField(n, 6)));
    QList<QString> second;
    for (int n = 0; n < 10; ++n)
        second.append(texts.textOf(numberField(n, 6)));

    // Capacity 3: the first pass decodes all ten numbers and keeps 0, 1 and 2; the second pass
    // finds those three and decodes the other seven again, so 10 + 7 = 17 decodes.
    QCOMPARE(texts.size(), 3);
    // The first three kept and shared; the other seven decoded each time.
    QCOMPARE(decodes, 3 + 7 * 2);
    for (int n = 0; n < 10; ++n) {
        QCOMPARE(second.at(n), QString::number(n));
        QCOMPARE(second.at(n).constData() == first.at(n).constData(), n < 3);
    }
}

void TestFieldTexts::textsKeptBeforeTheTableGrewAreFoundAfter()
{
    // More texts than the table has room for, met twice: the table grows
    // many times over the first pass, and stops at its capacity.
    const int count = FieldTexts::kDefaultCapacity + 500;
    FieldTexts texts(14, countedText);
    QList<QString> first;
    for (int n = 0; n < count; ++n)
        first.append(texts.textOf(numberField(n, 14)));
    QCOMPARE(texts.size(), FieldTexts::kDefaultCapacity);

    for (int n = 0; n < count; ++n) {
        const QString again = texts.textOf(numberField(n, 14));
        QCOMPARE(again, QString::number(n));
        QCOMPARE(again.constData() == first.at(n).constData(), n < FieldTexts::kDefaultCapacity);
    }
    // count decodes in the first pass, then 500 more in the second for the numbers that found no
    // room in the full table.
    QCOMPARE(decodes, count + 500);
}

QTEST_GUILESS_MAIN(TestFieldTexts)
#include "tst_fieldtexts.moc"
