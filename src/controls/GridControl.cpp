#include "controls/GridControl.h"

#include "text/Format.h"
#include "controls/CellEditor.h"
#include "platform/Messages.h"
#include "platform/PainterSurface.h"
#include "platform/PlatformFonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(184, 184, 184);
const QColor kDarkGreen(64, 128, 64);
const QColor kStripe(192, 255, 192);
const QColor kHighlight(0, 0, 64);

// A column width beyond this many units is taken as this many, so that
// pixel sums stay far from overflow.
constexpr int kWidestColumn = 9999;

const QString kTooManyWidths = QStringLiteral("error:aListのカラム数が32列を超えました");
const QString kTooManyHeaders = QStringLiteral("error:aListのヘッダカラム数が32列を超えました");
const QString kTooManyMasks = QStringLiteral("error:aListのマスクカラム数が32列を超えました");
const QString kBadWidthCharacter = QStringLiteral("error:aListのColumnWidthsで不正な文字が指定されました");

void complain(const QString &text)
{
    Messages::beep();
    Messages::show(text);
}

// Left end of an amount of width pixels in column k: 4 pixels in from the
// column's left edge, or moved left as far as the edge allows when the amount
// is wider than the cell (a 14-byte amount from a file), so that it is shown
// whole rather than cut by the next column.
int amountLeft(const GridGeometry &g, int k, double width)
{
    const int left = g.columnLeft(k) + 4;
    const int overflow = int(std::ceil(left + width)) - g.columnRight(k);
    if (overflow <= 0)
        return left;
    return qMax(g.columnLeft(k), left - overflow);
}

int widthNumber(const QString &digits)
{
    int n = 0;
    for (QChar c : digits)
        n = qMin(kWidestColumn, n * 10 + (c.unicode() - '0'));
    return n;
}

// Reads a comma-separated list into target[1..32]; a 33rd piece is refused
// with tooMany.
void readTextList(const QString &list, QString *target, const QString &tooMany)
{
    int index = 1;
    QString piece;
    for (QChar c : list) {
        if (c != QLatin1Char(',')) {
            piece += c;
            continue;
        }
        target[index] = piece;
        piece.clear();
        if (index == GridGeometry::kMaxColumns) {
            complain(tooMany);
            return;
        }
        ++index;
    }
    target[index] = piece;
}

} // namespace

// The grid's own table: rows 0..2000, columns 0..32.
class GridControl::Table : public GridCells
{
public:
    const QString &text(int row, int column) const override
    {
        static const QString empty;
        return inside(row, column) && !m_cells.empty() ? m_cells[index(row, column)] : empty;
    }
    void setText(int row, int column, const QString &text) override
    {
        if (!inside(row, column))
            return;
        // The 66,000 cells (1.6 MB) are made on the first text: a grid whose
        // owner keeps the texts itself, as the slip window does, never needs
        // them, and making them would slow every start.
        if (m_cells.empty()) {
            if (text.isEmpty())
                return;
            m_cells.resize(std::size_t(kMaxRow + 1) * (kMaxColumns + 1));
        }
        m_cells[index(row, column)] = text;
    }

private:
    static bool inside(int row, int column)
    {
        return row >= 0 && row <= kMaxRow && column >= 0 && column <= kMaxColumns;
    }
    static std::size_t index(int row, int column) { return std::size_t(row) * (kMaxColumns + 1) + column; }

    std::vector<QString> m_cells;
};

GridControl::GridControl(QWidget *parent) : QWidget(parent), m_table(std::make_unique<Table>()), m_cells(m_table.get())
{
    // The edit field keeps the keyboard focus; a click here only moves it.
    setFocusPolicy(Qt::NoFocus);
}

GridControl::~GridControl() = default;

const QString &GridControl::cell(int row, int column) const { return m_cells->text(row, column); }

void GridControl::setCell(int row, int column, const QString &text) { m_cells->setText(row, column, text); }

void GridControl::setCells(GridCells *cells) { m_cells = cells ? cells : m_table.get(); }

void GridControl::setColumnWidths(const QString &list)
{
    int index = 1;
    QString digits;
    for (QChar c : list) {
        if (c == QLatin1Char(',')) {
            columnWidths[index] = widthNumber(digits) + 1;
            digits.clear();
            if (index == kMaxColumns) {
                complain(kTooManyWidths);
                return;
            }
            ++index;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        } else {
            columnWidths[index] = widthNumber(digits) + 1;
            complain(kBadWidthCharacter);
            return;
        }
    }
    columnWidths[index] = widthNumber(digits) + 1;
}

void GridControl::setHeaders(const QString &list) { readTextList(list, headers, kTooManyHeaders); }

void GridControl::setEntryRules(const QString &list) { readTextList(list, entryRules, kTooManyMasks); }

void GridControl::setColumnFormats(const QString &list) { readTextList(list, columnFormats, kTooManyHeaders); }

void GridControl::prepareScrollBar()
{
    if (!scrollBar)
        return;
    scrollBar->setMinimum(1);
    scrollBar->setMaximum(scrollBar->maximum() - scrollBar->pageStep());
}

void GridControl::refresh()
{
    // What a redraw on the control's own surface would leave: keyboard moves
    // read lastScreenRow before the paint event comes.
    lastScreenRow = gridGeometry().lastScreenRow(height());
    update();
}

const GridGeometry::FontMeasures &GridControl::measures() const
{
    if (m_measuredFont != fontFamily || m_measuredSize != fontPixelSize) {
        const QFontMetricsF metrics(PlatformFonts::font(fontFamily, fontPixelSize));
        m_measures = GridGeometry::measure(metrics.height(), metrics.ascent());
        m_measuredFont = fontFamily;
        m_measuredSize = fontPixelSize;
    }
    return m_measures;
}

GridGeometry GridControl::gridGeometry() const
{
    return GridGeometry(measures(), headerHeight, columnWidths, columnCount, topRow);
}

int GridControl::columns() const { return qBound(0, columnCount, kMaxColumns); }

int GridControl::widthOf(int k) const { return (k >= 0 && k <= kMaxColumns) ? columnWidths[k] : 0; }

GridControl::EntryRule GridControl::entryRuleOf(int k) const
{
    const QString code = (k >= 0 && k <= kMaxColumns) ? entryRules[k] : QString();
    if (code == QLatin1String("0"))
        return EntryRule::StoreOnReturn;
    if (code == QLatin1String("@"))
        return EntryRule::NavigationOnly;
    return EntryRule::OwnerFills;
}

GridControl::ColumnFormat GridControl::formatOf(int k) const
{
    const QString code = (k >= 0 && k <= kMaxColumns) ? columnFormats[k] : QString();
    if (code.isEmpty() || code == QLatin1String("l"))
        return ColumnFormat::Text;
    if (code == QLatin1String("r0"))
        return ColumnFormat::Amount0;
    if (code == QLatin1String("r1"))
        return ColumnFormat::Amount1;
    if (code == QLatin1String("r2"))
        return ColumnFormat::Amount2;
    return ColumnFormat::Unknown;
}

int GridControl::decimalsOf(ColumnFormat format)
{
    switch (format) {
    case ColumnFormat::Amount0: return 0;
    case ColumnFormat::Amount1: return 1;
    case ColumnFormat::Amount2: return 2;
    case ColumnFormat::Text:
    case ColumnFormat::Unknown: break;
    }
    return -1;
}

void GridControl::paintGrid(Surface &surface)
{
    surface.setFont(fontFamily, fontPixelSize);
    headerHeight = measures().textHeight + 4;
    const GridGeometry g = gridGeometry();
    const int w = surface.width();
    const int h = surface.height();
    const int inner = w - 2;
    const int band = headerHeight;

    surface.setColor(kWhite);
    surface.drawLine(1, 15, 1, 1);
    surface.drawLine(1, 1, inner, 1);
    surface.fillRect(1, band, inner, h - band - 2);

    surface.setColor(kGrey);
    surface.drawLine(inner, 1, inner, band);
    surface.drawLine(inner, band - 2, 1, band - 2);

    for (int k = 1; k <= columns(); ++k) {
        const int x = g.columnRight(k);
        surface.setColor(kDarkGreen);
        surface.drawLine(x, 1, x, band - 1);
        surface.setColor(kWhite);
        surface.drawLine(x + 1, 1, x + 1, band - 1);
    }

    surface.setColor(kBlack);
    surface.drawRect(0, 0, w - 1, h - 1);
    surface.drawLine(0, band - 1, inner, band - 1);

    const int baseline = g.headerBaseline();
    for (int k = 1; k <= columns(); ++k)
        if (!headers[k].isEmpty())
            surface.drawText(headers[k], g.columnLeft(k) + 4, baseline);

    redraw(surface);
}

void GridControl::redraw(Surface &surface)
{
    surface.setFont(fontFamily, fontPixelSize);
    const GridGeometry g = gridGeometry();
    const int h = surface.height();

    surface.setColor(kDarkGreen);
    for (int k = 1; k <= columns(); ++k) {
        const int x = g.columnRight(k);
        surface.drawLine(x, 16, x, h - 2);
    }

    lastScreenRow = g.lastScreenRow(h);
    if (selectionMode != SelectionMode::Cell && selectionMode != SelectionMode::Row)
        return;

    for (int i = 0; i <= lastScreenRow; ++i) {
        const int row = i + topRow;
        const int baseline = g.cellBaseline(i);
        const QColor &stripe = (i % 2 == 0) ? kStripe : kWhite;
        for (int j = 1; j <= columns(); ++j) {
            const bool highlighted = row == currentRow && (selectionMode == SelectionMode::Row || j == currentColumn);
            const QRect fill = g.cellFill(i, j);
            surface.setColor(highlighted ? kHighlight : stripe);
            surface.fillRect(fill.x(), fill.y(), fill.width(), fill.height());
            const QString &text = cell(row, j);
            // A column of width 0 keeps data the owner does not show (the
            // description editor's colour choices): its text is not drawn
            // over the columns to its right.
            if (text.isEmpty() || widthOf(j) <= 0)
                continue;
            surface.setColor(highlighted ? kWhite : kBlack);
            const int left = formatOf(j) == ColumnFormat::Text ? g.columnLeft(j) + 4
                                                        : amountLeft(g, j, surface.textWidth(text));
            surface.drawText(text, left, baseline);
        }
    }
}

void GridControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PainterSurface surface(&painter, width(), height());
    paintGrid(surface);
}

void GridControl::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    clickCell(at.x(), at.y());
    QWidget::mousePressEvent(event);
}

void GridControl::wheelEvent(QWheelEvent *event)
{
    // Eighths of a degree, 120 to a notch; fine-grained wheels add up to whole rows.
    m_wheelEighths -= event->angleDelta().y() * QApplication::wheelScrollLines();
    const int rows = m_wheelEighths / 120;
    m_wheelEighths -= rows * 120;
    if (rows != 0)
        emit wheelTurned(rows);
    event->ignore();
}

void GridControl::clickCell(int x, int y)
{
    const GridGeometry g = gridGeometry();
    // Rows past the owner's last row are shown at the end of the scroll range
    // but hold nothing the owner keeps.
    if (g.inHeader(y) || g.rowAt(y) > lastClickableRow)
        return;
    currentRow = g.rowAt(y);
    if (const int column = g.columnAt(x))
        currentColumn = column;
    refresh();
    moveTo(currentRow, currentColumn);
}

void GridControl::moveTo(int row, int column)
{
    if (selectionMode == SelectionMode::Row) {
        emit cellChanged(currentRow, 0);
        refresh();
        return;
    }
    if (selectionMode != SelectionMode::Cell)
        return;

    if (editor) {
        QPoint origin = pos();
        QWidget *fieldParent = editor->parentWidget();
        if (fieldParent != parentWidget())
            origin = fieldParent ? fieldParent->mapFromGlobal(mapToGlobal(QPoint(0, 0))) : mapToGlobal(QPoint(0, 0));
        editor->setGeometry(gridGeometry().fieldRect(row, column).translated(origin));
        m_editorParked = false;
        editor->end(false);
    }

    emit cellChanged(currentRow, currentColumn);

    if (!editor)
        return;
    editor->show();
    editor->setEnabled(true);
    const ColumnFormat format = formatOf(currentColumn);
    const QString text = Format::trimBlanks(cell(row, column));
    if (format == ColumnFormat::Text) {
        editor->setMaxChars(widthOf(column) - 1);
        editor->setText(text);
    } else if (const int decimals = decimalsOf(format); decimals >= 0) {
        static constexpr int kRoomForAmount[] = {4, 6, 7};
        editor->setMaxChars(widthOf(column) - kRoomForAmount[decimals]);
        editor->setText(Format::removeAll(text, QStringLiteral(",")));
    }
    editor->end(false);
    editor->setFocus();
}

void GridControl::parkEditor()
{
    m_editorParked = true;
    if (editor)
        editor->move(editor->x(), kOffViewTop);
}

void GridControl::moveRight()
{
    if (currentColumn < columnCount) {
        ++currentColumn;
        moveTo(currentRow, currentColumn);
    } else {
        currentColumn = 1;
        moveDown();
    }
    if (editor)
        editor->setText(cell(currentRow, currentColumn));
}

void GridControl::moveLeft()
{
    if (currentColumn < 2) {
        currentColumn = columnCount;
        moveUp();
    } else {
        --currentColumn;
        moveTo(currentRow, currentColumn);
    }
    if (editor)
        editor->setText(cell(currentRow, currentColumn));
}

void GridControl::moveUp()
{
    if (currentRow > 1)
        --currentRow;
    if (currentRow < topRow)
        topRow = currentRow;
    if (scrollBar)
        scrollBar->setValue(topRow);
    refresh();
    moveTo(currentRow, currentColumn);
    if (editor)
        editor->setText(cell(currentRow, currentColumn));
}

void GridControl::moveDown()
{
    if (currentRow < kLastKeyRow)
        ++currentRow;
    if (topRow + lastScreenRow < currentRow)
        topRow = currentRow - lastScreenRow;
    if (scrollBar)
        scrollBar->setValue(topRow);
    refresh();
    moveTo(currentRow, currentColumn);
    if (editor)
        editor->setText(cell(currentRow, currentColumn));
}

void GridControl::storeOnReturn()
{
    if (entryRuleOf(currentColumn) != EntryRule::StoreOnReturn)
        return;
    const QString text = editor ? editor->text() : QString();
    const ColumnFormat format = formatOf(currentColumn);
    QString stored;
    if (format == ColumnFormat::Text) {
        stored = text;
    } else if (const int decimals = decimalsOf(format); decimals >= 0) {
        // Zero and text that is no number leave the cell empty.
        const double value = Format::parseAmount(text);
        if (value != 0)
            stored = Format::rightJustified(Format::formatAmount(value, decimals), widthOf(currentColumn) - 1);
    }
    setCell(currentRow, currentColumn, stored);
}

bool GridControl::handleKey(const QString &key)
{
    const char16_t code = key.isEmpty() ? 0 : key.at(0).unicode();
    switch (code) {
    case 28:
        moveLeft();
        parkEditor();
        break;
    case 29:
        moveRight();
        parkEditor();
        break;
    case 30:
        moveUp();
        parkEditor();
        break;
    case 31:
        moveDown();
        parkEditor();
        break;
    case 13:
    case 3:
        storeOnReturn();
        if (currentColumn == columnCount) {
            moveRight();
        } else if (editor) {
            editor->clear();
            ++currentColumn;
            editor->setText(cell(currentRow, currentColumn));
        } else {
            ++currentColumn;
        }
        parkEditor();
        break;
    default:
        if (editor && m_editorParked)
            moveTo(currentRow, currentColumn);
        return entryRuleOf(currentColumn) == EntryRule::NavigationOnly;
    }
    refresh();
    return false;
}

