#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// What a digit typed into a part of the date field does. Digits gather in
// the part as they are typed (2, 20, 200, 2001 for the year; 1, 12 for the
// month), the part showing them as its number. A digit after which the part
// could no longer name a year of its range, a month or a day of a month is
// refused, so the field never shows a part that typing cannot finish. A part
// that can take no further digit is full: the field then goes on to the next
// part.
namespace DateTyping {

// A part: how many digits it shows and the numbers it may hold.
struct Range
{
    int digits;
    int first;
    int last;
};

// The year 1920..2100 (the date steps' years), the month 1..12, the day
// 1..31: whether the day exists in its month is for whoever takes the date.
extern const Range kYear;
extern const Range kMonth;
extern const Range kDay;

struct Typed
{
    QString digits; // the digits typed into the part so far
    int value;      // the part's number now
    bool full;      // no further digit could follow
};

// The part after digit (0..9) is typed behind the digits typed before;
// nullopt when the part refuses it.
std::optional<Typed> typeDigit(const Range &range, QStringView typedBefore, int digit);

} // namespace DateTyping
