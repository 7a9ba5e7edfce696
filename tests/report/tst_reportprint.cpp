#include "report/ReportPrint.h"
#include "report/ReportTable.h"

#include "MonospacedSurface.h"
#include "SurfaceDescription.h"

#include "platform/MacJapanese.h"
#include "platform/RecordingSurface.h"

#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(ReportTable)

using Align = ReportTable::Align;
using Item = RecordingSurface::Item;
using Op = RecordingSurface::Op;

namespace {

const QString printFont = QStringLiteral("ヒラギノ明朝 Pro W3");

// A4 portrait at 72 dpi less half an inch or so of margin on every side.
constexpr int a4Width = 540;
constexpr int a4Height = 780;

// The ledger below on the A4 surface with the monospaced metrics: the table
// font is 9, a table unit 5 points, a row 11 points high; rows print at 8 (a
// half-width character 4 points wide). Its columns are 60, 60, 165, 70, 70 and
// 70 points wide, 495 in all, from x = (540 - 495) / 2 = 22.
const QList<int> rules = {22, 82, 142, 307, 377, 447, 517};
constexpr int rowHeight = 11;
// Two heading lines of 11 points (13 high + 3 between lines) from y = 30, 4
// points, one note line of 10 (12 + 3), 6 points: the first page's table
// starts at 87; without the note, 4 + 15 higher, at 68.
constexpr int firstTableTop = 87;
constexpr int laterTableTop = 68;
// Without heading lines the page number keeps one: 30 + 16 + 6.
constexpr int headingOnlyTableTop = 52;
// Lines down to the page's last point, 779: (779 - 87) / 11 and (779 - 68) / 11.
constexpr int firstPageLines = 62;
constexpr int laterPageLines = 64;

ReportTable::Column makeColumn(const QString &caption, Align align, int printUnits, bool amount = false)
{
    return {caption, align, amount, printUnits};
}

// The widths a ledger needs at the table size: a centred date, a 12-byte
// account, a 38-byte description, amounts as long as "-1,234,567,890".
QList<ReportTable::Column> ledgerColumns()
{
    return {
        makeColumn(QStringLiteral("日付"), Align::Centre, 10),
        makeColumn(QStringLiteral("相手科目"), Align::Left, 10),
        makeColumn(QStringLiteral("摘要"), Align::Left, 31),
        makeColumn(QStringLiteral("借方金額"), Align::Right, 12, true),
        makeColumn(QStringLiteral("貸方金額"), Align::Right, 12, true),
        makeColumn(QStringLiteral("残高"), Align::Right, 12, true),
    };
}

const QStringList ledgerHeading = {QStringLiteral("期間　2001年9月〜2001年10月"), QStringLiteral("勘定科目　101 現金")};
const QString unreadableNote = QStringLiteral("2001年10月の月ファイルは全部は読めませんでした。");

// A ledger of count rows described "row 1", "row 2", ...
ReportTable ledgerOfRows(int count, bool withNote = true)
{
    ReportTable table;
    table.title = QStringLiteral("元帳");
    table.heading = ledgerHeading;
    if (withNote)
        table.notes = {unreadableNote};
    table.columns = ledgerColumns();
    for (int i = 1; i <= count; ++i)
        table.rows.append({QStringLiteral("2001/09/03"), QStringLiteral("売上"), QStringLiteral("row %1").arg(i),
                           QStringLiteral("1,000"), QString(), QStringLiteral("1,000")});
    return table;
}

// Prints a table and notes where in the drawing each new page began.
template <typename S>
struct PrintRunOn
{
    S surface;
    QList<int> pageBreaks; // item counts when newPage was called
    int pages = 0;

    explicit PrintRunOn(const ReportTable &table, int width = a4Width, int height = a4Height)
        : surface(width, height)
    {
        pages = ReportPrint::print(surface, [this] { pageBreaks.append(int(surface.items().size())); }, table);
    }

    QList<Item> page(int number) const
    {
        const QList<Item> &all = surface.items();
        const int from = number == 1 ? 0 : pageBreaks.at(number - 2);
        const int to = number - 1 < pageBreaks.size() ? pageBreaks.at(number - 1) : int(all.size());
        return all.mid(from, to - from);
    }
};
using PrintRun = PrintRunOn<MonospacedSurface>;

QList<Item> textsOf(const QList<Item> &items, const QString &text)
{
    QList<Item> found;
    for (const Item &item : items)
        if (item.op == Op::Text && item.text == text)
            found.append(item);
    return found;
}

// Where and how large the one text drawn as text is: "x,y size".
QString placed(const QList<Item> &items, const QString &text)
{
    const QList<Item> found = textsOf(items, text);
    if (found.size() != 1)
        return QStringLiteral("%1 times").arg(found.size());
    return QStringLiteral("%1,%2 %3").arg(found.first().x1).arg(found.first().y1).arg(found.first().fontSize);
}

// The texts on a baseline, in the order drawn; the empty texts of empty
// left cells are left out.
QStringList textsOnBaseline(const QList<Item> &items, int baseline)
{
    QStringList texts;
    for (const Item &item : items)
        if (item.op == Op::Text && item.y1 == baseline && !item.text.isEmpty())
            texts.append(item.text);
    return texts;
}

// The row texts "row n" of a page, in the order drawn, each with its baseline.
QStringList rowsOfPage(const QList<Item> &items)
{
    QStringList rows;
    for (const Item &item : items)
        if (item.op == Op::Text && item.text.startsWith(QLatin1String("row ")))
            rows.append(QStringLiteral("%1 @%2").arg(item.text).arg(item.y1));
    return rows;
}

// The lowest horizontal rule of a page.
int lowestRule(const QList<Item> &items)
{
    int lowest = -1;
    for (const Item &item : items)
        if (item.op == Op::Line && item.y1 == item.y2)
            lowest = std::max(lowest, item.y1);
    return lowest;
}

int highestRule(const QList<Item> &items)
{
    int highest = -1;
    for (const Item &item : items)
        if (item.op == Op::Line && item.y1 == item.y2 && (highest < 0 || item.y1 < highest))
            highest = item.y1;
    return highest;
}

// The x of every vertical rule, each once, in order.
QList<int> verticalRules(const QList<Item> &items)
{
    QList<int> xs;
    for (const Item &item : items)
        if (item.op == Op::Line && item.x1 == item.x2 && !xs.contains(item.x1))
            xs.append(item.x1);
    std::sort(xs.begin(), xs.end());
    return xs;
}

} // namespace

class TestReportPrint : public QObject
{
    Q_OBJECT

private slots:
    void headingStandsAboveTheTable();
    void rowsBreakOntoLaterPages_data();
    void rowsBreakOntoLaterPages();
    void tableFillsThePageHeight_data();
    void tableFillsThePageHeight();
    void cellsStandAsTheirColumnAligns_data();
    void cellsStandAsTheirColumnAligns();
    void centredCellStandsUnderItsCaption();
    void longCellIsCutWithAnEllipsis_data();
    void longCellIsCutWithAnEllipsis();
    void longHeadingAndNotesWrapWithinTheTable_data();
    void longHeadingAndNotesWrapWithinTheTable();
    void tableWithoutRowsPrintsItsHeadingAndCaptions();
    void tableWiderThanThePageKeepsItsHeadingOnThePage();
    void emptyCaptionKeepsTheCaptionsAfterIt();
    void columnWithoutPrintUnitsEndsThePrintedColumns();
    void columnTooNarrowForAnyTextPrintsTheEllipsis();
    void ledgerWithAMarkFitsA4PortraitWidth_data();
    void ledgerWithAMarkFitsA4PortraitWidth();
    void documentTitleIsTheTitleAndFirstHeadingLine_data();
    void documentTitleIsTheTitleAndFirstHeadingLine();
};

void TestReportPrint::headingStandsAboveTheTable()
{
    const PrintRun run(ledgerOfRows(1));
    const QList<Item> &items = run.surface.items();
    QCOMPARE(run.pages, 1);
    QVERIFY(run.pageBreaks.isEmpty());

    // "元帳" is 32 points wide at 16, centred on the page (+ 3 of the left
    // placement); its baseline 22 - trunc((22 - 16) / 2).
    QCOMPARE(placed(items, QStringLiteral("元帳")), QStringLiteral("257,19 16"));
    // The heading 5 + 3 points in from the table's left, a line each.
    QCOMPARE(placed(items, ledgerHeading.at(0)), QStringLiteral("30,41 11"));
    QCOMPARE(placed(items, ledgerHeading.at(1)), QStringLiteral("30,57 11"));
    // "N o .1" is 33 points wide at 11, ending 4 points inside the table's
    // right end, on the first heading line.
    QCOMPARE(placed(items, QStringLiteral("N o .1")), QStringLiteral("480,41 11"));
    QCOMPARE(placed(items, unreadableNote), QStringLiteral("30,76 10"));
    for (const Item &item : items) {
        if (item.op == Op::Text) {
            QCOMPARE(item.fontName, printFont);
            QCOMPARE(item.bold, false);
        }
    }

    // The table below the note: the header line's captions at 8, the row on
    // the next line.
    QCOMPARE(highestRule(items), firstTableTop);
    QCOMPARE(textsOnBaseline(items, firstTableTop + rowHeight - 2),
             (QStringList{"日付", "相手科目", "摘要", "借方金額", "貸方金額", "残高"}));
    QCOMPARE(textsOnBaseline(items, firstTableTop + 2 * rowHeight - 2),
             (QStringList{"売上", "row 1", "1,000", "1,000", "2001/09/03"}));
    QCOMPARE(textsOf(items, QStringLiteral("row 1")).first().fontSize, 8.0);
    QCOMPARE(lowestRule(items), firstTableTop + 2 * rowHeight);
    QCOMPARE(verticalRules(items), rules);
}

void TestReportPrint::rowsBreakOntoLaterPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("withNote");
    QTest::addColumn<QList<int>>("rowsPerPage");

    const int first = firstPageLines - 1;
    const int later = laterPageLines - 1;
    QTest::newRow("a full first page: 61 rows under the note") << first << true << QList<int>{first};
    QTest::newRow("one row more opens page 2") << first + 1 << true << QList<int>{first, 1};
    QTest::newRow("later pages hold 63 rows: no note above them")
        << first + later + 1 << true << QList<int>{first, later, 1};
    QTest::newRow("without notes every page holds 63 rows") << later + 1 << false << QList<int>{later, 1};
}

void TestReportPrint::rowsBreakOntoLaterPages()
{
    QFETCH(int, rows);
    QFETCH(bool, withNote);
    QFETCH(QList<int>, rowsPerPage);

    const PrintRun run(ledgerOfRows(rows, withNote));
    QCOMPARE(run.pages, int(rowsPerPage.size()));
    QCOMPARE(run.pageBreaks.size(), rowsPerPage.size() - 1);

    int row = 1;
    for (int number = 1; number <= run.pages; ++number) {
        const QList<Item> page = run.page(number);
        const int top = number == 1 && withNote ? firstTableTop : laterTableTop;
        const QString where = QStringLiteral("page %1").arg(number);

        // The title, the heading, the page number and the captions on every
        // page; the note on the first only.
        QVERIFY2(placed(page, QStringLiteral("元帳")) == QStringLiteral("257,19 16"), qPrintable(where));
        QVERIFY2(placed(page, ledgerHeading.at(0)) == QStringLiteral("30,41 11"), qPrintable(where));
        QVERIFY2(placed(page, ledgerHeading.at(1)) == QStringLiteral("30,57 11"), qPrintable(where));
        QVERIFY2(placed(page, QStringLiteral("N o .%1").arg(number)) == QStringLiteral("480,41 11"), qPrintable(where));
        QVERIFY2(textsOf(page, unreadableNote).size() == (number == 1 && withNote ? 1 : 0), qPrintable(where));
        QVERIFY2(textsOnBaseline(page, top + rowHeight - 2)
                     == (QStringList{"日付", "相手科目", "摘要", "借方金額", "貸方金額", "残高"}),
                 qPrintable(where));

        // Its rows on successive lines below the header, none elsewhere.
        QStringList expected;
        for (int line = 2; line <= rowsPerPage.at(number - 1) + 1; ++line)
            expected.append(QStringLiteral("row %1 @%2").arg(row++).arg(top + rowHeight * line - 2));
        QCOMPARE(rowsOfPage(page), expected);
        QCOMPARE(highestRule(page), top);
        QCOMPARE(lowestRule(page), top + rowHeight * (rowsPerPage.at(number - 1) + 1));
        QVERIFY(lowestRule(page) <= a4Height - 1);
    }
}

void TestReportPrint::tableFillsThePageHeight_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("firstPageRows");

    // Rows a page holds: the lines from the table's top (87) to the page's
    // last point, less the header line.
    QTest::newRow("A4 less margins, 540 x 780: 62 lines") << 540 << 780 << 61;
    QTest::newRow("Letter less half-inch margins, 540 x 720: (719 - 87) / 11 = 57 lines") << 540 << 720 << 56;
    QTest::newRow("a bottom at exactly the last point: 87 + 11 x 3 = 120 on a page 121 high") << 540 << 121 << 2;
    QTest::newRow("one point less loses the line") << 540 << 120 << 1;
    QTest::newRow("a page too short for two lines still carries one row a page") << 540 << 90 << 1;
}

void TestReportPrint::tableFillsThePageHeight()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, firstPageRows);

    const PrintRun run(ledgerOfRows(firstPageRows + 1), width, height);

    QCOMPARE(run.pages, 2);
    QCOMPARE(rowsOfPage(run.page(1)).size(), firstPageRows);
    QCOMPARE(lowestRule(run.page(1)), firstTableTop + rowHeight * (firstPageRows + 1));
    QCOMPARE(rowsOfPage(run.page(2)), QStringList{QStringLiteral("row %1 @%2")
                                                      .arg(firstPageRows + 1)
                                                      .arg(laterTableTop + 2 * rowHeight - 2)});
}

void TestReportPrint::cellsStandAsTheirColumnAligns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");

    // Rows print at 8: a half-width character is 4 points, a full-width one 8.
    QTest::newRow("amount -1,234,567,890 (56 wide) ends 4 inside the balance's rule at 517")
        << 5 << QStringLiteral("-1,234,567,890") << 517 - 4 - 56;
    QTest::newRow("amount 9,999,999,999 (52 wide) ends 4 inside the debit's rule at 377")
        << 3 << QStringLiteral("9,999,999,999") << 377 - 4 - 52;
    QTest::newRow("amount 1 ends 4 inside the credit's rule at 447") << 4 << QStringLiteral("1") << 447 - 4 - 4;
    QTest::newRow("left: 7 points right of the account's rule at 82") << 1 << QStringLiteral("普通預金") << 82 + 7;
    QTest::newRow("left: a 38-byte description whole, 7 right of the rule at 142")
        << 2 << QStringLiteral("売掛金回収　株式会社ABCDEFGHIJKL商事12") << 142 + 7;
    QTest::newRow("centre: 2001/09/03 (40 wide) as the caption is centred, in 22..82 + 4, + 3")
        << 0 << QStringLiteral("2001/09/03") << 22 + (64 - 40) / 2 + 3;
}

void TestReportPrint::cellsStandAsTheirColumnAligns()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, x);

    ReportTable table = ledgerOfRows(0);
    QStringList row(6);
    row[column] = text;
    table.rows = {row};
    const PrintRun run(table);

    const QStringList cells = textsOnBaseline(run.surface.items(), firstTableTop + 2 * rowHeight - 2);
    QCOMPARE(cells, QStringList{text});
    const Item item = textsOf(run.surface.items(), text).first();
    QCOMPARE(item.x1, x);
    QCOMPARE(item.fontSize, 8.0);
    // Whole and inside its rules.
    QVERIFY(item.x1 >= rules.at(column) + 7);
    QVERIFY(item.x1 + MacJapanese::byteLength(text) * 4 <= rules.at(column + 1) - 4);
}

void TestReportPrint::centredCellStandsUnderItsCaption()
{
    const PrintRun run(ledgerOfRows(1));

    // "日付" is 16 wide, "2001/09/03" 40: their middles meet.
    const Item caption = textsOf(run.surface.items(), QStringLiteral("日付")).first();
    const Item date = textsOf(run.surface.items(), QStringLiteral("2001/09/03")).first();
    QCOMPARE(caption.x1 + 8, date.x1 + 20);
    QCOMPARE(date.x1, 37);
}

void TestReportPrint::longCellIsCutWithAnEllipsis_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");

    // Columns of 55, 55 and 70 points from x = (540 - 180) / 2 = 180: a left
    // or right cell holds 55 - 11 = 44 points (11 half-width characters), a
    // centred one 70 - 18 = 52 (13).
    QTest::newRow("left: 11 half-width characters fill the room and stay whole")
        << 0 << QStringLiteral("ABCDEFGHIJK") << QStringLiteral("ABCDEFGHIJK");
    QTest::newRow("left: 12 are cut to 9 and … (2 bytes)")
        << 0 << QStringLiteral("ABCDEFGHIJKL") << QStringLiteral("ABCDEFGHI…");
    QTest::newRow("left: full-width text is cut between characters")
        << 0 << QStringLiteral("売掛金回収株式会社") << QStringLiteral("売掛金回…");
    QTest::newRow("left: mixed widths keep what fits with …")
        << 0 << QStringLiteral("売掛金AB回収") << QStringLiteral("売掛金AB…");
    QTest::newRow("right: an amount too long for its column is cut, not run into the next")
        << 1 << QStringLiteral("-1,234,567,890") << QStringLiteral("-1,234,56…");
    QTest::newRow("right: 11 characters stay whole") << 1 << QStringLiteral("999,999,999") << QStringLiteral("999,999,999");
    QTest::newRow("centre: 13 characters stay whole") << 2 << QStringLiteral("2001/09/03 月") << QStringLiteral("2001/09/03 月");
    QTest::newRow("centre: 14 are cut to 11 and …")
        << 2 << QStringLiteral("ABCDEFGHIJKLMN") << QStringLiteral("ABCDEFGHIJK…");
}

void TestReportPrint::longCellIsCutWithAnEllipsis()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, printed);

    ReportTable table;
    table.title = QStringLiteral("元帳");
    table.columns = {makeColumn(QStringLiteral("A"), Align::Left, 9), makeColumn(QStringLiteral("B"), Align::Right, 9, true),
                     makeColumn(QStringLiteral("C"), Align::Centre, 12)};
    QStringList row(3);
    row[column] = text;
    table.rows = {row};
    const PrintRun run(table);
    const QList<int> edges = {180, 235, 290, 360};
    QCOMPARE(verticalRules(run.surface.items()), edges);

    const QList<Item> found = textsOf(run.surface.items(), printed);
    QCOMPARE(found.size(), 1);
    // The text stays inside its column: 7 points from its left rule at
    // least, 4 from its right one.
    const Item &item = found.first();
    QVERIFY2(item.x1 >= edges.at(column) + 7, qPrintable(QString::number(item.x1)));
    QVERIFY2(item.x1 + MacJapanese::byteLength(printed) * 4 <= edges.at(column + 1) - 4,
             qPrintable(QString::number(item.x1)));
}

void TestReportPrint::longHeadingAndNotesWrapWithinTheTable_data()
{
    QTest::addColumn<QStringList>("heading");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QStringList>("headingLines");
    QTest::addColumn<QStringList>("noteLines");
    QTest::addColumn<int>("tableTop");

    // One column of 100 points from x = 220: the text starts at 228 and ends
    // 4 inside 320, 88 points; the heading keeps 49 + 5 of them for the page
    // number. A note at 10 holds 8 full-width characters a line, a heading
    // line at 11 three.
    QTest::newRow("a short heading and note stand whole")
        << QStringList{"期間"} << QStringList{"注意"} << QStringList{"期間"} << QStringList{"注意"}
        << 30 + 16 + 4 + 15 + 6;
    QTest::newRow("a long note wraps between characters onto as many lines as it needs")
        << QStringList{"期間"} << QStringList{"あいうえおかきくけこさしすせそたちつてと"} << QStringList{"期間"}
        << QStringList{"あいうえおかきく", "けこさしすせそた", "ちつてと"} << 30 + 16 + 4 + 3 * 15 + 6;
    QTest::newRow("a line breaks after its last blank or comma when the rest fits; the blank is left out")
        << QStringList{"期間"} << QStringList{"日付: 2001/09/03, 2001/09/05, 2001/09/07", "あいうえお、かきくけこさしす"}
        << QStringList{"期間"}
        << QStringList{"日付: 2001/09/03,", "2001/09/05,", "2001/09/07", "あいうえお、", "かきくけこさしす"}
        << 30 + 16 + 4 + 5 * 15 + 6;
    QTest::newRow("a note's own line breaks start new lines")
        << QStringList{"期間"} << QStringList{"あい\rう", "え\r\nお\nか"} << QStringList{"期間"}
        << QStringList{"あい", "う", "え", "お", "か"} << 30 + 16 + 4 + 5 * 15 + 6;
    QTest::newRow("a long heading line wraps short of the page number")
        << QStringList{"勘定科目別集計", "期間"} << QStringList{} << QStringList{"勘定科", "目別集", "計", "期間"}
        << QStringList{} << 30 + 4 * 16 + 6;
    QTest::newRow("no heading still keeps the page number's line") << QStringList{} << QStringList{}
                                                                     << QStringList{} << QStringList{} << 30 + 16 + 6;
}

void TestReportPrint::longHeadingAndNotesWrapWithinTheTable()
{
    QFETCH(QStringList, heading);
    QFETCH(QStringList, notes);
    QFETCH(QStringList, headingLines);
    QFETCH(QStringList, noteLines);
    QFETCH(int, tableTop);

    ReportTable table;
    table.title = QStringLiteral("元帳");
    table.heading = heading;
    table.notes = notes;
    table.columns = {makeColumn(QStringLiteral("摘要"), Align::Left, 18)};
    table.rows = {{QStringLiteral("row 1")}};
    const PrintRun run(table);
    const QList<Item> &items = run.surface.items();
    QCOMPARE(verticalRules(items), (QList<int>{220, 320}));

    QStringList expected;
    for (int i = 0; i < int(headingLines.size()); ++i)
        expected.append(QStringLiteral("%1 228,%2").arg(headingLines.at(i)).arg(41 + 16 * i));
    const int notesTop = 30 + 16 * std::max(1, int(headingLines.size())) + 4;
    for (int i = 0; i < int(noteLines.size()); ++i)
        expected.append(QStringLiteral("%1 228,%2").arg(noteLines.at(i)).arg(notesTop + 10 + 15 * i));
    QStringList drawn;
    for (const Item &item : items)
        if (item.op == Op::Text && item.x1 == 228)
            drawn.append(QStringLiteral("%1 %2,%3").arg(item.text).arg(item.x1).arg(item.y1));
    QCOMPARE(drawn, expected);

    QCOMPARE(placed(items, QStringLiteral("N o .1")), QStringLiteral("283,41 11"));
    QCOMPARE(highestRule(items), tableTop);
}

void TestReportPrint::tableWithoutRowsPrintsItsHeadingAndCaptions()
{
    const PrintRun run(ledgerOfRows(0));
    const QList<Item> &items = run.surface.items();

    QCOMPARE(run.pages, 1);
    QVERIFY(run.pageBreaks.isEmpty());
    QCOMPARE(placed(items, QStringLiteral("元帳")), QStringLiteral("257,19 16"));
    QCOMPARE(placed(items, ledgerHeading.at(0)), QStringLiteral("30,41 11"));
    QCOMPARE(placed(items, QStringLiteral("N o .1")), QStringLiteral("480,41 11"));
    QCOMPARE(placed(items, unreadableNote), QStringLiteral("30,76 10"));
    QCOMPARE(textsOnBaseline(items, firstTableTop + rowHeight - 2),
             (QStringList{"日付", "相手科目", "摘要", "借方金額", "貸方金額", "残高"}));
    // The header line and one empty line under it.
    QCOMPARE(highestRule(items), firstTableTop);
    QCOMPARE(lowestRule(items), firstTableTop + 2 * rowHeight);
    QCOMPARE(verticalRules(items), rules);
}

void TestReportPrint::tableWiderThanThePageKeepsItsHeadingOnThePage()
{
    // One column of 120 units, 610 points, from x = -35: the heading starts
    // at the page's left edge (+ 5 + 3) and the page number ends 4 points
    // inside its right edge; a note wraps within the page.
    ReportTable table;
    table.title = QStringLiteral("元帳");
    table.heading = {QStringLiteral("期間")};
    table.notes = {QString(60, QChar(0x3042))};
    table.columns = {makeColumn(QStringLiteral("摘要"), Align::Left, 120)};
    table.rows = {{QStringLiteral("row 1")}};
    const PrintRun run(table);
    const QList<Item> &items = run.surface.items();

    QCOMPARE(verticalRules(items), (QList<int>{-35, 575}));
    QCOMPARE(placed(items, QStringLiteral("期間")), QStringLiteral("8,41 11"));
    QCOMPARE(placed(items, QStringLiteral("N o .1")), QStringLiteral("503,41 11"));
    // 540 - 4 - 8 = 528 points hold 52 characters of 10.
    QCOMPARE(placed(items, QString(52, QChar(0x3042))), QStringLiteral("8,60 10"));
    QCOMPARE(placed(items, QString(8, QChar(0x3042))), QStringLiteral("8,75 10"));
}

void TestReportPrint::emptyCaptionKeepsTheCaptionsAfterIt()
{
    ReportTable table = ledgerOfRows(1);
    table.columns[1].caption.clear();
    const PrintRun run(table);

    QCOMPARE(textsOnBaseline(run.surface.items(), firstTableTop + rowHeight - 2),
             (QStringList{"日付", "摘要", "借方金額", "貸方金額", "残高"}));
    // A one-space caption stands a little higher, as a half-width character's.
    QCOMPARE(textsOf(run.surface.items(), QStringLiteral(" ")).size(), 1);
}

void TestReportPrint::columnWithoutPrintUnitsEndsThePrintedColumns()
{
    // The engine would lay the columns after it over the first ones.
    ReportTable table;
    table.title = QStringLiteral("元帳");
    table.columns = {makeColumn(QStringLiteral("科目"), Align::Left, 9), makeColumn(QStringLiteral("空"), Align::Left, 0),
                     makeColumn(QStringLiteral("金額"), Align::Right, 9)};
    table.rows = {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
    const PrintRun run(table);
    const QList<Item> &items = run.surface.items();

    QCOMPARE(verticalRules(items), (QList<int>{242, 297}));
    QCOMPARE(textsOnBaseline(items, headingOnlyTableTop + rowHeight - 2), QStringList{"科目"});
    QCOMPARE(textsOnBaseline(items, headingOnlyTableTop + 2 * rowHeight - 2), QStringList{"a"});
}

void TestReportPrint::columnTooNarrowForAnyTextPrintsTheEllipsis()
{
    // A column of 1 unit, 15 points, holds 4: not even "…" (8) fits, and it
    // still shows that the cell holds something.
    ReportTable table;
    table.title = QStringLiteral("元帳");
    table.columns = {makeColumn(QStringLiteral("A"), Align::Left, 1)};
    table.rows = {{QStringLiteral("AB")}, {QString()}};
    const PrintRun run(table);

    QCOMPARE(textsOnBaseline(run.surface.items(), headingOnlyTableTop + 2 * rowHeight - 2), QStringList{"…"});
    QCOMPARE(textsOnBaseline(run.surface.items(), headingOnlyTableTop + 3 * rowHeight - 2), QStringList{});
}

void TestReportPrint::ledgerWithAMarkFitsA4PortraitWidth_data()
{
    QTest::addColumn<int>("height");

    QTest::newRow("A4 less margins, 540 x 780") << 780;
    QTest::newRow("Letter less half-inch margins, 540 x 720") << 720;
}

void TestReportPrint::ledgerWithAMarkFitsA4PortraitWidth()
{
    QFETCH(int, height);

    // The ledger with a mark column: 10 + 10 + 31 + 6 + 12 + 12 + 12 = 93
    // units, 107 with the two each column adds, 535 points; each cell as
    // wide as its field in a month file gets. IPAMincho is monospaced as the
    // surface is (a full-width character as wide as the size, a half-width
    // one half), so these are the printed widths.
    ReportTable table = ledgerOfRows(0);
    table.columns.insert(3, makeColumn(QStringLiteral("記号"), Align::Left, 6));
    const QStringList widest = {QStringLiteral("2001/12/31"), QStringLiteral("受取手形割引"),
                                QStringLiteral("売掛金回収　株式会社ＡＢＣＤ商事９月分"), QStringLiteral("ＡＢＣ"),
                                QStringLiteral("-1,234,567,890"), QStringLiteral("9,999,999,999"),
                                QStringLiteral("-9,876,543,210")};
    const QList<int> fieldBytes = {10, 12, 38, 6, 14, 13, 14};
    for (int i = 0; i < int(widest.size()); ++i)
        QCOMPARE(MacJapanese::byteLength(widest.at(i)), fieldBytes.at(i));
    for (int i = 0; i < 150; ++i)
        table.rows.append(widest);
    const PrintRun run(table, a4Width, height);

    // The grid within the page.
    const QList<int> xs = verticalRules(run.surface.items());
    QCOMPARE(xs, (QList<int>{2, 62, 122, 287, 327, 397, 467, 537}));
    QVERIFY(run.pages >= 2);
    for (int number = 1; number <= run.pages; ++number)
        QVERIFY(lowestRule(run.page(number)) <= height - 1);

    // Every cell printed whole, inside its rules.
    for (int i = 0; i < int(widest.size()); ++i) {
        const QList<Item> found = textsOf(run.surface.items(), widest.at(i));
        QCOMPARE(found.size(), 150);
        for (const Item &item : found) {
            QVERIFY2(item.x1 >= xs.at(i) + 7, qPrintable(widest.at(i)));
            QVERIFY2(item.x1 + fieldBytes.at(i) * 4 <= xs.at(i + 1) - 4, qPrintable(widest.at(i)));
        }
    }
}

void TestReportPrint::documentTitleIsTheTitleAndFirstHeadingLine_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("heading");
    QTest::addColumn<QString>("documentTitle");

    QTest::newRow("totals per account over two months")
        << QStringLiteral("勘定科目別集計") << QStringList{"期間　2001年9月〜2001年10月"}
        << QStringLiteral("勘定科目別集計 期間　2001年9月〜2001年10月");
    QTest::newRow("a ledger: only the first heading line")
        << QStringLiteral("元帳") << ledgerHeading << QStringLiteral("元帳 期間　2001年9月〜2001年10月");
    QTest::newRow("no heading: the title alone") << QStringLiteral("元帳") << QStringList{} << QStringLiteral("元帳");
    QTest::newRow("an empty first heading line: the title alone")
        << QStringLiteral("元帳") << QStringList{"", "勘定科目　101 現金"} << QStringLiteral("元帳");
}

void TestReportPrint::documentTitleIsTheTitleAndFirstHeadingLine()
{
    QFETCH(QString, title);
    QFETCH(QStringList, heading);
    QFETCH(QString, documentTitle);

    ReportTable table = ledgerOfRows(1);
    table.title = title;
    table.heading = heading;

    QCOMPARE(ReportPrint::documentTitle(table), documentTitle);
}

QTEST_GUILESS_MAIN(TestReportPrint)
#include "tst_reportprint.moc"
