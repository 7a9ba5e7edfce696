#include "print/SlipPrint.h"

#include "MonospacedSurface.h"
#include "SurfaceDescription.h"

#include "slip/Slip.h"
#include "slip/SlipLayout.h"

#include <QRegularExpression>
#include <QTest>

#include <utility>

using Item = RecordingSurface::Item;
using Op = RecordingSurface::Op;

namespace {

const QString printFont = QStringLiteral("ヒラギノ明朝 Pro W3");
const QDate workingDate(2024, 3, 5);

// A4 at 72 dpi.
constexpr int a4Width = 595;
constexpr int a4Height = 842;

// On A4 with the monospaced metrics the table is 546 points wide from x = 24,
// its rows 12 points high; its top lies at 40 + the page offset 50 + the
// further 50 of every line and placed text: 140 on the page.
constexpr int tableLeft = 24;
constexpr int tableRight = 570;
constexpr int tableTopOnPage = 140;
constexpr int rowHeight = 12;
// Left ends of the six columns and the right end of the last.
const QList<int> columnEdges = {24, 108, 174, 372, 420, 486, 570};

// The baseline, on the page, of the text on line n (the header is line 1).
int baselineOfLine(int n)
{
    return tableTopOnPage + rowHeight * n - 2;
}

// The texts drawn on a baseline within column column (0..5), joined in the
// order drawn: spread and digit-cell texts are drawn a character at a time.
QString cellText(const QList<Item> &items, int baseline, int column)
{
    QString text;
    for (const Item &item : items)
        if (item.op == Op::Text && item.y1 == baseline && item.x1 >= columnEdges.at(column)
            && item.x1 < columnEdges.at(column + 1))
            text += item.text;
    return text;
}

QList<Item> textsOf(const QList<Item> &items, const QString &text)
{
    QList<Item> found;
    for (const Item &item : items)
        if (item.op == Op::Text && item.text == text)
            found.append(item);
    return found;
}

// Where the first text drawn in a cell starts.
int cellStart(const QList<Item> &items, int baseline, int column)
{
    for (const Item &item : items)
        if (item.op == Op::Text && item.y1 == baseline && item.x1 >= columnEdges.at(column)
            && item.x1 < columnEdges.at(column + 1))
            return item.x1;
    return -1;
}

int indexOfText(const QList<Item> &items, const QString &text)
{
    for (int i = 0; i < int(items.size()); ++i)
        if (items.at(i).op == Op::Text && items.at(i).text == text)
            return i;
    return -1;
}

SlipRow row(const QString &description, const QString &debitAmount = {}, const QString &creditAmount = {})
{
    SlipRow r;
    r.description = description;
    r.debitAmount = debitAmount;
    r.creditAmount = creditAmount;
    return r;
}

// A slip of count rows described "row 1", "row 2", ..., each of 1 on both sides.
Slip slipOfRows(int count)
{
    Slip slip;
    for (int i = 1; i <= count; ++i)
        slip.setRow(i, row(QStringLiteral("row %1").arg(i), QStringLiteral("1"), QStringLiteral("1")));
    return slip;
}

// A slip of one row described "entry" for each debit and credit amount at
// the same place of the lists.
Slip slipOfAmounts(const QStringList &debits, const QStringList &credits)
{
    Slip slip;
    for (int i = 0; i < int(debits.size()); ++i)
        slip.setRow(i + 1, row(QStringLiteral("entry"), debits.at(i), credits.at(i)));
    return slip;
}

// Prints slip on an A4 monospaced surface and notes where in the drawing each
// new page began.
struct PrintRun
{
    MonospacedSurface surface{a4Width, a4Height};
    QList<int> pageBreaks; // item counts when newPage was called
    int pages = 0;

    explicit PrintRun(const Slip &slip, const QDate &date = workingDate)
    {
        pages = SlipPrint::print(surface, [this] { pageBreaks.append(int(surface.items().size())); }, slip, date);
    }

    QList<Item> page(int number) const
    {
        const QList<Item> &all = surface.items();
        const int from = number == 1 ? 0 : pageBreaks.at(number - 2);
        const int to = number - 1 < pageBreaks.size() ? pageBreaks.at(number - 1) : int(all.size());
        return all.mid(from, to - from);
    }
};

QStringList lines(const QList<QList<int>> &ends)
{
    QList<Item> items;
    for (const QList<int> &e : ends)
        items.append(SurfaceDescription::lineItem(e.at(0), e.at(1), e.at(2), e.at(3), Qt::black));
    return SurfaceDescription::describeAll(items);
}

// The grid of a finished page of the given lines: the header box and the body
// box, each with a rule after every column.
QList<QList<int>> gridOfPage(int lineCount)
{
    QList<QList<int>> ends;
    const int top = tableTopOnPage;
    const int header = top + rowHeight;
    const int bottom = top + lineCount * rowHeight;
    for (const auto &[y1, y2] : {std::pair{top, header}, std::pair{header, bottom}}) {
        ends.append({tableLeft, y1, tableRight, y1});
        ends.append({tableLeft, y2, tableRight, y2});
        ends.append({tableLeft, y1, tableLeft, y2});
        for (int c = 1; c < int(columnEdges.size()); ++c)
            ends.append({columnEdges.at(c), y1, columnEdges.at(c), y2});
    }
    return ends;
}

} // namespace

class TestSlipPrint : public QObject
{
    Q_OBJECT

private slots:
    void headingStandsAboveTheTable();
    void headingDateHasNoZeroPadding_data();
    void headingDateHasNoZeroPadding();
    void documentTitleNamesTheSlipAndItsDate_data();
    void documentTitleNamesTheSlipAndItsDate();
    void shortSlipRulesUnderItsLastRowAndDrawsOneGrid();
    void rowCellsStandInTheirColumns();
    void fortyFourRowsSendTheTotalsToPageTwo();
    void fortyFifthRowOpensPageTwo();
    void rowsWithoutDescriptionAreLeftOut_data();
    void rowsWithoutDescriptionAreLeftOut();
    void totalsStandInTheFirstAndLastColumns_data();
    void totalsStandInTheFirstAndLastColumns();
    void totalsPrintTheirSign_data();
    void totalsPrintTheirSign();
    void accountTitlesAreSpaced_data();
    void accountTitlesAreSpaced();
    void emptySlipPrintsNothing();
    void firstRowDecidesWhetherThereIsAnythingToPrint_data();
    void firstRowDecidesWhetherThereIsAnythingToPrint();
};

void TestSlipPrint::headingStandsAboveTheTable()
{
    const PrintRun run(slipOfRows(3));
    const QList<Item> &items = run.surface.items();

    // Once per page, right after the page's first row.
    const QList<Item> dates = textsOf(items, QStringLiteral("2024年3月5日"));
    QCOMPARE(dates.size(), 1);
    QVERIFY(indexOfText(items, QStringLiteral("row 1")) < indexOfText(items, QStringLiteral("2024年3月5日")));
    QVERIFY(indexOfText(items, QStringLiteral("2024年3月5日")) < indexOfText(items, QStringLiteral("row 2")));

    // The date 5 + 3 points in from the table's left, on the baseline 8
    // points above its top.
    const Item &date = dates.first();
    QCOMPARE(QPoint(date.x1, date.y1), QPoint(32, 132));
    QCOMPARE(date.fontName, printFont);
    QCOMPARE(date.fontSize, 14.0);
    QCOMPARE(date.bold, false);

    // "N o .1" is 6 bytes, 36 points at size 12, ending 1 point inside the
    // table's right edge (+ 3 of the left placement).
    const QList<Item> numbers = textsOf(items, QStringLiteral("N o .1"));
    QCOMPARE(numbers.size(), 1);
    QCOMPARE(QPoint(numbers.first().x1, numbers.first().y1), QPoint(569 - 36 + 3, 132));
    QCOMPARE(numbers.first().fontSize, 12.0);
    QCOMPARE(numbers.first().fontName, printFont);

    // The title, 17 bytes = 153 points at size 18, centred on the page; its
    // baseline 110 − trunc((10 − 18) / 2) = 114.
    const QList<Item> titles = textsOf(items, SlipPrint::kTitle);
    QCOMPARE(titles.size(), 1);
    QCOMPARE(QPoint(titles.first().x1, titles.first().y1), QPoint((595 - 153) / 2 + 3, 114));
    QCOMPARE(titles.first().fontSize, 18.0);
    QCOMPARE(titles.first().bold, false);

    QCOMPARE(run.pages, 1);
    QVERIFY(run.pageBreaks.isEmpty());
}

void TestSlipPrint::headingDateHasNoZeroPadding_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("single-digit month and day") << QDate(2024, 3, 5) << QStringLiteral("2024年3月5日");
    QTest::newRow("two-digit month and day") << QDate(2023, 12, 25) << QStringLiteral("2023年12月25日");
    QTest::newRow("day 1 of October") << QDate(2024, 10, 1) << QStringLiteral("2024年10月1日");
}

void TestSlipPrint::headingDateHasNoZeroPadding()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);

    const PrintRun run(slipOfRows(1), date);

    const QList<Item> found = textsOf(run.surface.items(), text);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().y1, 132);
}

void TestSlipPrint::documentTitleNamesTheSlipAndItsDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("title");

    QTest::newRow("the date as the heading shows it") << QDate(2001, 9, 3) << QStringLiteral("振替伝票 2001年9月3日");
    QTest::newRow("two-digit month and day") << QDate(2023, 12, 25) << QStringLiteral("振替伝票 2023年12月25日");
}

void TestSlipPrint::documentTitleNamesTheSlipAndItsDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, title);
    QCOMPARE(SlipPrint::documentTitle(date), title);
}

void TestSlipPrint::shortSlipRulesUnderItsLastRowAndDrawsOneGrid()
{
    // Three rows on lines 2..4: a rule at the bottom of line 4, the totals on
    // line 5, then the grid of a page of 5 lines.
    const PrintRun run(slipOfRows(3));

    QStringList expected = lines({{tableLeft, tableTopOnPage + 4 * rowHeight, tableRight, tableTopOnPage + 4 * rowHeight}});
    expected += lines(gridOfPage(5));
    QCOMPARE(SurfaceDescription::describeAll(SurfaceDescription::withoutText(run.surface)), expected);

    QCOMPARE(cellText(run.surface.items(), baselineOfLine(5), 0), QStringLiteral("3"));
    QCOMPARE(cellText(run.surface.items(), baselineOfLine(5), 5), QStringLiteral("3"));

    // The header captions, drawn with the grid at the end.
    for (const QString &caption : {QStringLiteral("借方金額"), QStringLiteral("借方科目"), QStringLiteral("適用"),
                                   QStringLiteral("貸方科目"), QStringLiteral("貸方金額")}) {
        const QList<Item> found = textsOf(run.surface.items(), caption);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().fontSize, 9.0);
    }
}

void TestSlipPrint::rowCellsStandInTheirColumns()
{
    Slip slip;
    SlipRow r = row(QStringLiteral("  売上の入金  "), QStringLiteral("  12,345"), QStringLiteral("12,345  "));
    r.debitTitle = QStringLiteral("現金");
    r.creditTitle = QStringLiteral("売上");
    r.mark = QStringLiteral(" A1 ");
    slip.setRow(1, r);

    const PrintRun run(slip);
    const QList<Item> &items = run.surface.items();
    const int y = baselineOfLine(2);

    // Trimmed, in the left-placed columns 4 + 3 points from their left ends.
    const QList<Item> description = textsOf(items, QStringLiteral("売上の入金"));
    QCOMPARE(description.size(), 1);
    QCOMPARE(QPoint(description.first().x1, description.first().y1), QPoint(174 + 7, y));
    QCOMPARE(description.first().fontSize, 9.0);
    const QList<Item> mark = textsOf(items, QStringLiteral("A1"));
    QCOMPARE(mark.size(), 1);
    QCOMPARE(QPoint(mark.first().x1, mark.first().y1), QPoint(372 + 7, y));

    // Amounts in digit cells of 4 points ending 80 + 4 − 4 points from their
    // column's left: "12,345" is 6 cells, so it starts 7 cells before the end.
    QCOMPARE(cellText(items, y, 0), QStringLiteral("12,345"));
    QCOMPARE(cellText(items, y, 5), QStringLiteral("12,345"));
    QCOMPARE(cellStart(items, y, 0), 108 - 7 * 4);
    QCOMPARE(cellStart(items, y, 5), 570 - 7 * 4);

    // Titles spread from 3 points into their column.
    QCOMPARE(cellText(items, y, 1), QStringLiteral("現       金"));
    QCOMPARE(cellText(items, y, 4), QStringLiteral("売       上"));
    QCOMPARE(cellStart(items, y, 1), 108 + 3);
    QCOMPARE(cellStart(items, y, 4), 420 + 3);
}

void TestSlipPrint::fortyFourRowsSendTheTotalsToPageTwo()
{
    const PrintRun run(slipOfRows(44));

    QCOMPARE(run.pages, 2);
    QCOMPARE(run.pageBreaks.size(), 1);

    // Page 1: the 44 rows down to line 45, the rule under the last one, and
    // the full grid; one heading.
    const QList<Item> first = run.page(1);
    QCOMPARE(cellText(first, baselineOfLine(45), 2), QStringLiteral("row 44"));
    QCOMPARE(textsOf(first, QStringLiteral("N o .1")).size(), 1);
    QCOMPARE(textsOf(first, QStringLiteral("N o .2")).size(), 0);
    const int under = tableTopOnPage + 45 * rowHeight;
    QStringList expectedFirst = lines({{tableLeft, under, tableRight, under}});
    expectedFirst += lines(gridOfPage(45));
    QList<Item> firstLines;
    for (const Item &item : first)
        if (item.op != Op::Text)
            firstLines.append(item);
    QCOMPARE(SurfaceDescription::describeAll(firstLines), expectedFirst);

    // Page 2: the totals row on line 2, its own heading, its own grid.
    const QList<Item> second = run.page(2);
    QCOMPARE(cellText(second, baselineOfLine(2), 0), QStringLiteral("44"));
    QCOMPARE(cellText(second, baselineOfLine(2), 5), QStringLiteral("44"));
    const QList<Item> number = textsOf(second, QStringLiteral("N o .2"));
    QCOMPARE(number.size(), 1);
    QCOMPARE(QPoint(number.first().x1, number.first().y1), QPoint(569 - 36 + 3, 132));
    QCOMPARE(textsOf(second, QStringLiteral("2024年3月5日")).size(), 1);
    QCOMPARE(textsOf(second, SlipPrint::kTitle).size(), 1);
    QCOMPARE(textsOf(second, QStringLiteral("借方金額")).size(), 1);
    QList<Item> secondLines;
    for (const Item &item : second)
        if (item.op != Op::Text)
            secondLines.append(item);
    QCOMPARE(SurfaceDescription::describeAll(secondLines), lines(gridOfPage(2)));
}

void TestSlipPrint::fortyFifthRowOpensPageTwo()
{
    const PrintRun run(slipOfRows(45));

    QCOMPARE(run.pages, 2);
    QCOMPARE(run.pageBreaks.size(), 1);

    const QList<Item> first = run.page(1);
    QCOMPARE(cellText(first, baselineOfLine(45), 2), QStringLiteral("row 44"));
    QCOMPARE(textsOf(first, QStringLiteral("row 45")).size(), 0);

    const QList<Item> second = run.page(2);
    QCOMPARE(cellText(second, baselineOfLine(2), 2), QStringLiteral("row 45"));
    // The heading of page 2 follows its first row.
    QVERIFY(indexOfText(second, QStringLiteral("row 45")) < indexOfText(second, QStringLiteral("N o .2")));
    QCOMPARE(textsOf(second, QStringLiteral("N o .2")).size(), 1);
    QCOMPARE(textsOf(run.surface.items(), QStringLiteral("N o .2")).size(), 1);
    // Totals under it on line 3, after a rule at the bottom of line 2.
    QCOMPARE(cellText(second, baselineOfLine(3), 0), QStringLiteral("45"));
    QCOMPARE(cellText(second, baselineOfLine(3), 5), QStringLiteral("45"));
    const QStringList drawn = SurfaceDescription::describeAll(second);
    const QString rule = lines({{tableLeft, tableTopOnPage + 2 * rowHeight, tableRight, tableTopOnPage + 2 * rowHeight}})
                             .first();
    QVERIFY(drawn.contains(rule));
    QVERIFY(drawn.indexOf(rule) < drawn.indexOf(QRegularExpression(QStringLiteral("text \"4\" .*"))));
}

void TestSlipPrint::rowsWithoutDescriptionAreLeftOut_data()
{
    QTest::addColumn<QString>("description");

    QTest::newRow("empty") << QString();
    QTest::newRow("half-width blanks") << QStringLiteral("   ");
}

void TestSlipPrint::rowsWithoutDescriptionAreLeftOut()
{
    QFETCH(QString, description);

    Slip slip;
    slip.setRow(1, row(QStringLiteral("first"), QStringLiteral("100"), QStringLiteral("100")));
    SlipRow skipped = row(description, QStringLiteral("5,000"), QStringLiteral("7,000"));
    skipped.debitTitle = QStringLiteral("普通預金");
    skipped.mark = QStringLiteral("XX");
    slip.setRow(2, skipped);
    slip.setRow(3, row(QStringLiteral("third"), QStringLiteral("200"), QStringLiteral("250")));

    const PrintRun run(slip);
    const QList<Item> &items = run.surface.items();

    // The third row moves up to line 3; the totals follow on line 4.
    QCOMPARE(cellText(items, baselineOfLine(2), 2), QStringLiteral("first"));
    QCOMPARE(cellText(items, baselineOfLine(3), 2), QStringLiteral("third"));
    QCOMPARE(cellText(items, baselineOfLine(4), 0), QStringLiteral("300"));
    QCOMPARE(cellText(items, baselineOfLine(4), 5), QStringLiteral("350"));
    QVERIFY(textsOf(items, QStringLiteral("普")).isEmpty());
    QVERIFY(textsOf(items, QStringLiteral("XX")).isEmpty());
    // The left-out amounts, 5,000 and 7,000, are the only texts with a comma.
    QVERIFY(textsOf(items, QStringLiteral(",")).isEmpty());
    QVERIFY(textsOf(items, QStringLiteral("7")).isEmpty());
}

void TestSlipPrint::totalsStandInTheFirstAndLastColumns_data()
{
    QTest::addColumn<QStringList>("debits");
    QTest::addColumn<QStringList>("credits");

    QTest::newRow("one row") << QStringList{QStringLiteral("1,234,567")} << QStringList{QStringLiteral("1,234,567")};
    QTest::newRow("two rows, blanks around")
        << QStringList{QStringLiteral("  1,000,000"), QStringLiteral("234,567")}
        << QStringList{QStringLiteral("567  "), QStringLiteral("1,234,000")};
    QTest::newRow("amounts without separators, empty cells")
        << QStringList{QStringLiteral("1234567"), QString()} << QStringList{QString(), QStringLiteral("1234567")};
}

void TestSlipPrint::totalsStandInTheFirstAndLastColumns()
{
    QFETCH(QStringList, debits);
    QFETCH(QStringList, credits);

    const Slip slip = slipOfAmounts(debits, credits);
    const PrintRun run(slip);
    const QList<Item> &items = run.surface.items();
    const int y = baselineOfLine(int(debits.size()) + 2);

    QCOMPARE(cellText(items, y, 0), QStringLiteral("1,234,567"));
    QCOMPARE(cellText(items, y, 5), QStringLiteral("1,234,567"));
    for (int column = 1; column <= 4; ++column)
        QCOMPARE(cellText(items, y, column), QString());

    // Nine digit cells of 4 points ending at the column's left + 84 − 4.
    QList<int> xs;
    for (const Item &item : items)
        if (item.op == Op::Text && item.y1 == y && item.text == QStringLiteral("1"))
            xs.append(item.x1);
    QCOMPARE(xs, (QList<int>{108 - 10 * 4, 570 - 10 * 4}));
}

void TestSlipPrint::totalsPrintTheirSign_data()
{
    QTest::addColumn<QStringList>("debits");
    QTest::addColumn<QStringList>("credits");
    QTest::addColumn<QString>("debitTotal");
    QTest::addColumn<QString>("creditTotal");

    QTest::newRow("one negative row on both sides")
        << QStringList{QStringLiteral("-1,000")} << QStringList{QStringLiteral("-1,000")} << "-1,000" << "-1,000";
    QTest::newRow("a correction larger than the entry: 1,000 and -3,500 make -2,500")
        << QStringList{QStringLiteral("1,000"), QStringLiteral("-3,500")}
        << QStringList{QStringLiteral("-2,500"), QString()} << "-2,500" << "-2,500";
    QTest::newRow("negative rows that add up above zero keep no sign")
        << QStringList{QStringLiteral("5,000"), QStringLiteral("-2,000")}
        << QStringList{QStringLiteral("3,000"), QString()} << "3,000" << "3,000";
    QTest::newRow("a negative total beside a positive one")
        << QStringList{QStringLiteral("-1,234,567")} << QStringList{QStringLiteral("1,234,567")} << "-1,234,567"
        << "1,234,567";
}

void TestSlipPrint::totalsPrintTheirSign()
{
    QFETCH(QStringList, debits);
    QFETCH(QStringList, credits);
    QFETCH(QString, debitTotal);
    QFETCH(QString, creditTotal);

    const Slip slip = slipOfAmounts(debits, credits);
    const PrintRun run(slip);
    const QList<Item> &items = run.surface.items();
    const int y = baselineOfLine(int(debits.size()) + 2);
    QCOMPARE(cellText(items, y, 0), debitTotal);
    QCOMPARE(cellText(items, y, 5), creditTotal);
    // The sign takes the digit cell left of the first digit, as in the
    // rows; the last digit ends the column as ever.
    QList<int> xs;
    for (const Item &item : items)
        if (item.op == Op::Text && item.y1 == y && !item.text.isEmpty())
            xs.append(item.x1);
    QCOMPARE(xs.size(), debitTotal.size() + creditTotal.size());
    QCOMPARE(xs.first(), 108 - (int(debitTotal.size()) + 1) * 4);
    QCOMPARE(xs.at(debitTotal.size() - 1), 108 - 2 * 4);
    QCOMPARE(xs.last(), 570 - 2 * 4);
}

void TestSlipPrint::accountTitlesAreSpaced_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("printed");

    QTest::newRow("4 bytes: 7 blanks between") << QStringLiteral("現金") << QStringLiteral("現       金");
    QTest::newRow("blanks around are trimmed first") << QStringLiteral(" 現金  ") << QStringLiteral("現       金");
    QTest::newRow("6 bytes: 2 blanks between") << QStringLiteral("売掛金") << QStringLiteral("売  掛  金");
    QTest::newRow("8 bytes: 1 blank between") << QStringLiteral("普通預金") << QStringLiteral("普 通 預 金");
    QTest::newRow("10 bytes: unchanged") << QStringLiteral("当座預金口") << QStringLiteral("当座預金口");
}

void TestSlipPrint::accountTitlesAreSpaced()
{
    QFETCH(QString, title);
    QFETCH(QString, printed);

    Slip slip;
    SlipRow r = row(QStringLiteral("entry"));
    r.debitTitle = title;
    r.creditTitle = title;
    slip.setRow(1, r);

    const PrintRun run(slip);

    QCOMPARE(cellText(run.surface.items(), baselineOfLine(2), 1), printed);
    QCOMPARE(cellText(run.surface.items(), baselineOfLine(2), 4), printed);
}

void TestSlipPrint::emptySlipPrintsNothing()
{
    Slip slip;
    slip.setRow(2, row(QString(), QStringLiteral("100"), QStringLiteral("100")));

    const PrintRun run(slip);

    QVERIFY(run.surface.items().isEmpty());
    QVERIFY(run.pageBreaks.isEmpty());
    QCOMPARE(run.pages, 1);
}

void TestSlipPrint::firstRowDecidesWhetherThereIsAnythingToPrint_data()
{
    QTest::addColumn<QString>("firstDescription");
    QTest::addColumn<QString>("laterDescription");
    QTest::addColumn<bool>("printable");

    QTest::newRow("first empty, later ones described") << QString() << QStringLiteral("later") << false;
    QTest::newRow("first blank, later ones described") << QStringLiteral("   ") << QStringLiteral("later") << false;
    QTest::newRow("first described") << QStringLiteral("first") << QString() << true;
    QTest::newRow("first described within blanks") << QStringLiteral(" first ") << QStringLiteral("later") << true;
    QTest::newRow("nothing described") << QString() << QString() << false;
}

void TestSlipPrint::firstRowDecidesWhetherThereIsAnythingToPrint()
{
    QFETCH(QString, firstDescription);
    QFETCH(QString, laterDescription);
    QFETCH(bool, printable);

    Slip slip;
    slip.setRow(1, row(firstDescription, QStringLiteral("100"), QStringLiteral("100")));
    slip.setRow(2, row(laterDescription, QStringLiteral("100"), QStringLiteral("100")));
    slip.setRow(SlipLayout::kRows, row(laterDescription));

    QCOMPARE(SlipPrint::hasRowsToPrint(slip), printable);
}

QTEST_GUILESS_MAIN(TestSlipPrint)
#include "tst_slipprint.moc"
