#pragma once

#include "controls/geometry/MonthLayout.h"

#include <QDate>
#include <QImage>
#include <QWidget>

class Surface;

// One month as a grid of seven weekday columns and six week rows under a row
// of weekday names, with the year and month large in grey behind the days.
// A left-button press on a day makes it the calendar's day and raises
// dayClicked; the owner pages through the months with showNextMonth and
// showPreviousMonth. The pressed day shows pressed, then highlighted after the
// release, until the pointer leaves the control or the month is redrawn;
// moving the pointer highlights nothing.
//
// The month is drawn once per redraw into the month image, which paintEvent
// copies. The pressed or highlighted day is an overlay drawn over the copy, so
// pointer events never touch the month image. Sizes are pixels.
//
// The keyboard reaches the calendar by Tab (a click never takes the focus
// from the window's fields). While it holds the focus its day is shown
// highlighted, and the keys move that day and raise dayClicked as a press
// would: the arrows by a day or a week, Page Up and Page Down by a month,
// Home and End to the month's first and last day; a move out of the month
// shows the month it lands in. Other keys (Return for the window's default
// button) go on to the window.
//
// The owner sets the text size (and the geometry) and then calls open(),
// which starts the calendar on today's month; a calendar shown without open
// opens itself.
class MonthCalendar : public QWidget
{
    Q_OBJECT

public:
    // The kinds of drawDayCell.
    enum CellKind { Plain = 0, Highlighted = 1, Restored = 2, Pressed = 3 };

    explicit MonthCalendar(QWidget *parent = nullptr);

    // The size of the day numbers, 14 until set; open() sizes the rest from it.
    void setTextSize(int size);
    int textSize() const;
    // The size of a highlighted or pressed day number; open() sets it to the text size.
    void setSelectTextSize(int size);
    int selectTextSize() const;
    // The size of the large year-and-month title: 32, and twice the text size from open().
    int titleTextSize() const;
    // The height of the weekday-name row and the margin left and right of
    // the day grid, as open() sets them.
    int titleHeight() const;
    int sideMargin() const;

    // Starts on today (Clock): allocates the month image at the control's
    // size, sets the side margin to 8, the title height and the select text
    // size to the text size and the title text size to twice the text size,
    // and redraws.
    void open();

    // The month shown.
    int year() const;
    int month() const;
    // Shows month (1..12) of year, keeping the day, and redraws.
    void showMonth(int year, int month);
    // One month forward or back, years within 1920..2100, then redraw. The day is kept.
    void showNextMonth();
    void showPreviousMonth();

    // The day last pressed, today's day after open(); it may not exist in
    // the month shown since (the 31st after paging to April).
    int day() const;
    void setDay(int day);
    // Does what a click on day of the month shown does: the day becomes the
    // calendar's, shows highlighted, and dayClicked is raised. False, and
    // nothing done, for a day the month does not have.
    bool pickDay(int day);
    // Today as open() found it; days of its month are drawn bold.
    QDate today() const;

    // The month as last drawn, as large as the control; null before open().
    const QImage &monthImage() const;

    // Draws one day's cell on surface as kind (CellKind); Restored copies
    // the cell from the month image. A day outside the month draws nothing.
    void drawDayCell(int day, int kind, Surface &surface) const;
    // Draws the month into the month image and repaints the control.
    void redraw();

    // Draws the whole month (frame, title, weekday names, day cells) on
    // surface, sized as the surface, and keeps the day grid it measured for
    // layout(). redraw draws this into the month image.
    void drawMonth(Surface &surface);

    // The geometry of the month shown, from the last drawn grid.
    MonthLayout layout() const;

signals:
    void dayClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void allocateMonthImage();
    void setOverlay(int day, int kind);
    // The day within the month shown: the kept day, at most the month's last.
    int shownDay() const;
    // Makes (year, month, day) the calendar's day, paging when the month
    // differs, shows it highlighted and raises dayClicked.
    void chooseByKey(int year, int month, int day);

    int m_year = 0;
    int m_month = 0; // 1..12
    int m_day = 0;
    QDate m_today;
    int m_titleHeight = 0;
    int m_sideMargin = 0;
    // The day grid, set by each drawing of the month.
    MonthLayout::Grid m_grid;
    int m_titleTextSize = 32;
    int m_textSize = 14;
    int m_selectTextSize = 0;
    QImage m_monthImage;

    bool m_opened = false;
    // The day last found under the pointer, or pressed; 0 or 32 when there is
    // none. A release highlights it.
    int m_previousDay = 0;
    // The day drawn over the month image on the control (0 for none) and its
    // kind, Pressed or Highlighted.
    int m_overlayDay = 0;
    int m_overlayKind = Plain;
};
