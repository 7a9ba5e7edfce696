/*
 * Checks what a refused or accepted save does to the slip window: the message shown, which cell
 * becomes current, how the grid scrolls, where later typing lands and what reaches the month file.
 * Each test fills rows with putRow or the keyboard, calls save() and then reads the recorder's
 * messages, the grid, the editor and the harness folder. A row fault selects the faulty cell and
 * scrolls it into view, while an unbalanced slip leaves row 0, column 0 current and scrolls back
 * to the top. Text still in the cell editor is stored before the check.
 */
#include "MessageTexts.h"
#include "SlipWindowHarness.h"

#include "slip/Slip.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace MessageTexts;

class TestValidation : public QObject
{
    Q_OBJECT

private slots:
    void faultyRowIsHighlightedAndScrolledIntoView_data();
    void faultyRowIsHighlightedAndScrolledIntoView();
    void typingAfterAFaultGoesIntoTheFaultyCell();
    void unbalancedSlipHighlightsNoCell();
    void textStillInTheFieldIsCheckedAndSaved_data();
    void textStillInTheFieldIsCheckedAndSaved();
    void totalsOfALoadedSlipAreRedWhileTheyDiffer();
    void pickAfterARefusedSaveLeavesTheTypedDescriptionInItsRow();
    void keysAfterAnUnbalancedCheckStartAtTheFirstCell();
};

void TestValidation::faultyRowIsHighlightedAndScrolledIntoView_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("scroll");
    // Row 3 is already in view, so the top row stays 1; row 40 puts the top row at 35, five rows
    // above the fault.
    QTest::newRow("row 3 scrolls to 1") << 3 << 1;
    QTest::newRow("row 40 scrolls to 35") << 40 << 35;
}

void TestValidation::faultyRowIsHighlightedAndScrolledIntoView()
{
    QFETCH(int, row);
    QFETCH(int, scroll);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 4);
    // Kept to show that the field keeps its x when the fault moves it.
    const QPoint fieldAt = editor(w)->pos();
    // The row lacks a credit title, so the check stops at that row's credit title cell.
    putRow(w, row, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = QStringLiteral("現金"),
                   .description = QStringLiteral("入金"), .creditAmount = QStringLiteral("        1,000")});
    // Proves that selecting the faulty cell emits no cellChanged.
    QSignalSpy cellChanges(grid(w), &GridControl::cellChanged);

    QVERIFY(!w.save());
    QCOMPARE(h.recorder.messages,
             QStringList{kCreditTitleMissing.arg(row) + QChar(13) + kCheckAgain});
    QCOMPARE(grid(w)->currentRow(), row);
    QCOMPARE(grid(w)->currentColumn(), 5);
    QCOMPARE(gridScrollBar(w)->value(), scroll);
    QCOMPARE(grid(w)->topRow(), scroll);
    QCOMPARE(cellChanges.count(), 0);
    QCOMPARE(editor(w)->x(), fieldAt.x());
    // The field is parked above the grid at y -100 instead of over the faulty cell.
    QCOMPARE(editor(w)->y(), -100);
}

void TestValidation::typingAfterAFaultGoesIntoTheFaultyCell()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // Row 3 lacks its credit amount, the fault the check is meant to find.
    putRow(w, 3, {.debitAmount = QStringLiteral("        2,000"), .debitTitle = QStringLiteral("現金"),
                 .description = QStringLiteral("入金"), .creditTitle = QStringLiteral("売上高")});
    // Balanced by a credit-only row, so that the check stops at row 3's missing amount.
    putRow(w, 4, {.creditTitle = QStringLiteral("売上高"), .creditAmount = QStringLiteral("        2,000")});
    h.clickCell(2, 4);
    // The "M" is still in the field when save() runs; the save stores it in row 2's mark.
    h.type(QStringLiteral("M"));
    // Row 3 scrolls to 1, where the grid already stands: the field stays enabled.
    QVERIFY(!w.save());
    QCOMPARE(grid(w)->currentRow(), 3);
    QCOMPARE(grid(w)->currentColumn(), 6);
    // Typing after the refused save fills the faulty cell; the amount is stored padded to 13
    // characters: 8 blanks and "2,000".
    h.type(QStringLiteral("2000"));
    h.key(Qt::Key_Return);
    QCOMPARE(grid(w)->cell(3, 6), QStringLiteral("        2,000"));
    QCOMPARE(grid(w)->cell(2, 4), QStringLiteral("M"));
}

void TestValidation::unbalancedSlipHighlightsNoCell()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // Row 31 is scrolled into view so that the reset to the top can be seen.
    gridScrollBar(w)->setValue(30);
    h.clickCell(31, 1);
    h.type(QStringLiteral("1000"));
    // Clicking on stores the typed 1000; with no credit amount anywhere the slip is unbalanced.
    h.clickCell(32, 3);
    QVERIFY(!w.save());
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.recorder.messages.first().startsWith(kUnbalanced));
    QCOMPARE(grid(w)->currentRow(), 0);
    QCOMPARE(grid(w)->currentColumn(), 0);
    // Row 0 and column 0 mean no cell is current, and the grid scrolls back to its top.
    QCOMPARE(gridScrollBar(w)->value(), 1);
}

void TestValidation::textStillInTheFieldIsCheckedAndSaved_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The stored form of each typed text: an amount is padded and grouped, a description code is
    // replaced by the listed description.
    QTest::newRow("credit amount") << 6 << QStringLiteral("1000") << QStringLiteral("        1,000");
    QTest::newRow("description") << 3 << QStringLiteral("入金") << QStringLiteral("入金");
    QTest::newRow("mark") << 4 << QStringLiteral("A1") << QStringLiteral("A1");
    QTest::newRow("description code becomes its description") << 3 << QStringLiteral("12")
                                                               << QStringLiteral("家賃");
}

void TestValidation::textStillInTheFieldIsCheckedAndSaved()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    SlipWindowHarness h;
    // A description with code 12, used by the last data row.
    h.writeDescriptionList({{2, 4, QStringLiteral("家賃"), QStringLiteral("12")}});
    SlipWindow &w = h.open();
    // A balanced row is built with Slip, then the column under test is blanked so that only the
    // typed text can complete it.
    Slip slip;
    slip.setRow(1, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = QStringLiteral("現金"),
                    .description = QStringLiteral("入金"), .creditTitle = QStringLiteral("売上"),
                    .creditAmount = QStringLiteral("        1,000")});
    // The cell typed into starts empty.
    slip.setText(1, column, QString());
    putRow(w, 1, slip.row(1));
    h.clickCell(1, column);
    h.type(typed);

    // The save succeeds only if the text still in the field is stored and checked first.
    QVERIFY(w.save());
    QCOMPARE(h.recorder.messages, QStringList());
    QCOMPARE(grid(w)->cell(1, column), stored);
    const QByteArray file = h.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"));
    // One row gives one record of 160 bytes.
    QCOMPARE(file.size(), 160);
}

void TestValidation::totalsOfALoadedSlipAreRedWhileTheyDiffer()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // Debit 1,000 against credit 900 makes the totals differ.
    putRow(w, 1, {.debitAmount = QStringLiteral("        1,000"), .description = QStringLiteral("入金")});
    putRow(w, 2, {.description = QStringLiteral("出金"), .creditAmount = QStringLiteral("          900")});
    QCOMPARE(debitTotal(w)->text(), QStringLiteral("1,000"));
    QCOMPARE(creditTotal(w)->text(), QStringLiteral("900"));
    QCOMPARE(debitTotal(w)->styleSheet(), QStringLiteral("color: rgb(255,0,0)"));
    // With credit 1,000 the totals match and turn black.
    putRow(w, 2, {.description = QStringLiteral("出金"), .creditAmount = QStringLiteral("        1,000")});
    QCOMPARE(creditTotal(w)->styleSheet(), QStringLiteral("color: rgb(0,0,0)"));
}

void TestValidation::pickAfterARefusedSaveLeavesTheTypedDescriptionInItsRow()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // The description panel's first cell carries 水道代 for the pick below.
    descriptionPanel(w)->setCaption(1, 1, QStringLiteral("水道代"));
    // Rows 5 and 6 lack a description; everything else balances.
    for (int row : {5, 6}) {
        putRow(w, row, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = QStringLiteral("水道光熱費"),
                       .creditTitle = QStringLiteral("現金"), .creditAmount = QStringLiteral("        1,000")});
    }
    h.clickCell(5, 3);
    // The typed description is still in the field when save() runs.
    h.type(QStringLiteral("電気代"));

    QVERIFY(!w.save());
    QCOMPARE(h.recorder.messages.size(), 1);
    // The save stores row 5's typed text, then stops at row 6's missing description.
    QVERIFY(h.recorder.messages.first().startsWith(kDescriptionMissing.arg(6)));
    // The pick fills the faulty cell in row 6, not row 5 where the typing was.
    SlipWindowHarness::clickPanel(descriptionPanel(w), 1, 1);
    QCOMPARE(grid(w)->cell(6, 3), QStringLiteral("水道代"));

    QVERIFY(w.save());
    QCOMPARE(grid(w)->cell(5, 3), QStringLiteral("電気代"));
    QCOMPARE(grid(w)->cell(6, 3), QStringLiteral("水道代"));
    // After the reload the two saved rows are rows 1 and 2, so rows 1 to 4 left blank are not
    // kept.
    w.session().reload();
    QCOMPARE(grid(w)->cell(3, 3), QString());
    QCOMPARE(grid(w)->cell(1, 3), QStringLiteral("電気代"));
    QCOMPARE(grid(w)->cell(2, 3), QStringLiteral("水道代"));
}

void TestValidation::keysAfterAnUnbalancedCheckStartAtTheFirstCell()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(4, 1);
    h.type(QStringLiteral("1000"));
    h.clickCell(4, 3);
    h.type(QStringLiteral("入金"));
    // Debit 1,000 with no credit makes the slip unbalanced.
    QVERIFY(!w.save());
    QCOMPARE(grid(w)->currentRow(), 0);
    h.type(QStringLiteral("5"));
    h.key(Qt::Key_Return);
    // Keys after the check start at row 1's debit amount: "5" is stored padded to 13 characters,
    // 12 blanks and "5".
    QCOMPARE(grid(w)->cell(1, 1), QStringLiteral("            5"));
    QCOMPARE(grid(w)->cell(4, 3), QStringLiteral("入金"));
    QCOMPARE(grid(w)->cell(0, 1), QString());
}

QTEST_MAIN(TestValidation)
#include "tst_validation.moc"
