/*
 * Steps a year, month and day held in three ints, changing them in place. The single steps carry
 * into the next larger part, and clampDay pulls the day back to the length of the month reached.
 * Year steps stop at kFirstYear and kLastYear. moveDays and moveMonths go through QDate and clamp
 * the result into the range.
 */
#include "controls/geometry/DateSteps.h"

#include <QDate>

#include <algorithm>

namespace DateSteps {

namespace {

void clampDay(int year, int month, int &day)
{
    const int last = daysInMonth(year, month);
    // last is 0 for a month outside 1..12, and the day is then left as it is.
    if (last > 0 && day > last)
        day = last;
}

void setWithinRange(const QDate &date, int &year, int &month, int &day)
{
    // The first or last day of the range replaces any date outside it: 2100/12/30 moved 5 days
    // gives 2100/12/31.
    const QDate bounded = std::clamp(date, QDate(kFirstYear, 1, 1), QDate(kLastYear, 12, 31));
    year = bounded.year();
    month = bounded.month();
    day = bounded.day();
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
    // February gains a day in leap years: 29 in 2000, 28 in 1900.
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
        // month becomes January before nextYear, so its clamp measures January.
        nextYear(year, month, day);
    } else {
        ++month;
    }
    clampDay(year, month, day);
}

void previousMonth(int &year, int &month, int &day)
{
    if (month == 1) {
        // previousYear still sees January, whose 31 days clamp nothing; the clamp below then
        // measures December.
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
        // 2024/02/29 plus one day gives 30, over 29, so it becomes 2024/03/01.
        nextMonth(year, month, day);
    }
}

void previousDay(int &year, int &month, int &day)
{
    if (day <= 1) {
        previousMonth(year, month, day);
        // The day becomes the last of the month reached: 2024/03/01 back one gives 2024/02/29.
        day = daysInMonth(year, month);
    } else {
        --day;
        clampDay(year, month, day);
    }
}

void moveDays(int &year, int &month, int &day, int days)
{
    clampDay(year, month, day);
    // The day is clamped first and kept at least 1 so that QDate gets a day that exists:
    // 2024/04/31 plus one day is read as 04/30 and gives 2024/05/01.
    setWithinRange(QDate(year, month, std::max(day, 1)).addDays(days), year, month, day);
}

void moveMonths(int &year, int &month, int &day, int months)
{
    // 2024/03/31 back one month gives 2024/02/29.
    clampDay(year, month, day);
    // QDate::addMonths clamps the day to the new month's length.
    setWithinRange(QDate(year, month, std::max(day, 1)).addMonths(months), year, month, day);
}

} // namespace DateSteps
