/*
 * Turns font metrics, a header height and column widths in units into the pixel positions of
 * columns, rows, cells and baselines, and maps pointer coordinates back to a column and a data
 * row. measure reduces raw metrics to the integer unit and row height that every other method
 * multiplies by. The constructor copies the widths and bounds the column count. The remaining
 * methods are pure functions of that state, so a new object is built whenever the font, widths or
 * top row change.
 */
#include "controls/geometry/GridGeometry.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

GridGeometry::FontMeasures GridGeometry::measure(double textHeight, double ascent)
{
    FontMeasures m;
    // Truncation happens before halving, so a text height of 13.7 gives textHeight 13, unit 6
    // (integer division) and rowHeight 17.
    m.textHeight = static_cast<int>(textHeight);
    m.unit = m.textHeight / 2;
    m.rowHeight = m.textHeight + 4;
    m.ascent = ascent;
    return m;
}

GridGeometry::GridGeometry(const FontMeasures &font, int headerHeight,
                           std::span<const int, kMaxColumns + 1> columnWidths, int columnCount, int topRow)
    : m_font(font), m_headerHeight(headerHeight), m_columnCount(qBound(0, columnCount, kMaxColumns)),
      m_topRow(topRow)
{
    // All 33 entries are copied whatever the column count, so columnLeft and columnUnits can still
    // read columns past m_columnCount.
    std::copy(columnWidths.begin(), columnWidths.end(), m_widths.begin());
}

int GridGeometry::columnUnits(int k) const
{
    return (k >= 0 && k <= kMaxColumns) ? m_widths[k] : 0;
}

int GridGeometry::columnLeft(int k) const
{
    int units = 0;
    // k of 1 or less sums nothing and gives 0; the bound on j keeps a large k inside the array.
    // Example: widths 4 and 6 with unit 6 give columnLeft(3) = 6 × 10 = 60.
    for (int j = 1; j < k && j <= kMaxColumns; ++j)
        units += m_widths[j];
    return m_font.unit * units;
}

int GridGeometry::columnRight(int k) const
{
    return columnLeft(k) + m_font.unit * columnUnits(k);
}

int GridGeometry::columnAt(int x) const
{
    // Columns are scanned left to right, so the first right edge beyond x wins; a negative x
    // therefore yields column 1.
    for (int k = 1; k <= m_columnCount; ++k)
        if (x < columnRight(k))
            return k;
    return 0;
}

int GridGeometry::rowAt(int y) const
{
    // Truncation goes toward zero, so with header 20, row height 17 and top row 0, y = 10 gives
    // −0.59 and then row 0; callers must test inHeader first.
    const double row = double(y - m_headerHeight) / m_font.rowHeight + m_topRow;
    return static_cast<int>(std::trunc(row));
}

bool GridGeometry::inHeader(int y) const
{
    // The band can be taller than 17 pixels with a large font; a click on its
    // lower part would otherwise pick the row above the top one.
    return y <= 16 || y < m_headerHeight;
}

int GridGeometry::screenRowTop(int i) const
{
    return i * m_font.rowHeight + m_headerHeight;
}

QRect GridGeometry::cellFill(int i, int k) const
{
    // Starts one pixel right of the column line and is one pixel narrower, so the fill leaves both
    // column lines visible; i is a screen row, not a data row.
    return QRect(columnLeft(k) + 1, screenRowTop(i), m_font.unit * columnUnits(k) - 1, m_font.rowHeight);
}

int GridGeometry::cellBaseline(int i) const
{
    const double h = m_font.rowHeight;
    // Row centre plus half the ascent: row height 17, ascent 11, header 20 and i = 0 give 8.5 +
    // 5.5 + 20 = 34.
    return static_cast<int>(i * h + h / 2 + m_font.ascent / 2 + m_headerHeight);
}

int GridGeometry::headerBaseline() const
{
    return static_cast<int>(m_headerHeight / 2.0 + m_font.ascent / 2);
}

int GridGeometry::lastScreenRow(int controlHeight) const
{
    // Example: a control 200 high with row height 17 gives floor(183 / 17) − 1 = 10 − 1 = 9.
    return static_cast<int>(std::floor(double(controlHeight - 17) / m_font.rowHeight)) - 1;
}

QRect GridGeometry::fieldRect(int row, int column) const
{
    // Unlike cellFill this takes a data row and subtracts the top index; it is two pixels wider
    // than the fill, so it covers the column lines on both sides.
    return QRect(columnLeft(column), m_font.rowHeight * (row - m_topRow) + m_headerHeight,
                 m_font.unit * columnUnits(column) + 1, m_font.rowHeight);
}
