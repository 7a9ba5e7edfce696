#pragma once

#include <QString>

#include <functional>

// Read access to the slip grid's cells, rows 1..500 and columns 1..9, for the
// slip rules that need no window.
using CellReader = std::function<const QString &(int row, int column)>;

namespace SlipGrid {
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
} // namespace SlipGrid
