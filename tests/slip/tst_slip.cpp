/*
 * Exercises Slip, a fixed grid of kRows rows whose cells are addressed by a row counted from 1 and
 * a SlipLayout column constant, each column backed by one SlipRow field. Each test builds a fresh
 * Slip, writes through setText or setRow, and reads back through text, row and rows, so those
 * three views must agree.
 */
#include "slip/Slip.h"
#include "slip/SlipLayout.h"

#include <QTest>

using namespace SlipLayout;

class TestSlip : public QObject
{
    Q_OBJECT

private slots:
    void eachColumnIsAFieldOfTheRow_data();
    void eachColumnIsAFieldOfTheRow();
    void cellsOutsideTheSlipReadEmptyAndKeepNothing_data();
    void cellsOutsideTheSlipReadEmptyAndKeepNothing();
    void clearForgetsTextsAndRecordBytes();
};

void TestSlip::eachColumnIsAFieldOfTheRow_data()
{
    QTest::addColumn<int>("column");
    // A pointer to a QString member of SlipRow, so one test body can reach whichever field the
    // data row names.
    QTest::addColumn<QString SlipRow::*>("field");
    QTest::newRow("debit amount") << kDebitAmount << &SlipRow::debitAmount;
    QTest::newRow("debit title") << kDebitTitle << &SlipRow::debitTitle;
    QTest::newRow("description") << kDescription << &SlipRow::description;
    QTest::newRow("mark") << kMark << &SlipRow::mark;
    QTest::newRow("credit title") << kCreditTitle << &SlipRow::creditTitle;
    QTest::newRow("credit amount") << kCreditAmount << &SlipRow::creditAmount;
    // The number columns 8 and 9 have no visible cell but still map to fields of their own.
    QTest::newRow("debit number, hidden column 8") << kDebitNumber << &SlipRow::debitNumber;
    QTest::newRow("credit number, hidden column 9") << kCreditNumber << &SlipRow::creditNumber;
}

void TestSlip::eachColumnIsAFieldOfTheRow()
{
    QFETCH(int, column);
    QFETCH(QString SlipRow::*, field);
    Slip slip;
    // Writing the last row, kRows, makes an off-by-one in the 1-based row index show up as a
    // change in the wrong row or in none.
    slip.setText(kRows, column, QStringLiteral("x"));
    QCOMPARE(slip.row(kRows).*field, QStringLiteral("x"));
    QCOMPARE(slip.text(kRows, column), QStringLiteral("x"));
    // Only that field changed.
    SlipRow expected;
    // expected differs from a default row only in the named field, so any other field touched by
    // setText fails the comparison.
    expected.*field = QStringLiteral("x");
    QCOMPARE(slip.row(kRows), expected);
    QCOMPARE(slip.row(kRows - 1), SlipRow());
}

void TestSlip::cellsOutsideTheSlipReadEmptyAndKeepNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("row 0") << 0 << kDescription;
    QTest::newRow("row 501") << kRows + 1 << kDescription;
    // Column 7 maps to no field, so text written there is dropped.
    QTest::newRow("column 7 holds nothing") << 1 << 7;
    QTest::newRow("column 0") << 1 << 0;
    QTest::newRow("column 10") << 1 << 10;
}

void TestSlip::cellsOutsideTheSlipReadEmptyAndKeepNothing()
{
    QFETCH(int, row);
    QFETCH(int, column);
    Slip slip;
    slip.setText(row, column, QStringLiteral("lost"));
    // setRow is tried only on rows outside 1..kRows; on a row inside, it would legitimately fill
    // that row and the checks below would fail.
    if (row < 1 || row > kRows)
        slip.setRow(row, SlipRow{.description = QStringLiteral("lost")});
    QCOMPARE(slip.text(row, column), QString());
    QCOMPARE(slip.row(row), SlipRow());
    // Every row stays default, so nothing lands in a neighbouring row either.
    for (const SlipRow &r : slip.rows())
        QCOMPARE(r, SlipRow());
    // Writes outside the slip must not grow the list beyond kRows.
    QCOMPARE(slip.rows().size(), kRows);
}

void TestSlip::clearForgetsTextsAndRecordBytes()
{
    Slip slip;
    SlipRow read{.description = QStringLiteral("read")};
    // Besides its texts, the row carries 160 bytes in source.
    read.source = QByteArray(160, 'b');
    slip.setRow(1, read);
    slip.setText(500, kMark, QStringLiteral("m"));
    slip.clear();
    QCOMPARE(slip.row(1), SlipRow());
    // source is checked directly as well as through the row comparison.
    QVERIFY(slip.row(1).source.isEmpty());
    QCOMPARE(slip.text(500, kMark), QString());
}

QTEST_GUILESS_MAIN(TestSlip)
#include "tst_slip.moc"
