#include "slip/SlipTotals.h"

#include "app/FunctionM.h"

using FunctionM::ChangeSequence;

SlipTotals SlipTotals::running(const CellReader &cell, int editedRow, int editedColumn,
                               const QString &editedText)
{
    SlipTotals totals;
    for (int row = 1; row <= SlipGrid::kRows; ++row) {
        const bool editedDebit = row == editedRow && editedColumn == SlipGrid::kDebitAmount;
        const bool editedCredit = row == editedRow && editedColumn == SlipGrid::kCreditAmount;
        totals.debit += ChangeSequence(editedDebit ? editedText : cell(row, SlipGrid::kDebitAmount));
        totals.credit += ChangeSequence(editedCredit ? editedText : cell(row, SlipGrid::kCreditAmount));
    }
    return totals;
}

SlipTotals SlipTotals::loaded(const CellReader &cell)
{
    SlipTotals totals;
    for (int row = 1; row <= SlipGrid::kRows; ++row) {
        if (cell(row, SlipGrid::kDescription).isEmpty())
            break;
        totals.debit += ChangeSequence(cell(row, SlipGrid::kDebitAmount).trimmed());
        totals.credit += ChangeSequence(cell(row, SlipGrid::kCreditAmount).trimmed());
    }
    return totals;
}
