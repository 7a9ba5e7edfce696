/*
 * Works out where the cells of a button grid lie from the control's size and the column and row
 * counts. The cell size is the size less 3, divided by the count, kept as a double; the cell edges
 * are the margin plus multiples of it. face, cellAt and captionOrigin take those doubles and
 * truncate them with the saturating trunc. cellAt can name the strip column or row just past the
 * grid, so callers check its answer with isCell.
 */
#include "controls/geometry/ButtonPanelGeometry.h"

#include <cmath>
#include <limits>

ButtonPanelGeometry::ButtonPanelGeometry(int width, int height, int colCount, int rowCount,
                                       int leftMargin, int topMargin)
    : m_colCount(colCount), m_rowCount(rowCount), m_leftMargin(leftMargin), m_topMargin(topMargin),
      m_cellWidth(colCount >= 1 ? (double(width) - 3) / colCount : 0),
      m_cellHeight(rowCount >= 1 ? (double(height) - 3) / rowCount : 0)
{
}

int ButtonPanelGeometry::trunc(double value)
{
    // Converting a double outside int's range is undefined behaviour in C++, so such values
    // saturate, and NaN gives 0.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

bool ButtonPanelGeometry::hasCells() const
{
    // A width or height below 4 leaves cells of size 0 or less even when there are columns and
    // rows.
    return m_colCount >= 1 && m_rowCount >= 1 && m_cellWidth > 0 && m_cellHeight > 0;
}

double ButtonPanelGeometry::cellWidth() const { return m_cellWidth; }
double ButtonPanelGeometry::cellHeight() const { return m_cellHeight; }

double ButtonPanelGeometry::left(int column) const { return m_leftMargin + m_cellWidth * (column - 1); }
double ButtonPanelGeometry::right(int column) const { return m_leftMargin + m_cellWidth * column; }
double ButtonPanelGeometry::top(int row) const { return m_topMargin + m_cellHeight * (row - 1); }
double ButtonPanelGeometry::bottom(int row) const { return m_topMargin + m_cellHeight * row; }

QRect ButtonPanelGeometry::face(int column, int row) const
{
    // Each edge is truncated on its own; with L 1 and W 20, face(2, 1) starts at x 21 and is 20
    // wide.
    return QRect(trunc(left(column)), trunc(top(row)), trunc(m_cellWidth), trunc(m_cellHeight));
}

QPoint ButtonPanelGeometry::cellAt(int x, int y) const
{
    if (!hasCells() || x < 0 || y < 0)
        return QPoint(0, 0);
    // The margin is not subtracted: with W 20, x 45 gives trunc(3.25), column 3.
    return QPoint(trunc(x / m_cellWidth + 1), trunc(y / m_cellHeight + 1));
}

bool ButtonPanelGeometry::isCell(int column, int row) const
{
    return column >= 1 && column <= m_colCount && row >= 1 && row <= m_rowCount;
}

QPoint ButtonPanelGeometry::captionOrigin(int column, int row, int shift, int textWidth,
                                         int glyphHeight) const
{
    // x1 is the right edge and x2 the left, so x1 + trunc((x2 − x1 − textWidth) / 2) centres the
    // text: L 1, W 20, column 1, textWidth 10 gives 21 + trunc(−15) = 6.
    const int x1 = trunc(m_leftMargin + m_cellWidth * column + shift);
    const int x2 = trunc(m_leftMargin + m_cellWidth * (column - 1) + shift);
    const int y1 = trunc(m_cellHeight * row + shift);
    // With H 20, row 1, shift 0 and glyphHeight 12: y1 = 20, y2 = −2, and the baseline is −2 −
    // trunc(−17) = 15.
    const int y2 = trunc(m_cellHeight * (row - 1) - 2 + shift);
    return QPoint(x1 + trunc((x2 - x1 - textWidth) / 2.0),
                  y2 - trunc((y2 - y1 - glyphHeight) / 2.0));
}
