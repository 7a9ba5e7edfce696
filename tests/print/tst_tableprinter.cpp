#include "print/PrintText.h"
#include "print/TablePrinter.h"

#include "MonospacedSurface.h"
#include "SurfaceDescription.h"

#include "platform/RecordingSurface.h"

#include <QTest>

using Op = RecordingSurface::Op;

namespace {

// Both the layout and the tests that measure text use this font, so measured widths match the
// printer's. On this surface a full-width character is as wide as the point size and a half-width
// one is half that: 10 and 5 at size 10, or 9 and 4.5 at size 9.
const QString tableFont = QStringLiteral("ヒラギノ明朝 Pro W3");

// A4 at 72 dpi.
constexpr int a4Width = 595;
constexpr int a4Height = 842;

// The slip's table: six columns, 45 lines on every page, rows at size 9.
TablePrinter::Layout slipLayout()
{
    // pageOffset (0, 50) plus the 50-point drop that lines and placed text take puts every table y
    // 100 below its table coordinate, which is why the expectations below add 100.
    TablePrinter::Layout layout;
    layout.pageOffset = QPoint(0, 50);
    // The first value is for page 1 and the second for later pages; the table top is that space
    // plus 20, so 40 here.
    layout.headingSpace = {20, 20};
    layout.linesPerPage = {45, 45};
    // Each entry is {size, caption, placement}. open() makes a column (size + 2) × unit wide, so
    // at unit 6 these are 84, 66, 198, 48, 66 and 84, which total 546.
    layout.columns = {
        {12, QStringLiteral("借方金額"), CellPlacement::DigitCells},
        {9, QStringLiteral("借方科目"), CellPlacement::Spread},
        {31, QStringLiteral("適用"), CellPlacement::Left},
        {6, QStringLiteral(" "), CellPlacement::Left},
        {9, QStringLiteral("貸方科目"), CellPlacement::Spread},
        {12, QStringLiteral("貸方金額"), CellPlacement::DigitCells},
    };
    layout.fontName = tableFont;
    // Size 10 gives a table unit of 6 and a row height of 12; captions and row cells print one
    // size smaller, at 9.
    layout.fontSize = 10;
    return layout;
}

// Keeps only text items whose string matches exactly, in recorded order; used to count captions
// within part of a recording.
QList<RecordingSurface::Item> textsOf(const QList<RecordingSurface::Item> &items, const QString &text)
{
    QList<RecordingSurface::Item> found;
    for (const RecordingSurface::Item &item : items)
        if (item.op == Op::Text && item.text == text)
            found.append(item);
    return found;
}

// Turns each recorded text item into "text x,y" from its start point, in drawing order, so whole
// rows compare as one list. An empty string gives " x,y".
QStringList textPositions(const RecordingSurface &surface)
{
    QStringList positions;
    for (const RecordingSurface::Item &item : surface.items(Op::Text))
        positions.append(QStringLiteral("%1 %2,%3").arg(item.text).arg(item.x1).arg(item.y1));
    return positions;
}

// Builds black line items from {x1, y1, x2, y2} lists and describes them the same way the
// surface's items are described, so expected grids can be written as plain coordinates.
QStringList lines(const QList<QList<int>> &ends)
{
    QList<RecordingSurface::Item> items;
    for (const QList<int> &e : ends)
        items.append(SurfaceDescription::lineItem(e.at(0), e.at(1), e.at(2), e.at(3), Qt::black));
    return SurfaceDescription::describeAll(items);
}

} // namespace

// Each slot runs on a fresh surface. A slot with a _data partner runs once for each row that
// partner adds.
class TestTablePrinter : public QObject
{
    Q_OBJECT

private slots:
    void tableUnitIsHalfASquarePlusOne();
    void columnsAreTwoUnitsWiderThanTheirSize_data();
    void columnsAreTwoUnitsWiderThanTheirSize();
    void tableIsCentredOnThePage_data();
    void tableIsCentredOnThePage();
    void rowsStandOnSuccessiveLinesBelowTheHeader();
    void fullPageBreaksBeforeTheNextRow();
    void laterPagesUseTheirOwnHeadingSpaceAndLineCount();
    void finishedPageDrawsHeaderAndBodyBoxes();
    void headerCaptionsAreCentredInTheirColumns();
    void headerCaptionsStopAtTheFirstEmptyOne();
    void digitCellsEndEightyPointsRight_data();
    void digitCellsEndEightyPointsRight();
    void spreadTextFillsSixtyPoints_data();
    void spreadTextFillsSixtyPoints();
    void rowCellsArePlacedByColumn();
    void shortRowPrintsEmptyCells();
    void plainColumnIsLeftBlank();
    void rightPlacedTextEndsInsetLeftOfThePoint_data();
    void rightPlacedTextEndsInsetLeftOfThePoint();
    void rightColumnCellsEndInsideTheirRightRule_data();
    void rightColumnCellsEndInsideTheirRightRule();
    void reopeningForgetsTheEarlierColumns();
    void pageOffsetMovesEveryItem();
    void linesAndPlacedTextLieFiftyLower();
    void centredTextSitsHalfACharacterBelowTheMiddle_data();
    void centredTextSitsHalfACharacterBelowTheMiddle();
    void rightAlignedTextEndsAtX();
    void ruledBoxHasARuleAfterEachColumn();
};

// The unit is trunc(w / 2 + 1), where w is the width of the full-width square at the table size:
// 10 / 2 + 1 = 6. The row height is trunc(1.25 × 10) = 12.
void TestTablePrinter::tableUnitIsHalfASquarePlusOne()
{
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(slipLayout());

    // The expectation measures the square itself, so the surface font must be set to the table
    // size first.
    surface.setFont(tableFont, 10);
    QCOMPARE(printer.tableUnit(), PrintText::trunc(surface.textWidth(QStringLiteral("■")) / 2 + 1));
    QCOMPARE(printer.tableUnit(), 6);
    QCOMPARE(printer.rowHeight(), 12);
    QCOMPARE(printer.pageWidth(), a4Width);
}

void TestTablePrinter::columnsAreTwoUnitsWiderThanTheirSize_data()
{
    // offsets has one more entry than there are sizes: the running sum of the widths, starting at
    // 0.
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("offsets");

    QTest::newRow("12;9;31;6;9;12 at unit 6")
        << QList<int>{12, 9, 31, 6, 9, 12} << QList<int>{84, 66, 198, 48, 66, 84}
        << QList<int>{0, 84, 150, 348, 396, 462, 546};
    QTest::newRow("one column of size 1") << QList<int>{1} << QList<int>{18} << QList<int>{0, 18};
    // After a size of 0 no further width is recorded, and the remaining offset entries stay 0.
    QTest::newRow("a size of 0 ends the widths")
        << QList<int>{5, 0, 7} << QList<int>{42} << QList<int>{0, 42, 0, 0};
}

void TestTablePrinter::columnsAreTwoUnitsWiderThanTheirSize()
{
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, offsets);

    TablePrinter::Layout layout = slipLayout();
    layout.columns.clear();
    // Only the sizes vary; caption and placement do not affect widths, and the unit stays 6 from
    // the layout's font size.
    for (int size : sizes)
        layout.columns.append({size, QStringLiteral("x"), CellPlacement::Left});
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(layout);

    QCOMPARE(printer.columnWidths(), widths);
    QCOMPARE(printer.columnOffsets(), offsets);
}

void TestTablePrinter::tableIsCentredOnThePage_data()
{
    // The left edge is (pageWidth − 546) / 2 truncated toward zero. The expected right edges equal
    // (pageWidth + 546) / 2 truncated: (595 + 546) / 2 = 570.5 → 570, and (501 + 546) / 2 = 523.5
    // → 523.
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");

    QTest::newRow("A4: (595 - 546) / 2 = 24.5 truncates to 24") << 595 << 24 << 570;
    QTest::newRow("even margin: 600 gives 27") << 600 << 27 << 573;
    QTest::newRow("narrow page: -22.5 truncates toward zero") << 501 << -22 << 523;
}

void TestTablePrinter::tableIsCentredOnThePage()
{
    QFETCH(int, pageWidth);
    QFETCH(int, left);
    QFETCH(int, right);

    MonospacedSurface surface(pageWidth, a4Height);
    TablePrinter printer(surface);
    printer.open(slipLayout());

    QCOMPARE(printer.tableLeft(), left);
    QCOMPARE(printer.tableRight(), right);
    QCOMPARE(printer.tableTop(), 40);
    QCOMPARE(printer.pageNumber(), 1);
    QCOMPARE(printer.lineOnPage(), 1);
}

void TestTablePrinter::rowsStandOnSuccessiveLinesBelowTheHeader()
{
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(slipLayout());
    const int th = 12; // 1.25 × 10, truncated

    for (int n = 2; n <= 4; ++n) {
        // addRow returns the page the row landed on. Each call moves to the next line, so the call
        // for n leaves line n current.
        QCOMPARE(printer.addRow({QString(), QString(), QStringLiteral("row%1").arg(n)}), 1);
        QCOMPARE(printer.lineOnPage(), n);
        const RecordingSurface::Item *item = surface.findText(QStringLiteral("row%1").arg(n));
        QVERIFY(item);
        // Column 3 starts 150 points into the table; the page offset y is 50.
        QCOMPARE(item->x1, 24 + 150 + 4 + 3);
        // The x adds a 4-point cell inset and the 3-point shift of Left text. The baseline sits 2
        // above the bottom of line n: tableTop + th × n − 2, then 50 for the offset and 50 for the
        // drop.
        QCOMPARE(item->y1, 40 + th * n - 2 + 50 + 50);
    }
}

void TestTablePrinter::fullPageBreaksBeforeTheNextRow()
{
    MonospacedSurface surface(a4Width, a4Height);
    int newPages = 0;
    qsizetype itemsBeforeBreak = -1;
    // The callback runs each time a page after the first begins; recording the item count there
    // marks where page 1's drawing ends.
    TablePrinter printer(surface, [&] {
        ++newPages;
        itemsBeforeBreak = surface.items().size();
    });
    printer.open(slipLayout());
    const int th = 12; // 1.25 × 10, truncated

    for (int row = 1; row <= 44; ++row)
        QCOMPARE(printer.addRow({QString(), QString(), QStringLiteral("row%1").arg(row)}), 1);
    QCOMPARE(printer.lineOnPage(), 45);
    QCOMPARE(newPages, 0);
    // Captions are drawn only when a page is finished, so none exist yet.
    QVERIFY(textsOf(surface.items(), QStringLiteral("借方金額")).isEmpty());

    QCOMPARE(printer.addRow({QString(), QString(), QStringLiteral("row45")}), 2);
    QCOMPARE(newPages, 1);
    QCOMPARE(printer.pageNumber(), 2);
    QCOMPARE(printer.lineOnPage(), 2);

    // Page 1's grid went down to the bottom of line 45 before the new page.
    const QList<RecordingSurface::Item> page1 = surface.items().mid(0, itemsBeforeBreak);
    // Bottom rule of page 1's body: 40 + 45 × 12 + 100 = 680.
    const QString bodyBottom = SurfaceDescription::describe(
        SurfaceDescription::lineItem(24, 40 + 45 * th + 100, 570, 40 + 45 * th + 100, Qt::black));
    QVERIFY(SurfaceDescription::describeAll(page1).contains(bodyBottom));
    QCOMPARE(textsOf(page1, QStringLiteral("借方金額")).size(), 1);

    const RecordingSurface::Item *row45 = surface.findText(QStringLiteral("row45"));
    QVERIFY(row45);
    QCOMPARE(row45->y1, 40 + th * 2 - 2 + 100);

    // Page 2 gets its own header when it is finished.
    printer.finishPage(printer.lineOnPage());
    const QList<RecordingSurface::Item> page2 = surface.items().mid(itemsBeforeBreak);
    QCOMPARE(textsOf(page2, QStringLiteral("借方金額")).size(), 1);
    QCOMPARE(textsOf(page2, QStringLiteral("貸方金額")).size(), 1);
    const QString page2Bottom = SurfaceDescription::describe(
        SurfaceDescription::lineItem(24, 40 + 2 * th + 100, 570, 40 + 2 * th + 100, Qt::black));
    QVERIFY(SurfaceDescription::describeAll(page2).contains(page2Bottom));
}

void TestTablePrinter::laterPagesUseTheirOwnHeadingSpaceAndLineCount()
{
    TablePrinter::Layout layout = slipLayout();
    layout.headingSpace = {20, 35};
    layout.linesPerPage = {3, 4};
    MonospacedSurface surface(a4Width, a4Height);
    int newPages = 0;
    TablePrinter printer(surface, [&] { ++newPages; });
    printer.open(layout);

    QList<int> pages;
    for (int row = 1; row <= 6; ++row)
        pages.append(printer.addRow({QStringLiteral("%1").arg(row)}));

    // Two rows on page 1 (3 lines), three on page 2 (4 lines), then page 3.
    QCOMPARE(pages, (QList<int>{1, 1, 2, 2, 2, 3}));
    QCOMPARE(newPages, 2);
    // The third page uses the later heading space: 35 + 20 = 55.
    QCOMPARE(printer.tableTop(), 35 + 20);
}

void TestTablePrinter::finishedPageDrawsHeaderAndBodyBoxes()
{
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(slipLayout());
    const int th = 12; // 1.25 × 10, truncated
    printer.finishPage(3);

    const int top = 40 + 100;
    const int header = top + th;
    const int bottom = top + 3 * th;
    // Each box is drawn as its top rule, then its bottom rule, then one vertical rule at each
    // column boundary from 24 to 570, header box first. The header's bottom rule is drawn again as
    // the body's top.
    const QStringList expected = lines({
        {24, top, 570, top}, {24, header, 570, header}, {24, top, 24, header},
        {108, top, 108, header}, {174, top, 174, header}, {372, top, 372, header},
        {420, top, 420, header}, {486, top, 486, header}, {570, top, 570, header},
        {24, header, 570, header}, {24, bottom, 570, bottom}, {24, header, 24, bottom},
        {108, header, 108, bottom}, {174, header, 174, bottom}, {372, header, 372, bottom},
        {420, header, 420, bottom}, {486, header, 486, bottom}, {570, header, 570, bottom},
    });
    // withoutText drops the captions so only the rules are compared, in drawing order.
    QCOMPARE(SurfaceDescription::describeAll(SurfaceDescription::withoutText(surface)), expected);
    QCOMPARE(printer.lineOnPage(), 2);
}

void TestTablePrinter::headerCaptionsAreCentredInTheirColumns()
{
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(slipLayout());
    const int th = 12; // 1.25 × 10, truncated
    // Draws the six captions in column order along with the grid.
    printer.finishPage(2);

    // Captions print at size 9: a full-width character is 9 points wide.
    surface.setFont(tableFont, 9);
    QCOMPARE(surface.textWidth(QStringLiteral("借方金額")), 36.0);
    // Box 40..50 high; hw 9 leaves half a point above, truncated to 0.
    const int baseline = (40 + th - 2) - 0;

    const QList<RecordingSurface::Item> texts = surface.items(Op::Text);
    // No row was added, so the only texts are the captions.
    QCOMPARE(texts.size(), 6);
    // Column 1: box 24..112, text 36 wide; then 3 right, offset 0, 50 lower.
    QCOMPARE(texts.at(0).text, QStringLiteral("借方金額"));
    // 26 = (88 − 36) / 2 centres the caption in its 88-point box.
    QCOMPARE(texts.at(0).x1, 24 + 26 + 3);
    // Captions share the 100-point drop of table text.
    QCOMPARE(texts.at(0).y1, baseline + 100);
    // One size below the layout's 10.
    QCOMPARE(texts.at(0).fontSize, 9.0);
    // Column 3: box 174..376, "適用" 18 wide.
    QCOMPARE(texts.at(2).text, QStringLiteral("適用"));
    // (202 − 18) / 2 = 92.
    QCOMPARE(texts.at(2).x1, 174 + 92 + 3);
    // The one-space caption of column 4 is drawn too.
    QCOMPARE(texts.at(3).text, QStringLiteral(" "));
    QCOMPARE(texts.at(5).text, QStringLiteral("貸方金額"));
    // 486 is column 6's left rule, and the 26 matches column 1 because the widths are equal.
    QCOMPARE(texts.at(5).x1, 486 + 26 + 3);
}

void TestTablePrinter::headerCaptionsStopAtTheFirstEmptyOne()
{
    TablePrinter::Layout layout = slipLayout();
    // With column 3's caption empty, caption drawing stops there, even though columns 4 to 6 have
    // captions.
    layout.columns[2].caption.clear();
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(layout);
    printer.finishPage(2);

    const QList<RecordingSurface::Item> texts = surface.items(Op::Text);
    // Only columns 1 and 2 get a caption.
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(1).text, QStringLiteral("借方科目"));
}

void TestTablePrinter::digitCellsEndEightyPointsRight_data()
{
    QTest::addColumn<QString>("text");
    // A character takes one cell if half-width and two if full-width. With n cells of width c, the
    // first starts at x + 80 − (n + 1) × c and the last ends at x + 80 − c; baselines are 200 + 11
    // + 50 = 261. For 1,234: 187 − 6 × 5 = 157.
    QTest::addColumn<QStringList>("expected");

    // At size 10 a digit cell is 5 points; x = 100 + offset 7 + 80 = 187.
    QTest::newRow("1,234: five cells from x + 80 - 30, the last ending at x + 75")
        << QStringLiteral("1,234")
        << QStringList{"1 157,261", ", 162,261", "2 167,261", "3 172,261", "4 177,261"};
    // Four cells: 187 − 25 = 162, then 162 + 10 = 172.
    QTest::newRow("full-width characters take two cells each")
        << QStringLiteral("１２") << QStringList{"１ 162,261", "２ 172,261"};
    // △ takes two cells and 5 takes one: 187 − 20 = 167.
    QTest::newRow("mixed widths") << QStringLiteral("△5")
                                  << QStringList{"△ 167,261", "5 177,261"};
    QTest::newRow("empty text draws nothing") << QString() << QStringList{};
}

void TestTablePrinter::digitCellsEndEightyPointsRight()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    // The offset is set directly, without open(), so no table layout is involved.
    printer.setPageOffset(QPoint(7, 11));
    surface.setFont(tableFont, 10);
    // Confirms the 5-point digit cell at size 10 that the expected positions assume.
    QCOMPARE(surface.textWidth(QStringLiteral("00")), 10.0);
    // Each character is drawn as its own item at its cell's left edge.
    printer.drawTextAligned(100, 200, text, CellPlacement::DigitCells);

    QCOMPARE(textPositions(surface), expected);
}

void TestTablePrinter::spreadTextFillsSixtyPoints_data()
{
    QTest::addColumn<QString>("text");
    // With n > 1 characters, the first starts at x and the rest step by (60 − width of the last) /
    // (n − 1), each position truncated. One character sits at x + (60 − width) / 2. Examples: 50 /
    // 3 gives 107, 123, 140, 157, and for 現金A, 55 / 2 = 27.5 gives 134 and 162.
    QTest::addColumn<QStringList>("expected");

    // At size 10; x = 100 + offset 7 = 107, baseline 200 + 11 + 50.
    QTest::newRow("one character is centred in the 60 points")
        << QStringLiteral("東") << QStringList{"東 132,261"};
    QTest::newRow("one half-width character") << QStringLiteral("A") << QStringList{"A 134,261"};
    QTest::newRow("two characters: first at x, second ending at x + 60")
        << QStringLiteral("現金") << QStringList{"現 107,261", "金 157,261"};
    QTest::newRow("four characters at steps of 50 / 3, truncated")
        << QStringLiteral("普通預金")
        << QStringList{"普 107,261", "通 123,261", "預 140,261", "金 157,261"};
    QTest::newRow("the last character's own width sets the end")
        << QStringLiteral("現金A") << QStringList{"現 107,261", "金 134,261", "A 162,261"};
    QTest::newRow("empty text draws nothing") << QString() << QStringList{};
}

void TestTablePrinter::spreadTextFillsSixtyPoints()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.setPageOffset(QPoint(7, 11));
    surface.setFont(tableFont, 10);
    // Spread adds no 3-point shift: the first character starts exactly at x plus the offset.
    printer.drawTextAligned(100, 200, text, CellPlacement::Spread);

    QCOMPARE(textPositions(surface), expected);
}

void TestTablePrinter::rowCellsArePlacedByColumn()
{
    // Rows print one size smaller: at table size 11 a digit cell is 5 points.
    TablePrinter::Layout layout = slipLayout();
    // Size 11 keeps the unit at trunc(11 / 2 + 1) = 6, so column positions are unchanged, while
    // the row height becomes trunc(13.75) = 13.
    layout.fontSize = 11;
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(layout);
    QCOMPARE(printer.tableUnit(), 6);
    QCOMPARE(printer.rowHeight(), 13);
    const int y = 40 + 13 * 2 - 2 + 100;

    printer.addRow({QStringLiteral("1,234"), QStringLiteral("現金"), QStringLiteral("摘要"),
                    QStringLiteral("1"), QStringLiteral("東"), QStringLiteral("5")});

    const auto at = [y](const QString &text, int x) { return QStringLiteral("%1 %2,%3").arg(text).arg(x).arg(y); };
    // Digit cells end at left + 4 + 80 - 5; spread cells start at left + 3.
    QCOMPARE(textPositions(surface), (QStringList{
        at("1", 24 + 84 - 30), at(",", 24 + 84 - 25), at("2", 24 + 84 - 20), at("3", 24 + 84 - 15),
        at("4", 24 + 84 - 10),
        at("現", 108 + 3), at("金", 108 + 3 + 50),
        at("摘要", 174 + 4 + 3),
        at("1", 372 + 4 + 3),
        at("東", 420 + 3 + 25),
        at("5", 486 + 84 - 10),
    }));
    // Every cell prints at 10, one below the table's 11.
    for (const RecordingSurface::Item &item : surface.items(Op::Text))
        QCOMPARE(item.fontSize, 10.0);
}

void TestTablePrinter::shortRowPrintsEmptyCells()
{
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(slipLayout());
    const int y = 40 + 12 * 2 - 2 + 100;

    // Only column 1 is given; columns 2 to 6 count as empty.
    printer.addRow({QStringLiteral("1")});

    // The empty left-placed cells are still drawn; empty spread and digit
    // cells draw nothing. At size 9 a digit cell is 4 points.
    const QString row = QStringLiteral(" %1,%2");
    // "1" is one cell of 4 points starting at 28 + 80 − 2 × 4 = 100. The Left columns 3 and 4 each
    // record an empty text at 181 and 379.
    QCOMPARE(textPositions(surface), (QStringList{
        QStringLiteral("1") + row.arg(24 + 4 + 80 - 8).arg(y),
        row.arg(174 + 4 + 3).arg(y),
        row.arg(372 + 4 + 3).arg(y),
    }));
}

void TestTablePrinter::plainColumnIsLeftBlank()
{
    TablePrinter::Layout layout = slipLayout();
    // addRow skips Plain cells, although drawTextAligned does draw Plain text, without the shift.
    layout.columns[2].placement = CellPlacement::Plain;
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(layout);

    // "shown" lands in column 4, which is placed Left.
    printer.addRow({QString(), QString(), QStringLiteral("hidden"), QStringLiteral("shown")});

    QVERIFY(!surface.findText(QStringLiteral("hidden")));
    QVERIFY(surface.findText(QStringLiteral("shown")));
}

void TestTablePrinter::rightPlacedTextEndsInsetLeftOfThePoint_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // The point is (100, 200) + offset (7, 11), 50 lower: the text ends at
    // 107 - 4 = 103, its baseline 261. Unlike the digit cells the text is
    // drawn whole, at its full width.
    QTest::newRow("9,999,999,999 at size 10: 65 wide, from 38")
        << 10.0 << QStringLiteral("9,999,999,999") << QStringList{"9,999,999,999 38,261"};
    QTest::newRow("-1,234,567,890 at size 10: 70 wide, from 33")
        << 10.0 << QStringLiteral("-1,234,567,890") << QStringList{"-1,234,567,890 33,261"};
    QTest::newRow("full-width text: 20 wide, from 83")
        << 10.0 << QStringLiteral("合計") << QStringList{"合計 83,261"};
    QTest::newRow("a fractional width ends inside the inset: 98.5 truncates to 98")
        << 9.0 << QStringLiteral("1") << QStringList{"1 98,261"};
    QTest::newRow("empty text draws nothing") << 10.0 << QString() << QStringList{};
}

void TestTablePrinter::rightPlacedTextEndsInsetLeftOfThePoint()
{
    QFETCH(double, size);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.setPageOffset(QPoint(7, 11));
    surface.setFont(tableFont, size);
    // Right measures the whole string once and starts it at the point minus the inset minus that
    // width, truncated.
    printer.drawTextAligned(100, 200, text, CellPlacement::Right);

    QCOMPARE(textPositions(surface), expected);
}

void TestTablePrinter::rightColumnCellsEndInsideTheirRightRule_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // The slip's layout on A4 with both amount columns placed Right; rows
    // print at size 9 (a half-width character 4.5 points), on line 2.
    const int y = 40 + 12 * 2 - 2 + 100;
    // For a Right column, addRow passes the column's right rule as the point, so the text ends 4
    // left of it: 108 − 4 − 22.5 = 81.5 → 81, and 570 − 4 − 63 = 503.
    const auto at = [y](const QString &text, int x) { return QStringLiteral("%1 %2,%3").arg(text).arg(x).arg(y); };
    QTest::newRow("first column: its rule at 108, 1,234 22.5 wide")
        << 0 << QStringLiteral("1,234") << QStringList{at("1,234", 81)};
    QTest::newRow("last column: its rule at 570, -1,234,567,890 63 wide")
        << 5 << QStringLiteral("-1,234,567,890") << QStringList{at("-1,234,567,890", 503)};
    QTest::newRow("an empty cell draws nothing") << 5 << QString() << QStringList{};
}

void TestTablePrinter::rightColumnCellsEndInsideTheirRightRule()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    TablePrinter::Layout layout = slipLayout();
    layout.columns[0].placement = CellPlacement::Right;
    layout.columns[5].placement = CellPlacement::Right;
    // The middle columns are Plain, so only the amount column under test records text.
    for (int c = 1; c <= 4; ++c)
        layout.columns[c].placement = CellPlacement::Plain;
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(layout);

    // Six empty cells with only the one under test filled.
    QStringList cells(6);
    cells[column] = text;
    printer.addRow(cells);

    QCOMPARE(textPositions(surface), expected);
    for (const RecordingSurface::Item &item : surface.items(Op::Text))
        QCOMPARE(item.fontSize, 9.0);
}

void TestTablePrinter::reopeningForgetsTheEarlierColumns()
{
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.open(slipLayout());
    // Moves the line counter, which the open() below resets.
    printer.addRow({QStringLiteral("1")});

    TablePrinter::Layout twoColumns = slipLayout();
    // Keeps columns 3 and 4, with sizes 31 and 6 and widths 198 and 48.
    twoColumns.columns = twoColumns.columns.mid(2, 2);
    printer.open(twoColumns);
    QCOMPARE(printer.pageNumber(), 1);
    QCOMPARE(printer.lineOnPage(), 1);
    QCOMPARE(printer.columnOffsets(), (QList<int>{0, 198, 246}));
    // 349 / 2 = 174 in integer arithmetic.
    QCOMPARE(printer.tableLeft(), (595 - 246) / 2);

    // Clearing the recording isolates what the two-column table draws.
    surface.clear();
    // The third cell has no column and is dropped.
    printer.addRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    printer.finishPage(2);
    // Two row cells plus two captions.
    QCOMPARE(surface.items(Op::Text).size(), 2 + 2);
    QVERIFY(!surface.findText(QStringLiteral("c")));
    // Each of the two boxes has 2 horizontal rules and one vertical rule per column boundary,
    // which is 3 for two columns.
    QCOMPARE(surface.items(Op::Line).size(), 2 * (3 + 2));
}

void TestTablePrinter::pageOffsetMovesEveryItem()
{
    // Makes every kind of drawing call once, so the two recordings can differ only by the offset.
    const auto print = [](MonospacedSurface &surface, const QPoint &offset) {
        TablePrinter printer(surface);
        TablePrinter::Layout layout = slipLayout();
        layout.pageOffset = offset;
        printer.open(layout);
        printer.addRow({QStringLiteral("1,000"), QStringLiteral("現金"), QStringLiteral("摘要"),
                        QString(), QStringLiteral("売上"), QStringLiteral("1,000")});
        // Finishing at the current line adds the rules and captions after the row.
        printer.finishPage(printer.lineOnPage());
        printer.drawCentred(QStringLiteral("title"), 0, 595, 0, 10);
        printer.drawRightAligned(500, 30, QStringLiteral("N o .1"));
        printer.drawTextAligned(10, 30, QStringLiteral("plain"), CellPlacement::Plain);
        printer.drawText(10, 30, QStringLiteral("text"));
    };
    MonospacedSurface unmoved(a4Width, a4Height);
    MonospacedSurface moved(a4Width, a4Height);
    print(unmoved, QPoint(0, 0));
    print(moved, QPoint(13, -29));

    QCOMPARE(moved.items().size(), unmoved.items().size());
    // Stops a near-empty recording from passing; a finished six-column page alone records 18
    // rules.
    QVERIFY(moved.items().size() > 30);
    for (qsizetype i = 0; i < moved.items().size(); ++i) {
        RecordingSurface::Item expected = unmoved.items().at(i);
        expected.x1 += 13;
        expected.y1 -= 29;
        // Line items have a second end point, which the offset also moves; text only has its start
        // point moved.
        if (expected.op == Op::Line) {
            expected.x2 += 13;
            expected.y2 -= 29;
        }
        QCOMPARE(SurfaceDescription::describe(moved.items().at(i)), SurfaceDescription::describe(expected));
    }
}

void TestTablePrinter::linesAndPlacedTextLieFiftyLower()
{
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    // No open(): only the offset and the fixed shifts apply.
    printer.setPageOffset(QPoint(5, 7));
    surface.setFont(tableFont, 10);

    // drawLine adds the offset and 50 to y: (6, 59)-(8, 61).
    printer.drawLine(1, 2, 3, 4);
    // drawText adds only the offset.
    printer.drawText(10, 20, QStringLiteral("text"));
    // Left also adds 3 to x: 10 + 5 + 3 = 18.
    printer.drawTextAligned(10, 20, QStringLiteral("left"), CellPlacement::Left);
    printer.drawTextAligned(10, 20, QStringLiteral("plain"), CellPlacement::Plain);

    QCOMPARE(SurfaceDescription::describeAll(surface), (QStringList{
        "line 6,59-8,61 rgb(0,0,0)",
        "text \"text\" 15,27 rgb(0,0,0)",
        "text \"left\" 18,77 rgb(0,0,0)",
        "text \"plain\" 15,77 rgb(0,0,0)",
    }));
}

void TestTablePrinter::centredTextSitsHalfACharacterBelowTheMiddle_data()
{
    // The expected points follow x = x1 + (x2 − x1 − tw) / 2 and y = y2 − (y2 − y1 − hw) / 2, each
    // truncated toward zero. For "A東", hw 5 gives y = 20 − 7 = 13; for twelve full-width
    // characters, (101 − 120) / 2 = −9.5 → −9.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // Box 0..101 × 0..20 at size 10; hw is the width of the first two bytes.
    QTest::newRow("full-width: tw 20, hw 10") << QStringLiteral("東京") << 40 << 15;
    QTest::newRow("half-width: tw 15, hw 10") << QStringLiteral("abc") << 43 << 15;
    QTest::newRow("half then full: hw is the half-width one only")
        << QStringLiteral("A東") << 43 << 13;
    QTest::newRow("wider than the box: x moves left of x1")
        << QStringLiteral("東京東京東京東京東京東京") << -9 << 15;
}

void TestTablePrinter::centredTextSitsHalfACharacterBelowTheMiddle()
{
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);

    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.setPageOffset(QPoint(2, 3));
    surface.setFont(tableFont, 10);
    // centredOrigin works without any offset; the printer's two draws then add their own.
    QCOMPARE(PrintText::centredOrigin(surface, text, 0, 101, 0, 20), QPoint(x, y));

    // drawCentred adds only the page offset, while drawCentredOffset also adds the 3 and 50 of
    // placed text.
    printer.drawCentred(text, 0, 101, 0, 20);
    printer.drawCentredOffset(text, 0, 101, 0, 20);
    const QList<RecordingSurface::Item> texts = surface.items(Op::Text);
    QCOMPARE(texts.size(), 2);
    QCOMPARE(QPoint(texts.at(0).x1, texts.at(0).y1), QPoint(x + 2, y + 3));
    QCOMPARE(QPoint(texts.at(1).x1, texts.at(1).y1), QPoint(x + 2 + 3, y + 3 + 50));
}

void TestTablePrinter::rightAlignedTextEndsAtX()
{
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    printer.setPageOffset(QPoint(0, 50));
    surface.setFont(tableFont, 12);

    // "N o .1" is six half-width characters of 6 points.
    printer.drawRightAligned(569, 32, QStringLiteral("N o .1"));

    // 569 − 36 = 533, plus the 3-point shift gives 536, so the right edge lands 3 past x; y is 32
    // + 50 + 50 = 132.
    QCOMPARE(SurfaceDescription::describeAll(surface),
             QStringList{"text \"N o .1\" 536,132 rgb(0,0,0)"});
}

void TestTablePrinter::ruledBoxHasARuleAfterEachColumn()
{
    MonospacedSurface surface(a4Width, a4Height);
    TablePrinter printer(surface);
    // Only x is offset; lines still take the 50-point drop.
    printer.setPageOffset(QPoint(1, 0));

    // The arguments are the corners (10, 20) and (60, 40), then the column widths.
    printer.drawRuledBox(10, 20, 60, 40, {15, 25});

    // Top and bottom rules and the left edge come first, then a rule after each width: 11 + 15 =
    // 26 and 26 + 25 = 51. No rule is drawn at the right end, 61, which the widths do not reach.
    QCOMPARE(SurfaceDescription::describeAll(surface), lines({
        {11, 70, 61, 70}, {11, 90, 61, 90}, {11, 70, 11, 90}, {26, 70, 26, 90}, {51, 70, 51, 90},
    }));
}

// Runs the slots without a GUI application object; the moc include supplies the Q_OBJECT code for
// a class declared in this .cpp.
QTEST_GUILESS_MAIN(TestTablePrinter)
#include "tst_tableprinter.moc"
