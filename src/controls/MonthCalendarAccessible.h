#pragma once

#include "controls/PaintedPartsAccessible.h"

class MonthCalendar;

// A month calendar to assistive technology: a group named by the month
// shown ("2001年9月") unless its owner names it, with one button per day
// named by its full date ("2001年9月3日"); the calendar's day is the selected
// one, and pressing a day chooses it as a click does.
class MonthCalendarAccessible : public PaintedPartsAccessible
{
public:
    explicit MonthCalendarAccessible(MonthCalendar *calendar);

    // The month shown changed: its new name is announced.
    static void monthChanged(MonthCalendar *calendar);

    QString text(QAccessible::Text type) const override;

protected:
    QList<int> partKeys() const override;
    PaintedPart *makePart(int key) const override;

private:
    MonthCalendar *calendar() const;
};
