/*
 * Checks MonthLayout, which places a month's days in a grid of seven columns and six rows and
 * measures the text drawn around it. dayOfWeek numbers the weekdays from 0 for Sunday to 6 for
 * Saturday. measure turns a control's size into the day grid's origin and extent. A MonthLayout
 * built from a year, a month and that grid gives each day's column, row, corners, truncated cell
 * rectangle and text positions, and dayAt maps a pointer back to a day. The title cases check the
 * room left for the month title and how its text size shrinks to fit that room.
 */
#include "controls/geometry/MonthLayout.h"

#include <QDate>
#include <QTest>

namespace {

// The calendar dialog's calendar: 472 × 323 with text size 24.
MonthLayout::Grid windowGrid() { return MonthLayout::measure(472, 323, 8, 24); }

} // namespace

class TestMonthLayout : public QObject
{
    Q_OBJECT

private slots:
    void dayOfWeekCountsFromThursday1920_data();
    void dayOfWeekCountsFromThursday1920();
    void dayOfWeekAgreesWithGregorianCalendarEveryFirstOfMonth();
    void gridMeasuresFollowControlSize();
    void dayCellsTakeColumnAndRow_data();
    void dayCellsTakeColumnAndRow();
    void cellCornersAreTruncated();
    void pointerFindsDayUnderIt_data();
    void pointerFindsDayUnderIt();
    void everyDrawnCellMapsBackToItsDay();
    void textPositionsAreTruncated();
    void titleRoomEndsAtTheRightFrameLine();
    void titleShrinksOnlyWhenItWouldPassTheRoom_data();
    void titleShrinksOnlyWhenItWouldPassTheRoom();
};

void TestMonthLayout::dayOfWeekCountsFromThursday1920_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekday");

    // The cases cover 1920 itself and the day before it, the century years 2000 and 2100, and a
    // leap day.
    QTest::newRow("1920/01/01 is Thursday") << QDate(1920, 1, 1) << 4;
    QTest::newRow("2024/03/01 is Friday") << QDate(2024, 3, 1) << 5;
    QTest::newRow("2000/01/01 is Saturday") << QDate(2000, 1, 1) << 6;
    QTest::newRow("2025/03/01 is Saturday") << QDate(2025, 3, 1) << 6;
    QTest::newRow("2024/02/29 is Thursday") << QDate(2024, 2, 29) << 4;
    QTest::newRow("2100/12/31 is Friday") << QDate(2100, 12, 31) << 5;
    QTest::newRow("1919/12/31 is Wednesday") << QDate(1919, 12, 31) << 3;
}

void TestMonthLayout::dayOfWeekCountsFromThursday1920()
{
    QFETCH(QDate, date);
    QFETCH(int, weekday);
    QCOMPARE(MonthLayout::dayOfWeek(date.year(), date.month(), date.day()), weekday);
}

void TestMonthLayout::dayOfWeekAgreesWithGregorianCalendarEveryFirstOfMonth()
{
    for (int year = 1920; year <= 2100; ++year)
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            // QDate::dayOfWeek gives 1 for Monday through 7 for Sunday. Taking % 7 turns Sunday
            // into 0 and leaves Monday to Saturday as 1 to 6, which is MonthLayout's numbering.
            QCOMPARE(MonthLayout::dayOfWeek(year, month, 1), first.dayOfWeek() % 7);
        }
}

void TestMonthLayout::gridMeasuresFollowControlSize()
{
    const MonthLayout::Grid grid = windowGrid();
    // With windowGrid's arguments the day area is 472 − 16 − 5 = 451 wide and 323 − 24 − 13 = 286
    // high, with its corner at (10, 32). The later cases divide 451 and 286 by 7 and 6 to get a
    // cell's size.
    QCOMPARE(grid.daysWidth, 472 - 16 - 5);
    QCOMPARE(grid.daysHeight, 323 - 24 - 13);
    QCOMPARE(grid.daysLeft, 10);
    QCOMPARE(grid.daysTop, 32);
}

void TestMonthLayout::dayCellsTakeColumnAndRow_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");

    // The column is the weekday, and the row counts weeks from the one holding the 1st. March 2024
    // starts on a Friday (column 5), so Sunday the 3rd opens row 1 and the 31st lands in row 5.
    QTest::newRow("2024/03/01 Friday, row 0") << 2024 << 3 << 1 << 5 << 0;
    QTest::newRow("2024/03/03 Sunday, row 1") << 2024 << 3 << 3 << 0 << 1;
    QTest::newRow("2024/03/31 Sunday, row 5") << 2024 << 3 << 31 << 0 << 5;
    QTest::newRow("2025/03/01 Saturday, row 0") << 2025 << 3 << 1 << 6 << 0;
    // March 2025 starts on a Saturday (column 6), so its 31st spills into the sixth row (row 5),
    // at column 1.
    QTest::newRow("2025/03/31 needs the sixth row, column 1") << 2025 << 3 << 31 << 1 << 5;
    QTest::newRow("2026/02/01 Sunday, row 0") << 2026 << 2 << 1 << 0 << 0;
    QTest::newRow("2026/02/28 Saturday, row 3") << 2026 << 2 << 28 << 6 << 3;
}

void TestMonthLayout::dayCellsTakeColumnAndRow()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, column);
    QFETCH(int, row);

    const MonthLayout layout(year, month, windowGrid());
    QCOMPARE(layout.column(day), column);
    QCOMPARE(layout.row(day), row);
}

void TestMonthLayout::cellCornersAreTruncated()
{
    // cw = 451 / 7 = 64.43, ch = 286 / 6 = 47.67
    const MonthLayout layout(2025, 3, windowGrid());
    // Corners stay unrounded doubles. The 31st of March 2025 sits in column 1, row 5, so x0 = 10 +
    // 451 / 7 and y0 = 32 + 5 × 286 / 6.
    QCOMPARE(layout.x0(31), 10 + 451.0 / 7);
    QCOMPARE(layout.y0(31), 32 + 286.0 / 6 * 5);
    // cellRect truncates each part: x 74.43 becomes 74, y 270.33 becomes 270, width 64.43 becomes
    // 64 and height 47.67 becomes 47. The 1st, in column 6, gets x = trunc(10 + 6 × 64.43) = 396.
    QCOMPARE(layout.cellRect(31), QRect(74, 270, 64, 47));
    QCOMPARE(layout.cellRect(1), QRect(396, 32, 64, 47));
}

void TestMonthLayout::pointerFindsDayUnderIt_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("day");

    // March 2024 in the calendar window: the 1st is Friday.
    QTest::newRow("middle of the 1st") << 10 + 64 * 5 + 32 << 32 + 23 << 1;
    // Points are aimed with the truncated cell size 64 × 47. In March 2024 the 1st is in column 5,
    // row 0 and the 31st in column 0, row 5.
    QTest::newRow("middle of the 31st (row 5, column 0)") << 10 + 32 << 32 + 47 * 5 + 23 << 31;
    QTest::newRow("last pixel row of the grid is still the 31st") << 11 << 32 + 285 << 31;
    // (11, 33) lies just inside the grid's top-left corner, on the empty Sunday before the 1st.
    // dayAt returns 0 there, the same value it gives off the grid.
    QTest::newRow("first pixel inside the grid is the empty Sunday cell") << 11 << 33 << 0;
    QTest::newRow("empty cell after the 31st") << 10 + 64 * 3 << 32 + 47 * 5 + 23 << 0;
    // The left and top edges (x = 10, y = 32) and the far edges (x = 461, y = 318) all count as
    // outside, while x = 11 and y = 317 are inside.
    QTest::newRow("left edge of the grid is outside") << 10 << 32 + 23 << 0;
    QTest::newRow("top edge of the grid is outside") << 10 + 64 * 5 + 32 << 32 << 0;
    QTest::newRow("weekday-name row") << 10 + 64 * 5 + 32 << 12 << 0;
    QTest::newRow("right edge of the grid is outside") << 10 + 451 << 32 + 23 << 0;
    QTest::newRow("bottom edge of the grid is outside") << 11 << 32 + 286 << 0;
    QTest::newRow("frame") << 1 << 1 << 0;
}

void TestMonthLayout::pointerFindsDayUnderIt()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, day);
    QCOMPARE(MonthLayout(2024, 3, windowGrid()).dayAt(x, y), day);
}

void TestMonthLayout::everyDrawnCellMapsBackToItsDay()
{
    // Every pixel of a cell's truncated rectangle inside the grid finds that cell's day.
    const MonthLayout layout(2025, 3, windowGrid());
    for (int day = 1; day <= layout.daysInMonth(); ++day) {
        const QRect cell = layout.cellRect(day);
        // Starting one past the cell's left and top skips those first rows of pixels, and inGrid
        // skips any point the layout treats as off the grid. That way only points where dayAt
        // should find a day are compared.
        for (int y = cell.top() + 1; y <= cell.bottom(); ++y)
            for (int x = cell.left() + 1; x <= cell.right(); ++x)
                if (layout.inGrid(x, y) && layout.dayAt(x, y) != day)
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) finds %3, drawn as %4")
                                         .arg(x).arg(y).arg(layout.dayAt(x, y)).arg(day)));
    }
}

void TestMonthLayout::textPositionsAreTruncated()
{
    const MonthLayout layout(2024, 3, windowGrid());
    const double cw = 451.0 / 7;
    const double ch = 286.0 / 6;
    // th is the line height handed to each text measure. Every expected value rebuilds the formula
    // in doubles and truncates only the final sum with int().
    const double th = 27.9;
    // One digit is half a line height wide: e = trunc(27.9 / 2 * 1 / 2) = 6.
    QCOMPARE(layout.dayNumberX(1, th), int(10 + cw * 5 + cw / 2 - 6));
    // Two digits: e = trunc(27.9 / 2) = 13.
    QCOMPARE(layout.dayNumberX(10, th), int(10 + cw * 0 + cw / 2 - 13));
    // The 10th of March 2024 lies in row 2.
    QCOMPARE(layout.dayNumberBaseline(10, th), int(32 + ch * 2 + ch / 2 + th / 4));
    // A weekday name is centred in its column by subtracting th / 2 × 3 / 2 = 20.925. For column 3
    // that is 10 + 193.29 + 32.21 − 20.93 = 214.58, so the result is 214.
    QCOMPARE(layout.weekdayNameX(3, th), int(cw * 3 + 10 + cw / 2 - th / 2 * 3 / 2));
    // The weekday-name baseline is 12 + 27.9 / 2 = 25.95, truncated to 25.
    QCOMPARE(MonthLayout::weekdayNameBaseline(24, th), int(12 + th / 2));
    // The title's x is trunc(471 − 55.9 / 2 × 7) = trunc(275.35) = 275, the same value titleRoom
    // takes below. The title baseline of a 323-high control is 314.
    QCOMPARE(MonthLayout::titleX(472, 55.9), int(471 - 55.9 / 2 * 7));
    QCOMPARE(MonthLayout::titleBaseline(323), 314);
}

void TestMonthLayout::titleRoomEndsAtTheRightFrameLine()
{
    // The frame line of a 472-pixel control is column 469; the fill ends at 468.
    QCOMPARE(MonthLayout::titleRoom(472, 275), 194);
    // Room counts the pixels from the title's x through the last fill pixel, three left of the
    // control's width. That gives 468 − 275 + 1 = 194 here, and for a 253-wide control 249 − 138 +
    // 1 = 112.
    QCOMPARE(MonthLayout::titleRoom(253, 138), 112);
}

void TestMonthLayout::titleShrinksOnlyWhenItWouldPassTheRoom_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("room");
    QTest::addColumn<double>("chosen");

    // The measure below makes the title four pixels wide per pixel of size.
    QTest::newRow("48 px, 192 wide in 200: kept") << 48.0 << 200.0 << 48.0;
    // A width equal to the room still fits: 4 × 48 = 192 in a room of 192 keeps 48.
    QTest::newRow("48 px, 192 wide in exactly 192: kept") << 48.0 << 192.0 << 48.0;
    QTest::newRow("21.6 px, 86.4 wide in 100: kept unrounded") << 21.6 << 100.0 << 21.6;
    QTest::newRow("48 px in 191: 47") << 48.0 << 191.0 << 47.0;
    // When the title must shrink, the result is the largest whole size that fits. 4 × 37 = 148
    // fits in 150, while 4 × 38 = 152 does not.
    QTest::newRow("48 px in 150: 37, the largest that fits") << 48.0 << 150.0 << 37.0;
    QTest::newRow("28 px in 112: kept") << 28.0 << 112.0 << 28.0;
    QTest::newRow("28 px in 111: 27") << 28.0 << 111.0 << 27.0;
    // A fractional size that must shrink drops to a whole number. 4 × 21.6 = 86.4 and 4 × 21 = 84
    // both pass 80, while 4 × 20 = 80 fits, so the result is 20.
    QTest::newRow("21.6 px in 80: 20, a whole size below it") << 21.6 << 80.0 << 20.0;
    // Even 4 × 1 = 4 does not fit a room of 0, yet 1 is returned, so 1 is the smallest size ever
    // chosen.
    QTest::newRow("no room at all: 1") << 48.0 << 0.0 << 1.0;
}

void TestMonthLayout::titleShrinksOnlyWhenItWouldPassTheRoom()
{
    QFETCH(double, size);
    QFETCH(double, room);
    QFETCH(double, chosen);
    // The lambda is the width measure that titleTextSize calls, which makes every width exactly 4
    // × size and keeps the cases independent of fonts.
    QCOMPARE(MonthLayout::titleTextSize(size, room, [](double s) { return 4 * s; }), chosen);
}

QTEST_GUILESS_MAIN(TestMonthLayout)
#include "tst_monthlayout.moc"
