#pragma once

#include "storage/SettingsFiles.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

// What the description editor works on: the description panel's 45 cells as
// the rows of a list, counted down each panel column (rows 1-15 are panel
// column 1, rows 16-30 column 2, rows 31-45 column 3). A row holds the
// description, its colour choice (0..8, or -1 when it has none the editor
// knows) and its code. Rows are counted from 1; row 0 is "no row chosen".
class DescriptionSheet
{
public:
    static constexpr int kRows = SettingsFiles::kDescriptionRecords;
    static constexpr int kColourChoices = 9;
    // The list's columns: description, colour caption, code, and a hidden
    // column with the choice in decimal.
    static constexpr int kTextColumn = 1;
    static constexpr int kColourColumn = 2;
    static constexpr int kCodeColumn = 3;
    static constexpr int kChoiceColumn = 4;

    struct Row
    {
        QString text;
        QString code;
        // The panel's colour index (choice + 1) as the row came or was last
        // registered; an index the editor does not know is kept as it is, so
        // that it goes back to the panel unchanged.
        int colourIndex = 0;

        // 0..8, or -1 when the index names no colour choice.
        int colourChoice() const;
        bool isEmpty() const { return text.isEmpty(); }
    };

    // An empty sheet: 45 empty rows.
    DescriptionSheet();

    // The rows from the panel's cells in row order (cell k is row k + 1). A
    // cell with an empty caption gives an empty row; missing cells give empty
    // rows and cells past the 45th are ignored.
    static DescriptionSheet fromCells(const QList<SettingsFiles::DescriptionCell> &cells);

    // The 45 cells for the panel in row order. A row with a description gives
    // its caption, colour index and code; an empty row gives an empty cell
    // (no caption, colour index 0, no code), which takes the description off
    // the panel.
    QList<SettingsFiles::DescriptionCell> toCells() const;

    // The panel cell of a row, as QPoint(column, row); (0, 0) outside 1..45.
    static QPoint panelCellOfRow(int row);

    // The caption of a colour choice: 0 "シアン" ... 8 "薄い灰色"; empty for
    // anything else.
    static QString colourCaption(int choice);

    // Row 1..45; an empty row for any other number.
    const Row &row(int row) const;

    // What the list shows for a row: column 1 the description, 2 the caption
    // of its colour choice, 3 the code, 4 the choice in decimal ("0".."8").
    // An empty row, and a row without a valid choice in columns 2 and 4,
    // show empty text.
    QString listText(int row, int column) const;

    // Puts a description in a row: sets text and code, and the colour choice
    // when one is given (no choice, or one outside 0..8, keeps the row's).
    // Refused (false, nothing changes) when the row is not 1..45 or the text
    // is empty.
    bool registerDescription(int row, const QString &text, const QString &code, std::optional<int> choice);

    // Empties a row. Refused (false) when the row is not 1..45.
    bool removeDescription(int row);

    static bool isRow(int row) { return row >= 1 && row <= kRows; }

private:
    QList<Row> m_rows;
};
