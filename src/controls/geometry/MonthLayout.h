#pragma once

#include <QRect>

#include <functional>

// The geometry of the month calendar in pixels of the control: the day grid
// of seven weekday columns (0 Sunday .. 6 Saturday) and six week rows, the
// cell of each day, the day under the pointer and where the texts stand.
// Positions are computed in real numbers and truncated toward zero.
class MonthLayout
{
public:
    // The day grid of a control.
    struct Grid
    {
        int daysLeft = 0;
        int daysTop = 0;
        int daysWidth = 0;
        int daysHeight = 0;
    };

    // The grid of a width × height control with sideMargin pixels left and
    // right of the days and a weekday-name row titleHeight pixels high.
    static Grid measure(int width, int height, int sideMargin, int titleHeight);

    // Weekday (0 Sunday .. 6 Saturday) of day of month in year, counted from
    // Thursday 1 January 1920 (earlier dates are counted back from it).
    static int dayOfWeek(int year, int month, int day);

    MonthLayout(int year, int month, const Grid &grid);

    const Grid &grid() const;
    // Weekday of the 1st of the month.
    int firstWeekday() const;
    int daysInMonth() const;

    // Cell width daysWidth / 7 and height daysHeight / 6, unrounded.
    double cellWidth() const;
    double cellHeight() const;
    int column(int day) const; // 0..6
    int row(int day) const;    // 0..5
    // The cell's top left corner, unrounded.
    double x0(int day) const;
    double y0(int day) const;
    // The cell as whole pixels: corner truncated, width and height truncated.
    QRect cellRect(int day) const;

    // True when (x, y) lies strictly inside the day grid.
    bool inGrid(int x, int y) const;
    // The day whose cell holds (x, y); 0 outside the grid or on an empty cell.
    int dayAt(int x, int y) const;

    // Left end of the day number (digits taken as half a line height wide)
    // and its baseline; lineHeight is that of the number's font.
    int dayNumberX(int day, double lineHeight) const;
    int dayNumberBaseline(int day, double lineHeight) const;
    // Left end and baseline of weekday name 0..6 ("SUN" .. "SAT").
    int weekdayNameX(int weekday, double lineHeight) const;
    static int weekdayNameBaseline(int titleHeight, double lineHeight);
    // The width a weekday name may take: five sixths of its column, so that
    // a sixth of a column stays free between neighbouring names, as the
    // names of the calendar window stand at their designed size.
    double weekdayNameRoom() const;
    // Left end and baseline of the large "year.month" title in the lower right corner.
    static int titleX(int width, double lineHeight);
    static int titleBaseline(int height);
    // Pixels the title may take from its left end x up to the black frame
    // line on the right of a control width pixels wide.
    static int titleRoom(int width, int x);
    // The pixel size to draw the title at: size itself when the title is at
    // most room pixels wide at that size, otherwise the largest whole pixel
    // size below it at which it is; 1 when none is. widthAt gives the title's
    // width in pixels at a pixel size.
    static double titleTextSize(double size, double room, const std::function<double(double size)> &widthAt);

private:
    int m_year;
    int m_month;
    Grid m_grid;
    int m_firstWeekday;
};
