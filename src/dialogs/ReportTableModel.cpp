/*
 * Exposes a ReportTable as a flat Qt table model. Row and column counts come from the table's rows
 * and columns, headers from the column captions, and alignment per column. setTable replaces the
 * whole table inside a model reset, so views reload everything.
 */
#include "dialogs/ReportTableModel.h"

void ReportTableModel::setTable(const ReportTable &table)
{
    beginResetModel();
    m_table = table;
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int ReportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.columns.size());
}

QVariant ReportTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_table.rows.size() || index.column() >= m_table.columns.size())
        return {};
    const ReportTable::Column &column = m_table.columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QStringList &row = m_table.rows.at(index.row());
        // A row shorter than the columns shows empty cells.
        const QString text = index.column() < row.size() ? row.at(index.column()) : QString();
        // An empty cell gives no tooltip rather than an empty one.
        return role == Qt::ToolTipRole && text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole:
        switch (column.align) {
        case ReportTable::Align::Right:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case ReportTable::Align::Centre:
            return int(Qt::AlignCenter);
        case ReportTable::Align::Left:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return {};
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_table.columns.size())
        return m_table.columns.at(section).caption;
    // Vertical headers and other roles get the base class's defaults.
    return QAbstractTableModel::headerData(section, orientation, role);
}
