#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// Read access to the slip grid's cells, rows 1..500 and columns 1..9, for the
// slip rules that need no window.
using CellReader = std::function<const QString &(int row, int column)>;

namespace SlipLayout {
// Rows of the slip grid.
constexpr int kRows = 500;
// Columns of a slip row.
constexpr int kDebitAmount = 1;
constexpr int kDebitTitle = 2;
constexpr int kDescription = 3;
constexpr int kMark = 4;
constexpr int kCreditTitle = 5;
constexpr int kCreditAmount = 6;
constexpr int kDebitCode = 8;
constexpr int kCreditCode = 9;
// MacJapanese bytes of an amount text in the grid.
constexpr int kAmountBytes = 13;
// MacJapanese bytes that the slip file keeps of a description.
constexpr int kDescriptionBytes = 38;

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
