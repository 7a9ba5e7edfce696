#pragma once

#include "slip/SlipRow.h"

#include <QList>
#include <QString>

// The slip of the working date: rows 1..500, as the grid shows them and as
// the check, the totals, the save, the import and printing read them. Row and
// column numbers are the grid's (SlipLayout); reads outside the slip give an
// empty text and writes there are ignored.
class Slip
{
public:
    Slip();

    const SlipRow &row(int row) const;
    void setRow(int row, const SlipRow &value);

    // The text of a column of SlipLayout (1..6, 8, 9); empty for a column
    // that holds nothing.
    const QString &text(int row, int column) const;
    void setText(int row, int column, const QString &text);

    // Every row empty, with no record bytes behind it.
    void clear();
    // The rows of another state of this slip (rows() of it); ignored unless
    // there are kRows of them.
    void assign(const QList<SlipRow> &rows);

    // True when the row holds no text.
    bool isEmptyRow(int row) const;
    // An empty row before row, the rows from it on moving one down. Refused
    // (false, nothing moved) when the last row holds anything: no row is
    // pushed out of the slip.
    bool insertRow(int row);
    // Removes row, the rows after it moving one up; the last row is empty.
    bool removeRow(int row);

    // Rows 1..500, row 1 first.
    const QList<SlipRow> &rows() const { return m_rows; }

private:
    QString *field(int row, int column);

    QList<SlipRow> m_rows;
};
