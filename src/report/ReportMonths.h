#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// The month files a report reads: those of its range and, for what is
// brought forward, every earlier one the folder holds.
//
// appFolder is the disk path of the application folder. Months are given as
// the first day of the month. Nothing here creates a folder or a file.
namespace ReportMonths {

// The months before firstMonth whose slip files exist, oldest first.
QList<QDate> monthsBefore(const QString &appFolder, const QDate &firstMonth);

// How reading a month file went.
struct Reading
{
    bool fileExists = false;
    // Empty unless the file exists but could not be read whole: the
    // Japanese sentence that names it and says why.
    QString unreadable;
};

// Reads the slip file of month in pieces of whole records (the last may be
// shorter) into one small buffer, handing each piece to take as it comes:
// a report looks at every record once and keeps none of the bytes.
Reading readInPieces(const QString &appFolder, const QDate &month,
                     const std::function<void(QByteArrayView piece)> &take);

// "2001年9月〜2001年10月", or "2001年9月" for a range of one month.
QString rangeText(const QDate &firstMonth, const QDate &lastMonth);

} // namespace ReportMonths
