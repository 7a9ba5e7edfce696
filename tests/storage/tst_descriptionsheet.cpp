/*
 * Tests DescriptionSheet, which lays the 45 description cells of the settings panel out as list
 * rows counted from 1, running down each 15-cell panel column before the next. fromCells builds a
 * sheet from stored cells, listText shows a row's text, colour caption, code and colour choice in
 * columns 1 to 4, registerDescription and removeDescription edit one row, and toCells gives back
 * 45 cells, one per row. A colourIndex of 1 to 9 appears as choice 0 to 8; other indexes show no
 * caption or choice yet survive the round trip.
 */
#include "storage/DescriptionSheet.h"

#include <QTest>

#include <limits>

using SettingsFiles::DescriptionCell;

namespace {
// 45 empty cells, then the given ones put at their rows (counted from 1).
QList<DescriptionCell> cellsWith(const QList<QPair<int, DescriptionCell>> &filled)
{
    // Row k goes to index k - 1; rows left out stay default, empty cells.
    QList<DescriptionCell> cells(DescriptionSheet::kRows);
    for (const auto &[row, cell] : filled)
        cells[row - 1] = cell;
    return cells;
}

void compareCell(const DescriptionCell &actual, const DescriptionCell &expected)
{
    QCOMPARE(actual.text, expected.text);
    QCOMPARE(actual.colourIndex, expected.colourIndex);
    QCOMPARE(actual.code, expected.code);
}
} // namespace

// The description editor's rows: the panel's cells down each column, what
// the list shows of them and the cells they give back.
class TestDescriptionSheet : public QObject
{
    Q_OBJECT

private slots:
    void descriptionsOfTheFirstPanelColumnFillTheFirstRows();
    void rowsRunDownEachPanelColumn_data();
    void rowsRunDownEachPanelColumn();
    void listShowsTheColourCaptionAndChoice_data();
    void listShowsTheColourCaptionAndChoice();
    void cellWithoutCaptionIsAnEmptyRow();
    void registerIsRefusedWithoutTextOrRow_data();
    void registerIsRefusedWithoutTextOrRow();
    void removeIsRefusedWithoutARow_data();
    void removeIsRefusedWithoutARow();
    void registeredDescriptionGoesToItsCell();
    void registerWithoutAChoiceKeepsTheRowsColour();
    void removedDescriptionLeavesAnEmptyCellAndTheOthersInPlace();
    void unknownColourIndexRoundTripsWithAnEmptyCaption_data();
    void unknownColourIndexRoundTripsWithAnEmptyCaption();
    void shortOrLongCellListsGiveFortyFiveRows();
};

void TestDescriptionSheet::descriptionsOfTheFirstPanelColumnFillTheFirstRows()
{
    QList<QPair<int, DescriptionCell>> filled;
    for (int row = 1; row <= 5; ++row)
        filled.append({row, {QStringLiteral("適用%1").arg(row), row, QString::number(10 + row)}});
    const DescriptionSheet sheet = DescriptionSheet::fromCells(cellsWith(filled));
    for (int row = 1; row <= 5; ++row) {
        QCOMPARE(sheet.listText(row, 1), QStringLiteral("適用%1").arg(row));
        QCOMPARE(sheet.listText(row, 3), QString::number(10 + row));
        // Column 4 shows the choice, the colour index minus one: row 3 with index 3 shows "2".
        QCOMPARE(sheet.listText(row, 4), QString::number(row - 1));
    }
    for (int row = 6; row <= 45; ++row) {
        // Rows past the filled ones are empty and show nothing in any column.
        QVERIFY2(sheet.row(row).isEmpty(), qPrintable(QString::number(row)));
        for (int column = 1; column <= 4; ++column)
            QCOMPARE(sheet.listText(row, column), QString());
    }
}

void TestDescriptionSheet::rowsRunDownEachPanelColumn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QPoint>("panelCell");
    QTest::newRow("first") << 1 << QPoint(1, 1);
    QTest::newRow("foot of column 1") << 15 << QPoint(1, 15);
    // Row r sits at panel column (r - 1) / 15 + 1 and panel row (r - 1) % 15 + 1, so row 18 gives
    // (2, 3).
    QTest::newRow("head of column 2") << 16 << QPoint(2, 1);
    QTest::newRow("column 2 row 3") << 18 << QPoint(2, 3);
    QTest::newRow("head of column 3") << 31 << QPoint(3, 1);
    QTest::newRow("last") << 45 << QPoint(3, 15);
    // Row 0 and rows past 45 have no panel cell and give QPoint(0, 0).
    QTest::newRow("no row") << 0 << QPoint(0, 0);
    QTest::newRow("past the last") << 46 << QPoint(0, 0);
}

void TestDescriptionSheet::rowsRunDownEachPanelColumn()
{
    QFETCH(int, row);
    QFETCH(QPoint, panelCell);
    QCOMPARE(DescriptionSheet::panelCellOfRow(row), panelCell);
    // Rows without a panel cell have no sheet row to fill.
    if (!DescriptionSheet::isRow(row))
        return;
    // The cell of that row comes in as the row and goes back to the same cell.
    const DescriptionCell cell{QStringLiteral("家賃"), 2, QStringLiteral("12")};
    const DescriptionSheet sheet = DescriptionSheet::fromCells(cellsWith({{row, cell}}));
    QCOMPARE(sheet.listText(row, 1), QStringLiteral("家賃"));
    // Colour index 2 shows the caption オレンジ.
    QCOMPARE(sheet.listText(row, 2), QStringLiteral("オレンジ"));
    QCOMPARE(sheet.listText(row, 3), QStringLiteral("12"));
    const QList<DescriptionCell> back = sheet.toCells();
    QCOMPARE(back.size(), 45);
    // Only the filled row comes back non-empty, at the same index it went in.
    for (int k = 1; k <= 45; ++k)
        compareCell(back.at(k - 1), k == row ? cell : DescriptionCell{});
}

void TestDescriptionSheet::listShowsTheColourCaptionAndChoice_data()
{
    QTest::addColumn<int>("colourIndex");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("choice");
    // Captions follow the nine colour indexes in order; the choice text is the index minus one.
    QTest::newRow("1") << 1 << QStringLiteral("シアン") << QStringLiteral("0");
    QTest::newRow("2") << 2 << QStringLiteral("オレンジ") << QStringLiteral("1");
    QTest::newRow("3") << 3 << QStringLiteral("きみどり") << QStringLiteral("2");
    QTest::newRow("4") << 4 << QStringLiteral("みずいろ") << QStringLiteral("3");
    QTest::newRow("5") << 5 << QStringLiteral("きいろ") << QStringLiteral("4");
    QTest::newRow("6") << 6 << QStringLiteral("ぴんく") << QStringLiteral("5");
    QTest::newRow("7") << 7 << QStringLiteral("グレー") << QStringLiteral("6");
    QTest::newRow("8") << 8 << QStringLiteral("赤") << QStringLiteral("7");
    QTest::newRow("9") << 9 << QStringLiteral("薄い灰色") << QStringLiteral("8");
}

void TestDescriptionSheet::listShowsTheColourCaptionAndChoice()
{
    QFETCH(int, colourIndex);
    QFETCH(QString, caption);
    QFETCH(QString, choice);
    const DescriptionSheet sheet = DescriptionSheet::fromCells(
        cellsWith({{7, {QStringLiteral("売上"), colourIndex, QStringLiteral("5")}}}));
    QCOMPARE(sheet.listText(7, 2), caption);
    QCOMPARE(sheet.listText(7, 4), choice);
    // colourChoice and colourCaption both work in choices, that is index - 1.
    QCOMPARE(sheet.row(7).colourChoice(), colourIndex - 1);
    QCOMPARE(DescriptionSheet::colourCaption(colourIndex - 1), caption);
}

void TestDescriptionSheet::cellWithoutCaptionIsAnEmptyRow()
{
    const DescriptionSheet sheet
        = DescriptionSheet::fromCells(cellsWith({{3, {QString(), 4, QStringLiteral("77")}}}));
    QVERIFY(sheet.row(3).isEmpty());
    QCOMPARE(sheet.listText(3, 2), QString());
    QCOMPARE(sheet.listText(3, 3), QString());
    // toCells gives such a cell back as a default cell, without its code and colour.
    compareCell(sheet.toCells().at(2), DescriptionCell{});
}

void TestDescriptionSheet::registerIsRefusedWithoutTextOrRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    // Empty text is refused even on a real row.
    QTest::newRow("empty text") << 2 << QString();
    QTest::newRow("no row chosen") << 0 << QStringLiteral("新しい適用");
    QTest::newRow("past the last row") << 46 << QStringLiteral("新しい適用");
}

void TestDescriptionSheet::registerIsRefusedWithoutTextOrRow()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    const DescriptionCell old{QStringLiteral("旧"), 6, QStringLiteral("8")};
    DescriptionSheet sheet = DescriptionSheet::fromCells(cellsWith({{2, old}}));
    // A refused register returns false and leaves every cell as it was, row 2 included.
    QVERIFY(!sheet.registerDescription(row, text, QStringLiteral("99"), 3));
    const QList<DescriptionCell> cells = sheet.toCells();
    for (int k = 1; k <= 45; ++k)
        compareCell(cells.at(k - 1), k == 2 ? old : DescriptionCell{});
}

void TestDescriptionSheet::removeIsRefusedWithoutARow_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("no row chosen") << 0;
    QTest::newRow("past the last row") << 46;
}

void TestDescriptionSheet::removeIsRefusedWithoutARow()
{
    QFETCH(int, row);
    const DescriptionCell kept{QStringLiteral("残る"), 1, QStringLiteral("1")};
    // Cells at both ends of the sheet are checked to stay untouched.
    DescriptionSheet sheet = DescriptionSheet::fromCells(cellsWith({{1, kept}, {45, kept}}));
    QVERIFY(!sheet.removeDescription(row));
    compareCell(sheet.toCells().at(0), kept);
    compareCell(sheet.toCells().at(44), kept);
}

void TestDescriptionSheet::registeredDescriptionGoesToItsCell()
{
    DescriptionSheet sheet
        = DescriptionSheet::fromCells(cellsWith({{1, {QStringLiteral("現金売上"), 1, QStringLiteral("11")}}}));
    // Choice 4 is stored as colour index 5, shown as きいろ, and row 20 is panel cell (2, 5).
    QVERIFY(sheet.registerDescription(20, QStringLiteral("水道光熱費"), QStringLiteral("31"), 4));
    QCOMPARE(sheet.listText(20, 1), QStringLiteral("水道光熱費"));
    QCOMPARE(sheet.listText(20, 2), QStringLiteral("きいろ"));
    QCOMPARE(sheet.listText(20, 3), QStringLiteral("31"));
    // Column 4 shows the choice given, not the stored index.
    QCOMPARE(sheet.listText(20, 4), QStringLiteral("4"));
    const QList<DescriptionCell> cells = sheet.toCells();
    compareCell(cells.at(19), DescriptionCell{QStringLiteral("水道光熱費"), 5, QStringLiteral("31")});
    compareCell(cells.at(0), DescriptionCell{QStringLiteral("現金売上"), 1, QStringLiteral("11")});
    QCOMPARE(DescriptionSheet::panelCellOfRow(20), QPoint(2, 5));
}

void TestDescriptionSheet::registerWithoutAChoiceKeepsTheRowsColour()
{
    DescriptionSheet sheet
        = DescriptionSheet::fromCells(cellsWith({{4, {QStringLiteral("旧"), 8, QStringLiteral("1")}}}));
    // std::nullopt keeps the row's stored colour index 8.
    QVERIFY(sheet.registerDescription(4, QStringLiteral("新"), QStringLiteral("2"), std::nullopt));
    compareCell(sheet.toCells().at(3), DescriptionCell{QStringLiteral("新"), 8, QStringLiteral("2")});
    // A choice outside the nine colours is no choice either.
    QVERIFY(sheet.registerDescription(4, QStringLiteral("新"), QStringLiteral("2"), 9));
    QCOMPARE(sheet.toCells().at(3).colourIndex, 8);
    // Choice 0 is the lowest valid one and stores index 1.
    QVERIFY(sheet.registerDescription(4, QStringLiteral("新"), QStringLiteral("2"), 0));
    QCOMPARE(sheet.toCells().at(3).colourIndex, 1);
}

void TestDescriptionSheet::removedDescriptionLeavesAnEmptyCellAndTheOthersInPlace()
{
    QList<QPair<int, DescriptionCell>> filled;
    for (int row : {1, 2, 16, 17, 31, 45})
        filled.append({row, {QStringLiteral("適用%1").arg(row), row % 9 + 1, QString::number(row)}});
    const QList<DescriptionCell> before = cellsWith(filled);
    DescriptionSheet sheet = DescriptionSheet::fromCells(before);
    // Row 16 is the head of panel column 2.
    QVERIFY(sheet.removeDescription(16));
    QVERIFY(sheet.row(16).isEmpty());
    QCOMPARE(sheet.listText(16, 1), QString());
    const QList<DescriptionCell> after = sheet.toCells();
    QCOMPARE(after.size(), 45);
    for (int k = 1; k <= 45; ++k)
        compareCell(after.at(k - 1), k == 16 ? DescriptionCell{} : before.at(k - 1));
}

void TestDescriptionSheet::unknownColourIndexRoundTripsWithAnEmptyCaption_data()
{
    QTest::addColumn<int>("colourIndex");
    QTest::newRow("no colour") << 0;
    QTest::newRow("one past the last") << 10;
    QTest::newRow("negative") << -3;
    // The int extremes are included; at the lowest, index - 1 would overflow.
    QTest::newRow("highest") << std::numeric_limits<int>::max();
    QTest::newRow("lowest") << std::numeric_limits<int>::min();
}

void TestDescriptionSheet::unknownColourIndexRoundTripsWithAnEmptyCaption()
{
    QFETCH(int, colourIndex);
    const DescriptionCell damaged{QStringLiteral("壊れた色"), colourIndex, QStringLiteral("9")};
    DescriptionSheet sheet = DescriptionSheet::fromCells(cellsWith({{30, damaged}}));
    // An unknown index gives choice -1, no caption and no choice text, while the text still shows.
    QCOMPARE(sheet.row(30).colourChoice(), -1);
    QCOMPARE(sheet.listText(30, 1), QStringLiteral("壊れた色"));
    QCOMPARE(sheet.listText(30, 2), QString());
    QCOMPARE(sheet.listText(30, 4), QString());
    // toCells returns the unknown index unchanged.
    compareCell(sheet.toCells().at(29), damaged);
    // Registering without a choice keeps the index it came with.
    QVERIFY(sheet.registerDescription(30, QStringLiteral("直した"), QStringLiteral("9"), std::nullopt));
    // With no choice given, register keeps the raw index rather than resetting it.
    QCOMPARE(sheet.toCells().at(29).colourIndex, colourIndex);
}

void TestDescriptionSheet::shortOrLongCellListsGiveFortyFiveRows()
{
    // An empty list still gives 45 empty rows.
    const DescriptionSheet none = DescriptionSheet::fromCells({});
    QCOMPARE(none.toCells().size(), 45);
    QList<DescriptionCell> many(50, DescriptionCell{QStringLiteral("多"), 2, QStringLiteral("1")});
    // Of 50 cells only the first 45 are used: row 45 shows the 45th cell and row 46 reads empty.
    const DescriptionSheet sheet = DescriptionSheet::fromCells(many);
    QCOMPARE(sheet.toCells().size(), 45);
    QCOMPARE(sheet.listText(45, 1), QStringLiteral("多"));
    QCOMPARE(sheet.listText(46, 1), QString());
}

QTEST_GUILESS_MAIN(TestDescriptionSheet)
#include "tst_descriptionsheet.moc"
