#include "slip/SlipTotals.h"

#include "text/Format.h"

using Format::ChangeSequence;

SlipTotals SlipTotals::running(const CellReader &cell, int editedRow, int editedColumn,
                               const QString &editedText)
{
    SlipTotals totals;
    for (int row = 1; row <= SlipLayout::kRows; ++row) {
        const bool editedDebit = row == editedRow && editedColumn == SlipLayout::kDebitAmount;
        const bool editedCredit = row == editedRow && editedColumn == SlipLayout::kCreditAmount;
        totals.debit += ChangeSequence(editedDebit ? editedText : cell(row, SlipLayout::kDebitAmount));
        totals.credit += ChangeSequence(editedCredit ? editedText : cell(row, SlipLayout::kCreditAmount));
    }
    return totals;
}

SlipTotals SlipTotals::loaded(const CellReader &cell)
{
    SlipTotals totals;
    for (int row = 1; row <= SlipLayout::kRows; ++row) {
        if (cell(row, SlipLayout::kDescription).isEmpty())
            break;
        totals.debit += ChangeSequence(cell(row, SlipLayout::kDebitAmount).trimmed());
        totals.credit += ChangeSequence(cell(row, SlipLayout::kCreditAmount).trimmed());
    }
    return totals;
}
