// A month file of any bytes: reading its records and the slip of a date never
// fails and the two readings agree; the new content for a date's rows either
// is refused for damage exactly where reading finds damage, or carries every
// well-formed record of the other dates over byte for byte (their tail in the
// form a save writes), followed by the rows, and calls itself unchanged
// exactly when it is the month as it was. Through the file, loading a date
// and reading the month agree on damage, and a save leaves the month file
// holding that content, or as it was when the save is refused.
#include "FuzzSupport.h"

#include "storage/MonthFile.h"
#include "storage/MonthRecords.h"
#include "storage/SlipRecord.h"

#include <QDir>

namespace {
const QDate kDate(2001, 9, 3);

// The records a save carries over from bytes, as it writes them, and the
// number of records that are not well-formed.
QByteArray carriedRecords(const QByteArray &bytes, int *damaged)
{
    QByteArray carried;
    *damaged = 0;
    for (qsizetype at = 0; at < bytes.size(); at += SlipRecord::Size) {
        const QByteArrayView record = QByteArrayView(bytes).sliced(at);
        if (SlipRecord::shapeAt(record) != SlipRecord::Shape::WellFormed) {
            ++*damaged;
            continue;
        }
        if (SlipRecord::hasDate(record, "2001/09/03"))
            continue;
        QByteArray copy = record.first(SlipRecord::Size).toByteArray();
        SlipRecord::fixTail(copy.data());
        carried += copy;
    }
    return carried;
}

void checkReading(const QByteArray &input)
{
    const MonthRecords::Scan month = MonthRecords::scan(input);
    const MonthRecords::DateRows slip = MonthRecords::rowsOfDate(input, kDate);
    if (month.records.size() > input.size() / SlipRecord::Size + 1)
        FuzzSupport::fail("the scan found more records than the bytes hold");
    if (month.fault.record != slip.fault.record || month.fault.cut != slip.fault.cut)
        FuzzSupport::fail("the scan and the slip of a date disagree on damage");
    QList<SlipRow> ofDate;
    for (const MonthRecords::DatedRow &record : month.records) {
        if (record.date == QLatin1String("2001/09/03"))
            ofDate.append(record.row);
    }
    if (ofDate != slip.rows)
        FuzzSupport::fail("the scan and the slip of a date disagree on the date's rows");
}

void checkComposed(const QByteArray &input, const MonthRecords::Composition &composition, bool dropDamaged)
{
    int damaged = 0;
    const QByteArray carried = carriedRecords(input, &damaged);
    if (!composition.ok()) {
        if (composition.refusal != MonthRecords::Refusal::DamagedRecord || dropDamaged || damaged == 0)
            FuzzSupport::fail("a composition was refused for no damage");
        return;
    }
    if (damaged > 0 && !dropDamaged)
        FuzzSupport::fail("a damaged month was composed");
    if (composition.damagedRecords != (dropDamaged ? damaged : 0))
        FuzzSupport::fail("a composition miscounted the damaged records");
    const QByteArray &after = composition.content;
    if (!after.startsWith(carried) || after.size() != carried.size() + SlipRecord::Size)
        FuzzSupport::fail("a composition lost or changed a record of another date");
    if (composition.unchanged != (after == input))
        FuzzSupport::fail("a composition misjudged whether the month changed");
}

void checkSaved(const QString &file, const QByteArray &input, const MonthFile::SaveResult &result,
                const MonthRecords::Composition &composition)
{
    const QByteArray after = FuzzSupport::readFile(file);
    if (result.ok != composition.ok())
        FuzzSupport::fail("the save and the composition disagree");
    if (!result.ok && after != input)
        FuzzSupport::fail("a refused save changed the month file");
    if (result.ok && after != composition.content)
        FuzzSupport::fail("the month file does not hold the composed content");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytesOf(data, size);
    checkReading(input);

    const QList<SlipRow> rows{{.debitAmount = QStringLiteral("        1,000"), .debitTitle = QStringLiteral("現金"),
                               .description = QStringLiteral("fuzz"), .creditTitle = QStringLiteral("売上"),
                               .creditAmount = QStringLiteral("        1,000")}};
    const MonthRecords::Composition composed = MonthRecords::compose(input, kDate, rows, nullptr);
    checkComposed(input, composed, false);
    MonthRecords::ComposeOptions dropping;
    dropping.dropDamaged = true;
    const MonthRecords::Composition dropped = MonthRecords::compose(input, kDate, rows, nullptr, dropping);
    checkComposed(input, dropped, true);

    const QString app = FuzzSupport::freshFolder();
    const QString file = app + QStringLiteral("/振替伝票データ/2001/振伝2001:09");
    FuzzSupport::writeFile(file, input);
    const MonthFile::LoadResult loaded = MonthFile::load(app, kDate);
    const MonthFile::MonthContent month = MonthFile::readMonth(app, kDate);
    if (!loaded.fileExists || !month.fileExists)
        FuzzSupport::fail("the month file was not read as it is");
    if (loaded.damaged != month.damaged)
        FuzzSupport::fail("load and readMonth disagree on damage");

    const MonthFile::SaveResult refusedOrSaved = MonthFile::save(app, kDate, rows, nullptr);
    checkSaved(file, input, refusedOrSaved, composed);
    if (refusedOrSaved.damagedFile) {
        MonthFile::SaveOptions aside;
        aside.setDamagedFileAside = true;
        checkSaved(file, input, MonthFile::save(app, kDate, rows, nullptr, aside), dropped);
    }
    return 0;
}
