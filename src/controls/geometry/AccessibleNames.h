#pragma once

#include <QDate>
#include <QString>

// The names by which this program's own controls and their parts are read
// out by assistive technology (a screen reader).
namespace AccessibleNames {

// The name of a grid column: given when there is one, else its header
// without the blanks that space it out on the screen (" 借 方 金 額" is
// "借方金額").
QString columnName(const QString &header, const QString &given);

// The edit field over a cell: its column's name and its row (from 1),
// "借方金額 3行目"; the row alone for a column without a name.
QString editedCell(const QString &columnName, int row);

// A day of the calendar, "2001年9月3日", and a month, "2001年9月"; empty for
// a day that does not exist.
QString day(const QDate &date);
QString month(int year, int month);

} // namespace AccessibleNames
