/*
 * Checks ButtonPanelGeometry, the arithmetic that lays out a grid of equal cells in a button
 * panel: cell sizes, each cell's face rectangle, the cell under a pixel, caption placement, and
 * truncation toward zero. Every case uses a 1071 × 408 panel of 9 columns and 15 rows, so a cell
 * is 1068 / 9 ≈ 118.67 by 27 pixels, and cell (1,1) starts one pixel in. The expected values are
 * exact, so any change to where truncation happens shows up here.
 */
#include "controls/geometry/ButtonPanelGeometry.h"

#include <QTest>

#include <limits>

// The account panel: 1071 × 408 pixels, 9 columns of 15 rows.
static ButtonPanelGeometry accountPanel() { return ButtonPanelGeometry(1071, 408, 9, 15); }

class TestButtonPanelGeometry : public QObject
{
    Q_OBJECT

private slots:
    void cellSizeIsControlSizeLessThreeOverCount()
    {
        const ButtonPanelGeometry g = accountPanel();
        // Three pixels come off each side before dividing: (1071 − 3) / 9 = 118.67 and (408 − 3) /
        // 15 = 27 exactly.
        QCOMPARE(g.cellWidth(), 1068.0 / 9);
        QCOMPARE(g.cellHeight(), 27.0);
    }

    void faceTruncatesEachEdge_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QRect>("face");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("bottom");
        // The face width is trunc(118.67) = 118 wherever the cell lies. The right edge of cell 1
        // is trunc(1 + 118.67) = 119, and its bottom is 1 + 27 = 28.
        QTest::newRow("cell (1,1) starts at the margins") << 1 << 1 << QRect(1, 1, 118, 27) << 119 << 28;
        // The right edge is trunc(1 + 2 × 118.67) = trunc(238.33) = 238.
        QTest::newRow("cell (2,1) spans x 119 to 238") << 2 << 1 << QRect(119, 1, 118, 27) << 238 << 28;
        // Left edge trunc(1 + 8 × 118.67) = 950, right edge trunc(1 + 9 × 118.67) = 1069; top 1 +
        // 14 × 27 = 379, bottom 406.
        QTest::newRow("cell (9,15) ends at 1069 and 406") << 9 << 15 << QRect(950, 379, 118, 27) << 1069 << 406;
    }
    void faceTruncatesEachEdge()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QRect, face);
        QFETCH(int, right);
        QFETCH(int, bottom);
        const ButtonPanelGeometry g = accountPanel();
        QCOMPARE(g.face(column, row), face);
        QCOMPARE(ButtonPanelGeometry::trunc(g.right(column)), right);
        QCOMPARE(ButtonPanelGeometry::trunc(g.bottom(row)), bottom);
    }

    void cellAtDoesNotSubtractMargins_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QPoint>("cell");
        // For pixels at or right of 0, these rows fit a cell number of trunc(x / width) + 1 with
        // no margin taken off. The frame pixel x 0 is column 1, x 118 is too (118 / 118.67 < 1),
        // and x 119 gives 1.003, so column 2.
        QTest::newRow("x 0 on the frame is column 1") << QPoint(0, 0) << QPoint(1, 1);
        QTest::newRow("x 118 is still column 1") << QPoint(118, 26) << QPoint(1, 1);
        QTest::newRow("x 119 is column 2, y 27 row 2") << QPoint(119, 27) << QPoint(2, 2);
        QTest::newRow("x 1067 is column 9") << QPoint(1067, 404) << QPoint(9, 15);
        // The leftover strip past the last cell still maps to a number one beyond the grid, column
        // 10 or row 16. isCell then rejects it.
        QTest::newRow("x 1069 lies in the strip: column 10") << QPoint(1069, 5) << QPoint(10, 1);
        QTest::newRow("y 406 lies in the strip: row 16") << QPoint(5, 406) << QPoint(1, 16);
        // A negative coordinate gives (0, 0), the value for no cell.
        QTest::newRow("left of the control: no cell") << QPoint(-1, 5) << QPoint(0, 0);
    }
    void cellAtDoesNotSubtractMargins()
    {
        QFETCH(QPoint, pixel);
        QFETCH(QPoint, cell);
        QCOMPARE(accountPanel().cellAt(pixel.x(), pixel.y()), cell);
    }

    void stripCellsAreNotCells()
    {
        const ButtonPanelGeometry g = accountPanel();
        // isCell accepts only columns 1 to 9 and rows 1 to 15. Zero and the strip numbers fail.
        QVERIFY(g.isCell(9, 15));
        QVERIFY(!g.isCell(10, 1));
        QVERIFY(!g.isCell(1, 16));
        QVERIFY(!g.isCell(0, 1));
    }

    void gridWithoutColumnsOrRoomHasNoCells_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("colCount");
        // With zero or negative columns, or a width that leaves nothing once the 3 pixels are
        // taken off, there are no cells, and cellAt answers (0, 0) even for pixel 0.
        QTest::newRow("no columns") << 1071 << 0;
        QTest::newRow("control 3 pixels wide") << 3 << 9;
        QTest::newRow("negative column count") << 1071 << -2;
    }
    void gridWithoutColumnsOrRoomHasNoCells()
    {
        QFETCH(int, width);
        QFETCH(int, colCount);
        const ButtonPanelGeometry g(width, 408, colCount, 15);
        QVERIFY(!g.hasCells());
        QCOMPARE(g.cellAt(0, 0), QPoint(0, 0));
    }

    // x = x1 + trunc((x2 − x1 − tw) / 2) with x1 = trunc(L + W·c + d),
    // x2 = trunc(L + W·(c−1) + d); y = y2 − trunc((y2 − y1 − hw) / 2) with
    // y1 = trunc(H·r + d), y2 = trunc(H·(r−1) − 2 + d).
    void captionOriginCentresInTheCell_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<int>("glyphHeight");
        QTest::addColumn<QPoint>("origin");
        // x1 = 238, x2 = 119: 238 + trunc(-155 / 2) = 161; y1 = 27, y2 = -2: -2 - trunc(-47 / 2) = 21.
        QTest::newRow("raised 36 px caption in cell (2,1)") << 2 << 1 << 0 << 36 << 18 << QPoint(161, 21);
        // x1 = 239, x2 = 120: 239 - 77 = 162; y1 = 28, y2 = -1: -1 + 23 = 22.
        QTest::newRow("pressed caption sits one pixel right and down") << 2 << 1 << 1 << 36 << 18 << QPoint(162, 22);
        // x1 = 119, x2 = 1: 119 + trunc(-190 / 2) = 24; y1 = 54, y2 = 25: 25 + trunc(47 / 2) = 48.
        QTest::newRow("72 px caption in cell (1,2)") << 1 << 2 << 0 << 72 << 18 << QPoint(24, 48);
        // With zero text width and glyph height, the origin is the cell's middle: x = 238 +
        // trunc(−119 / 2) = 179 and y = −2 − trunc(−29 / 2) = 12.
        QTest::newRow("empty caption lands in the middle") << 2 << 1 << 0 << 0 << 0 << QPoint(179, 12);
    }
    void captionOriginCentresInTheCell()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, shift);
        QFETCH(int, textWidth);
        QFETCH(int, glyphHeight);
        QFETCH(QPoint, origin);
        QCOMPARE(accountPanel().captionOrigin(column, row, shift, textWidth, glyphHeight), origin);
    }

    void truncGoesTowardZero_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("result");
        QTest::newRow("118.67 -> 118") << 118.67 << 118;
        // −77.5 truncates to −77, not −78, and the caption origins above depend on this.
        QTest::newRow("-77.5 -> -77") << -77.5 << -77;
        // −0.5 gives 0, not −1.
        QTest::newRow("-0.5 -> 0") << -0.5 << 0;
        // Values beyond int's range clamp to the largest int instead of overflowing.
        QTest::newRow("huge saturates") << 1e30 << std::numeric_limits<int>::max();
    }
    void truncGoesTowardZero()
    {
        QFETCH(double, value);
        QFETCH(int, result);
        QCOMPARE(ButtonPanelGeometry::trunc(value), result);
    }
};

QTEST_GUILESS_MAIN(TestButtonPanelGeometry)
#include "tst_buttonpanelgeometry.moc"
