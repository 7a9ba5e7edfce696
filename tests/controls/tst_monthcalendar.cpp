/*
 * Tests for MonthCalendar, a widget that lays out one month as a grid of day cells under weekday
 * names, with a title and a sunken frame. initTestCase fixes Clock to kNow, so every test opens on
 * March 2024 with today the 15th. Drawing tests open a calendar at a known size and text size,
 * draw into a RecordingSurface, and check the recorded lines, rects, fills, texts and image copies
 * by order, by kind or by text. Pointer and focus tests send events to the widget and compare
 * pixels from grab() with monthImage(), which holds the undecorated month.
 */
#include "controls/MonthCalendar.h"
#include "platform/Clock.h"
#include "platform/PlatformFonts.h"
#include "platform/RecordingSurface.h"

#include "SurfaceDescription.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using Op = RecordingSurface::Op;
using SurfaceDescription::describe;

namespace {

// today is Friday 15 March 2024; the 1st of March 2024 is a Friday.
const QDateTime kNow(QDate(2024, 3, 15), QTime(9, 30));

// The calendar window's calendar: 472 × 323, textSize 24. Its day grid is
// 451 × 286 at (10, 32): cells 64.43 × 47.67 pixels.
void openAsInTheCalendarDialog(MonthCalendar &calendar)
{
    // The size and text size are set before open(); the next test shows open() deriving the grid,
    // margins, title size and image size from them.
    calendar.resize(472, 323);
    calendar.setTextSize(24);
    calendar.open();
}

// Height of the font PlatformFonts gives for this name, size and weight; the tests recompute
// expected text positions from it the same way the calendar places its text.
double lineHeight(const QString &font, double size, bool bold)
{
    return QFontMetricsF(PlatformFonts::font(font, size, bold)).height();
}

// Horizontal advance of the text in that font, used to find where a drawn string ends on the x
// axis.
double textWidth(const QString &text, const QString &font, double size, bool bold)
{
    return QFontMetricsF(PlatformFonts::font(font, size, bold)).horizontalAdvance(text);
}

// The middle of a day's cell.
QPoint cellCentre(const MonthCalendar &calendar, int day)
{
    // Top-left of the cell plus half a cell, truncated. For the 1st in the dialog layout: x 332.14
    // + 32.21 = 364.36 gives 364, and y 32 + 23.83 = 55.83 gives 55.
    const MonthLayout layout = calendar.layout();
    return QPoint(int(layout.x0(day) + layout.cellWidth() / 2), int(layout.y0(day) + layout.cellHeight() / 2));
}

// A left-button press or release, or a move with the buttons held.
void sendMouse(QWidget &widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons held = Qt::NoButton)
{
    // Moves carry no button of their own. A press always reports LeftButton as held, while a
    // release keeps the caller's held state, which by default leaves nothing held afterwards.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    if (type == QEvent::MouseButtonPress)
        held = Qt::LeftButton;
    // The global position comes from mapToGlobal, so it matches the widget-local position.
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, held, Qt::NoModifier);
    // sendEvent delivers at once, so the widget has handled the event before the next check runs.
    QApplication::sendEvent(&widget, &event);
}

void sendLeave(QWidget &widget)
{
    // A bare Leave event, standing for the pointer leaving without moving a real cursor.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

// grab() renders the widget as its paint code draws it, even when it is not shown, and one pixel
// is read from that rendering.
QColor shownAt(QWidget &widget, const QPoint &pos) { return widget.grab().toImage().pixelColor(pos); }

} // namespace

// Each slot with a _data partner runs once for every row that partner adds.
class TestMonthCalendar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openStartsOnTodayWithSizesFromTheTextSize();
    void showingUnopenedCalendarOpensIt();
    void resizingRedrawsAtNewSizeKeepingMonth();
    void monthHasSunkenFrameAndGreyTitle();
    void titleStaysWholeInsideTheFrame_data();
    void titleStaysWholeInsideTheFrame();
    void weekdayNamesAreSmallerAndColouredByDay_data();
    void weekdayNamesAreSmallerAndColouredByDay();
    void weekdayNamesStandApart_data();
    void weekdayNamesStandApart();
    void plainCellHasRaisedEdgesAndCentredNumber();
    void dayNumbersAreColouredByColumn_data();
    void dayNumbersAreColouredByColumn();
    void todayIsBoldOnlyInCurrentMonth_data();
    void todayIsBoldOnlyInCurrentMonth();
    void highlightedCellIsFilledAtTheSelectedTextSize();
    void pressedCellIsSunkenWithNumberMovedOnePixel();
    void restoredCellIsCopiedFromTheMonthImage();
    void noDayMarkersDrawNothing_data();
    void noDayMarkersDrawNothing();
    void monthStepsStayWithinYearBounds_data();
    void monthStepsStayWithinYearBounds();
    void pressOnDaySelectsItAndReportsTheDay_data();
    void pressOnDaySelectsItAndReportsTheDay();
    void pressOffTheDaysRaisesNothing_data();
    void pressOffTheDaysRaisesNothing();
    void pressedDayIsShownUntilPointerLeaves();
    void movingPointerHighlightsNothing();
    void releaseHighlightsOnlyThePressedDay();
    void pagingDropsTheHighlightedDay();
    void pointerEventsLeaveTheMonthImageUntouched();
    void keyboardFocusShowsItsDayUntilTheFocusLeaves();
};

// Runs once before every other slot, so each test sees today as Friday 15 March 2024.
void TestMonthCalendar::initTestCase() { Clock::setFixed(kNow); }

void TestMonthCalendar::openStartsOnTodayWithSizesFromTheTextSize()
{
    MonthCalendar calendar;
    // Before open() the title size is 32 and the text size 14.
    QCOMPARE(calendar.titleTextSize(), 32);
    QCOMPARE(calendar.textSize(), 14);
    openAsInTheCalendarDialog(calendar);

    QCOMPARE(calendar.year(), 2024);
    QCOMPARE(calendar.month(), 3);
    QCOMPARE(calendar.day(), 15);
    QCOMPARE(calendar.today(), QDate(2024, 3, 15));
    QCOMPARE(calendar.sideMargin(), 8);
    QCOMPARE(calendar.titleHeight(), 24);
    QCOMPARE(calendar.selectTextSize(), 24);
    // After open() the title size is twice the text size: 48 here, and 28 at the default 14 in the
    // next test.
    QCOMPARE(calendar.titleTextSize(), 48);
    QCOMPARE(calendar.monthImage().size(), QSize(472, 323));
    QCOMPARE(calendar.monthImage().format(), QImage::Format_ARGB32);
    const MonthLayout::Grid &grid = calendar.layout().grid();
    // 451 = 472 − 16 − 5 and 286 = 323 − 32 − 5, matching the width formula the resize test
    // checks.
    QCOMPARE(grid.daysLeft, 10);
    QCOMPARE(grid.daysTop, 32);
    QCOMPARE(grid.daysWidth, 451);
    QCOMPARE(grid.daysHeight, 286);
}

// show() without open() still opens the calendar on today's month, at the default text size 14.
void TestMonthCalendar::showingUnopenedCalendarOpensIt()
{
    MonthCalendar calendar;
    calendar.resize(253, 165);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QCOMPARE(calendar.month(), 3);
    QCOMPARE(calendar.titleTextSize(), 28);
    QCOMPARE(calendar.monthImage().size(), calendar.size());
}

// The calendar is a child of a shown window, so resizing it goes through the widget's resize
// handling.
void TestMonthCalendar::resizingRedrawsAtNewSizeKeepingMonth()
{
    QWidget window;
    window.resize(500, 400);
    MonthCalendar calendar(&window);
    openAsInTheCalendarDialog(calendar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    calendar.showNextMonth();
    calendar.resize(300, 200);
    QCOMPARE(calendar.monthImage().size(), QSize(300, 200));
    // 300 − 16 − 5 = 279. The grid is rebuilt at the new width, and month() stays at the April
    // that showNextMonth moved to.
    QCOMPARE(calendar.layout().grid().daysWidth, 300 - 16 - 5);
    QCOMPARE(calendar.month(), 4);
}

void TestMonthCalendar::monthHasSunkenFrameAndGreyTitle()
{
    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    RecordingSurface surface(472, 323);
    calendar.drawMonth(surface);

    // Expected order: four frame lines, grey on the top and left and white on the right and
    // bottom, then a black rect one pixel in, then the grey fill inside it, then the title.
    const QList<RecordingSurface::Item> items = surface.items();
    QVERIFY(items.size() > 7);
    QCOMPARE(describe(items[0]), QStringLiteral("line 0,322-0,0 rgb(128,128,128)"));
    QCOMPARE(describe(items[1]), QStringLiteral("line 0,0-471,0 rgb(128,128,128)"));
    QCOMPARE(describe(items[2]), QStringLiteral("line 471,0-471,322 rgb(255,255,255)"));
    QCOMPARE(describe(items[3]), QStringLiteral("line 471,322-0,322 rgb(255,255,255)"));
    QCOMPARE(items[4].op, Op::Rect);
    QCOMPARE(describe(items[4]), QStringLiteral("rect 1,1 469x320 rgb(0,0,0)"));
    QCOMPARE(items[5].op, Op::Fill);
    QCOMPARE(describe(items[5]), QStringLiteral("fill 2,2 467x318 rgb(224,224,224)"));

    const RecordingSurface::Item &title = items[6];
    QCOMPARE(title.op, Op::Text);
    QCOMPARE(title.text, QStringLiteral("2024.3"));
    QCOMPARE(title.fontName, QStringLiteral("Verdana"));
    QCOMPARE(title.fontSize, 48.0);
    QVERIFY(title.bold);
    QCOMPARE(title.color, QColor(192, 192, 192));
    // The title starts three and a half bold Verdana line heights left of column 471, the last
    // column.
    QCOMPARE(title.x1, int(471 - lineHeight(QStringLiteral("Verdana"), 48, true) / 2 * 7));
    QCOMPARE(title.y1, 323 - 9);
}

// Two window sizes, with titles of different lengths, including two-digit months and the 1920 and
// 2100 years used elsewhere in these tests.
void TestMonthCalendar::titleStaysWholeInsideTheFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("textSize");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");

    const QSize calendarDialog(472, 323);
    const QSize changeDateWindow(253, 165);
    QTest::newRow("calendar dialog, 2024.3") << calendarDialog << 24 << 2024 << 3;
    QTest::newRow("calendar dialog, 2026.12") << calendarDialog << 24 << 2026 << 12;
    QTest::newRow("calendar dialog, 2100.10") << calendarDialog << 24 << 2100 << 10;
    QTest::newRow("change-date window, 1920.1") << changeDateWindow << 14 << 1920 << 1;
    QTest::newRow("change-date window, 2024.3") << changeDateWindow << 14 << 2024 << 3;
    QTest::newRow("change-date window, 2026.12") << changeDateWindow << 14 << 2026 << 12;
}

void TestMonthCalendar::titleStaysWholeInsideTheFrame()
{
    QFETCH(QSize, size);
    QFETCH(int, textSize);
    QFETCH(int, year);
    QFETCH(int, month);

    MonthCalendar calendar;
    calendar.resize(size);
    calendar.setTextSize(textSize);
    calendar.open();
    calendar.showMonth(year, month);
    RecordingSurface surface(size.width(), size.height());
    calendar.drawMonth(surface);

    const QString text = QStringLiteral("%1.%2").arg(year).arg(month);
    const RecordingSurface::Item *title = surface.findText(text);
    QVERIFY(title);
    const QString verdana = QStringLiteral("Verdana");
    const int designSize = calendar.titleTextSize();
    // The title keeps the place its designed size gives it.
    QCOMPARE(title->x1, int(size.width() - 1 - lineHeight(verdana, designSize, true) / 2 * 7));
    QCOMPARE(title->y1, size.height() - 9);

    // Its right end stays left of the black frame line in column width - 3.
    const int frameLine = size.width() - 3;
    // The end is measured at the size actually drawn, which can be smaller than the design size.
    const double right = title->x1 + textWidth(text, verdana, title->fontSize, true);
    QVERIFY2(right <= frameLine, qPrintable(QStringLiteral("ends at %1 at %2 px, the frame is at %3")
                                                 .arg(right).arg(title->fontSize).arg(frameLine)));
    // If the design size fits it must be used unchanged. Otherwise one point larger than the drawn
    // size must overflow, so the title is drawn at the largest whole-point size that fits.
    if (title->x1 + textWidth(text, verdana, designSize, true) <= frameLine)
        QCOMPARE(title->fontSize, double(designSize));
    else
        QVERIFY2(title->x1 + textWidth(text, verdana, title->fontSize + 1, true) > frameLine,
                 "the largest size that fits");
}

void TestMonthCalendar::weekdayNamesAreSmallerAndColouredByDay_data()
{
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");

    // Weekday 0 is Sunday. Sunday is red, Saturday blue, the rest black.
    QTest::newRow("SUN in red") << 0 << "SUN" << QColor(255, 0, 0);
    QTest::newRow("MON in black") << 1 << "MON" << QColor(0, 0, 0);
    QTest::newRow("WED in black") << 3 << "WED" << QColor(0, 0, 0);
    QTest::newRow("FRI in black") << 5 << "FRI" << QColor(0, 0, 0);
    QTest::newRow("SAT in blue") << 6 << "SAT" << QColor(0, 0, 255);
}

void TestMonthCalendar::weekdayNamesAreSmallerAndColouredByDay()
{
    QFETCH(int, weekday);
    QFETCH(QString, name);
    QFETCH(QColor, color);

    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    RecordingSurface surface(472, 323);
    calendar.drawMonth(surface);

    const RecordingSurface::Item *item = surface.findText(name);
    QVERIFY(item);
    QCOMPARE(item->fontName, QStringLiteral("Verdana"));
    // 21.6 = 24 − 24 / 10, the designed weekday size computed again in weekdayNamesStandApart.
    QCOMPARE(item->fontSize, 21.6);
    QVERIFY(!item->bold);
    QCOMPARE(item->color, color);
    const double th = lineHeight(QStringLiteral("Verdana"), 21.6, false);
    const double cw = 451.0 / 7;
    // Each name is centred on its column by starting three quarters of a line height left of the
    // column centre. Column 5 (FRI): 64.43 · 5 + 10 + 32.21 − 0.75 · th.
    QCOMPARE(item->x1, int(cw * weekday + 10 + cw / 2 - th / 2 * 3 / 2));
    // The y position is half the title height of 24 plus half a line height.
    QCOMPARE(item->y1, int(24 / 2.0 + th / 2));
}

void TestMonthCalendar::weekdayNamesStandApart_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("textSize");
    QTest::addColumn<bool>("designedSize");

    // At text size 14 the designed size is 14 − 1.4 = 12.6, and the names must be drawn smaller
    // than that to keep their spacing.
    QTest::newRow("calendar window: at their designed 21.6") << QSize(472, 323) << 24 << true;
    QTest::newRow("change-date window: smaller than 12.6") << QSize(253, 165) << 14 << false;
}

void TestMonthCalendar::weekdayNamesStandApart()
{
    QFETCH(QSize, size);
    QFETCH(int, textSize);
    QFETCH(bool, designedSize);

    MonthCalendar calendar;
    calendar.resize(size);
    calendar.setTextSize(textSize);
    calendar.open();
    RecordingSurface surface(size.width(), size.height());
    calendar.drawMonth(surface);

    const QStringList names = QStringLiteral("SUN MON TUE WED THU FRI SAT").split(u' ');
    const double cw = calendar.layout().cellWidth();
    // The size the names are drawn at when nothing forces them smaller.
    const double designed = textSize - textSize / 10.0;
    QList<const RecordingSurface::Item *> items;
    for (const QString &name : names) {
        items.append(surface.findText(name));
        QVERIFY(items.last());
        // All seven names share one size, so shrinking applies to the row as a whole.
        QCOMPARE(items.last()->fontSize, items.first()->fontSize);
    }
    // A sixth of a column free between neighbours, as the calendar window's
    // names stand (a pixel less for the truncated places).
    for (int i = 0; i + 1 < int(names.size()); ++i) {
        const double end = items[i]->x1 + textWidth(names[i], QStringLiteral("Verdana"), items[i]->fontSize, false);
        // The required gap is cw / 6 − 1. In the calendar window cw is 64.43, giving a gap of at
        // least 9.74 pixels.
        QVERIFY2(items[i + 1]->x1 - end >= cw / 6 - 1,
                 qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4").arg(names[i]).arg(end)
                                .arg(names[i + 1]).arg(items[i + 1]->x1)));
    }
    // The last stays inside the frame.
    QVERIFY(items.last()->x1 + textWidth(names.last(), QStringLiteral("Verdana"), items.last()->fontSize, false)
            <= size.width() - 3);
    // Only the wide window keeps the designed size exactly.
    if (designedSize)
        QCOMPARE(items.first()->fontSize, designed);
    else
        QVERIFY(items.first()->fontSize < designed);
}

void TestMonthCalendar::plainCellHasRaisedEdgesAndCentredNumber()
{
    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    RecordingSurface surface(472, 323);
    // Plain draws the 1st with its edges and number and no fill.
    calendar.drawDayCell(1, MonthCalendar::Plain, surface);

    // The 1st: column 5, row 0; x0 = 10 + 5 · 64.43 = 332.14, y0 = 32.
    const QList<RecordingSurface::Item> lines = surface.items(Op::Line);
    // White lines on the left and top and grey 168 lines on the right and bottom make the cell
    // look raised.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(describe(lines[0]), QStringLiteral("line 332,77-332,32 rgb(255,255,255)"));
    QCOMPARE(describe(lines[1]), QStringLiteral("line 332,32-394,32 rgb(255,255,255)"));
    QCOMPARE(describe(lines[2]), QStringLiteral("line 395,34-395,78 rgb(168,168,168)"));
    QCOMPARE(describe(lines[3]), QStringLiteral("line 395,78-334,78 rgb(168,168,168)"));
    QVERIFY(surface.items(Op::Fill).isEmpty());

    const QList<RecordingSurface::Item> texts = surface.items(Op::Text);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts[0].text, QStringLiteral("1"));
    QCOMPARE(texts[0].fontName, QStringLiteral("Helvetica"));
    QCOMPARE(texts[0].fontSize, 24.0);
    const double th = lineHeight(QStringLiteral("Helvetica"), 24, false);
    // 451 / 14 is half a cell width and 286 / 12 half a cell height. The number starts a truncated
    // quarter line height left of the centre, and its y is the centre plus a quarter line height.
    QCOMPARE(texts[0].x1, int(332.142857 + 451.0 / 14 - int(th / 2 * 1 / 2)));
    QCOMPARE(texts[0].y1, int(32 + 286.0 / 12 + th / 4));
}

void TestMonthCalendar::dayNumbersAreColouredByColumn_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QColor>("color");

    // March 2024 starts on a Friday, so each day's weekday picks its column and its colour.
    QTest::newRow("Friday 1st in black") << 1 << QColor(0, 0, 0);
    QTest::newRow("Saturday 2nd in blue") << 2 << QColor(0, 0, 255);
    QTest::newRow("Sunday 3rd in red") << 3 << QColor(255, 0, 0);
    QTest::newRow("Sunday 31st in red") << 31 << QColor(255, 0, 0);
}

void TestMonthCalendar::dayNumbersAreColouredByColumn()
{
    QFETCH(int, day);
    QFETCH(QColor, color);

    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    RecordingSurface surface(472, 323);
    calendar.drawMonth(surface);
    const RecordingSurface::Item *item = surface.findText(QString::number(day));
    QVERIFY(item);
    QCOMPARE(item->color, color);
}

void TestMonthCalendar::todayIsBoldOnlyInCurrentMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("bold");

    QTest::newRow("March 2024, the current month: bold") << 2024 << 3 << true;
    QTest::newRow("April 2024: plain") << 2024 << 4 << false;
    QTest::newRow("March 2025: plain") << 2025 << 3 << false;
    QTest::newRow("March 2023: plain") << 2023 << 3 << false;
}

void TestMonthCalendar::todayIsBoldOnlyInCurrentMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, bold);

    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    calendar.showMonth(year, month);
    RecordingSurface surface(472, 323);
    calendar.drawMonth(surface);

    // Only Helvetica texts are day numbers. Only the 15th may be bold, and only when the month
    // shown is March 2024, the current month.
    for (const RecordingSurface::Item &item : surface.items(Op::Text)) {
        if (item.fontName != QStringLiteral("Helvetica"))
            continue;
        const bool isToday = item.text == QStringLiteral("15");
        QVERIFY2(item.bold == (isToday && bold), qPrintable(item.text));
    }
    // Bold ends with the cell.
    surface.drawText(QStringLiteral("after"), 0, 0);
    QVERIFY(!surface.findText(QStringLiteral("after"))->bold);
}

void TestMonthCalendar::highlightedCellIsFilledAtTheSelectedTextSize()
{
    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    // Highlighted cells use the select text size, which is set separately from the ordinary text
    // size.
    calendar.setSelectTextSize(30);
    RecordingSurface surface(472, 323);
    calendar.drawDayCell(1, MonthCalendar::Highlighted, surface);

    const QList<RecordingSurface::Item> items = surface.items();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].op, Op::Fill);
    // The fill is the cell truncated to 64 × 47, and no edge lines are drawn.
    QCOMPARE(describe(items[0]), QStringLiteral("fill 332,32 64x47 rgb(212,212,255)"));
    QCOMPARE(items[1].op, Op::Text);
    QCOMPARE(items[1].fontSize, 30.0);
    const double th = lineHeight(QStringLiteral("Helvetica"), 30, false);
    // The number is placed the same way as a plain cell's, using the line height at 30 points.
    QCOMPARE(items[1].x1, int(332.142857 + 451.0 / 14 - int(th / 4)));
    QCOMPARE(items[1].y1, int(32 + 286.0 / 12 + th / 4));
}

void TestMonthCalendar::pressedCellIsSunkenWithNumberMovedOnePixel()
{
    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    RecordingSurface surface(472, 323);
    calendar.drawDayCell(1, MonthCalendar::Pressed, surface);

    const QList<RecordingSurface::Item> items = surface.items();
    // A pressed cell gets a fill, two outer bluish lines on the left and top, two lighter ones a
    // pixel inside them, two white lines on the right and bottom, then the number.
    QCOMPARE(items.size(), 8);
    QCOMPARE(describe(items[0]), QStringLiteral("fill 332,32 64x47 rgb(212,212,255)"));
    QCOMPARE(describe(items[1]), QStringLiteral("line 332,77-332,32 rgb(128,128,255)"));
    QCOMPARE(describe(items[2]), QStringLiteral("line 332,32-394,32 rgb(128,128,255)"));
    QCOMPARE(describe(items[3]), QStringLiteral("line 333,76-333,33 rgb(168,168,255)"));
    QCOMPARE(describe(items[4]), QStringLiteral("line 333,33-393,33 rgb(168,168,255)"));
    QCOMPARE(describe(items[5]), QStringLiteral("line 394,34-394,77 rgb(255,255,255)"));
    QCOMPARE(describe(items[6]), QStringLiteral("line 394,77-334,77 rgb(255,255,255)"));

    const double th = lineHeight(QStringLiteral("Helvetica"), 24, false);
    QCOMPARE(items[7].op, Op::Text);
    // The number is placed as in a highlighted cell, then moved one pixel right and one down.
    QCOMPARE(items[7].x1, int(332.142857 + 451.0 / 14 - int(th / 4)) + 1);
    QCOMPARE(items[7].y1, int(32 + 286.0 / 12 + th / 4) + 1);
}

void TestMonthCalendar::restoredCellIsCopiedFromTheMonthImage()
{
    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    RecordingSurface surface(472, 323);
    // Restored redraws the cell by copying its rectangle from the month image, with no other
    // drawing.
    calendar.drawDayCell(1, MonthCalendar::Restored, surface);

    const QList<RecordingSurface::Item> items = surface.items();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].op, Op::Image);
    QCOMPARE(items[0].x1, 332);
    QCOMPARE(items[0].y1, 32);
    // The source rect equals the cell's own position and truncated size, so the copy lands on the
    // same pixels it came from.
    QCOMPARE(items[0].source, QRect(332, 32, 64, 47));
}

void TestMonthCalendar::noDayMarkersDrawNothing_data()
{
    QTest::addColumn<int>("day");
    // Days 0 and 32 fall outside any month.
    QTest::newRow("day 0") << 0;
    QTest::newRow("day 32") << 32;
}

void TestMonthCalendar::noDayMarkersDrawNothing()
{
    QFETCH(int, day);

    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    RecordingSurface surface(472, 323);
    // Kinds are stepped by integer value, so every kind numbered from Plain to Pressed is drawn,
    // and none may record anything.
    for (int kind = MonthCalendar::Plain; kind <= MonthCalendar::Pressed; ++kind)
        calendar.drawDayCell(day, kind, surface);
    QVERIFY(surface.items().isEmpty());
}

void TestMonthCalendar::monthStepsStayWithinYearBounds_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");

    // Stepping changes the year across December and January, except at 2100 and 1920, where these
    // rows expect the month to wrap within the same year.
    QTest::newRow("March 2024 forward = April 2024") << 2024 << 3 << true << 2024 << 4;
    QTest::newRow("December 2024 forward = January 2025") << 2024 << 12 << true << 2025 << 1;
    QTest::newRow("January 2024 back = December 2023") << 2024 << 1 << false << 2023 << 12;
    QTest::newRow("December 2100 forward = January 2100") << 2100 << 12 << true << 2100 << 1;
    QTest::newRow("January 1920 back = December 1920") << 1920 << 1 << false << 1920 << 12;
}

void TestMonthCalendar::monthStepsStayWithinYearBounds()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, forward);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);

    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    calendar.showMonth(year, month);
    // Day 31 stays selected even in months that have fewer days.
    calendar.setDay(31);
    // A deep copy, so the later comparison checks the old month's pixels rather than shared data.
    const QImage before = calendar.monthImage().copy();
    if (forward)
        calendar.showNextMonth();
    else
        calendar.showPreviousMonth();
    QCOMPARE(calendar.year(), toYear);
    QCOMPARE(calendar.month(), toMonth);
    QCOMPARE(calendar.day(), 31);
    // Paging redraws the month image for the new month.
    QVERIFY2(calendar.monthImage() != before, "the new month is drawn");
}

void TestMonthCalendar::pressOnDaySelectsItAndReportsTheDay_data()
{
    QTest::addColumn<int>("day");
    // Rows cover the first row, the last column and the sixth row of the grid.
    QTest::newRow("Friday 1st, first row") << 1;
    QTest::newRow("Saturday 2nd, last column") << 2;
    QTest::newRow("Sunday 31st, sixth row") << 31;
}

void TestMonthCalendar::pressOnDaySelectsItAndReportsTheDay()
{
    QFETCH(int, day);

    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QSignalSpy clicked(&calendar, &MonthCalendar::dayClicked);
    // A click at the cell centre must emit dayClicked exactly once, select that day and leave the
    // month unchanged.
    QTest::mouseClick(&calendar, Qt::LeftButton, Qt::NoModifier, cellCentre(calendar, day));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(calendar.day(), day);
    QCOMPARE(calendar.year(), 2024);
    QCOMPARE(calendar.month(), 3);
}

void TestMonthCalendar::pressOffTheDaysRaisesNothing_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("button");

    // Cell size in the dialog layout: 64.43 × 47.67.
    const double cw = 451.0 / 7;
    const double ch = 286.0 / 6;
    // y 12 lies in the weekday-name band above the grid top at 32, in the 1st's column.
    QTest::newRow("weekday-name row above the 1st") << QPoint(int(10 + cw * 5.5), 12) << int(Qt::LeftButton);
    QTest::newRow("frame") << QPoint(1, 1) << int(Qt::LeftButton);
    // x 10 is the grid's left edge.
    QTest::newRow("grid edge") << QPoint(10, 60) << int(Qt::LeftButton);
    QTest::newRow("empty cell before the 1st") << QPoint(int(10 + cw * 0.5), int(32 + ch * 0.5)) << int(Qt::LeftButton);
    // The 31st is Sunday in row 5, so column 3 of that row is empty.
    QTest::newRow("empty cell after the 31st") << QPoint(int(10 + cw * 3.5), int(32 + ch * 5.5)) << int(Qt::LeftButton);
    // Column 3, row 3 is the 20th; only the left button selects a day.
    QTest::newRow("right button on the 20th") << QPoint(int(10 + cw * 3.5), int(32 + ch * 3.5)) << int(Qt::RightButton);
}

void TestMonthCalendar::pressOffTheDaysRaisesNothing()
{
    QFETCH(QPoint, pos);
    QFETCH(int, button);

    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QSignalSpy clicked(&calendar, &MonthCalendar::dayClicked);
    QTest::mouseClick(&calendar, Qt::MouseButton(button), Qt::NoModifier, pos);
    QCOMPARE(clicked.count(), 0);
    // The selection stays on today, the 15th.
    QCOMPARE(calendar.day(), 15);
    // Nothing is painted over the month image where the click landed.
    QCOMPARE(shownAt(calendar, pos), calendar.monthImage().pixelColor(pos));
}

void TestMonthCalendar::pressedDayIsShownUntilPointerLeaves()
{
    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    // Inside the 1st's cell, clear of its edges and its number.
    const QPoint inside(332 + 6, 32 + 6);
    // Before any event, the cell shows the month background grey 224.
    QCOMPARE(shownAt(calendar, inside), QColor(224, 224, 224));

    sendMouse(calendar, QEvent::MouseMove, cellCentre(calendar, 1));
    sendMouse(calendar, QEvent::MouseButtonPress, cellCentre(calendar, 1));
    QCOMPARE(shownAt(calendar, inside), QColor(212, 212, 255));
    // (333, 40) lies on the pressed cell's inner left line.
    QCOMPARE(shownAt(calendar, QPoint(333, 40)), QColor(168, 168, 255));

    sendMouse(calendar, QEvent::MouseButtonRelease, cellCentre(calendar, 1));
    QCOMPARE(shownAt(calendar, inside), QColor(212, 212, 255));
    // After release the edge pixel shows the fill colour: the cell is now highlighted, with no
    // edges.
    QCOMPARE(shownAt(calendar, QPoint(333, 40)), QColor(212, 212, 255));

    sendLeave(calendar);
    // After Leave the widget shows exactly the month image. The grab is converted to ARGB32
    // because that is the month image's format.
    QCOMPARE(calendar.grab().toImage().convertToFormat(QImage::Format_ARGB32), calendar.monthImage());
}

void TestMonthCalendar::movingPointerHighlightsNothing()
{
    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    // Moves with no button held over every day of March.
    for (int day = 1; day <= 31; ++day)
        sendMouse(calendar, QEvent::MouseMove, cellCentre(calendar, day));
    QCOMPARE(calendar.grab().toImage().convertToFormat(QImage::Format_ARGB32), calendar.monthImage());
}

void TestMonthCalendar::releaseHighlightsOnlyThePressedDay()
{
    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    const QPoint insideFirst(332 + 6, 32 + 6);
    // A point six pixels inside the 15th's cell, clear of its edges.
    const QPoint insideFifteenth = calendar.layout().cellRect(15).topLeft() + QPoint(6, 6);

    // Hovering the 15th and then pressing on the frame highlights nothing.
    sendMouse(calendar, QEvent::MouseMove, cellCentre(calendar, 15));
    // The press lands on the frame, outside every day cell.
    sendMouse(calendar, QEvent::MouseButtonPress, QPoint(1, 1));
    sendMouse(calendar, QEvent::MouseButtonRelease, QPoint(1, 1));
    QCOMPARE(shownAt(calendar, insideFifteenth), QColor(224, 224, 224));

    // Dragging from the 1st to the 15th highlights the 1st, the day selected.
    sendMouse(calendar, QEvent::MouseMove, cellCentre(calendar, 1));
    sendMouse(calendar, QEvent::MouseButtonPress, cellCentre(calendar, 1));
    // A drag: the move reports the left button as held.
    sendMouse(calendar, QEvent::MouseMove, cellCentre(calendar, 15), Qt::LeftButton);
    sendMouse(calendar, QEvent::MouseButtonRelease, cellCentre(calendar, 15));
    // The press chose the day, so the release over the 15th changes nothing.
    QCOMPARE(calendar.day(), 1);
    QCOMPARE(shownAt(calendar, insideFirst), QColor(212, 212, 255));
    QCOMPARE(shownAt(calendar, insideFifteenth), QColor(224, 224, 224));
}

void TestMonthCalendar::pagingDropsTheHighlightedDay()
{
    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    // First highlight the 1st with a click.
    sendMouse(calendar, QEvent::MouseButtonPress, cellCentre(calendar, 1));
    sendMouse(calendar, QEvent::MouseButtonRelease, cellCentre(calendar, 1));
    calendar.showNextMonth();
    // The next month is shown with no highlighted cell.
    QCOMPARE(calendar.grab().toImage().convertToFormat(QImage::Format_ARGB32), calendar.monthImage());
}

void TestMonthCalendar::pointerEventsLeaveTheMonthImageUntouched()
{
    MonthCalendar calendar;
    openAsInTheCalendarDialog(calendar);
    const QImage before = calendar.monthImage().copy();
    // cacheKey changes whenever the image is modified, so an equal key shows that no drawing
    // touched it.
    const qint64 key = calendar.monthImage().cacheKey();

    for (int day : {1, 15, 31}) {
        sendMouse(calendar, QEvent::MouseMove, cellCentre(calendar, day));
        sendMouse(calendar, QEvent::MouseButtonPress, cellCentre(calendar, day));
        // grab() forces a paint after each event, so drawing done at paint time would also have to
        // leave the image alone.
        calendar.grab();
        sendMouse(calendar, QEvent::MouseButtonRelease, cellCentre(calendar, day));
        calendar.grab();
    }
    sendLeave(calendar);
    calendar.grab();

    QCOMPARE(calendar.monthImage().cacheKey(), key);
    QCOMPARE(calendar.monthImage(), before);
}

void TestMonthCalendar::keyboardFocusShowsItsDayUntilTheFocusLeaves()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *calendar = new MonthCalendar(&window);
    calendar->move(0, 40);
    openAsInTheCalendarDialog(*calendar);
    window.show();
    // The window must be active for setFocus to take effect.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // Inside the 1st's cell, clear of its edges and its number.
    const QPoint inside(332 + 6, 32 + 6);

    // A click chooses the 1st and leaves the keys in the field.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, cellCentre(*calendar, 1));
    QVERIFY(field->hasFocus());
    sendLeave(*calendar);
    // Without focus, Leave drops the highlight.
    QCOMPARE(shownAt(*calendar, inside), QColor(224, 224, 224));

    calendar->setFocus(Qt::TabFocusReason);
    // Focusing the calendar shows the selected day highlighted, and Leave no longer removes it.
    QCOMPARE(shownAt(*calendar, inside), QColor(212, 212, 255));
    sendLeave(*calendar);
    QCOMPARE(shownAt(*calendar, inside), QColor(212, 212, 255));

    field->setFocus(Qt::TabFocusReason);
    // Once focus returns to the field, the widget again shows the plain month image.
    QCOMPARE(calendar->grab().toImage().convertToFormat(QImage::Format_ARGB32), calendar->monthImage());
}

// QTEST_MAIN creates the QApplication and runs the slots in declaration order.
QTEST_MAIN(TestMonthCalendar)
#include "tst_monthcalendar.moc"
