#include "controls/geometry/DateSteps.h"

#include <algorithm>

namespace DateSteps {

namespace {

void clampDay(int year, int month, int &day)
{
    const int last = GetDaysOfMonth(year, month);
    if (last > 0 && day > last)
        day = last;
}

} // namespace

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int GetDaysOfMonth(int year, int month)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return lengths[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

void IncYear(int &year, int month, int &day)
{
    year = std::min(year + 1, LastYear);
    clampDay(year, month, day);
}

void DecYear(int &year, int month, int &day)
{
    year = std::max(year - 1, FirstYear);
    clampDay(year, month, day);
}

void IncMonth(int &year, int &month, int &day)
{
    if (month == 12) {
        month = 1;
        IncYear(year, month, day);
    } else {
        ++month;
    }
    clampDay(year, month, day);
}

void DecMonth(int &year, int &month, int &day)
{
    if (month == 1) {
        DecYear(year, month, day);
        month = 12;
    } else {
        --month;
    }
    clampDay(year, month, day);
}

void IncDay(int &year, int &month, int &day)
{
    ++day;
    if (day > GetDaysOfMonth(year, month)) {
        day = 1;
        IncMonth(year, month, day);
    }
}

void DecDay(int &year, int &month, int &day)
{
    if (day <= 1) {
        DecMonth(year, month, day);
        day = GetDaysOfMonth(year, month);
    } else {
        --day;
        clampDay(year, month, day);
    }
}

} // namespace DateSteps
