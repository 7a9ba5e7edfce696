// The reports over a year of full month files (12 × 15000 records, 12 ×
// 2.4 MB): the totals of every account, and the ledger of the busiest
// account (a third of all rows), each beside one plain read of the same
// bytes. The ledger decodes a line's texts only when they are shown; the
// last benchmark decodes every line's texts too, as printing or exporting
// the whole ledger does.

#include "platform/MacJapanese.h"
#include "report/AccountLedger.h"
#include "report/AccountTotals.h"
#include "storage/MonthFileNames.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchFiles.h"
#include "BenchYear.h"

#include <benchmark/benchmark.h>

namespace {

using namespace BenchYear;

void BM_TotalsYear(benchmark::State &state)
{
    const YearFolder &folder = year();
    qsizetype accounts = 0;
    for (auto _ : state) {
        const AccountTotals totals = AccountTotals::compute(folder.dir.path(), kFirstMonth, kLastMonth);
        accounts = totals.lines().size();
        if (totals.debitTotal() != totals.creditTotal() || !totals.problems().isEmpty())
            state.SkipWithError("the year does not balance");
        benchmark::DoNotOptimize(accounts);
    }
    state.counters["accounts"] = double(accounts);
    state.SetItemsProcessed(state.iterations() * kMonths * kRecords);
}
BENCHMARK(BM_TotalsYear)->Unit(benchmark::kMillisecond);

void BM_LedgerYearBusiestAccount(benchmark::State &state)
{
    const YearFolder &folder = year();
    int lines = 0;
    for (auto _ : state) {
        const AccountLedger ledger =
            AccountLedger::compute(folder.dir.path(), QStringLiteral("101"), QString(), kFirstMonth, kLastMonth);
        lines = ledger.count();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.SetItemsProcessed(state.iterations() * kMonths * kRecords);
}
BENCHMARK(BM_LedgerYearBusiestAccount)->Unit(benchmark::kMillisecond);

void BM_LedgerYearBusiestAccountEveryText(benchmark::State &state)
{
    const YearFolder &folder = year();
    for (auto _ : state) {
        const AccountLedger ledger =
            AccountLedger::compute(folder.dir.path(), QStringLiteral("101"), QString(), kFirstMonth, kLastMonth);
        qsizetype characters = 0;
        for (int i = 0; i < ledger.count(); ++i)
            characters += ledger.date(i).size() + ledger.counterpart(i).size() + ledger.description(i).size()
                + ledger.mark(i).size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * kMonths * kRecords);
}
BENCHMARK(BM_LedgerYearBusiestAccountEveryText)->Unit(benchmark::kMillisecond);

// The least either report must do: each month file's bytes, read once.
void BM_ReportsFloorReadYearBytes(benchmark::State &state)
{
    const YearFolder &folder = year();
    for (auto _ : state) {
        if (readYearOnce(folder) != qsizetype(kMonths) * kRecords * 160)
            state.SkipWithError("wrong number of bytes");
    }
    state.SetItemsProcessed(state.iterations() * kMonths * kRecords);
}
BENCHMARK(BM_ReportsFloorReadYearBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
