#pragma once

#include "controls/GridCells.h"
#include "controls/geometry/GridGeometry.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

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
// The owner supplies the edit field (a child of the same window as the grid)
// and the vertical scroll bar, routes the field.s keys to handleKey, sets
// topRow from the scroll bar, and handles cellChanged. The grid does not own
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

    explicit GridControl(QWidget *parent = nullptr);
    ~GridControl() override;

    int columnCount = 0;
    // Width of column k in column units (entry 0 unused).
    int columnWidths[kMaxColumns + 1] = {};
    // Data row shown in screen row 0.
    int topRow = 1;
    QString headers[kMaxColumns + 1];
    // Column and row of the current cell.
    int currentColumn = 0;
    int currentRow = 0;
    CellEditor *editor = nullptr;
    QScrollBar *scrollBar = nullptr;
    enum class SelectionMode {
        Cell, // one current cell, edited through the field
        Row,  // a current row, no field
    };
    SelectionMode selectionMode = SelectionMode::Cell;
    // What typing in a column does, as setEntryRules() lists it: "0" stores on
    // Return, "@" refuses typing, anything else leaves storing to the owner.
    enum class EntryRule { StoreOnReturn, OwnerFills, NavigationOnly };
    QString entryRules[kMaxColumns + 1];
    // How a column's text is entered and drawn, as setColumnFormats() lists
    // it: "l" or nothing for text, "r0", "r1", "r2" for amounts with 0 to 2
    // decimals; another code is drawn as an amount and not edited.
    enum class ColumnFormat { Text, Amount0, Amount1, Amount2, Unknown };
    QString columnFormats[kMaxColumns + 1];
    // Index of the last screen row drawn; recomputed by every redraw.
    int lastScreenRow = 0;
    QString fontFamily = QStringLiteral("アニト-Ｌ等幅");
    // Pixels.
    int fontPixelSize = 14;
    // Pixels; recomputed by every paint from the font.
    int headerHeight = 18;
    // The last row a click can make current; the owner lowers it to the rows it keeps.
    int lastClickableRow = kMaxRow;

    // The text of cell (row, column). The grid's own table holds rows
    // 0..2000 and columns 0..32; outside it a cell reads as empty and
    // ignores what is stored.
    const QString &cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // Shows and edits cells instead of the grid's own table (which null
    // restores). The grid does not own them.
    void setCells(GridCells *cells);

    // Comma-separated column lists; piece k sets entry k. Problems are shown in
    // a message box (after a beep) and keep what was stored before them.
    void setColumnWidths(const QString &list);
    void setHeaders(const QString &list);
    void setEntryRules(const QString &list);
    void setColumnFormats(const QString &list);

    // Moves the edit field out of view: no cell is being edited until the
    // next key or click brings it over the current cell.
    void parkEditor();
    bool editorParked() const { return m_editorParked; }

    // Scroll bar: minimum 1, maximum lowered by one page step.
    void prepareScrollBar();
    // Recomputes lastScreenRow and repaints the control.
    void refresh();
    // Column lines and cells on surface, whose height is the control's.
    void redraw(Surface &surface);
    // Frame and header band, then redraw.
    void paintGrid(Surface &surface);

    // Makes the cell under (x, y), pixels in the control, current.
    void clickCell(int x, int y);
    // Lays the edit field over (row, column) and raises cellChanged; in row mode
    // raises cellChanged(currentRow, 0) and repaints. Leaves currentColumn and currentRow as they are.
    void moveTo(int row, int column);
    void moveRight();
    void moveLeft();
    void moveUp();
    void moveDown();
    // key is one character: 28-31 arrows, 13 Return, 3 Enter, else a typed key.
    // Returns true when the field must refuse the key.
    bool handleKey(const QString &key);


    // The geometry with the current font, widths, header height and top index.
    GridGeometry gridGeometry() const;

signals:
    // The current cell moved; the field is already over it and still holds
    // the text of the cell left. Emitted synchronously.
    void cellChanged(int row, int column);
    // Wheel turned over the control, in rows, positive downwards.
    void wheelTurned(int delta);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    const GridGeometry::FontMeasures &measures() const;
    void storeOnReturn();
    int widthOf(int k) const;
    EntryRule entryRuleOf(int k) const;
    ColumnFormat formatOf(int k) const;
    // Decimals of an amount format; -1 for the others.
    static int decimalsOf(ColumnFormat format);
    int columns() const;

    class Table;
    std::unique_ptr<Table> m_table;
    GridCells *m_cells;
    int m_wheelEighths = 0;
    bool m_editorParked = true;

    mutable QString m_measuredFont;
    mutable int m_measuredSize = -1;
    mutable GridGeometry::FontMeasures m_measures;
};
