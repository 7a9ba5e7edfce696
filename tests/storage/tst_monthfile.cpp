/*
 * Tests MonthFile, which keeps a month's slips as 160-byte records in one file per month: it loads
 * the rows of one date, saves a date by keeping every other date's record byte for byte and
 * appending the new rows, and reads whole months as rows or as blocks. Each test builds a fresh
 * TempAppFolder, writes fixture records from SlipFixture straight into the month file, calls
 * MonthFile and checks the bytes left on disk or the rows and messages returned. Paths given to
 * TempAppFolder separate folders with ':'. Other tests cover buffers left by unfinished saves,
 * links, file permissions, decomposed folder names, progress counting and fields too wide for the
 * record.
 */
#include "SlipFixture.h"
#include "TestSupport.h"

#include "storage/MonthFile.h"
#include "storage/MonthHistory.h"
#include "storage/MonthFileNames.h"
#include "storage/SlipRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

using namespace SlipFixture;

namespace {

// The month file as the tests address it: data folder, year folder, then the file under its shown
// name, with '/' between year and month.
const QString kSlipPath = QStringLiteral("振替伝票データ:2001:振伝2001/09");
// The buffer a save writes in the year folder before it replaces the month file; a finished save
// leaves none behind.
const QString kBufferPath = QStringLiteral("振替伝票データ:2001:振伝バッファ");
const QDate kThird(2001, 9, 3);

// Title lookup handed to save: three known titles give their numbers, and any other title, empty
// included, gives an empty string, which is written as a blank number (see
// accountNumberIsWrittenFromTheTitle).
QString accountNumber(const QString &title)
{
    if (title == kCash)
        return QStringLiteral("101");
    if (title == kDeposit)
        return QStringLiteral("111");
    if (title == kSales)
        return QStringLiteral("401");
    return {};
}

SlipRow gridRow(const QString &amount, const QString &debitTitle, const QString &description,
                const QString &creditTitle)
{
    // Right-justifies the amount to 13 characters, the form rows come back in from a load: "2,500"
    // gets 8 blanks before it.
    const QString justifiedAmount = QString(13 - amount.size(), QLatin1Char(' ')) + amount;
    // Both amounts are the same, both numbers come from accountNumber, and the fifth field is left
    // empty.
    return {justifiedAmount, accountNumber(debitTitle), debitTitle, description, QString(),
            accountNumber(creditTitle), creditTitle, justifiedAmount};
}

// The records of 2001/09/01 and 2001/09/03 mixed, as saves of both dates leave them.
const QByteArray kFirst1 = simpleRecord("2001/09/01", "first a");
const QByteArray kFirst2 = simpleRecord("2001/09/01", "first b");
const QByteArray kFirst3 = simpleRecord("2001/09/01", "first c");
const QByteArray kFirst4 = simpleRecord("2001/09/01", "first d");
const QByteArray kFirst5 = simpleRecord("2001/09/01", "first e");
const QByteArray kThird1 = simpleRecord("2001/09/03", "third a");
const QByteArray kThird2 = simpleRecord("2001/09/03", "third b");
const QByteArray kThird3 = simpleRecord("2001/09/03", "third c");
const QByteArray kThird4 = simpleRecord("2001/09/03", "third d");
// Nine records, five of the 1st and four of the 3rd interleaved, so a save of the 3rd must drop
// its records wherever they lie and keep the 1st's in their order.
const QByteArray kMixedMonth = kFirst1 + kThird1 + kFirst2 + kFirst3 + kThird2 + kThird3
    + kFirst4 + kThird4 + kFirst5;

// kFirst2 with a date length the record form does not allow.
QByteArray malformedRecord()
{
    QByteArray record = kFirst2;
    // Byte 0 is the date field's length byte, so setting it to 99 damages only the record's form,
    // not any of its other bytes.
    record[0] = char(99);
    return record;
}

} // namespace

// Lets SlipRow be a QTest data column, as fieldTooWideForTheFileRefusesTheSave_data needs.
Q_DECLARE_METATYPE(SlipRow)

class TestMonthFile : public QObject
{
    Q_OBJECT

private slots:
    void namesTheMonthFileAndBufferOfTheDate();
    void saveKeepsOtherDatesInOrderThenAppendsTheRows();
    void loadReturnsTheRowsOfTheDateInFileOrder();
    void savedRowsLoadBackUnchanged();
    void saveWithoutDescriptionsRemovesTheDate();
    void recordOfAnotherDateSurvivesASaveByteForByte_data();
    void recordOfAnotherDateSurvivesASaveByteForByte();
    void blankTailRecordLoadsLikeAnyOther();
    void loadFindsTheDatesRecordsByTheirDateBytes_data();
    void loadFindsTheDatesRecordsByTheirDateBytes();
    void accountNumberIsWrittenFromTheTitle_data();
    void accountNumberIsWrittenFromTheTitle();
    void missingFileLoadsNothingAndSaveCreatesIt();
    void existingFileWithoutTheDateLoadsNoRows();
    void aMonthFileThatIsALinkIsReplacedWhereItPoints();
    void aYearFolderThatCannotBeMadeIsNamedAsThisComputerWritesIt();
    void leftoverBufferBesideAWholeMonthGoesWithoutAWord();
    void leftoverBufferBesideNoMonthFileIsKeptAsideNeverOverwritten();
    void buffersOfSavesThatNeverFinishedGoAtStart_data();
    void buffersOfSavesThatNeverFinishedGoAtStart();
    void saveKeepsTheMonthFilePermissions_data();
    void saveKeepsTheMonthFilePermissions();
    void folderCopiedFromAMacInDecomposedFormIsUsed();
    void progressStepsOncePerRecordReadAndRowVisited();
    void fieldTooWideForTheFileRefusesTheSave_data();
    void fieldTooWideForTheFileRefusesTheSave();
    void readMonthGivesEveryRecordWithItsDateAndRow();
    void readMonthOfAMissingFileCreatesNothing();
    void readMonthKeepsTheRecordsAroundADamagedOne();
    void readMonthWithAFilterGivesTheKeptRecordsNumberedAmongThemAll();
    void readingInBlocksHandsOnTheWholeFileInWholeRecords();
    void readingInBlocksTellsAMissingFileFromAnUnreadableOne();
};

void TestMonthFile::namesTheMonthFileAndBufferOfTheDate()
{
    TempAppFolder app;
    QCOMPARE(MonthFileNames::slipFileName(kThird), QStringLiteral("振伝2001/09"));
    // On disk the '/' of the shown name becomes ':', since '/' cannot appear in a file name;
    // messages keep the shown form, as those in loadFindsTheDatesRecordsByTheirDateBytes_data do.
    QCOMPARE(MonthFileNames::slipFileDiskName(kThird), QStringLiteral("振伝2001:09"));
    const MonthFileNames::Paths paths = MonthFileNames::paths(app.path(), kThird);
    QCOMPARE(paths.dataFolder, app.path() + QStringLiteral("/振替伝票データ"));
    QCOMPARE(paths.yearFolder, app.path() + QStringLiteral("/振替伝票データ/2001"));
    QCOMPARE(paths.slipFile, app.path() + QStringLiteral("/振替伝票データ/2001/振伝2001:09"));
    QCOMPARE(paths.bufferFile, app.path() + QStringLiteral("/振替伝票データ/2001/振伝バッファ"));
    // A trailing '/' on the app folder gives the same disk path.
    QCOMPARE(MonthFileNames::writtenSlipFile(app.path() + QLatin1Char('/'), kThird), paths.slipFile);
}

void TestMonthFile::saveKeepsOtherDatesInOrderThenAppendsTheRows()
{
    TempAppFolder app;
    app.writeFile(kSlipPath, kMixedMonth);
    const QList<SlipRow> rows{gridRow("100,000", kCash, "rent", kSales), SlipRow{},
                              gridRow("2,500", kDeposit, "fees", kCash), SlipRow{}, SlipRow{},
                              gridRow("1,234,567", kSales, "refund", kDeposit)};

    // Of the six grid rows only the three filled ones are written; the blank SlipRow{} rows are
    // skipped and leave no gaps.
    const MonthFile::SaveResult result = MonthFile::save(app.path(), kThird, rows, accountNumber);

    // On failure ok is false and message holds the reason; a successful save leaves message empty.
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(result.message, QString());
    // The 1st's five records in their old order, then one department record per filled row in grid
    // order, each account number taken from the lookup.
    const QByteArray expected = kFirst1 + kFirst2 + kFirst3 + kFirst4 + kFirst5
        + departmentRecord({"2001/09/03", "100,000", "101", kCashBytes, "rent", "", "401",
                            kSalesBytes, "100,000"})
        + departmentRecord({"2001/09/03", "2,500", "111", kDepositBytes, "fees", "", "101",
                            kCashBytes, "2,500"})
        + departmentRecord({"2001/09/03", "1,234,567", "401", kSalesBytes, "refund", "", "111",
                            kDepositBytes, "1,234,567"});
    const QByteArray saved = app.readFile(kSlipPath);
    // Eight 160-byte records: five kept, three new.
    QCOMPARE(saved.size(), 1280);
    QCOMPARE(saved, expected);
    QVERIFY(!app.exists(kBufferPath));
}

void TestMonthFile::loadReturnsTheRowsOfTheDateInFileOrder()
{
    TempAppFolder app;
    app.writeFile(kSlipPath, kMixedMonth);

    const MonthFile::LoadResult result = MonthFile::load(app.path(), kThird);

    QVERIFY(result.fileExists);
    QVERIFY(!result.damaged);
    QCOMPARE(result.message, QString());
    QStringList descriptions;
    for (const SlipRow &row : result.rows)
        descriptions.append(row.description);
    QCOMPARE(descriptions, (QStringList{"third a", "third b", "third c", "third d"}));
    // kThird1 as a row: amounts in the 13-character right-justified grid form, numbers and titles
    // as stored, the fifth field empty.
    const SlipRow expected{QStringLiteral("        1,000"), QStringLiteral("101"), kCash,
                           QStringLiteral("third a"), QString(), QStringLiteral("401"), kSales,
                           QStringLiteral("        1,000")};
    QCOMPARE(result.rows.first(), expected);
}

void TestMonthFile::savedRowsLoadBackUnchanged()
{
    TempAppFolder app;
    app.writeFile(kSlipPath, kMixedMonth);
    // A Japanese description and a mark go out through the record's byte encoding and must come
    // back as the same text.
    SlipRow marked = gridRow("2,500", kDeposit, QStringLiteral("振込手数料"), kCash);
    marked.mark = QStringLiteral("済");
    const QList<SlipRow> rows{gridRow("100,000", kCash, "rent", kSales), marked,
                              gridRow("1,234,567", kSales, "refund", kDeposit)};
    // The save replaces the 3rd's four old records with these three.
    QVERIFY(MonthFile::save(app.path(), kThird, rows, accountNumber).ok);

    const MonthFile::LoadResult result = MonthFile::load(app.path(), kThird);

    QCOMPARE(result.rows.size(), 3);
    QCOMPARE(result.rows, rows);
    // The 9-character amount comes back with 4 leading blanks, filling 13 characters again.
    QCOMPARE(result.rows.at(2).debitAmount, QStringLiteral("    1,234,567"));
}

void TestMonthFile::saveWithoutDescriptionsRemovesTheDate()
{
    TempAppFolder app;
    app.writeFile(kSlipPath, kMixedMonth);
    SlipRow amountsOnly = gridRow("5,000", kCash, QString(), kSales);
    // The space bar in Japanese input mode types the full-width blank.
    SlipRow blankDescription = gridRow("5,000", kCash, QStringLiteral("\u3000 \u3000"), kSales);

    // Every row lacks a description once blanks are trimmed, full-width ones included, so none is
    // written although amounts and titles are filled, and the 3rd's old records still go.
    const MonthFile::SaveResult result = MonthFile::save(
        app.path(), kThird, {amountsOnly, SlipRow{}, blankDescription, amountsOnly}, accountNumber);

    QVERIFY(result.ok);
    QCOMPARE(app.readFile(kSlipPath), kFirst1 + kFirst2 + kFirst3 + kFirst4 + kFirst5);
    QVERIFY(MonthFile::load(app.path(), kThird).rows.isEmpty());
}

void TestMonthFile::recordOfAnotherDateSurvivesASaveByteForByte_data()
{
    QTest::addColumn<QByteArray>("record");
    // One record of the 1st in several forms; each must reappear unchanged after the 3rd is saved.
    const Fields plain{"2001/09/01", "12,000", "101", kCashBytes, "kept", "A1", "401",
                       kSalesBytes, "12,000"};
    QTest::newRow("department tail") << departmentRecord(plain);
    QTest::newRow("blank tail") << blankTailRecord(plain);
    QTest::newRow("department code 12") << departmentRecord(plain, "12");
    Fields circled = plain;
    circled.description = QByteArray("\x85\x40\x87\x4d", 4) + "Co.";
    QTest::newRow("① and ㈱ in the description") << departmentRecord(circled);
    // Bytes that would not decode to text must still be copied out exactly as read.
    Fields invalid = plain;
    invalid.description = QByteArray("\x81\x20\xfd\xff\x80\x85", 6);
    QTest::newRow("invalid MacJapanese bytes in the description") << blankTailRecord(invalid);
    Fields untrimmed = plain;
    // The blanks after "A1" must survive, which rebuilding the record from its trimmed text would
    // not give.
    untrimmed.mark = "A1  ";
    QTest::newRow("mark with trailing blanks") << departmentRecord(untrimmed);
    // A record dated in another month, though it lies in this month's file, is another date's
    // record and stays too.
    QTest::newRow("date of another month") << simpleRecord("2001/10/01", "misfiled");
}

void TestMonthFile::recordOfAnotherDateSurvivesASaveByteForByte()
{
    QFETCH(QByteArray, record);
    TempAppFolder app;
    // The record under test sits between two records of the 3rd, which the save removes on both
    // sides.
    app.writeFile(kSlipPath, kThird1 + record + kThird2);

    QVERIFY(MonthFile::save(app.path(), kThird, {gridRow("700", kCash, "new", kSales)},
                           accountNumber)
                .ok);

    const QByteArray added =
        departmentRecord({"2001/09/03", "700", "101", kCashBytes, "new", "", "401", kSalesBytes, "700"});
    // Only the kept record and the one new record remain; the 3rd's two old records are gone.
    QCOMPARE(app.readFile(kSlipPath), record + added);
}

void TestMonthFile::blankTailRecordLoadsLikeAnyOther()
{
    TempAppFolder app;
    const Fields fields{"2001/09/03", "3,000", "111", kDepositBytes, "blank tail", "", "101",
                        kCashBytes, "3,000"};
    // The same fields in a blank-tail and a department-tail record, with a plain record of the 3rd
    // between them.
    app.writeFile(kSlipPath, blankTailRecord(fields) + kThird1 + departmentRecord(fields));

    const MonthFile::LoadResult result = MonthFile::load(app.path(), kThird);

    QCOMPARE(result.rows.size(), 3);
    // The tail plays no part in the row: both forms load as equal rows.
    QCOMPARE(result.rows.at(0), result.rows.at(2));
    QCOMPARE(result.rows.at(0).description, QStringLiteral("blank tail"));
    QCOMPARE(result.rows.at(1).description, QStringLiteral("third a"));
    QVERIFY(!result.damaged);
}

// A month of count records of 2001/09/01, each telling its place.
QByteArray firstOfMonthRecords(int count)
{
    QByteArray month;
    for (int i = 1; i <= count; ++i)
        month += simpleRecord("2001/09/01", "first " + QByteArray::number(i));
    return month;
}

void TestMonthFile::loadFindsTheDatesRecordsByTheirDateBytes_data()
{
    QTest::addColumn<QByteArray>("month");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QString>("message");
    // Ending added, after a carriage return, to each fault message below.
    const QString partly = QStringLiteral("\r読めた記録だけを読み込みました。この月の伝票は保存できません。");
    // %1 is the 1-based place in the month of the record the file ends inside.
    const QString cutAt = QStringLiteral("「振伝2001/09」は%1件目の記録の途中で終わっています。") + partly;
    // %1 is the 1-based place in the month of the malformed record.
    const QString malformedAt = QStringLiteral("「振伝2001/09」の%1件目の記録は正しい形をしていません。") + partly;

    QTest::newRow("the date's records scattered among other dates, first and last of the month")
        << kThird1 + kFirst1 + kFirst2 + kThird2 + kFirst3 + simpleRecord("2001/09/30", "thirtieth") + kThird3
        << QStringList{"third a", "third b", "third c"} << QString();
    // The second record gets a date length byte of 11, so it is left out and named as record 2.
    QByteArray wrongDateLength = kThird2;
    wrongDateLength[0] = char(11);
    QTest::newRow("a record of the date whose date length byte is damaged: left out, reported")
        << kThird1 + wrongDateLength + kThird3 << QStringList{"third a", "third c"} << malformedAt.arg(2);
    // Dates one byte off the 3rd, a blank in place of the last digit, or dashes in place of
    // slashes, do not match: only the exact ten date bytes select a record.
    QTest::newRow("a date field one byte off the date: another date's record")
        << kThird1 + simpleRecord("2001/09/13", "thirteenth") + simpleRecord("2001/09/0 ", "blank day")
               + simpleRecord("2001-09-03", "dashes")
        << QStringList{"third a"} << QString();
    // Six bytes of the second record remain, so the file ends inside record 2.
    QTest::newRow("the month cut inside the date field of its last record")
        << kThird1 + kThird2.left(6) << QStringList{"third a"} << cutAt.arg(2);
    const Fields blankTail{"2001/09/03", "3,000", "111", kDepositBytes, "blank tail", "", "101", kCashBytes, "3,000"};
    // A record's tail, blank or department code 1 or 12, does not decide whether it belongs to the
    // 3rd.
    QTest::newRow("the blank tail and the department tail, code 1 and code 12")
        << blankTailRecord(blankTail) + kFirst1 + kThird1
               + departmentRecord({"2001/09/03", "9", "101", kCashBytes, "code 12", "", "401", kSalesBytes, "9"}, "12")
        << QStringList{"blank tail", "third a", "code 12"} << QString();
    // 159 bytes, one short of a record: the third record is cut, left out and named.
    QTest::newRow("a cut last record of the date: left out, reported")
        << kThird1 + kFirst1 + kThird2.left(159) << QStringList{"third a"} << cutAt.arg(3);
    // Months larger than the piece a load reads at once: the records on
    // both sides of every piece's end, and faults counted over the month.
    QTest::newRow("the date's records around the end of each piece of a 5000-record month")
        << firstOfMonthRecords(2047) + kThird1 + kThird2 + firstOfMonthRecords(2046) + kThird3 + kThird4
               + firstOfMonthRecords(903)
        << QStringList{"third a", "third b", "third c", "third d"} << QString();
    // Places count from 1 over the whole month: 3000 records before the malformed one make it
    // 3001. In the 5000-record row above, 2047 + 2 + 2046 + 2 + 903 = 5000 and the 3rd's records
    // sit at places 2048–2049 and 4096–4097.
    QTest::newRow("a damaged record far into a large month is named by its place in the month")
        << firstOfMonthRecords(3000) + malformedRecord() + kThird1 << QStringList{"third a"} << malformedAt.arg(3001);
    // 4096 whole records of the 1st, kThird1 at place 4097, then 100 bytes of a record at 4098.
    QTest::newRow("a large month cut inside its last record")
        << firstOfMonthRecords(4096) + kThird1 + kThird2.left(100) << QStringList{"third a"} << cutAt.arg(4098);
    // 4096 whole records, the last of them the 3rd's, with no bytes left over, so no fault is
    // reported.
    QTest::newRow("a large month that is whole records exactly: nothing reported")
        << firstOfMonthRecords(4095) + kThird1 << QStringList{"third a"} << QString();
}

void TestMonthFile::loadFindsTheDatesRecordsByTheirDateBytes()
{
    QFETCH(QByteArray, month);
    QFETCH(QStringList, descriptions);
    QFETCH(QString, message);
    TempAppFolder app;
    app.writeFile(kSlipPath, month);

    const MonthFile::LoadResult result = MonthFile::load(app.path(), kThird);

    QStringList seen;
    for (const SlipRow &row : result.rows) {
        seen.append(row.description);
        // Each row carries the exact bytes it was read from, one whole record found somewhere in
        // the month.
        QVERIFY2(month.contains(row.source), qPrintable(row.description));
        QCOMPARE(row.source.size(), SlipRecord::Size);
    }
    QCOMPARE(seen, descriptions);
    // A message is expected exactly when the load marks the month damaged.
    QCOMPARE(result.damaged, !message.isEmpty());
    QCOMPARE(result.message, message);
}

void TestMonthFile::accountNumberIsWrittenFromTheTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("rowCode");
    QTest::addColumn<bool>("lookUp");
    QTest::addColumn<QByteArray>("number");
    // Numbers are written right-justified in four bytes.
    QTest::newRow("known title") << kCash << QStringLiteral("101") << true << QByteArray(" 101");
    // With a lookup, the title decides the number and the row's own code is ignored.
    QTest::newRow("known title, stale code in the row")
        << kCash << QStringLiteral("999") << true << QByteArray(" 101");
    QTest::newRow("title not on the account panel: blank number")
        << QStringLiteral("雑費") << QStringLiteral("999") << true << QByteArray("    ");
    QTest::newRow("no title: blank number") << QString() << QString() << true << QByteArray("    ");
    // Without a lookup, the number in the row is written as it stands.
    QTest::newRow("no lookup given: the row's own code")
        << kCash << QStringLiteral("999") << false << QByteArray(" 999");
}

void TestMonthFile::accountNumberIsWrittenFromTheTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, rowCode);
    QFETCH(bool, lookUp);
    QFETCH(QByteArray, number);
    TempAppFolder app;
    SlipRow row = gridRow("800", title, "account", title);
    row.debitNumber = rowCode;
    row.creditNumber = rowCode;

    // An empty std::function is passed when the row has no lookup.
    QVERIFY(MonthFile::save(app.path(), kThird, {row},
                           lookUp ? std::function<QString(const QString &)>(accountNumber) : nullptr)
                .ok);

    const QByteArray saved = app.readFile(kSlipPath);
    QCOMPARE(saved.size(), 160);
    // A length byte of 4, then the four-byte number; the debit's starts at offset 26, the credit's
    // at 90.
    QCOMPARE(saved.mid(26, 5), char(4) + number);  // debit account number
    QCOMPARE(saved.mid(90, 5), char(4) + number);  // credit account number
}

void TestMonthFile::missingFileLoadsNothingAndSaveCreatesIt()
{
    TempAppFolder app;
    const MonthFile::LoadResult loaded = MonthFile::load(app.path(), kThird);
    QVERIFY(!loaded.fileExists);
    QVERIFY(loaded.rows.isEmpty());
    QVERIFY(!loaded.damaged);
    // Loading a missing month still makes its year folder, unlike readMonth (see
    // readMonthOfAMissingFileCreatesNothing).
    QVERIFY(QFileInfo(app.diskPath("振替伝票データ:2001")).isDir());

    QVERIFY(MonthFile::save(app.path(), kThird, {gridRow("900", kCash, "first", kSales)},
                           accountNumber)
                .ok);

    // The new file holds just the one record, and no buffer is left.
    QCOMPARE(app.readFile(kSlipPath),
             departmentRecord({"2001/09/03", "900", "101", kCashBytes, "first", "", "401",
                               kSalesBytes, "900"}));
    QVERIFY(!app.exists(kBufferPath));
}

void TestMonthFile::existingFileWithoutTheDateLoadsNoRows()
{
    TempAppFolder app;
    app.writeFile(kSlipPath, kFirst1 + kFirst2);
    const MonthFile::LoadResult result = MonthFile::load(app.path(), kThird);
    QVERIFY(result.fileExists);
    QVERIFY(result.rows.isEmpty());
    QVERIFY(!result.damaged);
}

void TestMonthFile::aMonthFileThatIsALinkIsReplacedWhereItPoints()
{
    TempAppFolder app;
    // A folder outside the app folder, where the link will point.
    const QString elsewhere = app.path() + QStringLiteral("/../synced");
    QVERIFY(QDir().mkpath(elsewhere));
    const QString target = QDir(elsewhere).absoluteFilePath(QStringLiteral("september"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kFirst1);
    }
    // Writing an empty month file makes the data and year folders; the file itself is then swapped
    // for a link.
    app.writeFile(kSlipPath, QByteArray());
    const QString link = app.diskPath(kSlipPath);
    QVERIFY(QFile::remove(link));
    QVERIFY(QFile::link(target, link));

    // The saved row is written with the same bytes simpleRecord gives for the 3rd and "third", so
    // the target must end with these.
    const QByteArray third = simpleRecord("2001/09/03", "third");
    QVERIFY(MonthFile::save(app.path(), kThird, {gridRow(QStringLiteral("1,000"), QStringLiteral("現金"), QStringLiteral("third"), QStringLiteral("売上"))},
                            accountNumber)
                .ok);
    // The link is still a link, its target holds the new month, and the
    // kept generation is the old content, not another link to the file.
    QVERIFY(QFileInfo(link).isSymLink());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kFirst1 + third);
    // Exactly one generation is kept in the history: the month as it was before the save.
    const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
    QCOMPARE(kept.size(), 1);
    QVERIFY(!QFileInfo(kept.first().path).isSymLink());
    QFile generation(kept.first().path);
    QVERIFY(generation.open(QIODevice::ReadOnly));
    QCOMPARE(generation.readAll(), kFirst1);
    // No buffer is left in the year folder where the link lies.
    QVERIFY(!QFileInfo::exists(QFileInfo(link).absolutePath() + QStringLiteral("/振伝バッファ")));
}

void TestMonthFile::aYearFolderThatCannotBeMadeIsNamedAsThisComputerWritesIt()
{
    TempAppFolder app;
    // A plain file stands where the year folder must be, so the folder cannot be made.
    app.writeFile(QStringLiteral("振替伝票データ:2001"), "not a folder");
    const MonthFile::SaveResult result = MonthFile::save(app.path(), kThird, {}, accountNumber);
    QVERIFY(!result.ok);
    // The message names the folder with '/' between its parts, not with the ':' the test paths
    // use.
    QVERIFY2(result.message.contains(QStringLiteral("「振替伝票データ/2001」")), qPrintable(result.message));
}

void TestMonthFile::leftoverBufferBesideAWholeMonthGoesWithoutAWord()
{
    // A save of this program killed before its rename: the month file is
    // whole, the buffer is an unfinished write and nothing to look into.
    TempAppFolder app;
    app.writeFile(kSlipPath, kFirst1);
    // One whole record followed by 70 bytes of a second: a write cut short.
    app.writeFile(kBufferPath, kFirst1 + kFirst1.left(70));

    // An empty row list for a date with no records leaves the month file's bytes as they were.
    const MonthFile::SaveResult result = MonthFile::save(app.path(), kThird, {}, accountNumber);
    QVERIFY(result.ok);
    QCOMPARE(result.note, QString());
    QCOMPARE(app.readFile(kSlipPath), kFirst1);
    QVERIFY(!app.exists(kBufferPath));
    // No copy is kept under a leftover name for such a buffer.
    QCOMPARE(QDir(app.diskPath(QStringLiteral("振替伝票データ:2001"))).entryList({QStringLiteral("*残り*")}).size(), 0);
}

void TestMonthFile::leftoverBufferBesideNoMonthFileIsKeptAsideNeverOverwritten()
{
    // A program that deleted the month file before renaming its buffer left
    // the only copy of the month in the buffer.
    TempAppFolder app;
    app.writeFile(kBufferPath, kFirst1);

    const MonthFile::SaveResult result = MonthFile::save(app.path(), kThird, {}, accountNumber);
    QVERIFY(result.ok);
    // The note names the copy the buffer was kept under.
    QVERIFY(result.note.contains(QStringLiteral("振伝バッファ（残り ")));
    QVERIFY(!app.exists(kBufferPath));
    // Kept aside under a name that starts with the buffer's name and （残り; exactly one such file.
    const QStringList kept = QDir(app.diskPath(QStringLiteral("振替伝票データ:2001")))
                                 .entryList({QStringLiteral("振伝バッファ（残り *")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(app.readFile(QStringLiteral("振替伝票データ:2001:") + kept.first()), kFirst1);

    // A second leftover beside a damaged month file is kept beside the first,
    // under its own name.
    app.writeFile(kSlipPath, kFirst1.left(100));
    // The month file now has 100 bytes, less than one record, so it is damaged; this 10-byte
    // buffer must be kept as well, not written over the first copy.
    app.writeFile(kBufferPath, QByteArray(10, 'y'));
    MonthFile::SaveOptions options;
    options.setDamagedFileAside = true;
    QVERIFY(MonthFile::save(app.path(), kThird, {}, accountNumber, options).ok);
    // Two kept buffers now, so the first one's name was not reused.
    QCOMPARE(QDir(app.diskPath(QStringLiteral("振替伝票データ:2001")))
                 .entryList({QStringLiteral("振伝バッファ（残り *")}, QDir::Files)
                 .size(),
             2);
}

void TestMonthFile::buffersOfSavesThatNeverFinishedGoAtStart_data()
{
    QTest::addColumn<QByteArray>("monthFile"); // empty: none
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<bool>("removed");

    // A buffer beside a month file of whole records goes, whatever it holds; with no month file,
    // or a damaged one, it may hold the only good copy and stays.
    QTest::newRow("beside a whole month file: goes") << kFirst1 << kFirst1 + kFirst1 << true;
    QTest::newRow("cut inside its first record: goes") << kFirst1 << kFirst1.left(60) << true;
    QTest::newRow("empty: goes") << kFirst1 << QByteArray() << true;
    QTest::newRow("beside no month file: stays (it may be the only copy)") << QByteArray() << kFirst1 << false;
    // 160 + 20 bytes: the month file ends inside its second record.
    QTest::newRow("beside a damaged month file: stays") << kFirst1 + kFirst1.left(20) << kFirst1 << false;
}

void TestMonthFile::buffersOfSavesThatNeverFinishedGoAtStart()
{
    QFETCH(QByteArray, monthFile);
    QFETCH(QByteArray, buffer);
    QFETCH(bool, removed);
    TempAppFolder app;
    if (!monthFile.isEmpty())
        app.writeFile(kSlipPath, monthFile);
    app.writeFile(kBufferPath, buffer);

    // removeLeftoverBuffers returns how many buffers it removed, one or none here.
    QCOMPARE(MonthFile::removeLeftoverBuffers(app.path()), removed ? 1 : 0);
    QCOMPARE(app.exists(kBufferPath), !removed);
    // The month file is never touched, whichever way the buffer goes.
    if (!monthFile.isEmpty())
        QCOMPARE(app.readFile(kSlipPath), monthFile);
}

void TestMonthFile::saveKeepsTheMonthFilePermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("owner only (0600)") << 0600;
    QTest::newRow("everyone may write (0666)") << 0666;
    QTest::newRow("owner writes, others read (0640)") << 0640;
}

void TestMonthFile::saveKeepsTheMonthFilePermissions()
{
    QFETCH(int, mode);
    TempAppFolder app;
    app.writeFile(kSlipPath, kFirst1);
    const QByteArray slip = QFile::encodeName(app.diskPath(kSlipPath));
    // Sets the mode under test before the save replaces the file.
    QCOMPARE(::chmod(slip.constData(), mode_t(mode)), 0);

    QVERIFY(MonthFile::save(app.path(), kThird, {gridRow("900", kCash, "first", kSales)}, accountNumber)
                .ok);

    struct stat info;
    QCOMPARE(::stat(slip.constData(), &info), 0);
    // Only the permission bits are compared; 0666 and 0640 give group and other bits that a newly
    // created file need not get.
    QCOMPARE(int(info.st_mode & 07777), mode);
    // kFirst1 and the new record, so the save did replace the file.
    QCOMPARE(app.readFile(kSlipPath).size(), 320);
}

void TestMonthFile::folderCopiedFromAMacInDecomposedFormIsUsed()
{
    TempAppFolder app;
    // Form D splits デ into a base character and a combining mark, so the decomposed folder name
    // differs byte for byte from the composed one.
    const QString decomposed =
        QStringLiteral("振替伝票データ").normalized(QString::NormalizationForm_D);
    QVERIFY(decomposed != QStringLiteral("振替伝票データ"));
    QDir(app.path()).mkpath(decomposed + QStringLiteral("/2001"));
    QFile old(app.path() + QLatin1Char('/') + decomposed + QStringLiteral("/2001/振伝2001:09"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(kFirst1 + kThird1);
    old.close();

    // The one record of the 3rd is found through the decomposed folder.
    QCOMPARE(MonthFile::load(app.path(), kThird).rows.size(), 1);
    // Saving no rows for the 3rd removes kThird1 from the same file.
    QVERIFY(MonthFile::save(app.path(), kThird, {}, accountNumber).ok);

    // No second data folder in composed form; the history folder lies beside it.
    QStringList folders = QDir(app.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The history folder is the only other folder; removeOne fails the check if it is absent.
    QVERIFY(folders.removeOne(QStringLiteral("振替伝票履歴")));
    QCOMPARE(folders, QStringList{decomposed});
    // The file in the decomposed folder now holds only the 1st's record.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), kFirst1);
}

void TestMonthFile::progressStepsOncePerRecordReadAndRowVisited()
{
    TempAppFolder app;
    app.writeFile(kSlipPath, kMixedMonth);
    // 500 grid rows, only the first and last filled; blank rows are still counted as visited.
    QList<SlipRow> rows(500);
    rows[0] = gridRow("1", kCash, "one", kSales);
    rows[499] = gridRow("2", kCash, "two", kSales);
    int steps = 0;
    int lastDone = 0;
    bool totalKnown = true;
    MonthFile::SaveOptions options;
    options.progress = [&](int done, int total) {
        ++steps;
        lastDone = done;
        // Every call must give the same total: 9 records read plus 500 rows visited.
        totalKnown = totalKnown && total == 9 + 500;
    };

    QVERIFY(MonthFile::save(app.path(), kThird, rows, accountNumber, options).ok);

    // One step per record and per row, ending with done equal to the total, 509.
    QCOMPARE(steps, 9 + 500);
    QCOMPARE(lastDone, 9 + 500);
    QVERIFY(totalKnown);
}

void TestMonthFile::fieldTooWideForTheFileRefusesTheSave_data()
{
    QTest::addColumn<SlipRow>("row");
    QTest::addColumn<QString>("field");
    // Each row has one field wider than its place in the record; the expected message names that
    // field.
    SlipRow description = gridRow("1,000", kCash, QString(39, QLatin1Char('x')), kSales);
    QTest::newRow("39-byte description") << description << QStringLiteral("適用内容");
    SlipRow amount = gridRow("1,000", kCash, QStringLiteral("big"), kSales);
    amount.creditAmount = QStringLiteral("100,000,000,000");
    QTest::newRow("15-byte amount") << amount << QStringLiteral("貸方金額");
    SlipRow title = gridRow("1,000", kCash, QStringLiteral("long"), kSales);
    // The nine-character title takes 18 bytes, two per character, in the record's encoding.
    title.debitTitle = QStringLiteral("とても長い勘定科目");
    QTest::newRow("18-byte title") << title << QStringLiteral("借方科目");
}

void TestMonthFile::fieldTooWideForTheFileRefusesTheSave()
{
    QFETCH(SlipRow, row);
    QFETCH(QString, field);
    TempAppFolder app;
    app.writeFile(kSlipPath, kMixedMonth);

    // A blank first row puts the wide row at grid row 2, which the message must name; no lookup is
    // given.
    const MonthFile::SaveResult result =
        MonthFile::save(app.path(), kThird, {SlipRow{}, row}, {});

    QVERIFY(!result.ok);
    // The message starts with the 1-based grid row and then the field's name.
    QVERIFY2(result.message.startsWith(QStringLiteral("2行目の") + field), qPrintable(result.message));
    // A refused save leaves the month file's bytes untouched.
    QCOMPARE(app.readFile(kSlipPath), kMixedMonth);
}

QTEST_GUILESS_MAIN(TestMonthFile)
void TestMonthFile::readMonthGivesEveryRecordWithItsDateAndRow()
{
    TempAppFolder app;
    app.writeFile(kSlipPath, kMixedMonth);

    // Any day of the month picks the month's file; the 17th has no records of its own.
    const MonthFile::MonthContent month = MonthFile::readMonth(app.path(), QDate(2001, 9, 17));

    QVERIFY(month.fileExists);
    QVERIFY(!month.damaged);
    QStringList seen;
    for (const MonthFile::DatedRow &record : month.records)
        seen.append(QStringLiteral("%1 %2 %3").arg(record.date).arg(record.rowNumber).arg(record.row.description));
    // Every record in file order; rowNumber counts within each record's own date, so first b is 2
    // and third b is 2.
    QCOMPARE(seen, (QStringList{"2001/09/01 1 first a", "2001/09/03 1 third a", "2001/09/01 2 first b",
                                "2001/09/01 3 first c", "2001/09/03 2 third b", "2001/09/03 3 third c",
                                "2001/09/01 4 first d", "2001/09/03 4 third d", "2001/09/01 5 first e"}));
    // Each record keeps its source bytes and is decoded like a loaded row.
    QCOMPARE(month.records.at(1).row.source, kThird1);
    QCOMPARE(month.records.at(1).row.debitTitle, kCash);
    QCOMPARE(month.records.at(1).row.creditNumber, QStringLiteral("401"));
}

void TestMonthFile::readMonthOfAMissingFileCreatesNothing()
{
    TempAppFolder app;

    const MonthFile::MonthContent month = MonthFile::readMonth(app.path(), kThird);

    QVERIFY(!month.fileExists);
    QVERIFY(month.records.isEmpty());
    // Unlike load, reading a missing month makes no folders.
    QVERIFY(!QFileInfo::exists(app.path() + QStringLiteral("/振替伝票データ")));
}

void TestMonthFile::readMonthKeepsTheRecordsAroundADamagedOne()
{
    TempAppFolder app;
    QByteArray broken = kFirst2;
    broken[0] = char(99); // a date length the record form does not allow
    // The damaged record sits between two good ones of different dates.
    app.writeFile(kSlipPath, kFirst1 + broken + kThird1);

    const MonthFile::MonthContent month = MonthFile::readMonth(app.path(), kThird);

    QVERIFY(month.damaged);
    // The message names the damaged record's place, 2.
    QVERIFY2(month.message.contains(QStringLiteral("2")), qPrintable(month.message));
    QCOMPARE(month.records.size(), 2);
    QCOMPARE(month.records.at(0).row.description, QStringLiteral("first a"));
    QCOMPARE(month.records.at(1).row.description, QStringLiteral("third a"));
}

void TestMonthFile::readMonthWithAFilterGivesTheKeptRecordsNumberedAmongThemAll()
{
    TempAppFolder app;
    QByteArray broken = kFirst1;
    broken[0] = char(99); // a date length the record form does not allow
    app.writeFile(kSlipPath, broken + kMixedMonth);

    QStringList offered;
    // The filter sees the raw bytes of each well-formed record and returns whether to keep it.
    const MonthFile::MonthContent month =
        MonthFile::readMonth(app.path(), kThird, [&offered](QByteArrayView record) {
            const QString description = SlipRecord::textAt(record, SlipRecord::Field::Description);
            offered.append(description);
            return description.endsWith(QLatin1Char('b')) || description.endsWith(QLatin1Char('d'));
        });

    // Every well-formed record is offered once; the damaged one is reported, not offered.
    QCOMPARE(offered.size(), 9);
    QVERIFY(month.damaged);
    QStringList seen;
    for (const MonthFile::DatedRow &record : month.records)
        seen.append(QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(record.date)
                        .arg(record.rowNumber)
                        .arg(record.row.description, record.row.debitTitle, record.row.creditAmount.trimmed()));
    // rowNumber counts every well-formed record of the date, kept or not: first b is 2 because
    // first a counts though filtered out, while the damaged copy of first a ahead of it takes no
    // number.
    QCOMPARE(seen, (QStringList{"2001/09/01 2 first b 現金 1,000", "2001/09/03 2 third b 現金 1,000",
                                "2001/09/01 4 first d 現金 1,000", "2001/09/03 4 third d 現金 1,000"}));
    // Kept records carry their source bytes as well.
    QCOMPARE(month.records.at(1).row.source, kThird2);
}

void TestMonthFile::readingInBlocksHandsOnTheWholeFileInWholeRecords()
{
    TempAppFolder app;
    QByteArray bytes;
    // 5000 records, so the month spans more than one block, then 7 stray bytes at the end.
    for (int i = 0; i < 5000; ++i)
        bytes += simpleRecord("2001/09/03", QByteArray::number(i));
    bytes += "cut off";
    app.writeFile(kSlipPath, bytes);

    QList<qsizetype> sizes;
    QByteArray joined;
    // readMonthInBlocks hands the file to the callback block by block and reports in its result
    // whether the file exists and any read failure.
    const MonthFile::MonthRead read =
        MonthFile::readMonthInBlocks(app.path(), kThird, [&](QByteArrayView block) {
            sizes.append(block.size());
            joined.append(block);
        });

    QVERIFY(read.fileExists);
    QCOMPARE(read.unreadable, QString());
    // The blocks joined in order give the whole file, the stray tail included.
    QCOMPARE(joined, bytes);
    QVERIFY2(sizes.size() > 1, "the month fits one block: the test shows nothing");
    // Every block but the last is whole records, so no record is split between two blocks.
    for (qsizetype i = 0; i + 1 < sizes.size(); ++i)
        QCOMPARE(sizes.at(i) % SlipRecord::Size, 0);
}

void TestMonthFile::readingInBlocksTellsAMissingFileFromAnUnreadableOne()
{
    TempAppFolder app;
    int blocks = 0;
    const auto count = [&blocks](QByteArrayView) { ++blocks; };

    // A missing month is not an error: no file, no message, and no folders made.
    const MonthFile::MonthRead missing = MonthFile::readMonthInBlocks(app.path(), kThird, count);
    QVERIFY(!missing.fileExists);
    QCOMPARE(missing.unreadable, QString());
    QVERIFY(!QFileInfo::exists(app.path() + QStringLiteral("/振替伝票データ")));

    // A folder where the month file should be: it exists and cannot be read.
    QVERIFY(QDir().mkpath(app.diskPath(kSlipPath)));
    // A folder at the month file's path exists but cannot be read as a file.
    const MonthFile::MonthRead folder = MonthFile::readMonthInBlocks(app.path(), kThird, count);
    QVERIFY(folder.fileExists);
    QVERIFY(!folder.unreadable.isEmpty());
    // The message matches the one readMonthBytes gives for the same path.
    QCOMPARE(folder.unreadable, MonthFile::readMonthBytes(app.path(), kThird).unreadable);
    // The callback is never called when the file cannot be read.
    QCOMPARE(blocks, 0);
}

#include "tst_monthfile.moc"
