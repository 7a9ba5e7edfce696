#pragma once

#include <QString>

// One column of a grid control as its owner sets it up.
struct GridColumn
{
    // What the keys do in the column. The arrows and Return move in every column.
    enum class EntryRule {
        StoreOnReturn,  // Return stores the field's text into the cell as it stands
        OwnerFills,     // Return stores nothing: the owner decides what typing becomes
        NavigationOnly, // typing is refused, and Return stores nothing
    };
    // How the column's text is drawn and loaded into the edit field.
    enum class Format {
        Text,    // drawn from the column's left edge; the field gets it trimmed of blanks
        Amount0, // amounts with 0, 1 or 2 decimals: drawn whole inside the column,
        Amount1, // and the field gets them without thousands separators
        Amount2,
    };

    // Room for text, in column units (a unit is a half-width character of the
    // grid's font). The column is one unit wider: the gap before its line.
    // Widths past 9999 units count as 9999.
    int width = 0;
    QString header = {};
    EntryRule entry = EntryRule::OwnerFills;
    Format format = Format::Text;
    // A hidden column takes no room at all: it keeps texts the owner reads
    // back from the grid without showing them.
    bool hidden = false;
    // What assistive technology calls the column; empty: its header without
    // the blanks that space it out (AccessibleNames::columnName).
    QString name = {};
};
