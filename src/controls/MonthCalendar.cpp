#include "controls/MonthCalendar.h"

#include "controls/geometry/DateSteps.h"
#include "platform/Clock.h"
#include "platform/PainterSurface.h"
#include "platform/Surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

int truncated(double value) { return static_cast<int>(value); }

const QString kTitleFont = QStringLiteral("Verdana");
const QString kDayFont = QStringLiteral("Helvetica");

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
    setMouseTracking(true);
}

void MonthCalendar::open()
{
    m_opened = true;
    allocateMonthImage();
    const QDate now = Clock::today();
    year = todaysYear = now.year();
    month = todaysMonth = now.month();
    day = today = now.day();
    sideMargin = 8;
    titleHeight = textSize;
    selectTextSize = textSize;
    titleTextSize = 2 * textSize;
    redraw();
}

bool MonthCalendar::isLeapYear() const { return DateSteps::isLeapYear(year); }

int MonthCalendar::daysInMonth(int month) const { return DateSteps::daysInMonth(year, month); }

int MonthCalendar::dayOfWeek(int day) const { return MonthLayout::dayOfWeek(year, month, day); }

MonthLayout MonthCalendar::layout() const
{
    MonthLayout::Grid grid;
    grid.daysLeft = daysLeft;
    grid.daysTop = daysTop;
    grid.daysWidth = daysWidth;
    grid.daysHeight = daysHeight;
    return MonthLayout(year, month, grid);
}

void MonthCalendar::drawDayCell(int day, int kind, Surface &surface)
{
    const MonthLayout days = layout();
    if (day < 1 || day > days.daysInMonth() || kind < Plain || kind > Pressed)
        return;

    if (kind == Restored) {
        const QRect cell = days.cellRect(day);
        surface.drawImage(cell.x(), cell.y(), monthImage, cell);
        return;
    }

    const double x0 = days.x0(day);
    const double y0 = days.y0(day);
    const double cw = days.cellWidth();
    const double ch = days.cellHeight();

    surface.setFont(kDayFont, kind == Plain ? textSize : selectTextSize);
    surface.setBold(day == today && month == todaysMonth && year == todaysYear);
    const double th = surface.textHeight();

    if (kind == Plain) {
        surface.setColor(QColor(255, 255, 255));
        surface.drawLine(truncated(x0), truncated(y0 + ch - 2), truncated(x0), truncated(y0));
        surface.drawLine(truncated(x0), truncated(y0), truncated(x0 + cw - 2), truncated(y0));
        surface.setColor(QColor(168, 168, 168));
        surface.drawLine(truncated(x0 + cw - 1), truncated(y0 + 2), truncated(x0 + cw - 1), truncated(y0 + ch - 1));
        surface.drawLine(truncated(x0 + cw - 1), truncated(y0 + ch - 1), truncated(x0 + 2), truncated(y0 + ch - 1));
    } else {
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
    surface.setBold(false);
}

void MonthCalendar::showNextMonth()
{
    if (month == 12) {
        month = 1;
        year = std::min(year + 1, DateSteps::kLastYear);
    } else {
        ++month;
    }
    redraw();
}

void MonthCalendar::showPreviousMonth()
{
    if (month == 1) {
        month = 12;
        year = std::max(year - 1, DateSteps::kFirstYear);
    } else {
        --month;
    }
    redraw();
}

void MonthCalendar::redraw()
{
    if (!monthImage.isNull()) {
        QPainter painter(&monthImage);
        PainterSurface surface(&painter, monthImage.width(), monthImage.height());
        drawMonth(surface);
    }
    m_overlayDay = 0;
    update();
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
    surface.setFont(kTitleFont, titleTextSize);
    surface.setBold(true);
    const QString title = QStringLiteral("%1.%2").arg(year).arg(month);
    const int titleX = MonthLayout::titleX(w, surface.textHeight());
    const double titleSize = MonthLayout::titleTextSize(
        titleTextSize, MonthLayout::titleRoom(w, titleX), [&surface, &title](double size) {
            surface.setFont(kTitleFont, size);
            return surface.textWidth(title);
        });
    surface.setFont(kTitleFont, titleSize);
    surface.drawText(title, titleX, MonthLayout::titleBaseline(h));

    const MonthLayout::Grid grid = MonthLayout::measure(w, h, sideMargin, titleHeight);
    daysWidth = grid.daysWidth;
    daysHeight = grid.daysHeight;
    daysLeft = grid.daysLeft;
    daysTop = grid.daysTop;
    const MonthLayout month = layout();

    surface.setBold(false);
    surface.setFont(kTitleFont, textSize - textSize / 10.0);
    const double th = surface.textHeight();
    const QStringList names = QStringLiteral("SUN MON TUE WED THU FRI SAT").split(u' ');
    for (int i = 0; i < 7; ++i) {
        surface.setColor(weekdayColor(i));
        surface.drawText(names.at(i), month.weekdayNameX(i, th),
                         MonthLayout::weekdayNameBaseline(titleHeight, th));
    }

    for (int day = 1; day <= month.daysInMonth(); ++day)
        drawDayCell(day, Plain, surface);
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    if (monthImage.isNull())
        return;
    QPainter painter(this);
    PainterSurface surface(&painter, width(), height());
    surface.drawImage(0, 0, monthImage, QRect(0, 0, width(), height()));
    if (m_overlayDay != 0)
        drawDayCell(m_overlayDay, m_overlayKind, surface);
}

void MonthCalendar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int d = layout().dayAt(pos.x(), pos.y());
    // The release highlights the day pressed, and nothing after a press off the days.
    previousDay = d;
    if (d == 0)
        return;
    setOverlay(d, Pressed);
    day = d;
    emit dayClicked();
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && previousDay >= 1 && previousDay <= daysInMonth(month))
        setOverlay(previousDay, Highlighted);
}

void MonthCalendar::mouseMoveEvent(QMouseEvent *event)
{
    // While a button is held the pressed day stays the one to highlight.
    if (event->buttons() != Qt::NoButton)
        return;
    const QPoint pos = event->position().toPoint();
    const MonthLayout month = layout();
    if (month.inGrid(pos.x(), pos.y()))
        previousDay = month.dayAt(pos.x(), pos.y());
}

void MonthCalendar::leaveEvent(QEvent *event)
{
    setOverlay(0, Plain);
    previousDay = 32;
    QWidget::leaveEvent(event);
}

void MonthCalendar::showEvent(QShowEvent *event)
{
    if (!m_opened)
        open();
    QWidget::showEvent(event);
}

void MonthCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_opened && monthImage.size() != size()) {
        allocateMonthImage();
        redraw();
    }
}

void MonthCalendar::allocateMonthImage()
{
    monthImage = QImage(size(), QImage::Format_ARGB32);
    monthImage.fill(Qt::white);
}

void MonthCalendar::setOverlay(int day, int kind)
{
    // Lines of a cell may reach one pixel past its truncated rectangle.
    const MonthLayout month = layout();
    if (m_overlayDay != 0)
        update(month.cellRect(m_overlayDay).adjusted(0, 0, 1, 1));
    m_overlayDay = day;
    m_overlayKind = kind;
    if (day != 0)
        update(month.cellRect(day).adjusted(0, 0, 1, 1));
}
