/*
 * Tests the account and description button panels that serve the grid. An account pick writes a
 * title and its code into the chosen row. A description pick appends its caption to the
 * description cell within 38 bytes counted by MacJapanese::byteLength, and never splits a
 * character. Inert cells and clicks made before any cell is chosen write nothing, both panels
 * occupy one rectangle, and clicking a panel or push button leaves the keyboard with the cell
 * editor. Captions and codes are set on the panels directly after opening, and picks go through
 * SlipWindowHarness::clickPanel with a panel row and column.
 */
#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/MacJapanese.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

class TestPanels : public QObject
{
    Q_OBJECT

private slots:
    void accountClickFillsTitleAndItsCodeColumn_data();
    void accountClickFillsTitleAndItsCodeColumn();
    void descriptionClicksAppendUpTo38Bytes();
    void descriptionCutNeverSplitsACharacter();
    void descriptionPickReplacesTheTextBeingTyped_data();
    void descriptionPickReplacesTheTextBeingTyped();
    void inertCellsDoNothing();
    void clickBeforeAnyCellIsChosenWritesNothing();
    void panelsSitInTheSamePlace();
    void keyboardStaysWithTheCellAfterAClick_data();
    void keyboardStaysWithTheCellAfterAClick();
};

void TestPanels::accountClickFillsTitleAndItsCodeColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("codeColumn");
    QTest::addColumn<int>("otherCodeColumn");
    // Debit title column 2 takes its code in column 8 and credit title column 5 in column 9; the
    // other side's code column must stay empty.
    QTest::newRow("debit account: column 2 and code column 8") << 2 << 8 << 9;
    QTest::newRow("credit account: column 5 and code column 9") << 5 << 9 << 8;
}

void TestPanels::accountClickFillsTitleAndItsCodeColumn()
{
    QFETCH(int, column);
    QFETCH(int, codeColumn);
    QFETCH(int, otherCodeColumn);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    accountPanel(w)->setCaption(3, 2, QStringLiteral("売掛金"));
    accountPanel(w)->setCode(3, 2, QStringLiteral("105"));
    // Choosing a title cell is what makes the account panel visible.
    h.clickCell(4, column);
    QVERIFY(accountPanel(w)->isVisible());
    SlipWindowHarness::clickPanel(accountPanel(w), 3, 2);
    QCOMPARE(grid(w)->cell(4, column), QStringLiteral("売掛金"));
    QCOMPARE(grid(w)->cell(4, codeColumn), QStringLiteral("105"));
    QCOMPARE(grid(w)->cell(4, otherCodeColumn), QString());
    // After the pick the field over the cell shows the code, not the title.
    QCOMPARE(editor(w)->text(), QStringLiteral("105"));
    // The code in the field is never stored as the title when the cell is left.
    h.clickCell(5, 1);
    QCOMPARE(grid(w)->cell(4, column), QStringLiteral("売掛金"));
}

void TestPanels::descriptionClicksAppendUpTo38Bytes()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    const QString ten = QStringLiteral("ABCDEFGHIJ");
    const QString fourteen = QStringLiteral("現金売上ABCDEF");
    // Byte lengths count each Japanese character as 2 bytes and each ASCII character as 1: 電話代 is
    // 6 and the twelve digits 12, giving 20.
    const QString twenty = QStringLiteral("電話代01234567890123");
    QCOMPARE(MacJapanese::byteLength(fourteen), 14);
    QCOMPARE(MacJapanese::byteLength(twenty), 20);
    descriptionPanel(w)->setCaption(1, 1, ten);
    descriptionPanel(w)->setCaption(1, 2, fourteen);
    descriptionPanel(w)->setCaption(2, 1, twenty);
    // Column 3 is the description cell of row 2.
    h.clickCell(2, 3);
    // Saved (an empty slip passes), so that only the picks can mark it changed.
    QVERIFY(w.save());
    QVERIFY(w.session().isSaved());
    SlipWindowHarness::clickPanel(descriptionPanel(w), 1, 1);
    SlipWindowHarness::clickPanel(descriptionPanel(w), 1, 2);
    SlipWindowHarness::clickPanel(descriptionPanel(w), 2, 1);
    // 10 + 14 bytes leave 14 of the 38 for the third pick, so only 電話代 (6 bytes) and 01234567 (8
    // bytes) of it are kept.
    const QString expected = ten + fourteen + QStringLiteral("電話代01234567");
    QCOMPARE(MacJapanese::byteLength(expected), 38);
    QCOMPARE(grid(w)->cell(2, 3), expected);
    QCOMPARE(editor(w)->text(), expected);
    // Only the picks can have marked the slip changed.
    QVERIFY(!w.session().isSaved());
}

void TestPanels::descriptionCutNeverSplitsACharacter()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // 37 bytes, then a two-byte character that would end on byte 39.
    descriptionPanel(w)->setCaption(1, 1, QString(37, QLatin1Char('x')));
    descriptionPanel(w)->setCaption(1, 2, QStringLiteral("円"));
    h.clickCell(1, 3);
    SlipWindowHarness::clickPanel(descriptionPanel(w), 1, 1);
    SlipWindowHarness::clickPanel(descriptionPanel(w), 1, 2);
    // The two-byte 円 would need bytes 38 and 39, so it is dropped whole and the cell keeps its 37
    // bytes.
    QCOMPARE(grid(w)->cell(1, 3), QString(37, QLatin1Char('x')));
}

void TestPanels::descriptionPickReplacesTheTextBeingTyped_data()
{
    QTest::addColumn<bool>("scroll");
    QTest::newRow("while the field is over the cell") << false;
    QTest::newRow("after the grid was scrolled") << true;
}

void TestPanels::descriptionPickReplacesTheTextBeingTyped()
{
    QFETCH(bool, scroll);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    descriptionPanel(w)->setCaption(1, 1, QStringLiteral("現金"));
    // Row 3 already holds 前, so typing in that cell continues after it.
    putRow(w, 3, {.description = QStringLiteral("前")});
    h.clickCell(3, 3);
    h.type(QStringLiteral("売上"));
    QCOMPARE(editor(w)->text(), QStringLiteral("前売上"));
    if (scroll)
        gridScrollBar(w)->setValue(2);
    SlipWindowHarness::clickPanel(descriptionPanel(w), 1, 1);
    // The pick replaces only the unstored typing 売上, so it is appended after the stored 前.
    QCOMPARE(grid(w)->cell(3, 3), QStringLiteral("前現金"));
    QCOMPARE(editor(w)->text(), QStringLiteral("前現金"));
    // The replaced typing is stored nowhere when the cell is left.
    h.clickCell(5, 1);
    QCOMPARE(grid(w)->cell(3, 3), QStringLiteral("前現金"));
    // The discarded typing is not written into the newly chosen cell either.
    QCOMPARE(grid(w)->cell(5, 1), QString());
}

void TestPanels::inertCellsDoNothing()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // A "***" caption keeps the account cell inert even with a code set; neither the title nor
    // code column 8 is written.
    accountPanel(w)->setCaption(1, 1, QStringLiteral("***"));
    accountPanel(w)->setCode(1, 1, QStringLiteral("999"));
    h.clickCell(1, 2);
    SlipWindowHarness::clickPanel(accountPanel(w), 1, 1);
    QCOMPARE(grid(w)->cell(1, 2), QString());
    QCOMPARE(grid(w)->cell(1, 8), QString());

    h.clickCell(1, 3);
    // Description cell 2,2 has no caption set here, so picking it writes nothing.
    SlipWindowHarness::clickPanel(descriptionPanel(w), 2, 2);
    QCOMPARE(grid(w)->cell(1, 3), QString());
}

void TestPanels::clickBeforeAnyCellIsChosenWritesNothing()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    accountPanel(w)->setCaption(1, 1, QStringLiteral("現金"));
    descriptionPanel(w)->setCaption(1, 1, QStringLiteral("現金売上"));
    // No cell has been chosen, so the grid's current cell is row 0 column 0, and the checks below
    // look there.
    SlipWindowHarness::clickPanel(accountPanel(w), 1, 1);
    SlipWindowHarness::clickPanel(descriptionPanel(w), 1, 1);
    QCOMPARE(grid(w)->cell(0, 0), QString());
    QCOMPARE(grid(w)->cell(0, 3), QString());
}

void TestPanels::panelsSitInTheSamePlace()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // The account panel has 9 columns and the description panel 3, yet both take the same
    // rectangle.
    QCOMPARE(accountPanel(w)->geometry(), QRect(22, 502, 1071, 408));
    QCOMPARE(descriptionPanel(w)->geometry(), accountPanel(w)->geometry());
    QCOMPARE(accountPanel(w)->columnCount(), 9);
    QCOMPARE(descriptionPanel(w)->columnCount(), 3);
}


void TestPanels::keyboardStaysWithTheCellAfterAClick_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("clicked");
    QTest::newRow("a pick on the account panel") << 2 << "account panel";
    QTest::newRow("a pick on the description panel") << 3 << "description panel";
    // The print button refuses an empty slip, yet even that click must leave the keyboard with the
    // cell.
    QTest::newRow("a click on 印刷, refused for an empty slip") << 1 << "print button";
}

void TestPanels::keyboardStaysWithTheCellAfterAClick()
{
    QFETCH(int, column);
    QFETCH(QString, clicked);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    accountPanel(w)->setCaption(1, 1, QStringLiteral("現金"));
    accountPanel(w)->setCode(1, 1, QStringLiteral("101"));
    descriptionPanel(w)->setCaption(1, 1, QStringLiteral("電話代"));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    h.clickCell(1, column);
    // Clicking a cell gives the keyboard to the editor over it.
    QCOMPARE(QApplication::focusWidget(), editor(w));
    // Neither a panel nor a push button takes the keyboard: what is typed
    // next goes into the cell, as it did before the click.
    if (clicked == QLatin1String("account panel"))
        SlipWindowHarness::clickPanel(accountPanel(w), 1, 1);
    else if (clicked == QLatin1String("description panel"))
        SlipWindowHarness::clickPanel(descriptionPanel(w), 1, 1);
    else
        QTest::mouseClick(button(w, QStringLiteral("印刷")), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), editor(w));
}

QTEST_MAIN(TestPanels)
#include "tst_panels.moc"
