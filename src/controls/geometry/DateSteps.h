#pragma once

// Year, month and day stepping for the date field, with carries into the
// next larger part. Years stay within kFirstYear..kLastYear. A month or year
// step that lands in a shorter month pulls the day back to that month's last
// day (2024/03/31, month down, gives 2024/02/29), so a stepped date always
// exists.
namespace DateSteps {

inline constexpr int kFirstYear = 1920;
inline constexpr int kLastYear = 2100;

// Gregorian: divisible by 4, and not by 100 unless by 400.
bool isLeapYear(int year);

// Days in month (1..12) of year; 0 when month is outside 1..12.
int daysInMonth(int year, int month);

// Year + 1, never above kLastYear; the day is clamped to the month's length.
void nextYear(int &year, int month, int &day);
// Year − 1, never below kFirstYear; the day is clamped to the month's length.
void previousYear(int &year, int month, int &day);
// Month + 1, December carrying into January of the next year.
void nextMonth(int &year, int &month, int &day);
// Month − 1, January carrying into December of the previous year.
void previousMonth(int &year, int &month, int &day);
// Day + 1, the last day of a month carrying into the 1st of the next.
void nextDay(int &year, int &month, int &day);
// Day − 1, the 1st carrying into the last day of the previous month.
void previousDay(int &year, int &month, int &day);

// The month calendar's key moves. Unlike the steps above they stop at the
// ends of the range (kFirstYear/01/01, kLastYear/12/31) instead of wrapping,
// so a key never throws the calendar to the other end of its year. A day past
// its month's end (the 31st kept while paging to April) counts as the month's
// last day.
// Moves by days, forward when days > 0, through months and years.
void moveDays(int &year, int &month, int &day, int days);
// Moves by months, forward when months > 0; the day is clamped to the new month.
void moveMonths(int &year, int &month, int &day, int months);

} // namespace DateSteps
