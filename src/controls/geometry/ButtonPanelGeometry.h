#pragma once

#include <QPoint>
#include <QRect>

// Where the cells of a button grid lie on a control of a given size, in
// pixels from the control's top left corner. Cells are addressed (column, row),
// both counted from 1. Cell widths and heights are real numbers; every
// coordinate handed out is computed in double precision and then truncated
// toward zero, so painting and hit-testing agree to the pixel.
class ButtonPanelGeometry
{
public:
    // width and height: the control's size in pixels. colCount and rowCount
    // below 1 give a grid without cells (cellAt finds nothing).
    ButtonPanelGeometry(int width, int height, int colCount, int rowCount,
                       int leftMargin = 1, int topMargin = 1);

    // Truncation toward zero, saturated at the limits of int.
    static int trunc(double value);

    // False when there are no columns or rows, or the control is too small
    // for cells of positive size.
    bool hasCells() const;

    // (width − 3) / colCount and (height − 3) / rowCount, in pixels; 0 when
    // the count is below 1.
    double cellWidth() const;
    double cellHeight() const;

    // The real edges of cell (c, r): left xl = L + W·(c−1), right xr = L + W·c,
    // top yt = T + H·(r−1), bottom yb = T + H·r.
    double left(int column) const;
    double right(int column) const;
    double top(int row) const;
    double bottom(int row) const;

    // The face of the cell: (trunc xl, trunc yt), trunc W wide, trunc H high.
    QRect face(int column, int row) const;

    // The cell under the pixel (x, y): column trunc(x / W + 1), row
    // trunc(y / H + 1), the margins not subtracted. In the strip right of the
    // last column or below the last row this yields colCount + 1 or
    // rowCount + 1; callers decide whether that is a cell. (0, 0) when the
    // grid has no cells or the point lies left of or above the control.
    QPoint cellAt(int x, int y) const;

    // True when cell (c, r) is one of the grid's colCount × rowCount cells.
    bool isCell(int column, int row) const;

    // Left end and baseline of a caption textWidth pixels wide, centred in
    // cell (c, r), shifted by shift pixels right and down (1 for the pressed
    // look). glyphHeight stands in for the height of the characters: the
    // width in pixels of the caption's first two MacJapanese bytes.
    QPoint captionOrigin(int column, int row, int shift, int textWidth, int glyphHeight) const;

private:
    int m_colCount;
    int m_rowCount;
    int m_leftMargin;
    int m_topMargin;
    double m_cellWidth;
    double m_cellHeight;
};
