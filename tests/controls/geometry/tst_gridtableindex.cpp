/*
 * Checks how GridTableIndex numbers the children of a grid shown as a table. It is built from the
 * list of shown grid columns and a row count, and each child index names either a column header or
 * a cell. The cases pin down the counts and the mapping from index to child for the six-column,
 * 500-row grid. They also check the way back through headerIndex and cellIndex, and the conversion
 * between grid column numbers and table positions when a grid column is hidden. Lookups out of
 * range are expected to give std::nullopt or -1.
 */
#include "controls/geometry/GridTableIndex.h"

#include <QTest>

using Child = GridTableIndex::Child;

// Lets std::optional<Child> serve as a QTest data column, so childIndexesTellHeadersFromCells can
// fetch it and compare it with QCOMPARE.
Q_DECLARE_METATYPE(std::optional<GridTableIndex::Child>)

namespace {

// The slip's grid: six columns shown, 500 rows.
GridTableIndex slipGrid() { return GridTableIndex({1, 2, 3, 4, 5, 6}, 500); }
// A grid whose column 2 is hidden: columns 1, 3 and 4 are shown, 3 rows.
GridTableIndex gridWithHiddenColumn() { return GridTableIndex({1, 3, 4}, 3); }

} // namespace

class TestGridTableIndex : public QObject
{
    Q_OBJECT

private slots:
    void countsAreTheShownColumnsAndTheRows_data();
    void countsAreTheShownColumnsAndTheRows();
    void childIndexesTellHeadersFromCells_data();
    void childIndexesTellHeadersFromCells();
    void everyChildIndexComesBackFromWhatItNames();
    void tableColumnsMapToTheGridsColumnNumbers_data();
    void tableColumnsMapToTheGridsColumnNumbers();
};

void TestGridTableIndex::countsAreTheShownColumnsAndTheRows_data()
{
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("columnCount");
    QTest::addColumn<int>("childCount");
    // The child count is one header per column plus columns times rows. The slip gives 6 + 6 × 500
    // = 6 × 501 = 3006, and columns {1, 3, 4} with 3 rows give 3 + 3 × 3 = 12.
    QTest::newRow("the slip: 6 columns of 500 rows, with a header each") << QList<int>{1, 2, 3, 4, 5, 6} << 500 << 500
                                                                         << 6 << 6 * 501;
    QTest::newRow("a hidden column is left out") << QList<int>{1, 3, 4} << 3 << 3 << 3 << 12;
    QTest::newRow("no rows: the headers alone") << QList<int>{1, 2} << 0 << 0 << 2 << 2;
    // A negative row count is expected to clamp to zero, which leaves only the single column's
    // header as a child.
    QTest::newRow("a negative row count counts as none") << QList<int>{1} << -5 << 0 << 1 << 1;
    QTest::newRow("no columns: no children") << QList<int>{} << 10 << 10 << 0 << 0;
}

void TestGridTableIndex::countsAreTheShownColumnsAndTheRows()
{
    QFETCH(QList<int>, columns);
    QFETCH(int, rows);
    QFETCH(int, rowCount);
    QFETCH(int, columnCount);
    QFETCH(int, childCount);
    const GridTableIndex index(columns, rows);
    QCOMPARE(index.rowCount(), rowCount);
    QCOMPARE(index.columnCount(), columnCount);
    QCOMPARE(index.childCount(), childCount);
    // childAt(childCount) is one past the last valid index, so each case also checks that the
    // upper bound gives std::nullopt.
    QCOMPARE(index.childAt(childCount), std::nullopt);
}

void TestGridTableIndex::childIndexesTellHeadersFromCells_data()
{
    QTest::addColumn<int>("childIndex");
    QTest::addColumn<std::optional<Child>>("child");
    // Headers come first and carry row -1, then cells follow row by row. For an index i of 6 or
    // more, the row is (i − 6) / 6 and the column is (i − 6) % 6. For 3005 that is 2999 / 6 = 499
    // and 2999 % 6 = 5.
    QTest::newRow("0: the first column's header") << 0 << std::optional(Child{-1, 0});
    QTest::newRow("5: the last column's header") << 5 << std::optional(Child{-1, 5});
    QTest::newRow("6: the first cell of the first row") << 6 << std::optional(Child{0, 0});
    QTest::newRow("11: the last cell of the first row") << 11 << std::optional(Child{0, 5});
    QTest::newRow("12: the first cell of the second row") << 12 << std::optional(Child{1, 0});
    QTest::newRow("3005: the last cell of row 500") << 3005 << std::optional(Child{499, 5});
    QTest::newRow("3006: past the last cell") << 3006 << std::optional<Child>();
    QTest::newRow("-1: before the first child") << -1 << std::optional<Child>();
}

void TestGridTableIndex::childIndexesTellHeadersFromCells()
{
    QFETCH(int, childIndex);
    QFETCH(std::optional<Child>, child);
    const GridTableIndex index = slipGrid();
    QCOMPARE(index.childAt(childIndex), child);
    if (!child)
        return;
    // Round trip: a header goes back through headerIndex(column) and a cell through cellIndex(row,
    // column), and either must give the child index it came from.
    const int back = child->isHeader() ? index.headerIndex(child->column) : index.cellIndex(child->row, child->column);
    QCOMPARE(back, childIndex);
}

void TestGridTableIndex::everyChildIndexComesBackFromWhatItNames()
{
    const GridTableIndex index = gridWithHiddenColumn();
    // Walks all 12 children of the grid with a hidden column, so the round trip holds for its 3
    // headers and its 9 cells alike.
    for (int i = 0; i < index.childCount(); ++i) {
        const std::optional<Child> child = index.childAt(i);
        QVERIFY2(child, qPrintable(QString::number(i)));
        const int back = child->isHeader() ? index.headerIndex(child->column) : index.cellIndex(child->row, child->column);
        QCOMPARE(back, i);
    }
    // Row 3 and column 3 are one past the 3 rows and 3 table columns, and row -1 lies before them.
    // Each is expected to give -1, as is headerIndex(3), rather than a child index.
    QCOMPARE(index.cellIndex(3, 0), -1);
    QCOMPARE(index.cellIndex(0, 3), -1);
    QCOMPARE(index.cellIndex(-1, 0), -1);
    QCOMPARE(index.headerIndex(3), -1);
}

void TestGridTableIndex::tableColumnsMapToTheGridsColumnNumbers_data()
{
    QTest::addColumn<int>("gridColumn");
    QTest::addColumn<int>("tableColumn");
    QTest::newRow("grid column 1 is table column 0") << 1 << 0;
    // Table columns are positions in the shown list {1, 3, 4}. Grid column 2 is not in that list,
    // so it has no table column.
    QTest::newRow("the hidden grid column 2 has none") << 2 << -1;
    QTest::newRow("grid column 3 is table column 1, after the hidden one") << 3 << 1;
    QTest::newRow("grid column 4 is table column 2") << 4 << 2;
    // Grid column 0, which the case name calls no current cell, must also map to -1.
    QTest::newRow("grid column 0 (no current cell) has none") << 0 << -1;
}

void TestGridTableIndex::tableColumnsMapToTheGridsColumnNumbers()
{
    QFETCH(int, gridColumn);
    QFETCH(int, tableColumn);
    const GridTableIndex index = gridWithHiddenColumn();
    QCOMPARE(index.tableColumn(gridColumn), tableColumn);
    // gridColumn is checked as the inverse only where a table column exists, because -1 has no
    // grid column to return.
    if (tableColumn >= 0)
        QCOMPARE(index.gridColumn(tableColumn), gridColumn);
}

QTEST_GUILESS_MAIN(TestGridTableIndex)
#include "tst_gridtableindex.moc"
