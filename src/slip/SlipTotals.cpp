/*
 * Adds up a slip's amount cells through Amount::ofCell. While typing, running replaces the edited
 * cell's share with the amount parsed from the edit text.
 */
#include "slip/SlipTotals.h"

#include "slip/Slip.h"
#include "slip/SlipLayout.h"

SlipTotals SlipTotals::of(const Slip &slip)
{
    SlipTotals totals;
    for (int row = 1; row <= SlipLayout::kRows; ++row) {
        const SlipRow &r = slip.row(row);
        totals.debit += Amount::ofCell(r.debitAmount);
        totals.credit += Amount::ofCell(r.creditAmount);
    }
    return totals;
}

SlipTotals SlipTotals::running(const Slip &slip, int editedRow, int editedColumn, const QString &editedText)
{
    SlipTotals totals = of(slip);
    if (editedRow < 1 || editedRow > SlipLayout::kRows)
        return totals;
    const Amount typed = Amount::parseTyped(editedText).value_or(Amount());
    const SlipRow &r = slip.row(editedRow);
    if (editedColumn == SlipLayout::kDebitAmount)
        totals.debit = totals.debit - Amount::ofCell(r.debitAmount) + typed;
    else if (editedColumn == SlipLayout::kCreditAmount)
        totals.credit = totals.credit - Amount::ofCell(r.creditAmount) + typed;
    return totals;
}
