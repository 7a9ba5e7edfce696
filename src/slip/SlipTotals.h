#pragma once

#include "slip/Amount.h"

#include <QString>

class Slip;

// Debit and credit totals of a slip: every row's amount cells, read by
// Amount::ofCell. The totals under the grid, the check before a save and the
// printed slip all add up rows this one way.
struct SlipTotals
{
    Amount debit;
    Amount credit;

    bool balanced() const { return debit == credit; }

    // The totals of every row.
    static SlipTotals of(const Slip &slip);

    // The running totals while typing: every row, except that the amount
    // column being edited (editedRow, editedColumn 1 or 6) contributes what
    // editedText would store there (Amount::parseTyped; 0 while it is no
    // amount) instead of its cell.
    static SlipTotals running(const Slip &slip, int editedRow, int editedColumn, const QString &editedText);
};
