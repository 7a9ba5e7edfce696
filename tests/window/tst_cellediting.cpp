/*
 * Tests editing the slip grid in SlipWindow through SlipWindowHarness, which clicks cells, types,
 * sends keys and records beeps. Each case checks the result in the grid's cells, the debit and
 * credit totals, the account and description panels and the edit field's place and state. Amount
 * cells hold 13-character right-aligned text with thousands separators. Columns 1 to 6 are debit
 * amount, debit account, description, mark, credit account and credit amount, with the account
 * codes in columns 8 and 9. Input-method cases send QInputMethodEvent directly to the edit field.
 */
#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QApplication>

namespace {
// The totals turn red while debit and credit differ, as after 1,500 against 0, and black once they
// agree.
const QString kRed = QStringLiteral("color: rgb(255,0,0)");
const QString kBlack = QStringLiteral("color: rgb(0,0,0)");

// A preedit with no attributes, as while an input method is still composing; nothing is committed.
void compose(QWidget *field, const QString &preedit)
{
    QInputMethodEvent event(preedit, {});
    QApplication::sendEvent(field, &event);
}

// Only a commit string, as when an input method hands over its finished text.
void commit(QWidget *field, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

// Two accounts (codes 101 and 899) and two descriptions (codes 11 and 42), which the panel and
// lookup cases below use.
void writeSettings(SlipWindowHarness &h)
{
    h.writeAccountTable({{1, 1, QStringLiteral("現金"), QStringLiteral("101")},
                         {9, 15, QStringLiteral("雑損失"), QStringLiteral("899")}});
    h.writeDescriptionList({{1, 1, QStringLiteral("現金売上"), QStringLiteral("11")},
                            {2, 3, QStringLiteral("電話代"), QStringLiteral("42")}});
}
} // namespace

class TestCellEditing : public QObject
{
    Q_OBJECT

private slots:
    void amountTypedThenClickElsewhereIsCommittedWithRunningTotals();
    void amountTypedThenDownArrowCountsInCreditTotal();
    void descriptionStoredByReturnAndMarkByClick();
    void descriptionLosesOnlyItsOuterBlanksWhenLeft_data();
    void descriptionLosesOnlyItsOuterBlanksWhenLeft();
    void compositionWhileTheFieldIsOffViewBringsItOverTheCell();
    void inputMethodCommitOffViewIsHeldToTheNewColumnsLimit();
    void inputMethodCommitAfterAnArrowEditsTheAmountLikeTyping();
    void keysWithNoCurrentCellStartAtTheFirstCell_data();
    void keysWithNoCurrentCellStartAtTheFirstCell();
    void tabMovesLikeTheArrows_data();
    void tabMovesLikeTheArrows();
    void amountCannotBeTypedPastTheCell_data();
    void amountCannotBeTypedPastTheCell();
    void descriptionCodeIsLookedUpOnReturn_data();
    void descriptionCodeIsLookedUpOnReturn();
    void panelFollowsTheCurrentColumn_data();
    void panelFollowsTheCurrentColumn();
    void backspaceInAnAccountColumnEmptiesTitleAndCode_data();
    void backspaceInAnAccountColumnEmptiesTitleAndCode();
    void descriptionCannotBeTypedPastItsFileWidth();
    void accountNumberOfFindsTheLastPanelCell();
    void clearEmptiesEveryCellAndBothTotals();
    void clearingKeepsTheOldEditOutOfTheNextSlip_data();
    void clearingKeepsTheOldEditOutOfTheNextSlip();
    void wheelKeepsTheTopRowWithinItsRange();
    void scrollingDisablesTheFieldWhereItStands();
    void clickWhereTheDisabledFieldStandsReachesTheGrid();
};

// "1500" is stored as "        1,500", eight blanks and five characters for a width of 13, and
// leaving the cell by a click commits it. The credit side accepts "1,500" typed with its
// separator, and the totals then agree.
void TestCellEditing::amountTypedThenClickElsewhereIsCommittedWithRunningTotals()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 1);
    h.type(QStringLiteral("1500"));
    h.clickCell(5, 3);
    QCOMPARE(grid(w)->cell(2, 1), QStringLiteral("        1,500"));
    QCOMPARE(debitTotal(w)->text(), QStringLiteral("1,500"));
    QCOMPARE(creditTotal(w)->text(), QStringLiteral("0"));
    QCOMPARE(debitTotal(w)->styleSheet(), kRed);
    QCOMPARE(creditTotal(w)->styleSheet(), kRed);

    h.clickCell(2, 6);
    h.type(QStringLiteral("1,500"));
    h.clickCell(3, 1);
    QCOMPARE(creditTotal(w)->text(), QStringLiteral("1,500"));
    QCOMPARE(debitTotal(w)->styleSheet(), kBlack);
}

// Down arrow commits like a click and moves to the row below in the same column.
void TestCellEditing::amountTypedThenDownArrowCountsInCreditTotal()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 6);
    h.type(QStringLiteral("1500"));
    h.key(Qt::Key_Down);
    QCOMPARE(grid(w)->cell(2, 6), QStringLiteral("        1,500"));
    QCOMPARE(creditTotal(w)->text(), QStringLiteral("1,500"));
    QCOMPARE(grid(w)->currentRow(), 3);
}

// Return in the description column stores the text and moves on to the mark column; a click
// elsewhere then commits the mark.
void TestCellEditing::descriptionStoredByReturnAndMarkByClick()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 3);
    h.type(QStringLiteral("売上代金"));
    h.key(Qt::Key_Return);
    QCOMPARE(grid(w)->cell(2, 3), QStringLiteral("売上代金"));
    QCOMPARE(grid(w)->currentColumn(), 4);
    h.type(QStringLiteral("A1"));
    h.clickCell(6, 1);
    QCOMPARE(grid(w)->cell(2, 4), QStringLiteral("A1"));
    QCOMPARE(grid(w)->cell(2, 3), QStringLiteral("売上代金"));
}

// Only ASCII blanks are trimmed; ideographic spaces (U+3000) around text are kept. Text made only
// of blanks of either kind leaves the cell empty.
void TestCellEditing::descriptionLosesOnlyItsOuterBlanksWhenLeft_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks around the text are dropped") << QStringLiteral("  売上  ") << QStringLiteral("売上");
    QTest::newRow("full-width spaces are the user's text")
        << QStringLiteral("\u3000売上\u3000") << QStringLiteral("\u3000売上\u3000");
    QTest::newRow("blanks alone leave the cell empty") << QStringLiteral("\u3000 \u3000") << QString();
}

void TestCellEditing::descriptionLosesOnlyItsOuterBlanksWhenLeft()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 3);
    h.type(typed);
    h.clickCell(5, 1);
    QCOMPARE(grid(w)->cell(2, 3), stored);
}

// After Return the field is parked off view while column 4 is current. A composition then moves it
// back over cell (2, 4), in window coordinates, so the preedit shows where the text will go.
void TestCellEditing::compositionWhileTheFieldIsOffViewBringsItOverTheCell()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 3);
    h.type(QStringLiteral("AB"));
    h.key(Qt::Key_Return);
    QCOMPARE(editor(w)->y(), GridControl::kOffViewTop);

    compose(editor(w), QStringLiteral("いん"));
    QCOMPARE(editor(w)->geometry(), grid(w)->gridGeometry().fieldRect(2, 4).translated(grid(w)->pos()));
    QCOMPARE(w.session().currentColumn(), 4);
    commit(editor(w), QStringLiteral("印"));
    h.key(Qt::Key_Return);
    QCOMPARE(grid(w)->cell(2, 3), QStringLiteral("AB"));
    QCOMPARE(grid(w)->cell(2, 4), QStringLiteral("印"));
}

void TestCellEditing::inputMethodCommitOffViewIsHeldToTheNewColumnsLimit()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 3);
    h.type(QStringLiteral("AB"));
    h.key(Qt::Key_Return);
    // Eight MacJapanese bytes; the slip file keeps six of a mark.
    commit(editor(w), QStringLiteral("かきくけ"));
    // The whole commit is refused, not cut short: the mark cell stays empty and one beep is
    // recorded.
    h.key(Qt::Key_Return);
    QCOMPARE(grid(w)->cell(2, 4), QString());
    QCOMPARE(h.recorder.beeps, 1);
}

// Right then Left brings back the amount's digits, and a committed "2" is appended to them like a
// keystroke: 1500 becomes 15002, shown as "       15,002".
void TestCellEditing::inputMethodCommitAfterAnArrowEditsTheAmountLikeTyping()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 1);
    h.type(QStringLiteral("1500"));
    h.key(Qt::Key_Right);
    h.key(Qt::Key_Left);
    commit(editor(w), QStringLiteral("2"));
    h.key(Qt::Key_Return);
    QCOMPARE(grid(w)->cell(2, 1), QStringLiteral("       15,002"));
}

// In the last row, "12" goes into cell (1, 1), keypad Enter commits it and moves on, "3" is typed,
// and Right leaves column 3 current.
void TestCellEditing::keysWithNoCurrentCellStartAtTheFirstCell_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("firstCell");
    QTest::newRow("up arrow") << QList<int>{Qt::Key_Up} << 1 << QString();
    QTest::newRow("down arrow") << QList<int>{Qt::Key_Down} << 1 << QString();
    QTest::newRow("left arrow") << QList<int>{Qt::Key_Left} << 1 << QString();
    QTest::newRow("Return") << QList<int>{Qt::Key_Return} << 1 << QString();
    QTest::newRow("digits, keypad Enter, digits, right arrow")
        << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Enter, Qt::Key_3, Qt::Key_Right} << 3
        << QStringLiteral("           12");
}

void TestCellEditing::keysWithNoCurrentCellStartAtTheFirstCell()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, column);
    QFETCH(QString, firstCell);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // The grid is scrolled away from row 1 first, so each key must also bring the top row back to
    // 1.
    gridScrollBar(w)->setValue(20);
    for (int key : keys)
        h.key(key);
    QCOMPARE(grid(w)->currentRow(), 1);
    QCOMPARE(grid(w)->currentColumn(), column);
    QCOMPARE(grid(w)->topRow(), 1);
    QCOMPARE(grid(w)->cell(1, 1), firstCell);
    // The field must be on view (y at least 0) whenever column 1 is current.
    QVERIFY(editor(w)->y() >= 0 || grid(w)->currentColumn() != 1);
    // Row 0 must never take input from these keys.
    for (int c = 0; c <= 9; ++c)
        QCOMPARE(grid(w)->cell(0, c), QString());
}

// Tab wraps from column 6 to column 1 of the next row, and Shift+Tab wraps back the same way, so
// the code columns are never reached.
void TestCellEditing::tabMovesLikeTheArrows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    QTest::newRow("Tab to the next column") << int(Qt::Key_Tab) << 2 << 1 << 2 << 2;
    QTest::newRow("Tab from the last column to the next row") << int(Qt::Key_Tab) << 2 << 6 << 3 << 1;
    QTest::newRow("Shift+Tab to the previous column") << int(Qt::Key_Backtab) << 2 << 3 << 2 << 2;
    QTest::newRow("Shift+Tab from the first column to the row above") << int(Qt::Key_Backtab) << 2 << 1 << 1 << 6;
}

void TestCellEditing::tabMovesLikeTheArrows()
{
    QFETCH(int, key);
    QFETCH(int, fromRow);
    QFETCH(int, fromColumn);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    w.activateWindow();
    h.clickCell(fromRow, fromColumn);
    editor(w)->setFocus();
    QTest::keyClick(editor(w), Qt::Key(key),
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(grid(w)->currentRow(), toRow);
    QCOMPARE(grid(w)->currentColumn(), toColumn);
    // Typing goes on in the grid, not in another control.
    h.type(QStringLiteral("7"));
    QCOMPARE(grid(w)->currentColumn(), toColumn);
    QVERIFY(editor(w)->y() >= 0);
    QCOMPARE(editor(w)->text().right(1), QStringLiteral("7"));
    // The buttons take no focus, so Tab stays in the grid instead of moving to them.
    QCOMPARE(button(w, QStringLiteral("終了"))->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button(w, QStringLiteral("カレンダー"))->focusPolicy(), Qt::NoFocus);
}

// The field holds ten characters. The eleventh is refused with a beep, and a leading minus uses
// one of the ten: "-9999999999" keeps "-999999999", shown as "-999,999,999".
void TestCellEditing::amountCannotBeTypedPastTheCell_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("beeps");
    QTest::newRow("ten digits fill the cell") << QStringLiteral("9999999999") << QStringLiteral("9,999,999,999") << 0;
    QTest::newRow("an eleventh digit is refused") << QStringLiteral("99999999999") << QStringLiteral("9,999,999,999") << 1;
    QTest::newRow("a minus sign takes a digit's room")
        << QStringLiteral("-9999999999") << QStringLiteral("-999,999,999") << 1;
}

void TestCellEditing::amountCannotBeTypedPastTheCell()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, beeps);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 1);
    h.type(typed);
    h.key(Qt::Key_Return);
    // Trimmed because stored amounts are padded with blanks on the left.
    QCOMPARE(grid(w)->cell(2, 1).trimmed(), stored);
    QCOMPARE(h.recorder.beeps, beeps);
}

// On Return a code typed in the description column is replaced by the description the panel holds
// for it; an unknown code is kept as typed. Moving on to column 4 hides both panels and marks the
// session unsaved.
void TestCellEditing::descriptionCodeIsLookedUpOnReturn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("code 11 in column 1 of the panel") << QStringLiteral("11") << QStringLiteral("現金売上");
    QTest::newRow("code 42 in column 2 of the panel") << QStringLiteral("42") << QStringLiteral("電話代");
    QTest::newRow("unknown code stays as typed") << QStringLiteral("77") << QStringLiteral("77");
}

void TestCellEditing::descriptionCodeIsLookedUpOnReturn()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    SlipWindowHarness h;
    writeSettings(h);
    SlipWindow &w = h.open();
    h.clickCell(1, 3);
    QVERIFY(descriptionPanel(w)->isVisible());
    h.type(typed);
    h.key(Qt::Key_Return);
    QCOMPARE(grid(w)->cell(1, 3), stored);
    QCOMPARE(grid(w)->currentColumn(), 4);
    QVERIFY(!descriptionPanel(w)->isVisible());
    QVERIFY(!accountPanel(w)->isVisible());
    QVERIFY(!w.session().isSaved());
}

void TestCellEditing::panelFollowsTheCurrentColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("accounts");
    QTest::addColumn<bool>("descriptions");
    QTest::newRow("debit amount: none") << 1 << false << false;
    QTest::newRow("debit account: accounts") << 2 << true << false;
    QTest::newRow("description: descriptions") << 3 << false << true;
    QTest::newRow("mark: none") << 4 << false << false;
    QTest::newRow("credit account: accounts") << 5 << true << false;
    QTest::newRow("credit amount: none") << 6 << false << false;
}

void TestCellEditing::panelFollowsTheCurrentColumn()
{
    QFETCH(int, column);
    QFETCH(bool, accounts);
    QFETCH(bool, descriptions);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(3, 3);
    // Starting in column 3, where the description panel is shown, checks that the panel also hides
    // when another column is chosen.
    h.clickCell(4, column);
    QCOMPARE(accountPanel(w)->isVisible(), accounts);
    QCOMPARE(descriptionPanel(w)->isVisible(), descriptions);
}

void TestCellEditing::backspaceInAnAccountColumnEmptiesTitleAndCode_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("codeColumn");
    QTest::newRow("debit title and its code") << 2 << 8;
    QTest::newRow("credit title and its code") << 5 << 9;
}

void TestCellEditing::backspaceInAnAccountColumnEmptiesTitleAndCode()
{
    QFETCH(int, column);
    QFETCH(int, codeColumn);
    SlipWindowHarness h;
    writeSettings(h);
    SlipWindow &w = h.open();
    h.clickCell(2, column);
    // A click near the panel's top-left corner picks 現金. That fills the title column and its code
    // column, and the field shows the code.
    QTest::mouseClick(accountPanel(w), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(grid(w)->cell(2, column), QStringLiteral("現金"));
    QCOMPARE(grid(w)->cell(2, codeColumn), QStringLiteral("101"));
    QCOMPARE(editor(w)->text(), QStringLiteral("101"));
    h.key(Qt::Key_Backspace);
    QCOMPARE(grid(w)->cell(2, column), QString());
    QCOMPARE(grid(w)->cell(2, codeColumn), QString());
}

// The 20th あ would take the text to 40 bytes, past the 38 the file keeps, so 19 are stored and at
// least one beep is recorded.
void TestCellEditing::descriptionCannotBeTypedPastItsFileWidth()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(1, 3);
    // 20 full-width characters are 40 MacJapanese bytes; the file keeps 38.
    h.type(QString(20, QChar(0x3042)));
    h.key(Qt::Key_Return);
    QCOMPARE(grid(w)->cell(1, 3), QString(19, QChar(0x3042)));
    QVERIFY(h.recorder.beeps > 0);
}

void TestCellEditing::accountNumberOfFindsTheLastPanelCell()
{
    SlipWindowHarness h;
    writeSettings(h);
    SlipWindow &w = h.open();
    // numberOf looks accounts up by title and gives an empty string for a title that is not in the
    // table.
    QCOMPARE(w.session().accounts().numberOf(QStringLiteral("雑損失")), QStringLiteral("899"));
    QCOMPARE(w.session().accounts().numberOf(QStringLiteral("現金")), QStringLiteral("101"));
    QCOMPARE(w.session().accounts().numberOf(QStringLiteral("未登録")), QString());
}

void TestCellEditing::clearEmptiesEveryCellAndBothTotals()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    const QString x = QStringLiteral("x");
    // Row 500 gets every field, and row 1 gets only a debit code in column 8, so the check covers
    // far rows and the code columns too.
    putRow(w, 500, {.debitAmount = x, .debitNumber = x, .debitTitle = x, .description = x, .mark = x,
                   .creditNumber = x, .creditTitle = x, .creditAmount = x});
    putRow(w, 1, {.debitNumber = QStringLiteral("101")});
    // Opening another date replaces the slip, so every cell and both totals must be empty
    // afterwards.
    w.openDate(QDate(2001, 9, 4));
    for (int column = 1; column <= 9; ++column)
        QCOMPARE(grid(w)->cell(500, column), QString());
    QCOMPARE(grid(w)->cell(1, 8), QString());
    QCOMPARE(debitTotal(w)->text(), QStringLiteral("0"));
    QCOMPARE(creditTotal(w)->text(), QStringLiteral("0"));
}

void TestCellEditing::clearingKeepsTheOldEditOutOfTheNextSlip_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("a click on another cell") << QList<int>();
    QTest::newRow("Return, then a click") << QList<int>{Qt::Key_Return};
    QTest::newRow("down arrow, then a click") << QList<int>{Qt::Key_Down};
}

// An edit left open on (5, 1) before the date changes must not be written into the new slip's row
// 5 by any later way of leaving the cell, nor spill into row 6.
void TestCellEditing::clearingKeepsTheOldEditOutOfTheNextSlip()
{
    QFETCH(QList<int>, keys);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(5, 1);
    h.type(QStringLiteral("2000"));
    // Another date's slip comes on screen.
    w.openDate(QDate(2001, 9, 4));
    putRow(w, 5, {.debitAmount = QStringLiteral("          500")});
    putRow(w, 6, {.debitAmount = QStringLiteral("          600")});
    for (int key : keys)
        h.key(key);
    h.clickCell(2, 1);
    QCOMPARE(grid(w)->cell(5, 1), QStringLiteral("          500"));
    QCOMPARE(grid(w)->cell(6, 1), QStringLiteral("          600"));
    QCOMPARE(editor(w)->text(), QString());
}

void TestCellEditing::wheelKeepsTheTopRowWithinItsRange()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    const auto turn = [&w](int rows) {
        const QPointF at(20, 40);
        // The angle delta is scaled so that one call scrolls by the given number of rows whatever
        // the lines per notch; with 3 lines per notch, 1000 rows gives -40000. Far more than the
        // grid holds, so the top row must stop at its limits, 490 and 1.
        QWheelEvent event(at, grid(w)->mapToGlobal(at), QPoint(), QPoint(0, -120 * rows / QApplication::wheelScrollLines()),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid(w), &event);
    };
    turn(1000);
    QCOMPARE(grid(w)->topRow(), 490);
    turn(-1000);
    QCOMPARE(grid(w)->topRow(), 1);
}

// Scrolling leaves the field where it stood but disables it; the top row follows the scroll bar's
// value of 20.
void TestCellEditing::scrollingDisablesTheFieldWhereItStands()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(3, 1);
    const QPoint where = editor(w)->pos();
    QVERIFY(editor(w)->isEnabled());
    gridScrollBar(w)->setValue(20);
    QVERIFY(!editor(w)->isEnabled());
    QCOMPARE(editor(w)->pos(), where);
    QCOMPARE(grid(w)->topRow(), 20);
}

void TestCellEditing::clickWhereTheDisabledFieldStandsReachesTheGrid()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Through the window, so that the click lands on whatever lies on top there.
    const auto clickOnScreen = [&](int row, int column) {
        const QPoint at = grid(w)->mapTo(&w, h.cellCentre(row, column));
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    };
    // With top row 1, row 3 stands third from the top; after scrolling to top row 2, row 4 stands
    // there, under the disabled field.
    clickOnScreen(3, 1);
    h.type(QStringLiteral("1500"));
    gridScrollBar(w)->setValue(2);
    // Row 4 is now shown where the field stands.
    clickOnScreen(4, 1);
    // The click must reach the grid: row 4 becomes current, the field is enabled over (4, 1), and
    // the pending "1500" is committed to (3, 1).
    QCOMPARE(grid(w)->currentRow(), 4);
    QVERIFY(editor(w)->isEnabled());
    QCOMPARE(editor(w)->geometry(), grid(w)->gridGeometry().fieldRect(4, 1).translated(grid(w)->pos()));
    QCOMPARE(grid(w)->cell(3, 1), QStringLiteral("        1,500"));
}

QTEST_MAIN(TestCellEditing)
#include "tst_cellediting.moc"
