// The account table and the description list read any bytes without a fault
// and never give more records than asked for. What they read is written
// within the file's widths (a longer field is cut), and from then on a write
// and a read keep every record as it is.
#include "FuzzSupport.h"

#include "storage/SettingsFiles.h"

#include <QBuffer>
#include <QStringList>

namespace {
QStringList described(const QList<SettingsFiles::AccountRecord> &records)
{
    QStringList out;
    for (const auto &r : records)
        out << r.title << QString::number(r.colourChoice) << r.number << r.data2;
    return out;
}

QStringList described(const QList<SettingsFiles::DescriptionRecord> &records)
{
    QStringList out;
    for (const auto &r : records)
        out << r.text << QString::number(r.colourChoice) << r.code;
    return out;
}

template <typename Read, typename Write>
auto writtenAndRead(const QByteArray &bytes, int maxRecords, Read read, Write write)
{
    QByteArray input = bytes;
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    const auto records = read(in, maxRecords);
    if (records.size() > maxRecords)
        FuzzSupport::fail("more records than asked for");
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    write(out, records);
    return written;
}

template <typename Read, typename Write>
void settles(const QByteArray &bytes, int maxRecords, Read read, Write write, const char *name)
{
    const QByteArray once = writtenAndRead(bytes, maxRecords, read, write);
    const QByteArray twice = writtenAndRead(once, maxRecords, read, write);
    QByteArray a = once, b = twice;
    QBuffer inA(&a), inB(&b);
    inA.open(QIODevice::ReadOnly);
    inB.open(QIODevice::ReadOnly);
    if (described(read(inA, maxRecords)) != described(read(inB, maxRecords)))
        FuzzSupport::fail(name);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    settles(bytes, 135,
            [](QIODevice &in, int max) { return SettingsFiles::readAccountTable(in, max); },
            SettingsFiles::writeAccountTable, "an account table written and read changed its records");
    settles(bytes, 45, SettingsFiles::readDescriptionList, SettingsFiles::writeDescriptionList,
            "a description list written and read changed its records");
    return 0;
}
