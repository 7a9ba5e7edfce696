/*
 * Checks SlipRowReader, which reads rows from one record's bytes after another and keeps texts
 * between calls. The first test reads a list of records through one reader. It checks that each
 * row has the columns SlipRecord::rowAt gives for the record alone, and an empty source. The
 * second test compares pointers to check that texts met again, in a later record or on the other
 * side of a row, share the same string data.
 */
#include "SlipFixture.h"

#include "storage/SlipRecord.h"
#include "storage/SlipRowReader.h"

#include <QtTest>

using namespace SlipFixture;

namespace {

const Fields kSupplies{"2001/09/03", "12,000", "101", kCashBytes, "office supplies", "A1",
                       "401", kSalesBytes, "12,000"};
const Fields kKatakana{"2001/09/04", "3,500", "111", kDepositBytes, "\xb6\xde\xbd\xde\xb2", "",
                      "101", kCashBytes, "-3,500"};
// Only the date is set here, and every other field is empty. Blank fields must come out as they do
// when the record is read alone.
const Fields kBlank{"2001/09/04", "", "", "", "", "", "", "", ""};
// Every field as wide as it may be, the last byte of the description a
// double-byte character's first byte alone.
const Fields kFull{"2001/09/30", "12345678901234", "9999", "\x8c\xbb\x8b\xe0\x94\x84\x8f\xe3\x95\x81\x92\xca",
                   QByteArray(37, 'x') + "\x88", "\x82\x60\x82\x61\x82\x62", "0001",
                   "\x95\x81\x92\xca\x97\x61\x8b\xe0\x8c\xbb\x8b\xe0", "12345678901234"};

} // namespace

class TestSlipRowReader : public QObject
{
    Q_OBJECT

private slots:
    void readsEachRowAsTheRecordAloneReads_data();
    void readsEachRowAsTheRecordAloneReads();
    void rowsShareTheTextsTheyRepeat();
};

void TestSlipRowReader::readsEachRowAsTheRecordAloneReads_data()
{
    QTest::addColumn<QByteArrayList>("records");

    QTest::newRow("one record") << QByteArrayList{departmentRecord(kSupplies)};
    QTest::newRow("records that repeat, apart and one after another")
        << QByteArrayList{departmentRecord(kSupplies), departmentRecord(kKatakana), departmentRecord(kSupplies),
                          departmentRecord(kSupplies), departmentRecord(kKatakana)};
    QTest::newRow("blank fields beside filled ones")
        << QByteArrayList{departmentRecord(kBlank), departmentRecord(kSupplies), departmentRecord(kBlank)};
    QTest::newRow("fields as wide as they may be, and a cut character")
        << QByteArrayList{departmentRecord(kFull), blankTailRecord(kFull), departmentRecord(kSupplies)};

    // Swapping the titles and numbers moves texts first read on one side to the other side. The
    // credit amount differs from the debit amount.
    Fields swapped = kSupplies;
    std::swap(swapped.debitTitle, swapped.creditTitle);
    std::swap(swapped.debitNumber, swapped.creditNumber);
    swapped.creditAmount = "9,000";
    QTest::newRow("a title and a number met on the other side, amounts apart")
        << QByteArrayList{departmentRecord(kSupplies), departmentRecord(swapped), departmentRecord(kSupplies)};
}

void TestSlipRowReader::readsEachRowAsTheRecordAloneReads()
{
    QFETCH(QByteArrayList, records);
    // One reader serves the whole list, so each row is read with whatever the reader kept from
    // earlier rows.
    SlipRowReader reader;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const SlipRow row = reader.rowAt(records.at(i));
        // The index in the message shows which record's row differed.
        QVERIFY2(columns(row) == columns(SlipRecord::rowAt(records.at(i))), qPrintable(QString::number(i)));
        // Rows from the reader are expected to carry an empty source.
        QVERIFY(row.source.isEmpty());
    }
}

void TestSlipRowReader::rowsShareTheTextsTheyRepeat()
{
    // Equal constData pointers show that two strings share one buffer, not just equal text.
    SlipRowReader reader;
    const SlipRow first = reader.rowAt(departmentRecord(kSupplies));
    const SlipRow between = reader.rowAt(departmentRecord(kKatakana));
    const SlipRow again = reader.rowAt(departmentRecord(kSupplies));

    // Texts met two records before, and on the other side of the row.
    QVERIFY(again.debitTitle.constData() == first.debitTitle.constData());
    QVERIFY(again.description.constData() == first.description.constData());
    QVERIFY(again.creditNumber.constData() == first.creditNumber.constData());
    QVERIFY(between.creditTitle.constData() == first.debitTitle.constData());
    // A credit amount of the debit amount's bytes.
    QVERIFY(first.creditAmount.constData() == first.debitAmount.constData());
}

QTEST_GUILESS_MAIN(TestSlipRowReader)
#include "tst_sliprowreader.moc"
