#pragma once

#include <QByteArray>
#include <QString>

// One row of the slip grid as the grid holds it: the six visible columns and
// the two hidden account-number columns. Amounts are amount text with
// thousands separators, right-justified in 13 MacJapanese bytes when they come
// from a file (a wider amount is kept whole); the other texts are trimmed.
struct SlipRow
{
    QString debitAmount = {};  // column 1
    QString debitNumber = {};    // column 8: account number of the debit title
    QString debitTitle = {};   // column 2
    QString description = {};  // column 3
    QString mark = {};         // column 4
    QString creditNumber = {};   // column 9: account number of the credit title
    QString creditTitle = {};  // column 5
    QString creditAmount = {}; // column 6

    // The 160 bytes of the record the row was read from; empty for a row
    // keyed in this program. A save writes every field whose text is
    // unchanged with these bytes, and the record's tail with them.
    QByteArray source = {};

    // Rows are equal when they hold the same texts, wherever they came from.
    friend bool operator==(const SlipRow &a, const SlipRow &b)
    {
        return a.debitAmount == b.debitAmount && a.debitNumber == b.debitNumber && a.debitTitle == b.debitTitle
            && a.description == b.description && a.mark == b.mark && a.creditNumber == b.creditNumber
            && a.creditTitle == b.creditTitle && a.creditAmount == b.creditAmount;
    }
};
