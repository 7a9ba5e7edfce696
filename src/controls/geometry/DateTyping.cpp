#include "controls/geometry/DateTyping.h"

#include "controls/geometry/DateSteps.h"

namespace DateTyping {

const Range kYear{4, DateSteps::kFirstYear, DateSteps::kLastYear};
const Range kMonth{2, 1, 12};
const Range kDay{2, 1, 31};

namespace {

// True when digits can still become a number of the range: typed as they
// stand (3 for March) or as the first digits of one written with all its
// digits (0 before 03, 19 before 1920).
bool canBecome(const Range &range, QStringView digits)
{
    const int value = digits.toInt();
    if (value >= range.first && value <= range.last)
        return true;
    for (int v = range.first; v <= range.last; ++v)
        if (QString::number(v).rightJustified(range.digits, u'0').startsWith(digits))
            return true;
    return false;
}

} // namespace

std::optional<Typed> typeDigit(const Range &range, QStringView typedBefore, int digit)
{
    const QString digits = typedBefore.toString() + QString::number(digit);
    if (digits.size() > range.digits || !canBecome(range, digits))
        return std::nullopt;
    bool full = digits.size() == range.digits;
    if (!full) {
        full = true;
        for (int next = 0; next <= 9 && full; ++next)
            full = !canBecome(range, digits + QString::number(next));
    }
    return Typed{digits, digits.toInt(), full};
}

} // namespace DateTyping
