/*
 * Checks MonthRecords, which reads a month's bytes as 160-byte records and writes one date's slip
 * back into them. The SlipFixture helpers build the records. The tests read a month whole with
 * scan and rowsOfDate, read it in pieces with DateGatherer, and rebuild it with compose. Faults
 * and refusals number records from 1 across the whole month, and number rows from 1 in the order
 * they are given, empty rows included. Each _data function feeds rows to the slot of the same name
 * through QTest's named columns.
 */
#include "SlipFixture.h"

#include "storage/MonthRecords.h"

#include <QtTest>

using namespace SlipFixture;

namespace {

// The date whose rows every test reads, gathers or composes; the 2001/09/01 records stand for the
// other dates of the month.
const QDate kThird(2001, 9, 3);

// Two records for each of two dates, so tests can interleave them and check both file order and
// the numbering of rows within a date.
const QByteArray kFirst1 = simpleRecord("2001/09/01", "first a");
const QByteArray kFirst2 = simpleRecord("2001/09/01", "first b");
const QByteArray kThird1 = simpleRecord("2001/09/03", "third a");
const QByteArray kThird2 = simpleRecord("2001/09/03", "third b");
// Field values for the cases that change only a record's tail; its description "kept" must come
// through compose untouched.
const Fields kOther{"2001/09/01", "12,000", "101", kCashBytes, "kept", "A1", "401", kSalesBytes, "12,000"};

// kFirst2 with a date length the record form does not allow.
QByteArray malformed()
{
    // Works on a copy, so kFirst2 stays well formed for the other cases.
    QByteArray record = kFirst2;
    record[0] = char(99);
    return record;
}

// A slip row as the grid holds it: both amounts padded to 13 characters and the fifth field left
// empty.
SlipRow row(const QString &description)
{
    return {QStringLiteral("        1,000"), QStringLiteral("101"), kCash, description, QString(),
            QStringLiteral("401"), kSales, QStringLiteral("        1,000")};
}

// The record a save writes for row("new") under 2001/09/03.
const QByteArray kNewRecord = simpleRecord("2001/09/03", "new");

// What a test case does to the slip it loaded before it composes it again.
enum class Edit { None, ChangeFirstDescription, DropLastRow };

} // namespace

// QTest columns and QFETCH need these types registered with QMetaType.
Q_DECLARE_METATYPE(SlipRow)
Q_DECLARE_METATYPE(MonthRecords::Refusal)
Q_DECLARE_METATYPE(Edit)

class TestMonthRecords : public QObject
{
    Q_OBJECT

private slots:
    void scanGivesTheWellFormedRecordsAndTheFirstFault_data();
    void scanGivesTheWellFormedRecordsAndTheFirstFault();
    void slipOfADateIsItsWellFormedRecordsInFileOrder_data();
    void slipOfADateIsItsWellFormedRecordsInFileOrder();
    void gatheringPieceByPieceGivesTheSlipOfTheWholeMonth_data();
    void gatheringPieceByPieceGivesTheSlipOfTheWholeMonth();
    void composeCarriesOtherDatesByteForByteThenTheRows_data();
    void composeCarriesOtherDatesByteForByteThenTheRows();
    void composeSaysUnchangedExactlyWhenTheContentIsTheMonthGiven_data();
    void composeSaysUnchangedExactlyWhenTheContentIsTheMonthGiven();
    void composeRefusesWhatASaveMustNotWrite_data();
    void composeRefusesWhatASaveMustNotWrite();
};

void TestMonthRecords::scanGivesTheWellFormedRecordsAndTheFirstFault_data()
{
    QTest::addColumn<QByteArray>("month");
    QTest::addColumn<QStringList>("records"); // date, row number, description
    QTest::addColumn<QString>("fault");       // the fault's message for 振伝2001/09; empty for none
    // Row numbers count within a date, not within the month: "first b" is row 2 of 09/01 even
    // though it is the third record.
    QTest::newRow("two dates mixed, no fault")
        << kFirst1 + kThird1 + kFirst2 + kThird2
        << QStringList{"2001/09/01 1 first a", "2001/09/03 1 third a", "2001/09/01 2 first b", "2001/09/03 2 third b"}
        << QString();
    QTest::newRow("no bytes") << QByteArray() << QStringList() << QString();
    // Records are 160 bytes, so 60 bytes of the third record leave it cut, and the fault names the
    // 3rd record as the one the file ends inside.
    QTest::newRow("the last record cut inside its description")
        << kFirst1 + kThird1 + kThird2.left(60) << QStringList{"2001/09/01 1 first a", "2001/09/03 1 third a"}
        << QStringLiteral("「振伝2001/09」は3件目の記録の途中で終わっています。");
    // A single missing byte is enough for the record to count as cut.
    QTest::newRow("the last record missing its final byte")
        << kThird1 + kThird2.left(159) << QStringList{"2001/09/03 1 third a"}
        << QStringLiteral("「振伝2001/09」は2件目の記録の途中で終わっています。");
    // The malformed record still takes up its 160 bytes, so the scan picks up again at kThird1 and
    // reports only record 2.
    QTest::newRow("a malformed record between well-formed ones: the next one is still found")
        << kFirst1 + malformed() + kThird1 + kFirst2
        << QStringList{"2001/09/01 1 first a", "2001/09/03 1 third a", "2001/09/01 2 first b"}
        << QStringLiteral("「振伝2001/09」の2件目の記録は正しい形をしていません。");
    // A short tail of blanks is reported as a malformed 2nd record, not as one the file ends
    // inside.
    QTest::newRow("ten stray blanks after the last record")
        << kThird1 + QByteArray(10, ' ') << QStringList{"2001/09/03 1 third a"}
        << QStringLiteral("「振伝2001/09」の2件目の記録は正しい形をしていません。");
}

void TestMonthRecords::scanGivesTheWellFormedRecordsAndTheFirstFault()
{
    QFETCH(QByteArray, month);
    QFETCH(QStringList, records);
    QFETCH(QString, fault);

    const MonthRecords::Scan scan = MonthRecords::scan(month);

    QStringList seen;
    for (const MonthRecords::DatedRow &record : scan.records)
        seen.append(QStringLiteral("%1 %2 %3").arg(record.date).arg(record.rowNumber).arg(record.row.description));
    QCOMPARE(seen, records);
    // Each record's source must be bytes taken from the month itself.
    for (const MonthRecords::DatedRow &record : scan.records)
        QVERIFY(month.contains(record.row.source));
    QCOMPARE(scan.fault.found(), !fault.isEmpty());
    // The message is asked for only when a fault was found; the file name given is put inside the
    // quotes of the expected text.
    QCOMPARE(scan.fault.found() ? scan.fault.message(QStringLiteral("振伝2001/09")) : QString(), fault);
}

void TestMonthRecords::slipOfADateIsItsWellFormedRecordsInFileOrder_data()
{
    QTest::addColumn<QByteArray>("month");
    QTest::addColumn<QStringList>("descriptions");
    // 0 means no fault; otherwise it is the record's number in the whole month.
    QTest::addColumn<int>("faultRecord");
    QTest::newRow("the date's records among others") << kThird1 + kFirst1 + kThird2 + kFirst2
                                                     << QStringList{"third a", "third b"} << 0;
    QTest::newRow("a date with no records") << kFirst1 + kFirst2 << QStringList() << 0;
    // The damaged record does not split the date's rows: both kThird records come back and the
    // fault is record 2.
    QTest::newRow("a damaged record of another date between them")
        << kThird1 + malformed() + kThird2 << QStringList{"third a", "third b"} << 2;
    QTest::newRow("a cut record of the date at the end")
        << kFirst1 + kThird1 + kThird2.left(100) << QStringList{"third a"} << 3;
    // Rows past MaxRows are still returned, so the caller decides what to do with the surplus.
    QTest::newRow("more records than the grid has rows")
        << kThird1.repeated(MonthRecords::MaxRows + 1) << QStringList(MonthRecords::MaxRows + 1, "third a") << 0;
}

void TestMonthRecords::slipOfADateIsItsWellFormedRecordsInFileOrder()
{
    QFETCH(QByteArray, month);
    QFETCH(QStringList, descriptions);
    QFETCH(int, faultRecord);

    const MonthRecords::DateRows slip = MonthRecords::rowsOfDate(month, kThird);

    QStringList seen;
    for (const SlipRow &slipRow : slip.rows) {
        seen.append(slipRow.description);
        // Each row carries the whole 160-byte record it came from.
        QCOMPARE(slipRow.source.size(), 160);
    }
    QCOMPARE(seen, descriptions);
    QCOMPARE(slip.fault.record, faultRecord);
}

void TestMonthRecords::gatheringPieceByPieceGivesTheSlipOfTheWholeMonth_data()
{
    QTest::addColumn<QByteArray>("month");
    // Pieces always end on record boundaries except the last, which may hold a cut record.
    QTest::addColumn<int>("pieceRecords"); // records in each piece but the last
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<int>("faultRecord");
    // Five records: with two to a piece this splits into 320, 320 and 160 bytes.
    const QByteArray scattered = kThird1 + kFirst1 + kFirst2 + kThird2 + kFirst1;
    QTest::newRow("one record a piece") << scattered << 1 << QStringList{"third a", "third b"} << 0;
    QTest::newRow("two records a piece, the last piece shorter") << scattered << 2
                                                                << QStringList{"third a", "third b"} << 0;
    // The malformed record is the 4th of the month, so the gatherer must count the records of
    // earlier pieces instead of restarting at each piece.
    QTest::newRow("a damaged record in the third piece is counted over the month")
        << kFirst1 + kFirst2 + kThird1 + malformed() + kThird2 << 2 << QStringList{"third a", "third b"} << 4;
    // The pieces are 320 bytes, then 60; the cut third record must still be reported as record 3.
    QTest::newRow("a last piece that is a cut record")
        << kThird1 + kFirst1 + kThird2.left(60) << 2 << QStringList{"third a"} << 3;
}

void TestMonthRecords::gatheringPieceByPieceGivesTheSlipOfTheWholeMonth()
{
    QFETCH(QByteArray, month);
    QFETCH(int, pieceRecords);
    QFETCH(QStringList, descriptions);
    QFETCH(int, faultRecord);
    MonthRecords::DateGatherer gatherer(kThird);

    const qsizetype pieceSize = pieceRecords * 160;
    // qMin shortens the last slice so that sliced never reads past the end of the month.
    for (qsizetype at = 0; at < month.size(); at += pieceSize)
        gatherer.add(QByteArrayView(month).sliced(at, qMin(pieceSize, month.size() - at)));
    const MonthRecords::DateRows slip = gatherer.take();

    QStringList seen;
    for (const SlipRow &slipRow : slip.rows) {
        seen.append(slipRow.description);
        QVERIFY(month.contains(slipRow.source));
    }
    QCOMPARE(seen, descriptions);
    QCOMPARE(slip.fault.record, faultRecord);
    // A row gathered in pieces must equal the row rowsOfDate reads from the same record alone.
    QCOMPARE(slip.rows.first(), MonthRecords::rowsOfDate(kThird1, kThird).rows.first());
}

void TestMonthRecords::composeCarriesOtherDatesByteForByteThenTheRows_data()
{
    QTest::addColumn<QByteArray>("month");
    QTest::addColumn<bool>("dropDamaged");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("damagedRecords");
    // On an empty month the content is just the new record, because the empty SlipRow in front
    // writes nothing.
    QTest::newRow("a new month") << QByteArray() << false << kNewRecord << 0;
    QTest::newRow("the date's old records dropped, the others keep their order")
        << kFirst1 + kThird1 + kFirst2 + kThird2 << false << kFirst1 + kFirst2 + kNewRecord << 0;
    // The "byte for byte" carry has exceptions: the tail cases below show another date's tail
    // being put back in form.
    QTest::newRow("a blank tail stays blank") << blankTailRecord(kOther) + kThird1 << false
                                              << blankTailRecord(kOther) + kNewRecord << 0;
    QTest::newRow("department code 12 stays") << departmentRecord(kOther, "12") << false
                                              << departmentRecord(kOther, "12") + kNewRecord << 0;
    Fields invalid = kOther;
    // These bytes need not decode; they must come out exactly as they went in.
    invalid.description = QByteArray("\x81\x20\xfd\xff\x80\x85", 6);
    QTest::newRow("invalid MacJapanese bytes in a description stay")
        << departmentRecord(invalid) << false << departmentRecord(invalid) + kNewRecord << 0;
    const QByteArray leftJustified = head(kOther) + counted("1 ") + counted(QByteArray(31, ' ')) + counted("\r");
    QTest::newRow("a department code written on the left is put on the right")
        << leftJustified << false << departmentRecord(kOther) + kNewRecord << 0;
    const QByteArray filledBlankTail = head(kOther) + counted(QByteArray(34, 'x')) + counted("\r");
    QTest::newRow("a blank tail's filler becomes blanks")
        << filledBlankTail << false << blankTailRecord(kOther) + kNewRecord << 0;
    // Both the malformed record and the 20-byte fragment are left out and counted, and kThird1
    // goes as the date's old record, leaving kFirst1 and then the new row.
    QTest::newRow("damaged records left out when asked")
        << kFirst1 + malformed() + kThird1 + kFirst2.left(20) << true << kFirst1 + kNewRecord << 2;
}

void TestMonthRecords::composeCarriesOtherDatesByteForByteThenTheRows()
{
    QFETCH(QByteArray, month);
    QFETCH(bool, dropDamaged);
    QFETCH(QByteArray, content);
    QFETCH(int, damagedRecords);
    MonthRecords::ComposeOptions options;
    options.dropDamaged = dropDamaged;

    // The rows list starts with an empty SlipRow to show that empty rows produce no record.
    const MonthRecords::Composition composition =
        MonthRecords::compose(month, kThird, {SlipRow{}, row(QStringLiteral("new"))}, {}, options);

    QVERIFY(composition.ok());
    QCOMPARE(composition.content, content);
    QCOMPARE(composition.damagedRecords, damagedRecords);
}

void TestMonthRecords::composeSaysUnchangedExactlyWhenTheContentIsTheMonthGiven_data()
{
    QTest::addColumn<QByteArray>("month");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("the slip saved again as it was loaded, its records last")
        << kFirst1 + kFirst2 + kThird1 + kThird2 << Edit::None << true;
    // No rows and no records of the date rebuild the same bytes, so the month counts as unchanged.
    QTest::newRow("no records and no rows") << QByteArray() << Edit::None << true;
    QTest::newRow("no records of the date and no rows") << kFirst1 + kFirst2 << Edit::None << true;
    // Even with no edit, the date's records move to the end, so the bytes differ and unchanged
    // must be false.
    QTest::newRow("the slip saved again, its records among others: they move last")
        << kFirst1 + kThird1 + kFirst2 + kThird2 << Edit::None << false;
    const QByteArray leftJustified = head(kOther) + counted("1 ") + counted(QByteArray(31, ' ')) + counted("\r");
    QTest::newRow("the slip saved again, another date's tail put in form")
        << leftJustified + kThird1 + kThird2 << Edit::None << false;
    QTest::newRow("a description changed") << kFirst1 + kThird1 + kThird2 << Edit::ChangeFirstDescription << false;
    QTest::newRow("the last row removed") << kFirst1 + kThird1 + kThird2 << Edit::DropLastRow << false;
    // dropDamaged is on below, so the 20-byte fragment is dropped, which changes the content.
    QTest::newRow("a damaged record left out")
        << kFirst1 + kThird1 + kThird2 + kFirst2.left(20) << Edit::None << false;
}

void TestMonthRecords::composeSaysUnchangedExactlyWhenTheContentIsTheMonthGiven()
{
    QFETCH(QByteArray, month);
    QFETCH(Edit, edit);
    QFETCH(bool, unchanged);
    // The edits below index the loaded rows, so they are used only with months that hold records
    // of kThird.
    QList<SlipRow> rows = MonthRecords::rowsOfDate(month, kThird).rows;
    if (edit == Edit::ChangeFirstDescription)
        rows[0].description = QStringLiteral("third A");
    if (edit == Edit::DropLastRow)
        rows.removeLast();
    MonthRecords::ComposeOptions options;
    options.dropDamaged = true;

    const MonthRecords::Composition composition = MonthRecords::compose(month, kThird, rows, {}, options);

    QVERIFY(composition.ok());
    QCOMPARE(composition.unchanged, unchanged);
    // The unchanged flag must agree exactly with a byte comparison of the result against the month
    // given.
    QCOMPARE(composition.content == month, unchanged);
}

void TestMonthRecords::composeRefusesWhatASaveMustNotWrite_data()
{
    QTest::addColumn<QByteArray>("month");
    QTest::addColumn<QList<SlipRow>>("rows");
    QTest::addColumn<MonthRecords::Refusal>("refusal");
    QTest::addColumn<int>("detail"); // the fault's record, the count or the row, as the refusal has it
    QTest::addColumn<QString>("field");
    const QList<SlipRow> oneRow{row(QStringLiteral("new"))};
    QTest::newRow("a malformed record, second of the month")
        << kFirst1 + malformed() + kThird1 << oneRow << MonthRecords::Refusal::DamagedRecord << 2 << QString();
    // The count is taken from the records of the date already in the month, 501, not from the 500
    // rows being saved.
    QTest::newRow("501 records of the date, though 500 rows are saved")
        << kFirst1 + kThird1.repeated(501) << QList<SlipRow>(500, row(QStringLiteral("new")))
        << MonthRecords::Refusal::TooManyRowsOfDate << 501 << QString();
    // The empty second row still counts, so the too-wide description is reported in row 3, with
    // the field named by its label.
    QTest::newRow("a 39-byte description in row 3")
        << kFirst1 << QList<SlipRow>{row(QStringLiteral("new")), SlipRow{}, row(QString(39, QLatin1Char('x')))}
        << MonthRecords::Refusal::FieldTooWide << 3 << QStringLiteral("適用内容");
    // Records of other dates and the new rows are counted together against MaxRecords.
    QTest::newRow("15000 others and 1 row make 15001")
        << kFirst1.repeated(MonthRecords::MaxRecords) << oneRow << MonthRecords::Refusal::TooManyRecords
        << MonthRecords::MaxRecords + 1 << QString();
}

void TestMonthRecords::composeRefusesWhatASaveMustNotWrite()
{
    QFETCH(QByteArray, month);
    QFETCH(QList<SlipRow>, rows);
    QFETCH(MonthRecords::Refusal, refusal);
    QFETCH(int, detail);
    QFETCH(QString, field);

    // With default options, damaged records are refused rather than dropped.
    const MonthRecords::Composition composition = MonthRecords::compose(month, kThird, rows, {});

    QVERIFY(!composition.ok());
    QCOMPARE(composition.refusal, refusal);
    switch (refusal) {
    case MonthRecords::Refusal::DamagedRecord:
        QCOMPARE(composition.fault.record, detail);
        // The malformed record is complete, so the fault must not be marked as cut.
        QVERIFY(!composition.fault.cut);
        break;
    case MonthRecords::Refusal::FieldTooWide:
        QCOMPARE(composition.row, detail);
        QCOMPARE(composition.field, field);
        break;
    // TooManyRowsOfDate and TooManyRecords both report their total in count.
    default:
        QCOMPARE(composition.count, detail);
        break;
    }
}

// Builds a main that runs the tests with no GUI application; the moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestMonthRecords)

#include "tst_monthrecords.moc"
