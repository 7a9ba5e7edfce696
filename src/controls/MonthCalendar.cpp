/*
 * Draws a month calendar once into a cached image and paints that image with one day drawn over
 * it. open() (or the first show) sizes everything from the text size, allocates the image and
 * calls redraw, which runs drawMonth into the image, keeps the measured day grid in m_grid, clears
 * the overlay and notifies assistive technology. paintEvent copies the image and draws the overlay
 * day with drawDayCell. The mouse, key and focus handlers change only the overlay, through
 * setOverlay. m_previousDay carries the day from a press or a pointer move to the release, which
 * highlights it.
 */
#include "controls/MonthCalendar.h"

#include "controls/MonthCalendarAccessible.h"
#include "controls/geometry/DateSteps.h"
#include "controls/geometry/TextFit.h"
#include "platform/Clock.h"
#include "platform/PainterSurface.h"
#include "platform/Surface.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

// Truncates toward zero, so 3.7 becomes 3 and -0.5 becomes 0; drawDayCell uses it to turn the
// layout's fractional cell edges into pixel coordinates.
int truncated(double value) { return static_cast<int>(value); }

const QString kTitleFont = QStringLiteral("Verdana");
const QString kDayFont = QStringLiteral("Helvetica");

// Weekday columns count from Sunday at 0, so Sunday is red, Saturday blue and the rest black; both
// the weekday names and the day numbers use it.
QColor weekdayColor(int weekday)
{
    if (weekday == 0)
        return QColor(255, 0, 0);
    if (weekday == 6)
        return QColor(0, 0, 255);
    return QColor(0, 0, 0);
}

} // namespace

MonthCalendar::MonthCalendar(QWidget *parent) : QWidget(parent)
{
    // Tracking lets mouseMoveEvent see moves with no button held, which is when it records the day
    // under the pointer.
    setMouseTracking(true);
    // Tab only: a click on a day leaves the focus in the window's date field.
    setFocusPolicy(Qt::TabFocus);
}

void MonthCalendar::setTextSize(int size) { m_textSize = size; }
int MonthCalendar::textSize() const { return m_textSize; }

void MonthCalendar::setSelectTextSize(int size) { m_selectTextSize = size; }
int MonthCalendar::selectTextSize() const { return m_selectTextSize; }

int MonthCalendar::titleTextSize() const { return m_titleTextSize; }
int MonthCalendar::titleHeight() const { return m_titleHeight; }
int MonthCalendar::sideMargin() const { return m_sideMargin; }

void MonthCalendar::open()
{
    m_opened = true;
    // The image must exist before redraw, or drawMonth is skipped and no grid is measured.
    allocateMonthImage();
    m_today = Clock::today();
    m_year = m_today.year();
    m_month = m_today.month();
    m_day = m_today.day();
    // All sizes follow m_textSize: a text size of 14 gives a title height of 14, a select size of
    // 14 and a title size of 28. Any setSelectTextSize made before open is overwritten here.
    m_sideMargin = 8;
    m_titleHeight = m_textSize;
    m_selectTextSize = m_textSize;
    m_titleTextSize = 2 * m_textSize;
    redraw();
}

int MonthCalendar::year() const { return m_year; }
int MonthCalendar::month() const { return m_month; }

void MonthCalendar::showMonth(int year, int month)
{
    m_year = year;
    m_month = month;
    redraw();
}

int MonthCalendar::day() const { return m_day; }
void MonthCalendar::setDay(int day) { m_day = day; }

bool MonthCalendar::pickDay(int day)
{
    // Checked against the month shown, so 31 is refused while April is shown.
    if (day < 1 || day > DateSteps::daysInMonth(m_year, m_month))
        return false;
    // As a press and its release would leave it.
    m_previousDay = day;
    m_day = day;
    setOverlay(day, Highlighted);
    emit dayClicked();
    return true;
}

QDate MonthCalendar::today() const { return m_today; }

const QImage &MonthCalendar::monthImage() const { return m_monthImage; }

// Built anew on each call from m_grid, so it follows the last drawMonth.
MonthLayout MonthCalendar::layout() const { return MonthLayout(m_year, m_month, m_grid); }

void MonthCalendar::drawDayCell(int day, int kind, Surface &surface) const
{
    const MonthLayout days = layout();
    // The range test relies on Plain being the lowest kind and Pressed the highest.
    if (day < 1 || day > days.daysInMonth() || kind < Plain || kind > Pressed)
        return;

    // Copies the cell's rectangle from the month image to the same place, which erases any overlay
    // drawn there.
    if (kind == Restored) {
        const QRect cell = days.cellRect(day);
        surface.drawImage(cell.x(), cell.y(), m_monthImage, cell);
        return;
    }

    const double x0 = days.x0(day);
    const double y0 = days.y0(day);
    const double cw = days.cellWidth();
    const double ch = days.cellHeight();

    surface.setFont(kDayFont, kind == Plain ? m_textSize : m_selectTextSize);
    // Bold only for today's exact date, not for the same day number in other months.
    surface.setBold(day == m_today.day() && m_month == m_today.month() && m_year == m_today.year());
    const double th = surface.textHeight();

    // Plain draws a raised bevel, white on the top and left and grey on the bottom and right, kept
    // inside the cell. With x0 = 10 and cw = 40, the right edge falls at x = 49.
    if (kind == Plain) {
        surface.setColor(QColor(255, 255, 255));
        surface.drawLine(truncated(x0), truncated(y0 + ch - 2), truncated(x0), truncated(y0));
        surface.drawLine(truncated(x0), truncated(y0), truncated(x0 + cw - 2), truncated(y0));
        surface.setColor(QColor(168, 168, 168));
        surface.drawLine(truncated(x0 + cw - 1), truncated(y0 + 2), truncated(x0 + cw - 1), truncated(y0 + ch - 1));
        surface.drawLine(truncated(x0 + cw - 1), truncated(y0 + ch - 1), truncated(x0 + 2), truncated(y0 + ch - 1));
    } else {
        // Highlighted and Pressed both fill the cell light blue; Pressed then adds a sunken bevel
        // over the fill.
        const QRect cell = days.cellRect(day);
        surface.setColor(QColor(212, 212, 255));
        surface.fillRect(cell.x(), cell.y(), cell.width(), cell.height());
    }
    if (kind == Pressed) {
        surface.setColor(QColor(128, 128, 255));
        surface.drawLine(truncated(x0), truncated(y0 + ch - 2), truncated(x0), truncated(y0));
        surface.drawLine(truncated(x0), truncated(y0), truncated(x0 + cw - 2), truncated(y0));
        surface.setColor(QColor(168, 168, 255));
        surface.drawLine(truncated(x0 + 1), truncated(y0 + ch - 3), truncated(x0 + 1), truncated(y0 + 1));
        surface.drawLine(truncated(x0 + 1), truncated(y0 + 1), truncated(x0 + cw - 3), truncated(y0 + 1));
        surface.setColor(QColor(255, 255, 255));
        surface.drawLine(truncated(x0 + cw - 2), truncated(y0 + 2), truncated(x0 + cw - 2), truncated(y0 + ch - 2));
        surface.drawLine(truncated(x0 + cw - 2), truncated(y0 + ch - 2), truncated(x0 + 2), truncated(y0 + ch - 2));
    }

    // A pressed number sinks one pixel right and down with its cell.
    const int shift = kind == Pressed ? 1 : 0;
    surface.setColor(weekdayColor(days.column(day)));
    surface.drawText(QString::number(day), days.dayNumberX(day, th) + shift,
                     days.dayNumberBaseline(day, th) + shift);
    // Bold is reset so that later text on the same surface is not drawn bold.
    surface.setBold(false);
}

void MonthCalendar::showNextMonth()
{
    // December steps to January of the next year, capped at kLastYear. December of the last year
    // therefore goes to January of that same year.
    if (m_month == 12)
        showMonth(std::min(m_year + 1, DateSteps::kLastYear), 1);
    else
        showMonth(m_year, m_month + 1);
}

void MonthCalendar::showPreviousMonth()
{
    if (m_month == 1)
        showMonth(std::max(m_year - 1, DateSteps::kFirstYear), 12);
    else
        showMonth(m_year, m_month - 1);
}

void MonthCalendar::redraw()
{
    // Before open the image is null: nothing is drawn, but the overlay is still cleared and a
    // repaint is still requested.
    if (!m_monthImage.isNull()) {
        QPainter painter(&m_monthImage);
        PainterSurface surface(&painter, m_monthImage.width(), m_monthImage.height());
        drawMonth(surface);
    }
    // The month under the overlay has changed, so an old overlay day would mark the wrong cell.
    m_overlayDay = 0;
    update();
    MonthCalendarAccessible::monthChanged(this);
}

void MonthCalendar::drawMonth(Surface &surface)
{
    const int w = surface.width();
    const int h = surface.height();

    // A sunken frame around a light grey face.
    surface.setColor(QColor(128, 128, 128));
    surface.drawLine(0, h - 1, 0, 0);
    surface.drawLine(0, 0, w - 1, 0);
    surface.setColor(QColor(255, 255, 255));
    surface.drawLine(w - 1, 0, w - 1, h - 1);
    surface.drawLine(w - 1, h - 1, 0, h - 1);
    surface.setColor(QColor(0, 0, 0));
    surface.drawRect(1, 1, w - 3, h - 3);
    surface.setColor(QColor(224, 224, 224));
    surface.fillRect(2, 2, w - 5, h - 5);

    // The title keeps the place its size gives it; a title too wide for the
    // frame at that size is drawn smaller instead of being cut at the frame.
    surface.setColor(QColor(192, 192, 192));
    surface.setFont(kTitleFont, m_titleTextSize);
    surface.setBold(true);
    const QString title = QStringLiteral("%1.%2").arg(m_year).arg(m_month);
    // The title's position is taken from the text height at the full title size. A smaller fitted
    // size changes only the width, not the place.
    const int titleX = MonthLayout::titleX(w, surface.textHeight());
    const double titleSize = MonthLayout::titleTextSize(
        m_titleTextSize, MonthLayout::titleRoom(w, titleX), [&surface, &title](double size) {
            surface.setFont(kTitleFont, size);
            return surface.textWidth(title);
        });
    surface.setFont(kTitleFont, titleSize);
    surface.drawText(title, titleX, MonthLayout::titleBaseline(h));

    // The grid is measured here, before the names and cells are drawn, so both use the new grid
    // through layout().
    m_grid = MonthLayout::measure(w, h, m_sideMargin, m_titleHeight);
    const MonthLayout shown = layout();

    // The names are a tenth smaller than the days; in a calendar too narrow
    // for them at that size (the change-date window's) they are drawn
    // smaller still, so that they stand apart as in the calendar window.
    surface.setBold(false);
    // The names are in Sunday-first order, matching the column numbers weekdayColor and
    // weekdayNameX take.
    const QStringList names = QStringLiteral("SUN MON TUE WED THU FRI SAT").split(u' ');
    // The starting size is the text size less a tenth (14 gives 12.6). TextFit chooses the size at
    // which the widest name fits the room of one name.
    const double nameSize = TextFit::pixelSize(m_textSize - m_textSize / 10.0, shown.weekdayNameRoom(),
                                               [&surface, &names](double size) {
                                                   surface.setFont(kTitleFont, size);
                                                   double widest = 0;
                                                   for (const QString &name : names)
                                                       widest = std::max(widest, surface.textWidth(name));
                                                   return widest;
                                               });
    surface.setFont(kTitleFont, nameSize);
    const double th = surface.textHeight();
    for (int i = 0; i < 7; ++i) {
        surface.setColor(weekdayColor(i));
        surface.drawText(names.at(i), shown.weekdayNameX(i, th),
                         MonthLayout::weekdayNameBaseline(m_titleHeight, th));
    }

    // drawDayCell reads layout(), which now reflects the m_grid set above.
    for (int day = 1; day <= shown.daysInMonth(); ++day)
        drawDayCell(day, Plain, surface);
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    if (m_monthImage.isNull())
        return;
    QPainter painter(this);
    PainterSurface surface(&painter, width(), height());
    surface.drawImage(0, 0, m_monthImage, QRect(0, 0, width(), height()));
    if (m_overlayDay != 0)
        drawDayCell(m_overlayDay, m_overlayKind, surface);
}

void MonthCalendar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // dayAt gives 0 for a point off the days.
    const int d = layout().dayAt(pos.x(), pos.y());
    // The release highlights the day pressed, and nothing after a press off the days.
    m_previousDay = d;
    // A press off the days leaves any overlay as it was and does not raise dayClicked.
    if (d == 0)
        return;
    setOverlay(d, Pressed);
    m_day = d;
    emit dayClicked();
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The range test rejects the 0 and 32 markers, so a release with no day recorded highlights
    // nothing.
    if (event->button() == Qt::LeftButton && m_previousDay >= 1
        && m_previousDay <= DateSteps::daysInMonth(m_year, m_month))
        setOverlay(m_previousDay, Highlighted);
}

void MonthCalendar::mouseMoveEvent(QMouseEvent *event)
{
    // While a button is held the pressed day stays the one to highlight.
    if (event->buttons() != Qt::NoButton)
        return;
    const QPoint pos = event->position().toPoint();
    const MonthLayout shown = layout();
    // Moves outside the grid keep the last day found, so a release after such a move still
    // highlights it.
    if (shown.inGrid(pos.x(), pos.y()))
        m_previousDay = shown.dayAt(pos.x(), pos.y());
}

void MonthCalendar::leaveEvent(QEvent *event)
{
    // With the keyboard here, its day stays in sight when the pointer leaves.
    if (hasFocus())
        setOverlay(shownDay(), Highlighted);
    else
        setOverlay(0, Plain);
    // 32 is past the last day of any month, so a release that follows no move back into the grid
    // highlights nothing.
    m_previousDay = 32;
    QWidget::leaveEvent(event);
}

void MonthCalendar::keyPressEvent(QKeyEvent *event)
{
    // Keys with Control, Alt or Meta are passed on unchanged, so the window's shortcuts still
    // work.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    int year = m_year;
    int month = m_month;
    // The step starts from the shown day: a kept 31st while April is shown steps from the 30th.
    int day = shownDay();
    switch (event->key()) {
    case Qt::Key_Left:
        DateSteps::moveDays(year, month, day, -1);
        break;
    case Qt::Key_Right:
        DateSteps::moveDays(year, month, day, 1);
        break;
    case Qt::Key_Up:
        DateSteps::moveDays(year, month, day, -7);
        break;
    case Qt::Key_Down:
        DateSteps::moveDays(year, month, day, 7);
        break;
    case Qt::Key_PageUp:
        DateSteps::moveMonths(year, month, day, -1);
        break;
    case Qt::Key_PageDown:
        DateSteps::moveMonths(year, month, day, 1);
        break;
    case Qt::Key_Home:
        day = 1;
        break;
    case Qt::Key_End:
        day = DateSteps::daysInMonth(year, month);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Only the keys handled above are accepted; the default case has already passed the others on.
    event->accept();
    chooseByKey(year, month, day);
}

void MonthCalendar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    setOverlay(shownDay(), Highlighted);
}

void MonthCalendar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    setOverlay(0, Plain);
}

int MonthCalendar::shownDay() const
{
    const int last = DateSteps::daysInMonth(m_year, m_month);
    // Before open the month is 0, so daysInMonth gives 0, and the clamp, whose upper bound would
    // then be below its lower bound, is avoided. Example: day 31 in April gives 30.
    return last == 0 ? 0 : std::clamp(m_day, 1, last);
}

void MonthCalendar::chooseByKey(int year, int month, int day)
{
    // The month is redrawn only when it changes. Its redraw clears the overlay, which the
    // setOverlay below sets again.
    if (year != m_year || month != m_month)
        showMonth(year, month);
    m_day = day;
    setOverlay(day, Highlighted);
    emit dayClicked();
}

void MonthCalendar::showEvent(QShowEvent *event)
{
    // Opens on the first show if the owner has not called open.
    if (!m_opened)
        open();
    QWidget::showEvent(event);
}

void MonthCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Nothing is done before open, or when the size has not changed.
    if (m_opened && m_monthImage.size() != size()) {
        allocateMonthImage();
        redraw();
    }
}

void MonthCalendar::allocateMonthImage()
{
    m_monthImage = QImage(size(), QImage::Format_ARGB32);
    // The image is filled white so that any part left undrawn shows white.
    m_monthImage.fill(Qt::white);
}

void MonthCalendar::setOverlay(int day, int kind)
{
    // Lines of a cell may reach one pixel past its truncated rectangle.
    const MonthLayout shown = layout();
    // The old cell is repainted first, so the month image's copy of it shows through again.
    if (m_overlayDay != 0)
        update(shown.cellRect(m_overlayDay).adjusted(0, 0, 1, 1));
    m_overlayDay = day;
    m_overlayKind = kind;
    if (day != 0)
        update(shown.cellRect(day).adjusted(0, 0, 1, 1));
}
