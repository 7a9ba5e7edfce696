#pragma once

#include <QRect>

#include <array>
#include <span>

// The pixel arithmetic of the grid control, apart from any widget: where
// columns, rows, cells and baselines lie inside the control. Painting, mouse
// handling and the placement of the edit field all use it.
//
// All results are pixels inside the control (x to the right, y downwards from
// its top left corner). Column widths are in column units, one unit being the
// width of a half-width character of the grid's monospaced font. Columns count
// from 1; screen rows count from 0 at the first row under the header; data rows
// are screen rows plus the top index.
class GridGeometry
{
public:
    static constexpr int kMaxColumns = 32;

    // The measures of a font: unit = whole part of (text height / 2), row
    // height = whole text height + 4, ascent as measured (fractional).
    struct FontMeasures
    {
        int unit = 0;
        int rowHeight = 0;
        int textHeight = 0;
        double ascent = 0;
    };
    // textHeight and ascent in pixels, as the font metrics give them.
    static FontMeasures measure(double textHeight, double ascent);

    // columnWidths[k] is the width of column k in column units (entry 0 unused);
    // columnCount is bounded to 0..32.
    GridGeometry(const FontMeasures &font, int headerHeight, std::span<const int, kMaxColumns + 1> columnWidths,
                 int columnCount, int topRow);

    int unit() const { return m_font.unit; }
    int rowHeight() const { return m_font.rowHeight; }
    int headerHeight() const { return m_headerHeight; }
    int columnCount() const { return m_columnCount; }
    // Width of column k in column units; 0 outside 1..32.
    int columnUnits(int k) const;

    // Left edge of column k: unit × the sum of the widths of columns 1 to k − 1.
    int columnLeft(int k) const;
    // Right edge of column k: its left edge + unit × its width. The column
    // line is drawn there.
    int columnRight(int k) const;
    // The first column whose right edge lies right of x; 0 when x is right of
    // the last column.
    int columnAt(int x) const;
    // The data row under y: whole part of ((y − header height) / row height + top index).
    int rowAt(int y) const;
    // True when y lies on the header band (the control's header test, y ≤ 16,
    // widened to the whole band when the band is taller).
    bool inHeader(int y) const;

    // Top of screen row i: i × row height + header height.
    int screenRowTop(int i) const;
    // The cell fill of screen row i, column k: one pixel right of the column's
    // left edge, unit × width − 1 wide and one row high.
    QRect cellFill(int i, int k) const;
    // Baseline of the text of screen row i.
    int cellBaseline(int i) const;
    // Baseline of the header texts: whole part of (header height / 2 + ascent / 2).
    int headerBaseline() const;
    // Index of the last screen row drawn in a control controlHeight pixels high:
    // floor((controlHeight − 17) / row height) − 1.
    int lastScreenRow(int controlHeight) const;

    // Where the edit field lies over the cell (row, column), in the control's
    // coordinates: x = column's left edge, y = row height × (row − top index) +
    // header height, unit × width + 1 wide and one row high.
    QRect fieldRect(int row, int column) const;

private:
    FontMeasures m_font;
    int m_headerHeight;
    std::array<int, kMaxColumns + 1> m_widths;
    int m_columnCount;
    int m_topRow;
};
