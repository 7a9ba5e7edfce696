/*
 * Checks SlipRecord, the 160-byte fixed form of one slip line, against bytes built by the
 * SlipFixture helpers. The record is a run of counted strings, each a length byte followed by its
 * bytes: date 10, debit amount 14, debit number 4, debit title 12, description 38, mark 6, credit
 * number 4, credit title 12 and credit amount 14. These make a 123-byte head. A 37-byte tail
 * follows, either a 2-byte department code, 31 blanks and a CR, or 34 blanks and a CR. shapeAt
 * sorts bytes into well-formed, cut or malformed, fixTail rewrites a tail into its fixed form, and
 * parse, toBytes, fromRow, toRow and rowAt convert between bytes, record fields and grid rows.
 */
#include "SlipFixture.h"

#include "storage/SlipRecord.h"

#include <QtTest>

using namespace SlipFixture;

class TestSlipRecord : public QObject
{
    Q_OBJECT

private slots:
    void shapeOfRecordBytes_data();
    void shapeOfRecordBytes();
    void parseKeepsFieldsUntrimmedAndTellsTails_data();
    void parseKeepsFieldsUntrimmedAndTellsTails();
    void copyKeepsWellFormedRecordsByteForByte_data();
    void copyKeepsWellFormedRecordsByteForByte();
    void copyWritesTheTailInItsFixedForm_data();
    void copyWritesTheTailInItsFixedForm();
    void rowBecomesRecordBytesAtFieldWidths();
    void recordBecomesGridRowTrimmedWithAmountsIn13Bytes();
    void rowAfterARecordReadsEveryFieldAsStored_data();
    void rowAfterARecordReadsEveryFieldAsStored();
    void amountKeepsItsTextFromGridToFileAndBack_data();
    void amountKeepsItsTextFromGridToFileAndBack();
    void parsedRecordWritesBackItsOwnBytes_data();
    void parsedRecordWritesBackItsOwnBytes();
};

namespace {

// Fields are given bare here, and the fixture pads each one to its width. That is why parsed
// fields are compared against justified(...) rather than against these texts.
const Fields kSample{"2001/09/03", "12,000", "101", kCashBytes, "office supplies", "A1",
                     "401", kSalesBytes, "12,000"};

} // namespace

void TestSlipRecord::shapeOfRecordBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("shape");
    const QByteArray department = departmentRecord(kSample);
    const QByteArray blank = blankTailRecord(kSample);
    const auto wellFormed = int(SlipRecord::Shape::WellFormed);
    const auto cut = int(SlipRecord::Shape::Cut);
    const auto malformed = int(SlipRecord::Shape::Malformed);

    QTest::newRow("department tail, 160 bytes: well-formed") << department << wellFormed;
    QTest::newRow("blank tail, 160 bytes: well-formed") << blank << wellFormed;
    // Bytes after the first 160 don't count, so a record followed by the next one is still
    // well-formed.
    QTest::newRow("followed by the next record: well-formed") << department + blank << wellFormed;
    QTest::newRow("department code of two blanks: well-formed")
        << departmentRecord(kSample, "  ") << wellFormed;
    // The cut cases stop at points of the layout: with no bytes, just after the date's length
    // byte, inside the description at 60, right after the 123-byte head, inside the department
    // filler at 157, and one byte short of 160.
    QTest::newRow("no bytes: cut") << QByteArray() << cut;
    QTest::newRow("length byte of the date only: cut") << department.left(1) << cut;
    QTest::newRow("ends inside the description: cut") << department.left(60) << cut;
    QTest::newRow("ends before the tail: cut") << department.left(123) << cut;
    QTest::newRow("ends before the record end: cut") << department.left(157) << cut;
    QTest::newRow("last byte missing: cut") << department.left(159) << cut;
    // The blank tail's counted 34 blanks end at byte 158, so this copy lacks only the counted CR.
    QTest::newRow("blank tail missing its record end: cut") << blank.left(158) << cut;

    // In the malformed cases the bytes reach 160, but a length byte doesn't match the layout.
    // Setting the date's length byte to 9 or to 0 is enough to make a record malformed.
    QByteArray shortDate = department;
    shortDate[0] = 9;
    QTest::newRow("date of 9 bytes: malformed") << shortDate << malformed;
    QByteArray emptyDate = department;
    emptyDate[0] = 0;
    QTest::newRow("empty date: malformed") << emptyDate << malformed;
    // A description one byte short and a mark one byte long keep the total at 160. The shape is
    // therefore checked field by field, not by overall length.
    const QByteArray shiftedWidths = counted(justified(kSample.date, 10))
        + counted(justified(kSample.debitAmount, 14)) + counted(justified(kSample.debitNumber, 4))
        + counted(justified(kSample.debitTitle, 12)) + counted(justified("desc", 37))
        + counted(justified("mark", 7)) + counted(justified(kSample.creditNumber, 4))
        + counted(justified(kSample.creditTitle, 12)) + counted(justified(kSample.creditAmount, 14))
        + departmentTail();
    QTest::newRow("description 37 and mark 7 bytes, still 160 in all: malformed")
        << shiftedWidths << malformed;
    // The next three cases keep 160 bytes but move one byte between the department code, the
    // filler and the record end. Each of them is refused.
    QTest::newRow("tenth string of 3 bytes: malformed")
        << head(kSample) + counted("  1") + counted(QByteArray(30, ' ')) + counted("\r") << malformed;
    QTest::newRow("filler of 30 bytes: malformed")
        << head(kSample) + counted(" 1") + counted(QByteArray(30, ' ')) + counted("\r\r") << malformed;
    QTest::newRow("record end of 2 bytes: malformed")
        << head(kSample) + counted(QByteArray(33, ' ')) + counted("\r\r") << malformed;
    // All zeros give a date of length 0, so the result is malformed rather than cut.
    QTest::newRow("zero bytes: malformed") << QByteArray(160, '\0') << malformed;
}

void TestSlipRecord::shapeOfRecordBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, shape);
    QCOMPARE(int(SlipRecord::shapeAt(bytes)), shape);
}

void TestSlipRecord::parseKeepsFieldsUntrimmedAndTellsTails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("blankTail");
    QTest::addColumn<QByteArray>("department");
    // A one-digit department code keeps its leading blank. A blank tail gives an empty department.
    QTest::newRow("department tail") << departmentRecord(kSample) << false << QByteArray(" 1");
    QTest::newRow("department code 12") << departmentRecord(kSample, "12") << false << QByteArray("12");
    QTest::newRow("blank tail") << blankTailRecord(kSample) << true << QByteArray();
}

void TestSlipRecord::parseKeepsFieldsUntrimmedAndTellsTails()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, blankTail);
    QFETCH(QByteArray, department);
    const std::optional<SlipRecord> record = SlipRecord::parse(bytes);
    QVERIFY(record.has_value());
    QCOMPARE(record->date, QByteArray("2001/09/03"));
    // Fields come back at full width with their padding: amounts in 14 bytes, numbers in 4, and
    // the mark in 6.
    QCOMPARE(record->debitAmount, justified("12,000", 14));
    QCOMPARE(record->debitNumber, QByteArray(" 101"));
    QCOMPARE(record->debitTitle, justified(kCashBytes, 12));
    QCOMPARE(record->description, justified("office supplies", 38));
    QCOMPARE(record->mark, QByteArray("    A1"));
    QCOMPARE(record->creditNumber, QByteArray(" 401"));
    QCOMPARE(record->creditTitle, justified(kSalesBytes, 12));
    QCOMPARE(record->creditAmount, justified("12,000", 14));
    QCOMPARE(record->tail == SlipRecord::Tail::Blank, blankTail);
    QCOMPARE(record->department, department);
}

void TestSlipRecord::copyKeepsWellFormedRecordsByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("department tail") << departmentRecord(kSample);
    QTest::newRow("blank tail") << blankTailRecord(kSample);
    QTest::newRow("department code 12") << departmentRecord(kSample, "12");
    // The description holds bytes that aren't valid text, and they still have to come through
    // unchanged.
    Fields odd = kSample;
    odd.description = QByteArray("\x85\x40\x87\x4d", 4) + QByteArray("\x81\x20\xfd\xff\x80", 5);
    QTest::newRow("circled digit, ㈱ and invalid MacJapanese bytes in the description")
        << departmentRecord(odd);
    Fields untrimmed = kSample;
    untrimmed.mark = "A1  ";
    untrimmed.debitAmount = "12,000  ";
    QTest::newRow("fields with trailing blanks") << departmentRecord(untrimmed);
}

void TestSlipRecord::copyKeepsWellFormedRecordsByteForByte()
{
    QFETCH(QByteArray, bytes);
    // The trailing bytes stand for the next record in a buffer, and they must stay untouched. This
    // shows that fixTail writes no further than the record end, and returns false when it had
    // nothing to rewrite.
    QByteArray copy = bytes + "next record";
    QVERIFY(!SlipRecord::fixTail(copy.data()));
    QCOMPARE(copy, bytes + "next record");
}

void TestSlipRecord::copyWritesTheTailInItsFixedForm_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QByteArray>("expected");
    // Each tail below has the right lengths but wrong contents. fixTail must return true and leave
    // the tail exactly as departmentTail or blankTail builds it.
    QTest::newRow("department code with a trailing blank is right-justified")
        << counted("1 ") + counted(QByteArray(31, ' ')) + counted("\r") << departmentTail("1");
    QTest::newRow("department filler with stray bytes becomes blanks")
        << counted(" 1") + counted(QByteArray(30, ' ') + 'x') + counted("\r") << departmentTail("1");
    QTest::newRow("department record end other than CR becomes CR")
        << counted(" 1") + counted(QByteArray(31, ' ')) + counted("\n") << departmentTail("1");
    QTest::newRow("blank filler with stray bytes becomes blanks")
        << counted(QByteArray(33, ' ') + 'x') + counted("\r") << blankTail();
    QTest::newRow("blank tail record end other than CR becomes CR")
        << counted(QByteArray(34, ' ')) + counted("\n") << blankTail();
}

void TestSlipRecord::copyWritesTheTailInItsFixedForm()
{
    QFETCH(QByteArray, tail);
    QFETCH(QByteArray, expected);
    // The head is built well-formed, so only the tail can be rewritten.
    QByteArray record = head(kSample) + tail;
    QVERIFY(SlipRecord::fixTail(record.data()));
    QCOMPARE(record, head(kSample) + expected);
}

void TestSlipRecord::rowBecomesRecordBytesAtFieldWidths()
{
    SlipRow row;
    // Grid amounts are 13 characters, right-justified. The record stores them in 14 bytes, with
    // one more leading blank.
    row.debitAmount = QStringLiteral("    1,234,567");
    row.debitNumber = QStringLiteral("101");
    row.debitTitle = kCash;
    row.description = QStringLiteral("monthly rent");
    row.mark = QStringLiteral("K");
    // An empty credit number has to come out as a blank field, like the empty field in the
    // expected bytes.
    row.creditNumber = QString();
    row.creditTitle = kDeposit;
    row.creditAmount = QStringLiteral("    1,234,567");
    const QByteArray expected =
        departmentRecord({"2001/09/03", "1,234,567", "101", kCashBytes, "monthly rent", "K", "",
                          kDepositBytes, "1,234,567"});
    // The date is passed apart from the row, and the result must be exactly Size bytes, which is
    // 160.
    const QByteArray bytes = SlipRecord::fromRow(QStringLiteral("2001/09/03"), row).toBytes();
    QCOMPARE(bytes.size(), SlipRecord::Size);
    QCOMPARE(bytes, expected);
}

void TestSlipRecord::recordBecomesGridRowTrimmedWithAmountsIn13Bytes()
{
    // toRow trims the texts but keeps amounts right-justified in 13 characters, so 12,000 becomes
    // 7 blanks followed by 12,000.
    const std::optional<SlipRecord> record = SlipRecord::parse(departmentRecord(kSample));
    QVERIFY(record.has_value());
    const SlipRow row = record->toRow();
    QCOMPARE(row.debitAmount, QStringLiteral("       12,000"));
    QCOMPARE(row.debitNumber, QStringLiteral("101"));
    QCOMPARE(row.debitTitle, kCash);
    QCOMPARE(row.description, QStringLiteral("office supplies"));
    QCOMPARE(row.mark, QStringLiteral("A1"));
    QCOMPARE(row.creditNumber, QStringLiteral("401"));
    QCOMPARE(row.creditTitle, kSales);
    QCOMPARE(row.creditAmount, QStringLiteral("       12,000"));
}

void TestSlipRecord::rowAfterARecordReadsEveryFieldAsStored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<SlipRow>("row");
    const QString twelveThousand = QStringLiteral("       12,000");
    const SlipRow sample{twelveThousand, QStringLiteral("101"), kCash, QStringLiteral("office supplies"),
                         QStringLiteral("A1"), QStringLiteral("401"), kSales, twelveThousand};
    QTest::newRow("same fields as the record before") << departmentRecord(kSample) << sample;

    Fields described = kSample;
    described.description = "postage";
    SlipRow describedRow = sample;
    describedRow.description = QStringLiteral("postage");
    QTest::newRow("only the description differs") << departmentRecord(described) << describedRow;

    // The debit side takes the title and number that the record before had on its credit side, the
    // mark is empty, and the credit amount is negative.
    const Fields swapped{"2001/09/03", "3,500", "401", kSalesBytes, "office supplies", "",
                         "101", kCashBytes, "-3,500"};
    QTest::newRow("titles swapped, amounts and mark differ")
        << departmentRecord(swapped)
        << SlipRow{QStringLiteral("        3,500"), QStringLiteral("401"), kSales,
                   QStringLiteral("office supplies"), QString(), QStringLiteral("101"), kCash,
                   QStringLiteral("       -3,500")};

    // The credit amount 9,000 equals the credit amount of the record before, while the debit
    // amount changes.
    Fields creditAsBefore = kSample;
    creditAsBefore.debitAmount = "700";
    creditAsBefore.creditAmount = "9,000";
    SlipRow creditAsBeforeRow = sample;
    creditAsBeforeRow.debitAmount = QStringLiteral("          700");
    creditAsBeforeRow.creditAmount = QStringLiteral("        9,000");
    QTest::newRow("debit amount differs, credit amount as before")
        << departmentRecord(creditAsBefore) << creditAsBeforeRow;
}

void TestSlipRecord::rowAfterARecordReadsEveryFieldAsStored()
{
    QFETCH(QByteArray, bytes);
    QFETCH(SlipRow, row);
    // Every column of the record before holds a text of its own, so a field
    // taken from the wrong column of the row before shows.
    const QByteArray before = departmentRecord({"2001/09/03", "12,000", "101", kCashBytes,
                                                "office supplies", "A1", "401", kSalesBytes,
                                                "9,000"});
    // The record before is first read alone. Its row then goes back into rowAt as the previous
    // row.
    const SlipRow rowBefore = SlipRecord::rowAt(before);
    QCOMPARE(rowBefore.creditAmount, QStringLiteral("        9,000"));

    // Reading with the record before and its row must give the same columns as reading the record
    // alone.
    QCOMPARE(columns(SlipRecord::rowAt(bytes, before, &rowBefore)), columns(row));
    QCOMPARE(columns(SlipRecord::rowAt(bytes)), columns(row));
}

void TestSlipRecord::amountKeepsItsTextFromGridToFileAndBack_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QByteArray>("field");
    // Grid width 13 and file width 14 differ by one leading blank. 0, a negative and an empty
    // amount keep that same shift, the empty one being 13 blanks in the grid and 14 in the file.
    QTest::newRow("1,234,567: 4 blanks in the grid, 5 in the file")
        << QStringLiteral("    1,234,567") << QByteArray("     1,234,567");
    QTest::newRow("0") << QStringLiteral("            0") << QByteArray("             0");
    QTest::newRow("-1,000") << QStringLiteral("       -1,000") << QByteArray("        -1,000");
    QTest::newRow("empty amount is all blanks") << QStringLiteral("             ")
                                                << QByteArray(14, ' ');
}

void TestSlipRecord::amountKeepsItsTextFromGridToFileAndBack()
{
    QFETCH(QString, grid);
    QFETCH(QByteArray, field);
    SlipRow row;
    row.debitAmount = grid;
    row.creditAmount = grid;
    row.description = QStringLiteral("x");
    const SlipRecord record = SlipRecord::fromRow(QStringLiteral("2001/09/03"), row);
    // Only the debit field is checked in bytes. Both sides are checked after the round trip
    // through toBytes and parse.
    QCOMPARE(record.debitAmount, field);
    const std::optional<SlipRecord> back = SlipRecord::parse(record.toBytes());
    QVERIFY(back.has_value());
    QCOMPARE(back->toRow().debitAmount, grid);
    QCOMPARE(back->toRow().creditAmount, grid);
}

void TestSlipRecord::parsedRecordWritesBackItsOwnBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("department tail") << departmentRecord(kSample);
    QTest::newRow("blank tail") << blankTailRecord(kSample);
}

// parse and toBytes must undo each other for both kinds of tail, with all the padding kept.
void TestSlipRecord::parsedRecordWritesBackItsOwnBytes()
{
    QFETCH(QByteArray, bytes);
    const std::optional<SlipRecord> record = SlipRecord::parse(bytes);
    QVERIFY(record.has_value());
    QCOMPARE(record->toBytes(), bytes);
}

QTEST_GUILESS_MAIN(TestSlipRecord)
#include "tst_sliprecord.moc"
