#pragma once

#include <QList>

#include <optional>

// How a grid control looks to assistive technology: a table of the grid's
// rows and its shown columns. Its children are first one header per column,
// then the cells row by row, so that a child's index says where it stands.
// Table rows and columns count from 0, as the accessibility interfaces count
// them; the grid's rows and column numbers count from 1.
class GridTableIndex
{
public:
    // columns: the grid's column numbers shown, left to right; rows: the
    // grid's rows 1..rows. A negative count counts as none.
    GridTableIndex(const QList<int> &columns, int rows);

    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_columns.size()); }
    // Headers and cells.
    int childCount() const;

    // The grid's column number of table column column; 0 outside the table.
    int gridColumn(int column) const;
    // The table column showing grid column number gridColumn; -1 for a
    // column the table does not show.
    int tableColumn(int gridColumn) const;

    // The child index of the header of table column column, or of table
    // cell (row, column); -1 outside the table.
    int headerIndex(int column) const;
    int cellIndex(int row, int column) const;

    // What the child at index is: a header (row -1) or a cell, in table
    // rows and columns; nullopt outside the children.
    struct Child
    {
        int row = -1;
        int column = 0;
        bool isHeader() const { return row < 0; }
        bool operator==(const Child &) const = default;
    };
    std::optional<Child> childAt(int index) const;

private:
    QList<int> m_columns;
    int m_rows = 0;
};
