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
#include "BenchYear.h"

#include <benchmark/benchmark.h>

namespace {

using namespace BenchYear;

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
        if (readYearOnce(folder) != qsizetype(kMonths) * kRecords * 160)
            state.SkipWithError("wrong number of bytes");
    }
    state.SetItemsProcessed(state.iterations() * kMonths * kRecords);
}
BENCHMARK(BM_SearchFloorReadYearBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
