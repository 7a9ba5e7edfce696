#pragma once

#include <QString>

class Slip;

// The rules that decide whether the slip on screen may be saved or printed.
namespace SlipCheck {

// 16·f1 + 8·f2 + 4·f3 + 2·f5 + f6, where fk is 1 when column k, trimmed, is
// not empty. 31 (complete), 28 (debit only), 7 (credit only) and 0 (empty) pass.
int rowShape(const Slip &slip, int row);

enum class FaultKind {
    None,
    Unbalanced,
    DebitAmountMissing,
    DebitTitleMissing,
    DescriptionMissing,
    CreditTitleMissing,
    CreditAmountMissing,
};

struct Fault
{
    FaultKind kind = FaultKind::None;
    int row = 0;    // the faulty row; 0 when none or unbalanced
    int column = 0; // the column to highlight; 0 when none or unbalanced
    QString message;

    bool found() const { return kind != FaultKind::None; }
    // The scroll bar value that brings the faulty row into view (1 when unbalanced).
    int scrollValue() const;
};

// The first fault of rows 1..500, replaced by the unbalanced fault when the
// slip's debit and credit totals differ as the totals line shows them (whole
// amounts). FaultKind::None when the slip may be saved.
Fault check(const Slip &slip);

} // namespace SlipCheck
