#pragma once

#include "controls/geometry/MonthLayout.h"

#include <QImage>
#include <QWidget>

class Surface;

// One month as a grid of seven weekday columns and six week rows under a row
// of weekday names, with the year and month large in grey behind the days.
// A left-button press on a day sets day and raises dayClicked; the owner
// pages through the months with showNextMonth and showPreviousMonth. The pressed day shows
// pressed, then highlighted after the release, until the pointer leaves the
// control or the month is redrawn; moving the pointer highlights nothing.
//
// The month is drawn once per redraw into monthImage, which paintEvent copies.
// The pressed or highlighted day is an overlay drawn over the copy, so
// pointer events never touch monthImage. Sizes are pixels.
//
// The owner sets textSize (and the geometry) and then calls open(), which
// starts the calendar on today's month; a calendar shown without open opens
// itself.
class MonthCalendar : public QWidget
{
    Q_OBJECT

public:
    // The kinds of drawDayCell.
    enum CellKind { Plain = 0, Highlighted = 1, Restored = 2, Pressed = 3 };

    explicit MonthCalendar(QWidget *parent = nullptr);

    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // the day last pressed
    int titleHeight = 0; // height of the weekday-name row
    int sideMargin = 0;  // left and right margin of the day grid
    int daysLeft = 0;    // the day grid, set by each drawing of the month
    int daysTop = 0;
    int daysWidth = 0;
    int daysHeight = 0;
    int titleTextSize = 32;  // the large year-and-month text
    int textSize = 14;       // the day numbers
    int selectTextSize = 0;  // a highlighted or pressed day number
    int today = 0;           // today's day of the month
    QImage monthImage;          // the drawn month, as large as the control
    int todaysMonth = 0;    // today's month
    int todaysYear = 0;     // today's year

    // Starts on today (Clock): allocates monthImage at the control's size, sets
    // sideMargin 8, titleHeight and selectTextSize to textSize and
    // titleTextSize to twice textSize, and redraws.
    void open();

    bool isLeapYear() const;
    // Days of month in year; 0 when month is outside 1..12.
    int daysInMonth(int month) const;
    // Weekday (0 Sunday .. 6 Saturday) of day of month in year.
    int dayOfWeek(int day) const;
    // Draws one day's cell on surface as kind (CellKind); Restored copies
    // the cell from monthImage. A day outside the month draws nothing.
    void drawDayCell(int day, int kind, Surface &surface);
    // One month forward or back, years within 1920..2100, then redraw. day is kept.
    void showNextMonth();
    void showPreviousMonth();
    // Draws the month into monthImage and repaints the control.
    void redraw();

    // Draws the whole month (frame, title, weekday names, day cells) on
    // surface, sized as the surface, and sets daysLeft, daysTop, daysWidth
    // and daysHeight from it. redraw draws this into monthImage.
    void drawMonth(Surface &surface);

    // The geometry of the month shown, from the last drawn grid.
    MonthLayout layout() const;

signals:
    void dayClicked();

protected:
    // The day last found under the pointer, or pressed; 0 or 32 when there is
    // none. A release highlights it.
    int previousDay = 0;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void allocateMonthImage();
    void setOverlay(int day, int kind);

    bool m_opened = false;
    // The day drawn over monthImage on the control (0 for none) and its kind,
    // Pressed or Highlighted.
    int m_overlayDay = 0;
    int m_overlayKind = Plain;
};
