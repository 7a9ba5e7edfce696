#pragma once

#include <QString>

// One row of the slip grid as the grid holds it: the six visible columns and
// the two hidden account-number columns. Amounts are amount text with
// thousands separators, right-justified in 13 MacJapanese bytes when they come
// from a file; the other texts are trimmed.
struct SlipRow
{
    QString debitAmount;  // column 1
    QString debitCode;    // column 8: account number of the debit title
    QString debitTitle;   // column 2
    QString description;  // column 3
    QString mark;         // column 4
    QString creditCode;   // column 9: account number of the credit title
    QString creditTitle;  // column 5
    QString creditAmount; // column 6

    friend bool operator==(const SlipRow &, const SlipRow &) = default;
};
