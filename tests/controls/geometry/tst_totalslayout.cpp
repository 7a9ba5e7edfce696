#include "controls/geometry/TotalsLayout.h"

#include <QTest>

#include <array>

namespace {

// The slip grid's six columns (13, 12, 36, 6, 12 and 13 characters, each one
// unit wider), with a column unit of unit pixels.
GridGeometry slipGrid(int unit)
{
    static const std::array<int, 33> widths = {0, 14, 13, 37, 7, 13, 14};
    return GridGeometry(GridGeometry::measure(2.0 * unit + 0.5, unit), 2 * unit + 4, widths, 6, 1);
}

} // namespace

class TestTotalsLayout : public QObject
{
    Q_OBJECT

private slots:
    void boxesStandUnderTheAmountColumns_data();
    void boxesStandUnderTheAmountColumns();
    void totalsHaveTheRoomOfTheirBoxes_data();
    void totalsHaveTheRoomOfTheirBoxes();
};

void TestTotalsLayout::boxesStandUnderTheAmountColumns_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QRect>("debitBox");
    QTest::addColumn<QRect>("captionBox");
    QTest::addColumn<QRect>("creditBox");
    QTest::addColumn<QRect>("debitLabel");
    QTest::addColumn<QRect>("captionLabel");
    QTest::addColumn<QRect>("creditLabel");

    // A unit of 10 pixels is the font the window was drawn for: the boxes at
    // 22, 162 and 862, the labels at 19, 162 and 858.
    QTest::newRow("unit 10: the window's designed places")
        << 10 << QRect(22, 463, 141, 24) << QRect(162, 463, 701, 24) << QRect(862, 463, 141, 24)
        << QRect(19, 463, 141, 24) << QRect(162, 465, 701, 22) << QRect(858, 463, 141, 24);
    // IPAGothic at 18 pixels: a unit of 9, columns 1 and 6 at 22..148 and 778..904.
    QTest::newRow("unit 9: under the narrower columns")
        << 9 << QRect(22, 463, 127, 24) << QRect(148, 463, 631, 24) << QRect(778, 463, 127, 24)
        << QRect(19, 463, 127, 24) << QRect(148, 465, 631, 22) << QRect(774, 463, 127, 24);
}

void TestTotalsLayout::boxesStandUnderTheAmountColumns()
{
    QFETCH(int, unit);
    const GridGeometry grid = slipGrid(unit);
    QCOMPARE(grid.unit(), unit);
    const TotalsLayout layout = TotalsLayout::under(grid, 22, 463, 24);
    QTEST(layout.debitBox, "debitBox");
    QTEST(layout.captionBox, "captionBox");
    QTEST(layout.creditBox, "creditBox");
    QTEST(layout.debitLabel, "debitLabel");
    QTEST(layout.captionLabel, "captionLabel");
    QTEST(layout.creditLabel, "creditLabel");
    // Each box's right border is its neighbour's left border.
    QCOMPARE(layout.captionBox.left(), layout.debitBox.right());
    QCOMPARE(layout.creditBox.left(), layout.captionBox.right());
}

void TestTotalsLayout::totalsHaveTheRoomOfTheirBoxes_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("debitRoom");
    QTest::addColumn<int>("creditRoom");

    // From the label's right end to a pixel clear of the box's left border.
    QTest::newRow("unit 10: debit 160 - 24, credit 999 - 864") << 10 << 136 << 135;
    QTest::newRow("unit 9: debit 146 - 24, credit 901 - 780") << 9 << 122 << 121;
}

void TestTotalsLayout::totalsHaveTheRoomOfTheirBoxes()
{
    QFETCH(int, unit);
    const TotalsLayout layout = TotalsLayout::under(slipGrid(unit), 22, 463, 24);
    QTEST(TotalsLayout::textRoom(layout.debitLabel, layout.debitBox), "debitRoom");
    QTEST(TotalsLayout::textRoom(layout.creditLabel, layout.creditBox), "creditRoom");
}

QTEST_GUILESS_MAIN(TestTotalsLayout)
#include "tst_totalslayout.moc"
