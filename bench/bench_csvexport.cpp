// Exporting a year of full months (12 month files of 15000 records, 29 MB)
// in each format, and with the file written as the menu item writes it: what
// "書き出し" of a whole year costs, beside its floors (reading the months; and
// reading them, converting the same text to CP932, writing and syncing it),
// and how it grows with the months' size.

#include "export/CsvExport.h"
#include "platform/FileOps.h"
#include "platform/MacJapanese.h"
#include "storage/MonthFile.h"
#include "storage/MonthFileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchFiles.h"
#include "PairedRatio.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

namespace {

using BenchFiles::counted;

constexpr int kRecords = 15000;
constexpr int kMonths = 12;

// Record index of a month of records records: the records spread over days
// 1 to 28 (every month has them), about 536 rows a day in a month of 15000,
// each day's rows together; every third row debit only, a mark now and then.
QByteArray record(int month, int index, int records = kRecords)
{
    const int day = int(qint64(index) * 28 / records + 1);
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
    int records;

    explicit YearFolder(int recordsPerMonth = kRecords) : records(recordsPerMonth)
    {
        for (int month = 1; month <= kMonths; ++month) {
            const MonthFileNames::Paths paths = MonthFileNames::paths(dir.path(), QDate(2001, month, 1));
            QDir().mkpath(paths.yearFolder);
            QByteArray bytes;
            bytes.reserve(qsizetype(records) * 160);
            for (int i = 0; i < records; ++i)
                bytes += record(month, i, records);
            QFile file(paths.slipFile);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
    }
};

// A year folder of each size, made once per process: the largest takes
// minutes to make and 290 MB.
const YearFolder &yearOf(int recordsPerMonth)
{
    static std::map<int, std::unique_ptr<YearFolder>> folders;
    std::unique_ptr<YearFolder> &folder = folders[recordsPerMonth];
    if (!folder)
        folder = std::make_unique<YearFolder>(recordsPerMonth);
    return *folder;
}

// The year exported into the file at path as the menu item writes it: made
// and written month by month beside the file, synced, renamed into place.
// The file's size, or -1 (with the benchmark stopped) when it went wrong.
qint64 writeYear(benchmark::State &state, const YearFolder &year, const QString &path, CsvExport::Format format)
{
    FileOps::AtomicStream file(path, FileOps::AtomicWriter::Buffer::Unused);
    if (!file.open()) {
        state.SkipWithError(qPrintable(file.error()));
        return -1;
    }
    const CsvExport::Content content =
        CsvExport::write(year.dir.path(), QDate(2001, 1, 1), QDate(2001, 12, 1), format, file);
    if (content.rows != kMonths * year.records) {
        state.SkipWithError("wrong number of rows");
        return -1;
    }
    if (!content.error.isEmpty() || !file.commit()) {
        state.SkipWithError(qPrintable(content.error + file.error()));
        return -1;
    }
    return QFileInfo(path).size();
}

void exportYear(benchmark::State &state, CsvExport::Format format, bool write)
{
    const YearFolder &year = yearOf(kRecords);
    const QString path = year.dir.filePath(QStringLiteral("year.csv"));
    qint64 bytes = 0;
    for (auto _ : state) {
        if (write) {
            bytes = writeYear(state, year, path, format);
            continue;
        }
        const CsvExport::Content content =
            CsvExport::build(year.dir.path(), QDate(2001, 1, 1), QDate(2001, 12, 1), format);
        if (content.rows != kMonths * kRecords)
            state.SkipWithError("wrong number of rows");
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

// With the file written (month by month beside it, synced, renamed into
// place), as the menu item does.
void BM_ExportYearYayoiWritten(benchmark::State &state) { exportYear(state, CsvExport::Format::YayoiImport, true); }
BENCHMARK(BM_ExportYearYayoiWritten)->Unit(benchmark::kMillisecond);

// The floor: every month file read into its records, nothing written.
void BM_ExportFloorReadYear(benchmark::State &state)
{
    const YearFolder &year = yearOf(kRecords);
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
    const YearFolder &year = yearOf(kRecords);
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

// The CSV text of each month of the year as this program exports it, in
// UTF-8: what the floor of the written export converts. Empty when the
// bytes could not be made or do not convert back to the same CP932.
QList<QByteArray> monthTexts(const YearFolder &year)
{
    QList<QByteArray> texts;
    const iconv_t toUtf8 = iconv_open("UTF-8", "CP932");
    const iconv_t toCp932 = iconv_open("CP932", "UTF-8");
    if (toUtf8 == iconv_t(-1) || toCp932 == iconv_t(-1))
        return {};
    const auto convert = [](iconv_t converter, QByteArray from) {
        QByteArray to(from.size() * 2 + 16, Qt::Uninitialized);
        char *in = from.data();
        size_t inLeft = size_t(from.size());
        char *out = to.data();
        size_t outLeft = size_t(to.size());
        if (iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1))
            return QByteArray();
        to.truncate(out - to.data());
        return to;
    };
    for (int month = 1; month <= kMonths; ++month) {
        const QByteArray cp932 = CsvExport::build(year.dir.path(), QDate(2001, month, 1), QDate(2001, month, 1),
                                                  CsvExport::Format::YayoiImport).bytes;
        const QByteArray utf8 = convert(toUtf8, cp932);
        if (cp932.isEmpty() || convert(toCp932, utf8) != cp932)
            texts.clear();
        else
            texts.append(utf8);
        if (texts.isEmpty())
            break;
    }
    iconv_close(toUtf8);
    iconv_close(toCp932);
    return texts;
}

// The written export of a year against its floor, in pairs: each month file
// read once, the same CSV text (made beforehand, in UTF-8) converted to CP932
// by one iconv into one buffer, written into a file and synced. Everything
// this program does beyond that (decoding the records, ordering the days,
// making the lines, the rename) is what the ratio shows.
void BM_ExportYearVsFloor(benchmark::State &state)
{
    const YearFolder &year = yearOf(kRecords);
    const QString path = year.dir.filePath(QStringLiteral("paired.csv"));
    const QByteArray floorPath = QFile::encodeName(year.dir.filePath(QStringLiteral("floor.csv")));
    QList<QByteArray> texts = monthTexts(year);
    if (texts.size() != kMonths) {
        state.SkipWithError("the CSV text of the months could not be made");
        return;
    }
    qsizetype longest = 0;
    for (const QByteArray &text : texts)
        longest = qMax(longest, text.size());
    QByteArray converted(longest, Qt::Uninitialized);
    const iconv_t toCp932 = iconv_open("CP932", "UTF-8");

    qint64 programBytes = 0;
    qint64 floorBytes = 0;
    PairedRatio::measure(
        state, [&] { programBytes = writeYear(state, year, path, CsvExport::Format::YayoiImport); },
        [&] {
            floorBytes = 0;
            const int fd = ::open(floorPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            for (int month = 1; month <= kMonths; ++month) {
                const QByteArray records =
                    BenchFiles::readWhole(MonthFileNames::paths(year.dir.path(), QDate(2001, month, 1)).slipFile);
                benchmark::DoNotOptimize(records.constData());
                QByteArray &text = texts[month - 1];
                char *in = text.data();
                size_t inLeft = size_t(text.size());
                char *out = converted.data();
                size_t outLeft = size_t(converted.size());
                iconv(toCp932, nullptr, nullptr, nullptr, nullptr);
                iconv(toCp932, &in, &inLeft, &out, &outLeft);
                const qint64 size = out - converted.data();
                FileOps::writeAll(fd, converted.constData(), size);
                floorBytes += size;
            }
            ::fdatasync(fd);
            ::close(fd);
        });
    iconv_close(toCp932);
    if (programBytes != floorBytes)
        state.SkipWithError("the program and the floor wrote different sizes");
    state.counters["file_MB"] = double(programBytes) / 1e6;
}
BENCHMARK(BM_ExportYearVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5);

// The written export of a year of months of 1500, 15000 and 150000 records:
// its time grows as the records do, and its memory stays that of a month.
void BM_Scale_Export(benchmark::State &state)
{
    const int records = int(state.range(0));
    const YearFolder &year = yearOf(records);
    const QString path = year.dir.filePath(QStringLiteral("scale.csv"));
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = writeYear(state, year, path, CsvExport::Format::YayoiImport);
    state.counters["records"] = double(kMonths) * records;
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.SetBytesProcessed(state.iterations() * kMonths * records * 160);
}
BENCHMARK(BM_Scale_Export)->Arg(1500)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
