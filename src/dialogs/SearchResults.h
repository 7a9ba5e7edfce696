#pragma once

#include "storage/SlipSearch.h"

#include <QAbstractTableModel>
#include <QList>

// The rows a search found, as the search dialog's table shows them: date,
// row, then the slip's six columns. Rows are added month by month, in the
// order they are to be shown.
class SearchResults : public QAbstractTableModel
{
public:
    enum Column { Date, Row, DebitAmount, DebitTitle, Description, Mark, CreditTitle, CreditAmount, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void clear();
    void append(const QList<SlipSearch::Match> &matches);
    // The match shown in row (from 0); row must be below rowCount().
    const SlipSearch::Match &match(int row) const { return m_matches.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<SlipSearch::Match> m_matches;
};
