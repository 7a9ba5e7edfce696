#pragma once

#include "controls/GridColumn.h"

#include <QList>

// The slip grid's columns as the main window sets them up: the window stores
// amounts and account titles itself, the grid stores descriptions and marks.
inline QList<GridColumn> slipGridColumns()
{
    using Entry = GridColumn::EntryRule;
    using Format = GridColumn::Format;
    return {
        {.width = 13, .header = QStringLiteral(" 借 方 金 額"), .entry = Entry::OwnerFills, .format = Format::Amount0},
        {.width = 12, .header = QStringLiteral(" 借 方 科 目"), .entry = Entry::OwnerFills},
        {.width = 36, .header = QStringLiteral("           適           用"), .entry = Entry::StoreOnReturn},
        {.width = 6, .entry = Entry::StoreOnReturn},
        {.width = 12, .header = QStringLiteral(" 貸 方 科 目"), .entry = Entry::OwnerFills},
        {.width = 13, .header = QStringLiteral(" 貸 方 金 額"), .entry = Entry::OwnerFills, .format = Format::Amount0},
    };
}
