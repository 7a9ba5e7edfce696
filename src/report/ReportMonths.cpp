/*
 * Finds and reads the slip files the reports need. monthsBefore lists the months before the range
 * that have a slip file, scanning the data folder's four-digit year folders in ascending order.
 * readInPieces opens one month's file and hands its bytes to a callback in blocks, turning open or
 * read errors into a Japanese sentence. rangeText writes a range as year-and-month text.
 */
#include "report/ReportMonths.h"

#include "platform/FileErrors.h"
#include "platform/FileOps.h"
#include "storage/MonthFileNames.h"
#include "storage/SlipRecord.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace ReportMonths {

QList<QDate> monthsBefore(const QString &appFolder, const QDate &firstMonth)
{
    const QString dataFolder = MonthFileNames::paths(appFolder, firstMonth).dataFolder;
    QList<int> years;
    const QStringList names = QDir(dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool isNumber = false;
        const int year = name.toInt(&isNumber);
        // A year folder's name is its four digits; anything else there is not ours.
        if (isNumber && name.size() == 4 && year <= firstMonth.year())
            years.append(year);
    }
    std::sort(years.begin(), years.end());
    QList<QDate> months;
    for (const int year : years) {
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            // The range's own year stops at its first month: with a range starting in April, that
            // year adds only January to March.
            if (first >= QDate(firstMonth.year(), firstMonth.month(), 1))
                break;
            if (QFileInfo::exists(MonthFileNames::paths(appFolder, first).slipFile))
                months.append(first);
        }
    }
    return months;
}

Reading readInPieces(const QString &appFolder, const QDate &month,
                     const std::function<void(QByteArrayView piece)> &take)
{
    Reading reading;
    int error = 0;
    const int fd = FileOps::openForReading(MonthFileNames::paths(appFolder, month).slipFile, &error);
    // Only a missing file (ENOENT) counts as absent; any other open failure marks the file as
    // existing so that it is reported.
    if (fd < 0 && error == ENOENT)
        return reading;
    reading.fileExists = true;
    // 400 records: small enough to stay in the processor's cache between
    // the copy from the file and the look at each record.
    constexpr qsizetype kPiece = 400 * SlipRecord::Size;
    if (fd >= 0) {
        // A successful read clears any error code left by the open.
        if (FileOps::readInBlocks(fd, kPiece, take, &error))
            error = 0;
    } else if (error == 0) {
        // An open failure with no error code is reported as EIO, so the sentence always has a
        // reason.
        error = EIO;
    }
    if (error != 0)
        reading.unreadable = QStringLiteral("「%1」を読み込めません（%2）。")
                                 .arg(MonthFileNames::slipFileName(month),
                                      FileErrors::reason(error, FileErrors::Access::Read));
    return reading;
}

QString rangeText(const QDate &firstMonth, const QDate &lastMonth)
{
    const auto text = [](const QDate &month) {
        return QStringLiteral("%1年%2月").arg(month.year()).arg(month.month());
    };
    // When both bounds share a year and month, the text is one month alone, without the range
    // sign.
    if (firstMonth.year() == lastMonth.year() && firstMonth.month() == lastMonth.month())
        return text(firstMonth);
    return text(firstMonth) + QStringLiteral("〜") + text(lastMonth);
}

} // namespace ReportMonths
