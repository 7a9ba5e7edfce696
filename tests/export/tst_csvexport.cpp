/*
 * Tests the CSV export of month files: CsvExport::build reads the month files of a range of months
 * from an application folder and returns the export as bytes in the 弥生 import layout (CP932, 25
 * fields a line, a voucher flag per row) or in the UTF-8 spreadsheet layout, with counts of days
 * and rows, damage messages, refusals and a cancelled flag. Each test writes month records through
 * TempAppFolder and the SlipFixture record builders, then compares what comes out with lines put
 * together here field by field from bytes. yayoiRefusals and refusalQuestion are checked alone, as
 * functions of rows and refusals. CsvExport::write into a FileOps::AtomicStream must produce what
 * build produces and leave an older file in place until a commit that succeeds, and writeFile must
 * replace a file whole or leave nothing.
 */
#include "SlipFixture.h"
#include "TestSupport.h"

#include "FileSizeLimit.h"
#include "MessageTexts.h"

#include "export/CsvExport.h"
#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace SlipFixture;

namespace {

// The month files as TempAppFolder::writeFile names them; the damage messages quote their last
// part, 振伝2001/09.
const QString kSeptember = QStringLiteral("振替伝票データ:2001:振伝2001/09");
const QString kOctober = QStringLiteral("振替伝票データ:2001:振伝2001/10");

// Shift_JIS bytes of the texts the fixtures use. Characters of JIS X 0208
// have the same code in MacJapanese (the month files) and CP932 (the export).
const QByteArray kIncome("\x93\xfc\x8b\xe0");             // 入金
const QByteArray kTransfer("\x90\x55\x8d\x9e");           // 振込
const QByteArray kRent("\x89\xc6\x92\xc0");               // 家賃
const QByteArray kReturned("\x95\xd4\x95\x69");           // 返品
const QByteArray kNote("\x81\xa6");                        // ※
const QByteArray kIdeographicSpace("\x81\x40");            // 　
const QByteArray kParenthesizedOne("\x85\x5e");            // ⑴ in MacJapanese; CP932 has none
// expectedSpreadsheet expects U+301C for these bytes, while expectedYayoi expects the same two
// bytes back unchanged.
const QByteArray kMacWaveDash("\x81\x60");                 // 〜 (U+301C here, U+FF5E on Windows)

// Months are given as their first day; build takes a first and a last month, so kAugust to
// kOctoberFirst covers three months, one of them without a file.
const QDate kAugust(2001, 8, 1);
const QDate kSeptemberFirst(2001, 9, 1);
const QDate kOctoberFirst(2001, 10, 1);

// The fixture: 2001/09 holds a one-row day (09/05) written before a
// three-row day (09/03) whose rows are interleaved with another one-row day
// (09/01, with a character CP932 lacks); 2001/10 holds a one-row day. The
// three-row day has a debit with an empty credit side, then two credits
// with empty debit sides, a mark, and a description that needs quotes.
QByteArray septemberFile()
{
    return departmentRecord({"2001/09/05", "5,000", "101", kCashBytes, kRent, "", "111", kDepositBytes, "5,000"})
        + departmentRecord({"2001/09/03", "3,000", "111", kDepositBytes, kIncome, kNote, "", "", ""})
        + departmentRecord({"2001/09/01", "700", "101", kCashBytes, kTransfer + kParenthesizedOne, "", "401",
                            kSalesBytes, "700"})
        + departmentRecord({"2001/09/03", "", "", "", kTransfer, "", "401", kSalesBytes, "2,000"})
        + blankTailRecord({"2001/09/03", "", "", "", kReturned + ",\"B\"", "", "401", kSalesBytes, "1,000"});
}

QByteArray octoberFile()
{
    return departmentRecord({"2001/10/02", "1,234,567", "101", kCashBytes, "9" + kMacWaveDash + "10", "A1", "401",
                             kSalesBytes, "1,234,567"});
}

// One line of the 弥生 import format, written out field by field.
QByteArray yayoiLine(const QByteArray &flag, const QByteArray &date, const QByteArray &debitTitle,
                     const QByteArray &debitAmount, const QByteArray &creditTitle, const QByteArray &creditAmount,
                     const QByteArray &description)
{
    // The argument positions fall on fields 1, 4, 5, 9, 11, 15 and 17; the rest are empty except
    // field 20 (3), fields 23 and 24 (0) and field 25 (no), and every line ends in CR LF. The
    // description goes in as given, so a test that expects quoting passes the quotes itself.
    return flag + ",,," + date + "," + debitTitle + ",,,," + debitAmount + ",," + creditTitle + ",,,,"
        + creditAmount + ",," + description + ",,,3,,,0,0,no\r\n";
}

QByteArray expectedYayoi()
{
    // Lines come sorted by date with the file order kept inside a day: 09/01, then the three 09/03
    // rows as written, then 09/05. A blank side has an empty title and the amount 0, a mark
    // follows the description after an ideographic space, the character CP932 lacks becomes ?, and
    // the description holding a comma and quotes is quoted with its quotes doubled.
    return yayoiLine("2111", "2001/09/01", kCashBytes, "700", kSalesBytes, "700", kTransfer + "?")
        + yayoiLine("2110", "2001/09/03", kDepositBytes, "3000", "", "0", kIncome + kIdeographicSpace + kNote)
        + yayoiLine("2100", "2001/09/03", "", "0", kSalesBytes, "2000", kTransfer)
        + yayoiLine("2101", "2001/09/03", "", "0", kSalesBytes, "1000", "\"" + kReturned + ",\"\"B\"\"\"")
        + yayoiLine("2111", "2001/09/05", kCashBytes, "5000", kDepositBytes, "5000", kRent)
        + yayoiLine("2111", "2001/10/02", kCashBytes, "1234567", kSalesBytes, "1234567",
                    "9" + kMacWaveDash + "10" + kIdeographicSpace + "A1");
}

QByteArray expectedSpreadsheet()
{
    // Unlike the 弥生 lines there is a header, a row number inside the day, the mark in its own
    // column, empty fields for a blank side, ⑴ kept as itself and the wave dash as U+301C.
    const QString text = QStringLiteral(
        "\uFEFF日付,行,借方金額,借方科目,借方科目番号,適用,記号,貸方科目,貸方科目番号,貸方金額\r\n"
        "2001/09/01,1,700,現金,101,振込⑴,,売上,401,700\r\n"
        "2001/09/03,1,3000,普通預金,111,入金,※,,,\r\n"
        "2001/09/03,2,,,,振込,,売上,401,2000\r\n"
        "2001/09/03,3,,,,\"返品,\"\"B\"\"\",,売上,401,1000\r\n"
        "2001/09/05,1,5000,現金,101,家賃,,普通預金,111,5000\r\n"
        "2001/10/02,1,1234567,現金,101,9\u301C10,A1,売上,401,1234567\r\n");
    // The BOM at the start becomes the three UTF-8 bytes EF BB BF, which content.bytes must also
    // start with.
    return text.toUtf8();
}

// Fields of one CSV line, split by the usual rules (quotes, doubled quotes).
QList<QByteArray> fieldsOf(const QByteArray &line)
{
    // Starts with one empty field so that a line with n commas outside quotes gives n + 1 fields
    // and an empty line gives one; the quote characters themselves are dropped. For example
    // "a,""b""" gives the one field a,"b".
    QList<QByteArray> fields{QByteArray()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        // Checked before the plain quote case: inside quotes a doubled quote is one character,
        // while outside quotes the two quotes only toggle twice and add nothing.
        if (quoted && c == '"' && i + 1 < line.size() && line.at(i + 1) == '"') {
            fields.last().append('"');
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.append(QByteArray());
        } else {
            fields.last().append(c);
        }
    }
    return fields;
}

// A description of a one-row day of 2001/09/02, exported alone.
CsvExport::Content exportDescription(const TempAppFolder &app, const QByteArray &description)
{
    // One cash-to-sales row of 100 on each side, so the day is a single voucher line with flag
    // 2111 and only the description varies between callers.
    app.writeFile(kSeptember, departmentRecord({"2001/09/02", "100", "101", kCashBytes, description, "", "401",
                                                kSalesBytes, "100"}));
    return CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::YayoiImport);
}

using Refusal = CsvExport::Refusal;
using Refusals = QList<CsvExport::Refusal>;

// Months large enough that their export is written in several pieces: a
// month of records records over its 28 days, the days' rows interleaved, a
// row now and then with a character CP932 lacks or an unbalanced day.
QByteArray largeMonth(const char *month, int records)
{
    QByteArray bytes;
    for (int i = 0; i < records; ++i) {
        // The day is two digits cut from 101 + i % 28: i = 0 gives 101, so 01; i = 27 gives 128,
        // so 28; consecutive records fall on consecutive days, which interleaves the days' rows.
        const QByteArray date = QByteArray(month) + "/" + QByteArray::number(101 + i % 28).mid(1);
        QByteArray description = "row " + QByteArray::number(i);
        // Every 997th record, from the first, carries a character CP932 lacks, so the 弥生 export of
        // such a month has refusals and ? in it.
        if (i % 997 == 0)
            description += kParenthesizedOne;
        // Every 1999th record has a debit of 999 against a credit of 1,000, which leaves its day
        // unbalanced.
        const QByteArray amount = i % 1999 == 0 ? "999" : "1,000";
        bytes += departmentRecord({date, amount, "101", kCashBytes, description, "", "401", kSalesBytes, "1,000"});
    }
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    // Hidden entries are listed too, so a buffer or other file left beside the export shows up and
    // makes the single-name comparisons fail.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

Refusal unbalanced(const char *date, qint64 debit, qint64 credit)
{
    // These builders fill only the fields their kind of refusal uses; the others keep the defaults
    // of Refusal.
    return {.kind = Refusal::Kind::Unbalanced, .date = QString::fromLatin1(date), .debitTotal = Amount(debit),
            .creditTotal = Amount(credit)};
}

Refusal negative(const char *date, int row, Refusal::Side side, qint64 yen)
{
    return {.kind = Refusal::Kind::NegativeAmount, .date = QString::fromLatin1(date), .row = row, .side = side,
            .amount = Amount(yen)};
}

Refusal tooLong(const char *date, int row, Refusal::Side side, qint64 yen)
{
    return {.kind = Refusal::Kind::AmountTooLong, .date = QString::fromLatin1(date), .row = row, .side = side,
            .amount = Amount(yen)};
}

Refusal missingCharacters(const char *date, int row, const QString &characters)
{
    return {.kind = Refusal::Kind::Unrepresentable, .date = QString::fromLatin1(date), .row = row,
            .characters = characters};
}

// A row as the grid holds it: amounts as cell text, cash to sales unless a side is blank.
SlipRow amountsRow(const QString &debit, const QString &credit)
{
    // A blank side gets neither account number nor title, so amountsRow(x, QString()) is a
    // debit-only row and amountsRow(QString(), x) a credit-only row; the designated initializers
    // must follow SlipRow's declaration order.
    return {.debitAmount = debit, .debitNumber = debit.isEmpty() ? QString() : QStringLiteral("101"),
            .debitTitle = debit.isEmpty() ? QString() : kCash, .description = QStringLiteral("row"),
            .creditNumber = credit.isEmpty() ? QString() : QStringLiteral("401"),
            .creditTitle = credit.isEmpty() ? QString() : kSales, .creditAmount = credit};
}

const Refusal::Side kDebit = Refusal::Side::Debit;
const Refusal::Side kCredit = Refusal::Side::Credit;

} // namespace

// Needed for QTest::addColumn<CsvExport::Format> in writtenExportIsTheBuiltOne_data.
Q_DECLARE_METATYPE(CsvExport::Format)

// Names a refusal in a failed comparison.
char *toString(const CsvExport::Refusal &r)
{
    // QTest uses this to print a Refusal when a QCOMPARE fails and frees the returned string with
    // delete[], which is why it is copied with qstrdup.
    return qstrdup(qPrintable(QStringLiteral("{kind %1, %2 row %3, side %4, amount %5, totals %6/%7, \"%8\"}")
                                  .arg(int(r.kind))
                                  .arg(r.date)
                                  .arg(r.row)
                                  .arg(int(r.side))
                                  .arg(r.amount.yen())
                                  .arg(r.debitTotal.yen())
                                  .arg(r.creditTotal.yen())
                                  .arg(r.characters)));
}

// QTest runs the private slots in declaration order, each _data slot filling the table its test
// fetches from.
class TestCsvExport : public QObject
{
    Q_OBJECT

private slots:
    void yayoiFileOfARangeIsWrittenByteForByte();
    void everyYayoiLineHasTwentyFiveFields();
    void spreadsheetFileIsWrittenByteForByte();
    void charactersAreWrittenAsTheirCp932Codes_data();
    void charactersAreWrittenAsTheirCp932Codes();
    void awkwardStoredTextsOfEveryFieldAreWrittenAsTheirText();
    void yayoiColumnsAreWrittenOneByOne_data();
    void yayoiColumnsAreWrittenOneByOne();
    void yayoiAmountsAreTheAmountsTheTotalsRead_data();
    void yayoiAmountsAreTheAmountsTheTotalsRead();
    void refusalsOfADayAreWhatYayoiRefuses_data();
    void refusalsOfADayAreWhatYayoiRefuses();
    void refusalsOfARangeComeInFileOrderAndTheRowsAreStillWritten();
    void spreadsheetFormatListsNoRefusals();
    void questionNamesEachRefusalByDateAndRow_data();
    void questionNamesEachRefusalByDateAndRow();
    void questionCountsTheRefusalsPastTheTenth();
    void voucherFlagsFollowTheRowsOfTheDay_data();
    void voucherFlagsFollowTheRowsOfTheDay();
    void rangeWithoutMonthFilesGivesNoRows();
    void damagedMonthGivesItsReadableRecordsAndSaysSo();
    void recordsDatedOutsideTheirMonthAreLeftOutAndReported();
    void progressRunsFromZeroToTheTotal();
    void progressThatAsksToStopCancels();
    void writtenExportIsTheBuiltOne_data();
    void writtenExportIsTheBuiltOne();
    void exportThatTheDiskRefusesStopsAndLeavesTheOldFile();
    void writeFileReplacesAnOldFileWhole();
    void writeFileIntoAMissingFolderIsRefusedAndLeavesNothing();
};

void TestCsvExport::yayoiFileOfARangeIsWrittenByteForByte()
{
    TempAppFolder app;
    app.writeFile(kSeptember, septemberFile());
    app.writeFile(kOctober, octoberFile());
    // 2001/08 has no month file: it is skipped.
    const CsvExport::Content content =
        CsvExport::build(app.path(), kAugust, kOctoberFirst, CsvExport::Format::YayoiImport);
    // Four days (09/01, 09/03, 09/05, 10/02) and six rows; the three-row day totals 3,000 against
    // 2,000 + 1,000, so it is not refused.
    QCOMPARE(content.bytes, expectedYayoi());
    QCOMPARE(content.days, 4);
    QCOMPARE(content.rows, 6);
    QVERIFY(content.damage.isEmpty());
    QVERIFY(!content.cancelled);
    QVERIFY(content.error.isEmpty());
    // The three-row day balances over its rows: only the character is listed.
    QCOMPARE(content.refusals, QList<CsvExport::Refusal>{missingCharacters("2001/09/01", 1, QStringLiteral("⑴"))});
}

void TestCsvExport::everyYayoiLineHasTwentyFiveFields()
{
    TempAppFolder app;
    app.writeFile(kSeptember, septemberFile());
    app.writeFile(kOctober, octoberFile());
    const QByteArray bytes =
        CsvExport::build(app.path(), kSeptemberFirst, kOctoberFirst, CsvExport::Format::YayoiImport).bytes;
    // The export ends in a newline, so splitting on it leaves an empty last piece, which takeLast
    // checks and removes.
    QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), 6);
    for (const QByteArray &line : lines) {
        QVERIFY2(line.endsWith('\r'), line.constData());
        // chopped(1) drops the CR before the fields are counted, so a CR inside the last field
        // would not be counted as part of it.
        QCOMPARE(fieldsOf(line.chopped(1)).size(), 25);
    }
}

void TestCsvExport::spreadsheetFileIsWrittenByteForByte()
{
    TempAppFolder app;
    app.writeFile(kSeptember, septemberFile());
    app.writeFile(kOctober, octoberFile());
    const CsvExport::Content content =
        CsvExport::build(app.path(), kAugust, kOctoberFirst, CsvExport::Format::SpreadsheetUtf8);
    QCOMPARE(content.bytes, expectedSpreadsheet());
    QCOMPARE(content.rows, 6);
    // UTF-8 holds every character: nothing to ask about.
    QVERIFY(content.refusals.isEmpty());
}

void TestCsvExport::charactersAreWrittenAsTheirCp932Codes_data()
{
    QTest::addColumn<QByteArray>("macJapanese");
    QTest::addColumn<QByteArray>("cp932");
    QTest::addColumn<QString>("missing");

    // Each row: the bytes stored in the month file, the CP932 bytes expected in the description
    // field, and the characters expected in the refusal, empty when none is expected.
    QTest::newRow("0x8160 WAVE DASH → 0x8160 (FULLWIDTH TILDE on Windows)") << QByteArray("\x81\x60") << QByteArray("\x81\x60") << QString();
    QTest::newRow("0x817C MINUS SIGN → 0x817C (FULLWIDTH HYPHEN-MINUS)") << QByteArray("\x81\x7c") << QByteArray("\x81\x7c") << QString();
    QTest::newRow("0x8161 DOUBLE VERTICAL LINE → 0x8161 (PARALLEL TO)") << QByteArray("\x81\x61") << QByteArray("\x81\x61") << QString();
    QTest::newRow("0x815C EM DASH → 0x815C (HORIZONTAL BAR)") << QByteArray("\x81\x5c") << QByteArray("\x81\x5c") << QString();
    QTest::newRow("0x8191 CENT SIGN → 0x8191") << QByteArray("\x81\x91") << QByteArray("\x81\x91") << QString();
    QTest::newRow("0x8192 POUND SIGN → 0x8192") << QByteArray("\x81\x92") << QByteArray("\x81\x92") << QString();
    QTest::newRow("0x81CA NOT SIGN → 0x81CA") << QByteArray("\x81\xca") << QByteArray("\x81\xca") << QString();
    QTest::newRow("0x5C YEN SIGN → 0x5C") << QByteArray("\x5c" "100") << QByteArray("\x5c" "100") << QString();
    QTest::newRow("0x8540 CIRCLED DIGIT ONE → 0x8740") << QByteArray("\x85\x40") << QByteArray("\x87\x40") << QString();
    QTest::newRow("0xEB41 vertical 、 → 0x8141, the hint left out") << QByteArray("\xeb\x41") << QByteArray("\x81\x41") << QString();
    QTest::newRow("0x85AB XIII as one glyph → the letters XIII") << QByteArray("\x85\xab") << QByteArray("XIII") << QString();
    QTest::newRow("0xA0 NO-BREAK SPACE → a space") << QByteArray("a\xa0" "b") << QByteArray("a b") << QString();
    // Rows whose character has no CP932 code are written as ? and must also come back as one
    // missingCharacters refusal for row 1.
    QTest::newRow("0x855E ⑴ → ? and reported") << QByteArray("\x85\x5e") << QByteArray("?") << QStringLiteral("⑴");
    QTest::newRow("0x8645 m (Apple's variant) → m, the hint left out") << QByteArray("\x86\x45") << QByteArray("\x82\x8d") << QString();
    QTest::newRow("0xFD COPYRIGHT SIGN → ? and reported") << QByteArray("\xfd") << QByteArray("?") << QStringLiteral("©");
    QTest::newRow("0xF040 first user-defined character → ? and reported") << QByteArray("\xf0\x40") << QByteArray("?") << QString(QChar(0xE000));
    QTest::newRow("0xFCFC last user-defined character → ? and reported") << QByteArray("\xfc\xfc") << QByteArray("?") << QString(QChar(0xE98B));
    // Two characters missing in one field are reported together in one refusal, in the order they
    // stand in the text.
    QTest::newRow("two missing among kept ones, in order") << QByteArray("A\x85\x5e" "B\xfd" "C") << QByteArray("A?B?C") << QStringLiteral("⑴©");
}

void TestCsvExport::charactersAreWrittenAsTheirCp932Codes()
{
    QFETCH(QByteArray, macJapanese);
    QFETCH(QByteArray, cp932);
    QFETCH(QString, missing);
    TempAppFolder app;
    // Each case is exported alone as a one-row day of 2001/09/02, so the whole file is one line
    // whose field 17 is the only part that changes.
    const CsvExport::Content content = exportDescription(app, macJapanese);
    QCOMPARE(content.bytes, yayoiLine("2111", "2001/09/02", kCashBytes, "100", kSalesBytes, "100", cp932));
    if (missing.isEmpty())
        QVERIFY(content.refusals.isEmpty());
    else
        QCOMPARE(content.refusals, QList<CsvExport::Refusal>{missingCharacters("2001/09/02", 1, missing)});
}

// Every text field of a month holding what the stored bytes can hold
// beside plain kanji: codes of several characters and Apple's hints,
// characters CP932 lacks and user-defined ones, fields with a comma or a
// double quote, the yen sign and backslash codes, half-width katakana, an
// undefined code and a lead byte cut off by the field's end. Each is written
// as its decoded text is encoded, and the characters without a code are
// listed in the order of the row's fields.
void TestCsvExport::awkwardStoredTextsOfEveryFieldAreWrittenAsTheirText()
{
    // The four 09/06 rows form one voucher (flags 2110, 2100, 2100, 2101) that balances at 1,000 +
    // 500 against 1,000 + 500, so only characters are refused; 09/07 is a one-row day.
    TempAppFolder app;
    app.writeFile(kSeptember,
                  // 表 (0x955C, 0x5C as a trail byte) and the yen sign; a
                  // backslash (0x80) and ｶﾝ; XIII as one glyph (0x85AB) and a
                  // vertical 、 (0xEB41); a no-break space (0xA0) in the mark.
                  departmentRecord({"2001/09/06", "1,000", "101", "\x95\x5c\x5c", "\x85\xab\xeb\x41", "\xa0" "A", "401",
                                    "\x80\xb6\xdd", "1,000"})
                      // ⑴ (0x855E), which CP932 lacks; user-defined 0xF040;
                      // a comma with © (0xFD) and a user-defined mark (0xFCFC).
                      + departmentRecord({"2001/09/06", "500", "101", "\x85\x5e", "a,b\xfd", "\xfc\xfc", "401",
                                          "\xf0\x40", ""})
                      // Double quotes in the description, a mark after it.
                      + departmentRecord({"2001/09/06", "", "", "", "say \"hi\"", kNote, "111", kCashBytes, "500"})
                      // Apple's m (0x8645, a hint after it); a mark that is a
                      // double quote alone; a comma in a title.
                      + blankTailRecord({"2001/09/06", "", "", "\x86\x45", "", "\"", "", "A,B", ""})
                      // An undefined code (0x81AD) and a lead byte cut off
                      // by the end of the description.
                      + departmentRecord({"2001/09/07", "7", "101", "\x81\xad", "ab\x82", "", "401", "\xb1", "7"}));
    const CsvExport::Content content =
        CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::YayoiImport);
    // A mark with an empty description is written alone, with no ideographic space: the fourth
    // line's field 17 is a quoted single quote. A blank amount is written 0 even on a side that
    // has a title, and titles with a comma are quoted too.
    QCOMPARE(content.bytes,
             yayoiLine("2110", "2001/09/06", "\x95\x5c\x5c", "1000", "\x5c\xb6\xdd", "1000", "XIII\x81\x41\x81\x40 A")
                 + yayoiLine("2100", "2001/09/06", "?", "500", "?", "0", "\"a,b?\x81\x40?\"")
                 + yayoiLine("2100", "2001/09/06", "", "0", kCashBytes, "500", "\"say \"\"hi\"\"\x81\x40\x81\xa6\"")
                 + yayoiLine("2101", "2001/09/06", "\x82\x8d", "0", "\"A,B\"", "0", "\"\"\"\"")
                 + yayoiLine("2111", "2001/09/07", "??", "7", "\xb1", "7", "ab?"));
    // Row 2's characters come in the order of the written fields, debit title, credit title, then
    // description and mark, hence ⑴, U+E000, ©, U+E98B; on 09/07 the undefined code gives two
    // U+FFFD and the cut lead byte one.
    QCOMPARE(content.refusals,
             (Refusals{missingCharacters("2001/09/06", 2, QStringLiteral("⑴\uE000©\uE98B")),
                       missingCharacters("2001/09/07", 1, QStringLiteral("\uFFFD\uFFFD\uFFFD"))}));
}

void TestCsvExport::yayoiColumnsAreWrittenOneByOne_data()
{
    // Both columns count from 1, as the field names of the layout are numbered; the test subtracts
    // one before indexing.
    QTest::addColumn<int>("line");  // from 1
    QTest::addColumn<int>("field"); // from 1
    QTest::addColumn<QByteArray>("expected");

    // The day of the fixture: 2001/09/04, a debit of 12,345 with a mark,
    // then its credit on a second row with an empty debit side.
    QTest::newRow("line 1, field 1 識別フラグ: 2110, the first line of a voucher") << 1 << 1 << QByteArray("2110");
    QTest::newRow("line 2, field 1 識別フラグ: 2101, its last line") << 2 << 1 << QByteArray("2101");
    QTest::newRow("line 1, field 2 伝票No.: empty, 弥生 numbers it") << 1 << 2 << QByteArray();
    QTest::newRow("line 1, field 3 決算: empty, an ordinary entry") << 1 << 3 << QByteArray();
    QTest::newRow("line 1, field 4 取引日付: YYYY/MM/DD") << 1 << 4 << QByteArray("2001/09/04");
    QTest::newRow("line 2, field 4 取引日付: the same day") << 2 << 4 << QByteArray("2001/09/04");
    QTest::newRow("line 1, field 5 借方勘定科目: the title in CP932") << 1 << 5 << kDepositBytes;
    QTest::newRow("line 2, field 5 借方勘定科目: empty on a blank side") << 2 << 5 << QByteArray();
    QTest::newRow("line 1, field 6 借方補助科目: empty") << 1 << 6 << QByteArray();
    QTest::newRow("line 1, field 7 借方部門: empty") << 1 << 7 << QByteArray();
    QTest::newRow("line 1, field 8 借方税区分: empty") << 1 << 8 << QByteArray();
    QTest::newRow("line 1, field 9 借方金額: plain digits") << 1 << 9 << QByteArray("12345");
    QTest::newRow("line 2, field 9 借方金額: 0 on a blank side") << 2 << 9 << QByteArray("0");
    QTest::newRow("line 1, field 10 借方税金額: empty") << 1 << 10 << QByteArray();
    QTest::newRow("line 1, field 11 貸方勘定科目: empty on a blank side") << 1 << 11 << QByteArray();
    QTest::newRow("line 2, field 11 貸方勘定科目: the title in CP932") << 2 << 11 << kSalesBytes;
    QTest::newRow("line 1, field 12 貸方補助科目: empty") << 1 << 12 << QByteArray();
    QTest::newRow("line 1, field 13 貸方部門: empty") << 1 << 13 << QByteArray();
    QTest::newRow("line 1, field 14 貸方税区分: empty") << 1 << 14 << QByteArray();
    QTest::newRow("line 1, field 15 貸方金額: 0 on a blank side") << 1 << 15 << QByteArray("0");
    QTest::newRow("line 2, field 15 貸方金額: plain digits") << 2 << 15 << QByteArray("12345");
    QTest::newRow("line 2, field 16 貸方税金額: empty") << 2 << 16 << QByteArray();
    QTest::newRow("line 1, field 17 摘要: description, full-width space, mark") << 1 << 17 << kRent + kIdeographicSpace + kNote;
    QTest::newRow("line 2, field 17 摘要: the description alone without a mark") << 2 << 17 << kIncome;
    QTest::newRow("line 1, field 18 番号: empty") << 1 << 18 << QByteArray();
    QTest::newRow("line 1, field 19 期日: empty") << 1 << 19 << QByteArray();
    QTest::newRow("line 1, field 20 タイプ: 3, 振替伝票") << 1 << 20 << QByteArray("3");
    QTest::newRow("line 2, field 20 タイプ: 3 on every line") << 2 << 20 << QByteArray("3");
    QTest::newRow("line 1, field 21 生成元: empty") << 1 << 21 << QByteArray();
    QTest::newRow("line 1, field 22 仕訳メモ: empty") << 1 << 22 << QByteArray();
    QTest::newRow("line 1, field 23 付箋1: 0") << 1 << 23 << QByteArray("0");
    QTest::newRow("line 1, field 24 付箋2: 0") << 1 << 24 << QByteArray("0");
    QTest::newRow("line 1, field 25 調整: no") << 1 << 25 << QByteArray("no");
    QTest::newRow("line 2, field 25 調整: no") << 2 << 25 << QByteArray("no");
}

void TestCsvExport::yayoiColumnsAreWrittenOneByOne()
{
    QFETCH(int, line);
    QFETCH(int, field);
    QFETCH(QByteArray, expected);
    TempAppFolder app;
    app.writeFile(kSeptember, departmentRecord({"2001/09/04", "12,345", "111", kDepositBytes, kRent, kNote, "", "", ""})
                                  + departmentRecord({"2001/09/04", "", "", "", kIncome, "", "401", kSalesBytes, "12,345"}));
    const CsvExport::Content content =
        CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::YayoiImport);
    QVERIFY(content.refusals.isEmpty());
    QList<QByteArray> lines = content.bytes.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), 2);
    // The line is split without its CR, and the count of 25 is checked before the field is picked
    // out.
    const QList<QByteArray> fields = fieldsOf(lines.at(line - 1).chopped(1));
    QCOMPARE(fields.size(), 25);
    QCOMPARE(fields.at(field - 1), expected);
}

void TestCsvExport::yayoiAmountsAreTheAmountsTheTotalsRead_data()
{
    // The same cell text is stored on both sides, so the row balances whatever the amount reads
    // as.
    QTest::addColumn<QByteArray>("cell"); // the amount field of a file, on both sides
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("separators and blanks left out") << QByteArray("    1,234,567") << QByteArray("1234567");
    QTest::newRow("a blank cell: 0") << QByteArray() << QByteArray("0");
    QTest::newRow("a plus sign left out") << QByteArray("+700") << QByteArray("700");
    // 1,000.5 reads as 1000.5 and is rounded to 1001; a half below zero would go to the larger
    // magnitude as well.
    QTest::newRow("decimals from elsewhere: rounded half away from zero") << QByteArray("1,000.5") << QByteArray("1001");
    QTest::newRow("decimals below half: dropped") << QByteArray("1,000.4") << QByteArray("1000");
    QTest::newRow("text after the number: left out") << QByteArray("500 yen") << QByteArray("500");
}

void TestCsvExport::yayoiAmountsAreTheAmountsTheTotalsRead()
{
    QFETCH(QByteArray, cell);
    QFETCH(QByteArray, written);
    TempAppFolder app;
    app.writeFile(kSeptember, departmentRecord({"2001/09/04", cell, "101", kCashBytes, "x", "", "401", kSalesBytes, cell}));
    const CsvExport::Content content =
        CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::YayoiImport);
    // 弥生 takes whole yen only: what is written is what the slip's totals
    // count, so the balance checked is the balance written.
    QCOMPARE(content.bytes, yayoiLine("2111", "2001/09/04", kCashBytes, written, kSalesBytes, written, "x"));
    QVERIFY(content.refusals.isEmpty());
}

void TestCsvExport::refusalsOfADayAreWhatYayoiRefuses_data()
{
    QTest::addColumn<QList<SlipRow>>("rows");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<Refusals>("expected");

    // Refusals of one day come as the balance first, then for each row its debit and credit
    // amounts, then that row's missing characters.
    const char *day = "2001/09/03";
    QTest::newRow("one balanced row: nothing")
        << QList<SlipRow>{amountsRow(QStringLiteral("        1,000"), QStringLiteral("        1,000"))} << QStringList()
        << Refusals();
    QTest::newRow("compound slip, one debit against two credits: nothing")
        << QList<SlipRow>{amountsRow(QStringLiteral("        3,000"), QString()),
                          amountsRow(QString(), QStringLiteral("        2,000")),
                          amountsRow(QString(), QStringLiteral("        1,000"))}
        << QStringList() << Refusals();
    // Debits 5,000 + 500 = 5,500 and credits 4,500 + 1,000 = 5,500: the balance is checked over
    // the whole day, not row by row.
    QTest::newRow("compound slip, two rows unbalanced each, balanced together: nothing")
        << QList<SlipRow>{amountsRow(QStringLiteral("        5,000"), QStringLiteral("        4,500")),
                          amountsRow(QStringLiteral("          500"), QStringLiteral("        1,000"))}
        << QStringList() << Refusals();
    QTest::newRow("debits and credits differ: the day with its totals")
        << QList<SlipRow>{amountsRow(QStringLiteral("        3,000"), QString()),
                          amountsRow(QString(), QStringLiteral("        2,500"))}
        << QStringList() << Refusals{unbalanced(day, 3000, 2500)};
    QTest::newRow("one row with its credit blank: the day")
        << QList<SlipRow>{amountsRow(QStringLiteral("          700"), QString())} << QStringList()
        << Refusals{unbalanced(day, 700, 0)};
    QTest::newRow("negative amounts on both sides, balanced: each amount")
        << QList<SlipRow>{amountsRow(QStringLiteral("         -500"), QStringLiteral("         -500"))}
        << QStringList() << Refusals{negative(day, 1, kDebit, -500), negative(day, 1, kCredit, -500)};
    // Debits 1,000 + 100 = 1,100 against credits 1,000 − 100 = 900, so the day is refused with
    // those totals before the negative amount of row 2.
    QTest::newRow("a negative credit on the second row: the day, then the amount")
        << QList<SlipRow>{amountsRow(QStringLiteral("        1,000"), QStringLiteral("        1,000")),
                          amountsRow(QStringLiteral("          100"), QStringLiteral("         -100"))}
        << QStringList() << Refusals{unbalanced(day, 1100, 900), negative(day, 2, kCredit, -100)};
    QTest::newRow("nine digits: taken")
        << QList<SlipRow>{amountsRow(QStringLiteral("  999,999,999"), QStringLiteral("  999,999,999"))}
        << QStringList() << Refusals();
    QTest::newRow("ten digits: each amount too long")
        << QList<SlipRow>{amountsRow(QStringLiteral("1,000,000,000"), QStringLiteral("1,000,000,000"))}
        << QStringList()
        << Refusals{tooLong(day, 1, kDebit, 1'000'000'000), tooLong(day, 1, kCredit, 1'000'000'000)};
    // The minus sign does not count as a digit: nine digits below zero are only negative.
    QTest::newRow("nine digits below zero: negative, not too long")
        << QList<SlipRow>{amountsRow(QStringLiteral(" -999,999,999"), QStringLiteral(" -999,999,999"))}
        << QStringList()
        << Refusals{negative(day, 1, kDebit, -999'999'999), negative(day, 1, kCredit, -999'999'999)};
    // A negative amount that is also too long is listed twice, negative first, for each side in
    // turn.
    QTest::newRow("ten digits below zero (a wider field from a file): negative and too long")
        << QList<SlipRow>{amountsRow(QStringLiteral("-1,000,000,000"), QStringLiteral("-1,000,000,000"))}
        << QStringList()
        << Refusals{negative(day, 1, kDebit, -1'000'000'000), tooLong(day, 1, kDebit, -1'000'000'000),
                    negative(day, 1, kCredit, -1'000'000'000), tooLong(day, 1, kCredit, -1'000'000'000)};
    QTest::newRow("characters of the second row: after its amounts, in row order")
        << QList<SlipRow>{amountsRow(QStringLiteral("        1,000"), QString()),
                          amountsRow(QString(), QStringLiteral("         -100"))}
        << QStringList{QString(), QStringLiteral("⑴©")}
        << Refusals{unbalanced(day, 1000, -100), negative(day, 2, kCredit, -100),
                    missingCharacters(day, 2, QStringLiteral("⑴©"))};
    QTest::newRow("characters of the first row only, the list shorter than the rows")
        << QList<SlipRow>{amountsRow(QStringLiteral("        1,000"), QStringLiteral("        1,000")),
                          amountsRow(QStringLiteral("        2,000"), QStringLiteral("        2,000"))}
        << QStringList{QStringLiteral("⑴")} << Refusals{missingCharacters(day, 1, QStringLiteral("⑴"))};
}

void TestCsvExport::refusalsOfADayAreWhatYayoiRefuses()
{
    QFETCH(QList<SlipRow>, rows);
    QFETCH(QStringList, missing);
    QFETCH(Refusals, expected);
    // yayoiRefusals is called directly with the day's date text, its rows and the missing
    // characters of each row, without any file.
    QCOMPARE(CsvExport::yayoiRefusals(QStringLiteral("2001/09/03"), rows, missing), expected);
}

void TestCsvExport::refusalsOfARangeComeInFileOrderAndTheRowsAreStillWritten()
{
    TempAppFolder app;
    // 09/05 (negative on both sides) comes first in the file, 09/02 (a
    // character CP932 lacks, then a credit missing) after it; 09/03
    // balances over three rows; 2001/10/01 has an amount of ten digits.
    app.writeFile(kSeptember,
                  departmentRecord({"2001/09/05", "-300", "101", kCashBytes, kReturned, "", "401", kSalesBytes, "-300"})
                      + departmentRecord({"2001/09/02", "1,500", "101", kCashBytes, "A" + kParenthesizedOne, "", "", "", ""})
                      + departmentRecord({"2001/09/03", "3,000", "101", kCashBytes, kIncome, "", "", "", ""})
                      + departmentRecord({"2001/09/03", "", "", "", kTransfer, "", "401", kSalesBytes, "2,000"})
                      + departmentRecord({"2001/09/03", "", "", "", kTransfer, "", "401", kSalesBytes, "1,000"})
                      + departmentRecord({"2001/09/02", "", "", "", kRent, "", "401", kSalesBytes, "1,000"}));
    // October is given its own file so the range crosses months and the ten-digit day comes last.
    app.writeFile(kOctober, departmentRecord({"2001/10/01", "1,000,000,000", "101", kCashBytes, kRent, "", "401",
                                              kSalesBytes, "1,000,000,000"}));
    const CsvExport::Content content =
        CsvExport::build(app.path(), kSeptemberFirst, kOctoberFirst, CsvExport::Format::YayoiImport);
    // The refusals come in the order the days are written, 09/02 before 09/05, though 09/05 stands
    // first in the file; 09/02 totals 1,500 against 1,000.
    QCOMPARE(content.refusals,
             (Refusals{unbalanced("2001/09/02", 1500, 1000), missingCharacters("2001/09/02", 1, QStringLiteral("⑴")),
                       negative("2001/09/05", 1, kDebit, -300), negative("2001/09/05", 1, kCredit, -300),
                       tooLong("2001/10/01", 1, kDebit, 1'000'000'000), tooLong("2001/10/01", 1, kCredit, 1'000'000'000)}));
    // The file holds every row as it is: whether to write it is the user's choice.
    QCOMPARE(content.rows, 7);
    // Seven rows: two on 09/02, three on 09/03, one on 09/05 and one on 10/01; negative and
    // ten-digit amounts are written as they are.
    QCOMPARE(content.bytes,
             yayoiLine("2110", "2001/09/02", kCashBytes, "1500", "", "0", "A?")
                 + yayoiLine("2101", "2001/09/02", "", "0", kSalesBytes, "1000", kRent)
                 + yayoiLine("2110", "2001/09/03", kCashBytes, "3000", "", "0", kIncome)
                 + yayoiLine("2100", "2001/09/03", "", "0", kSalesBytes, "2000", kTransfer)
                 + yayoiLine("2101", "2001/09/03", "", "0", kSalesBytes, "1000", kTransfer)
                 + yayoiLine("2111", "2001/09/05", kCashBytes, "-300", kSalesBytes, "-300", kReturned)
                 + yayoiLine("2111", "2001/10/01", kCashBytes, "1000000000", kSalesBytes, "1000000000", kRent));
}

void TestCsvExport::spreadsheetFormatListsNoRefusals()
{
    TempAppFolder app;
    // A negative debit with no credit and a character CP932 lacks would both be refused in the 弥生
    // layout.
    app.writeFile(kSeptember, departmentRecord({"2001/09/05", "-300", "101", kCashBytes, kParenthesizedOne, "", "", "", ""}));
    const CsvExport::Content content =
        CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::SpreadsheetUtf8);
    QVERIFY(content.refusals.isEmpty());
    // A blank credit side is written as three empty fields, and ⑴ is kept as itself.
    QCOMPARE(content.bytes, QStringLiteral("\uFEFF日付,行,借方金額,借方科目,借方科目番号,適用,記号,貸方科目,貸方科目番号,貸方金額\r\n"
                                           "2001/09/05,1,-300,現金,101,⑴,,,,\r\n")
                                .toUtf8());
}

void TestCsvExport::questionNamesEachRefusalByDateAndRow_data()
{
    QTest::addColumn<Refusals>("refusals");
    QTest::addColumn<QString>("question");

    // The closing question, the note on characters and the note on amounts that the expected texts
    // are built from; lines are joined by CR alone.
    const QString ask = QStringLiteral("このまま書き出しますか？（「いいえ」を選ぶと何も書き出しません。）");
    const QString characters = QStringLiteral("Shift_JIS で書けない文字は「?」になります。");
    const QString refused = QStringLiteral(
        "弥生会計は、貸借の合わない伝票と、マイナスや9桁を超える金額を受け付けません。"
        "伝票を直してから書き出すか、書き出したファイルを直してから取り込んでください。");
    // With only character refusals the note on characters is given and the note on amounts left
    // out; each character is named with its U+ code.
    QTest::newRow("characters alone: they become ?")
        << Refusals{missingCharacters("2001/09/02", 1, QStringLiteral("⑴\uE000"))}
        << QStringLiteral("次の1か所は、弥生会計にそのままでは取り込めません。\r"
                          "2001/09/02 の1行目：「⑴」（U+2474）、「\uE000」（U+E000）は Shift_JIS で書けません\r\r")
            + characters + QStringLiteral("\r") + ask;
    // The header counts the four refusals, each refusal gets one line in the order given, then an
    // empty line, the note on characters, the note on amounts and the question.
    QTest::newRow("every kind, in the order given")
        << Refusals{unbalanced("2001/09/02", 1500, 1000), missingCharacters("2001/09/02", 1, QStringLiteral("⑴")),
                    negative("2001/09/05", 2, kCredit, -300), tooLong("2001/10/01", 1, kDebit, 1'234'567'890)}
        << QStringLiteral("次の4か所は、弥生会計にそのままでは取り込めません。\r"
                          "2001/09/02：借方の合計 1,500 と貸方の合計 1,000 が合っていません\r"
                          "2001/09/02 の1行目：「⑴」（U+2474）は Shift_JIS で書けません\r"
                          "2001/09/05 の2行目：貸方金額 -300 はマイナスです\r"
                          "2001/10/01 の1行目：借方金額 1,234,567,890 は9桁を超えています\r\r")
            + characters + QStringLiteral("\r") + refused + QStringLiteral("\r") + ask;
    // With no character refusal the note on characters is left out and the note on amounts follows
    // the empty line directly.
    QTest::newRow("amounts alone: nothing said of characters")
        << Refusals{negative("2001/09/05", 1, kDebit, -1)}
        << QStringLiteral("次の1か所は、弥生会計にそのままでは取り込めません。\r"
                          "2001/09/05 の1行目：借方金額 -1 はマイナスです\r\r")
            + refused + QStringLiteral("\r") + ask;
}

void TestCsvExport::questionNamesEachRefusalByDateAndRow()
{
    QFETCH(Refusals, refusals);
    QFETCH(QString, question);
    QCOMPARE(CsvExport::refusalQuestion(refusals), question);
}

void TestCsvExport::questionCountsTheRefusalsPastTheTenth()
{
    Refusals refusals;
    // Twelve unbalanced days, 2001/09/01 to 2001/09/12, each with a debit total equal to its day
    // and a credit total of 0.
    for (int day = 1; day <= 12; ++day)
        refusals.append(unbalanced(qPrintable(QStringLiteral("2001/09/%1").arg(day, 2, 10, QLatin1Char('0'))), day, 0));
    const QStringList lines = CsvExport::refusalQuestion(refusals).split(QLatin1Char('\r'));
    QCOMPARE(lines.at(0), QStringLiteral("次の12か所は、弥生会計にそのままでは取り込めません。"));
    QCOMPARE(lines.at(1), QStringLiteral("2001/09/01：借方の合計 1 と貸方の合計 0 が合っていません"));
    QCOMPARE(lines.at(10), QStringLiteral("2001/09/10：借方の合計 10 と貸方の合計 0 が合っていません"));
    // The two refusals past the tenth are not listed, only counted: 12 − 10 gives 2.
    QCOMPARE(lines.at(11), QStringLiteral("ほか2か所"));
    // The empty line before the notes still follows the count.
    QCOMPARE(lines.at(12), QString());
}

void TestCsvExport::voucherFlagsFollowTheRowsOfTheDay_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArrayList>("flags");
    // A day of one row is a voucher by itself; longer days start with 2110, end with 2101 and have
    // 2100 between.
    QTest::newRow("one row: 2111") << 1 << QByteArrayList{"2111"};
    QTest::newRow("two rows: 2110, 2101") << 2 << QByteArrayList{"2110", "2101"};
    QTest::newRow("four rows: 2110, 2100, 2100, 2101") << 4 << QByteArrayList{"2110", "2100", "2100", "2101"};
}

void TestCsvExport::voucherFlagsFollowTheRowsOfTheDay()
{
    QFETCH(int, rows);
    QFETCH(QByteArrayList, flags);
    TempAppFolder app;
    QByteArray file;
    // Each simpleRecord is a 1,000 cash-to-sales row, as the expected lines show, with its row
    // number as the description.
    for (int row = 1; row <= rows; ++row)
        file += simpleRecord("2001/09/03", QByteArray::number(row));
    app.writeFile(kSeptember, file);
    const QByteArray bytes =
        CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::YayoiImport).bytes;
    QByteArray expected;
    for (int row = 1; row <= rows; ++row)
        expected += yayoiLine(flags.at(row - 1), "2001/09/03", kCashBytes, "1000", kSalesBytes, "1000",
                              QByteArray::number(row));
    QCOMPARE(bytes, expected);
}

void TestCsvExport::rangeWithoutMonthFilesGivesNoRows()
{
    TempAppFolder app;
    const CsvExport::Content yayoi =
        CsvExport::build(app.path(), kAugust, kOctoberFirst, CsvExport::Format::YayoiImport);
    // No month file in the range: no rows, no bytes and no damage message.
    QCOMPARE(yayoi.rows, 0);
    QCOMPARE(yayoi.bytes, QByteArray());
    QVERIFY(yayoi.damage.isEmpty());
    // Reading creates nothing, not even the data folder.
    QVERIFY(!app.exists(QStringLiteral("振替伝票データ")));
}

void TestCsvExport::damagedMonthGivesItsReadableRecordsAndSaysSo()
{
    TempAppFolder app;
    QByteArray malformed = simpleRecord("2001/09/04", "bad");
    // The record is made malformed by an impossible length for the debit amount; the records
    // before and after it are still exported.
    malformed[11] = char(99); // the debit amount's length byte
    app.writeFile(kSeptember, simpleRecord("2001/09/03", "good") + malformed + simpleRecord("2001/09/05", "kept"));
    const CsvExport::Content content =
        CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::YayoiImport);
    QCOMPARE(content.bytes, yayoiLine("2111", "2001/09/03", kCashBytes, "1000", kSalesBytes, "1000", "good")
                                + yayoiLine("2111", "2001/09/05", kCashBytes, "1000", kSalesBytes, "1000", "kept"));
    QCOMPARE(content.damage.size(), 1);
    // The message names the month file and counts the bad record from 1 among that file's records.
    QCOMPARE(content.damage.first(), QStringLiteral("「振伝2001/09」の2件目の記録は正しい形をしていません。"));
}

void TestCsvExport::recordsDatedOutsideTheirMonthAreLeftOutAndReported()
{
    TempAppFolder app;
    // Both the record of October and the one of a day September lacks are dropped, while the valid
    // 09/03 record between them is written.
    app.writeFile(kSeptember, simpleRecord("2001/10/05", "stray") + simpleRecord("2001/09/03", "kept")
                                  + simpleRecord("2001/09/31", "no such day"));
    const CsvExport::Content content =
        CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::YayoiImport);
    QCOMPARE(content.bytes, yayoiLine("2111", "2001/09/03", kCashBytes, "1000", kSalesBytes, "1000", "kept"));
    // One message for both: it counts the two records and quotes the first bad date found.
    QCOMPARE(content.damage,
             QStringList{QStringLiteral("「振伝2001/09」の2件の記録は日付（2001/10/05）がこの月のものではないので、書き出しません。")});
}

void TestCsvExport::progressRunsFromZeroToTheTotal()
{
    TempAppFolder app;
    QByteArray file;
    // 1,500 records of one month, alternating between two days, in a range of twelve months of
    // which eleven have no file.
    for (int i = 0; i < 1500; ++i)
        file += simpleRecord(i % 2 ? "2001/09/03" : "2001/09/04", QByteArray::number(i));
    app.writeFile(kSeptember, file);
    QList<int> done;
    QList<int> totals;
    const CsvExport::Content content = CsvExport::build(
        app.path(), QDate(2001, 1, 1), QDate(2001, 12, 1), CsvExport::Format::YayoiImport, [&](int d, int total) {
            done.append(d);
            totals.append(total);
            return true;
        });
    QCOMPARE(content.rows, 1500);
    // More calls than months, so progress is reported within a month and not only once per month.
    QVERIFY(done.size() > 12);
    QCOMPARE(done.first(), 0);
    QCOMPARE(done.last(), totals.first());
    QVERIFY(std::is_sorted(done.begin(), done.end()));
    // The total stays the same in every call, and done runs from 0 up to it without going back.
    QCOMPARE(totals.count(totals.first()), totals.size());
}

void TestCsvExport::progressThatAsksToStopCancels()
{
    TempAppFolder app;
    app.writeFile(kSeptember, septemberFile());
    int calls = 0;
    const CsvExport::Content content = CsvExport::build(app.path(), QDate(2001, 1, 1), QDate(2001, 12, 1),
                                                        CsvExport::Format::YayoiImport, [&](int, int) {
                                                            ++calls;
                                                            // The third call returns false; the export stops
                                                            // there, calls the callback no more and reports
                                                            // cancelled.
                                                            return calls < 3;
                                                        });
    QVERIFY(content.cancelled);
    QCOMPARE(calls, 3);
}

void TestCsvExport::writtenExportIsTheBuiltOne_data()
{
    QTest::addColumn<QByteArray>("september");
    QTest::addColumn<QByteArray>("october");
    QTest::addColumn<CsvExport::Format>("format");

    QTest::newRow("弥生: the fixture, with a day CP932 cannot write whole")
        << septemberFile() << octoberFile() << CsvExport::Format::YayoiImport;
    QTest::newRow("spreadsheet: the fixture") << septemberFile() << octoberFile() << CsvExport::Format::SpreadsheetUtf8;
    // Large enough that the streamed export is written in several pieces; the days in them are
    // unbalanced here and there and have characters CP932 lacks.
    QTest::newRow("弥生: two months written in several pieces")
        << largeMonth("2001/09", 12000) << largeMonth("2001/10", 9000) << CsvExport::Format::YayoiImport;
    QTest::newRow("spreadsheet: two months written in several pieces")
        << largeMonth("2001/09", 12000) << largeMonth("2001/10", 9000) << CsvExport::Format::SpreadsheetUtf8;
    QByteArray cut = largeMonth("2001/09", 100);
    // Cutting 40 bytes off leaves the last September record incomplete, so both paths must report
    // the same damage and still export the October file.
    cut.chop(40);
    QTest::newRow("弥生: a month that ends in a cut record, then a whole one")
        << cut << largeMonth("2001/10", 100) << CsvExport::Format::YayoiImport;
}

// The export written as the window writes it, into the file piece by piece,
// is byte for byte the one made in memory, and says the same of it.
namespace {
// The file a new export replaces.
bool writeEarlierExport(const QString &path)
{
    QFile old(path);
    // The old content is 17 bytes; the write is checked to have written all of it.
    return old.open(QIODevice::WriteOnly) && old.write("an earlier export") == 17;
}
} // namespace

void TestCsvExport::writtenExportIsTheBuiltOne()
{
    QFETCH(QByteArray, september);
    QFETCH(QByteArray, october);
    QFETCH(CsvExport::Format, format);
    TempAppFolder app;
    app.writeFile(kSeptember, september);
    app.writeFile(kOctober, october);
    const CsvExport::Content built = CsvExport::build(app.path(), kAugust, kOctoberFirst, format);

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("振伝.csv"));
    QVERIFY(writeEarlierExport(path));
    // The stream writes into a buffer beside the file; the file at path changes only on commit.
    FileOps::AtomicStream file(path, FileOps::AtomicWriter::Buffer::Unused);
    QVERIFY2(file.open(), qPrintable(file.error()));
    const CsvExport::Content written = CsvExport::write(app.path(), kAugust, kOctoberFirst, format, file);
    QCOMPARE(written.error, QString());
    // write sends the bytes to the stream and leaves bytes empty, while the counts, damage and
    // refusals must equal those of build.
    QVERIFY(written.bytes.isEmpty());
    QCOMPARE(written.days, built.days);
    QCOMPARE(written.rows, built.rows);
    QCOMPARE(written.damage, built.damage);
    QCOMPARE(written.refusals, built.refusals);
    QVERIFY(!written.cancelled);
    // Nothing takes the file's place before the commit.
    QCOMPARE(readAll(path), QByteArray("an earlier export"));
    QVERIFY2(file.commit(), qPrintable(file.error()));
    const QByteArray bytes = readAll(path);
    // The sizes are compared first, so a difference in length is reported as numbers rather than
    // as two large byte arrays.
    QCOMPARE(bytes.size(), built.bytes.size());
    QVERIFY(bytes == built.bytes);
    // After the commit the folder holds the export alone, with no buffer left beside it.
    QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("振伝.csv")});
}

void TestCsvExport::exportThatTheDiskRefusesStopsAndLeavesTheOldFile()
{
    TempAppFolder app;
    app.writeFile(kSeptember, largeMonth("2001/09", 12000));
    app.writeFile(kOctober, largeMonth("2001/10", 12000));
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("振伝.csv"));
    QVERIFY(writeEarlierExport(path));
    FileOps::AtomicStream file(path, FileOps::AtomicWriter::Buffer::Unused);
    QVERIFY(file.open());
    CsvExport::Content content;
    {
        // A disk that fills while the first month is written.
        FileSizeLimit limit(512 * 1024);
        QVERIFY(limit.active());
        content = CsvExport::write(app.path(), kSeptemberFirst, kOctoberFirst, CsvExport::Format::YayoiImport, file);
        // Even after the failure no other entry stands beside the old file.
        QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("振伝.csv")});
    }
    QCOMPARE(content.error,
             QStringLiteral("「振伝.csv」を保存できません（%1）。").arg(MessageTexts::kFileTooLarge));
    // It stopped there.
    QVERIFY2(content.rows < 24000, qPrintable(QString::number(content.rows)));
    // The failed stream cannot be committed, and the earlier export keeps its 17 bytes.
    QVERIFY(!file.commit());
    QCOMPARE(readAll(path), QByteArray("an earlier export"));
    QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("振伝.csv")});
}

void TestCsvExport::writeFileReplacesAnOldFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("振伝.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file is longer than the new content, so any leftover of it past the new end
        // would show in the comparison.
        old.write(QByteArray(5000, 'x'));
    }
    QCOMPARE(CsvExport::writeFile(path, expectedYayoi()), QString());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), expectedYayoi());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("振伝.csv")});
}

void TestCsvExport::writeFileIntoAMissingFolderIsRefusedAndLeavesNothing()
{
    QTemporaryDir dir;
    // The folder missing is never created, so the write must fail.
    const QString path = dir.filePath(QStringLiteral("missing/振伝.csv"));
    const QString error = CsvExport::writeFile(path, expectedYayoi());
    QVERIFY(!error.isEmpty());
    // The error names the file, and the directory is left with no entry at all, not even a partial
    // folder or buffer.
    QVERIFY2(error.contains(QStringLiteral("振伝.csv")), qPrintable(error));
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
