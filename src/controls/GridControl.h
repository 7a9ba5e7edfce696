#pragma once

#include "controls/geometry/GridGeometry.h"

#include <QString>
#include <QWidget>

#include <vector>

class CellEditor;
class QScrollBar;
class Surface;

// The system's own table control: a header band over a striped table of text
// cells in a monospaced font, with one current cell that the user edits through
// a separate edit field laid exactly over it.
//
// Cells hold text already formatted for the screen (amounts with thousands
// separators, right-justified with blanks); columns are measured in column
// units, one unit being a half-width character of the font, so text placed at
// fixed character columns lines up.
//
// The owner supplies the edit field (a child of the same window as the grid)
// and the vertical scroll bar, routes the field's KeyDown to KeyPress, sets
// TopIndex from the scroll bar, and handles CellChange. The grid does not own
// either widget.
class GridControl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxColumns = GridGeometry::kMaxColumns;
    static constexpr int kMaxRow = 2000;
    // The top of the edit field when it is out of view.
    static constexpr int kOffViewTop = -100;
    // The last row the arrow keys and Return reach.
    static constexpr int kLastKeyRow = 300;

    explicit GridControl(QWidget *parent = nullptr);
    ~GridControl() override;

    int ColumnCount = 0;
    // Width of column k in column units (entry 0 unused).
    int ColumnWidth[kMaxColumns + 1] = {};
    // Data row shown in screen row 0.
    int TopIndex = 1;
    QString Header[kMaxColumns + 1];
    int CurrentRow = 0;
    // Column and row of the current cell.
    int ClickPosX = 0;
    int ClickPosY = 0;
    CellEditor *TextField = nullptr;
    QScrollBar *ScrollBar = nullptr;
    // 0 = cell mode (one current cell), 1 = row mode (a current row, no field).
    int EditMode = 0;
    // Edit mask of column k: "0" stores on Return, "1" never stores, "@" refuses typing.
    QString Mask[kMaxColumns + 1];
    // Entry format of column k: "l" (text), "r0", "r1", "r2" (amounts with 0-2 decimals).
    QString ColumnDrawUp[kMaxColumns + 1];
    // Index of the last screen row drawn; recomputed by every redraw.
    int RowCount = 0;
    QString Ver115;
    QString TextFont = QStringLiteral("アニト-Ｌ等幅");
    // Pixels.
    int TextSize = 14;
    // Pixels; recomputed by every paint from the font.
    int headerheight = 18;
    // The last row a click can make current; the owner lowers it to the rows it keeps.
    int LastRow = kMaxRow;

    // The text of cell (row, column), rows 0..2000, columns 0..32. Out of range
    // gives a spare text that is discarded (reads as empty).
    QString &Cell(int row, int column);
    const QString &Cell(int row, int column) const;

    // Comma-separated column lists; piece k sets entry k. Problems are shown in
    // a message box (after a beep) and keep what was stored before them.
    void ColumnWidths(const QString &list);
    void ColumnHeaders(const QString &list);
    void ColumnMasks(const QString &list);
    void DrawUp(const QString &list);

    // Scroll bar: minimum 1, maximum lowered by one page step.
    void GetReady();
    // Recomputes RowCount and repaints the control.
    void aListRefresh();
    // Column lines and cells on surface, whose height is the control's.
    void Redraw(Surface &surface);
    // Frame and header band, then Redraw.
    void SubPaint(Surface &surface);

    // Makes the cell under (x, y), pixels in the control, current.
    void ClickCell(int x, int y);
    // Lays the edit field over (row, column) and raises CellChange; in row mode
    // raises CellChange(ClickPosY, 0) and repaints. Leaves ClickPosX/Y as they are.
    void MoveCell(int row, int column);
    void MoveRight();
    void MoveLeft();
    void MoveUp();
    void MoveDown();
    // key is one character: 28-31 arrows, 13 Return, 3 Enter, else a typed key.
    // Returns true when the field must refuse the key.
    bool KeyPress(const QString &key);

    double ChangeSequence(const QString &text) const;
    // text right-justified in n characters with blanks (its last n when longer).
    QString SpaceSup(const QString &text, int n) const;
    QString RemoveString(const QString &text, const QString &separator) const;

    // The geometry with the current font, widths, header height and top index.
    GridGeometry gridGeometry() const;

signals:
    // The current cell moved; the field is already over it and still holds
    // the text of the cell left. Emitted synchronously.
    void CellChange(int row, int column);
    // Wheel turned over the control, in rows, positive downwards.
    void MouseWheel(int delta);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    const GridGeometry::FontMeasures &measures() const;
    void refresh();
    void moveFieldOffView();
    void storeOnReturn();
    int widthOf(int k) const;
    const QString &maskOf(int k) const;
    const QString &drawUpOf(int k) const;
    int columns() const;

    std::vector<QString> m_cells;
    QString m_spareCell;
    int m_wheelEighths = 0;

    mutable QString m_measuredFont;
    mutable int m_measuredSize = -1;
    mutable GridGeometry::FontMeasures m_measures;
};
