/*
 * Checks how GridControl turns a list of GridColumn into its layout and cell storage. Each shown
 * column takes one unit more than its width, hidden columns take no room, widths are capped and at
 * most 32 columns are kept. Cells outside 2000 rows by 32 columns are dropped. The grids here are
 * never shown; the layout is read through gridGeometry, whose column indexes count from 1.
 */
#include "controls/GridControl.h"

#include "SlipGridColumns.h"

#include <QTest>

namespace {

// Columns 1..n with widths 1..n and headers "1".."n".
QList<GridColumn> numberedColumns(int n)
{
    QList<GridColumn> columns;
    // Column k gets width k, so it takes k + 1 units.
    for (int k = 1; k <= n; ++k)
        columns.append({.width = k, .header = QString::number(k)});
    return columns;
}

int unitsOf(const GridControl &grid, int k) { return grid.gridGeometry().columnUnits(k); }

} // namespace

class TestGridControlColumns : public QObject
{
    Q_OBJECT

private slots:
    void columnsTakeTheirWidthAndOneUnit_data();
    void columnsTakeTheirWidthAndOneUnit();
    void columnsSetAgainReplaceAllBefore();
    void columnsPastTheThirtySecondAreLeftOut();
    void columnsKeepTheirHeadersRulesAndFormats();
    void cellsOutOfRangeAreDiscarded();
};

void TestGridControlColumns::columnsTakeTheirWidthAndOneUnit_data()
{
    QTest::addColumn<QList<GridColumn>>("columns");
    QTest::addColumn<QList<int>>("units");
    // Each shown column takes width + 1 units: 13 becomes 14 and 36 becomes 37.
    QTest::newRow("slip grid 13,12,36,6,12,13") << slipGridColumns() << QList<int>{14, 13, 37, 7, 13, 14};
    QTest::newRow("description list 38,8,4 and a hidden column")
        << QList<GridColumn>{{.width = 38}, {.width = 8}, {.width = 4}, {.hidden = true}} << QList<int>{39, 9, 5, 0};
    QTest::newRow("width 0 is one unit") << QList<GridColumn>{{.width = 5}, {.width = 0}, {.width = 7}}
                                         << QList<int>{6, 1, 8};
    QTest::newRow("a hidden column takes no room whatever its width")
        << QList<GridColumn>{{.width = 5}, {.width = 12, .hidden = true}, {.width = 7}} << QList<int>{6, 0, 8};
    // 123456 is capped at 9999, plus the one unit, giving 10000.
    QTest::newRow("a width past 9999 counts as 9999") << QList<GridColumn>{{.width = 123456}} << QList<int>{10000};
}

void TestGridControlColumns::columnsTakeTheirWidthAndOneUnit()
{
    QFETCH(QList<GridColumn>, columns);
    QFETCH(QList<int>, units);
    GridControl grid;
    grid.setColumns(columns);
    // Hidden columns still count in columnCount.
    QCOMPARE(grid.columnCount(), units.size());
    // Columns follow each other without gaps, each as wide as its units.
    const GridGeometry g = grid.gridGeometry();
    int left = 0;
    for (int k = 1; k <= units.size(); ++k) {
        QCOMPARE(unitsOf(grid, k), units[k - 1]);
        QCOMPARE(g.columnLeft(k), left);
        // Pixels are units times the geometry's unit; a hidden column adds nothing, so its left
        // and right coincide.
        left += g.unit() * units[k - 1];
        QCOMPARE(g.columnRight(k), left);
    }
}

void TestGridControlColumns::columnsSetAgainReplaceAllBefore()
{
    GridControl grid;
    grid.setColumns(slipGridColumns());
    // Widths 3 and 4 give 4 and 5 units; the third slip column is gone and reports 0 units.
    grid.setColumns({{.width = 3}, {.width = 4}});
    QCOMPARE(grid.columnCount(), 2);
    QCOMPARE(unitsOf(grid, 1), 4);
    QCOMPARE(unitsOf(grid, 2), 5);
    QCOMPARE(unitsOf(grid, 3), 0);
    // The right edge of the last column lies in no column, so columnAt returns 0 there.
    QCOMPARE(grid.gridGeometry().columnAt(grid.gridGeometry().columnRight(2)), 0);
}

void TestGridControlColumns::columnsPastTheThirtySecondAreLeftOut()
{
    GridControl grid;
    grid.setColumns(numberedColumns(33));
    // The 33rd column is dropped; the last one kept is column 32, whose width of 32 gives 33
    // units.
    QCOMPARE(grid.columnCount(), 32);
    QCOMPARE(grid.columns().last().header, QStringLiteral("32"));
    QCOMPARE(unitsOf(grid, 32), 33);

    // Exactly 32 columns are all kept.
    grid.setColumns(numberedColumns(32));
    QCOMPARE(grid.columnCount(), 32);
}

void TestGridControlColumns::columnsKeepTheirHeadersRulesAndFormats()
{
    GridControl grid;
    grid.setColumns(slipGridColumns());
    QStringList headers;
    for (const GridColumn &column : grid.columns())
        headers << column.header;
    // Headers keep their half-width-space padding; the fourth, mark column has none.
    const QStringList expected = {QStringLiteral(" 借 方 金 額"), QStringLiteral(" 借 方 科 目"),
                                  QStringLiteral("           適           用"), QString(),
                                  QStringLiteral(" 貸 方 科 目"), QStringLiteral(" 貸 方 金 額")};
    QCOMPARE(headers, expected);
    QCOMPARE(grid.columns().at(0).format, GridColumn::Format::Amount0);
    QCOMPARE(grid.columns().at(2).entry, GridColumn::EntryRule::StoreOnReturn);
    QCOMPARE(grid.columns().at(4).entry, GridColumn::EntryRule::OwnerFills);
}

void TestGridControlColumns::cellsOutOfRangeAreDiscarded()
{
    GridControl grid;
    // Row 2000, column 32 is the last cell that is stored.
    grid.setCell(2000, 32, QStringLiteral("last"));
    grid.setCell(2001, 1, QStringLiteral("lost"));
    grid.setCell(1, 33, QStringLiteral("lost"));
    grid.setCell(-1, 0, QStringLiteral("lost"));
    QCOMPARE(grid.cell(2000, 32), QStringLiteral("last"));
    QCOMPARE(grid.cell(2001, 1), QString());
    QCOMPARE(grid.cell(1, 33), QString());
    const GridControl &constGrid = grid;
    // The const overload also returns empty for a negative row.
    QCOMPARE(constGrid.cell(-1, 0), QString());
    QCOMPARE(constGrid.cell(2000, 32), QStringLiteral("last"));
}

QTEST_MAIN(TestGridControlColumns)
#include "tst_gridcontrol_columns.moc"
