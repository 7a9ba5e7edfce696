/*
 * Keeps the 45 description rows in a list indexed from 0, while every public method takes the
 * 1-based row number and subtracts one once isRow has checked it. fromCells and toCells convert
 * whole panel contents to and from rows; registerDescription and removeDescription edit single
 * rows; listText and colourCaption format rows for display.
 */
#include "storage/DescriptionSheet.h"

namespace {
// Indexed by colour choice, which is the panel's colour index minus one.
const QString kColourCaptions[DescriptionSheet::kColourChoices] = {
    QStringLiteral("シアン"), QStringLiteral("オレンジ"), QStringLiteral("きみどり"),
    QStringLiteral("みずいろ"), QStringLiteral("きいろ"), QStringLiteral("ぴんく"),
    QStringLiteral("グレー"), QStringLiteral("赤"), QStringLiteral("薄い灰色"),
};

bool isChoice(int choice) { return choice >= 0 && choice < DescriptionSheet::kColourChoices; }
} // namespace

int DescriptionSheet::Row::colourChoice() const
{
    // Compared before subtracting: a damaged file may hold any number.
    return colourIndex >= 1 && colourIndex <= kColourChoices ? colourIndex - 1 : -1;
}

DescriptionSheet::DescriptionSheet() : m_rows(kRows) {}

DescriptionSheet DescriptionSheet::fromCells(const QList<SettingsFiles::DescriptionCell> &cells)
{
    DescriptionSheet sheet;
    const int count = qMin(int(cells.size()), kRows);
    for (int k = 0; k < count; ++k) {
        const SettingsFiles::DescriptionCell &cell = cells.at(k);
        // A cell without a caption is no description, whatever else it holds.
        if (cell.text.isEmpty())
            continue;
        // Cell k fills m_rows[k], the slot of row k + 1.
        sheet.m_rows[k] = Row{cell.text, cell.code, cell.colourIndex};
    }
    return sheet;
}

QList<SettingsFiles::DescriptionCell> DescriptionSheet::toCells() const
{
    QList<SettingsFiles::DescriptionCell> cells;
    cells.reserve(kRows);
    for (const Row &row : m_rows) {
        // An empty row writes colour index 0 whatever it held; a filled row passes on an unknown
        // index as it is.
        if (row.isEmpty())
            cells.append(SettingsFiles::DescriptionCell{QString(), 0, QString()});
        else
            cells.append(SettingsFiles::DescriptionCell{row.text, row.colourIndex, row.code});
    }
    return cells;
}

QPoint DescriptionSheet::panelCellOfRow(int row)
{
    if (!isRow(row))
        return QPoint(0, 0);
    return SettingsFiles::panelCell(row, SettingsFiles::kPanelRows);
}

QString DescriptionSheet::colourCaption(int choice)
{
    return isChoice(choice) ? kColourCaptions[choice] : QString();
}

const DescriptionSheet::Row &DescriptionSheet::row(int row) const
{
    // A shared empty row, so an out-of-range number still returns a valid reference.
    static const Row empty;
    return isRow(row) ? m_rows.at(row - 1) : empty;
}

QString DescriptionSheet::listText(int rowNumber, int column) const
{
    const Row &r = row(rowNumber);
    if (r.isEmpty())
        return QString();
    const int choice = r.colourChoice();
    switch (column) {
    case kTextColumn: return r.text;
    case kColourColumn: return colourCaption(choice);
    case kCodeColumn: return r.code;
    case kChoiceColumn: return choice >= 0 ? QString::number(choice) : QString();
    default: return QString();
    }
}

bool DescriptionSheet::registerDescription(int row, const QString &text, const QString &code,
                                           std::optional<int> choice)
{
    if (!isRow(row) || text.isEmpty())
        return false;
    Row &r = m_rows[row - 1];
    r.text = text;
    r.code = code;
    // Stored as index choice + 1, so choice 8 is kept as 9.
    if (choice && isChoice(*choice))
        r.colourIndex = *choice + 1;
    return true;
}

bool DescriptionSheet::removeDescription(int row)
{
    if (!isRow(row))
        return false;
    // Resetting the whole row also clears the code and sets the colour index back to 0.
    m_rows[row - 1] = Row();
    return true;
}
