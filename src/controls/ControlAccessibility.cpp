/*
 * Registers one factory with Qt that maps this program's painted controls to their accessibility
 * interfaces. Qt calls it with a class name and an object, and a null result for any other class
 * lets Qt go on to its own interfaces.
 */
#include "controls/ControlAccessibility.h"

#include "controls/ButtonPanel.h"
#include "controls/ButtonPanelAccessible.h"
#include "controls/GridAccessible.h"
#include "controls/GridControl.h"
#include "controls/MonthCalendar.h"
#include "controls/MonthCalendarAccessible.h"

#include <QAccessible>

namespace {

QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    // Qt asks for each class of the object's hierarchy, most derived first.
    if (className == QLatin1String("GridControl")) {
        // The class name and the qobject_cast must both agree before an interface is made; an
        // object that fails the cast falls through to null.
        if (auto *grid = qobject_cast<GridControl *>(object))
            return new GridAccessible(grid);
    } else if (className == QLatin1String("ButtonPanel")) {
        if (auto *panel = qobject_cast<ButtonPanel *>(object))
            return new ButtonPanelAccessible(panel);
    } else if (className == QLatin1String("MonthCalendar")) {
        if (auto *calendar = qobject_cast<MonthCalendar *>(object))
            return new MonthCalendarAccessible(calendar);
    }
    return nullptr;
}

} // namespace

namespace ControlAccessibility {

void install() { QAccessible::installFactory(interfaceFor); }

} // namespace ControlAccessibility
