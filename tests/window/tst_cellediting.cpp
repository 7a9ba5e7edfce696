#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "window/SlipWindow.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {
const QString kRed = QStringLiteral("color: rgb(255,0,0)");
const QString kBlack = QStringLiteral("color: rgb(0,0,0)");

void compose(QWidget *field, const QString &preedit)
{
    QInputMethodEvent event(preedit, {});
    QApplication::sendEvent(field, &event);
}

void commit(QWidget *field, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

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
    void returnStoresTheAmountFormatted_data();
    void returnStoresTheAmountFormatted();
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

void TestCellEditing::amountTypedThenClickElsewhereIsCommittedWithRunningTotals()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 1);
    h.type(QStringLiteral("1500"));
    h.clickCell(5, 3);
    QCOMPARE(w.m_grid->cell(2, 1), QStringLiteral("        1,500"));
    QCOMPARE(w.m_debitTotal->text(), QStringLiteral("1,500"));
    QCOMPARE(w.m_creditTotal->text(), QStringLiteral("0"));
    QCOMPARE(w.m_debitTotal->styleSheet(), kRed);
    QCOMPARE(w.m_creditTotal->styleSheet(), kRed);

    h.clickCell(2, 6);
    h.type(QStringLiteral("1,500"));
    h.clickCell(3, 1);
    QCOMPARE(w.m_creditTotal->text(), QStringLiteral("1,500"));
    QCOMPARE(w.m_debitTotal->styleSheet(), kBlack);
}

void TestCellEditing::amountTypedThenDownArrowCountsInCreditTotal()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 6);
    h.type(QStringLiteral("1500"));
    h.key(Qt::Key_Down);
    QCOMPARE(w.m_grid->cell(2, 6), QStringLiteral("        1,500"));
    QCOMPARE(w.m_creditTotal->text(), QStringLiteral("1,500"));
    QCOMPARE(w.m_grid->currentRow(), 3);
}

void TestCellEditing::descriptionStoredByReturnAndMarkByClick()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 3);
    h.type(QStringLiteral("売上代金"));
    h.key(Qt::Key_Return);
    QCOMPARE(w.m_grid->cell(2, 3), QStringLiteral("売上代金"));
    QCOMPARE(w.m_grid->currentColumn(), 4);
    h.type(QStringLiteral("A1"));
    h.clickCell(6, 1);
    QCOMPARE(w.m_grid->cell(2, 4), QStringLiteral("A1"));
    QCOMPARE(w.m_grid->cell(2, 3), QStringLiteral("売上代金"));
}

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
    QCOMPARE(w.m_grid->cell(2, 3), stored);
}

void TestCellEditing::compositionWhileTheFieldIsOffViewBringsItOverTheCell()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 3);
    h.type(QStringLiteral("AB"));
    h.key(Qt::Key_Return);
    QCOMPARE(w.m_cellEditor->y(), GridControl::kOffViewTop);

    compose(w.m_cellEditor, QStringLiteral("いん"));
    QCOMPARE(w.m_cellEditor->geometry(), w.m_grid->gridGeometry().fieldRect(2, 4).translated(w.m_grid->pos()));
    QCOMPARE(w.editedColumn(), 4);
    commit(w.m_cellEditor, QStringLiteral("印"));
    h.key(Qt::Key_Return);
    QCOMPARE(w.m_grid->cell(2, 3), QStringLiteral("AB"));
    QCOMPARE(w.m_grid->cell(2, 4), QStringLiteral("印"));
}

void TestCellEditing::inputMethodCommitOffViewIsHeldToTheNewColumnsLimit()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 3);
    h.type(QStringLiteral("AB"));
    h.key(Qt::Key_Return);
    // Eight MacJapanese bytes; the slip file keeps six of a mark.
    commit(w.m_cellEditor, QStringLiteral("かきくけ"));
    h.key(Qt::Key_Return);
    QCOMPARE(w.m_grid->cell(2, 4), QString());
    QCOMPARE(h.recorder.beeps, 1);
}

void TestCellEditing::inputMethodCommitAfterAnArrowEditsTheAmountLikeTyping()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 1);
    h.type(QStringLiteral("1500"));
    h.key(Qt::Key_Right);
    h.key(Qt::Key_Left);
    commit(w.m_cellEditor, QStringLiteral("2"));
    h.key(Qt::Key_Return);
    QCOMPARE(w.m_grid->cell(2, 1), QStringLiteral("       15,002"));
}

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
    w.m_gridScrollBar->setValue(20);
    for (int key : keys)
        h.key(key);
    QCOMPARE(w.m_grid->currentRow(), 1);
    QCOMPARE(w.m_grid->currentColumn(), column);
    QCOMPARE(w.m_grid->topRow(), 1);
    QCOMPARE(w.m_grid->cell(1, 1), firstCell);
    QVERIFY(w.m_cellEditor->y() >= 0 || w.m_grid->currentColumn() != 1);
    for (int c = 0; c <= 9; ++c)
        QCOMPARE(w.m_grid->cell(0, c), QString());
}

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
    w.m_cellEditor->setFocus();
    QTest::keyClick(w.m_cellEditor, Qt::Key(key),
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(w.m_grid->currentRow(), toRow);
    QCOMPARE(w.m_grid->currentColumn(), toColumn);
    // Typing goes on in the grid, not in another control.
    h.type(QStringLiteral("7"));
    QCOMPARE(w.m_grid->currentColumn(), toColumn);
    QVERIFY(w.m_cellEditor->y() >= 0);
    QCOMPARE(w.m_cellEditor->text().right(1), QStringLiteral("7"));
    QCOMPARE(w.m_quitButton->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.m_calendarButton->focusPolicy(), Qt::NoFocus);
}

void TestCellEditing::returnStoresTheAmountFormatted_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("1234567 → 1,234,567 after 4 blanks") << 1 << "1234567" << int(Qt::Key_Return) << "    1,234,567";
    QTest::newRow("keypad Enter stores too") << 1 << "1234567" << int(Qt::Key_Enter) << "    1,234,567";
    QTest::newRow("the credit amount too") << 6 << "800" << int(Qt::Key_Return) << "          800";
    QTest::newRow("negative amount") << 1 << "-1500" << int(Qt::Key_Return) << "       -1,500";
    QTest::newRow("commas typed are read") << 1 << "1,500" << int(Qt::Key_Return) << "        1,500";
    QTest::newRow("decimals round to whole yen") << 1 << "2.5" << int(Qt::Key_Return) << "            3";
    QTest::newRow("0 leaves the cell empty") << 1 << "0" << int(Qt::Key_Return) << "";
    QTest::newRow("abc leaves the cell empty") << 1 << "abc" << int(Qt::Key_Return) << "";
}

void TestCellEditing::returnStoresTheAmountFormatted()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, key);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, column);
    h.type(typed);
    h.key(key);
    QTEST(w.m_grid->cell(2, column), "stored");
    QCOMPARE(w.m_grid->currentColumn(), column == 6 ? 1 : column + 1);
    QCOMPARE(w.m_cellEditor->y(), GridControl::kOffViewTop);
    // Leaving the cell keeps what Return stored.
    h.clickCell(5, 3);
    QTEST(w.m_grid->cell(2, column), "stored");
}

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
    QCOMPARE(w.m_grid->cell(2, 1).trimmed(), stored);
    QCOMPARE(h.recorder.beeps, beeps);
}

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
    QVERIFY(w.m_descriptionPanel->isVisible());
    h.type(typed);
    h.key(Qt::Key_Return);
    QCOMPARE(w.m_grid->cell(1, 3), stored);
    QCOMPARE(w.m_grid->currentColumn(), 4);
    QVERIFY(!w.m_descriptionPanel->isVisible());
    QVERIFY(!w.m_accountPanel->isVisible());
    QVERIFY(!w.slipSaved());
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
    h.clickCell(4, column);
    QCOMPARE(w.m_accountPanel->isVisible(), accounts);
    QCOMPARE(w.m_descriptionPanel->isVisible(), descriptions);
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
    QTest::mouseClick(w.m_accountPanel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(w.m_grid->cell(2, column), QStringLiteral("現金"));
    QCOMPARE(w.m_grid->cell(2, codeColumn), QStringLiteral("101"));
    QCOMPARE(w.m_cellEditor->text(), QStringLiteral("101"));
    h.key(Qt::Key_Backspace);
    QCOMPARE(w.m_grid->cell(2, column), QString());
    QCOMPARE(w.m_grid->cell(2, codeColumn), QString());
}

void TestCellEditing::descriptionCannotBeTypedPastItsFileWidth()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(1, 3);
    // 20 full-width characters are 40 MacJapanese bytes; the file keeps 38.
    h.type(QString(20, QChar(0x3042)));
    h.key(Qt::Key_Return);
    QCOMPARE(w.m_grid->cell(1, 3), QString(19, QChar(0x3042)));
    QVERIFY(h.recorder.beeps > 0);
}

void TestCellEditing::accountNumberOfFindsTheLastPanelCell()
{
    SlipWindowHarness h;
    writeSettings(h);
    SlipWindow &w = h.open();
    QCOMPARE(w.accountNumberOf(QStringLiteral("雑損失")), QStringLiteral("899"));
    QCOMPARE(w.accountNumberOf(QStringLiteral("現金")), QStringLiteral("101"));
    QCOMPARE(w.accountNumberOf(QStringLiteral("未登録")), QString());
}

void TestCellEditing::clearEmptiesEveryCellAndBothTotals()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    const QString x = QStringLiteral("x");
    w.putRow(500, {.debitAmount = x, .debitNumber = x, .debitTitle = x, .description = x, .mark = x,
                   .creditNumber = x, .creditTitle = x, .creditAmount = x});
    w.putRow(1, {.debitNumber = QStringLiteral("101")});
    w.m_debitTotal->setText(QStringLiteral("1,000"));
    w.m_creditTotal->setText(QStringLiteral("900"));
    w.clearSlip();
    for (int column = 1; column <= 9; ++column)
        QCOMPARE(w.m_grid->cell(500, column), QString());
    QCOMPARE(w.m_grid->cell(1, 8), QString());
    QCOMPARE(w.m_debitTotal->text(), QString());
    QCOMPARE(w.m_creditTotal->text(), QString());
}

void TestCellEditing::clearingKeepsTheOldEditOutOfTheNextSlip_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("a click on another cell") << QList<int>();
    QTest::newRow("Return, then a click") << QList<int>{Qt::Key_Return};
    QTest::newRow("down arrow, then a click") << QList<int>{Qt::Key_Down};
}

void TestCellEditing::clearingKeepsTheOldEditOutOfTheNextSlip()
{
    QFETCH(QList<int>, keys);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(5, 1);
    h.type(QStringLiteral("2000"));
    // What loading another date's slip does.
    w.clearSlip();
    w.putRow(5, {.debitAmount = QStringLiteral("          500")});
    w.putRow(6, {.debitAmount = QStringLiteral("          600")});
    for (int key : keys)
        h.key(key);
    h.clickCell(2, 1);
    QCOMPARE(w.m_grid->cell(5, 1), QStringLiteral("          500"));
    QCOMPARE(w.m_grid->cell(6, 1), QStringLiteral("          600"));
    QCOMPARE(w.m_cellEditor->text(), QString());
}

void TestCellEditing::wheelKeepsTheTopRowWithinItsRange()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    w.onWheel(1000);
    QCOMPARE(w.m_grid->topRow(), 490);
    w.onWheel(-1000);
    QCOMPARE(w.m_grid->topRow(), 1);
}

void TestCellEditing::scrollingDisablesTheFieldWhereItStands()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(3, 1);
    const QPoint where = w.m_cellEditor->pos();
    QVERIFY(w.m_cellEditor->isEnabled());
    w.m_gridScrollBar->setValue(20);
    QVERIFY(!w.m_cellEditor->isEnabled());
    QCOMPARE(w.m_cellEditor->pos(), where);
    QCOMPARE(w.m_grid->topRow(), 20);
}

void TestCellEditing::clickWhereTheDisabledFieldStandsReachesTheGrid()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Through the window, so that the click lands on whatever lies on top there.
    const auto clickOnScreen = [&](int row, int column) {
        const QPoint at = w.m_grid->mapTo(&w, h.cellCentre(row, column));
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    };
    clickOnScreen(3, 1);
    h.type(QStringLiteral("1500"));
    w.m_gridScrollBar->setValue(2);
    // Row 4 is now shown where the field stands.
    clickOnScreen(4, 1);
    QCOMPARE(w.m_grid->currentRow(), 4);
    QVERIFY(w.m_cellEditor->isEnabled());
    QCOMPARE(w.m_cellEditor->geometry(), w.m_grid->gridGeometry().fieldRect(4, 1).translated(w.m_grid->pos()));
    QCOMPARE(w.m_grid->cell(3, 1), QStringLiteral("        1,500"));
}

QTEST_MAIN(TestCellEditing)
#include "tst_cellediting.moc"
