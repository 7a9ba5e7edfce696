#include "controls/geometry/DateSteps.h"

#include <algorithm>

namespace DateSteps {

namespace {

void clampDay(int year, int month, int &day)
{
    const int last = daysInMonth(year, month);
    if (last > 0 && day > last)
        day = last;
}

} // namespace

bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return lengths[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

void nextYear(int &year, int month, int &day)
{
    year = std::min(year + 1, kLastYear);
    clampDay(year, month, day);
}

void previousYear(int &year, int month, int &day)
{
    year = std::max(year - 1, kFirstYear);
    clampDay(year, month, day);
}

void nextMonth(int &year, int &month, int &day)
{
    if (month == 12) {
        month = 1;
        nextYear(year, month, day);
    } else {
        ++month;
    }
    clampDay(year, month, day);
}

void previousMonth(int &year, int &month, int &day)
{
    if (month == 1) {
        previousYear(year, month, day);
        month = 12;
    } else {
        --month;
    }
    clampDay(year, month, day);
}

void nextDay(int &year, int &month, int &day)
{
    ++day;
    if (day > daysInMonth(year, month)) {
        day = 1;
        nextMonth(year, month, day);
    }
}

void previousDay(int &year, int &month, int &day)
{
    if (day <= 1) {
        previousMonth(year, month, day);
        day = daysInMonth(year, month);
    } else {
        --day;
        clampDay(year, month, day);
    }
}

} // namespace DateSteps
