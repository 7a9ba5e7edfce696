#include "SlipFixture.h"
#include "TestSupport.h"

#include "export/CsvExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace SlipFixture;

namespace {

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
const QByteArray kMacWaveDash("\x81\x60");                 // 〜 (U+301C here, U+FF5E on Windows)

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
    return flag + ",,," + date + "," + debitTitle + ",,,," + debitAmount + ",," + creditTitle + ",,,,"
        + creditAmount + ",," + description + ",,,0,,,0,0,no\r\n";
}

QByteArray expectedYayoi()
{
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
    const QString text = QStringLiteral(
        "\uFEFF日付,行,借方金額,借方科目,借方科目番号,適用,記号,貸方科目,貸方科目番号,貸方金額\r\n"
        "2001/09/01,1,700,現金,101,振込⑴,,売上,401,700\r\n"
        "2001/09/03,1,3000,普通預金,111,入金,※,,,\r\n"
        "2001/09/03,2,,,,振込,,売上,401,2000\r\n"
        "2001/09/03,3,,,,\"返品,\"\"B\"\"\",,売上,401,1000\r\n"
        "2001/09/05,1,5000,現金,101,家賃,,普通預金,111,5000\r\n"
        "2001/10/02,1,1234567,現金,101,9\u301C10,A1,売上,401,1234567\r\n");
    return text.toUtf8();
}

// Fields of one CSV line, split by the usual rules (quotes, doubled quotes).
QList<QByteArray> fieldsOf(const QByteArray &line)
{
    QList<QByteArray> fields{QByteArray()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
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
    app.writeFile(kSeptember, departmentRecord({"2001/09/02", "100", "101", kCashBytes, description, "", "401",
                                                kSalesBytes, "100"}));
    return CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::YayoiImport);
}

} // namespace

class TestCsvExport : public QObject
{
    Q_OBJECT

private slots:
    void yayoiFileOfARangeIsWrittenByteForByte();
    void everyYayoiLineHasTwentyFiveFields();
    void spreadsheetFileIsWrittenByteForByte();
    void charactersAreWrittenAsTheirCp932Codes_data();
    void charactersAreWrittenAsTheirCp932Codes();
    void voucherFlagsFollowTheRowsOfTheDay_data();
    void voucherFlagsFollowTheRowsOfTheDay();
    void rangeWithoutMonthFilesGivesNoRows();
    void damagedMonthGivesItsReadableRecordsAndSaysSo();
    void recordsDatedOutsideTheirMonthAreLeftOutAndReported();
    void progressRunsFromZeroToTheTotal();
    void progressThatAsksToStopCancels();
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
    QCOMPARE(content.bytes, expectedYayoi());
    QCOMPARE(content.days, 4);
    QCOMPARE(content.rows, 6);
    QVERIFY(content.damage.isEmpty());
    QVERIFY(!content.cancelled);
    QVERIFY(content.error.isEmpty());
    QCOMPARE(content.unrepresentable.size(), 1);
    QCOMPARE(content.unrepresentable.first().date, QStringLiteral("2001/09/01"));
    QCOMPARE(content.unrepresentable.first().row, 1);
    QCOMPARE(content.unrepresentable.first().characters, QStringLiteral("⑴"));
}

void TestCsvExport::everyYayoiLineHasTwentyFiveFields()
{
    TempAppFolder app;
    app.writeFile(kSeptember, septemberFile());
    app.writeFile(kOctober, octoberFile());
    const QByteArray bytes =
        CsvExport::build(app.path(), kSeptemberFirst, kOctoberFirst, CsvExport::Format::YayoiImport).bytes;
    QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), 6);
    for (const QByteArray &line : lines) {
        QVERIFY2(line.endsWith('\r'), line.constData());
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
    QVERIFY(content.unrepresentable.isEmpty());
}

void TestCsvExport::charactersAreWrittenAsTheirCp932Codes_data()
{
    QTest::addColumn<QByteArray>("macJapanese");
    QTest::addColumn<QByteArray>("cp932");
    QTest::addColumn<QString>("missing");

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
    QTest::newRow("0x855E ⑴ → ? and reported") << QByteArray("\x85\x5e") << QByteArray("?") << QStringLiteral("⑴");
    QTest::newRow("0x8645 m (Apple's variant) → m, the hint left out") << QByteArray("\x86\x45") << QByteArray("\x82\x8d") << QString();
    QTest::newRow("0xFD COPYRIGHT SIGN → ? and reported") << QByteArray("\xfd") << QByteArray("?") << QStringLiteral("©");
    QTest::newRow("0xF040 first user-defined character → ? and reported") << QByteArray("\xf0\x40") << QByteArray("?") << QString(QChar(0xE000));
    QTest::newRow("0xFCFC last user-defined character → ? and reported") << QByteArray("\xfc\xfc") << QByteArray("?") << QString(QChar(0xE98B));
    QTest::newRow("two missing among kept ones, in order") << QByteArray("A\x85\x5e" "B\xfd" "C") << QByteArray("A?B?C") << QStringLiteral("⑴©");
}

void TestCsvExport::charactersAreWrittenAsTheirCp932Codes()
{
    QFETCH(QByteArray, macJapanese);
    QFETCH(QByteArray, cp932);
    QFETCH(QString, missing);
    TempAppFolder app;
    const CsvExport::Content content = exportDescription(app, macJapanese);
    QCOMPARE(content.bytes, yayoiLine("2111", "2001/09/02", kCashBytes, "100", kSalesBytes, "100", cp932));
    if (missing.isEmpty()) {
        QVERIFY(content.unrepresentable.isEmpty());
    } else {
        QCOMPARE(content.unrepresentable.size(), 1);
        QCOMPARE(content.unrepresentable.first().date, QStringLiteral("2001/09/02"));
        QCOMPARE(content.unrepresentable.first().row, 1);
        QCOMPARE(content.unrepresentable.first().characters, missing);
    }
}

void TestCsvExport::voucherFlagsFollowTheRowsOfTheDay_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArrayList>("flags");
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
    malformed[11] = char(99); // the debit amount's length byte
    app.writeFile(kSeptember, simpleRecord("2001/09/03", "good") + malformed + simpleRecord("2001/09/05", "kept"));
    const CsvExport::Content content =
        CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::YayoiImport);
    QCOMPARE(content.bytes, yayoiLine("2111", "2001/09/03", kCashBytes, "1000", kSalesBytes, "1000", "good")
                                + yayoiLine("2111", "2001/09/05", kCashBytes, "1000", kSalesBytes, "1000", "kept"));
    QCOMPARE(content.damage.size(), 1);
    QCOMPARE(content.damage.first(), QStringLiteral("「振伝2001/09」の2件目の記録は正しい形をしていません。"));
}

void TestCsvExport::recordsDatedOutsideTheirMonthAreLeftOutAndReported()
{
    TempAppFolder app;
    app.writeFile(kSeptember, simpleRecord("2001/10/05", "stray") + simpleRecord("2001/09/03", "kept")
                                  + simpleRecord("2001/09/31", "no such day"));
    const CsvExport::Content content =
        CsvExport::build(app.path(), kSeptemberFirst, kSeptemberFirst, CsvExport::Format::YayoiImport);
    QCOMPARE(content.bytes, yayoiLine("2111", "2001/09/03", kCashBytes, "1000", kSalesBytes, "1000", "kept"));
    QCOMPARE(content.damage,
             QStringList{QStringLiteral("「振伝2001/09」の2件の記録は日付（2001/10/05）がこの月のものではないので、書き出しません。")});
}

void TestCsvExport::progressRunsFromZeroToTheTotal()
{
    TempAppFolder app;
    QByteArray file;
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
    QVERIFY(done.size() > 12);
    QCOMPARE(done.first(), 0);
    QCOMPARE(done.last(), totals.first());
    QVERIFY(std::is_sorted(done.begin(), done.end()));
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
                                                            return calls < 3;
                                                        });
    QVERIFY(content.cancelled);
    QCOMPARE(calls, 3);
}

void TestCsvExport::writeFileReplacesAnOldFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("振伝.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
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
    const QString path = dir.filePath(QStringLiteral("missing/振伝.csv"));
    const QString error = CsvExport::writeFile(path, expectedYayoi());
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(QStringLiteral("振伝.csv")), qPrintable(error));
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
