#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class Surface;

// Where a text goes relative to the point it is given (see drawTextAligned).
enum class CellPlacement {
    Left,       // 3 points right of the point
    Spread,     // spread over 60 points from the point
    DigitCells, // right-aligned in digit cells ending 80 points right of the point
    Plain,      // at the point itself; a table column placed so stays blank
    Right,      // ending rightInset points left of the point; in a table column, inside its right rule
};

// Prints one ruled table across as many pages as it needs, and offers the
// drawing helpers that the rest of the printing uses. All coordinates are
// whole points on the page; every helper adds the page offset to x and y,
// and the line and placed-text helpers add a further 50 to y.
//
// A table: open() measures the page and lays out the columns (each two table
// units wider than its stated size, the table centred on the page); addRow()
// prints rows, breaking the page by itself when it is full; the caller ends
// the last page with finishPage(lineOnPage()). The grid and the header
// captions of a page are drawn when the page is finished, after its rows.
//
// The surface and the new-page callback are the caller's and must outlive
// this object. The callback starts a new page on the surface (a printer's
// newPage()); without one, a page break only resets the page's lines.
class TablePrinter
{
public:
    // A value for the first page and one for every later page.
    struct FirstAndLater
    {
        int firstPage = 0;
        int laterPages = 0;
    };

    struct Column
    {
        int size = 0;        // in table units; below 1 ends the columns' widths
        QString caption;     // an empty caption ends the header captions
        CellPlacement placement = CellPlacement::Left;
    };

    struct Layout
    {
        QPoint pageOffset;
        // Space above the table: its top lies this + 20 points down.
        FirstAndLater headingSpace;
        // Lines on a page, the header line included.
        FirstAndLater linesPerPage;
        QList<Column> columns; // at most maxColumns
        QString fontName;
        double fontSize = 0;   // the table's size; rows and captions print 1 smaller
    };

    static constexpr int maxColumns = 50;
    // How far a right-placed text ends before its point (a column's right
    // rule), so that a long amount never touches the rule.
    static constexpr int rightInset = 4;

    explicit TablePrinter(Surface &surface, std::function<void()> startNewPage = {});

    // Sets up a table on page 1, line 1 (the header line) and measures the
    // page in the table's font. Columns beyond maxColumns are ignored.
    void open(const Layout &layout);

    // Prints one data row, cells in column order (missing cells print empty),
    // after breaking the page if its last line is taken. Returns the page
    // number the row is on.
    int addRow(const QStringList &cells);

    // Draws the current page's grid down to the bottom of line lines, and the
    // header captions, then moves one line down.
    void finishPage(int lines);

    QPoint pageOffset() const;
    void setPageOffset(const QPoint &offset);

    // Page number, from 1, and the line on it, 1 being the header line.
    int pageNumber() const;
    int lineOnPage() const;

    // The measures of the open table, in points before the page offset.
    int pageWidth() const;
    int tableUnit() const;    // trunc(width of "■" / 2 + 1) in the table font
    int rowHeight() const;    // the table font's line height, truncated
    int tableLeft() const;
    int tableTop() const;     // on the current page
    int tableRight() const;
    // Entry 0 is 0, entry k the summed width of the first k columns.
    QList<int> columnOffsets() const;
    // The column widths in points, as the vertical rules use them.
    QList<int> columnWidths() const;

    // A line from (x1, y1) to (x2, y2), each y 50 lower, offset.
    void drawLine(int x1, int y1, int x2, int y2);
    // Text at (x, y), offset, without the further 50.
    void drawText(int x, int y, const QString &text);
    // Text placed from (x, y + 50), offset, as placement says.
    void drawTextAligned(int x, int y, const QString &text, CellPlacement placement);
    // Text centred in the box x1..x2, y1..y2 (PrintText::centredOrigin),
    // drawn through drawText.
    void drawCentred(const QString &text, int x1, int x2, int y1, int y2);
    // The same, drawn through drawTextAligned with CellPlacement::Left.
    void drawCentredOffset(const QString &text, int x1, int x2, int y1, int y2);
    // Text whose right end lies at x, through drawTextAligned, Left.
    void drawRightAligned(int x, int y, const QString &text);
    // A box from (x1, y1) to (x2, y2) without its right side, and a vertical
    // rule after each of columnWidths (at most 255), counted from x1; the rule
    // after the last column closes the box. Lines as drawLine draws them.
    void drawRuledBox(int x1, int y1, int x2, int y2, const QList<int> &columnWidths);

private:
    void setRowFont();

    Surface &m_surface;
    std::function<void()> m_startNewPage;

    QPoint m_pageOffset;
    FirstAndLater m_headingSpace;
    FirstAndLater m_linesPerPage;
    QList<Column> m_columns;
    QList<int> m_columnOffsets;
    QList<int> m_columnWidths;
    QString m_fontName;
    double m_fontSize = 0;

    int m_pageNumber = 1;
    int m_lineOnPage = 1;
    int m_pageWidth = 0;
    int m_tableUnit = 0;
    int m_rowHeight = 0;
    int m_tableLeft = 0;
    int m_tableTop = 0;
    int m_tableRight = 0;
};
