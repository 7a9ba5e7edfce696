#pragma once

#include "slip/SlipLayout.h"

#include <QString>

// The rules that decide whether the slip on screen may be saved or printed.
namespace SlipCheck {

// 16·f1 + 8·f2 + 4·f3 + 2·f5 + f6, where fk is 1 when column k, trimmed, is
// not empty. 31 (complete), 28 (debit only), 7 (credit only) and 0 (empty) pass.
int rowShape(const CellReader &cell, int row);

struct Fault
{
    int kind = 0;   // 0 none, 1 unbalanced, 2..6 a missing column of a row
    int row = 0;    // the faulty row; 0 for kinds 0 and 1
    int column = 0; // the column to highlight; 0 for kinds 0 and 1
    QString message;

    // The scroll bar value that brings the faulty row into view (1 for kind 1).
    int scrollValue() const;
};

// The first fault of rows 1..500, replaced by the unbalanced fault when the two
// totals differ. kind 0 when the slip may be saved.
Fault check(const CellReader &cell, double debitTotal, double creditTotal);

} // namespace SlipCheck
