#include "controls/GridControl.h"

#include "platform/PlatformFonts.h"
#include "platform/RecordingSurface.h"

#include "SurfaceDescription.h"

#include <QFontMetricsF>
#include <QTest>

using Op = RecordingSurface::Op;
using namespace SurfaceDescription;

namespace {

const QColor kStripe(192, 255, 192);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kHighlight(0, 0, 64);
const QColor kDarkGreen(64, 128, 64);

// The slip grid as the main window sets it up, 1055 × 404 at 18 pixels.
void setUpSlipGrid(GridControl &grid)
{
    grid.resize(1055, 404);
    grid.fontPixelSize = 18;
    grid.columnCount = 6;
    grid.setColumnWidths(QStringLiteral("13,12,36,6,12,13"));
    grid.setHeaders(QStringLiteral(" 借 方 金 額, 借 方 科 目,           適           用,, 貸 方 科 目, 貸 方 金 額"));
    grid.setEntryRules(QStringLiteral("0,1,0,0,1,0"));
    grid.setColumnFormats(QStringLiteral("r0,l,l,l,l,r0"));
    grid.headerHeight = 23;
}

// The last fill whose top left corner is (x, y): cell fills come after the
// background fill that starts at the same corner.
const RecordingSurface::Item *fillAt(const RecordingSurface &surface, int x, int y)
{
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
    void refreshRecomputesTheLastScreenRowFromHeight();
    void paintEventPaintsTheWidget();
};

void TestGridControlPaint::initTestCase()
{
    // Every pixel figure below rests on these metrics of IPAGothic at 18 pixels.
    const QFontMetricsF metrics(PlatformFonts::font(QStringLiteral("アニト-Ｌ等幅"), 18));
    QCOMPARE(metrics.height(), 19.375);
    QCOMPARE(metrics.ascent(), 15.84375);
}

void TestGridControlPaint::smallGridIsDrawnInOrder()
{
    GridControl grid;
    grid.fontPixelSize = 18;
    grid.columnCount = 2;
    grid.setColumnWidths(QStringLiteral("3,4"));
    grid.setHeaders(QStringLiteral("A,B"));
    grid.setCell(1, 2, QStringLiteral("x"));
    grid.currentColumn = 1;
    grid.currentRow = 1;
    RecordingSurface surface(100, 60);
    grid.paintGrid(surface);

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
    QCOMPARE(grid.lastScreenRow, 0);
}

void TestGridControlPaint::headerBandFollowsTheFont()
{
    GridControl grid;
    setUpSlipGrid(grid);
    grid.headerHeight = 18;
    RecordingSurface surface(1055, 404);
    grid.paintGrid(surface);
    QCOMPARE(grid.headerHeight, 23);

    grid.fontPixelSize = 14;
    surface.clear();
    grid.paintGrid(surface);
    QCOMPARE(grid.headerHeight, 19);
}

void TestGridControlPaint::headerTextsSitOnOneBaseline()
{
    GridControl grid;
    setUpSlipGrid(grid);
    RecordingSurface surface(1055, 404);
    grid.paintGrid(surface);
    const QList<int> lefts = {0, 126, 243, 576, 639, 756};
    for (int k = 1; k <= 6; ++k) {
        if (grid.headers[k].isEmpty())
            continue;
        const RecordingSurface::Item *text = surface.findText(grid.headers[k]);
        QVERIFY2(text, qPrintable(grid.headers[k]));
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
    grid.topRow = topRow;
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);
    for (int left : {1, 127, 244, 577, 640, 757}) {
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
    grid.topRow = 2;
    grid.currentRow = 4;
    grid.currentColumn = 3;
    grid.setCell(4, 3, QStringLiteral("current"));
    grid.setCell(4, 4, QStringLiteral("beside"));
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);

    const RecordingSurface::Item *fill = fillAt(surface, 244, 69);
    QVERIFY(fill);
    QCOMPARE(fill->color, kHighlight);
    QCOMPARE(fill->x2, 332);
    QCOMPARE(fill->y2, 23);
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
    grid.selectionMode = GridControl::SelectionMode::Row;
    grid.currentRow = 3;
    grid.currentColumn = 0;
    grid.setCell(3, 6, QStringLiteral("in the row"));
    grid.setCell(4, 6, QStringLiteral("below"));
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);
    for (int left : {1, 127, 244, 577, 640, 757})
        QCOMPARE(fillAt(surface, left, 69)->color, kHighlight);
    QCOMPARE(fillAt(surface, 1, 92)->color, kWhite);
    QCOMPARE(surface.findText(QStringLiteral("in the row"))->color, kWhite);
    QCOMPARE(surface.findText(QStringLiteral("below"))->color, kBlack);
}

void TestGridControlPaint::cellTextsSitOnRowBaselines_data()
{
    QTest::addColumn<int>("screenRow");
    QTest::addColumn<int>("column");
    QTest::addColumn<QPoint>("at");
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
    grid.topRow = 10;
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
    grid.lastScreenRow = 11;
    grid.topRow = 490;
    grid.setCell(505, 1, QStringLiteral("last drawn"));
    grid.setCell(506, 1, QStringLiteral("not drawn"));
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);
    QCOMPARE(grid.lastScreenRow, 15);
    QCOMPARE(surface.items(Op::Fill).size(), 16 * 6);
    QVERIFY(surface.findText(QStringLiteral("last drawn")));
    QVERIFY(!surface.findText(QStringLiteral("not drawn")));
}

void TestGridControlPaint::unknownSelectionModeDrawsNoCells()
{
    GridControl grid;
    setUpSlipGrid(grid);
    // A mode the grid does not know draws no cells.
    grid.selectionMode = static_cast<GridControl::SelectionMode>(2);
    grid.setCell(1, 1, QStringLiteral("hidden"));
    RecordingSurface surface(1055, 404);
    grid.redraw(surface);
    QCOMPARE(surface.items(Op::Fill).size(), 0);
    QCOMPARE(surface.items(Op::Text).size(), 0);
    QCOMPARE(surface.items(Op::Line).size(), 6);
}

void TestGridControlPaint::columnOfWidthZeroKeepsItsTextUnseen()
{
    // The description editor's list: three shown columns and a fourth that
    // holds the colour choice.
    GridControl grid;
    grid.resize(533, 274);
    grid.fontPixelSize = 18;
    grid.columnCount = 4;
    grid.setColumnWidths(QStringLiteral("38,8,4"));
    grid.setColumnFormats(QStringLiteral("l,l,l"));
    grid.setCell(1, 3, QStringLiteral("11"));
    grid.setCell(1, 4, QStringLiteral("3"));
    RecordingSurface surface(533, 274);
    grid.redraw(surface);
    QVERIFY(surface.findText(QStringLiteral("11")));
    QVERIFY(!surface.findText(QStringLiteral("3")));
    QCOMPARE(grid.cell(1, 4), QStringLiteral("3"));
}

void TestGridControlPaint::refreshRecomputesTheLastScreenRowFromHeight()
{
    GridControl grid;
    setUpSlipGrid(grid);
    grid.lastScreenRow = 11;
    grid.refresh();
    QCOMPARE(grid.lastScreenRow, 15);
    grid.resize(533, 274);
    grid.refresh();
    QCOMPARE(grid.lastScreenRow, 10);
}

void TestGridControlPaint::paintEventPaintsTheWidget()
{
    GridControl grid;
    setUpSlipGrid(grid);
    grid.currentColumn = 1;
    grid.currentRow = 1;
    const QImage image = grid.grab().toImage();
    QCOMPARE(image.size(), QSize(1055, 404));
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
    QVERIFY(text->x1 + surface.textWidth(amount) <= g.columnRight(1));
    QCOMPARE(text->x1 != g.columnLeft(1) + 4, moved);
}

QTEST_MAIN(TestGridControlPaint)
#include "tst_gridcontrol_paint.moc"
