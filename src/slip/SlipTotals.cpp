#include "slip/SlipTotals.h"

#include "slip/Slip.h"
#include "slip/SlipLayout.h"
#include "text/Format.h"

using Format::parseAmount;

SlipTotals SlipTotals::of(const Slip &slip) { return running(slip, 0, 0, QString()); }

SlipTotals SlipTotals::running(const Slip &slip, int editedRow, int editedColumn, const QString &editedText)
{
    SlipTotals totals;
    for (int row = 1; row <= SlipLayout::kRows; ++row) {
        const SlipRow &r = slip.row(row);
        const bool editedDebit = row == editedRow && editedColumn == SlipLayout::kDebitAmount;
        const bool editedCredit = row == editedRow && editedColumn == SlipLayout::kCreditAmount;
        totals.debit += parseAmount(editedDebit ? editedText : r.debitAmount);
        totals.credit += parseAmount(editedCredit ? editedText : r.creditAmount);
    }
    return totals;
}

SlipTotals SlipTotals::loaded(const Slip &slip)
{
    SlipTotals totals;
    for (int row = 1; row <= SlipLayout::kRows; ++row) {
        const SlipRow &r = slip.row(row);
        if (r.description.isEmpty())
            break;
        totals.debit += parseAmount(r.debitAmount.trimmed());
        totals.credit += parseAmount(r.creditAmount.trimmed());
    }
    return totals;
}
