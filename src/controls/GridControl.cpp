/*
 * Draws a grid of texts with a header band, striped rows and a highlighted current cell or row.
 * The texts come from a GridCells store, which is the grid's own Table unless the owner sets
 * another. The grid keeps the current row and column, the top row on screen and the chosen rows;
 * GridGeometry, rebuilt from the font measures, column widths and top row, turns these into pixels
 * for painting, clicks and placing the edit field. Clicks go through clickCell and EditKeys
 * through handleKey: they move the current cell, refresh the paint and the accessible table, and
 * most end in moveTo, which places and loads the CellEditor and emits cellChanged. After a
 * navigation key the field is parked out of view until a typing key brings it back.
 */
#include "controls/GridControl.h"

#include "text/Format.h"
#include "controls/CellEditor.h"
#include "controls/GridAccessible.h"
#include "controls/geometry/AccessibleNames.h"
#include "platform/PainterSurface.h"
#include "platform/PlatformFonts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMetaMethod>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(184, 184, 184);
const QColor kDarkGreen(64, 128, 64);
const QColor kStripe(192, 255, 192);
const QColor kHighlight(0, 0, 64);
// Rows chosen for the row commands: light enough for their black text, and
// unlike both stripes.
const QColor kChosen(168, 196, 255);

// A column width beyond this many units is taken as this many, so that
// pixel sums stay far from overflow.
constexpr int kWidestColumn = 9999;

// Left end of an amount of width pixels in column k: 4 pixels in from the
// column's left edge, or moved left as far as the edge allows when the amount
// is wider than the cell (a 14-byte amount from a file), so that it is shown
// whole rather than cut by the next column.
int amountLeft(const GridGeometry &g, int k, double width)
{
    const int left = g.columnLeft(k) + 4;
    // Example: with the column's left edge at 100 and right edge at 130, an amount 30.2 pixels
    // wide would start at 104 and end at 135. That is 5 past the edge, so it moves to 99, which
    // the left edge then holds at 100.
    const int overflow = int(std::ceil(left + width)) - g.columnRight(k);
    if (overflow <= 0)
        return left;
    return qMax(g.columnLeft(k), left - overflow);
}

// Decimals of an amount format.
int decimalsOf(GridColumn::Format format)
{
    switch (format) {
    case GridColumn::Format::Amount1: return 1;
    case GridColumn::Format::Amount2: return 2;
    case GridColumn::Format::Text:
    case GridColumn::Format::Amount0: break;
    }
    // Text and Amount0 have no decimals. The result indexes kRoomForAmount in moveTo.
    return 0;
}

} // namespace

// The grid's own table: rows 0..2000, columns 0..32.
class GridControl::Table : public GridCells
{
public:
    const QString &text(int row, int column) const override
    {
        static const QString empty;
        // Before the first non-empty text the vector is empty, and every cell reads as the shared
        // empty text; so does any place outside the table.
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
            // An empty text sent to an unmade table changes nothing a reader sees, so nothing is
            // made.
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
    // Cells are stored row by row: with 33 slots a row (columns 0..32), row 2, column 5 is slot 2
    // × 33 + 5 = 71.
    static std::size_t index(int row, int column) { return std::size_t(row) * (kMaxColumns + 1) + column; }

    std::vector<QString> m_cells;
};

// The grid starts on its own table. setCells may point it at another store, and passing null
// points it back.
GridControl::GridControl(QWidget *parent) : QWidget(parent), m_table(std::make_unique<Table>()), m_cells(m_table.get())
{
    // The edit field keeps the keyboard focus; a click here only moves it.
    setFocusPolicy(Qt::NoFocus);
    // Measuring the font here means the geometry and the header height exist before the first
    // paint.
    setTextFont(m_fontFamily, m_fontPixelSize);
}

GridControl::~GridControl() = default;

void GridControl::setColumns(const QList<GridColumn> &columns)
{
    // Columns past kMaxColumns are dropped. Slot 0 of m_widths stays 0, since columns are numbered
    // from 1.
    m_columns = columns.mid(0, kMaxColumns);
    m_widths.fill(0);
    for (int k = 1; k <= m_columns.size(); ++k) {
        const GridColumn &column = m_columns.at(k - 1);
        // A hidden column gets 0. A shown one gets its width, held to 0..9999, plus the gap unit:
        // width 12 gives 13, and width 20000 gives 10000.
        m_widths[k] = column.hidden ? 0 : qBound(0, column.width, kWidestColumn) + 1;
    }
    update();
}

const QList<GridColumn> &GridControl::columns() const { return m_columns; }

int GridControl::columnCount() const { return int(m_columns.size()); }

QString GridControl::columnName(int k) const
{
    if (k < 1 || k > columnCount())
        return QString();
    const GridColumn &column = m_columns.at(k - 1);
    // Numbers out of range, including 0, give an empty name.
    return AccessibleNames::columnName(column.header, column.name);
}

void GridControl::setTextFont(const QString &family, int pixelSize)
{
    m_fontFamily = family;
    m_fontPixelSize = pixelSize;
    const QFontMetricsF metrics(PlatformFonts::font(family, pixelSize));
    m_measures = GridGeometry::measure(metrics.height(), metrics.ascent());
    // The header band is 4 pixels taller than a line of text.
    m_headerHeight = m_measures.textHeight + 4;
    update();
}

const QString &GridControl::fontFamily() const { return m_fontFamily; }

int GridControl::fontPixelSize() const { return m_fontPixelSize; }

void GridControl::setSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    update();
}

GridControl::SelectionMode GridControl::selectionMode() const { return m_selectionMode; }

void GridControl::setEditor(CellEditor *editor) { m_editor = editor; }

CellEditor *GridControl::editor() const { return m_editor; }

void GridControl::setScrollBar(QScrollBar *scrollBar) { m_scrollBar = scrollBar; }

QScrollBar *GridControl::scrollBar() const { return m_scrollBar; }

void GridControl::setLastClickableRow(int row) { m_lastClickableRow = row; }

int GridControl::lastClickableRow() const { return m_lastClickableRow; }

int GridControl::currentRow() const { return m_currentRow; }

int GridControl::currentColumn() const { return m_currentColumn; }

void GridControl::setCurrentCell(int row, int column)
{
    m_currentRow = row;
    m_currentColumn = column;
    update();
    // A move made from code is announced as the focus, as a move by keys or clicks is, whenever a
    // listener exists.
    GridAccessible::currentCellMoved(this);
}

void GridControl::setChosenRows(int first, int last)
{
    m_chosenFirst = first;
    m_chosenLast = last;
    update();
}

int GridControl::topRow() const { return m_topRow; }

void GridControl::setTopRow(int row)
{
    m_topRow = row;
    update();
}

int GridControl::lastScreenRow() const { return gridGeometry().lastScreenRow(height()); }

const QString &GridControl::cell(int row, int column) const { return m_cells->text(row, column); }

void GridControl::setCell(int row, int column, const QString &text) { m_cells->setText(row, column, text); }

// A null store points the grid back to its own table.
void GridControl::setCells(GridCells *cells) { m_cells = cells ? cells : m_table.get(); }

void GridControl::prepareScrollBar()
{
    if (!m_scrollBar)
        return;
    m_scrollBar->setMinimum(1);
    // The minimum becomes 1, matching rows numbered from 1. The maximum is lowered from its
    // current value, so each call lowers it again.
    m_scrollBar->setMaximum(m_scrollBar->maximum() - m_scrollBar->pageStep());
}

void GridControl::refresh()
{
    update();
    // Repaints, then tells the accessible table of changed texts and of a moved current cell. Each
    // notice does nothing without a listener.
    GridAccessible::cellsChanged(this);
    GridAccessible::currentCellMoved(this);
}

GridGeometry GridControl::gridGeometry() const
{
    // The geometry is built afresh on each call from the current font measures, widths and top
    // row, so it follows scrolling and font changes.
    return GridGeometry(m_measures, m_headerHeight, m_widths, columnCount(), m_topRow);
}

// Numbers out of range give width 0.
int GridControl::widthOf(int k) const { return (k >= 0 && k <= kMaxColumns) ? m_widths[k] : 0; }

GridColumn::EntryRule GridControl::entryRuleOf(int k) const
{
    // Column 0 (no cell chosen) and numbers past the last column fall back to OwnerFills here and
    // to Text below.
    return (k >= 1 && k <= columnCount()) ? m_columns.at(k - 1).entry : GridColumn::EntryRule::OwnerFills;
}

GridColumn::Format GridControl::formatOf(int k) const
{
    return (k >= 1 && k <= columnCount()) ? m_columns.at(k - 1).format : GridColumn::Format::Text;
}

void GridControl::paintGrid(Surface &surface) const
{
    surface.setFont(m_fontFamily, m_fontPixelSize);
    const GridGeometry g = gridGeometry();
    const int w = surface.width();
    const int h = surface.height();
    const int inner = w - 2;
    const int band = m_headerHeight;

    surface.setColor(kWhite);
    surface.drawLine(1, 15, 1, 1);
    surface.drawLine(1, 1, inner, 1);
    surface.fillRect(1, band, inner, h - band - 2);

    surface.setColor(kGrey);
    surface.drawLine(inner, 1, inner, band);
    surface.drawLine(inner, band - 2, 1, band - 2);

    // Each column's right edge in the header is a dark green line with a white line just right of
    // it.
    for (int k = 1; k <= columnCount(); ++k) {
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
    for (int k = 1; k <= columnCount(); ++k) {
        const QString &header = m_columns.at(k - 1).header;
        if (!header.isEmpty())
            surface.drawText(header, g.columnLeft(k) + 4, baseline);
    }

    // The body is drawn by redraw, which can also be called on its own.
    redraw(surface);
}

void GridControl::redraw(Surface &surface) const
{
    surface.setFont(m_fontFamily, m_fontPixelSize);
    const GridGeometry g = gridGeometry();
    const int h = surface.height();

    surface.setColor(kDarkGreen);
    for (int k = 1; k <= columnCount(); ++k) {
        const int x = g.columnRight(k);
        surface.drawLine(x, 16, x, h - 2);
    }

    // In any other selection mode the body shows only the column lines, with no rows or texts.
    if (m_selectionMode != SelectionMode::Cell && m_selectionMode != SelectionMode::Row)
        return;

    const int lastRow = g.lastScreenRow(h);
    for (int i = 0; i <= lastRow; ++i) {
        const int row = i + m_topRow;
        const int baseline = g.cellBaseline(i);
        // Stripes follow the screen row, not the grid row, so they stay in place while the texts
        // scroll under them.
        const QColor &stripe = (i % 2 == 0) ? kStripe : kWhite;
        for (int j = 1; j <= columnCount(); ++j) {
            const bool highlighted =
                row == m_currentRow && (m_selectionMode == SelectionMode::Row || j == m_currentColumn);
            // m_chosenFirst at 0 or below means no rows are chosen.
            const bool chosen = m_chosenFirst > 0 && row >= m_chosenFirst && row <= m_chosenLast;
            const QRect fill = g.cellFill(i, j);
            // The current cell (or the whole current row in row mode) takes the highlight before a
            // chosen row, and a chosen row before the stripe.
            surface.setColor(highlighted ? kHighlight : chosen ? kChosen : stripe);
            surface.fillRect(fill.x(), fill.y(), fill.width(), fill.height());
            const QString &text = cell(row, j);
            // A column of width 0 keeps data the owner does not show (the
            // description editor's colour choices): its text is not drawn
            // over the columns to its right.
            if (text.isEmpty() || widthOf(j) <= 0)
                continue;
            surface.setColor(highlighted ? kWhite : kBlack);
            const int left = formatOf(j) == GridColumn::Format::Text ? g.columnLeft(j) + 4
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
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void GridControl::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const GridGeometry g = gridGeometry();
    // Shift-clicks and right-clicks get their own handling only in the body and on rows the owner
    // keeps.
    if (!g.inHeader(at.y()) && g.rowAt(at.y()) <= m_lastClickableRow) {
        const int row = g.rowAt(at.y());
        // A Shift+left click, with a row already current, asks the owner to extend to this row and
        // leaves the current cell where it is.
        if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ShiftModifier && m_currentRow > 0) {
            emit extendClicked(row);
            return;
        }
        // As in a spreadsheet, the context menu of chosen rows is theirs.
        if (event->button() == Qt::RightButton && m_chosenFirst > 0 && row >= m_chosenFirst && row <= m_chosenLast)
            return;
    }
    // Any other press goes to clickCell, including presses in the header or past the last
    // clickable row; clickCell ignores those two.
    clickCell(at.x(), at.y());
    QWidget::mousePressEvent(event);
}

void GridControl::contextMenuEvent(QContextMenuEvent *event)
{
    // With no receiver connected, the event is ignored so that it goes on to the parent widget.
    if (!isSignalConnected(QMetaMethod::fromSignal(&GridControl::contextMenuRequested))) {
        event->ignore();
        return;
    }
    emit contextMenuRequested(event->globalPos());
    event->accept();
}

void GridControl::wheelEvent(QWheelEvent *event)
{
    // Eighths of a degree, 120 to a notch; fine-grained wheels add up to whole rows.
    m_wheelEighths -= event->angleDelta().y() * QApplication::wheelScrollLines();
    // One notch up (120) with 3 lines per notch subtracts 360, which is 3 rows up with nothing
    // left over. A fine wheel giving 10 per event subtracts 30 each time and emits -1 on the
    // fourth event. Integer division keeps the leftover's sign for the next event.
    const int rows = m_wheelEighths / 120;
    m_wheelEighths -= rows * 120;
    if (rows != 0)
        emit wheelTurned(rows);
    event->ignore();
}

void GridControl::keyPressEvent(QKeyEvent *event)
{
    // Shift does not stop the arrows; with Ctrl, Alt or Meta the key is passed on.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_selectionMode == SelectionMode::Row && plain && event->key() == Qt::Key_Up) {
        // With no row chosen yet, either arrow chooses the first.
        if (m_currentRow == 0)
            moveDown();
        else if (m_currentRow > 1)
            moveUp();
        return;
    }
    if (m_selectionMode == SelectionMode::Row && plain && event->key() == Qt::Key_Down) {
        // Down stops at the owner's last row or at kLastKeyRow, whichever is lower.
        if (m_currentRow < std::min(m_lastClickableRow, kLastKeyRow))
            moveDown();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GridControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void GridControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void GridControl::clickCell(int x, int y)
{
    const GridGeometry g = gridGeometry();
    // Rows past the owner's last row are shown at the end of the scroll range
    // but hold nothing the owner keeps.
    if (g.inHeader(y) || g.rowAt(y) > m_lastClickableRow)
        return;
    m_currentRow = g.rowAt(y);
    // columnAt gives 0 for a point off every column, and the current column then stays.
    if (const int column = g.columnAt(x))
        m_currentColumn = column;
    // The grid repaints and announces before moveTo places the field.
    refresh();
    moveTo(m_currentRow, m_currentColumn);
}

void GridControl::moveTo(int row, int column)
{
    if (m_selectionMode == SelectionMode::Row) {
        // Row mode reports the row with column 0 and places no field.
        emit cellChanged(m_currentRow, 0);
        refresh();
        return;
    }
    if (m_selectionMode != SelectionMode::Cell)
        return;

    if (m_editor) {
        QPoint origin = pos();
        QWidget *fieldParent = m_editor->parentWidget();
        // The field may belong to another widget. The grid's origin is then mapped into the
        // field's parent, or to the screen when the field has no parent.
        if (fieldParent != parentWidget())
            origin = fieldParent ? fieldParent->mapFromGlobal(mapToGlobal(QPoint(0, 0))) : mapToGlobal(QPoint(0, 0));
        m_editor->setGeometry(gridGeometry().fieldRect(row, column).translated(origin));
        // A screen reader names the field by the cell under it.
        const QString name = AccessibleNames::editedCell(columnName(column), row);
        // Setting the name notifies assistive technology, so it is set only when it differs.
        if (m_editor->accessibleName() != name)
            m_editor->setAccessibleName(name);
        // The field is back over a cell, so handleKey no longer needs to bring it back before
        // typing.
        m_editorParked = false;
        m_editor->end(false);
    }

    emit cellChanged(m_currentRow, m_currentColumn);

    if (!m_editor) {
        GridAccessible::currentCellMoved(this);
        return;
    }
    m_editor->show();
    m_editor->setEnabled(true);
    const GridColumn::Format format = formatOf(m_currentColumn);
    const QString text = Format::trimBlanks(cell(row, column));
    if (format == GridColumn::Format::Text) {
        // The width counts the gap unit, so a Text column of width 12 (13 units) takes 12
        // characters.
        m_editor->setMaxChars(widthOf(column) - 1);
        m_editor->setText(text);
    } else {
        // Room is kept back by decimals (0, 1, 2): an Amount2 column of width 14 (15 units) allows
        // 15 - 7 = 8 characters. The field gets the amount without the commas the grid shows.
        static constexpr int kRoomForAmount[] = {4, 6, 7};
        m_editor->setMaxChars(widthOf(column) - kRoomForAmount[decimalsOf(format)]);
        m_editor->setText(Format::removeAll(text, QStringLiteral(",")));
    }
    m_editor->end(false);
    m_editor->setFocus();
    GridAccessible::currentCellMoved(this);
}

void GridControl::parkEditor()
{
    m_editorParked = true;
    // The field keeps its x but moves to kOffViewTop, out of view. The current cell stays, and the
    // next typing key brings the field back.
    if (m_editor)
        m_editor->move(m_editor->x(), kOffViewTop);
}

void GridControl::moveRight()
{
    // Past the last column, the cell wraps to column 1 of the next row through moveDown.
    if (m_currentColumn < columnCount()) {
        ++m_currentColumn;
        moveTo(m_currentRow, m_currentColumn);
    } else {
        m_currentColumn = 1;
        moveDown();
    }
    // The field then gets the cell's text as stored, in place of what moveTo loaded.
    if (m_editor)
        m_editor->setText(cell(m_currentRow, m_currentColumn));
}

void GridControl::moveLeft()
{
    // Before column 2, the cell wraps to the last column of the row above; at row 1 only the
    // column wraps.
    if (m_currentColumn < 2) {
        m_currentColumn = columnCount();
        moveUp();
    } else {
        --m_currentColumn;
        moveTo(m_currentRow, m_currentColumn);
    }
    if (m_editor)
        m_editor->setText(cell(m_currentRow, m_currentColumn));
}

void GridControl::moveUp()
{
    // Row 1 is the top, so Up there keeps the row.
    if (m_currentRow > 1)
        --m_currentRow;
    // Scrolls just enough to bring the current row to the top.
    if (m_currentRow < m_topRow)
        m_topRow = m_currentRow;
    if (m_scrollBar)
        m_scrollBar->setValue(m_topRow);
    refresh();
    moveTo(m_currentRow, m_currentColumn);
    if (m_editor)
        m_editor->setText(cell(m_currentRow, m_currentColumn));
}

void GridControl::moveDown()
{
    if (m_currentRow < kLastKeyRow)
        ++m_currentRow;
    const int lastRow = lastScreenRow();
    // Scrolls just enough to bring the current row to the last screen row. With top row 10 and
    // lastScreenRow 19, moving to row 30 makes 11 the top row, since 10 + 19 = 29 is below 30.
    if (m_topRow + lastRow < m_currentRow)
        m_topRow = m_currentRow - lastRow;
    if (m_scrollBar)
        m_scrollBar->setValue(m_topRow);
    refresh();
    moveTo(m_currentRow, m_currentColumn);
    if (m_editor)
        m_editor->setText(cell(m_currentRow, m_currentColumn));
}

void GridControl::storeOnReturn()
{
    // Only StoreOnReturn columns take the field's text; with no field, an empty text is stored.
    if (entryRuleOf(m_currentColumn) == GridColumn::EntryRule::StoreOnReturn)
        setCell(m_currentRow, m_currentColumn, m_editor ? m_editor->text() : QString());
}

bool GridControl::handleKey(EditKey key)
{
    switch (key) {
    case EditKey::Left:
        moveLeft();
        parkEditor();
        break;
    case EditKey::Right:
        moveRight();
        parkEditor();
        break;
    case EditKey::Up:
        moveUp();
        parkEditor();
        break;
    case EditKey::Down:
        moveDown();
        parkEditor();
        break;
    case EditKey::Return:
    case EditKey::Enter:
        storeOnReturn();
        // Return in the last column goes on to column 1 of the next row.
        if (m_currentColumn == columnCount()) {
            moveRight();
        } else if (m_editor) {
            // In any other column, the column advances and the field takes the next cell's text
            // without moveTo, so the field is not moved over that cell. It is parked below and
            // returns at the next typing key.
            m_editor->clear();
            ++m_currentColumn;
            m_editor->setText(cell(m_currentRow, m_currentColumn));
        } else {
            ++m_currentColumn;
        }
        parkEditor();
        break;
    case EditKey::None:
    case EditKey::Backspace:
    case EditKey::Escape:
    case EditKey::Space:
    case EditKey::Text:
        // Typing keys first bring a parked field back over the current cell.
        if (m_editor && m_editorParked)
            moveTo(m_currentRow, m_currentColumn);
        // True tells the caller to refuse the key, which happens only in NavigationOnly columns.
        return entryRuleOf(m_currentColumn) == GridColumn::EntryRule::NavigationOnly;
    }
    // Navigation keys repaint and announce, and never ask to refuse the key.
    refresh();
    return false;
}
