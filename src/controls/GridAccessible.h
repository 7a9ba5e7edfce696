#pragma once

#include "controls/geometry/GridTableIndex.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QString>

class GridControl;

// What assistive technology sees of a grid control: a table of the grid's
// rows and shown columns (GridTableIndex), each column with its header,
// each cell with the text the grid shows (without the blanks that justify
// it) and its row and column. The current cell is the focused one.
//
// The grid tells it what changed through currentCellMoved and cellsChanged.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridAccessible(GridControl *grid);
    ~GridAccessible() override;

    // The current cell moved: announced as the focus, once per move, while
    // the grid's window is the active one.
    static void currentCellMoved(GridControl *grid);
    // The texts of cells may have changed: every cell the technology has
    // asked for whose text changed is announced.
    // Both do nothing unless the grid's interface has been asked for or a
    // bridge to assistive technology is on.
    static void cellsChanged(GridControl *grid);

    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    class Cell;

    // The interfaces made, by grid: Qt's cache owns them.
    static QHash<const QObject *, GridAccessible *> &made();
    static GridAccessible *listeningTo(GridControl *grid);

    GridControl *grid() const;
    GridTableIndex tableIndex() const;
    // The interface of a grid cell (row from 1, grid column number), or of
    // a column's header (row 0), made on the first request and kept.
    QAccessibleInterface *cellInterface(int row, int gridColumn) const;
    void announceCurrentCell();
    void announceChangedCells();

    // The grid, as a key of made() that outlives it.
    const QObject *m_madeFor;
    mutable QHash<quint64, QAccessible::Id> m_cells;
    // The cell last announced as the focus (grid row and column).
    int m_focusRow = 0;
    int m_focusColumn = 0;
};
