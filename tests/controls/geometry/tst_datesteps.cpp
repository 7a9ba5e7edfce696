/*
 * Checks DateSteps, the calendar arithmetic that changes a year, month and day held as three ints
 * in place. It covers one-day, one-month and one-year steps, the days in a month, leap years, and
 * moves of several days or months. Single steps keep the year within 1920 to 2100 by wrapping
 * inside the end year or by doing nothing, while moves stop at 1920/01/01 and 2100/12/31. A month
 * or year step into a shorter month cuts the day to that month's end. Dates are written as
 * yyyy/mm/dd text, parsed into a Ymd and printed back for the comparison.
 */
#include "controls/geometry/DateSteps.h"

#include <QTest>

namespace {

// Holds the three parts that are passed by reference to DateSteps, which changes them in place.
struct Ymd
{
    int year;
    int month;
    int day;
};

// Pads the year to 4 digits and the month and day to 2, so {2024, 3, 1} prints as 2024/03/01, the
// same form as the data strings.
QString show(const Ymd &d)
{
    return QStringLiteral("%1/%2/%3").arg(d.year, 4, 10, QChar(u'0')).arg(d.month, 2, 10, QChar(u'0')).arg(d.day, 2, 10, QChar(u'0'));
}

// Each step is stored in the data table as an int and cast back with Step(step) in the test.
enum Step { DayUp, DayDown, MonthUp, MonthDown, YearUp, YearDown };

// Makes exactly one DateSteps call on the three fields.
void apply(Step step, Ymd &d)
{
    switch (step) {
    case DayUp:
        DateSteps::nextDay(d.year, d.month, d.day);
        break;
    case DayDown:
        DateSteps::previousDay(d.year, d.month, d.day);
        break;
    case MonthUp:
        DateSteps::nextMonth(d.year, d.month, d.day);
        break;
    case MonthDown:
        DateSteps::previousMonth(d.year, d.month, d.day);
        break;
    case YearUp:
        DateSteps::nextYear(d.year, d.month, d.day);
        break;
    case YearDown:
        DateSteps::previousYear(d.year, d.month, d.day);
        break;
    }
}

} // namespace

class TestDateSteps : public QObject
{
    Q_OBJECT

private slots:
    void stepCarriesAndStaysWithinBounds_data();
    void stepCarriesAndStaysWithinBounds();
    void daysOfMonthFollowLeapYears_data();
    void daysOfMonthFollowLeapYears();
    void calendarMovesCarryAndStopAtTheEnds_data();
    void calendarMovesCarryAndStopAtTheEnds();
};

void TestDateSteps::stepCarriesAndStaysWithinBounds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("to");

    // For leap years, 2024 (divisible by 4) gains February 29, 2000 (by 400) keeps it, and 2100
    // (by 100) loses it.
    QTest::newRow("2024/02/28 day up = 2024/02/29 (leap year)") << "2024/02/28" << int(DayUp) << "2024/02/29";
    QTest::newRow("2024/02/29 day up = 2024/03/01") << "2024/02/29" << int(DayUp) << "2024/03/01";
    QTest::newRow("2023/02/28 day up = 2023/03/01") << "2023/02/28" << int(DayUp) << "2023/03/01";
    QTest::newRow("2000/02/28 day up = 2000/02/29 (divisible by 400)") << "2000/02/28" << int(DayUp) << "2000/02/29";
    QTest::newRow("2100/02/28 day up = 2100/03/01 (divisible by 100)") << "2100/02/28" << int(DayUp) << "2100/03/01";
    QTest::newRow("2024/04/30 day up = 2024/05/01") << "2024/04/30" << int(DayUp) << "2024/05/01";
    QTest::newRow("2024/12/31 day up = 2025/01/01") << "2024/12/31" << int(DayUp) << "2025/01/01";
    QTest::newRow("2024/01/01 day down = 2023/12/31") << "2024/01/01" << int(DayDown) << "2023/12/31";
    QTest::newRow("2024/03/01 day down = 2024/02/29") << "2024/03/01" << int(DayDown) << "2024/02/29";
    QTest::newRow("2023/03/01 day down = 2023/02/28") << "2023/03/01" << int(DayDown) << "2023/02/28";
    QTest::newRow("2024/05/01 day down = 2024/04/30") << "2024/05/01" << int(DayDown) << "2024/04/30";
    // In the last year, a day step past December 31 wraps to January 1 of the same year instead of
    // reaching 2101. In 1920 it wraps the other way.
    QTest::newRow("2100/12/31 day up = 2100/01/01 (year stays at 2100)") << "2100/12/31" << int(DayUp) << "2100/01/01";
    QTest::newRow("1920/01/01 day down = 1920/12/31 (year stays at 1920)") << "1920/01/01" << int(DayDown) << "1920/12/31";
    QTest::newRow("2024/12/15 month up = 2025/01/15") << "2024/12/15" << int(MonthUp) << "2025/01/15";
    QTest::newRow("2024/01/15 month down = 2023/12/15") << "2024/01/15" << int(MonthDown) << "2023/12/15";
    // When the target month is shorter, the day is cut to its last day: March 31 less one month is
    // February 29 in 2024.
    QTest::newRow("2024/03/31 month down = 2024/02/29 (day clamped)") << "2024/03/31" << int(MonthDown) << "2024/02/29";
    QTest::newRow("2023/01/31 month up = 2023/02/28 (day clamped)") << "2023/01/31" << int(MonthUp) << "2023/02/28";
    QTest::newRow("2024/05/31 month up = 2024/06/30 (day clamped)") << "2024/05/31" << int(MonthUp) << "2024/06/30";
    QTest::newRow("2024/02/29 year up = 2025/02/28 (day clamped)") << "2024/02/29" << int(YearUp) << "2025/02/28";
    QTest::newRow("2024/02/29 year down = 2023/02/28 (day clamped)") << "2024/02/29" << int(YearDown) << "2023/02/28";
    // Year steps past 2100 or before 1920 leave the date unchanged.
    QTest::newRow("2100/06/10 year up = 2100/06/10") << "2100/06/10" << int(YearUp) << "2100/06/10";
    QTest::newRow("1920/06/10 year down = 1920/06/10") << "1920/06/10" << int(YearDown) << "1920/06/10";
    QTest::newRow("1920/05/05 year down = 1920/05/05") << "1920/05/05" << int(YearDown) << "1920/05/05";
    // At the end years, a month step wraps the month within the same year and keeps the day.
    QTest::newRow("2100/12/31 month up = 2100/01/31") << "2100/12/31" << int(MonthUp) << "2100/01/31";
    QTest::newRow("1920/01/31 month down = 1920/12/31") << "1920/01/31" << int(MonthDown) << "1920/12/31";
}

void TestDateSteps::stepCarriesAndStaysWithinBounds()
{
    QFETCH(QString, from);
    QFETCH(int, step);
    QFETCH(QString, to);

    // Each data string must have three parts separated by '/'.
    const QStringList parts = from.split(u'/');
    Ymd d{parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
    apply(Step(step), d);
    QCOMPARE(show(d), to);
}

void TestDateSteps::daysOfMonthFollowLeapYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");

    QTest::newRow("2024/01 has 31") << 2024 << 1 << 31;
    QTest::newRow("2024/02 has 29") << 2024 << 2 << 29;
    QTest::newRow("2023/02 has 28") << 2023 << 2 << 28;
    QTest::newRow("2000/02 has 29") << 2000 << 2 << 29;
    QTest::newRow("2100/02 has 28") << 2100 << 2 << 28;
    QTest::newRow("2024/04 has 30") << 2024 << 4 << 30;
    QTest::newRow("2024/12 has 31") << 2024 << 12 << 31;
    // Months outside 1 to 12 report 0 days instead of failing.
    QTest::newRow("month 0 has 0") << 2024 << 0 << 0;
    QTest::newRow("month 13 has 0") << 2024 << 13 << 0;
}

void TestDateSteps::daysOfMonthFollowLeapYears()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(DateSteps::daysInMonth(year, month), days);
    // isLeapYear is checked against February's length, so the two functions cannot disagree.
    QCOMPARE(DateSteps::isLeapYear(year), DateSteps::daysInMonth(year, 2) == 29);
}

void TestDateSteps::calendarMovesCarryAndStopAtTheEnds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("to");

    QTest::newRow("2024/03/15 + 7 days = 2024/03/22") << "2024/03/15" << 7 << 0 << "2024/03/22";
    QTest::newRow("2024/03/01 - 1 day = 2024/02/29") << "2024/03/01" << -1 << 0 << "2024/02/29";
    QTest::newRow("2024/02/26 + 7 days = 2024/03/04") << "2024/02/26" << 7 << 0 << "2024/03/04";
    QTest::newRow("2024/12/28 + 7 days = 2025/01/04") << "2024/12/28" << 7 << 0 << "2025/01/04";
    // moveDays accepts a day past the month's end, here April 31, and the result matches cutting
    // it to 30 first: one day back is the 29th.
    QTest::newRow("2024/04/31 (kept from March) - 1 day = 2024/04/29") << "2024/04/31" << -1 << 0 << "2024/04/29";
    // Day moves stop at the span's ends instead of wrapping as single steps do. A move that would
    // cross an end lands on the end itself.
    QTest::newRow("2100/12/31 + 1 day stays 2100/12/31") << "2100/12/31" << 1 << 0 << "2100/12/31";
    QTest::newRow("2100/12/28 + 7 days stops at 2100/12/31") << "2100/12/28" << 7 << 0 << "2100/12/31";
    QTest::newRow("1920/01/03 - 7 days stops at 1920/01/01") << "1920/01/03" << -7 << 0 << "1920/01/01";
    QTest::newRow("2024/03/31 - 1 month = 2024/02/29 (day clamped)") << "2024/03/31" << 0 << -1 << "2024/02/29";
    QTest::newRow("2024/12/15 + 1 month = 2025/01/15") << "2024/12/15" << 0 << 1 << "2025/01/15";
    // Month moves stop at the same ends and take the span's last or first day, not the same day of
    // the month.
    QTest::newRow("2100/12/15 + 1 month stops at 2100/12/31") << "2100/12/15" << 0 << 1 << "2100/12/31";
    QTest::newRow("1920/01/15 - 1 month stops at 1920/01/01") << "1920/01/15" << 0 << -1 << "1920/01/01";
}

void TestDateSteps::calendarMovesCarryAndStopAtTheEnds()
{
    QFETCH(QString, from);
    QFETCH(int, days);
    QFETCH(int, months);
    QFETCH(QString, to);

    const QStringList parts = from.split(u'/');
    Ymd d{parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
    // Only a nonzero count is applied, so each row tests days alone or months alone.
    if (days != 0)
        DateSteps::moveDays(d.year, d.month, d.day, days);
    if (months != 0)
        DateSteps::moveMonths(d.year, d.month, d.day, months);
    QCOMPARE(show(d), to);
}

QTEST_GUILESS_MAIN(TestDateSteps)
#include "tst_datesteps.moc"
