/*
 * Lays out and prints a ruled table page by page on a Surface. open() measures the table font and
 * fixes the column widths, offsets, left, right and first top; addRow() then draws each row's
 * cells at baselines counted from the table top, finishing the page and calling the new-page
 * callback when the line count is reached; finishPage() draws that page's grid and captions
 * afterwards. All drawing passes through drawLine, drawText and drawTextAligned, which add the
 * page offset.
 */
#include "print/TablePrinter.h"

#include "print/PrintText.h"
#include "platform/Surface.h"

#include <utility>

namespace {

// Every line and placed text lies this much lower than the y it is given.
constexpr int lineShift = 50;
// The table's top lies this much below the heading space.
constexpr int topMargin = 20;
constexpr int spreadWidth = 60;
constexpr int digitCellsEnd = 80;
constexpr int maxRuledColumns = 255;

} // namespace

// The offsets hold maxColumns + 1 entries from the start, so entry i + 1 exists for any column
// open() can keep.
TablePrinter::TablePrinter(Surface &surface, std::function<void()> startNewPage)
    : m_surface(surface), m_startNewPage(std::move(startNewPage)),
      m_columnOffsets(maxColumns + 1, 0)
{
}

void TablePrinter::open(const Layout &layout)
{
    m_pageOffset = layout.pageOffset;
    m_headingSpace = layout.headingSpace;
    m_linesPerPage = layout.linesPerPage;
    m_pageNumber = 1;
    m_lineOnPage = 1;

    // Columns of an earlier table are cleared rather than left behind.
    m_columns = layout.columns.mid(0, maxColumns);
    // Filling rather than clearing keeps maxColumns + 1 entries, so offset i + 1 and
    // columnOffsets() stay in range.
    m_columnOffsets.fill(0, maxColumns + 1);
    m_columnWidths.clear();

    m_fontName = layout.fontName;
    m_fontSize = layout.fontSize;
    m_surface.setFont(m_fontName, m_fontSize);

    m_pageWidth = m_surface.width();
    // If "■" measures 10 points, the unit is trunc(5 + 1) = 6, and a column of size 12 becomes (12
    // + 2) × 6 = 84 points wide.
    m_tableUnit = PrintText::trunc(m_surface.textWidth(QStringLiteral("■")) / 2.0 + 1);
    m_rowHeight = PrintText::trunc(m_surface.textHeight());

    int tableWidth = 0;
    for (int i = 0; i < int(m_columns.size()); ++i) {
        // A column below size 1 ends the widths: it and every later column get no width, no offset
        // beyond 0 and no rule.
        if (m_columns.at(i).size < 1)
            break;
        const int width = (m_columns.at(i).size + 2) * m_tableUnit;
        m_columnWidths.append(width);
        tableWidth += width;
        m_columnOffsets[i + 1] = tableWidth;
    }

    // With a page 595 points wide and a table of 500, left = trunc(47.5) = 47 and right =
    // trunc(595 − 47.5) = 547, so right is left plus the table's width.
    m_tableLeft = PrintText::trunc((m_pageWidth - tableWidth) / 2.0);
    m_tableTop = m_headingSpace.firstPage + topMargin;
    const int lastOffset = m_columnOffsets.at(m_columns.size());
    m_tableRight = PrintText::trunc(m_pageWidth - (m_pageWidth - lastOffset) / 2.0);
}

int TablePrinter::addRow(const QStringList &cells)
{
    // The row font is set on every call, since the caller may draw a heading in another font
    // between rows.
    setRowFont();

    const int lines = m_pageNumber == 1 ? m_linesPerPage.firstPage : m_linesPerPage.laterPages;
    if (m_lineOnPage == lines) {
        finishPage(m_lineOnPage);
        if (m_startNewPage)
            m_startNewPage();
        ++m_pageNumber;
        m_lineOnPage = 1;
        m_tableTop = m_headingSpace.laterPages + topMargin;
    }

    ++m_lineOnPage;
    const int baseline = m_tableTop + m_rowHeight * m_lineOnPage - 2;
    for (int i = 0; i < int(m_columns.size()); ++i) {
        const QString cell = i < cells.size() ? cells.at(i) : QString();
        const int left = m_tableLeft + m_columnOffsets.at(i);
        switch (m_columns.at(i).placement) {
        case CellPlacement::Left:
            drawTextAligned(left + 4, baseline, cell, CellPlacement::Left);
            break;
        case CellPlacement::Spread:
            drawTextAligned(left + 3, baseline, cell, CellPlacement::Spread);
            break;
        case CellPlacement::DigitCells:
            drawTextAligned(left + 4, baseline, cell, CellPlacement::DigitCells);
            break;
        case CellPlacement::Plain:
            break;
        case CellPlacement::Right:
            // A Right cell is placed from the column's right rule, offset i + 1, not from its
            // left.
            drawTextAligned(m_tableLeft + m_columnOffsets.at(i + 1), baseline, cell, CellPlacement::Right);
            break;
        }
    }
    return m_pageNumber;
}

void TablePrinter::finishPage(int lines)
{
    setRowFont();

    const int left = m_tableLeft;
    const int top = m_tableTop;
    const int right = m_pageWidth - m_tableLeft - 1;
    drawRuledBox(left, top, right, top + m_rowHeight, m_columnWidths);
    drawRuledBox(left, top + m_rowHeight, right, top + lines * m_rowHeight, m_columnWidths);

    for (int i = 0; i < int(m_columns.size()); ++i) {
        const QString &caption = m_columns.at(i).caption;
        if (caption.isEmpty())
            break;
        // Each caption is centred in its column widened 4 points right, in a box ending 2 points
        // above the header line's bottom.
        drawCentredOffset(caption, left + m_columnOffsets.at(i), left + m_columnOffsets.at(i + 1) + 4,
                          top, top + m_rowHeight - 2);
    }
    ++m_lineOnPage;
}

QPoint TablePrinter::pageOffset() const { return m_pageOffset; }
void TablePrinter::setPageOffset(const QPoint &offset) { m_pageOffset = offset; }
int TablePrinter::pageNumber() const { return m_pageNumber; }
int TablePrinter::lineOnPage() const { return m_lineOnPage; }
int TablePrinter::pageWidth() const { return m_pageWidth; }
int TablePrinter::tableUnit() const { return m_tableUnit; }
int TablePrinter::rowHeight() const { return m_rowHeight; }
int TablePrinter::tableLeft() const { return m_tableLeft; }
int TablePrinter::tableTop() const { return m_tableTop; }
int TablePrinter::tableRight() const { return m_tableRight; }
QList<int> TablePrinter::columnOffsets() const { return m_columnOffsets.mid(0, m_columns.size() + 1); }
QList<int> TablePrinter::columnWidths() const { return m_columnWidths; }

void TablePrinter::drawLine(int x1, int y1, int x2, int y2)
{
    const int dx = m_pageOffset.x();
    // Lines take lineShift while drawText takes only the page offset, so the same y lands 50
    // points higher through drawText.
    const int dy = m_pageOffset.y() + lineShift;
    m_surface.drawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
}

void TablePrinter::drawText(int x, int y, const QString &text)
{
    m_surface.drawText(text, x + m_pageOffset.x(), y + m_pageOffset.y());
}

void TablePrinter::drawTextAligned(int x, int y, const QString &text, CellPlacement placement)
{
    const int px = x + m_pageOffset.x();
    const int py = y + m_pageOffset.y() + lineShift;
    switch (placement) {
    case CellPlacement::Left:
        m_surface.drawText(text, px + 3, py);
        break;
    case CellPlacement::Spread:
        PrintText::drawSpread(m_surface, text, px, py, spreadWidth);
        break;
    case CellPlacement::DigitCells:
        PrintText::drawInDigitCells(m_surface, text, px + digitCellsEnd, py);
        break;
    case CellPlacement::Plain:
        m_surface.drawText(text, px, py);
        break;
    case CellPlacement::Right:
        // Nothing to place, as with the spread and the digit cells.
        if (!text.isEmpty())
            m_surface.drawText(text, PrintText::trunc(px - rightInset - m_surface.textWidth(text)), py);
        break;
    }
}

void TablePrinter::drawCentred(const QString &text, int x1, int x2, int y1, int y2)
{
    const QPoint origin = PrintText::centredOrigin(m_surface, text, x1, x2, y1, y2);
    drawText(origin.x(), origin.y(), text);
}

void TablePrinter::drawCentredOffset(const QString &text, int x1, int x2, int y1, int y2)
{
    const QPoint origin = PrintText::centredOrigin(m_surface, text, x1, x2, y1, y2);
    // Through the Left placement the text also moves 3 points right and 50 down, matching the
    // rows' coordinates.
    drawTextAligned(origin.x(), origin.y(), text, CellPlacement::Left);
}

void TablePrinter::drawRightAligned(int x, int y, const QString &text)
{
    drawTextAligned(x - PrintText::trunc(m_surface.textWidth(text)), y, text, CellPlacement::Left);
}

void TablePrinter::drawRuledBox(int x1, int y1, int x2, int y2, const QList<int> &columnWidths)
{
    drawLine(x1, y1, x2, y1);
    drawLine(x1, y2, x2, y2);
    drawLine(x1, y1, x1, y2);
    int x = x1;
    for (int i = 0; i < int(columnWidths.size()) && i < maxRuledColumns; ++i) {
        x += columnWidths.at(i);
        drawLine(x, y1, x, y2);
    }
}

void TablePrinter::setRowFont()
{
    // Rows and captions print one point below the table size; open() measures the unit and row
    // height at the full size.
    m_surface.setFont(m_fontName, m_fontSize - 1);
}
