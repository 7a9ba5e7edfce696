#pragma once

#include <QStringView>

// The shape of a slip: its rows, the grid's columns, and the widths that the
// month file gives each field, in MacJapanese bytes. Every other place that
// needs one of these numbers refers to it here.
namespace SlipLayout {
// Rows of a slip (of one date).
constexpr int kRows = 500;
// Columns of a slip row.
constexpr int kDebitAmount = 1;
constexpr int kDebitTitle = 2;
constexpr int kDescription = 3;
constexpr int kMark = 4;
constexpr int kCreditTitle = 5;
constexpr int kCreditAmount = 6;
constexpr int kDebitNumber = 8;
constexpr int kCreditNumber = 9;
// Columns of the grid a user sees.
constexpr int kVisibleColumns = 6;

// Field widths of a month-file record (each field takes one byte more, its
// length byte).
constexpr int kDateBytes = 10;
constexpr int kAmountFieldBytes = 14;
constexpr int kNumberBytes = 4;
constexpr int kTitleBytes = 12;
constexpr int kDescriptionBytes = 38;
constexpr int kMarkBytes = 6;
// An amount as the grid shows it: right-justified in one byte less than the
// file's field.
constexpr int kAmountBytes = 13;

// True when text holds nothing but half-width and full-width blanks (the
// space bar types the full-width one in Japanese input mode): such a cell
// counts as empty for storing, checking and saving alike.
inline bool isBlank(QStringView text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QChar(0x3000))
            return false;
    return true;
}
} // namespace SlipLayout
