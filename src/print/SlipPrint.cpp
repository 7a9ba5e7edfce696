#include "print/SlipPrint.h"

#include "print/SpacedTitle.h"
#include "print/TablePrinter.h"
#include "platform/Surface.h"
#include "slip/Amount.h"
#include "slip/Slip.h"
#include "slip/SlipLayout.h"

#include <QStringList>

namespace {

const QString kFontName = QStringLiteral("ヒラギノ明朝 Pro W3");
constexpr double kTableFontSize = 10;
constexpr double kDateFontSize = 14;
constexpr double kPageNumberFontSize = 12;
constexpr double kTitleFontSize = 18;
// The heading's date and page number stand this far above the table's top.
constexpr int kHeadingRise = 8;

// The slip's table: the page offset (0, 50), 20 points of heading space, 45
// lines on every page (the header line and 44 rows) and the six columns of
// the grid.
TablePrinter::Layout slipLayout()
{
    TablePrinter::Layout layout;
    layout.pageOffset = QPoint(0, 50);
    layout.headingSpace = {20, 20};
    layout.linesPerPage = {45, 45};
    layout.columns = {
        {12, QStringLiteral("借方金額"), CellPlacement::DigitCells},
        {9, QStringLiteral("借方科目"), CellPlacement::Spread},
        {31, QStringLiteral("適用"), CellPlacement::Left},
        {6, QStringLiteral(" "), CellPlacement::Left},
        {9, QStringLiteral("貸方科目"), CellPlacement::Spread},
        {12, QStringLiteral("貸方金額"), CellPlacement::DigitCells},
    };
    layout.fontName = kFontName;
    layout.fontSize = kTableFontSize;
    return layout;
}

// The working date as the heading shows it: 2024年3月5日, no zero padding.
QString headingDate(const QDate &date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

// One page's heading: the date over the table's left end, "N o ." and the
// page number ending at its right end, and the title centred on the page.
void drawHeading(Surface &surface, TablePrinter &printer, const QDate &date)
{
    const int left = printer.tableLeft();
    const int top = printer.tableTop();
    const int right = printer.tableRight();

    surface.setFont(kFontName, kDateFontSize);
    surface.setBold(false);
    printer.drawTextAligned(left + 5, top - kHeadingRise, headingDate(date), CellPlacement::Left);

    surface.setFont(kFontName, kPageNumberFontSize);
    printer.drawRightAligned(right - 1, top - kHeadingRise,
                             QStringLiteral("N o .") + QString::number(printer.pageNumber()));

    surface.setFont(kFontName, kTitleFontSize);
    printer.drawCentredOffset(SlipPrint::kTitle, 0, printer.pageWidth(), 0, 10);
}

// Prints one row, and the heading of its page when it is the page's first.
void addRowWithHeading(Surface &surface, TablePrinter &printer, const QStringList &cells, const QDate &date)
{
    printer.addRow(cells);
    if (printer.lineOnPage() == 2)
        drawHeading(surface, printer, date);
}

} // namespace

namespace SlipPrint {

QString documentTitle(const QDate &date) { return QStringLiteral("振替伝票 ") + headingDate(date); }

bool hasRowsToPrint(const Slip &slip)
{
    return !slip.text(1, SlipLayout::kDescription).trimmed().isEmpty();
}

int print(Surface &surface, const std::function<void()> &newPage, const Slip &slip, const QDate &date)
{
    TablePrinter printer(surface, newPage);
    printer.open(slipLayout());

    Amount debitTotal;
    Amount creditTotal;
    for (int i = 1; i <= SlipLayout::kRows; ++i) {
        const SlipRow &row = slip.row(i);
        const QString description = row.description.trimmed();
        if (description.isEmpty())
            continue;
        const QString debitAmount = row.debitAmount.trimmed();
        const QString creditAmount = row.creditAmount.trimmed();
        addRowWithHeading(surface, printer,
                          {debitAmount, spacedTitle(row.debitTitle.trimmed()), description, row.mark.trimmed(),
                           spacedTitle(row.creditTitle.trimmed()), creditAmount},
                          date);
        debitTotal += Amount::ofCell(debitAmount);
        creditTotal += Amount::ofCell(creditAmount);
    }

    if (printer.lineOnPage() != 1) {
        // A rule under the last row, then the totals in the first and the
        // last column, then the grid of the last page.
        const int left = printer.tableLeft();
        const int top = printer.tableTop();
        const int under = top + printer.rowHeight() * printer.lineOnPage();
        printer.drawLine(left, under, printer.tableRight(), under);

        // A total keeps its minus sign: a slip of corrections can add up
        // below zero, and printed without the sign it would read as income.
        addRowWithHeading(surface, printer,
                          {debitTotal.formatted(), QString(), QString(), QString(), QString(), creditTotal.formatted()},
                          date);
        printer.finishPage(printer.lineOnPage());
    }
    return printer.pageNumber();
}

} // namespace SlipPrint
