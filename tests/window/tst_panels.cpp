#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/MacJapanese.h"
#include "window/SlipWindow.h"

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
};

void TestPanels::accountClickFillsTitleAndItsCodeColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("codeColumn");
    QTest::addColumn<int>("otherCodeColumn");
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
    w.MainButton->ButtonName(3, 2) = QStringLiteral("売掛金");
    w.MainButton->ButtonData1(3, 2) = QStringLiteral("105");
    h.clickCell(4, column);
    QVERIFY(w.MainButton->isVisible());
    SlipWindowHarness::clickPanel(w.MainButton, 3, 2);
    QCOMPARE(w.MainList->Cell(4, column), QStringLiteral("売掛金"));
    QCOMPARE(w.MainList->Cell(4, codeColumn), QStringLiteral("105"));
    QCOMPARE(w.MainList->Cell(4, otherCodeColumn), QString());
    QCOMPARE(w.MainListField->text(), QStringLiteral("105"));
    // The code in the field is never stored as the title when the cell is left.
    h.clickCell(5, 1);
    QCOMPARE(w.MainList->Cell(4, column), QStringLiteral("売掛金"));
}

void TestPanels::descriptionClicksAppendUpTo38Bytes()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    const QString ten = QStringLiteral("ABCDEFGHIJ");
    const QString fourteen = QStringLiteral("現金売上ABCDEF");
    const QString twenty = QStringLiteral("電話代01234567890123");
    QCOMPARE(MacJapanese::byteLength(fourteen), 14);
    QCOMPARE(MacJapanese::byteLength(twenty), 20);
    w.SubButton->ButtonName(1, 1) = ten;
    w.SubButton->ButtonName(1, 2) = fourteen;
    w.SubButton->ButtonName(2, 1) = twenty;
    h.clickCell(2, 3);
    w.setSlipSavedForTest(true);
    SlipWindowHarness::clickPanel(w.SubButton, 1, 1);
    SlipWindowHarness::clickPanel(w.SubButton, 1, 2);
    SlipWindowHarness::clickPanel(w.SubButton, 2, 1);
    const QString expected = ten + fourteen + QStringLiteral("電話代01234567");
    QCOMPARE(MacJapanese::byteLength(expected), 38);
    QCOMPARE(w.MainList->Cell(2, 3), expected);
    QCOMPARE(w.MainListField->text(), expected);
    QVERIFY(!w.slipSaved());
}

void TestPanels::descriptionCutNeverSplitsACharacter()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // 37 bytes, then a two-byte character that would end on byte 39.
    w.SubButton->ButtonName(1, 1) = QString(37, QLatin1Char('x'));
    w.SubButton->ButtonName(1, 2) = QStringLiteral("円");
    h.clickCell(1, 3);
    SlipWindowHarness::clickPanel(w.SubButton, 1, 1);
    SlipWindowHarness::clickPanel(w.SubButton, 1, 2);
    QCOMPARE(w.MainList->Cell(1, 3), QString(37, QLatin1Char('x')));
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
    w.SubButton->ButtonName(1, 1) = QStringLiteral("現金");
    w.MainList->Cell(3, 3) = QStringLiteral("前");
    h.clickCell(3, 3);
    h.type(QStringLiteral("売上"));
    QCOMPARE(w.MainListField->text(), QStringLiteral("前売上"));
    if (scroll)
        w.MainListScrollBar->setValue(2);
    SlipWindowHarness::clickPanel(w.SubButton, 1, 1);
    QCOMPARE(w.MainList->Cell(3, 3), QStringLiteral("前現金"));
    QCOMPARE(w.MainListField->text(), QStringLiteral("前現金"));
    // The replaced typing is stored nowhere when the cell is left.
    h.clickCell(5, 1);
    QCOMPARE(w.MainList->Cell(3, 3), QStringLiteral("前現金"));
    QCOMPARE(w.MainList->Cell(5, 1), QString());
}

void TestPanels::inertCellsDoNothing()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    w.MainButton->ButtonName(1, 1) = QStringLiteral("***");
    w.MainButton->ButtonData1(1, 1) = QStringLiteral("999");
    h.clickCell(1, 2);
    SlipWindowHarness::clickPanel(w.MainButton, 1, 1);
    QCOMPARE(w.MainList->Cell(1, 2), QString());
    QCOMPARE(w.MainList->Cell(1, 8), QString());

    h.clickCell(1, 3);
    SlipWindowHarness::clickPanel(w.SubButton, 2, 2);
    QCOMPARE(w.MainList->Cell(1, 3), QString());
}

void TestPanels::clickBeforeAnyCellIsChosenWritesNothing()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    w.MainButton->ButtonName(1, 1) = QStringLiteral("現金");
    w.SubButton->ButtonName(1, 1) = QStringLiteral("現金売上");
    w.MainButton_MouseClick(1, 1);
    w.SubButton_MouseClick(1, 1);
    QCOMPARE(w.MainList->Cell(0, 0), QString());
    QCOMPARE(w.MainList->Cell(0, 3), QString());
}

void TestPanels::panelsSitInTheSamePlace()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    QCOMPARE(w.MainButton->geometry(), QRect(22, 502, 1071, 408));
    QCOMPARE(w.SubButton->geometry(), w.MainButton->geometry());
    QCOMPARE(w.MainButton->ColCount, 9);
    QCOMPARE(w.SubButton->ColCount, 3);
}

QTEST_MAIN(TestPanels)
#include "tst_panels.moc"
