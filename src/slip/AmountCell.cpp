/*
 * Maps an amount edit field's text to what the cell keeps, all through Amount. onLeave and
 * onReturn differ only in showing zero, or text that is no amount, as "0" or as empty.
 */
#include "slip/AmountCell.h"

#include "slip/Amount.h"

namespace AmountCell {

QString onLeave(const QString &typed) { return Amount::parseTyped(typed).value_or(Amount()).cellText(); }

QString onReturn(const QString &typed)
{
    const Amount amount = Amount::parseTyped(typed).value_or(Amount());
    return amount.isZero() ? QString() : amount.cellText();
}

bool fits(const QString &typed) { return Amount::isTypingOf(typed); }

} // namespace AmountCell
