#pragma once

// Year, month and day stepping for the date field, with carries into the
// next larger part. Years stay within FirstYear..LastYear. A month or year
// step that lands in a shorter month pulls the day back to that month's last
// day (2024/03/31, month down, gives 2024/02/29), so a stepped date always
// exists.
namespace DateSteps {

inline constexpr int FirstYear = 1920;
inline constexpr int LastYear = 2100;

// Gregorian: divisible by 4, and not by 100 unless by 400.
bool IsLeapYear(int year);

// Days in month (1..12) of year; 0 when month is outside 1..12.
int GetDaysOfMonth(int year, int month);

// Year + 1, never above LastYear; the day is clamped to the month's length.
void IncYear(int &year, int month, int &day);
// Year − 1, never below FirstYear; the day is clamped to the month's length.
void DecYear(int &year, int month, int &day);
// Month + 1, December carrying into January of the next year.
void IncMonth(int &year, int &month, int &day);
// Month − 1, January carrying into December of the previous year.
void DecMonth(int &year, int &month, int &day);
// Day + 1, the last day of a month carrying into the 1st of the next.
void IncDay(int &year, int &month, int &day);
// Day − 1, the 1st carrying into the last day of the previous month.
void DecDay(int &year, int &month, int &day);

} // namespace DateSteps
