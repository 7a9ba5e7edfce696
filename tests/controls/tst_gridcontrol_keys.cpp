/*
 * Checks how GridControl answers clicks, keys and wheel turns inside a host window wired as the
 * main window wires the slip grid. A vertical scroll bar's value sets the top row, the
 * CellEditor's keys are routed through editKeyOf to handleKey, and each cellChanged signal is
 * recorded with the field's text and geometry at that moment. init builds and shows a fresh host
 * for every test and data row; cleanup destroys the host before the recorder. The expected
 * rectangles follow from a 9-pixel unit, a 23-pixel header and 23-pixel rows, with the grid at
 * (22, 61) in the window.
 */
#include "controls/GridControl.h"
#include "controls/CellEditor.h"

#include "SlipGridColumns.h"
#include "TestSupport.h"
#include "platform/EditKey.h"
#include "platform/PlatformFonts.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// One cellChanged signal as the host saw it. The captured text and rectangle show whether the
// field had already been moved or refilled when the signal came.
struct Change
{
    int row;
    int column;
    QString fieldText; // what the field held when the change was raised
    QRect fieldRect;   // where it lay then
};

// A window holding the grid, its edit field and its scroll bar, wired as the
// main window wires the slip grid.
class GridHost : public QWidget
{
public:
    explicit GridHost(bool fieldInsideGrid = false)
    {
        resize(1114, 930);
        grid = new GridControl(this);
        grid->setGeometry(22, 61, 1055, 404);
        // With fieldInsideGrid, the field's geometry is in grid coordinates; otherwise it is in
        // window coordinates, offset by the grid's (22, 61).
        field = new CellEditor(fieldInsideGrid ? static_cast<QWidget *>(grid) : this);
        field->setFont(PlatformFonts::font(QStringLiteral("アニト-Ｌ等幅"), 18));
        field->hide();
        // Starts disabled; moving onto a cell enables it.
        field->setEnabled(false);
        bar = new QScrollBar(Qt::Vertical, this);
        bar->setGeometry(1077, 61, 16, 404);
        // prepareScrollBar below replaces this range.
        bar->setRange(0, 500);
        bar->setSingleStep(1);
        bar->setPageStep(10);

        // The bar's value is the top row; scrolling disables the field and redraws.
        connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
            grid->setTopRow(value);
            field->setEnabled(false);
            grid->refresh();
        });
        // Wheel turns arrive as row counts, and the bar clamps the result to its range.
        connect(grid, &GridControl::wheelTurned, this, [this](int delta) { bar->setValue(bar->value() + delta); });
        connect(grid, &GridControl::cellChanged, this, [this](int row, int column) {
            // Copied now, because the grid may move or refill the field right after the signal.
            changes.append({row, column, field->text(), field->geometry()});
        });
        field->keyHandler = [this](const QString &key) { return grid->handleKey(editKeyOf(key)); };

        grid->setTextFont(QStringLiteral("アニト-Ｌ等幅"), 18);
        grid->setColumns(slipGridColumns());
        grid->setEditor(field);
        grid->setScrollBar(bar);
        grid->setSelectionMode(GridControl::SelectionMode::Cell);
        // Needs the columns, editor and bar set first; it turns the 0..500 range into 1..490.
        grid->prepareScrollBar();
    }

    // Clicks the middle of the first pixel row of (row, column) on screen.
    void clickCell(int row, int column)
    {
        const GridGeometry g = grid->gridGeometry();
        // The row on screen is row − topRow; going 5 pixels in from the cell's top-left keeps the
        // point off the grid lines.
        const QPoint at(g.columnLeft(column) + 5, g.screenRowTop(row - grid->topRow()) + 5);
        QTest::mouseClick(grid, Qt::LeftButton, {}, at);
    }

    // Types text key by key; characters beyond ASCII come as keys that type them.
    void type(const QString &text)
    {
        // toUcs4 keeps a character outside the BMP as one code point.
        for (char32_t c : text.toUcs4()) {
            if (c < 0x80) {
                QTest::keyClick(field, char(c));
                continue;
            }
            const QString typed = QString::fromUcs4(&c, 1);
            // A press with Key_unknown and the character as its text gives the field the text
            // without a key code; no release follows.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(field, &press);
        }
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(field, key, modifiers); }

    GridControl *grid;
    CellEditor *field;
    QScrollBar *bar;
    QList<Change> changes;
};

} // namespace

class TestGridControlKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void getReadyLowersTheScrollBarByAPage();
    void clickMakesTheCellCurrentAndLaysTheFieldOverIt_data();
    void clickMakesTheCellCurrentAndLaysTheFieldOverIt();
    void clickRightOfTheLastColumnKeepsTheColumn();
    void clickOnTheHeaderBandDoesNothing_data();
    void clickOnTheHeaderBandDoesNothing();
    void moveCellPlacesTheFieldInItsParent_data();
    void moveCellPlacesTheFieldInItsParent();
    void fieldShowsTheCellByItsEntryFormat_data();
    void fieldShowsTheCellByItsEntryFormat();
    void cellChangedSeesTheTextOfTheCellLeft();
    void returnInAnAmountColumnLeavesTheCellToItsOwner_data();
    void returnInAnAmountColumnLeavesTheCellToItsOwner();
    void returnStoresTextAsTypedAndMovesRightSilently();
    void returnInAnOwnerFilledColumnStoresNothing();
    void returnInTheLastColumnWrapsAndReportsTheCellChange();
    void downArrowStopsAtRow300();
    void downArrowScrollsTheCurrentRowIntoView();
    void upArrowScrollsBack();
    void leftArrowAtTheFirstCellGoesToTheLastColumnOfRow1();
    void rightArrowAtTheLastColumnGoesToTheNextRow();
    void arrowsKeepTheRawCellTextWhole();
    void firstKeyOffViewBringsTheFieldBackWithTheAmount();
    void maskAtRefusesTypingAndReturnStoresNothing();
    void wheelReportsRowsDownwardsAndPassesOn_data();
    void wheelReportsRowsDownwardsAndPassesOn();
    void rowModeClickReportsTheRow();

private:
    std::unique_ptr<MessageRecorder> m_recorder;
    std::unique_ptr<GridHost> m_host;
    void show(GridHost *host);
};

void TestGridControlKeys::show(GridHost *host)
{
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));
    // Every row position in the data rows assumes this 23-pixel header.
    QCOMPARE(host->grid->gridGeometry().headerHeight(), 23);
}

void TestGridControlKeys::init()
{
    // Three lines per notch, so one 120-unit notch is three rows.
    QApplication::setWheelScrollLines(3);
    m_recorder = std::make_unique<MessageRecorder>();
    m_host = std::make_unique<GridHost>();
    show(m_host.get());
}

void TestGridControlKeys::cleanup()
{
    m_host.reset();
    m_recorder.reset();
}

void TestGridControlKeys::getReadyLowersTheScrollBarByAPage()
{
    // The host's 0..500 becomes 1..490: rows start at 1, and the maximum drops by the page step of
    // 10.
    QCOMPARE(m_host->bar->minimum(), 1);
    QCOMPARE(m_host->bar->maximum(), 490);
    // With top row 1, rows 1 to 16 fit, since 23 + 16 × 23 = 391 is within 404 pixels; row 16 is
    // screen row 15, counted from 0.
    QCOMPARE(m_host->grid->lastScreenRow(), 15);
}

void TestGridControlKeys::clickMakesTheCellCurrentAndLaysTheFieldOverIt_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QRect>("fieldRect");
    // Column 1 has 14 units, 14 × 9 = 126 pixels, and the field is one pixel wider at 127; it sits
    // at the grid's left edge of 22 and at y 61 + 23 = 84.
    QTest::newRow("row 1, column 1") << QPoint(5, 30) << 1 << 1 << QRect(22, 84, 127, 23);
    // y 97 lies in row 4, which spans 92 to 114. Column 3 starts at 22 + 126 + 117 = 265, and its
    // field is 37 × 9 + 1 = 334 wide.
    QTest::newRow("row 4, the description") << QPoint(253, 97) << 4 << 3 << QRect(265, 153, 334, 23);
    // x 126 is both column 1's right edge and column 2's left edge, and column 2 wins.
    QTest::newRow("on the column line: the column to its right") << QPoint(126, 30) << 1 << 2
                                                                 << QRect(148, 84, 118, 23);
    // y 368 starts screen row 15, which is row 16. x 881 lies in column 6, which spans 756 to 882,
    // so the field sits at x 22 + 756 = 778 and y 61 + 368 = 429.
    QTest::newRow("last drawn row, credit amount") << QPoint(881, 23 + 15 * 23) << 16 << 6
                                                   << QRect(778, 429, 127, 23);
}

void TestGridControlKeys::clickMakesTheCellCurrentAndLaysTheFieldOverIt()
{
    QFETCH(QPoint, at);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QRect, fieldRect);
    QTest::mouseClick(m_host->grid, Qt::LeftButton, {}, at);
    QCOMPARE(m_host->grid->currentRow(), row);
    QCOMPARE(m_host->grid->currentColumn(), column);
    // A click raises exactly one change, already with the field over the new cell.
    QCOMPARE(m_host->changes.size(), 1);
    QCOMPARE(m_host->changes[0].row, row);
    QCOMPARE(m_host->changes[0].column, column);
    QCOMPARE(m_host->changes[0].fieldRect, fieldRect);
    QCOMPARE(m_host->field->geometry(), fieldRect);
    QVERIFY(m_host->field->isVisible());
    QVERIFY(m_host->field->isEnabled());
    // Polled, since focus may arrive only after the event loop runs.
    QTRY_VERIFY(m_host->field->hasFocus());
}

void TestGridControlKeys::clickRightOfTheLastColumnKeepsTheColumn()
{
    m_host->clickCell(3, 2);
    // x 1000 is past column 6's right edge at 882 and y 141 is in row 6: the row changes, the
    // column stays 2, and a change is still raised.
    QTest::mouseClick(m_host->grid, Qt::LeftButton, {}, QPoint(1000, 23 + 5 * 23 + 3));
    QCOMPARE(m_host->grid->currentRow(), 6);
    QCOMPARE(m_host->grid->currentColumn(), 2);
    QCOMPARE(m_host->changes.size(), 2);
}

void TestGridControlKeys::clickOnTheHeaderBandDoesNothing_data()
{
    QTest::addColumn<int>("y");
    QTest::newRow("header text") << 10;
    // Everything above y 23 belongs to the header band, its lower lines included.
    QTest::newRow("the band's lower lines, below y 16") << 21;
}

void TestGridControlKeys::clickOnTheHeaderBandDoesNothing()
{
    QFETCH(int, y);
    // Scrolled, so a wrong mapping would land on a real row; with no click, the current row and
    // column stay 0.
    m_host->grid->setTopRow(5);
    QTest::mouseClick(m_host->grid, Qt::LeftButton, {}, QPoint(300, y));
    QCOMPARE(m_host->grid->currentRow(), 0);
    QCOMPARE(m_host->grid->currentColumn(), 0);
    QCOMPARE(m_host->changes.size(), 0);
    QVERIFY(!m_host->field->isVisible());
}

void TestGridControlKeys::moveCellPlacesTheFieldInItsParent_data()
{
    QTest::addColumn<bool>("fieldInsideGrid");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<QRect>("fieldRect");
    // Column 5 starts at (14 + 13 + 37 + 7) × 9 = 639 and is 13 × 9 + 1 = 118 wide. Row 7 with top
    // row 3 is screen row 4, at 23 + 4 × 23 in the grid, plus (22, 61) in the window.
    QTest::newRow("field in the window, top 3") << false << 3 << QRect(22 + 639, 61 + 23 * 4 + 23, 118, 23);
    // With top row 9, row 7 is screen row −2, so the field goes above the grid's top, to y 61 − 46
    // + 23 = 38, and is not hidden.
    QTest::newRow("field in the window, row above the view") << false << 9 << QRect(661, 61 - 23 * 2 + 23, 118, 23);
    // Parented to the grid, the field takes grid coordinates with no offset.
    QTest::newRow("field inside the grid, top 3") << true << 3 << QRect(639, 23 * 4 + 23, 118, 23);
}

void TestGridControlKeys::moveCellPlacesTheFieldInItsParent()
{
    QFETCH(bool, fieldInsideGrid);
    QFETCH(int, topRow);
    QFETCH(QRect, fieldRect);
    GridHost host(fieldInsideGrid);
    show(&host);
    host.grid->setTopRow(topRow);
    host.grid->setCurrentCell(7, 5);
    // Together, the two calls raise a single change.
    host.grid->moveTo(7, 5);
    QCOMPARE(host.field->geometry(), fieldRect);
    QCOMPARE(host.changes.size(), 1);
    QCOMPARE(host.changes[0].fieldRect, fieldRect);
}

void TestGridControlKeys::fieldShowsTheCellByItsEntryFormat_data()
{
    using Format = GridColumn::Format;
    QTest::addColumn<Format>("format");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<int>("maxChars");
    // Column 1 has 14 units, so the limit is 14 − 4 = 10; the field shows the text trimmed, with
    // the commas removed.
    QTest::newRow("amount: trimmed, no commas, 14 − 4 characters")
        << Format::Amount0 << 1 << "    1,234,567" << "1234567" << 10;
    // Half-width blanks are trimmed, but the trailing full-width blank stays; 37 − 1 = 36.
    QTest::newRow("text: trimmed of blanks, 37 − 1 characters") << Format::Text << 3 << "  家賃　" << "家賃　" << 36;
    QTest::newRow("text: the mark, 7 − 1 characters") << Format::Text << 4 << "A" << "A" << 6;
    // Amount1 in the 37-unit column gives 37 − 6 = 31.
    QTest::newRow("amount with 1 decimal: 37 − 6 characters")
        << Format::Amount1 << 3 << "  -1,000.5" << "-1000.5" << 31;
    // Amount2 in the 7-unit column gives 7 − 7 = 0, which means no limit.
    QTest::newRow("amount with 2 decimals: 7 − 7 leaves no limit") << Format::Amount2 << 4 << " 1.25" << "1.25" << 0;
    // A default GridColumn's format acts as Text: trimmed, commas kept.
    QTest::newRow("a column set up without a format is text")
        << GridColumn().format << 3 << " a,b " << "a,b" << 36;
}

void TestGridControlKeys::fieldShowsTheCellByItsEntryFormat()
{
    QFETCH(GridColumn::Format, format);
    QFETCH(int, column);
    QFETCH(QString, cell);
    QList<GridColumn> columns = slipGridColumns();
    // column counts from 1 and the list from 0.
    columns[column - 1].format = format;
    m_host->grid->setColumns(columns);
    m_host->grid->setCell(2, column, cell);
    m_host->clickCell(2, column);
    QTEST(m_host->field->text(), "fieldText");
    QTEST(m_host->field->maxChars(), "maxChars");
    QCOMPARE(m_host->field->cursorPosition(), m_host->field->text().size());
    // Only the field shows the entry form; the stored cell keeps its display text.
    QCOMPARE(m_host->grid->cell(2, column), cell);
}

void TestGridControlKeys::cellChangedSeesTheTextOfTheCellLeft()
{
    m_host->grid->setCell(5, 1, QStringLiteral("        9,000"));
    m_host->clickCell(2, 1);
    m_host->type(QStringLiteral("1500"));
    m_host->clickCell(5, 1);
    // Two changes, on entering (2, 1) and then (5, 1). The second came with the field already at
    // row 5, y 61 + 23 + 4 × 23, but still holding the 1500 typed in row 2, so the owner can read
    // the cell being left.
    QCOMPARE(m_host->changes.size(), 2);
    QCOMPARE(m_host->changes[1].row, 5);
    QCOMPARE(m_host->changes[1].fieldText, QStringLiteral("1500"));
    QCOMPARE(m_host->changes[1].fieldRect, QRect(22, 61 + 23 * 4 + 23, 127, 23));
    // Only after the signal is the field refilled, with row 5's amount in entry form.
    QCOMPARE(m_host->field->text(), QStringLiteral("9000"));
    // Leaving a cell by a click stores nothing: the owner does that.
    QCOMPARE(m_host->grid->cell(2, 1), QString());
}

void TestGridControlKeys::returnInAnAmountColumnLeavesTheCellToItsOwner_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestGridControlKeys::returnInAnAmountColumnLeavesTheCellToItsOwner()
{
    QFETCH(int, key);
    m_host->grid->setCell(2, 1, QStringLiteral("          777"));
    m_host->grid->setCell(2, 2, QStringLiteral("売上"));
    m_host->clickCell(2, 1);
    m_host->field->clear();
    m_host->type(QStringLiteral("1234567"));
    // Enter is sent with KeypadModifier to match the keypad key.
    m_host->press(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // What typing becomes in an amount cell is the owner's to decide.
    QCOMPARE(m_host->grid->cell(2, 1), QStringLiteral("          777"));
    QCOMPARE(m_host->grid->currentColumn(), 2);
    QCOMPARE(m_host->grid->currentRow(), 2);
    // The field is parked at kOffViewTop holding the next cell's raw text, and this move raises no
    // change.
    QCOMPARE(m_host->field->y(), GridControl::kOffViewTop);
    QCOMPARE(m_host->field->text(), QStringLiteral("売上"));
    QCOMPARE(m_host->changes.size(), 1);
}

void TestGridControlKeys::returnStoresTextAsTypedAndMovesRightSilently()
{
    m_host->clickCell(3, 3);
    m_host->type(QStringLiteral(" 家賃 "));
    m_host->press(Qt::Key_Return);
    // A text column stores exactly what was typed, blanks included, and Return moves right without
    // a change signal.
    QCOMPARE(m_host->grid->cell(3, 3), QStringLiteral(" 家賃 "));
    QCOMPARE(m_host->grid->currentColumn(), 4);
    QCOMPARE(m_host->changes.size(), 1);
}

void TestGridControlKeys::returnInAnOwnerFilledColumnStoresNothing()
{
    m_host->grid->setCell(2, 2, QStringLiteral("売上"));
    m_host->clickCell(2, 2);
    m_host->type(QStringLiteral("xyz"));
    m_host->press(Qt::Key_Return);
    // An OwnerFills column keeps its text whatever was typed, and Return still moves right.
    QCOMPARE(m_host->grid->cell(2, 2), QStringLiteral("売上"));
    QCOMPARE(m_host->grid->currentColumn(), 3);
}

void TestGridControlKeys::returnInTheLastColumnWrapsAndReportsTheCellChange()
{
    m_host->grid->setCell(3, 1, QStringLiteral("        5,000"));
    m_host->clickCell(2, 6);
    m_host->type(QStringLiteral("800"));
    m_host->press(Qt::Key_Return);
    // Column 6 is an amount column, so nothing is stored; wrapping to the next row raises a
    // change, unlike Return within a row.
    QCOMPARE(m_host->grid->cell(2, 6), QString());
    QCOMPARE(m_host->grid->currentRow(), 3);
    QCOMPARE(m_host->grid->currentColumn(), 1);
    QCOMPARE(m_host->changes.size(), 2);
    QCOMPARE(m_host->changes[1].row, 3);
    QCOMPARE(m_host->changes[1].column, 1);
    QCOMPARE(m_host->field->y(), GridControl::kOffViewTop);
    // The parked field holds the raw text, padding included.
    QCOMPARE(m_host->field->text(), QStringLiteral("        5,000"));
}

void TestGridControlKeys::downArrowStopsAtRow300()
{
    // A bar value of 290 makes 290 the top row, so row 299 is on screen.
    m_host->bar->setValue(290);
    m_host->clickCell(299, 1);
    m_host->press(Qt::Key_Down);
    QCOMPARE(m_host->grid->currentRow(), 300);
    m_host->press(Qt::Key_Down);
    // Row 300 is as far as Down goes; the second Down leaves it in place.
    QCOMPARE(m_host->grid->currentRow(), 300);
    QCOMPARE(m_host->changes.size(), 3);
    QCOMPARE(m_host->changes[2].row, 300);
    // Row 300 is visible with top row 290, so nothing scrolls.
    QCOMPARE(m_host->grid->topRow(), 290);
}

void TestGridControlKeys::downArrowScrollsTheCurrentRowIntoView()
{
    m_host->clickCell(16, 2);
    // Row 16 is the last drawn row with top row 1, so Down to 17 scrolls by one row through the
    // bar.
    m_host->press(Qt::Key_Down);
    QCOMPARE(m_host->grid->currentRow(), 17);
    QCOMPARE(m_host->grid->topRow(), 2);
    QCOMPARE(m_host->bar->value(), 2);
    // The owner's scroll handler disables the field; the move enables it again.
    QVERIFY(m_host->field->isEnabled());
    // Arrow moves park the field off view until typing begins.
    QCOMPARE(m_host->field->y(), GridControl::kOffViewTop);
    QCOMPARE(m_host->changes.last().row, 17);
    QCOMPARE(m_host->changes.last().column, 2);
}

void TestGridControlKeys::upArrowScrollsBack()
{
    m_host->bar->setValue(5);
    m_host->clickCell(5, 3);
    // Row 5 is the top row, so Up to 4 scrolls the bar back by one.
    m_host->press(Qt::Key_Up);
    QCOMPARE(m_host->grid->currentRow(), 4);
    QCOMPARE(m_host->grid->topRow(), 4);
    QCOMPARE(m_host->bar->value(), 4);
    QCOMPARE(m_host->changes.last().row, 4);
}

void TestGridControlKeys::leftArrowAtTheFirstCellGoesToTheLastColumnOfRow1()
{
    m_host->grid->setCell(1, 6, QStringLiteral("          300"));
    m_host->clickCell(1, 1);
    // There is no row before 1, so Left wraps to the last column of the same row.
    m_host->press(Qt::Key_Left);
    QCOMPARE(m_host->grid->currentRow(), 1);
    QCOMPARE(m_host->grid->currentColumn(), 6);
    QCOMPARE(m_host->changes.size(), 2);
    QCOMPARE(m_host->changes[1].column, 6);
    // The field holds the raw cell text, padding kept.
    QCOMPARE(m_host->field->text(), QStringLiteral("          300"));
}

void TestGridControlKeys::rightArrowAtTheLastColumnGoesToTheNextRow()
{
    m_host->clickCell(4, 6);
    m_host->press(Qt::Key_Right);
    QCOMPARE(m_host->grid->currentRow(), 5);
    QCOMPARE(m_host->grid->currentColumn(), 1);
    QCOMPARE(m_host->changes.last().row, 5);
    QCOMPARE(m_host->changes.last().column, 1);
}

void TestGridControlKeys::arrowsKeepTheRawCellTextWhole()
{
    // The owner reads the field on the next move to store the cell being left,
    // so the text parked there must not be cut to the typing limit.
    m_host->grid->setCell(3, 1, QStringLiteral("    1,234,567"));
    m_host->clickCell(2, 1);
    m_host->press(Qt::Key_Down);
    QCOMPARE(m_host->field->text(), QStringLiteral("    1,234,567"));
    m_host->press(Qt::Key_Down);
    QCOMPARE(m_host->changes.last().row, 4);
    // The next move's change carries the untouched 13-character text, though the amount column
    // limits typing to 10.
    QCOMPARE(m_host->changes.last().fieldText, QStringLiteral("    1,234,567"));
}

void TestGridControlKeys::firstKeyOffViewBringsTheFieldBackWithTheAmount()
{
    m_host->grid->setCell(3, 1, QStringLiteral("    1,234,567"));
    m_host->clickCell(2, 1);
    m_host->press(Qt::Key_Down);
    QCOMPARE(m_host->field->y(), GridControl::kOffViewTop);
    const int changesBefore = m_host->changes.size();
    // The first typed key brings the field back over row 3, at y 61 + 23 + 2 × 23. It turns the
    // parked text into entry form 1234567, appends 5 and raises one change for (3, 1).
    m_host->type(QStringLiteral("5"));
    QCOMPARE(m_host->field->geometry(), QRect(22, 61 + 23 * 2 + 23, 127, 23));
    QCOMPARE(m_host->field->text(), QStringLiteral("12345675"));
    QCOMPARE(m_host->changes.size(), changesBefore + 1);
    QCOMPARE(m_host->changes.last().row, 3);
    QCOMPARE(m_host->changes.last().column, 1);
}

void TestGridControlKeys::maskAtRefusesTypingAndReturnStoresNothing()
{
    QList<GridColumn> columns = slipGridColumns();
    // Column 4 can be moved onto but not edited.
    columns[3].entry = GridColumn::EntryRule::NavigationOnly;
    m_host->grid->setColumns(columns);
    m_host->grid->setCell(2, 4, QStringLiteral("ab"));
    m_host->clickCell(2, 4);
    m_host->type(QStringLiteral("x"));
    m_host->press(Qt::Key_Backspace);
    // Both the typed character and Backspace are refused.
    QCOMPARE(m_host->field->text(), QStringLiteral("ab"));
    // Text set directly, not through keys, is still not stored on Return, which moves on to column
    // 5.
    m_host->field->setText(QStringLiteral("changed"));
    m_host->press(Qt::Key_Return);
    QCOMPARE(m_host->grid->cell(2, 4), QStringLiteral("ab"));
    QCOMPARE(m_host->grid->currentColumn(), 5);
}

void TestGridControlKeys::wheelReportsRowsDownwardsAndPassesOn_data()
{
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("barValue");
    // −120 is one notch towards the user: 3 rows down with three scroll lines, taking the bar from
    // 1 to 4.
    QTest::newRow("one notch towards the user: 3 rows down") << QList<int>{-120} << QList<int>{3} << 4;
    // +240 gives −6, but the bar is already at its minimum of 1.
    QTest::newRow("two notches away at the top: stays at 1") << QList<int>{240} << QList<int>{-6} << 1;
    // Each −20 is a sixth of a notch, half a row; the halves add up so that every second step
    // reports one row, giving two deltas of 1 and a bar value of 3.
    QTest::newRow("sixth-notch steps add up to whole rows") << QList<int>{-20, -20, -20, -20} << QList<int>{1, 1} << 3;
}

void TestGridControlKeys::wheelReportsRowsDownwardsAndPassesOn()
{
    QFETCH(QList<int>, angles);
    QFETCH(QList<int>, deltas);
    QList<int> seen;
    connect(m_host->grid, &GridControl::wheelTurned, this, [&seen](int delta) { seen << delta; });
    const QPointF at(300, 100);
    for (int angle : angles) {
        QWheelEvent wheel(at, m_host->grid->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_host->grid, &wheel);
        // Left unaccepted, so the event can go on to the parent widgets.
        QVERIFY(!wheel.isAccepted());
    }
    QCOMPARE(seen, deltas);
    QTEST(m_host->bar->value(), "barValue");
}

void TestGridControlKeys::rowModeClickReportsTheRow()
{
    m_host->grid->setSelectionMode(GridControl::SelectionMode::Row);
    m_host->clickCell(3, 2);
    QCOMPARE(m_host->grid->currentRow(), 3);
    QCOMPARE(m_host->changes.size(), 1);
    QCOMPARE(m_host->changes[0].row, 3);
    // Row mode reports column 0 and keeps the field hidden.
    QCOMPARE(m_host->changes[0].column, 0);
    QVERIFY(!m_host->field->isVisible());
}

QTEST_MAIN(TestGridControlKeys)
#include "tst_gridcontrol_keys.moc"
