// A month file of any bytes: loading a date and reading the month never fail,
// and a save either leaves the file exactly as it was or carries every
// well-formed record of the other dates over byte for byte (their tail in
// the form a save writes), followed by the rows saved.
#include "FuzzSupport.h"

#include "storage/MonthFile.h"
#include "storage/SlipRecord.h"

#include <QDir>

namespace {
const QDate kDate(2001, 9, 3);

// The records a save carries over from bytes, as it writes them.
QByteArray carriedRecords(const QByteArray &bytes)
{
    QByteArray carried;
    for (qsizetype at = 0; at < bytes.size(); at += SlipRecord::Size) {
        const QByteArrayView record = QByteArrayView(bytes).sliced(at);
        if (SlipRecord::shapeAt(record) != SlipRecord::Shape::WellFormed || SlipRecord::hasDate(record, "2001/09/03"))
            continue;
        QByteArray copy = record.first(SlipRecord::Size).toByteArray();
        SlipRecord::fixTail(copy.data());
        carried += copy;
    }
    return carried;
}

void checkSaved(const QString &file, const QByteArray &input, const MonthFile::SaveResult &result)
{
    const QByteArray after = FuzzSupport::readFile(file);
    if (!result.ok) {
        if (after != input)
            FuzzSupport::fail("a refused save changed the month file");
        return;
    }
    const QByteArray carried = carriedRecords(input);
    if (!after.startsWith(carried) || after.size() != carried.size() + SlipRecord::Size)
        FuzzSupport::fail("a save lost or changed a record of another date");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytesOf(data, size);
    const QString app = FuzzSupport::freshFolder();
    const QString file = app + QStringLiteral("/振替伝票データ/2001/振伝2001:09");
    FuzzSupport::writeFile(file, input);

    const MonthFile::LoadResult loaded = MonthFile::load(app, kDate);
    const MonthFile::MonthContent month = MonthFile::readMonth(app, kDate);
    if (!loaded.fileExists || !month.fileExists || month.records.size() > input.size() / SlipRecord::Size + 1)
        FuzzSupport::fail("the month file was not read as it is");
    if (loaded.damaged != month.damaged)
        FuzzSupport::fail("load and readMonth disagree on damage");

    const QList<SlipRow> rows{{.debitAmount = QStringLiteral("        1,000"), .debitTitle = QStringLiteral("現金"),
                               .description = QStringLiteral("fuzz"), .creditTitle = QStringLiteral("売上"),
                               .creditAmount = QStringLiteral("        1,000")}};
    const MonthFile::SaveResult refusedOrSaved = MonthFile::save(app, kDate, rows, nullptr);
    checkSaved(file, input, refusedOrSaved);
    if (refusedOrSaved.damagedFile) {
        MonthFile::SaveOptions aside;
        aside.setDamagedFileAside = true;
        checkSaved(file, input, MonthFile::save(app, kDate, rows, nullptr, aside));
    }
    return 0;
}
