/*
 * Checks that storedAmount, which reads the raw bytes of a saved record's debit amount field,
 * gives the same Amount as the grid gets by parsing that row's debit amount cell. Each case builds
 * a record around one cell and compares readStored against readByTheGrid. The table cases also fix
 * the expected yen value. The two sweeps try every byte value at eight places in a number, and
 * every byte pair after "1.", so that lead bytes and their trail bytes are covered as well as
 * digits.
 */
#include "SlipFixture.h"

#include "export/StoredAmount.h"
#include "storage/SlipRecord.h"

#include <QtTest>

using namespace SlipFixture;

namespace {

// A record whose debit amount field holds cell (right-justified in its 14
// bytes, as a save writes it).
QByteArray recordWithAmount(const QByteArray &cell)
{
    // Only the debit amount varies. Every other field is fixed, so any difference between the two
    // readers can come only from the cell.
    return departmentRecord({"2001/09/04", cell, "101", kCashBytes, "x", "", "401", kSalesBytes, "1"});
}

// The amount the grid's row of the record reads: what the totals, the check
// and the export before storedAmount read.
Amount readByTheGrid(const QByteArray &record)
{
    // rowAt turns the record into a row of text fields, so the cell reaches Amount::ofCell as the
    // grid shows it, padding included.
    return Amount::ofCell(SlipRecord::rowAt(record).debitAmount);
}

Amount readStored(const QByteArray &record)
{
    // storedAmount works on the field's bytes directly, with no row text in between. Every test
    // here requires its result to equal readByTheGrid for the same record.
    return storedAmount(SlipRecord::fieldAt(record, SlipRecord::Field::DebitAmount));
}

// Space-separated hex, so a failure message shows exactly which byte values broke the agreement.
QString hex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

} // namespace

class TestStoredAmount : public QObject
{
    Q_OBJECT

private slots:
    void amountIsReadAsTheGridReadsIt_data();
    void amountIsReadAsTheGridReadsIt();
    void everyByteAnywhereInAnAmountReadsAsTheGridReadsIt_data();
    void everyByteAnywhereInAnAmountReadsAsTheGridReadsIt();
    void everyPairOfBytesAfterTheDecimalPointReadsAsTheGridReadsIt();
};

void TestStoredAmount::amountIsReadAsTheGridReadsIt_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<qint64>("yen");
    QTest::newRow("blank: 0") << QByteArray() << qint64(0);
    QTest::newRow("separators left out") << QByteArray("1,234,567") << qint64(1234567);
    QTest::newRow("the widest, 14 digits") << QByteArray("12345678901234") << qint64(12345678901234);
    QTest::newRow("a minus sign") << QByteArray("-5,000") << qint64(-5000);
    QTest::newRow("a plus sign") << QByteArray("+700") << qint64(700);
    // Rounding goes on the sign: "-1,000.5" reads -1000, and the .5 rounds away from zero to
    // -1001, while ".4" is simply dropped.
    QTest::newRow("decimals of a half and more: rounded away from zero") << QByteArray("-1,000.5") << qint64(-1001);
    QTest::newRow("decimals below a half: dropped") << QByteArray("1,000.4") << qint64(1000);
    QTest::newRow("blanks inside stop the number") << QByteArray("12 34") << qint64(12);
    // A 0x5C or 0xA0 byte before the digits means the number never starts, so the value is 0.
    // After digits, the same byte only ends the number.
    QTest::newRow("0x5C YEN SIGN in front: no number") << QByteArray("\x5c" "500") << qint64(0);
    QTest::newRow("0x5C YEN SIGN after: stops it") << QByteArray("500\x5c") << qint64(500);
    QTest::newRow("full-width digits (0x8250 0x8251): no number") << QByteArray("\x82\x50\x82\x51") << qint64(0);
    QTest::newRow("a full-width digit after digits stops them") << QByteArray("12\x82\x55") << qint64(12);
    // The trail byte 0x35 is ASCII '5'. If it were read as a decimal digit, 3 would round up to 4.
    // The pair is one double-byte code, so the number stops at 3.
    QTest::newRow("a double-byte code whose trail byte is '5' after the point")
        << QByteArray("3.\x81\x35") << qint64(3);
    QTest::newRow("0xA0 NO-BREAK SPACE in front: no number") << QByteArray("\xa0" "42") << qint64(0);
    // A lead byte with nothing after it neither fails the read nor swallows the digits before it,
    // so 42 stays 42.
    QTest::newRow("a lead byte cut off at the end") << QByteArray("42\x82") << qint64(42);
}

void TestStoredAmount::amountIsReadAsTheGridReadsIt()
{
    QFETCH(QByteArray, cell);
    QFETCH(qint64, yen);
    const QByteArray record = recordWithAmount(cell);
    // The fixed value and the agreement are both checked, so a case cannot pass just because both
    // readers share one mistake.
    QCOMPARE(readStored(record).yen(), yen);
    QCOMPARE(readStored(record), readByTheGrid(record));
}

void TestStoredAmount::everyByteAnywhereInAnAmountReadsAsTheGridReadsIt_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("alone") << QByteArray() << QByteArray();
    QTest::newRow("in front of digits") << QByteArray() << QByteArray("75");
    QTest::newRow("between digits") << QByteArray("1") << QByteArray("5");
    QTest::newRow("after a sign") << QByteArray("-") << QByteArray("3");
    QTest::newRow("after a separator") << QByteArray("1,") << QByteArray("000");
    QTest::newRow("after the decimal point") << QByteArray("12.") << QByteArray();
    // With b = '.', the cell is "12.7", which rounds to 13. Any other byte either ends the number
    // at 12 or joins the digits.
    QTest::newRow("in place of the decimal point") << QByteArray("12") << QByteArray("7");
    QTest::newRow("before blanks") << QByteArray("9") << QByteArray("  ");
}

// Each byte value, at each place a byte can stop or feed the number.
void TestStoredAmount::everyByteAnywhereInAnAmountReadsAsTheGridReadsIt()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // All 256 values go between before and after, including NUL, 0x5C, 0xA0 and every lead byte.
    for (int b = 0; b < 0x100; ++b) {
        const QByteArray cell = before + char(b) + after;
        const QByteArray record = recordWithAmount(cell);
        QVERIFY2(readStored(record) == readByTheGrid(record),
                 qPrintable(hex(cell) + QStringLiteral(": %1 instead of %2")
                                            .arg(readStored(record).yen())
                                            .arg(readByTheGrid(record).yen())));
    }
}

// Every two bytes after "1.": each lead byte with each byte after it, and
// every decimal digit among them.
void TestStoredAmount::everyPairOfBytesAfterTheDecimalPointReadsAsTheGridReadsIt()
{
    // That makes 65,536 cells. When first is a lead byte, second is its trail and must not count
    // as a decimal digit. When first is a digit, the reader must still agree on rounding.
    for (int first = 0; first < 0x100; ++first) {
        for (int second = 0; second < 0x100; ++second) {
            const QByteArray cell = QByteArray("1.") + char(first) + char(second);
            const QByteArray record = recordWithAmount(cell);
            QVERIFY2(readStored(record) == readByTheGrid(record),
                     qPrintable(hex(cell) + QStringLiteral(": %1 instead of %2")
                                                .arg(readStored(record).yen())
                                                .arg(readByTheGrid(record).yen())));
        }
    }
}

QTEST_GUILESS_MAIN(TestStoredAmount)
#include "tst_storedamount.moc"
