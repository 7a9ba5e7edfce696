#include "report/ReportMonths.h"

#include "platform/FileErrors.h"
#include "platform/FileOps.h"
#include "storage/MonthFileNames.h"

#include <QDir>
#include <QFileInfo>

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
            if (first >= QDate(firstMonth.year(), firstMonth.month(), 1))
                break;
            if (QFileInfo::exists(MonthFileNames::paths(appFolder, first).slipFile))
                months.append(first);
        }
    }
    return months;
}

QList<QDate> monthsBetween(const QDate &first, const QDate &last)
{
    QList<QDate> months;
    QDate month(first.year(), first.month(), 1);
    const QDate end(last.year(), last.month(), 1);
    for (; month <= end; month = month.addMonths(1))
        months.append(month);
    return months;
}

MonthBytes read(const QString &appFolder, const QDate &month)
{
    MonthBytes result;
    result.month = QDate(month.year(), month.month(), 1);
    int error = 0;
    const FileOps::ReadStatus status =
        FileOps::readWhole(MonthFileNames::paths(appFolder, month).slipFile, &result.bytes, &error);
    if (status == FileOps::ReadStatus::Missing)
        return result;
    result.fileExists = true;
    if (status == FileOps::ReadStatus::Failed) {
        result.bytes.clear();
        result.unreadable = QStringLiteral("「%1」を読み込めません（%2）。")
                                .arg(MonthFileNames::slipFileName(month),
                                     FileErrors::reason(error, FileErrors::Access::Read));
    }
    return result;
}

QString rangeText(const QDate &firstMonth, const QDate &lastMonth)
{
    const auto text = [](const QDate &month) {
        return QStringLiteral("%1年%2月").arg(month.year()).arg(month.month());
    };
    if (firstMonth.year() == lastMonth.year() && firstMonth.month() == lastMonth.month())
        return text(firstMonth);
    return text(firstMonth) + QStringLiteral("〜") + text(lastMonth);
}

} // namespace ReportMonths
