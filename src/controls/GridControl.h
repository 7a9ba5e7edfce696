#pragma once

#include "controls/GridCells.h"
#include "controls/GridColumn.h"
#include "controls/geometry/GridGeometry.h"
#include "platform/EditKey.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class CellEditor;
class QScrollBar;
class Surface;

// This program's own table control: a header band over a striped table of text
// cells in a monospaced font, with one current cell that the user edits through
// a separate edit field laid exactly over it.
//
// Cells hold text already formatted for the screen (amounts with thousands
// separators, right-justified with blanks); columns are measured in column
// units, one unit being a half-width character of the font, so text placed at
// fixed character columns lines up.
//
// The grid itself takes no keyboard focus: keys reach it through the edit
// field. An owner whose grid is a list of rows (row mode) may give it the
// focus (setFocusPolicy); it then shows a focus frame, Up and Down move the
// current row within the clickable rows, raising cellChanged as a click
// does, and other keys go on to the window.
//
// The owner supplies the edit field (a child of the same window as the grid)
// and the vertical scroll bar, routes the field's keys to handleKey, sets the
// top row from the scroll bar, and handles cellChanged. The grid does not own
// either widget.
class GridControl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxColumns = GridGeometry::kMaxColumns;
    static constexpr int kMaxRow = 2000;
    // The top of the edit field while it is parked out of view.
    static constexpr int kOffViewTop = -100;
    // The last row the arrow keys and Return reach.
    static constexpr int kLastKeyRow = 300;

    enum class SelectionMode {
        Cell, // one current cell, edited through the field
        Row,  // a current row, no field
    };

    explicit GridControl(QWidget *parent = nullptr);
    ~GridControl() override;

    // The columns, numbered from 1 in this order; columns past the 32nd are
    // left out. None until set.
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const;
    int columnCount() const;
    // The name of column k as assistive technology reads it; empty outside
    // the columns.
    QString columnName(int k) const;

    // The font of the headers and cells, by platform name, its size in
    // pixels; アニト-Ｌ等幅 at 14 until set. The column unit, the row height
    // and the header band's height follow from it.
    void setTextFont(const QString &family, int pixelSize);
    const QString &fontFamily() const;
    int fontPixelSize() const;

    void setSelectionMode(SelectionMode mode);
    SelectionMode selectionMode() const;

    // The edit field laid over the current cell and the scroll bar that
    // shows the top row; null for none. The grid owns neither.
    void setEditor(CellEditor *editor);
    CellEditor *editor() const;
    void setScrollBar(QScrollBar *scrollBar);
    QScrollBar *scrollBar() const;

    // The last row a click can make current (kMaxRow until set): the owner
    // lowers it to the rows it keeps.
    void setLastClickableRow(int row);
    int lastClickableRow() const;

    // The current cell; row and column 0 while there is none.
    int currentRow() const;
    int currentColumn() const;
    // Makes (row, column) the current cell and repaints. The edit field stays
    // where it is: moveTo lays it over a cell.
    void setCurrentCell(int row, int column);

    // Rows drawn as chosen, first to last (both included), the current cell
    // still drawn as current; 0, 0 for none. What the owner's row commands
    // act on: the grid only shows them.
    void setChosenRows(int first, int last);
    int firstChosenRow() const { return m_chosenFirst; }
    int lastChosenRow() const { return m_chosenLast; }

    // The data row shown in screen row 0, from 1.
    int topRow() const;
    void setTopRow(int row);
    // The last screen row (counted from 0) drawn in the control's height.
    int lastScreenRow() const;

    // The text of cell (row, column). The grid's own table holds rows
    // 0..2000 and columns 0..32; outside it a cell reads as empty and
    // ignores what is stored.
    const QString &cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // Shows and edits cells instead of the grid's own table (which null
    // restores). The grid does not own them.
    void setCells(GridCells *cells);

    // Moves the edit field out of view: no cell is being edited until the
    // next key or click brings it over the current cell.
    void parkEditor();
    bool editorParked() const { return m_editorParked; }

    // Scroll bar: minimum 1, maximum lowered by one page step.
    void prepareScrollBar();
    // Repaints the control, after the cells' texts or the current cell may
    // have changed (assistive technology hears of both).
    void refresh();
    // Column lines and cells on surface, whose height is the control's.
    void redraw(Surface &surface) const;
    // Frame and header band, then redraw.
    void paintGrid(Surface &surface) const;

    // Makes the cell under (x, y), pixels in the control, current.
    void clickCell(int x, int y);
    // Lays the edit field over (row, column) and raises cellChanged; in row mode
    // raises cellChanged(currentRow, 0) and repaints. Leaves the current cell as it is.
    void moveTo(int row, int column);
    void moveRight();
    void moveLeft();
    void moveUp();
    void moveDown();
    // The arrows move, Return and Enter store by the column's entry rule and
    // move on; any other key brings the field back over the current cell.
    // Returns true when the field must refuse the key.
    bool handleKey(EditKey key);

    // The geometry with the current font, columns, header band and top row.
    GridGeometry gridGeometry() const;

signals:
    // The current cell moved; the field is already over it and still holds
    // the text of the cell left. Emitted synchronously.
    void cellChanged(int row, int column);
    // Wheel turned over the control, in rows, positive downwards.
    void wheelTurned(int delta);
    // A click with Shift on row (a row a click can reach) while a cell is
    // current: the owner extends its chosen rows to it. The current cell stays.
    void extendClicked(int row);
    // A right click asked for a context menu at globalPos, after making the
    // cell under it current (unless its row is among the chosen rows, which
    // stay chosen). Without a receiver the event goes on to the parent.
    void contextMenuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void storeOnReturn();
    // Whole width of column k in column units, its gap included; 0 outside the columns.
    int widthOf(int k) const;
    GridColumn::EntryRule entryRuleOf(int k) const;
    GridColumn::Format formatOf(int k) const;

    class Table;
    std::unique_ptr<Table> m_table;
    GridCells *m_cells;

    QList<GridColumn> m_columns;
    // Whole widths by column number, entry 0 unused: what the geometry reads.
    std::array<int, kMaxColumns + 1> m_widths = {};
    QString m_fontFamily = QStringLiteral("アニト-Ｌ等幅");
    int m_fontPixelSize = 14;
    GridGeometry::FontMeasures m_measures;
    // Pixels: the font's text height + 4.
    int m_headerHeight = 0;
    SelectionMode m_selectionMode = SelectionMode::Cell;
    CellEditor *m_editor = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    int m_lastClickableRow = kMaxRow;
    int m_currentRow = 0;
    int m_currentColumn = 0;
    int m_topRow = 1;
    int m_chosenFirst = 0;
    int m_chosenLast = 0;

    int m_wheelEighths = 0;
    bool m_editorParked = true;
};
