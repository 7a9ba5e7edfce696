/*
 * Computes the day-grid rectangle from the control's size, the weekday of the month's first day,
 * and from these each day's cell, text positions and hit test. measure is called first to get a
 * Grid. The constructor fixes the year, month and first weekday, and every per-day method derives
 * from cellWidth, cellHeight and that weekday. The static text helpers need only the control's
 * size and a line height.
 */
#include "controls/geometry/MonthLayout.h"

#include "controls/geometry/DateSteps.h"
#include "controls/geometry/TextFit.h"

#include <QString>

#include <cmath>

namespace {

// Casting truncates toward zero, also for negative values.
int truncated(double value) { return static_cast<int>(value); }

// Days from 1 January 1920 to 1 January of year; negative before 1920.
int daysBeforeYear(int year)
{
    int days = 0;
    for (int y = 1920; y < year; ++y)
        days += DateSteps::isLeapYear(y) ? 366 : 365;
    for (int y = year; y < 1920; ++y)
        days -= DateSteps::isLeapYear(y) ? 366 : 365;
    return days;
}

} // namespace

MonthLayout::Grid MonthLayout::measure(int width, int height, int sideMargin, int titleHeight)
{
    Grid grid;
    grid.daysWidth = width - 2 * sideMargin - 5;
    grid.daysHeight = height - titleHeight - 13;
    grid.daysLeft = sideMargin + 2;
    grid.daysTop = titleHeight + 8;
    return grid;
}

int MonthLayout::dayOfWeek(int year, int month, int day)
{
    const int thursday = 4;
    // 1 January 1920 is weekday 4, and the days are added to it: 1 January 1921 gives 366 + 4 =
    // 370, and 370 % 7 = 6, a Saturday.
    int n = daysBeforeYear(year) + thursday + (day - 1);
    for (int m = 1; m < month; ++m)
        n += DateSteps::daysInMonth(year, m);
    // Before 1920 n can be negative; the second modulo keeps the result in 0..6.
    return (n % 7 + 7) % 7;
}

MonthLayout::MonthLayout(int year, int month, const Grid &grid)
    : m_year(year), m_month(month), m_grid(grid), m_firstWeekday(dayOfWeek(year, month, 1))
{
}

const MonthLayout::Grid &MonthLayout::grid() const { return m_grid; }
int MonthLayout::firstWeekday() const { return m_firstWeekday; }
int MonthLayout::daysInMonth() const { return DateSteps::daysInMonth(m_year, m_month); }

double MonthLayout::cellWidth() const { return m_grid.daysWidth / 7.0; }
double MonthLayout::cellHeight() const { return m_grid.daysHeight / 6.0; }

// With first weekday 3, day 1 falls in column 3, row 0, and day 5 gives 7, which is column 0, row
// 1.
int MonthLayout::column(int day) const { return (day + m_firstWeekday - 1) % 7; }
int MonthLayout::row(int day) const { return (day + m_firstWeekday - 1) / 7; }

double MonthLayout::x0(int day) const { return m_grid.daysLeft + cellWidth() * column(day); }
double MonthLayout::y0(int day) const { return m_grid.daysTop + cellHeight() * row(day); }

QRect MonthLayout::cellRect(int day) const
{
    return QRect(truncated(x0(day)), truncated(y0(day)), truncated(cellWidth()), truncated(cellHeight()));
}

bool MonthLayout::inGrid(int x, int y) const
{
    return m_grid.daysLeft < x && x < m_grid.daysLeft + m_grid.daysWidth
        && m_grid.daysTop < y && y < m_grid.daysTop + m_grid.daysHeight;
}

int MonthLayout::dayAt(int x, int y) const
{
    if (!inGrid(x, y))
        return 0;
    // The rows are those the cells are drawn in, so a press lands on the day
    // it is drawn over down to the grid's last pixel row.
    const int col = truncated((x - m_grid.daysLeft) / cellWidth());
    const int r = static_cast<int>(std::floor((y - m_grid.daysTop) / cellHeight()));
    // Empty cells before the 1st or after the last day give d out of range. With first weekday 3,
    // a press in column 1, row 0 gives 1 − 3 + 1 = −1, which returns 0.
    const int d = col + r * 7 - m_firstWeekday + 1;
    return d >= 1 && d <= daysInMonth() ? d : 0;
}

int MonthLayout::dayNumberX(int day, double lineHeight) const
{
    const auto digits = QString::number(day).size();
    // Each digit counts as half a line height wide, and e is half the number's width. With line
    // height 20, day 12 gives e = 10, so the number starts 10 pixels left of the cell centre.
    const int e = truncated(lineHeight / 2 * digits / 2);
    return truncated(x0(day) + cellWidth() / 2 - e);
}

int MonthLayout::dayNumberBaseline(int day, double lineHeight) const
{
    return truncated(y0(day) + cellHeight() / 2 + lineHeight / 4);
}

int MonthLayout::weekdayNameX(int weekday, double lineHeight) const
{
    const double cw = cellWidth();
    // Centres a name taken as three characters, each half a line height wide, on its column.
    return truncated(cw * weekday + m_grid.daysLeft + cw / 2 - lineHeight / 2 * 3 / 2);
}

double MonthLayout::weekdayNameRoom() const { return cellWidth() * 5 / 6; }

int MonthLayout::weekdayNameBaseline(int titleHeight, double lineHeight)
{
    return truncated(titleHeight / 2.0 + lineHeight / 2);
}

int MonthLayout::titleX(int width, double lineHeight)
{
    // Leaves room for seven characters, each half a line height wide, left of the control's last
    // pixel column.
    return truncated(width - 1 - lineHeight / 2 * 7);
}

int MonthLayout::titleBaseline(int height) { return height - 9; }

int MonthLayout::titleRoom(int width, int x)
{
    // The black frame line runs down column width - 3.
    return width - 3 - x;
}

double MonthLayout::titleTextSize(double size, double room, const std::function<double(double)> &widthAt)
{
    // Delegates to the shared fitting rule, so the title and other texts shrink in the same way.
    return TextFit::pixelSize(size, room, widthAt);
}
