/*
 * Presents a grid control to Qt's accessibility as a table. Its rows are the grid's rows up to its
 * last clickable row, its columns are the columns not hidden, and a header row holds the column
 * names. Cells are made on demand by cellInterface, registered with Qt and cached by row and grid
 * column; each reads the grid afresh, so moving or scrolling needs no rebuild. The grid's static
 * notifiers find the table through made(), a registry of the interfaces made, and announce focus
 * moves and changed texts. Table rows count from 0 while grid rows count from 1, so conversions
 * add or subtract 1 throughout.
 */
#include "controls/GridAccessible.h"

#include "controls/GridControl.h"
#include "platform/AccessibleEvents.h"
#include "text/Format.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <limits>

namespace {

// The grid's rows and shown columns as a table.
GridTableIndex tableIndexOf(const GridControl &grid)
{
    // Collects the numbers (from 1) of the columns not hidden, in order. The row count is the last
    // clickable row held within 0..kMaxRow.
    QList<int> shown;
    for (int k = 1; k <= grid.columnCount(); ++k) {
        if (!grid.columns().at(k - 1).hidden)
            shown.append(k);
    }
    return GridTableIndex(shown, qBound(0, grid.lastClickableRow(), GridControl::kMaxRow));
}

// The row goes in the high bits and the grid column in the low 8, so each pair has its own key
// while column numbers stay below 256: row 3, column 5 gives 3 × 256 + 5 = 773.
quint64 cellKey(int row, int gridColumn) { return (quint64(row) << 8) | quint64(gridColumn); }

QRect onScreen(const QWidget &widget, const QRect &rect)
{
    // A null rectangle stays null rather than becoming an empty one at the widget's corner. Others
    // move from widget to screen coordinates.
    return rect.isNull() ? QRect() : rect.translated(widget.mapToGlobal(QPoint(0, 0)));
}

} // namespace

// One cell of the table, or the header of a column (row 0). It stands for a
// place in the grid, not for a text: it reads the grid each time it is asked.
class GridAccessible::Cell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    // m_reported starts as the text shown at creation, so takeChange reports only changes made
    // after the technology first asked for the cell.
    Cell(GridControl *grid, int row, int gridColumn)
        : m_grid(grid), m_row(row), m_column(gridColumn), m_reported(shownText())
    {
    }

    bool isHeader() const { return m_row == 0; }
    int gridRow() const { return m_row; }
    int gridColumn() const { return m_column; }
    // The text as the grid shows it, without the blanks that justify it.
    QString shownText() const
    {
        if (!m_grid)
            return QString();
        return isHeader() ? m_grid->columnName(m_column) : Format::trimBlanks(m_grid->cell(m_row, m_column));
    }
    // Takes the text now shown as the one the technology knows; true when
    // it differs from the one it knew.
    bool takeChange()
    {
        const QString now = shownText();
        if (now == m_reported)
            return false;
        m_reported = now;
        return true;
    }

    bool isValid() const override
    {
        if (!m_grid)
            return false;
        const GridTableIndex index = tableIndexOf(*m_grid);
        // A cell is valid while the grid lives, its column is still shown, and its row lies in 0
        // (header) through the table's row count. Hiding a column or lowering the last clickable
        // row invalidates cells already made.
        return index.tableColumn(m_column) >= 0 && m_row >= 0 && m_row <= index.rowCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? shownText() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_grid)
            return QRect();
        const GridGeometry g = m_grid->gridGeometry();
        if (isHeader()) {
            const int left = g.columnLeft(m_column);
            return onScreen(*m_grid, QRect(left, 0, g.columnRight(m_column) - left, g.headerHeight()));
        }
        // Rows scrolled out of view have no rectangle; rows on screen are placed relative to the
        // top row.
        if (!onScreenRow())
            return QRect();
        return onScreen(*m_grid, g.cellFill(m_row - m_grid->topRow(), m_column));
    }

    QAccessible::Role role() const override { return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_grid) {
            state.invalid = true;
            return state;
        }
        if (!m_grid->isVisible())
            state.invisible = true;
        if (isHeader())
            return state;
        state.focusable = true;
        state.selectable = true;
        // Focus is reported only in cell mode. In row mode the current row is reported as selected
        // instead (see isSelected).
        state.focused = isCurrent();
        state.selected = isSelected();
        if (!onScreenRow())
            state.offscreen = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface && !isHeader())
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        if (!m_grid || isHeader() || m_row != m_grid->currentRow())
            return false;
        return m_grid->selectionMode() == GridControl::SelectionMode::Row || m_column == m_grid->currentColumn();
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        // The header comes from the table's own cache, so the cells of a column share one header
        // interface.
        const auto *table = dynamic_cast<GridAccessible *>(parent());
        if (!table || isHeader())
            return {};
        return {table->cellInterface(0, m_column)};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_grid ? tableIndexOf(*m_grid).tableColumn(m_column) : -1; }
    // Grid row 1 is table row 0; a header gives -1.
    int rowIndex() const override { return m_row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool isCurrent() const
    {
        return m_grid->selectionMode() == GridControl::SelectionMode::Cell && m_row == m_grid->currentRow()
               && m_column == m_grid->currentColumn();
    }
    bool onScreenRow() const
    {
        const int top = m_grid->topRow();
        // On screen means from the top row through lastScreenRow rows below it: with top row 10
        // and lastScreenRow 19, rows 10 to 29.
        return m_row >= top && m_row <= top + m_grid->lastScreenRow();
    }

    // A guarded pointer, read as null once the grid is destroyed. The public methods check it
    // first; isCurrent and onScreenRow rely on their callers having done so.
    QPointer<GridControl> m_grid;
    int m_row;
    int m_column;
    // The text the technology was last told of.
    QString m_reported;
};

GridAccessible::GridAccessible(GridControl *grid) : QAccessibleWidget(grid, QAccessible::Table), m_madeFor(grid)
{
    // Registered so the static notifiers can find this interface without making one.
    made().insert(grid, this);
}

GridAccessible::~GridAccessible()
{
    made().remove(m_madeFor);
    // The cells were registered with Qt, so they are deleted through their ids, which also drops
    // them from Qt's cache.
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

QHash<const QObject *, GridAccessible *> &GridAccessible::made()
{
    // A function-local static, built on first use.
    static QHash<const QObject *, GridAccessible *> interfaces;
    return interfaces;
}

GridAccessible *GridAccessible::listeningTo(GridControl *grid)
{
    // Made already, it has been asked for; otherwise it is made only for a
    // bridge to assistive technology that is on.
    if (GridAccessible *table = made().value(grid))
        return table;
    // With no bridge on, nothing is made just to announce a change that nobody hears.
    if (!AccessibleEvents::heard())
        return nullptr;
    // This is null when the interface Qt gives for the grid is not a GridAccessible.
    return dynamic_cast<GridAccessible *>(QAccessible::queryAccessibleInterface(grid));
}

void GridAccessible::currentCellMoved(GridControl *grid)
{
    if (GridAccessible *table = listeningTo(grid))
        table->announceCurrentCell();
}

void GridAccessible::cellsChanged(GridControl *grid)
{
    if (GridAccessible *table = listeningTo(grid))
        table->announceChangedCells();
}

GridControl *GridAccessible::grid() const { return static_cast<GridControl *>(widget()); }

GridTableIndex GridAccessible::tableIndex() const { return tableIndexOf(*grid()); }

QAccessibleInterface *GridAccessible::cellInterface(int row, int gridColumn) const
{
    const quint64 key = cellKey(row, gridColumn);
    // The first request for a place makes and registers its cell. Later requests get the same
    // interface, so the technology sees one object per place.
    if (const auto found = m_cells.constFind(key); found != m_cells.constEnd())
        return QAccessible::accessibleInterface(found.value());
    auto *cell = new Cell(grid(), row, gridColumn);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

void GridAccessible::announceCurrentCell()
{
    GridControl *g = grid();
    // Another window has the user: the grid's moves are not where they are.
    if (g->selectionMode() != GridControl::SelectionMode::Cell || !g->isActiveWindow())
        return;
    const int row = g->currentRow();
    const int column = g->currentColumn();
    // Each move is announced once: asking again for the same cell sends nothing.
    if (row == m_focusRow && column == m_focusColumn)
        return;
    const GridTableIndex index = tableIndex();
    // A cell outside the table (a hidden column, or row 0 before any row is chosen) is neither
    // announced nor recorded as announced.
    const int child = index.cellIndex(row - 1, index.tableColumn(column));
    if (child < 0)
        return;
    m_focusRow = row;
    m_focusColumn = column;
    QAccessibleEvent focus(g, QAccessible::Focus);
    focus.setChild(child);
    AccessibleEvents::send(&focus);
}

void GridAccessible::announceChangedCells()
{
    // Only cells the technology has asked for can hold a text it knows.
    QList<QAccessible::Id> changed;
    // These hold the smallest range of table rows and columns covering every changed cell. Cells
    // at grid rows 3 and 5 in table columns 0 and 2 give rows 2..4 and columns 0..2, and unchanged
    // cells inside that range are included.
    int firstRow = std::numeric_limits<int>::max(), lastRow = -1;
    int firstColumn = std::numeric_limits<int>::max(), lastColumn = -1;
    for (const QAccessible::Id id : std::as_const(m_cells)) {
        auto *cell = static_cast<Cell *>(QAccessible::accessibleInterface(id));
        // Headers are skipped. takeChange already records the new text, so a cell is reported once
        // for each change.
        if (!cell || cell->isHeader() || !cell->takeChange())
            continue;
        changed.append(id);
        firstRow = qMin(firstRow, cell->rowIndex());
        lastRow = qMax(lastRow, cell->rowIndex());
        firstColumn = qMin(firstColumn, cell->columnIndex());
        lastColumn = qMax(lastColumn, cell->columnIndex());
    }
    if (changed.isEmpty())
        return;
    // One data change for the whole range is sent first, then a name change for each changed cell.
    QAccessibleTableModelChangeEvent change(grid(), QAccessibleTableModelChangeEvent::DataChanged);
    change.setFirstRow(firstRow);
    change.setLastRow(lastRow);
    change.setFirstColumn(firstColumn);
    change.setLastColumn(lastColumn);
    AccessibleEvents::send(&change);
    for (const QAccessible::Id id : std::as_const(changed)) {
        if (QAccessibleInterface *cell = QAccessible::accessibleInterface(id)) {
            QAccessibleEvent named(cell, QAccessible::NameChanged);
            AccessibleEvents::send(&named);
        }
    }
}

void *GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int GridAccessible::childCount() const { return tableIndex().childCount(); }

QAccessibleInterface *GridAccessible::child(int index) const
{
    const GridTableIndex table = tableIndex();
    const std::optional<GridTableIndex::Child> found = table.childAt(index);
    if (!found)
        return nullptr;
    // Header children map to row 0. A cell child turns its table row back into a grid row by
    // adding 1, and its table column into a grid column number.
    return cellInterface(found->isHeader() ? 0 : found->row + 1, table.gridColumn(found->column));
}

int GridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *cell = dynamic_cast<const Cell *>(child);
    // Only cells whose parent is this table belong to it; a cell of another grid gives -1.
    if (!cell || cell->parent() != this)
        return -1;
    const GridTableIndex table = tableIndex();
    const int column = table.tableColumn(cell->gridColumn());
    return cell->isHeader() ? table.headerIndex(column) : table.cellIndex(cell->gridRow() - 1, column);
}

QAccessibleInterface *GridAccessible::childAt(int x, int y) const
{
    const GridControl *g = grid();
    const QPoint at = g->mapFromGlobal(QPoint(x, y));
    // x and y are screen coordinates; a point outside the grid widget hits nothing.
    if (!g->rect().contains(at))
        return nullptr;
    const GridGeometry geometry = g->gridGeometry();
    const int column = geometry.columnAt(at.x());
    const GridTableIndex table = tableIndex();
    // A point past the shown columns, or over a column that is not in the table, gives no cell.
    if (table.tableColumn(column) < 0)
        return nullptr;
    if (geometry.inHeader(at.y()))
        return cellInterface(0, column);
    const int row = geometry.rowAt(at.y());
    // Rows past the last clickable one are drawn but are not in the table.
    if (row < 1 || row > table.rowCount())
        return nullptr;
    return cellInterface(row, column);
}

QAccessibleInterface *GridAccessible::focusChild() const
{
    const GridControl *g = grid();
    if (g->selectionMode() != GridControl::SelectionMode::Cell)
        return nullptr;
    const GridTableIndex table = tableIndex();
    // The grid row and column become a table row and column. cellAt gives null when the current
    // cell is outside the table, such as row 0 before any row is chosen.
    return cellAt(g->currentRow() - 1, table.tableColumn(g->currentColumn()));
}

QAccessibleInterface *GridAccessible::caption() const { return nullptr; }

QAccessibleInterface *GridAccessible::summary() const { return nullptr; }

QAccessibleInterface *GridAccessible::cellAt(int row, int column) const
{
    const GridTableIndex table = tableIndex();
    if (table.cellIndex(row, column) < 0)
        return nullptr;
    return cellInterface(row + 1, table.gridColumn(column));
}

int GridAccessible::selectedCellCount() const { return int(selectedCells().size()); }

QList<QAccessibleInterface *> GridAccessible::selectedCells() const
{
    const GridControl *g = grid();
    const GridTableIndex table = tableIndex();
    const int row = g->currentRow() - 1;
    QList<QAccessibleInterface *> cells;
    if (g->selectionMode() == GridControl::SelectionMode::Row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            // Row mode selects every shown column of the current row.
            if (QAccessibleInterface *cell = cellAt(row, column))
                cells.append(cell);
        }
    } else if (QAccessibleInterface *cell = cellAt(row, table.tableColumn(g->currentColumn()))) {
        cells.append(cell);
    }
    return cells;
}

QString GridAccessible::columnDescription(int column) const
{
    return grid()->columnName(tableIndex().gridColumn(column));
}

QString GridAccessible::rowDescription(int row) const
{
    // Rows are described by their number from 1, which matches the grid's own row numbers.
    return (row >= 0 && row < rowCount()) ? QString::number(row + 1) : QString();
}

int GridAccessible::selectedColumnCount() const { return 0; }

int GridAccessible::selectedRowCount() const { return int(selectedRows().size()); }

int GridAccessible::columnCount() const { return tableIndex().columnCount(); }

int GridAccessible::rowCount() const { return tableIndex().rowCount(); }

QList<int> GridAccessible::selectedColumns() const { return {}; }

QList<int> GridAccessible::selectedRows() const
{
    const int row = grid()->currentRow() - 1;
    // Only row mode selects a whole row, and only when that row lies in the table.
    if (grid()->selectionMode() == GridControl::SelectionMode::Row && row >= 0 && row < rowCount())
        return {row};
    return {};
}

bool GridAccessible::isColumnSelected(int) const { return false; }

bool GridAccessible::isRowSelected(int row) const { return selectedRows().contains(row); }

// The current cell moves only by the user's keys and clicks, which the
// grid's owner follows: a selection from outside would leave it behind.
bool GridAccessible::selectRow(int) { return false; }
bool GridAccessible::selectColumn(int) { return false; }
bool GridAccessible::unselectRow(int) { return false; }
bool GridAccessible::unselectColumn(int) { return false; }

// The cells stand for places in the grid, which no change of the texts moves.
void GridAccessible::modelChange(QAccessibleTableModelChangeEvent *) {}
