/*
 * Shows a month calendar to assistive technology as a group whose children are the days of the
 * month it shows. partKeys lists 1 through the month's length, and the base class makes a
 * CalendarDay for each key the first time it is asked for. Each day reads the calendar anew on
 * every call: its name from the month shown now, its place from the calendar's layout, its
 * selection from the calendar's day, and pressing it calls pickDay. monthChanged announces a name
 * change so the new month is read out.
 */
#include "controls/MonthCalendarAccessible.h"

#include "controls/MonthCalendar.h"
#include "controls/geometry/AccessibleNames.h"
#include "platform/AccessibleEvents.h"

namespace {

// The month shown as a date, invalid before the calendar opens.
QDate firstOfMonth(const MonthCalendar &calendar) { return QDate(calendar.year(), calendar.month(), 1); }

// 0 until the calendar has a valid year and month, so the group then has no children.
int daysShown(const MonthCalendar &calendar)
{
    const QDate first = firstOfMonth(calendar);
    return first.isValid() ? first.daysInMonth() : 0;
}

// A day's key is the day of the month.
class CalendarDay : public PaintedPart
{
public:
    CalendarDay(MonthCalendar *calendar, int day) : PaintedPart(calendar, day) {}

protected:
    // The key starts at 1, so only the upper end is checked: a part for day 31 kept from January
    // goes invalid after paging to February.
    bool shown() const override { return key() <= daysShown(*calendar()); }
    QString name() const override
    {
        const QDate first = firstOfMonth(*calendar());
        // The date is built from the month shown now, so one kept part reads a new date after the
        // month changes.
        return AccessibleNames::day(QDate(first.year(), first.month(), key()));
    }
    QRect area() const override { return calendar()->layout().cellRect(key()); }
    void press() override { calendar()->pickDay(key()); }
    void addStates(QAccessible::State &state) const override
    {
        state.selectable = true;
        // Exactly one day is selected, the one equal to the calendar's day.
        state.selected = calendar()->day() == key();
    }

private:
    // The owner is the MonthCalendar handed to the constructor, so the cast holds.
    MonthCalendar *calendar() const { return static_cast<MonthCalendar *>(owner()); }
};

} // namespace

MonthCalendarAccessible::MonthCalendarAccessible(MonthCalendar *calendar)
    : PaintedPartsAccessible(calendar, QAccessible::Grouping)
{
}

void MonthCalendarAccessible::monthChanged(MonthCalendar *calendar)
{
    // The event is neither built nor sent when nothing listens.
    if (!AccessibleEvents::heard())
        return;
    QAccessibleEvent named(calendar, QAccessible::NameChanged);
    AccessibleEvents::send(&named);
}

MonthCalendar *MonthCalendarAccessible::calendar() const { return static_cast<MonthCalendar *>(widget()); }

QString MonthCalendarAccessible::text(QAccessible::Text type) const
{
    QString text = PaintedPartsAccessible::text(type);
    // A name the base class gives wins; the month's name fills in only once the month is valid,
    // else the name stays empty.
    if (type == QAccessible::Name && text.isEmpty() && firstOfMonth(*calendar()).isValid())
        text = AccessibleNames::month(calendar()->year(), calendar()->month());
    return text;
}

QList<int> MonthCalendarAccessible::partKeys() const
{
    QList<int> days;
    // The keys come in reading order: 1, 2, … 30 for a month of 30 days.
    for (int day = 1; day <= daysShown(*calendar()); ++day)
        days.append(day);
    return days;
}

// The base class registers the new part and keeps its id under key.
PaintedPart *MonthCalendarAccessible::makePart(int key) const { return new CalendarDay(calendar(), key); }
