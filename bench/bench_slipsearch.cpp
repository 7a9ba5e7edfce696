// Searching a year of full month files (12 × 15000 records, 12 × 2.4 MB)
// by text, account and amount. Beside it, the two cases where every record is
// decoded whole: a search that every row matches, and reading the year with
// MonthFile::readMonth without a filter (what a search would cost if it
// decoded every record before looking at it).

#include "platform/MacJapanese.h"
#include "storage/MonthFile.h"
#include "storage/MonthFileNames.h"
#include "storage/SlipRecord.h"
#include "storage/SlipSearch.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchFiles.h"
#include "BenchYear.h"
#include "PairedRatio.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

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

// The text of BM_SearchYearByText and its bounds of BM_SearchYearByAmountRange,
// shared by the paired and the scaling benchmarks.
const QString kText = QStringLiteral("abc商事入金 1234");
constexpr double kAmountFrom = 2000.0;
constexpr double kAmountTo = 2100.0;

// The year's matches, counted.
qsizetype searchYearOnce(const SlipSearch &search, const QString &folder)
{
    qsizetype found = 0;
    search.searchRange(folder, kFirstMonth, kLastMonth, [&found](const SlipSearch::MonthResult &month) {
        found += month.matches.size();
        return true;
    });
    return found;
}

// The floor of a text search: each month file read once, and the query's
// bytes as the file stores them found with memmem over the whole file.
qsizetype memmemYear(const QString &folder, const QByteArray &needle)
{
    qsizetype found = 0;
    for (QDate month = kFirstMonth; month <= kLastMonth; month = month.addMonths(1)) {
        const QByteArray bytes = BenchFiles::readWhole(MonthFileNames::paths(folder, month).slipFile);
        const char *at = bytes.constData();
        const char *end = at + bytes.size();
        while (const void *hit = ::memmem(at, size_t(end - at), needle.constData(), size_t(needle.size()))) {
            ++found;
            at = static_cast<const char *>(hit) + 1;
        }
    }
    return found;
}

// The integer of an amount field's text: blanks, digits and commas.
long long amountOf(const char *text)
{
    long long value = 0;
    for (int i = 0; i < SlipRecord::AmountWidth; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    }
    return value;
}

// The floor of an amount search: each month file read once, and the two
// amount fields of every record parsed into integers and compared with the range.
qsizetype amountYear(const QString &folder)
{
    constexpr qsizetype debitAmount = SlipRecord::DateSize + 1;
    constexpr qsizetype creditAmount = debitAmount + SlipRecord::AmountWidth + 1 + SlipRecord::NumberWidth + 1
        + SlipRecord::TitleWidth + 1 + SlipRecord::DescriptionWidth + 1 + SlipRecord::MarkWidth + 1
        + SlipRecord::NumberWidth + 1 + SlipRecord::TitleWidth + 1 + 1;
    const auto within = [](long long value) { return value >= kAmountFrom && value <= kAmountTo; };
    qsizetype found = 0;
    for (QDate month = kFirstMonth; month <= kLastMonth; month = month.addMonths(1)) {
        const QByteArray bytes = BenchFiles::readWhole(MonthFileNames::paths(folder, month).slipFile);
        for (qsizetype at = 0; at + SlipRecord::Size <= bytes.size(); at += SlipRecord::Size) {
            const char *record = bytes.constData() + at;
            if (within(amountOf(record + debitAmount)) || within(amountOf(record + creditAmount)))
                ++found;
        }
    }
    return found;
}

void BM_SearchTextVsFloor(benchmark::State &state)
{
    const YearFolder &folder = year();
    const QByteArray needle = MacJapanese::encode(SlipSearch::folded(kText));
    qsizetype found = 0;
    PairedRatio::measure(
        state, [&] { found = searchYearOnce(SlipSearch({kText, {}, {}, {}}), folder.dir.path()); },
        [&] { benchmark::DoNotOptimize(memmemYear(folder.dir.path(), needle)); });
    state.counters["found"] = double(found);
}
BENCHMARK(BM_SearchTextVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SearchAmountVsFloor(benchmark::State &state)
{
    const YearFolder &folder = year();
    qsizetype found = 0;
    qsizetype floorFound = 0;
    PairedRatio::measure(
        state, [&] { found = searchYearOnce(SlipSearch({{}, {}, kAmountFrom, kAmountTo}), folder.dir.path()); },
        [&] { floorFound = amountYear(folder.dir.path()); });
    if (found != floorFound)
        state.SkipWithError("the search and its floor found different rows");
    state.counters["found"] = double(found);
}
BENCHMARK(BM_SearchAmountVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A year of state.range(0) records a month, made once per size for the
// whole process (the largest is about 290 MB in a temporary folder).
const QString &scaledYear(int records)
{
    struct Folder
    {
        QTemporaryDir dir;
        QString path;
    };
    static std::map<int, std::unique_ptr<Folder>> folders;
    std::unique_ptr<Folder> &folder = folders[records];
    if (!folder) {
        folder = std::make_unique<Folder>();
        folder->path = folder->dir.path();
        // The first month made record by record; the others are its copy
        // with their month in the dates ("2001/MM/dd": bytes 6 and 7 of the date).
        QByteArray bytes;
        bytes.reserve(qsizetype(records) * SlipRecord::Size);
        for (int i = 0; i < records; ++i)
            bytes += record(kFirstMonth, i);
        for (QDate month = kFirstMonth; month <= kLastMonth; month = month.addMonths(1)) {
            const QByteArray monthDigits = QByteArray::number(month.month()).rightJustified(2, '0');
            for (qsizetype at = 0; at < bytes.size(); at += SlipRecord::Size) {
                bytes[at + 6] = monthDigits[0];
                bytes[at + 7] = monthDigits[1];
            }
            const MonthFileNames::Paths paths = MonthFileNames::paths(folder->path, month);
            QDir().mkpath(paths.yearFolder);
            QFile file(paths.slipFile);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                folder->path.clear();
        }
    }
    return folder->path;
}

void scaledSearch(benchmark::State &state, const SlipSearch::Criteria &criteria)
{
    const QString &folder = scaledYear(int(state.range(0)));
    if (folder.isEmpty()) {
        state.SkipWithError("the year could not be written");
        return;
    }
    qsizetype found = 0;
    for (auto _ : state)
        found = searchYearOnce(SlipSearch(criteria), folder);
    state.counters["found"] = double(found);
    state.SetItemsProcessed(state.iterations() * kMonths * state.range(0));
}

// The least a search of the scaled year does: each month file read once, a
// block at a time as the search reads it, nothing looked at. The searches'
// growth from one size to the next is read beside this floor's: where the
// smaller years fit the processor's last cache and the largest does not,
// reading alone grows faster than the records.
void BM_ScaleFloor_ReadYear(benchmark::State &state)
{
    const QString &folder = scaledYear(int(state.range(0)));
    if (folder.isEmpty()) {
        state.SkipWithError("the year could not be written");
        return;
    }
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (QDate month = kFirstMonth; month <= kLastMonth; month = month.addMonths(1))
            MonthFile::readMonthInBlocks(folder, month, [&bytes](QByteArrayView block) { bytes += block.size(); });
        benchmark::DoNotOptimize(bytes);
    }
    if (bytes != qsizetype(kMonths) * state.range(0) * SlipRecord::Size)
        state.SkipWithError("wrong number of bytes");
    state.SetItemsProcessed(state.iterations() * kMonths * state.range(0));
}
BENCHMARK(BM_ScaleFloor_ReadYear)->Arg(1500)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_Scale_SearchText(benchmark::State &state)
{
    scaledSearch(state, {kText, {}, {}, {}});
}
BENCHMARK(BM_Scale_SearchText)->Arg(1500)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_Scale_SearchAmount(benchmark::State &state)
{
    scaledSearch(state, {{}, {}, kAmountFrom, kAmountTo});
}
BENCHMARK(BM_Scale_SearchAmount)->Arg(1500)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_Scale_SearchAccount(benchmark::State &state)
{
    scaledSearch(state, {{}, QStringLiteral("旅費交通費"), {}, {}});
}
BENCHMARK(BM_Scale_SearchAccount)->Arg(1500)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
