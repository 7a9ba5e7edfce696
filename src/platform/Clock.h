#pragma once

#include <QDateTime>

// Today's date and the current time. Tests fix them.
namespace Clock {

QDateTime now();
QDate today();

// From now on now() returns moment; an invalid moment returns to the real clock.
void setFixed(const QDateTime &moment);

} // namespace Clock
