#pragma once

#include "slip/SlipLayout.h"

#include <QString>

// Debit and credit totals of the slip on screen.
struct SlipTotals
{
    double debit = 0;
    double credit = 0;

    bool balanced() const { return debit == credit; }

    // The running totals while typing: columns 1 and 6 of rows 1..500, except
    // that the amount column being edited (editedRow, editedColumn 1 or 6)
    // contributes editedText instead of its cell.
    static SlipTotals running(const CellReader &cell, int editedRow, int editedColumn,
                              const QString &editedText);

    // The totals of a freshly loaded slip: rows from 1 up to the first row whose
    // description is the empty text.
    static SlipTotals loaded(const CellReader &cell);
};
