// A year of full month files for the benchmarks that read whole months
// (search, reports): 12 files of 15000 records, 2.4 MB each, built once per
// process in a temporary folder.
#pragma once

#include "platform/MacJapanese.h"
#include "storage/MonthFileNames.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchFiles.h"

namespace BenchYear {

using BenchFiles::counted;

inline constexpr int kRecords = 15000;
inline constexpr int kMonths = 12;
inline const QDate kFirstMonth(2001, 1, 1);
inline const QDate kLastMonth(2001, 12, 1);

struct Account
{
    QByteArray number;
    QString title;
};

inline const Account kAccounts[] = {{"101", QStringLiteral("現金")},     {"111", QStringLiteral("普通預金")},
                             {"401", QStringLiteral("売上")},     {"601", QStringLiteral("消耗品費")},
                             {"611", QStringLiteral("旅費交通費")}, {"201", QStringLiteral("買掛金")}};
inline const QString kDescriptions[] = {QStringLiteral("事務用品 第%1号"), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ 北町 %1"),
                                 QStringLiteral("ＡＢＣ商事 入金 %1"), QStringLiteral("交通費 %1")};

// Every record different: no text repeats, as the worst case for a search.
inline QByteArray record(const QDate &month, int index)
{
    const QByteArray date = QDate(month.year(), month.month(), 1 + index % 28).toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
    const QByteArray amount = QByteArray::number(1000 + index % 5000);
    const Account &debit = kAccounts[index % 6];
    const Account &credit = kAccounts[(index / 6) % 6];
    const QString description = kDescriptions[index % 4].arg(index);
    return counted(date, 10) + counted(amount, 14) + counted(debit.number, 4)
        + counted(MacJapanese::encode(debit.title), 12) + counted(MacJapanese::encode(description), 38)
        + counted(index % 10 == 0 ? "A1" : "", 6) + counted(credit.number, 4)
        + counted(MacJapanese::encode(credit.title), 12) + counted(amount, 14) + counted("1", 2)
        + counted("", 31) + counted("\r", 1);
}

struct YearFolder
{
    QTemporaryDir dir;

    YearFolder()
    {
        for (QDate month = kFirstMonth; month <= kLastMonth; month = month.addMonths(1)) {
            const MonthFileNames::Paths paths = MonthFileNames::paths(dir.path(), month);
            QDir().mkpath(paths.yearFolder);
            QByteArray bytes;
            bytes.reserve(kRecords * 160);
            for (int i = 0; i < kRecords; ++i)
                bytes += record(month, i);
            QFile file(paths.slipFile);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
    }
};

inline const YearFolder &year()
{
    static const YearFolder folder;
    return folder;
}

// The least any reader of the whole year must do: each month file's bytes,
// read once. The bytes read, which are those of the year when all went well.
inline qsizetype readYearOnce(const YearFolder &folder)
{
    qsizetype bytes = 0;
    for (QDate month = kFirstMonth; month <= kLastMonth; month = month.addMonths(1))
        bytes += BenchFiles::readWhole(MonthFileNames::paths(folder.dir.path(), month).slipFile).size();
    return bytes;
}

} // namespace BenchYear
