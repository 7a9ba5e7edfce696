// Exporting a year of full months (12 month files of 15000 records, 29 MB)
// in each format, and with the file written as the menu item writes it: what
// "書き出し" of a whole year costs, beside its floor (reading the months).

#include "export/CsvExport.h"
#include "platform/MacJapanese.h"
#include "storage/MonthFile.h"
#include "storage/MonthFileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchFiles.h"

#include <benchmark/benchmark.h>

namespace {

using BenchFiles::counted;

constexpr int kRecords = 15000;
constexpr int kMonths = 12;

// Record index of a month: the records spread over days 1 to 28 (every
// month has them), about 536 rows a day, each day's rows together; every
// third row debit only, a mark now and then.
QByteArray record(int month, int index)
{
    const int day = index * 28 / kRecords + 1;
    const QByteArray date = QStringLiteral("2001/%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0')).toLatin1();
    const QByteArray amount = QByteArray::number(1000 + index);
    const bool debitOnly = index % 3 == 0;
    const QByteArray mark = index % 7 == 0 ? MacJapanese::encode(QStringLiteral("※")) : QByteArray();
    return counted(date, 10) + counted(amount, 14) + counted("101", 4)
        + counted(MacJapanese::encode(QStringLiteral("現金")), 12)
        + counted(MacJapanese::encode(QStringLiteral("事務用品 第%1号").arg(index)), 38) + counted(mark, 6)
        + counted(debitOnly ? "" : "401", 4) + counted(debitOnly ? QByteArray() : MacJapanese::encode(QStringLiteral("売上")), 12)
        + counted(debitOnly ? QByteArray() : amount, 14) + counted("1", 2) + counted("", 31) + counted("\r", 1);
}

struct YearFolder
{
    QTemporaryDir dir;

    YearFolder()
    {
        for (int month = 1; month <= kMonths; ++month) {
            const MonthFileNames::Paths paths = MonthFileNames::paths(dir.path(), QDate(2001, month, 1));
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

void exportYear(benchmark::State &state, CsvExport::Format format, bool write)
{
    YearFolder year;
    const QString path = year.dir.filePath(QStringLiteral("year.csv"));
    qint64 bytes = 0;
    for (auto _ : state) {
        const CsvExport::Content content =
            CsvExport::build(year.dir.path(), QDate(2001, 1, 1), QDate(2001, 12, 1), format);
        if (content.rows != kMonths * kRecords)
            state.SkipWithError("wrong number of rows");
        if (write) {
            const QString error = CsvExport::writeFile(path, content.bytes);
            if (!error.isEmpty())
                state.SkipWithError(qPrintable(error));
        }
        bytes = content.bytes.size();
        benchmark::DoNotOptimize(content.bytes.constData());
    }
    state.counters["records"] = kMonths * kRecords;
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.SetBytesProcessed(state.iterations() * kMonths * kRecords * 160);
}

void BM_ExportYearYayoi(benchmark::State &state) { exportYear(state, CsvExport::Format::YayoiImport, false); }
BENCHMARK(BM_ExportYearYayoi)->Unit(benchmark::kMillisecond);

void BM_ExportYearSpreadsheet(benchmark::State &state) { exportYear(state, CsvExport::Format::SpreadsheetUtf8, false); }
BENCHMARK(BM_ExportYearSpreadsheet)->Unit(benchmark::kMillisecond);

// With the file written whole (synced, renamed into place), as the menu item does.
void BM_ExportYearYayoiWritten(benchmark::State &state) { exportYear(state, CsvExport::Format::YayoiImport, true); }
BENCHMARK(BM_ExportYearYayoiWritten)->Unit(benchmark::kMillisecond);

// The floor: every month file read into its records, nothing written.
void BM_ExportFloorReadYear(benchmark::State &state)
{
    YearFolder year;
    for (auto _ : state) {
        qsizetype records = 0;
        for (int month = 1; month <= kMonths; ++month)
            records += MonthFile::readMonth(year.dir.path(), QDate(2001, month, 1)).records.size();
        if (records != kMonths * kRecords)
            state.SkipWithError("wrong number of records");
    }
    state.SetBytesProcessed(state.iterations() * kMonths * kRecords * 160);
}
BENCHMARK(BM_ExportFloorReadYear)->Unit(benchmark::kMillisecond);

// The least any reader of the year must do: each month file's bytes, read once.
void BM_ExportFloorReadYearBytes(benchmark::State &state)
{
    YearFolder year;
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (int month = 1; month <= kMonths; ++month)
            bytes += BenchFiles::readWhole(MonthFileNames::paths(year.dir.path(), QDate(2001, month, 1)).slipFile).size();
        if (bytes != qsizetype(kMonths) * kRecords * 160)
            state.SkipWithError("wrong number of bytes");
    }
    state.SetBytesProcessed(state.iterations() * kMonths * kRecords * 160);
}
BENCHMARK(BM_ExportFloorReadYearBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
