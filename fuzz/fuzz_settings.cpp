// The account table and the description list read any bytes without a fault,
// never give more records than asked for, and what they read writes and reads
// back the same.
#include "FuzzSupport.h"

#include "storage/SettingsFiles.h"

#include <QBuffer>

namespace {
template <typename Read, typename Write>
void roundTrip(const QByteArray &bytes, int maxRecords, Read read, Write write, const char *name)
{
    QByteArray input = bytes;
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    const auto records = read(in, maxRecords);
    if (records.size() > maxRecords)
        FuzzSupport::fail(name);

    QByteArray once;
    QBuffer out(&once);
    out.open(QIODevice::WriteOnly);
    write(out, records);
    QBuffer again(&once);
    again.open(QIODevice::ReadOnly);
    QByteArray twice;
    QBuffer out2(&twice);
    out2.open(QIODevice::WriteOnly);
    write(out2, read(again, maxRecords));
    if (once != twice)
        FuzzSupport::fail(name);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    roundTrip(bytes, 135,
              [](QIODevice &in, int max) { return SettingsFiles::readAccountTable(in, max); },
              SettingsFiles::writeAccountTable, "account table read, written and read again differs");
    roundTrip(bytes, 45, SettingsFiles::readDescriptionList, SettingsFiles::writeDescriptionList,
              "description list read, written and read again differs");
    return 0;
}
