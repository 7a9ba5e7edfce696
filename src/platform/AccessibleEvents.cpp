/*
 * Routes accessibility events to a recorder kept in a function-local static, or to Qt's bridge
 * when no recorder is set.
 */
#include "platform/AccessibleEvents.h"

#include <QAccessible>

namespace {
std::function<void(QAccessibleEvent *)> &recorder()
{
    static std::function<void(QAccessibleEvent *)> installed;
    return installed;
}
} // namespace

namespace AccessibleEvents {

// An installed recorder counts as listening even while Qt's bridge is off.
bool heard() { return recorder() || QAccessible::isActive(); }

void send(QAccessibleEvent *event)
{
    if (recorder())
        recorder()(event);
    else
        QAccessible::updateAccessibility(event);
}

void setRecorder(std::function<void(QAccessibleEvent *)> onEvent) { recorder() = std::move(onEvent); }

} // namespace AccessibleEvents
