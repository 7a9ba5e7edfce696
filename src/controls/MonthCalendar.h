#pragma once

#include "controls/geometry/MonthLayout.h"

#include <QImage>
#include <QWidget>

class Surface;

// One month as a grid of seven weekday columns and six week rows under a row
// of weekday names, with the year and month large in grey behind the days.
// A left-button press on a day sets Day and raises MouseClick; the owner
// pages through the months with IncMonth and DecMonth. The pressed day shows
// pressed, then highlighted after the release, until the pointer leaves the
// control or the month is redrawn; moving the pointer highlights nothing.
//
// The month is drawn once per Redraw into OffScrn, which paintEvent copies.
// The pressed or highlighted day is an overlay drawn over the copy, so
// pointer events never touch OffScrn. Sizes are pixels.
//
// The owner sets TextSize (and the geometry) and then calls Open(), which
// starts the calendar on today's month; a calendar shown without Open opens
// itself.
class MonthCalendar : public QWidget
{
    Q_OBJECT

public:
    // The kinds of DrawDayCell.
    enum CellKind { Plain = 0, Highlighted = 1, Restored = 2, Pressed = 3 };

    explicit MonthCalendar(QWidget *parent = nullptr);

    int Year = 0;
    int Month = 0; // 1..12
    int Day = 0;   // the day last pressed
    int TitleHeight = 0; // height of the weekday-name row
    int SideMargin = 0;  // left and right margin of the day grid
    int DaysLeft = 0;    // the day grid, set by each drawing of the month
    int DaysTop = 0;
    int DaysWidth = 0;
    int DaysHeight = 0;
    int TitleTextSize = 32;  // the large year-and-month text
    int TextSize = 14;       // the day numbers
    int SelectTextSize = 0;  // a highlighted or pressed day number
    int Today = 0;           // today's day of the month
    QImage OffScrn;          // the drawn month, as large as the control
    int CurrentMonth = 0;    // today's month
    int CurrentYear = 0;     // today's year

    // Starts on today (Clock): allocates OffScrn at the control's size, sets
    // SideMargin 8, TitleHeight and SelectTextSize to TextSize and
    // TitleTextSize to twice TextSize, and redraws.
    void Open();

    bool IsLeapYear() const;
    // Days of month in Year; 0 when month is outside 1..12.
    int GetDaysOfMonth(int month) const;
    // Weekday (0 Sunday .. 6 Saturday) of day of Month in Year.
    int GetDayOfWeek(int day) const;
    // Draws one day's cell on surface as kind (CellKind); Restored copies
    // the cell from OffScrn. A day outside the month draws nothing.
    void DrawDayCell(int day, int kind, Surface &surface);
    // One month forward or back, years within 1920..2100, then Redraw. Day is kept.
    void IncMonth();
    void DecMonth();
    // Draws the month into OffScrn and repaints the control.
    void Redraw();

    // Draws the whole month (frame, title, weekday names, day cells) on
    // surface, sized as the surface, and sets DaysLeft, DaysTop, DaysWidth
    // and DaysHeight from it. Redraw draws this into OffScrn.
    void DrawMonth(Surface &surface);

    // The geometry of the month shown, from the last drawn grid.
    MonthLayout layout() const;

signals:
    void MouseClick();

protected:
    // The day last found under the pointer, or pressed; 0 or 32 when there is
    // none. A release highlights it.
    int PreviousDay = 0;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void allocateOffScrn();
    void setOverlay(int day, int kind);

    bool m_opened = false;
    // The day drawn over OffScrn on the control (0 for none) and its kind,
    // Pressed or Highlighted.
    int m_overlayDay = 0;
    int m_overlayKind = Plain;
};
