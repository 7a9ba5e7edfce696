/*
 * Holds the matches of the current search for the dialog's table. clear resets the whole model,
 * and append adds one month's matches at the end with insert notifications, so the view grows row
 * by row during a search. data and headerData map each match to the eight columns in the order of
 * Column.
 */
#include "dialogs/SearchResults.h"

#include "text/Format.h"

void SearchResults::clear()
{
    beginResetModel();
    m_matches.clear();
    endResetModel();
}

void SearchResults::append(const QList<SlipSearch::Match> &matches)
{
    // Needed because an empty list would make beginInsertRows get a last row before its first.
    if (matches.isEmpty())
        return;
    const int first = int(m_matches.size());
    // With 5 rows shown and 3 matches added, rows 5 to 7 are announced.
    beginInsertRows({}, first, first + int(matches.size()) - 1);
    m_matches.append(matches);
    endInsertRows();
}

int SearchResults::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_matches.size());
}

int SearchResults::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SearchResults::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_matches.size())
        return {};
    // The row number and both amounts are right-aligned; every other column is left-aligned.
    const bool rightAligned = index.column() == Row || index.column() == DebitAmount || index.column() == CreditAmount;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (rightAligned ? Qt::AlignRight : Qt::AlignLeft));
    if (role != Qt::DisplayRole)
        return {};
    const SlipSearch::Match &m = m_matches.at(index.row());
    switch (index.column()) {
    case Date: return m.date;
    case Row: return m.rowNumber;
    // Amount cells go through Format::trimBlanks; the other texts are shown as the row holds them.
    case DebitAmount: return Format::trimBlanks(m.row.debitAmount);
    case DebitTitle: return m.row.debitTitle;
    case Description: return m.row.description;
    case Mark: return m.row.mark;
    case CreditTitle: return m.row.creditTitle;
    case CreditAmount: return Format::trimBlanks(m.row.creditAmount);
    default: return {};
    }
}

QVariant SearchResults::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList captions{QStringLiteral("日付"),     QStringLiteral("行"),
                                      QStringLiteral("借方金額"), QStringLiteral("借方科目"),
                                      QStringLiteral("適用"),     QStringLiteral("記号"),
                                      QStringLiteral("貸方科目"), QStringLiteral("貸方金額")};
    // A section past the eight captions gives an empty string.
    return captions.value(section);
}
