/*
 * Times the MacJapanese conversions on a month file's worth of text. Encoding and decoding run
 * field by field over the twelve fields of one record, 15000 times. Decoding also runs in one call
 * over the same fields joined and repeated into a single buffer. The last benchmark times
 * byteLength of one description, 15000 times. Every benchmark draws on recordFields, so the
 * per-field and whole-file decode times cover the same bytes and can be set side by side.
 */
#include "platform/MacJapanese.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// The texts of one slip record, right-justified to their field widths as a
// month file holds them.
QStringList recordFields()
{
    return {QStringLiteral("2001/09/03"), QStringLiteral("      1,500,000"), QStringLiteral("   111"),
            QStringLiteral("        売掛金"), QStringLiteral("      ９月分　株式会社サンプル商事　請求書No.１２"),
            QStringLiteral(" ①"), QStringLiteral("   411"), QStringLiteral("      売上高"),
            QStringLiteral("      1,500,000"), QStringLiteral("        "), QStringLiteral("   "),
            QStringLiteral("\r")};
}

// A month file's worth of field bytes: 15000 records of twelve fields.
constexpr int records = 15000;

void BM_EncodeMonthOfRecords(benchmark::State &state)
{
    const QStringList fields = recordFields();
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (int r = 0; r < records; ++r) {
            for (const QString &field : fields)
                bytes += MacJapanese::encode(field).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EncodeMonthOfRecords)->Unit(benchmark::kMillisecond);

void BM_DecodeMonthOfRecords(benchmark::State &state)
{
    // Fields are encoded once before the loop, so only decode is timed.
    QList<QByteArray> encoded;
    for (const QString &field : recordFields())
        encoded << MacJapanese::encode(field);
    for (auto _ : state) {
        qsizetype length = 0;
        for (int r = 0; r < records; ++r) {
            for (const QByteArray &field : encoded)
                length += MacJapanese::decode(field).size();
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_DecodeMonthOfRecords)->Unit(benchmark::kMillisecond);

void BM_DecodeWholeFile(benchmark::State &state)
{
    // One record's bytes, repeated 15000 times into one buffer; bytes processed counts that
    // buffer's size for each iteration.
    QByteArray file;
    for (const QString &field : recordFields())
        file += MacJapanese::encode(field);
    file = file.repeated(records);
    for (auto _ : state)
        benchmark::DoNotOptimize(MacJapanese::decode(file).size());
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_DecodeWholeFile)->Unit(benchmark::kMillisecond);

void BM_ByteLengthOfDescriptions(benchmark::State &state)
{
    // The same description for every record, so each call measures the same characters.
    const QString description = QStringLiteral("９月分　株式会社サンプル商事　請求書No.１２");
    for (auto _ : state) {
        int total = 0;
        for (int r = 0; r < records; ++r)
            total += MacJapanese::byteLength(description);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ByteLengthOfDescriptions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
