/*
 * Tests SlipCheck, which finds the first incomplete row of a Slip or unequal debit and credit
 * totals, and SlipTotals, which sums the amounts. setShape builds rows from a five-bit pattern
 * that rowShape is expected to report back. balanceAtTheLastRow pads row 500 so the totals agree,
 * because check reports an unbalanced slip in place of a row fault. A fault carries its kind, row,
 * column, message and a scroll value for the grid.
 */
#include "slip/Slip.h"
#include "slip/SlipCheck.h"
#include "slip/SlipTotals.h"

#include "MessageTexts.h"

#include <QTest>

#include <map>

namespace {

using SlipCheck::FaultKind;
using namespace MessageTexts;

// Fills a row by its shape bits: 16 debit amount, 8 debit title,
// 4 description, 2 credit title, 1 credit amount.
void setShape(Slip &slip, int row, int shape, const QString &debit = QStringLiteral("        1,000"),
              const QString &credit = QStringLiteral("        1,000"))
{
    // Column 4, the mark, is never set, so it plays no part in a shape.
    if (shape & 16) slip.setText(row, 1, debit);
    if (shape & 8) slip.setText(row, 2, QStringLiteral("現金"));
    if (shape & 4) slip.setText(row, 3, QStringLiteral("売上"));
    if (shape & 2) slip.setText(row, 5, QStringLiteral("売上高"));
    if (shape & 1) slip.setText(row, 6, credit);
}

// Puts a one-sided row at row 500 that makes the totals equal, so that a
// test of a row fault is not answered by the balance.
void balanceAtTheLastRow(Slip &slip)
{
    const SlipTotals totals = SlipTotals::of(slip);
    const qint64 difference = (totals.debit - totals.credit).yen();
    // The amount is written without padding or separator, unlike the default texts.
    const QString amount = QString::number(qAbs(difference));
    // Example: shape 30 at row 3 holds a debit of 1,000 and no credit, so difference is 1000 and
    // row 500 gets a description, credit title and credit of "1000"; a zero difference adds
    // nothing.
    if (difference > 0)
        setShape(slip, 500, 7, {}, amount);
    else if (difference < 0)
        setShape(slip, 500, 28, amount);
}

// Every fault message ends with a carriage return and the check-again text.
const QString kAgain = QChar(13) + kCheckAgain;

} // namespace

class TestSlipCheck : public QObject
{
    Q_OBJECT

private slots:
    void faultOfARowIsNamedByItsShape_data();
    void faultOfARowIsNamedByItsShape();
    void blanksAloneDoNotFillACell();
    void firstFaultyRowIsFoundPastEmptyRows();
    void unbalancedTotalsReplaceARowFault();
    void emptySlipWithEqualTotalsPasses();
    void scrollValueBringsTheRowIntoView_data();
    void scrollValueBringsTheRowIntoView();
    void totalsCountRowsPastAnEmptyDescription();
    void runningTotalsTakeTheEditedTextForItsCell();
};

void TestSlipCheck::faultOfARowIsNamedByItsShape_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<FaultKind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    // The three passing shapes: complete (31), debit side with description (28 = 16 + 8 + 4),
    // credit side with description (7 = 4 + 2 + 1).
    QTest::newRow("31 complete row passes") << 31 << FaultKind::None << 0 << QString();
    QTest::newRow("28 debit-only row passes") << 28 << FaultKind::None << 0 << QString();
    QTest::newRow("7 credit-only row passes") << 7 << FaultKind::None << 0 << QString();
    // In each faulty case the column named is the leftmost empty cell of the row: shape 24 = 16 +
    // 8 leaves description, credit title and credit amount empty, so column 3 and
    // DescriptionMissing.
    QTest::newRow("30 credit amount missing") << 30 << FaultKind::CreditAmountMissing << 6
        << kCreditAmountMissing.arg(3) + kAgain;
    QTest::newRow("29 credit account missing") << 29 << FaultKind::CreditTitleMissing << 5
        << kCreditTitleMissing.arg(3) + kAgain;
    QTest::newRow("24 description missing") << 24 << FaultKind::DescriptionMissing << 3
        << kDescriptionMissing.arg(3) + kAgain;
    QTest::newRow("27 description missing") << 27 << FaultKind::DescriptionMissing << 3
        << kDescriptionMissing.arg(3) + kAgain;
    QTest::newRow("16 debit amount only: debit account missing") << 16 << FaultKind::DebitTitleMissing << 2
        << kDebitTitleMissing.arg(3) + kAgain;
    QTest::newRow("23 debit account missing") << 23 << FaultKind::DebitTitleMissing << 2
        << kDebitTitleMissing.arg(3) + kAgain;
    QTest::newRow("4 description only: debit amount missing") << 4 << FaultKind::DebitAmountMissing << 1
        << kDebitAmountMissing.arg(3) + kAgain;
    QTest::newRow("15 debit amount missing") << 15 << FaultKind::DebitAmountMissing << 1
        << kDebitAmountMissing.arg(3) + kAgain;
}

void TestSlipCheck::faultOfARowIsNamedByItsShape()
{
    QFETCH(int, shape);
    QFETCH(FaultKind, kind);
    QFETCH(int, column);
    QFETCH(QString, message);

    Slip slip;
    setShape(slip, 3, shape);
    balanceAtTheLastRow(slip);
    // rowShape must rebuild the bits from the texts of row 3 alone.
    QCOMPARE(SlipCheck::rowShape(slip, 3), shape);
    const SlipCheck::Fault fault = SlipCheck::check(slip);
    QCOMPARE(fault.kind, kind);
    QCOMPARE(fault.column, column);
    // A passing slip reports row 0, as its data's column 0 does for the column.
    QCOMPARE(fault.row, kind == FaultKind::None ? 0 : 3);
    QCOMPARE(fault.message, message);
}

void TestSlipCheck::blanksAloneDoNotFillACell()
{
    Slip slip;
    // Texts of blanks only, even a full amount cell of spaces, count as empty and give shape 0.
    slip.setText(1, 1, QStringLiteral("             "));
    slip.setText(1, 3, QStringLiteral("  "));
    QCOMPARE(SlipCheck::rowShape(slip, 1), 0);
}

void TestSlipCheck::firstFaultyRowIsFoundPastEmptyRows()
{
    Slip slip;
    // The empty rows 1, 3 and 5 to 8 are no fault; row 4 (29, no credit title) comes before row 9
    // (16), and only the first is reported.
    setShape(slip, 2, 31);
    setShape(slip, 4, 29);
    setShape(slip, 9, 16);
    balanceAtTheLastRow(slip);
    const SlipCheck::Fault fault = SlipCheck::check(slip);
    QCOMPARE(fault.kind, FaultKind::CreditTitleMissing);
    QCOMPARE(fault.row, 4);
}

void TestSlipCheck::unbalancedTotalsReplaceARowFault()
{
    Slip slip;
    setShape(slip, 1, 31);
    // Row 2 lacks its credit title and carries 1,000 against 900, so debits total 2,000 and
    // credits 1,900; the imbalance is reported instead of the row fault, with row and column 0.
    setShape(slip, 2, 29, QStringLiteral("        1,000"), QStringLiteral("          900"));
    const SlipCheck::Fault fault = SlipCheck::check(slip);
    QCOMPARE(fault.kind, FaultKind::Unbalanced);
    QCOMPARE(fault.row, 0);
    QCOMPARE(fault.column, 0);
    QCOMPARE(fault.message, kUnbalanced + kAgain);
    // With no row to show, the scroll value is 1, the top of the grid.
    QCOMPARE(fault.scrollValue(), 1);
}

void TestSlipCheck::emptySlipWithEqualTotalsPasses()
{
    Slip slip;
    QCOMPARE(SlipCheck::check(slip).kind, FaultKind::None);
}

void TestSlipCheck::scrollValueBringsTheRowIntoView_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("scroll");
    // The values fit max(1, row - 5): row 7 gives 2, row 400 gives 395, and rows up to 6 stay at
    // 1.
    QTest::newRow("row 3 scrolls to the top, 1") << 3 << 1;
    QTest::newRow("row 6 scrolls to 1") << 6 << 1;
    QTest::newRow("row 7 scrolls to 2") << 7 << 2;
    QTest::newRow("row 400 scrolls to 395") << 400 << 395;
}

void TestSlipCheck::scrollValueBringsTheRowIntoView()
{
    QFETCH(int, row);
    QFETCH(int, scroll);
    Slip slip;
    // A description alone is a debit-amount fault at that row; all amounts are zero, so the totals
    // balance and the row fault is the one reported.
    setShape(slip, row, 4);
    QCOMPARE(SlipCheck::check(slip).scrollValue(), scroll);
}

void TestSlipCheck::totalsCountRowsPastAnEmptyDescription()
{
    // The check counts every row: the totals shown under the grid must too,
    // or equal totals would stand over a slip the save refuses.
    Slip slip;
    setShape(slip, 1, 31, QStringLiteral("        1,000"), QStringLiteral("        1,000"));
    setShape(slip, 2, 28, QStringLiteral("          500"));
    setShape(slip, 3, 7, {}, QStringLiteral("          500"));
    // Shape 27 has no description, yet its 99,999 on each side still counts.
    setShape(slip, 4, 27, QStringLiteral("       99,999"), QStringLiteral("       99,999"));
    setShape(slip, 5, 31, QStringLiteral("          700"), QStringLiteral("          800"));
    const SlipTotals totals = SlipTotals::of(slip);
    // Debits: 1,000 + 500 + 99,999 + 700 = 102,199; credits: 1,000 + 500 + 99,999 + 800 = 102,299.
    QCOMPARE(totals.debit, Amount(101'699 + 500));
    QCOMPARE(totals.credit, Amount(101'799 + 500));
    QVERIFY(!totals.balanced());
    QCOMPARE(SlipCheck::check(slip).kind, SlipCheck::FaultKind::Unbalanced);
}

void TestSlipCheck::runningTotalsTakeTheEditedTextForItsCell()
{
    Slip slip;
    setShape(slip, 1, 31, QStringLiteral("        1,000"), QStringLiteral("        1,000"));
    setShape(slip, 2, 28, QStringLiteral("          200"));
    // running reads row 2, column 1 as "1500" in place of the stored 200, so debits are 1,000 +
    // 1,500 = 2,500 against credits of 1,000.
    const SlipTotals totals = SlipTotals::running(slip, 2, 1, QStringLiteral("1500"));
    QCOMPARE(totals.debit, Amount(2500));
    QCOMPARE(totals.credit, Amount(1000));
    QVERIFY(!totals.balanced());
}

QTEST_GUILESS_MAIN(TestSlipCheck)
#include "tst_slipcheck.moc"
