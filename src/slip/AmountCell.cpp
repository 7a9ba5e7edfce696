#include "slip/AmountCell.h"

#include "text/Format.h"
#include "slip/SlipLayout.h"

namespace AmountCell {

QString onLeave(const QString &typed)
{
    return Format::rightJustified(Format::formatAmount(Format::parseAmount(typed)), SlipLayout::kAmountBytes);
}

QString onReturn(const QString &typed)
{
    const double value = Format::parseAmount(typed);
    if (value == 0)
        return QString();
    return onLeave(typed);
}

bool fits(const QString &typed)
{
    return Format::formatAmount(Format::parseAmount(typed)).size() <= SlipLayout::kAmountBytes;
}

} // namespace AmountCell
