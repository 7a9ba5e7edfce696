/*
 * Pins down what GridControl paints. Each test sets the grid up, paints it into a RecordingSurface
 * and compares the recorded fills, lines and texts, or their describe() strings, with fixed
 * coordinates and colours. paintGrid records the whole picture: background, header, frame and
 * cells. The tests that use redraw see only column lines and cell fills and texts, with no
 * background fill, header text or other lines. Every figure holds only for the font metrics that
 * initTestCase checks first, and the last test grabs the real widget to see that paintEvent gives
 * the same colours.
 */
#include "controls/GridControl.h"

#include "platform/PlatformFonts.h"
#include "platform/RecordingSurface.h"

#include "SlipGridColumns.h"
#include "SurfaceDescription.h"

#include <QFontMetricsF>
#include <QTest>

using Op = RecordingSurface::Op;
using namespace SurfaceDescription;

namespace {

// Fill of even screen rows; odd screen rows get kWhite instead.
const QColor kStripe(192, 255, 192);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
// Fill of the current cell, or of every cell of the current row in row mode; text on it turns
// kWhite.
const QColor kHighlight(0, 0, 64);
// Colour of the column lines, in the header band and below it.
const QColor kDarkGreen(64, 128, 64);

// The slip grid as the main window sets it up, 1055 × 404 at 18 pixels.
void setUpSlipGrid(GridControl &grid)
{
    // These three calls mirror the main window; every coordinate in the slip grid tests below
    // assumes this size, font and column set.
    grid.resize(1055, 404);
    grid.setTextFont(QStringLiteral("アニト-Ｌ等幅"), 18);
    grid.setColumns(slipGridColumns());
}

// The last fill whose top left corner is (x, y): cell fills come after the
// background fill that starts at the same corner.
const RecordingSurface::Item *fillAt(const RecordingSurface &surface, int x, int y)
{
    // Keeping the last match rather than the first lets a cell fill win over the background fill
    // that shares its corner; the result is null when no fill starts there.
    const RecordingSurface::Item *found = nullptr;
    for (const RecordingSurface::Item &item : surface.items())
        if (item.op == Op::Fill && item.x1 == x && item.y1 == y)
            found = &item;
    return found;
}

} // namespace

class TestGridControlPaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void smallGridIsDrawnInOrder();
    void headerBandFollowsTheFont();
    void headerTextsSitOnOneBaseline();
    void columnLinesRunFromRow16ToTheBottom();
    void stripesFollowScreenRowsNotDataRows_data();
    void stripesFollowScreenRowsNotDataRows();
    void currentCellIsDarkBlueWithWhiteText();
    void rowModeHighlightsTheWholeRow();
    void cellTextsSitOnRowBaselines_data();
    void cellTextsSitOnRowBaselines();
    void amountWiderThanItsColumnIsShownWhole_data();
    void amountWiderThanItsColumnIsShownWhole();
    void redrawDrawsRowsUpToTheLastScreenRow();
    void unknownSelectionModeDrawsNoCells();
    void columnOfWidthZeroKeepsItsTextUnseen();
    void lastScreenRowFollowsTheHeightAndTheFont();
    void paintEventPaintsTheWidget();
};

void TestGridControlPaint::initTestCase()
{
    // Every pixel figure below rests on these metrics of IPAGothic at 18 pixels.
    const QFontMetricsF metrics(PlatformFonts::font(QStringLiteral("アニト-Ｌ等幅"), 18));
    // At this size rows and the header band are 23 pixels high and baselines sit 19 pixels below a
    // row's top; if the font resolves to other metrics these checks fail first and explain the
    // failures that follow.
    QCOMPARE(metrics.height(), 19.375);
    QCOMPARE(metrics.ascent(), 15.84375);
}

void TestGridControlPaint::smallGridIsDrawnInOrder()
{
    GridControl grid;
    grid.resize(100, 60);
    grid.setTextFont(QStringLiteral("アニト-Ｌ等幅"), 18);
    // Two narrow columns: column 1 fills pixels 1 to 35 with its line at 36, and column 2 fills 37
    // to 80 with its line at 81.
    grid.setColumns({{.width = 3, .header = QStringLiteral("A")}, {.width = 4, .header = QStringLiteral("B")}});
    grid.setCell(1, 2, QStringLiteral("x"));
    // Cell (1,1) is current, so it gets the dark blue fill, while (1,2) keeps the stripe of screen
    // row 0.
    grid.setCurrentCell(1, 1);
    RecordingSurface surface(100, 60);
    grid.paintGrid(surface);

    // The order is background, the header's light and grey edges with a green and white pair per
    // column line, frame, header rule, header texts, column lines, then each cell fill followed by
    // its text; the empty current cell adds no text.
    const QStringList expected = {
        QStringLiteral("line 1,15-1,1 rgb(255,255,255)"),
        QStringLiteral("line 1,1-98,1 rgb(255,255,255)"),
        QStringLiteral("fill 1,23 98x35 rgb(255,255,255)"),
        QStringLiteral("line 98,1-98,23 rgb(184,184,184)"),
        QStringLiteral("line 98,21-1,21 rgb(184,184,184)"),
        QStringLiteral("line 36,1-36,22 rgb(64,128,64)"),
        QStringLiteral("line 37,1-37,22 rgb(255,255,255)"),
        QStringLiteral("line 81,1-81,22 rgb(64,128,64)"),
        QStringLiteral("line 82,1-82,22 rgb(255,255,255)"),
        QStringLiteral("rect 0,0 99x59 rgb(0,0,0)"),
        QStringLiteral("line 0,22-98,22 rgb(0,0,0)"),
        QStringLiteral("text \"A\" 4,19 rgb(0,0,0)"),
        QStringLiteral("text \"B\" 40,19 rgb(0,0,0)"),
        QStringLiteral("line 36,16-36,58 rgb(64,128,64)"),
        QStringLiteral("line 81,16-81,58 rgb(64,128,64)"),
        QStringLiteral("fill 1,23 35x23 rgb(0,0,64)"),
        QStringLiteral("fill 37,23 44x23 rgb(192,255,192)"),
        QStringLiteral("text \"x\" 40,42 rgb(0,0,0)"),
    };
    QCOMPARE(describeAll(surface), expected);
    // Only screen row 0 fits, since header 23 plus one row of 23 stays under 60 and a second row
    // would end at 69.
    QCOMPARE(grid.lastScreenRow(), 0);
}

void TestGridControlPaint::headerBandFollowsTheFont()
{
    GridControl grid;
    setUpSlipGrid(grid);
    RecordingSurface surface(1055, 404);
    grid.paintGrid(surface);
    QCOMPARE(grid.gridGeometry().headerHeight(), 23);
    // The first fill is the background, starting right under the header band: 23 + 379 = 402,
    // inside the 404-pixel widget.
    QCOMPARE(describe(surface.items(Op::Fill).first()), QStringLiteral("fill 1,23 1053x379 rgb(255,255,255)"));

    grid.setTextFont(QStringLiteral("アニト-Ｌ等幅"), 14);
    surface.clear();
    grid.paintGrid(surface);
    // At 14 pixels the band shrinks to 19, and the background starts 4 pixels higher and grows by
    // the same 4 pixels.
    QCOMPARE(grid.gridGeometry().headerHeight(), 19);
    QCOMPARE(describe(surface.items(Op::Fill).first()), QStringLiteral("fill 1,19 1053x383 rgb(255,255,255)"));
}

void TestGridControlPaint::headerTextsSitOnOneBaseline()
{
    GridControl grid;
    setUpSlipGrid(grid);
    RecordingSurface surface(1055, 404);
    grid.paintGrid(surface);
    // Left edges of the six slip columns, the same x positions where column lines are drawn.
    const QList<int> lefts = {0, 126, 243, 576, 639, 756};
    for (int k = 1; k <= 6; ++k) {
        const QString &header = grid.columns().at(k - 1).header;
        if (header.isEmpty())
            continue;
        const RecordingSurface::Item *text = surface.findText(header);
        QVERIFY2(text, qPrintable(header));
        // Header text starts 4 pixels right of its column's left line and sits on baseline 19,
        // inside the 23-pixel band.
        QCOMPARE(text->x1, lefts[k - 1] + 4);
        QCOMPARE(text->y1, 19);
        QCOMPARE(text->color, kBlack);
        QCOMPARE(text->fontName, QStringLiteral("アニト-Ｌ等幅"));
        QCOMPARE(text->fontSize, 18.0);
    }
}

void TestGridControlPaint::columnLinesRunFromRow16ToTheBottom()
{
    GridControl grid;
    setUpSlipGrid(grid);
    RecordingSurface surface(1055, 404);
    // The line items are one line on the right edge of each of the six columns, the last at 882,
    // each running from y 16 inside the header band down to 402.
    grid.redraw(surface);
    const QStringList expected = {
        QStringLiteral("line 126,16-126,402 rgb(64,128,64)"),
        QStringLiteral("line 243,16-243,402 rgb(64,128,64)"),
        QStringLiteral("line 576,16-576,402 rgb(64,128,64)"),
        QStringLiteral("line 639,16-639,402 rgb(64,128,64)"),
        QStringLiteral("line 756,16-756,402 rgb(64,128,64)"),
        QStringLiteral("line 882,16-882,402 rgb(64,128,64)"),
    };
    QCOMPARE(describeAll(surface.items(Op::Line)), expected);
}

void TestGridControlPaint::stripesFollowScreenRowsNotDataRows_data()
{
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("screenRow");
    QTest::addColumn<QColor>("colour");
    // Moving the top row to 2 must not shift the stripes: the colour depends on the screen row
    // alone, even green and odd white.
    QTest::newRow("top 1: screen row 0 green") << 1 << 0 << kStripe;
    QTest::newRow("top 1: screen row 1 white") << 1 << 1 << kWhite;
    QTest::newRow("top 2: screen row 0 still green") << 2 << 0 << kStripe;
    QTest::newRow("top 2: screen row 1 still white") << 2 << 1 << kWhite;
    QTest::newRow("top 2: screen row 14 green") << 2 << 14 << kStripe;
    QTest::newRow("top 2: screen row 15 white") << 2 << 15 << kWhite;
}

void TestGridControlPaint::stripesFollowScreenRowsNotDataRows()
{
    QFETCH(int, topRow);
    QFETCH(int, screenRow);
    QFETCH(QColor, colour);
    GridControl grid;
    setUpSlipGrid(grid);
    grid.setTopRow(topRow);
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);
    for (int left : {1, 127, 244, 577, 640, 757}) {
        // Screen row n starts at 23 + 23 × n, so row 14 is at 345; each fill begins one pixel
        // right of a column line.
        const RecordingSurface::Item *fill = fillAt(surface, left, 23 + 23 * screenRow);
        QVERIFY(fill);
        QCOMPARE(fill->color, colour);
        QCOMPARE(fill->y2, 23);
    }
}

void TestGridControlPaint::currentCellIsDarkBlueWithWhiteText()
{
    GridControl grid;
    setUpSlipGrid(grid);
    grid.setTopRow(2);
    // With top row 2, data row 4 is screen row 2, whose top is 23 + 46 = 69.
    grid.setCurrentCell(4, 3);
    grid.setCell(4, 3, QStringLiteral("current"));
    grid.setCell(4, 4, QStringLiteral("beside"));
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);

    const RecordingSurface::Item *fill = fillAt(surface, 244, 69);
    QVERIFY(fill);
    QCOMPARE(fill->color, kHighlight);
    // Width 332 covers x 244 to 575, stopping just short of the next column line at 576.
    QCOMPARE(fill->x2, 332);
    QCOMPARE(fill->y2, 23);
    // The cell beside it in the same row keeps the stripe of screen row 2.
    QCOMPARE(fillAt(surface, 577, 69)->color, kStripe);

    const RecordingSurface::Item *current = surface.findText(QStringLiteral("current"));
    QVERIFY(current);
    QCOMPARE(current->color, kWhite);
    QCOMPARE(current->x1, 247);
    QCOMPARE(current->y1, 88);
    QCOMPARE(surface.findText(QStringLiteral("beside"))->color, kBlack);
}

void TestGridControlPaint::rowModeHighlightsTheWholeRow()
{
    GridControl grid;
    setUpSlipGrid(grid);
    grid.setSelectionMode(GridControl::SelectionMode::Row);
    // The column given is 0, yet every column of row 3 is highlighted at y 69, the same screen row
    // data row 3 takes when the top row is 1.
    grid.setCurrentCell(3, 0);
    grid.setCell(3, 6, QStringLiteral("in the row"));
    grid.setCell(4, 6, QStringLiteral("below"));
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);
    for (int left : {1, 127, 244, 577, 640, 757})
        QCOMPARE(fillAt(surface, left, 69)->color, kHighlight);
    // The next screen row, at 92, is odd and so stays white, untouched by the highlight.
    QCOMPARE(fillAt(surface, 1, 92)->color, kWhite);
    QCOMPARE(surface.findText(QStringLiteral("in the row"))->color, kWhite);
    QCOMPARE(surface.findText(QStringLiteral("below"))->color, kBlack);
}

void TestGridControlPaint::cellTextsSitOnRowBaselines_data()
{
    QTest::addColumn<int>("screenRow");
    QTest::addColumn<int>("column");
    QTest::addColumn<QPoint>("at");
    // The expected point is the column's left line + 4 across and 42 + 23 × screen row down; row 7
    // gives 42 + 161 = 203.
    QTest::newRow("row 0, column 1") << 0 << 1 << QPoint(4, 42);
    QTest::newRow("row 1, column 2") << 1 << 2 << QPoint(130, 65);
    QTest::newRow("row 7, column 6") << 7 << 6 << QPoint(760, 203);
    QTest::newRow("row 15, column 3") << 15 << 3 << QPoint(247, 387);
}

void TestGridControlPaint::cellTextsSitOnRowBaselines()
{
    QFETCH(int, screenRow);
    QFETCH(int, column);
    QFETCH(QPoint, at);
    GridControl grid;
    setUpSlipGrid(grid);
    grid.setTopRow(10);
    // The leading spaces are part of the text and do not change where it starts.
    grid.setCell(10 + screenRow, column, QStringLiteral("    1,234,567"));
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);
    const RecordingSurface::Item *text = surface.findText(QStringLiteral("    1,234,567"));
    QVERIFY(text);
    QCOMPARE(QPoint(text->x1, text->y1), at);
    QCOMPARE(text->fontName, QStringLiteral("アニト-Ｌ等幅"));
    QCOMPARE(text->fontSize, 18.0);
}

void TestGridControlPaint::redrawDrawsRowsUpToTheLastScreenRow()
{
    GridControl grid;
    setUpSlipGrid(grid);
    // From top row 490, screen rows 0 to 15 hold data rows 490 to 505, so 506 falls off the
    // bottom.
    grid.setTopRow(490);
    grid.setCell(505, 1, QStringLiteral("last drawn"));
    grid.setCell(506, 1, QStringLiteral("not drawn"));
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);
    QCOMPARE(grid.lastScreenRow(), 15);
    // One fill per cell, 16 rows × 6 columns = 96, and no background fill from redraw.
    QCOMPARE(surface.items(Op::Fill).size(), 16 * 6);
    QVERIFY(surface.findText(QStringLiteral("last drawn")));
    QVERIFY(!surface.findText(QStringLiteral("not drawn")));
}

void TestGridControlPaint::unknownSelectionModeDrawsNoCells()
{
    GridControl grid;
    setUpSlipGrid(grid);
    // A mode the grid does not know draws no cells.
    grid.setSelectionMode(static_cast<GridControl::SelectionMode>(2));
    grid.setCell(1, 1, QStringLiteral("hidden"));
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);
    QCOMPARE(surface.items(Op::Fill).size(), 0);
    QCOMPARE(surface.items(Op::Text).size(), 0);
    // The six column lines are still drawn; only the cell fills and texts vanish.
    QCOMPARE(surface.items(Op::Line).size(), 6);
}

void TestGridControlPaint::columnOfWidthZeroKeepsItsTextUnseen()
{
    // The description editor's list: three shown columns and a fourth that
    // holds the colour choice.
    GridControl grid;
    grid.resize(533, 274);
    grid.setTextFont(QStringLiteral("アニト-Ｌ等幅"), 18);
    // The fourth column is hidden; its cell still keeps a value, which cell() reads back below.
    grid.setColumns({{.width = 38}, {.width = 8}, {.width = 4}, {.hidden = true}});
    grid.setCell(1, 3, QStringLiteral("11"));
    grid.setCell(1, 4, QStringLiteral("3"));
    RecordingSurface surface(533, 274);
    grid.redraw(surface);
    QVERIFY(surface.findText(QStringLiteral("11")));
    QVERIFY(!surface.findText(QStringLiteral("3")));
    QCOMPARE(grid.cell(1, 4), QStringLiteral("3"));
}

void TestGridControlPaint::lastScreenRowFollowsTheHeightAndTheFont()
{
    GridControl grid;
    setUpSlipGrid(grid);
    QCOMPARE(grid.lastScreenRow(), 15);
    grid.resize(533, 274);
    // lastScreenRow follows the size at once, with no paint in between.
    QCOMPARE(grid.lastScreenRow(), 10);
    // 14 pixels: rows 19 pixels high.
    grid.setTextFont(QStringLiteral("アニト-Ｌ等幅"), 14);
    // A smaller font gives shorter rows, so more of them fit, again without a paint.
    QCOMPARE(grid.lastScreenRow(), 12);
}

void TestGridControlPaint::paintEventPaintsTheWidget()
{
    GridControl grid;
    setUpSlipGrid(grid);
    grid.setCurrentCell(1, 1);
    // grab() runs the widget's paintEvent into a pixmap, so these pixels come from the real paint
    // path rather than from a RecordingSurface.
    const QImage image = grid.grab().toImage();
    QCOMPARE(image.size(), QSize(1055, 404));
    // Sample points: (10, 30) is the current cell (1,1) in screen row 0; (130, 30) and (130, 50)
    // are column 2 in screen rows 0 and 1; x 126 is column 1's line, x 0 the frame and y 22 the
    // header rule.
    QCOMPARE(image.pixelColor(10, 30), kHighlight);
    QCOMPARE(image.pixelColor(130, 30), kStripe);
    QCOMPARE(image.pixelColor(130, 50), kWhite);
    QCOMPARE(image.pixelColor(126, 100), kDarkGreen);
    QCOMPARE(image.pixelColor(0, 100), kBlack);
    QCOMPARE(image.pixelColor(500, 22), kBlack);
}

void TestGridControlPaint::amountWiderThanItsColumnIsShownWhole_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("moved");
    // At 13 characters column 1's text stays at its usual offset of 4; at 14 it is placed
    // elsewhere.
    QTest::newRow("13 bytes keep their place") << QStringLiteral("9,999,999,999") << false;
    QTest::newRow("14 bytes end inside the column") << QStringLiteral("10,000,000,000") << true;
}

void TestGridControlPaint::amountWiderThanItsColumnIsShownWhole()
{
    QFETCH(QString, amount);
    QFETCH(bool, moved);
    GridControl grid;
    setUpSlipGrid(grid);
    grid.setCell(1, 1, amount);
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);
    const RecordingSurface::Item *text = surface.findText(amount);
    QVERIFY(text);
    const GridGeometry g = grid.gridGeometry();
    // Whatever its length, the text must end at or before column 1's right line.
    QVERIFY(text->x1 + surface.textWidth(amount) <= g.columnRight(1));
    // Only the longer amount starts somewhere other than the column's left + 4.
    QCOMPARE(text->x1 != g.columnLeft(1) + 4, moved);
}

QTEST_MAIN(TestGridControlPaint)
#include "tst_gridcontrol_paint.moc"
