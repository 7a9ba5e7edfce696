/*
 * now() answers the stored moment only while it is valid; a default-constructed QDateTime is
 * invalid, so the real clock is used first.
 */
#include "platform/Clock.h"

namespace {
QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}
} // namespace

namespace Clock {

QDateTime now()
{
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

QDate today() { return now().date(); }

void setFixed(const QDateTime &moment) { fixedMoment() = moment; }

} // namespace Clock
