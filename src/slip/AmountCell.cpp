#include "slip/AmountCell.h"

#include "text/Format.h"
#include "slip/SlipLayout.h"

namespace AmountCell {

QString onLeave(const QString &typed)
{
    return Format::SpaceSup(Format::FormatAmount(Format::ChangeSequence(typed)), SlipLayout::kAmountBytes);
}

QString onReturn(const QString &typed)
{
    const double value = Format::ChangeSequence(typed);
    if (value == 0)
        return QString();
    return onLeave(typed);
}

bool fits(const QString &typed)
{
    return Format::FormatAmount(Format::ChangeSequence(typed)).size() <= SlipLayout::kAmountBytes;
}

} // namespace AmountCell
