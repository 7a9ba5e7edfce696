#pragma once

#include <QString>

class Slip;

// Debit and credit totals of a slip.
struct SlipTotals
{
    double debit = 0;
    double credit = 0;

    bool balanced() const { return debit == credit; }

    // The totals of every row.
    static SlipTotals of(const Slip &slip);

    // The running totals while typing: every row, except that the amount
    // column being edited (editedRow, editedColumn 1 or 6) contributes
    // editedText instead of its cell.
    static SlipTotals running(const Slip &slip, int editedRow, int editedColumn, const QString &editedText);

    // The totals of a freshly loaded slip: rows from 1 up to the first row whose
    // description is the empty text.
    static SlipTotals loaded(const Slip &slip);
};
