/*
 * Builds the Japanese strings read out for this program's grid columns, edited cells and calendar
 * days and months, from their arguments alone.
 */
#include "controls/geometry/AccessibleNames.h"

namespace AccessibleNames {

QString columnName(const QString &header, const QString &given)
{
    if (!given.isEmpty())
        return given;
    QString name = header;
    name.remove(QLatin1Char(' '));
    // The ideographic space is removed along with the ASCII space.
    name.remove(QChar(0x3000));
    return name;
}

QString editedCell(const QString &columnName, int row)
{
    const QString rowName = QStringLiteral("%1行目").arg(row);
    // A column without a name gives the row alone: row 3 reads "3行目".
    return columnName.isEmpty() ? rowName : columnName + QLatin1Char(' ') + rowName;
}

QString day(const QDate &date)
{
    // An invalid date gives an empty name rather than a bogus date.
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString month(int year, int month) { return QStringLiteral("%1年%2月").arg(year).arg(month); }

} // namespace AccessibleNames
