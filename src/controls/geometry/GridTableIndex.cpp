/*
 * Maps between flat accessibility child indexes and table positions. The first columnCount
 * children are the headers, and each following block of columnCount children is one table row.
 */
#include "controls/geometry/GridTableIndex.h"

#include <QtGlobal>

GridTableIndex::GridTableIndex(const QList<int> &columns, int rows) : m_columns(columns), m_rows(qMax(0, rows)) {}

int GridTableIndex::childCount() const { return columnCount() * (m_rows + 1); }

int GridTableIndex::gridColumn(int column) const
{
    return (column >= 0 && column < columnCount()) ? m_columns.at(column) : 0;
}

int GridTableIndex::tableColumn(int gridColumn) const { return int(m_columns.indexOf(gridColumn)); }

int GridTableIndex::headerIndex(int column) const
{
    return (column >= 0 && column < columnCount()) ? column : -1;
}

int GridTableIndex::cellIndex(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return -1;
    // Row 0 follows the header block, so with 3 columns the cell (1, 2) is 2 × 3 + 2 = 8.
    return (row + 1) * columnCount() + column;
}

std::optional<GridTableIndex::Child> GridTableIndex::childAt(int index) const
{
    if (index < 0 || index >= childCount())
        return std::nullopt;
    // Inverts cellIndex: index 8 with 3 columns gives row 1, column 2, and indexes 0 to 2 give row
    // −1, a header. With no columns childCount is 0, so the guard returns before any division by
    // zero.
    return Child{index / columnCount() - 1, index % columnCount()};
}
