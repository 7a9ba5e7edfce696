// Rows chosen with Shift and the arrows or a click, drawn chosen, and the
// clipboard keys in the grid: whole rows as tab-separated text, the cell's
// own text when some of it is selected.

#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "dialogs/CalendarDialog.h"
#include "session/SlipSession.h"
#include "slip/Amount.h"
#include "slip/SlipLayout.h"
#include "window/SlipWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace SlipLayout;

namespace {

// Chosen rows are filled with this colour, and it is compared exactly against pixels grabbed from
// the screen.
const QColor kChosen(168, 196, 255);

SlipWindow &openInFront(SlipWindowHarness &h)
{
    // Cash is 101 and sales 401 on the account panel, matching the numbers putThreeRows keys.
    h.writeAccountTable({{1, 1, SlipFixture::kCash, QStringLiteral("101")},
                         {1, 2, SlipFixture::kSales, QStringLiteral("401")}});
    return h.openInFront();
}

void putThreeRows(SlipWindow &w)
{
    // Row N holds N × 100 on each side: 100, 200 and 300, for a debit total of 600.
    for (int row = 1; row <= 3; ++row)
        putRow(w, row, {.debitAmount = Amount(row * 100).cellText(), .debitNumber = QStringLiteral("101"),
                        .debitTitle = SlipFixture::kCash, .description = QStringLiteral("row %1").arg(row),
                        .creditNumber = QStringLiteral("401"), .creditTitle = SlipFixture::kSales,
                        .creditAmount = Amount(row * 100).cellText()});
}

QString rowText(int row)
{
    // The text a copied row gives: tab-separated fields ending in a newline, without the account
    // numbers. For example, rowText(2) is "200\t現金\trow 2\t\t売上\t200\n".
    return QStringLiteral("%1\t現金\trow %2\t\t売上\t%1\n").arg(row * 100).arg(row);
}

// The colour of a cell of the grid as the screen shows it, above its text.
QColor cellColour(SlipWindowHarness &h, int row, int column)
{
    GridControl *g = grid(h.window());
    // cellFill takes the row relative to the grid's top row, hence the subtraction.
    const QRect fill = g->gridGeometry().cellFill(row - g->topRow(), column);
    // The pixel one in from the fill's left edge, on its top line, lies above the cell's text, so
    // it shows the fill colour alone.
    return g->grab().toImage().pixelColor(fill.left() + 1, fill.top());
}

} // namespace

class TestRowClipboardKeys : public QObject
{
    Q_OBJECT

private slots:
    void shiftWithArrowsOrAClickChoosesRowsDrawnChosen();
    void theCopyKeyCopiesTheChosenRowsOrTheSelectedText();
    void theCutKeyTakesTheRowsOutAndThePasteKeyPutsThemBack();
    void aSingleCellFromASpreadsheetGoesIntoTheField();
    void aRefusedPasteSaysWhyAndChangesNothing();
};

void TestRowClipboardKeys::shiftWithArrowsOrAClickChoosesRowsDrawnChosen()
{
    SlipWindowHarness h;
    SlipWindow &w = openInFront(h);
    putThreeRows(w);
    // Row 1, column 3 (the description) becomes current; two Shift+Down presses then choose rows 1
    // to 3.
    h.clickCell(1, 3);
    QTest::keyClick(editor(w), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(editor(w), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(w.session().selectedRows().first, 1);
    QCOMPARE(w.session().selectedRows().count, 3);
    // The current cell stays where the rows were chosen from.
    QCOMPARE(w.session().currentRow(), 1);
    QCOMPARE(grid(w)->firstChosenRow(), 1);
    QCOMPARE(grid(w)->lastChosenRow(), 3);
    QCOMPARE(cellColour(h, 3, 1), kChosen);
    // Rows are drawn chosen across their full width, so cells in columns 1 and 5 both count. Row 4
    // lies outside the choice.
    QCOMPARE(cellColour(h, 2, 5), kChosen);
    QVERIFY(cellColour(h, 4, 1) != kChosen);

    // A plain move lets them go.
    QTest::keyClick(editor(w), Qt::Key_Down);
    QVERIFY(!w.session().hasRowSelection());
    // A lastChosenRow of 0 means no rows are chosen.
    QCOMPARE(grid(w)->lastChosenRow(), 0);
    QVERIFY(cellColour(h, 3, 1) != kChosen);

    // Shift with a click reaches from the current row to the row clicked.
    QTest::mouseClick(grid(w), Qt::LeftButton, Qt::ShiftModifier, h.cellCentre(4, 2));
    // The plain Down made row 2 current. Shift-clicking row 4 chooses rows 2 to 4, a count of 3,
    // while the current row stays 2.
    QCOMPARE(w.session().currentRow(), 2);
    QCOMPARE(w.session().selectedRows().first, 2);
    QCOMPARE(w.session().selectedRows().count, 3);
    QCOMPARE(cellColour(h, 4, 2), kChosen);
}

void TestRowClipboardKeys::theCopyKeyCopiesTheChosenRowsOrTheSelectedText()
{
    SlipWindowHarness h;
    SlipWindow &w = openInFront(h);
    putThreeRows(w);
    h.clickCell(2, 3);
    QTest::keyClick(editor(w), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(editor(w), Qt::Key_C, Qt::ControlModifier);
    // The chosen rows 2 and 3 are copied in the slip's order.
    QCOMPARE(QGuiApplication::clipboard()->text(), rowText(2) + rowText(3));

    // No rows chosen: the current row.
    h.clickCell(1, 1);
    // Clicking a cell drops the choice, so copy takes only the current row.
    QTest::keyClick(editor(w), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), rowText(1));

    // Text selected in the cell's field: that text.
    h.clickCell(1, 3);
    // Ctrl+A selects the field's text, so the copy key takes that text instead of the row, and the
    // slip is unchanged.
    QTest::keyClick(editor(w), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor(w), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("row 1"));
    QCOMPARE(w.session().slip().text(1, kDescription), QStringLiteral("row 1"));
}

void TestRowClipboardKeys::theCutKeyTakesTheRowsOutAndThePasteKeyPutsThemBack()
{
    SlipWindowHarness h;
    SlipWindow &w = openInFront(h);
    putThreeRows(w);
    const QList<SlipRow> keyed = w.session().slip().rows();
    h.clickCell(1, 1);
    QTest::keyClick(editor(w), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(editor(w), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), rowText(1) + rowText(2));
    QCOMPARE(w.session().slip().text(1, kDescription), QStringLiteral("row 3"));
    // After rows 1 and 2 are cut, row 3 moves up to row 1. The editor on row 1's debit amount
    // shows its 300 unformatted.
    QCOMPARE(editor(w)->text(), QStringLiteral("300"));

    // Below row 3, now row 1: the rows come back in the slip's order.
    h.clickCell(2, 1);
    // Pasting at row 2 puts the two cut rows back as rows 2 and 3, equal to the rows first keyed,
    // and leaves them chosen. The debit total is back to 300 + 100 + 200 = 600.
    QTest::keyClick(editor(w), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.session().slip().text(1, kDescription), QStringLiteral("row 3"));
    QCOMPARE(w.session().slip().row(2), keyed.at(0));
    QCOMPARE(w.session().slip().row(3), keyed.at(1));
    QCOMPARE(grid(w)->firstChosenRow(), 2);
    QCOMPARE(grid(w)->lastChosenRow(), 3);
    QCOMPARE(w.session().totals().debit, Amount(600));

    // One undo takes the paste back.
    QTest::keyClick(editor(w), Qt::Key_Z, Qt::ControlModifier);
    // A single undo empties row 2, so the whole two-row paste is one step.
    QCOMPARE(w.session().slip().text(2, kDescription), QString());
}

void TestRowClipboardKeys::aSingleCellFromASpreadsheetGoesIntoTheField()
{
    SlipWindowHarness h;
    SlipWindow &w = openInFront(h);
    h.clickCell(1, 1);
    // A lone value with a trailing newline, as a spreadsheet copies one cell, goes into the field
    // as "1500" rather than being pasted as a row. Return then stores it formatted, and row 2
    // stays empty.
    QGuiApplication::clipboard()->setText(QStringLiteral("1500\n"));
    QTest::keyClick(editor(w), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor(w)->text(), QStringLiteral("1500"));
    QTest::keyClick(editor(w), Qt::Key_Return);
    QCOMPARE(w.session().slip().text(1, kDebitAmount), Amount(1500).cellText());
    QCOMPARE(w.session().slip().text(2, kDebitAmount), QString());
}

void TestRowClipboardKeys::aRefusedPasteSaysWhyAndChangesNothing()
{
    SlipWindowHarness h;
    SlipWindow &w = openInFront(h);
    putThreeRows(w);
    const QList<SlipRow> keyed = w.session().slip().rows();
    h.clickCell(2, 1);
    // The clipboard's first line is valid, but its second has the amount 12a. The whole paste is
    // refused with one message naming that line and column, and every row stays as keyed.
    QGuiApplication::clipboard()->setText(QStringLiteral("100\t現金\tok\t\t売上\t100\n12a\t現金\n"));
    QTest::keyClick(editor(w), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY2(h.recorder.messages.first().startsWith(
                 QStringLiteral("クリップボードの2行目の借方金額「12a」は、金額として受け付けられません。")),
             qPrintable(h.recorder.messages.first()));
    QCOMPARE(w.session().slip().rows(), keyed);
}

QTEST_MAIN(TestRowClipboardKeys)
#include "tst_rowclipboardkeys.moc"
