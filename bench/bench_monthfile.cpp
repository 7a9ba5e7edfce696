// Saving one date into a full month file (15000 records, 2.4 MB) and loading
// a date from it, each beside its floor: the least work any save or load of
// that file must do. The same two in memory, without the file: what the
// records alone cost. The load and the save again at a tenth of that month
// and at ten times it (BM_Scale_*), to show how they grow with the month.

#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/MacJapanese.h"
#include "storage/MonthFile.h"
#include "storage/MonthFileNames.h"
#include "storage/MonthRecords.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "BenchFiles.h"
#include "PairedRatio.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using BenchFiles::counted;

const QDate kDate(2001, 9, 3);
constexpr int kDays = 30;
constexpr int kRecords = 15000;

QByteArray record(int day, int index)
{
    const QByteArray date = QStringLiteral("2001/09/%1").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
    const QByteArray amount = QByteArray::number(1000 + index);
    return counted(date, 10) + counted(amount, 14) + counted("101", 4)
        + counted(MacJapanese::encode(QStringLiteral("現金")), 12)
        + counted(MacJapanese::encode(QStringLiteral("事務用品 第%1号").arg(index)), 38)
        + counted("", 6) + counted("401", 4) + counted(MacJapanese::encode(QStringLiteral("売上")), 12)
        + counted(amount, 14) + counted("1", 2) + counted("", 31) + counted("\r", 1);
}

// A month of records records, recordsOfDate of them of 2001/09/03 spread
// evenly, the others spread over the other days of the month.
QByteArray monthOf(int records, int recordsOfDate)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(records) * 160);
    const int spacing = records / recordsOfDate;
    int otherDay = 0;
    for (int i = 0; i < records; ++i) {
        if (i % spacing == 0 && i / spacing < recordsOfDate) {
            bytes += record(3, i);
            continue;
        }
        otherDay = otherDay % kDays + 1;
        if (otherDay == 3)
            otherDay = 4;
        bytes += record(otherDay, i);
    }
    return bytes;
}

QByteArray fullMonth(int recordsOfDate) { return monthOf(kRecords, recordsOfDate); }

QList<SlipRow> gridRows(int count)
{
    QList<SlipRow> rows;
    for (int i = 0; i < count; ++i) {
        const QString amount = QStringLiteral("%1").arg(QStringLiteral("%L1").arg(5000 + i), 13);
        rows.append({amount, QString(), QStringLiteral("普通預金"),
                     QStringLiteral("振込手数料 %1").arg(i), QString(), QString(),
                     QStringLiteral("現金"), amount});
    }
    return rows;
}

QString accountNumber(const QString &title)
{
    static const QHash<QString, QString> numbers{{QStringLiteral("現金"), QStringLiteral("101")},
                                                 {QStringLiteral("普通預金"), QStringLiteral("111")},
                                                 {QStringLiteral("売上"), QStringLiteral("401")}};
    return numbers.value(title);
}

struct MonthFolder
{
    QTemporaryDir dir;
    MonthFileNames::Paths paths;

    explicit MonthFolder(int recordsOfDate, int records = kRecords)
    {
        paths = MonthFileNames::paths(dir.path(), kDate);
        QDir().mkpath(paths.yearFolder);
        QFile file(paths.slipFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(monthOf(records, recordsOfDate));
    }
};

// The date of the scaling benchmarks is a full slip.
constexpr int kScaleRowsOfDate = 500;

// A month of records records for the scaling benchmarks of one kind (load,
// save), made once per process: the largest is 24 MB.
const MonthFolder &scaledMonth(const char *kind, int records)
{
    static std::map<std::pair<QByteArray, int>, std::unique_ptr<MonthFolder>> folders;
    std::unique_ptr<MonthFolder> &folder = folders[{QByteArray(kind), records}];
    if (!folder)
        folder = std::make_unique<MonthFolder>(kScaleRowsOfDate, records);
    return *folder;
}

// Copies the file's bytes into a new file beside it and renames that over
// it; with synced, flushes the data and the folder as a save must.
void copyAndRenameOver(const MonthFolder &month, bool synced)
{
    const QByteArray bytes = BenchFiles::readWhole(month.paths.slipFile);
    const QByteArray buffer = QFile::encodeName(month.paths.bufferFile);
    const int fd = ::open(buffer.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
    if (synced)
        ::fdatasync(fd);
    ::close(fd);
    ::rename(buffer.constData(), QFile::encodeName(month.paths.slipFile).constData());
    if (synced) {
        const int folder = ::open(QFile::encodeName(month.paths.yearFolder).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(folder);
        ::close(folder);
    }
}

void BM_SaveDateIntoFullMonth(benchmark::State &state)
{
    MonthFolder month(int(state.range(0)));
    const QList<SlipRow> rows = gridRows(int(state.range(0)));
    // The first save moves the date's records to the end; later ones write
    // the same bytes again, as a save on every change of date does.
    MonthFile::save(month.dir.path(), kDate, rows, accountNumber);
    for (auto _ : state) {
        const MonthFile::SaveResult result = MonthFile::save(month.dir.path(), kDate, rows, accountNumber);
        if (!result.ok)
            state.SkipWithError(qPrintable(result.message));
    }
    state.SetBytesProcessed(state.iterations() * kRecords * 160);
}
// The argument is the number of rows of the date: a full slip and a usual one.
BENCHMARK(BM_SaveDateIntoFullMonth)->Arg(500)->Arg(20)->Unit(benchmark::kMillisecond);

// A save that changes the slip, as after keying: the date's rows differ from
// the last save's in one description, so the file it replaces is kept as a
// generation and the month's generations are pruned to the newest 20. The
// clock moves a second a save, as a user's saves would.
void BM_SaveChangedDateIntoFullMonth(benchmark::State &state)
{
    MonthFolder month(int(state.range(0)));
    QList<SlipRow> rows[2] = {gridRows(int(state.range(0))), gridRows(int(state.range(0)))};
    rows[1][0].description = QStringLiteral("振込手数料 訂正");
    QDateTime moment(QDate(2001, 9, 3), QTime(9, 0));
    MonthFile::save(month.dir.path(), kDate, rows[0], accountNumber);
    int next = 1;
    for (auto _ : state) {
        moment = moment.addSecs(1);
        Clock::setFixed(moment);
        const MonthFile::SaveResult result = MonthFile::save(month.dir.path(), kDate, rows[next], accountNumber);
        if (!result.ok || !result.historyProblem.isEmpty())
            state.SkipWithError(qPrintable(result.message + result.historyProblem));
        next = 1 - next;
    }
    Clock::setFixed(QDateTime());
    state.SetBytesProcessed(state.iterations() * kRecords * 160);
}
BENCHMARK(BM_SaveChangedDateIntoFullMonth)->Arg(500)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_SaveFloorCopyRenameSynced(benchmark::State &state)
{
    MonthFolder month(20);
    for (auto _ : state)
        copyAndRenameOver(month, true);
    state.SetBytesProcessed(state.iterations() * kRecords * 160);
}
BENCHMARK(BM_SaveFloorCopyRenameSynced)->Unit(benchmark::kMillisecond);

void BM_SaveFloorCopyRenameUnsynced(benchmark::State &state)
{
    MonthFolder month(20);
    for (auto _ : state)
        copyAndRenameOver(month, false);
    state.SetBytesProcessed(state.iterations() * kRecords * 160);
}
BENCHMARK(BM_SaveFloorCopyRenameUnsynced)->Unit(benchmark::kMillisecond);

void BM_LoadDateFromFullMonth(benchmark::State &state)
{
    MonthFolder month(int(state.range(0)));
    for (auto _ : state) {
        const MonthFile::LoadResult result = MonthFile::load(month.dir.path(), kDate);
        if (result.rows.size() != state.range(0))
            state.SkipWithError("wrong number of rows");
        benchmark::DoNotOptimize(result.rows.constData());
    }
    state.SetBytesProcessed(state.iterations() * kRecords * 160);
}
BENCHMARK(BM_LoadDateFromFullMonth)->Arg(500)->Arg(20)->Unit(benchmark::kMillisecond);

// The load beside one read of the same file, in turn (PairedRatio).
void BM_LoadDateVsFloor(benchmark::State &state)
{
    MonthFolder month(int(state.range(0)));
    PairedRatio::measure(
        state,
        [&] {
            const MonthFile::LoadResult result = MonthFile::load(month.dir.path(), kDate);
            if (result.rows.size() != state.range(0))
                state.SkipWithError("wrong number of rows");
            benchmark::DoNotOptimize(result.rows.constData());
        },
        [&] {
            const QByteArray bytes = BenchFiles::readWhole(month.paths.slipFile);
            benchmark::DoNotOptimize(bytes.constData());
        });
    state.SetBytesProcessed(state.iterations() * kRecords * 160);
}
BENCHMARK(BM_LoadDateVsFloor)->Arg(500)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The argument is the records of the month, a 500-row date among them.
void BM_Scale_Load(benchmark::State &state)
{
    const MonthFolder &month = scaledMonth("load", int(state.range(0)));
    for (auto _ : state) {
        const MonthFile::LoadResult result = MonthFile::load(month.dir.path(), kDate);
        if (result.rows.size() != kScaleRowsOfDate)
            state.SkipWithError("wrong number of rows");
        benchmark::DoNotOptimize(result.rows.constData());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 160);
}
BENCHMARK(BM_Scale_Load)->Arg(1500)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond);

// A changed 500-row date saved into a month of the argument's records,
// keeping a generation, as BM_SaveChangedDateIntoFullMonth does. The largest
// month is beyond what a user may keep, so the limit is lifted for it.
void BM_Scale_Save(benchmark::State &state)
{
    const MonthFolder &month = scaledMonth("save", int(state.range(0)));
    QList<SlipRow> rows[2] = {gridRows(kScaleRowsOfDate), gridRows(kScaleRowsOfDate)};
    rows[1][0].description = QStringLiteral("振込手数料 訂正");
    MonthFile::SaveOptions options;
    options.maxRecords = int(state.range(0));
    // Each generation's name is its moment: the clock goes on between runs
    // over the same folder.
    static QDateTime moment(QDate(2001, 9, 3), QTime(9, 0));
    MonthFile::save(month.dir.path(), kDate, rows[0], accountNumber, options);
    int next = 1;
    for (auto _ : state) {
        moment = moment.addSecs(1);
        Clock::setFixed(moment);
        const MonthFile::SaveResult result =
            MonthFile::save(month.dir.path(), kDate, rows[next], accountNumber, options);
        if (!result.ok || !result.historyProblem.isEmpty())
            state.SkipWithError(qPrintable(result.message + result.historyProblem));
        next = 1 - next;
    }
    Clock::setFixed(QDateTime());
    state.SetBytesProcessed(state.iterations() * state.range(0) * 160);
}
BENCHMARK(BM_Scale_Save)->Arg(1500)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond);

// The new content of the month for the date's rows, as the save makes it
// before writing: the month given as its records were left by the last save.
void BM_ComposeDateIntoFullMonth(benchmark::State &state)
{
    const QList<SlipRow> rows = gridRows(int(state.range(0)));
    const QByteArray saved =
        MonthRecords::compose(fullMonth(int(state.range(0))), kDate, rows, accountNumber).content;
    for (auto _ : state) {
        // Each composition takes over a month of its own, as the save's read gives it.
        state.PauseTiming();
        QByteArray month;
        month.reserve(saved.size() + rows.size() * 160);
        month.append(saved);
        state.ResumeTiming();
        const MonthRecords::Composition composition =
            MonthRecords::compose(std::move(month), kDate, rows, accountNumber);
        if (!composition.unchanged)
            state.SkipWithError("the same rows changed the month");
        benchmark::DoNotOptimize(composition.content.constData());
    }
    state.SetBytesProcessed(state.iterations() * kRecords * 160);
}
BENCHMARK(BM_ComposeDateIntoFullMonth)->Arg(500)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_RowsOfDateFromFullMonth(benchmark::State &state)
{
    const QByteArray month = fullMonth(int(state.range(0)));
    for (auto _ : state) {
        const MonthRecords::DateRows slip = MonthRecords::rowsOfDate(month, kDate);
        if (slip.rows.size() != state.range(0))
            state.SkipWithError("wrong number of rows");
        benchmark::DoNotOptimize(slip.rows.constData());
    }
    state.SetBytesProcessed(state.iterations() * kRecords * 160);
}
BENCHMARK(BM_RowsOfDateFromFullMonth)->Arg(500)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_LoadFloorReadOnce(benchmark::State &state)
{
    MonthFolder month(20);
    for (auto _ : state) {
        const QByteArray bytes = BenchFiles::readWhole(month.paths.slipFile);
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * kRecords * 160);
}
BENCHMARK(BM_LoadFloorReadOnce)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
