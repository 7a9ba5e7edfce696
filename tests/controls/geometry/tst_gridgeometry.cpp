/*
 * Checks GridGeometry, the pixel arithmetic of the slip grid: the column unit and row height taken
 * from font measures, column edges from widths in units, the column and row under a point, the
 * header band, cell fill and edit-field rectangles, text baselines, and how many rows fit. Every
 * case uses slipGrid(): unit 9, row and header 23 pixels, six columns of 14, 13, 37, 7, 13 and 14
 * units, scrolled to a chosen top row. The expected numbers follow from those figures, as worked
 * in the comments on the rows.
 */
#include "controls/geometry/GridGeometry.h"

#include <QTest>

#include <array>

namespace {

// The slip grid at 18 pixels: IPAGothic is 19.375 pixels high with an ascent
// of 15.84375, so a column unit is 9 pixels and a row 23.
GridGeometry slipGrid(int topRow = 1, int headerHeight = 23)
{
    // Column c takes widths[c], so index 0 is unused, columns 1 to 6 get the six widths, and every
    // later slot is zero.
    static const std::array<int, 33> widths = {0, 14, 13, 37, 7, 13, 14};
    return GridGeometry(GridGeometry::measure(19.375, 15.84375), headerHeight, widths, 6, topRow);
}

} // namespace

class TestGridGeometry : public QObject
{
    Q_OBJECT

private slots:
    void measuresTruncateTheTextHeight_data();
    void measuresTruncateTheTextHeight();
    void columnEdgesSumWidthsInUnits_data();
    void columnEdgesSumWidthsInUnits();
    void columnUnderX_data();
    void columnUnderX();
    void rowUnderY_data();
    void rowUnderY();
    void headerBandCoversItsWholeHeight_data();
    void headerBandCoversItsWholeHeight();
    void cellFillLeavesTheColumnLine_data();
    void cellFillLeavesTheColumnLine();
    void baselinesCentreTheAscent_data();
    void baselinesCentreTheAscent();
    void lastScreenRowFollowsHeight_data();
    void lastScreenRowFollowsHeight();
    void fieldRectCoversCellAndBothLines_data();
    void fieldRectCoversCellAndBothLines();
    void columnCountBeyond32IsBounded();
};

void TestGridGeometry::measuresTruncateTheTextHeight_data()
{
    QTest::addColumn<double>("textHeight");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("rowHeight");
    // All three rows fit unit = trunc(h / 2) and row height = trunc(h) + 4. For example, 19.375
    // gives 9 and 23.
    QTest::newRow("18 px IPAGothic: 19.375 → unit 9, row 23") << 19.375 << 9 << 23;
    QTest::newRow("14 px IPAGothic: 15.05 → unit 7, row 19") << 15.046875 << 7 << 19;
    QTest::newRow("12 px IPAGothic: 12.91 → unit 6, row 16") << 12.90625 << 6 << 16;
}

void TestGridGeometry::measuresTruncateTheTextHeight()
{
    QFETCH(double, textHeight);
    // The ascent argument, 10 here, does not change the unit or the row height in these cases.
    const GridGeometry::FontMeasures m = GridGeometry::measure(textHeight, 10);
    QFETCH(int, unit);
    QCOMPARE(m.unit, unit);
    QFETCH(int, rowHeight);
    QCOMPARE(m.rowHeight, rowHeight);
}

void TestGridGeometry::columnEdgesSumWidthsInUnits_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // Each edge is the unit times the running sum of widths: column 2 starts at 14 × 9 = 126 and
    // ends at 27 × 9 = 243. Column 6 ends at 98 × 9 = 882.
    QTest::newRow("column 1 starts at 0, 14 units") << 1 << 0 << 126;
    QTest::newRow("column 2 after 14 units") << 2 << 126 << 243;
    QTest::newRow("column 3, the description, 37 units") << 3 << 243 << 576;
    QTest::newRow("column 4, the mark") << 4 << 576 << 639;
    QTest::newRow("column 6 ends at 98 units") << 6 << 756 << 882;
    QTest::newRow("column 7 has no width") << 7 << 882 << 882;
}

void TestGridGeometry::columnEdgesSumWidthsInUnits()
{
    QFETCH(int, column);
    QFETCH(int, left);
    QCOMPARE(slipGrid().columnLeft(column), left);
    QFETCH(int, right);
    QCOMPARE(slipGrid().columnRight(column), right);
}

void TestGridGeometry::columnUnderX_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("column");
    QTest::newRow("left frame is column 1") << 0 << 1;
    QTest::newRow("last pixel before the line is column 1") << 125 << 1;
    // x 126, the line after column 1, counts as column 2, so a column includes its left edge and
    // excludes its right one.
    QTest::newRow("the column line belongs to the next column") << 126 << 2;
    QTest::newRow("inside the description") << 400 << 3;
    QTest::newRow("last pixel of column 6") << 881 << 6;
    // At or past the last column's right edge the answer is 0, meaning no column.
    QTest::newRow("right of the last column is none") << 882 << 0;
}

void TestGridGeometry::columnUnderX()
{
    QFETCH(int, x);
    QFETCH(int, column);
    QCOMPARE(slipGrid().columnAt(x), column);
}

void TestGridGeometry::rowUnderY_data()
{
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("row");
    // Rows start below the 23-pixel header: row = topRow + (y − 23) / 23, so y 46 is row 2, and y
    // 30 with top row 490 is row 490.
    QTest::newRow("top of screen row 0 is row 1") << 1 << 23 << 1;
    QTest::newRow("bottom of screen row 0 is row 1") << 1 << 45 << 1;
    QTest::newRow("top of screen row 1 is row 2") << 1 << 46 << 2;
    // rowAt does not stop at the last row drawn: (400 − 23) / 23 = 16, so y 400 gives row 17.
    QTest::newRow("below the drawn rows is row 17") << 1 << 400 << 17;
    QTest::newRow("scrolled to 490: screen row 0 is row 490") << 490 << 30 << 490;
    QTest::newRow("scrolled to 490: screen row 15 is row 505") << 490 << 23 + 15 * 23 << 505;
}

void TestGridGeometry::rowUnderY()
{
    QFETCH(int, topRow);
    QFETCH(int, y);
    QFETCH(int, row);
    QCOMPARE(slipGrid(topRow).rowAt(y), row);
}

void TestGridGeometry::headerBandCoversItsWholeHeight_data()
{
    QTest::addColumn<int>("headerHeight");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("inHeader");
    // The band covers every y below headerHeight, including its bottom line. y 16 is asked of both
    // band heights.
    QTest::newRow("band 23: y 16") << 23 << 16 << true;
    QTest::newRow("band 23: y 17 is still the band") << 23 << 17 << true;
    QTest::newRow("band 23: y 22 is its bottom line") << 23 << 22 << true;
    QTest::newRow("band 23: y 23 is row area") << 23 << 23 << false;
    QTest::newRow("band 18: y 16") << 18 << 16 << true;
    QTest::newRow("band 18: y 17 is its bottom line") << 18 << 17 << true;
    QTest::newRow("band 18: y 18 is row area") << 18 << 18 << false;
}

void TestGridGeometry::headerBandCoversItsWholeHeight()
{
    QFETCH(int, headerHeight);
    QFETCH(int, y);
    QFETCH(bool, inHeader);
    QCOMPARE(slipGrid(1, headerHeight).inHeader(y), inHeader);
}

void TestGridGeometry::cellFillLeavesTheColumnLine_data()
{
    QTest::addColumn<int>("screenRow");
    QTest::addColumn<int>("column");
    QTest::addColumn<QRect>("fill");
    // A fill starts one pixel right of the column's left line and runs to its right edge, so
    // column 3 gives x 244 and width 576 − 244 = 332. Its y is 23 + screenRow × 23, for example 69
    // for screen row 2.
    QTest::newRow("row 0, column 1") << 0 << 1 << QRect(1, 23, 125, 23);
    QTest::newRow("row 2, column 3") << 2 << 3 << QRect(244, 69, 332, 23);
    QTest::newRow("row 15, column 6") << 15 << 6 << QRect(757, 368, 125, 23);
}

void TestGridGeometry::cellFillLeavesTheColumnLine()
{
    QFETCH(int, screenRow);
    QFETCH(int, column);
    QFETCH(QRect, fill);
    QCOMPARE(slipGrid().cellFill(screenRow, column), fill);
}

void TestGridGeometry::baselinesCentreTheAscent_data()
{
    QTest::addColumn<int>("screenRow");
    QTest::addColumn<int>("baseline");
    // These values fit trunc(top + 23 / 2 + ascent / 2): the header's 0 + 11.5 + 7.92 gives 19,
    // and screen row 15 gives 368 + 19.42, so 387.
    QTest::newRow("header: 11.5 + 7.92 → 19") << -1 << 19;
    QTest::newRow("row 0: 11.5 + 7.92 + 23 → 42") << 0 << 42;
    QTest::newRow("row 1: 23 + 11.5 + 7.92 + 23 → 65") << 1 << 65;
    QTest::newRow("row 15 → 387") << 15 << 387;
}

void TestGridGeometry::baselinesCentreTheAscent()
{
    QFETCH(int, screenRow);
    const GridGeometry g = slipGrid();
    QFETCH(int, baseline);
    QCOMPARE(screenRow < 0 ? g.headerBaseline() : g.cellBaseline(screenRow), baseline);
}

void TestGridGeometry::lastScreenRowFollowsHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("lastRow");
    // The results fit trunc((height − 17) / 23) − 1: 404 gives 387 / 23 = 16.8, so rows 0 to 15,
    // and 62 gives 45 / 23 = 1.96, so only row 0.
    QTest::newRow("slip grid, 404 high: rows 0 to 15") << 404 << 15;
    QTest::newRow("description list, 274 high: rows 0 to 10") << 274 << 10;
    QTest::newRow("exactly 17 + 2 rows: rows 0 to 1") << 17 + 46 << 1;
    QTest::newRow("one pixel short of 2 rows: row 0") << 17 + 45 << 0;
}

void TestGridGeometry::lastScreenRowFollowsHeight()
{
    QFETCH(int, height);
    QFETCH(int, lastRow);
    QCOMPARE(slipGrid().lastScreenRow(height), lastRow);
}

void TestGridGeometry::fieldRectCoversCellAndBothLines_data()
{
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QRect>("rect");
    // The field rectangle starts on the column's left line and is two pixels wider than the fill,
    // so it covers both lines: column 3 gives x 243 and width 334. Its y is 23 + (row − topRow) ×
    // 23, for example 92 for row 4.
    QTest::newRow("row 1, column 1") << 1 << 1 << 1 << QRect(0, 23, 127, 23);
    QTest::newRow("row 4, column 3") << 1 << 4 << 3 << QRect(243, 92, 334, 23);
    QTest::newRow("row 4, column 3, scrolled to 2") << 2 << 4 << 3 << QRect(243, 69, 334, 23);
    // The same formula with row 4 above top row 5 gives y 23 − 23 = 0, over the header, with no
    // clamping.
    QTest::newRow("row above the view lies above the rows") << 5 << 4 << 1 << QRect(0, 0, 127, 23);
}

void TestGridGeometry::fieldRectCoversCellAndBothLines()
{
    QFETCH(int, topRow);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QRect, rect);
    QCOMPARE(slipGrid(topRow).fieldRect(row, column), rect);
}

void TestGridGeometry::columnCountBeyond32IsBounded()
{
    // Every one of the 33 slots holds 2 units, which is 18 pixels.
    std::array<int, 33> widths;
    widths.fill(2);
    const GridGeometry g(GridGeometry::measure(19.375, 15.84375), 23, widths, 40, 1);
    // Only 32 columns are kept, though 40 are asked for.
    QCOMPARE(g.columnCount(), 32);
    // 575 is the last pixel of column 32, and the next pixel lies past every column.
    QCOMPARE(g.columnAt(32 * 18 - 1), 32);
    QCOMPARE(g.columnAt(32 * 18), 0);
}

QTEST_GUILESS_MAIN(TestGridGeometry)
#include "tst_gridgeometry.moc"
