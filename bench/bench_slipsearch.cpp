// Searching a year of full month files (12 × 15000 records, 12 × 2.4 MB)
// by text, account and amount. Beside it, the two cases where every record is
// decoded whole: a search that every row matches, and reading the year with
// MonthFile::readMonth without a filter (what a search would cost if it
// decoded every record before looking at it).

#include "platform/MacJapanese.h"
#include "storage/MonthFile.h"
#include "storage/MonthFileNames.h"
#include "storage/SlipSearch.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchFiles.h"

#include <benchmark/benchmark.h>

namespace {

using BenchFiles::counted;

constexpr int kRecords = 15000;
constexpr int kMonths = 12;
const QDate kFirstMonth(2001, 1, 1);
const QDate kLastMonth(2001, 12, 1);

struct Account
{
    QByteArray number;
    QString title;
};

const Account kAccounts[] = {{"101", QStringLiteral("現金")},     {"111", QStringLiteral("普通預金")},
                             {"401", QStringLiteral("売上")},     {"601", QStringLiteral("消耗品費")},
                             {"611", QStringLiteral("旅費交通費")}, {"201", QStringLiteral("買掛金")}};
const QString kDescriptions[] = {QStringLiteral("事務用品 第%1号"), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ 北町 %1"),
                                 QStringLiteral("ＡＢＣ商事 入金 %1"), QStringLiteral("交通費 %1")};

// Every record different: no text repeats, as the worst case for the search.
QByteArray record(const QDate &month, int index)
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

const YearFolder &year()
{
    static const YearFolder folder;
    return folder;
}

void searchYear(benchmark::State &state, const SlipSearch::Criteria &criteria)
{
    const YearFolder &folder = year();
    const SlipSearch search(criteria);
    qsizetype found = 0;
    for (auto _ : state) {
        found = 0;
        search.searchRange(folder.dir.path(), kFirstMonth, kLastMonth, [&found](const SlipSearch::MonthResult &month) {
            found += month.matches.size();
            return true;
        });
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
    state.SetItemsProcessed(state.iterations() * kMonths * kRecords);
}

void BM_SearchYearByText(benchmark::State &state)
{
    // Full-width letters against full-width, half-width against half-width
    // katakana: every description is folded.
    searchYear(state, {QStringLiteral("abc商事入金 1234"), {}, {}, {}});
}
BENCHMARK(BM_SearchYearByText)->Unit(benchmark::kMillisecond);

void BM_SearchYearByAccountTitle(benchmark::State &state)
{
    searchYear(state, {{}, QStringLiteral("旅費交通費"), {}, {}});
}
BENCHMARK(BM_SearchYearByAccountTitle)->Unit(benchmark::kMillisecond);

void BM_SearchYearByAccountNumber(benchmark::State &state)
{
    searchYear(state, {{}, QStringLiteral("611"), {}, {}});
}
BENCHMARK(BM_SearchYearByAccountNumber)->Unit(benchmark::kMillisecond);

void BM_SearchYearByAmountRange(benchmark::State &state)
{
    searchYear(state, {{}, {}, 2000.0, 2100.0});
}
BENCHMARK(BM_SearchYearByAmountRange)->Unit(benchmark::kMillisecond);

void BM_SearchYearByAllThree(benchmark::State &state)
{
    searchYear(state, {QStringLiteral("カブシキガイシャ"), QStringLiteral("現金"), 1000.0, 3000.0});
}
BENCHMARK(BM_SearchYearByAllThree)->Unit(benchmark::kMillisecond);

// Every row of the year matching: the search's own cost on top of reading.
void BM_SearchYearEveryRowMatching(benchmark::State &state)
{
    searchYear(state, {{}, {}, 0.0, 1e9});
}
BENCHMARK(BM_SearchYearEveryRowMatching)->Unit(benchmark::kMillisecond);

void BM_ReadYearEveryRecordDecoded(benchmark::State &state)
{
    const YearFolder &folder = year();
    for (auto _ : state) {
        for (QDate month = kFirstMonth; month <= kLastMonth; month = month.addMonths(1)) {
            const MonthFile::MonthContent content = MonthFile::readMonth(folder.dir.path(), month);
            if (content.records.size() != kRecords)
                state.SkipWithError("wrong number of records");
            benchmark::DoNotOptimize(content.records.constData());
        }
    }
    state.SetItemsProcessed(state.iterations() * kMonths * kRecords);
}
BENCHMARK(BM_ReadYearEveryRecordDecoded)->Unit(benchmark::kMillisecond);

// The least any search of the year must do: each month file's bytes, read once.
void BM_SearchFloorReadYearBytes(benchmark::State &state)
{
    const YearFolder &folder = year();
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (QDate month = kFirstMonth; month <= kLastMonth; month = month.addMonths(1))
            bytes += BenchFiles::readWhole(MonthFileNames::paths(folder.dir.path(), month).slipFile).size();
        if (bytes != qsizetype(kMonths) * kRecords * 160)
            state.SkipWithError("wrong number of bytes");
    }
    state.SetItemsProcessed(state.iterations() * kMonths * kRecords);
}
BENCHMARK(BM_SearchFloorReadYearBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
