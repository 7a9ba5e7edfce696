#include "report/ReportPrint.h"

#include "platform/Surface.h"
#include "print/PrintText.h"
#include "print/TablePrinter.h"
#include "report/ReportTable.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// The printed slip's Mincho.
const QString kFontName = QStringLiteral("ヒラギノ明朝 Pro W3");
// Rows and captions print one size smaller, at 8. At 9 a table unit is 5
// points: a ledger's date, account, 38-byte description, mark and three
// amounts of "-1,234,567,890" fit the printable width of A4 portrait.
constexpr double kTableFontSize = 9;
constexpr double kTitleFontSize = 16;
constexpr double kHeadingFontSize = 11;
constexpr double kNoteFontSize = 10;

// The engine draws its lines and placed texts 50 points below the y it is
// given; this offset takes that back, so that every y here is the page's.
const QPoint kPageOffset(0, -50);
// The engine's table top lies this far below the heading space it is given.
constexpr int kEngineTopMargin = 20;

// The title is centred between the page's top and this.
constexpr int kTitleBottom = 22;
constexpr int kHeadingTop = 30;
// Between two lines of the heading or of the notes.
constexpr int kLineGap = 3;
// Between the heading and the notes, and between the last line and the table.
constexpr int kNotesGap = 4;
constexpr int kTableGap = 6;
// The heading and the notes start this far right of the table's left end,
// as the slip's date does (the left placement adds its own 3).
constexpr int kTextIndent = 5;
constexpr int kLeftPlacementShift = 3;

// A row needs its header line and one line for itself; with fewer the engine
// would never break the page and the rows would run off its foot.
constexpr int kMinimumLines = 2;

// A left-placed cell starts this far right of its column's left rule (4 in
// the engine's row, 3 in its placement).
constexpr int kCellLeftInset = 7;
// The engine centres a caption in its column widened by 4 points and then
// shifts it 3 to the right: a centred cell is placed the same way so that it
// stands under its caption, and keeps this much more room on each side.
constexpr int kCaptionWidening = 4;
constexpr int kCentredShift = kCaptionWidening / 2 + kLeftPlacementShift;

const QString kEllipsis = QStringLiteral("…");
const QString kPageNumberPrefix = QStringLiteral("N o .");
// The widest page number the heading keeps room for.
const QString kWidestPageNumber = QStringLiteral("N o .9999");

// Where the heading, the notes and the table stand: one per print, the same
// on every page but for the notes.
struct Frame
{
    int textLeft = 0;    // the heading's and the notes' x, as given to the left placement
    int blockRight = 0;  // the table's last rule, or the page's right edge
    QStringList heading; // as many lines as it prints in
    QStringList notes;
    int headingStep = 0;
    int noteStep = 0;
    int firstTableTop = 0;
    int laterTableTop = 0;

    int headingBaseline(int line) const { return kHeadingTop + headingStep * (line + 1) - kLineGap - 2; }
    int noteBaseline(int line) const { return notesTop() + noteStep * (line + 1) - kLineGap - 2; }
    // The page number keeps a heading line when there is none.
    int notesTop() const { return kHeadingTop + headingStep * int(std::max<qsizetype>(1, heading.size())) + kNotesGap; }
};

// The characters of text, one code point each, so that a cut never splits
// a surrogate pair.
QStringList charactersOf(const QString &text)
{
    QStringList characters;
    for (const char32_t codePoint : text.toUcs4())
        characters.append(QString::fromUcs4(&codePoint, 1));
    return characters;
}

// text when it is no wider than room in the surface's font; else its longest
// beginning that fits with "…" after it ("…" alone when none does).
QString fitted(const Surface &surface, const QString &text, double room)
{
    if (surface.textWidth(text) <= room)
        return text;
    QStringList characters = charactersOf(text);
    while (!characters.isEmpty()) {
        characters.removeLast();
        const QString cut = characters.join(QString()) + kEllipsis;
        if (surface.textWidth(cut) <= room)
            return cut;
    }
    return kEllipsis;
}

// Where a line may break besides between any two characters: after a blank
// or a comma ("2001/09/03, 2001/09/05" keeps its dates whole).
bool breaksAfter(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x3000) || c == QLatin1Char(',') || c == QChar(0x3001)
        || c == QChar(0xFF0C) || c == QChar(0x3002);
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); }

QString withoutTrailingBlanks(QString line)
{
    while (!line.isEmpty() && isBlank(line.back()))
        line.chop(1);
    return line;
}

// text broken into lines no wider than width in the surface's font, at its
// own line breaks and where a line is full: after the line's last blank or
// comma when what follows it fits on the next line, else between the last
// two characters (Japanese text breaks between any two). A blank where a line
// breaks is left out. A character wider than width stands on a line of its
// own.
QStringList wrapped(const Surface &surface, const QString &text, double width)
{
    QStringList lines;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString &paragraph : text.split(lineBreak)) {
        QString line;
        for (const QString &character : charactersOf(paragraph)) {
            if (line.isEmpty() || surface.textWidth(line + character) <= width) {
                line += character;
                continue;
            }
            if (isBlank(character.front())) {
                lines.append(withoutTrailingBlanks(line));
                line.clear();
                continue;
            }
            qsizetype after = line.size() - 1;
            while (after > 0 && !breaksAfter(line.at(after - 1)))
                --after;
            if (after > 0 && surface.textWidth(line.mid(after) + character) <= width) {
                lines.append(withoutTrailingBlanks(line.left(after)));
                line = line.mid(after);
            } else {
                lines.append(line);
                line.clear();
            }
            line += character;
        }
        lines.append(line);
    }
    return lines;
}

// The printed columns: up to the first without printUnits, at most the
// engine's maximum.
int printedColumns(const ReportTable &table)
{
    int count = 0;
    while (count < int(table.columns.size()) && count < TablePrinter::maxColumns
           && table.columns.at(count).printUnits >= 1)
        ++count;
    return count;
}

TablePrinter::Layout tableLayout(const ReportTable &table)
{
    TablePrinter::Layout layout;
    layout.pageOffset = kPageOffset;
    layout.fontName = kFontName;
    layout.fontSize = kTableFontSize;
    const int count = printedColumns(table);
    for (int i = 0; i < count; ++i) {
        const ReportTable::Column &column = table.columns.at(i);
        CellPlacement placement = CellPlacement::Left;
        if (column.align == ReportTable::Align::Right)
            placement = CellPlacement::Right;
        else if (column.align == ReportTable::Align::Centre)
            placement = CellPlacement::Plain; // drawn here, under its caption
        // An empty caption would end the engine's captions: later columns
        // keep theirs.
        const QString caption = column.caption.isEmpty() ? QStringLiteral(" ") : column.caption;
        layout.columns.append({column.printUnits, caption, placement});
    }
    return layout;
}

int lineHeight(Surface &surface, double fontSize)
{
    surface.setFont(kFontName, fontSize);
    return PrintText::trunc(surface.textHeight()) + kLineGap;
}

// Lines of rowHeight between top and the page's foot, the last rule included.
int linesBelow(int top, int pageHeight, int rowHeight)
{
    if (rowHeight < 1)
        return kMinimumLines;
    return std::max(kMinimumLines, (pageHeight - 1 - top) / rowHeight);
}

Frame frameOf(Surface &surface, const TablePrinter &printer, const ReportTable &table)
{
    Frame frame;
    const QList<int> offsets = printer.columnOffsets();
    const int blockLeft = std::max(0, printer.tableLeft());
    frame.blockRight = std::min(printer.pageWidth(), printer.tableLeft() + offsets.last());
    frame.textLeft = blockLeft + kTextIndent;
    const int textRoom = frame.blockRight - TablePrinter::rightInset - (frame.textLeft + kLeftPlacementShift);

    frame.headingStep = lineHeight(surface, kHeadingFontSize);
    const int numberRoom = PrintText::trunc(surface.textWidth(kWidestPageNumber)) + kTextIndent;
    for (const QString &line : table.heading)
        frame.heading += wrapped(surface, line, textRoom - numberRoom);

    frame.noteStep = lineHeight(surface, kNoteFontSize);
    for (const QString &note : table.notes)
        frame.notes += wrapped(surface, note, textRoom);

    frame.laterTableTop = frame.notesTop() - kNotesGap + kTableGap;
    frame.firstTableTop = frame.notes.isEmpty()
        ? frame.laterTableTop
        : frame.notesTop() + frame.noteStep * int(frame.notes.size()) + kTableGap;
    return frame;
}

// The title, the heading and the page number, and on the first page the notes.
void drawHeading(Surface &surface, TablePrinter &printer, const ReportTable &table, const Frame &frame)
{
    surface.setBold(false);
    surface.setFont(kFontName, kTitleFontSize);
    printer.drawCentredOffset(table.title, 0, printer.pageWidth(), 0, kTitleBottom);

    surface.setFont(kFontName, kHeadingFontSize);
    for (int i = 0; i < int(frame.heading.size()); ++i)
        printer.drawTextAligned(frame.textLeft, frame.headingBaseline(i), frame.heading.at(i), CellPlacement::Left);
    printer.drawTextAligned(frame.blockRight, frame.headingBaseline(0),
                            kPageNumberPrefix + QString::number(printer.pageNumber()), CellPlacement::Right);

    if (printer.pageNumber() != 1)
        return;
    surface.setFont(kFontName, kNoteFontSize);
    for (int i = 0; i < int(frame.notes.size()); ++i)
        printer.drawTextAligned(frame.textLeft, frame.noteBaseline(i), frame.notes.at(i), CellPlacement::Left);
}

} // namespace

namespace ReportPrint {

QString documentTitle(const ReportTable &table)
{
    QStringList parts;
    if (!table.title.isEmpty())
        parts.append(table.title);
    if (!table.heading.isEmpty() && !table.heading.first().isEmpty())
        parts.append(table.heading.first());
    return parts.join(QLatin1Char(' '));
}

int print(Surface &surface, const std::function<void()> &newPage, const ReportTable &table)
{
    TablePrinter printer(surface, newPage);
    TablePrinter::Layout layout = tableLayout(table);
    // Opened once to measure the columns, whose width the heading wraps in,
    // then again with the heading's space and the lines that fill the page.
    printer.open(layout);
    const Frame frame = frameOf(surface, printer, table);
    const int rowHeight = printer.rowHeight();
    layout.headingSpace = {frame.firstTableTop - kEngineTopMargin, frame.laterTableTop - kEngineTopMargin};
    layout.linesPerPage = {linesBelow(frame.firstTableTop, surface.height(), rowHeight),
                           linesBelow(frame.laterTableTop, surface.height(), rowHeight)};
    printer.open(layout);

    const QList<int> offsets = printer.columnOffsets();
    const int columns = int(layout.columns.size());
    for (const QStringList &row : table.rows) {
        surface.setFont(kFontName, kTableFontSize - 1);
        QStringList cells;
        for (int i = 0; i < columns; ++i) {
            const int width = offsets.at(i + 1) - offsets.at(i);
            const bool centred = table.columns.at(i).align == ReportTable::Align::Centre;
            const int room = centred ? width - 2 * (kCentredShift + TablePrinter::rightInset)
                                     : width - kCellLeftInset - TablePrinter::rightInset;
            cells.append(fitted(surface, i < row.size() ? row.at(i) : QString(), room));
        }
        printer.addRow(cells);

        const int baseline = printer.tableTop() + rowHeight * printer.lineOnPage() - 2;
        for (int i = 0; i < columns; ++i) {
            if (table.columns.at(i).align != ReportTable::Align::Centre || cells.at(i).isEmpty())
                continue;
            const int left = printer.tableLeft() + offsets.at(i);
            const int right = printer.tableLeft() + offsets.at(i + 1) + kCaptionWidening;
            const int x = PrintText::centredOrigin(surface, cells.at(i), left, right, 0, 0).x();
            printer.drawTextAligned(x, baseline, cells.at(i), CellPlacement::Left);
        }

        if (printer.lineOnPage() == 2)
            drawHeading(surface, printer, table, frame);
    }

    if (table.rows.isEmpty()) {
        drawHeading(surface, printer, table, frame);
        printer.finishPage(2);
    } else {
        printer.finishPage(printer.lineOnPage());
    }
    return printer.pageNumber();
}

} // namespace ReportPrint
