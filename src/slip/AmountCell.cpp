#include "slip/AmountCell.h"

#include "app/FunctionM.h"
#include "slip/SlipGrid.h"

namespace AmountCell {

QString onLeave(const QString &typed)
{
    return FunctionM::SpaceSup(FunctionM::FormatAmount(FunctionM::ChangeSequence(typed)), SlipGrid::kAmountBytes);
}

QString onReturn(const QString &typed)
{
    const double value = FunctionM::ChangeSequence(typed);
    if (value == 0)
        return QString();
    return onLeave(typed);
}

bool fits(const QString &typed)
{
    return FunctionM::FormatAmount(FunctionM::ChangeSequence(typed)).size() <= SlipGrid::kAmountBytes;
}

} // namespace AmountCell
