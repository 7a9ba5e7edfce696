/*
 * Exercises OutputSlipImport on a temporary application folder that holds the output, done and
 * copy folders. Each test writes slip records of 2008/04/01 into the output file. It then calls
 * importForDate, which reads, copies and moves in one call, or readForDate followed by moveToDone
 * or moveBack. Afterwards it checks the Result's rows, lastRow, message and pending move, and what
 * each folder holds on disk. The fixed kMoment sets the stamp added to the moved file's name, so a
 * second call made one second later gets a different name. happen alters the folders between the
 * read step and a move.
 */
#include "MessageTexts.h"
#include "SlipFixture.h"
#include "TestSupport.h"

#include "import/OutputSlipImport.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace MessageTexts;
using namespace SlipFixture;

namespace {

const QString kDate = QStringLiteral("2008/04/01");
const QString kOutput = QStringLiteral("出力された振替伝票");
const QString kDone = QStringLiteral("出力された振替伝票（済）");
const QString kCopy = QStringLiteral("出力された振替伝票（コピー）");
// Names inside the application folder put ':' between the folder and the file, and the file name
// itself holds '/' in its date.
const QString kOutputFile = kOutput + QStringLiteral(":振替伝票2008/04/01");
// On disk, '/' and ':' are swapped relative to the application-side name. entries lists disk
// names, so folder contents are compared against this form.
const QString kStampedDisk = QStringLiteral("振替伝票2008:04:01-12:957R");
const QString kDoneFile = kDone + QStringLiteral(":振替伝票2008/04/01-12/957R");
const QString kCopyFile = kCopy + QStringLiteral(":振替伝票2008/04/01-12/957R");
// The 12th at 09:05:07 gives the stamp -12/957R. That is the day, then hour, minute and second,
// each without a leading zero.
const QDateTime kMoment(QDate(2008, 4, 12), QTime(9, 5, 7));

// The title lookup handed to the import. It knows only the cash and sales titles and returns an
// empty string for any other, which the blank-number cases rely on.
QString accountNumber(const QString &title)
{
    if (title == kCash)
        return QStringLiteral("101");
    if (title == kSales)
        return QStringLiteral("401");
    return {};
}

QByteArray recordOn(const QByteArray &date, const QByteArray &description)
{
    return simpleRecord(date, description);
}

// Lists disk names without . and .., so an empty folder compares equal to an empty QStringList.
QStringList entries(const TempAppFolder &app, const QString &folder)
{
    return QDir(app.diskPath(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// Reduces rows to their descriptions, so tests can check which records came in and in what order.
QStringList descriptions(const QList<SlipRow> &rows)
{
    QStringList texts;
    for (const SlipRow &row : rows)
        texts.append(row.description);
    return texts;
}

// Every call uses kDate and kMoment, so the stamped names checked below are fixed. capacity is the
// grid's row limit.
OutputSlipImport::Result importAt(const TempAppFolder &app, int rowCount, int capacity = 500)
{
    return OutputSlipImport::importForDate(app.path(), kDate, rowCount, capacity, kMoment,
                                           accountNumber);
}

// The read step alone. It copies the file and returns the planned move in pending, leaving the
// output file where it was.
OutputSlipImport::Result readAt(const TempAppFolder &app, int rowCount)
{
    return OutputSlipImport::readForDate(app.path(), kDate, rowCount, 500, kMoment, accountNumber);
}

// A record of date whose tail is the given 37 bytes instead of one of the two tails.
QByteArray recordWithTail(const QByteArray &date, const QByteArray &description,
                          const QByteArray &tail)
{
    // Amounts of 1,000 sit on both sides. The tail tests expect the credit amount back
    // right-justified as "        1,000".
    return head({date, "1,000", "101", kCashBytes, description, "", "401", kSalesBytes, "1,000"})
        + tail;
}

// A blank tail whose 34-byte filler holds filler instead of blanks.
QByteArray blankTailHolding(const QByteArray &filler)
{
    // If counted adds one length byte to each part, 1 + 34 + 1 + 1 gives the 37 bytes the tail
    // test asserts.
    return counted(filler) + counted("\r");
}

// What happens to the folders between the read step and a move.
enum class Meanwhile { RemoveOutputFile, TakeDoneName, AppendRecord, RewriteRecord, RemoveDoneFile, NewOutputFile };

// Each change is made after the read step, so the following moveToDone or moveBack meets folders
// that differ from what the read saw.
void happen(const TempAppFolder &app, Meanwhile change)
{
    switch (change) {
    case Meanwhile::RemoveOutputFile:
        QFile::remove(app.diskPath(kOutputFile));
        break;
    case Meanwhile::TakeDoneName:
        app.writeFile(kDoneFile, "another import");
        break;
    case Meanwhile::AppendRecord:
        // A whole extra record, so the file no longer has the size it had when it was read.
        app.writeFile(kOutputFile, app.readFile(kOutputFile) + recordOn("2008/04/01", "late"));
        break;
    case Meanwhile::RewriteRecord:
        // The test row calls this a same-length rewrite, so the move has to notice the change
        // without relying on size.
        app.writeFile(kOutputFile, recordOn("2008/04/01", "rewritten"));
        break;
    case Meanwhile::RemoveDoneFile:
        QFile::remove(app.diskPath(kDoneFile));
        break;
    case Meanwhile::NewOutputFile:
        // New content under the output file's name. This blocks moveBack from returning the done
        // file.
        app.writeFile(kOutputFile, "a new file of the same date");
        break;
    }
}

} // namespace

class TestOutputSlipImport : public QObject
{
    Q_OBJECT

private slots:
    void stampIsDayHourMinuteSecondWithoutLeadingZeros_data();
    void stampIsDayHourMinuteSecondWithoutLeadingZeros();
    void missingFileImportsNothingAndChangesNothing();
    void recordsOfTheDateFollowTheGridRowsAndTheFileMoves();
    void blankAccountNumberIsLookedUpByTitle_data();
    void blankAccountNumberIsLookedUpByTitle();
    void mixedTailsAreReadInStep();
    void fileWithoutRecordsOfTheDateAddsNoRowsButMoves_data();
    void fileWithoutRecordsOfTheDateAddsNoRowsButMoves();
    void sameDateASecondTimeAddsNothing();
    void importPastTheGridCapacityLeavesTheFileInPlace_data();
    void importPastTheGridCapacityLeavesTheFileInPlace();
    void existingStampedNameLeavesTheFileInPlace_data();
    void existingStampedNameLeavesTheFileInPlace();
    void recordsAreReadInStepWhateverTheirTailHolds_data();
    void recordsAreReadInStepWhateverTheirTailHolds();
    void faultyRecordImportsNothingAndLeavesTheFileInPlace_data();
    void faultyRecordImportsNothingAndLeavesTheFileInPlace();
    void missingCopyFolderIsReportedAndTheImportGoesOn();
    void readingCopiesTheFileAndMovesNothing();
    void moveToDoneMovesTheFileStampedIntoTheDoneFolder();
    void moveToDoneThatCannotMoveTellsWhy_data();
    void moveToDoneThatCannotMoveTellsWhy();
    void moveBackReturnsTheFileToBeImportedAgain();
    void moveBackThatCannotMoveTellsWhy_data();
    void moveBackThatCannotMoveTellsWhy();
    void unreadableFileImportsNothing();
};

void TestOutputSlipImport::stampIsDayHourMinuteSecondWithoutLeadingZeros_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("12th at 09:05:07") << kMoment << QStringLiteral("-12/957R");
    // Midnight on the 1st gives -1/000R. Each of hour, minute and second loses its leading zero,
    // so a zero becomes a single digit.
    QTest::newRow("1st at midnight") << QDateTime(QDate(2008, 4, 1), QTime(0, 0, 0))
                                     << QStringLiteral("-1/000R");
    QTest::newRow("30th at 23:59:59") << QDateTime(QDate(2008, 4, 30), QTime(23, 59, 59))
                                      << QStringLiteral("-30/235959R");
}

void TestOutputSlipImport::stampIsDayHourMinuteSecondWithoutLeadingZeros()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, stamp);
    QCOMPARE(OutputSlipImport::stamp(moment), stamp);
}

void TestOutputSlipImport::missingFileImportsNothingAndChangesNothing()
{
    TempAppFolder app;
    const OutputSlipImport::Result result = importAt(app, 5);
    // With no output file, lastRow comes back 0 rather than the 5 passed in, and no message is
    // set.
    QCOMPARE(result.lastRow, 0);
    QVERIFY(result.rows.isEmpty());
    QVERIFY(!result.imported);
    QCOMPARE(result.message, QString());
    // Even with nothing to import, all three folders must be directories on disk with nothing in
    // them.
    for (const QString &folder : {kDone, kCopy, kOutput}) {
        QVERIFY2(QFileInfo(app.diskPath(folder)).isDir(), qPrintable(folder));
        QCOMPARE(entries(app, folder), QStringList());
    }
}

void TestOutputSlipImport::recordsOfTheDateFollowTheGridRowsAndTheFileMoves()
{
    TempAppFolder app;
    const QByteArray content =
        departmentRecord({"2008/04/01", "1,234,567", "101", kCashBytes, "one", "A", "401",
                          kSalesBytes, "1,234,567"})
        + recordOn("2008/04/01", "two") + recordOn("2008/04/01", "three");
    app.writeFile(kOutputFile, content);

    const OutputSlipImport::Result result = importAt(app, 5);

    // 8 is the 5 rows passed in plus the 3 records of the date.
    QCOMPARE(result.lastRow, 8);
    QVERIFY(result.imported);
    QCOMPARE(result.message, QString());
    QCOMPARE(descriptions(result.rows), (QStringList{"one", "two", "three"}));
    // Amounts come back right-justified to 13 characters, and the titles decode to the same
    // strings as kCash and kSales.
    const SlipRow first{QStringLiteral("    1,234,567"), QStringLiteral("101"), kCash,
                        QStringLiteral("one"), QStringLiteral("A"), QStringLiteral("401"), kSales,
                        QStringLiteral("    1,234,567")};
    QCOMPARE(result.rows.first(), first);
    QCOMPARE(entries(app, kOutput), QStringList());
    // The copy and done folders each hold the original bytes under the stamped name, and the
    // output folder is left empty.
    QCOMPARE(entries(app, kCopy), QStringList{kStampedDisk});
    QCOMPARE(entries(app, kDone), QStringList{kStampedDisk});
    QCOMPARE(app.readFile(kCopy + QStringLiteral(":振替伝票2008/04/01-12/957R")), content);
    QCOMPARE(app.readFile(kDone + QStringLiteral(":振替伝票2008/04/01-12/957R")), content);
}

void TestOutputSlipImport::blankAccountNumberIsLookedUpByTitle_data()
{
    QTest::addColumn<QByteArray>("debitNumber");
    QTest::addColumn<QByteArray>("debitTitle");
    QTest::addColumn<QByteArray>("creditNumber");
    QTest::addColumn<QString>("debitNumberFound");
    QTest::addColumn<QString>("creditNumberFound");
    QTest::newRow("blank debit number, known title") << QByteArray() << kCashBytes
                                                     << QByteArray("401") << "101" << "401";
    QTest::newRow("blank credit number, known title") << QByteArray("101") << kCashBytes
                                                      << QByteArray() << "101" << "401";
    QTest::newRow("number in the file is kept over the title's")
        << QByteArray("555") << kCashBytes << QByteArray("401") << "555" << "401";
    // A blank number whose title accountNumber does not know stays empty; the record is still
    // imported.
    QTest::newRow("blank number, title not on the panel: stays empty")
        << QByteArray() << QByteArray("\x8e\xa8", 2) << QByteArray("401") << "" << "401";
}

void TestOutputSlipImport::blankAccountNumberIsLookedUpByTitle()
{
    QFETCH(QByteArray, debitNumber);
    QFETCH(QByteArray, debitTitle);
    QFETCH(QByteArray, creditNumber);
    QFETCH(QString, debitNumberFound);
    QFETCH(QString, creditNumberFound);
    TempAppFolder app;
    app.writeFile(kOutputFile, departmentRecord({"2008/04/01", "100", debitNumber, debitTitle,
                                                 "lookup", "", creditNumber, kSalesBytes, "100"}));

    const OutputSlipImport::Result result = importAt(app, 0);

    QCOMPARE(result.rows.size(), 1);
    QCOMPARE(result.rows.first().debitNumber, debitNumberFound);
    QCOMPARE(result.rows.first().creditNumber, creditNumberFound);
}

void TestOutputSlipImport::mixedTailsAreReadInStep()
{
    TempAppFolder app;
    const Fields blank{"2008/04/01", "300", "101", kCashBytes, "blank", "", "401", kSalesBytes, "300"};
    Fields otherBlank = blank;
    otherBlank.date = "2008/03/31";
    // Department-tail and blank-tail records are interleaved with records of other dates. If one
    // tail were measured wrongly, every record after it would be misread.
    app.writeFile(kOutputFile, recordOn("2008/04/01", "dept 1") + blankTailRecord(blank)
                                   + recordOn("2008/04/02", "other") + blankTailRecord(otherBlank)
                                   + departmentRecord(blank, "12") + recordOn("2008/04/01", "dept 2"));

    const OutputSlipImport::Result result = importAt(app, 2);

    // The 2008/04/02 record and the 2008/03/31 blank-tail record are skipped, while
    // departmentRecord(blank, "12") is kept. That gives 2 + 4 = 6 for lastRow.
    QCOMPARE(descriptions(result.rows), (QStringList{"dept 1", "blank", "blank", "dept 2"}));
    QCOMPARE(result.rows.at(1).debitAmount, QStringLiteral("          300"));
    QCOMPARE(result.lastRow, 6);
    QCOMPARE(result.message, QString());
}

void TestOutputSlipImport::fileWithoutRecordsOfTheDateAddsNoRowsButMoves_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("every record of 2008/04/02")
        << recordOn("2008/04/02", "a") + recordOn("2008/04/02", "b");
    // Dates match as whole fields, so 2008/4/1 padded with blanks is not 2008/04/01.
    QTest::newRow("date written 2008/4/1, padded with blanks") << recordOn("2008/4/1", "padded");
    QTest::newRow("empty file") << QByteArray();
}

void TestOutputSlipImport::fileWithoutRecordsOfTheDateAddsNoRowsButMoves()
{
    QFETCH(QByteArray, content);
    TempAppFolder app;
    app.writeFile(kOutputFile, content);

    const OutputSlipImport::Result result = importAt(app, 5);

    // lastRow stays at 5, yet imported is true: a file with no records of the date still counts as
    // imported, and it moves.
    QCOMPARE(result.lastRow, 5);
    QVERIFY(result.rows.isEmpty());
    QVERIFY(result.imported);
    QCOMPARE(entries(app, kOutput), QStringList());
    QCOMPARE(entries(app, kCopy), QStringList{kStampedDisk});
    QCOMPARE(entries(app, kDone), QStringList{kStampedDisk});
}

void TestOutputSlipImport::sameDateASecondTimeAddsNothing()
{
    TempAppFolder app;
    app.writeFile(kOutputFile, recordOn("2008/04/01", "once"));
    QCOMPARE(importAt(app, 0).rows.size(), 1);

    // The first import moved the file into the done folder, so this call, with a stamp one second
    // later, finds no output file.
    const OutputSlipImport::Result again = OutputSlipImport::importForDate(
        app.path(), kDate, 1, 500, kMoment.addSecs(1), accountNumber);

    QCOMPARE(again.lastRow, 0);
    QVERIFY(again.rows.isEmpty());
    QVERIFY(!again.imported);
    // Only the first stamped name exists. The second call made neither a copy nor a move.
    QCOMPARE(entries(app, kCopy), QStringList{kStampedDisk});
    QCOMPARE(entries(app, kDone), QStringList{kStampedDisk});
}

void TestOutputSlipImport::importPastTheGridCapacityLeavesTheFileInPlace_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<bool>("imported");
    // Only the three records of the date count toward capacity, so 497 + 3 lands exactly on 500
    // and is allowed.
    QTest::newRow("497 rows + 3 = 500: imported") << 497 << true;
    QTest::newRow("498 rows + 3 = 501: refused") << 498 << false;
    QTest::newRow("500 rows + 3: refused") << 500 << false;
}

void TestOutputSlipImport::importPastTheGridCapacityLeavesTheFileInPlace()
{
    QFETCH(int, rowCount);
    QFETCH(bool, imported);
    TempAppFolder app;
    const QByteArray content = recordOn("2008/04/01", "a") + recordOn("2008/04/02", "other")
        + recordOn("2008/04/01", "b") + recordOn("2008/04/01", "c");
    app.writeFile(kOutputFile, content);

    const OutputSlipImport::Result result = importAt(app, rowCount);

    QCOMPARE(result.imported, imported);
    if (imported) {
        QCOMPARE(result.lastRow, 500);
        QCOMPARE(result.rows.size(), 3);
        return;
    }
    // A refusal keeps lastRow at rowCount, returns no rows, leaves the output file untouched and
    // writes neither a copy nor a done file.
    QCOMPARE(result.lastRow, rowCount);
    QVERIFY(result.rows.isEmpty());
    // The message has to mention the 500-row limit.
    QVERIFY2(result.message.contains(QStringLiteral("500行を超えます")), qPrintable(result.message));
    QCOMPARE(app.readFile(kOutputFile), content);
    QCOMPARE(entries(app, kCopy), QStringList());
    QCOMPARE(entries(app, kDone), QStringList());
}

void TestOutputSlipImport::existingStampedNameLeavesTheFileInPlace_data()
{
    QTest::addColumn<QString>("takenIn");
    QTest::addColumn<QString>("otherFolder");
    QTest::addColumn<bool>("readStepOnly");
    // Whichever folder already holds the stamped name, nothing is written to the other one. So no
    // copy is made even when only the done name is taken.
    QTest::newRow("stamped name already in the copy folder") << kCopy << kDone << false;
    QTest::newRow("stamped name already in the done folder") << kDone << kCopy << false;
    QTest::newRow("read step, stamped name already in the copy folder") << kCopy << kDone << true;
    QTest::newRow("read step, stamped name already in the done folder") << kDone << kCopy << true;
}

void TestOutputSlipImport::existingStampedNameLeavesTheFileInPlace()
{
    QFETCH(QString, takenIn);
    QFETCH(QString, otherFolder);
    QFETCH(bool, readStepOnly);
    TempAppFolder app;
    const QByteArray content = recordOn("2008/04/01", "waiting");
    app.writeFile(kOutputFile, content);
    const QString taken = takenIn + QStringLiteral(":振替伝票2008/04/01-12/957R");
    app.writeFile(taken, "earlier import");

    const OutputSlipImport::Result result = readStepOnly ? readAt(app, 3) : importAt(app, 3);

    QVERIFY(result.pending.isEmpty());
    QVERIFY(!result.imported);
    QVERIFY(result.rows.isEmpty());
    QCOMPARE(result.lastRow, 3);
    // The message must name the folder where the clash is, in MessageTexts' quoted form.
    QVERIFY2(result.message.contains(quoted(takenIn)), qPrintable(result.message));
    QCOMPARE(app.readFile(kOutputFile), content);
    QCOMPARE(app.readFile(taken), QByteArray("earlier import"));
    QCOMPARE(entries(app, otherFolder), QStringList());
}

void TestOutputSlipImport::recordsAreReadInStepWhateverTheirTailHolds_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("department tail with a blank code") << departmentTail("");
    // The department code, or the blank filler, may hold full-width blanks, NUL bytes or a tab,
    // and the record must still be read whole.
    QTest::newRow("department tail whose code is a full-width blank")
        << departmentTail("\x81\x40");
    QTest::newRow("blank tail whose filler ends in a full-width blank")
        << blankTailHolding(QByteArray(32, ' ') + "\x81\x40");
    QTest::newRow("blank tail whose filler is full-width blanks")
        << blankTailHolding(QByteArray("\x81\x40").repeated(17));
    QTest::newRow("blank tail whose filler is NUL bytes") << blankTailHolding(QByteArray(34, '\0'));
    QTest::newRow("blank tail whose filler holds a tab")
        << blankTailHolding(QByteArray(16, ' ') + '\t' + QByteArray(17, ' '));
}

void TestOutputSlipImport::recordsAreReadInStepWhateverTheirTailHolds()
{
    QFETCH(QByteArray, tail);
    // Guards the data. A tail of another length would test the fault path instead.
    QCOMPARE(tail.size(), 37);
    TempAppFolder app;
    app.writeFile(kOutputFile, recordOn("2008/04/01", "before")
                                   + recordWithTail("2008/04/01", "odd tail", tail)
                                   + recordWithTail("2008/04/02", "other date", tail)
                                   + recordOn("2008/04/01", "after"));

    const OutputSlipImport::Result result = readAt(app, 1);

    // The 2008/04/02 record with the same odd tail is skipped and "after" still comes in, which
    // shows the reader stays aligned past it.
    QCOMPARE(descriptions(result.rows), (QStringList{"before", "odd tail", "after"}));
    QCOMPARE(result.rows.at(1).debitTitle, kCash);
    QCOMPARE(result.rows.at(1).creditAmount, QStringLiteral("        1,000"));
    QCOMPARE(result.lastRow, 4);
    QVERIFY(result.imported);
    QCOMPARE(result.message, QString());
}

void TestOutputSlipImport::faultyRecordImportsNothingAndLeavesTheFileInPlace_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("record");
    const QByteArray whole = recordOn("2008/04/01", "whole 1") + recordOn("2008/04/01", "whole 2");
    const QByteArray last = recordOn("2008/04/01", "cut");
    // Cuts at 5, 60, 126 and 158 bytes fall inside the date, inside the description, after the
    // department code and just before the record end. The third record is the one named.
    QTest::newRow("last record cut inside the date") << whole + last.left(5) << 3;
    QTest::newRow("last record cut inside the description") << whole + last.left(60) << 3;
    QTest::newRow("last record cut after the department code") << whole + last.left(126) << 3;
    QTest::newRow("last record cut before the record end") << whole + last.left(158) << 3;
    QTest::newRow("record of another date cut in its rest")
        << whole + recordOn("2008/04/02", "x").left(100) << 3;
    QTest::newRow("length byte of 255 at the end") << whole + QByteArray("\xff", 1) << 3;

    QByteArray longDescription = recordOn("2008/04/01", "middle");
    // Setting the description's length byte, byte 44, to 39 makes the middle record faulty, so the
    // message must name record 2.
    longDescription[44] = char(39);
    QTest::newRow("description length byte 39 in the middle record")
        << recordOn("2008/04/01", "first") + longDescription + recordOn("2008/04/01", "third") << 2;
    // A tail built from counted "  1", 30 blanks and "\r" is neither a department tail nor a blank
    // tail.
    QTest::newRow("tail of neither form in the middle record")
        << recordOn("2008/04/01", "first")
            + recordWithTail("2008/04/01", "middle", counted("  1") + counted(QByteArray(30, ' ')) + counted("\r"))
            + recordOn("2008/04/01", "third")
        << 2;
    QByteArray otherDate = recordOn("2008/04/02", "other");
    // Byte 158 holds the record end. Changing it makes record 1 faulty even though its date is not
    // kDate, so records of other dates are checked too.
    otherDate[158] = char(2);
    QTest::newRow("record of another date without its record end, first")
        << otherDate + recordOn("2008/04/01", "second") << 1;
    // One stray byte shifts the second record by one, and it is reported as record 2.
    QTest::newRow("one byte too many before the last record")
        << recordOn("2008/04/01", "first") + QByteArray(" ") + recordOn("2008/04/01", "second") << 2;
}

void TestOutputSlipImport::faultyRecordImportsNothingAndLeavesTheFileInPlace()
{
    QFETCH(QByteArray, content);
    QFETCH(int, record);
    TempAppFolder app;
    app.writeFile(kOutputFile, content);

    const OutputSlipImport::Result result = readAt(app, 4);

    // One faulty record anywhere stops everything. No rows come back, not even from the good
    // records before it, and there is no pending move.
    QVERIFY(!result.imported);
    QVERIFY(result.rows.isEmpty());
    QVERIFY(result.pending.isEmpty());
    QCOMPARE(result.lastRow, 4);
    // The message names the file in 「」 and the faulty record by its count followed by 件目.
    QVERIFY2(result.message.contains(QStringLiteral("「振替伝票2008/04/01」")), qPrintable(result.message));
    QVERIFY2(result.message.contains(QStringLiteral("%1件目").arg(record)), qPrintable(result.message));
    QCOMPARE(app.readFile(kOutputFile), content);
    QCOMPARE(entries(app, kCopy), QStringList());
    QCOMPARE(entries(app, kDone), QStringList());
}

void TestOutputSlipImport::missingCopyFolderIsReportedAndTheImportGoesOn()
{
    TempAppFolder app;
    // A plain file sits where the copy folder belongs, so no copy can be made. The import still
    // moves the file to the done folder and returns exactly copyFolderMissingMessage.
    app.writeFile(kCopy, "a file where the copy folder belongs");
    app.writeFile(kOutputFile, recordOn("2008/04/01", "still imported"));

    const OutputSlipImport::Result result = importAt(app, 0);

    QCOMPARE(result.message, OutputSlipImport::copyFolderMissingMessage());
    QCOMPARE(result.message, QStringLiteral("出力された振替伝票（コピー）のフォルダアイテムが見つかりません"));
    QVERIFY(result.imported);
    QCOMPARE(descriptions(result.rows), QStringList{"still imported"});
    QCOMPARE(entries(app, kOutput), QStringList());
    QCOMPARE(entries(app, kDone), QStringList{kStampedDisk});
    // The blocking file keeps its bytes; nothing is written over it.
    QCOMPARE(app.readFile(kCopy), QByteArray("a file where the copy folder belongs"));
}

void TestOutputSlipImport::readingCopiesTheFileAndMovesNothing()
{
    TempAppFolder app;
    const QByteArray content = recordOn("2008/04/01", "one") + recordOn("2008/04/02", "other")
        + recordOn("2008/04/01", "two");
    app.writeFile(kOutputFile, content);

    const OutputSlipImport::Result result = readAt(app, 5);

    QVERIFY(result.imported);
    QCOMPARE(descriptions(result.rows), (QStringList{"one", "two"}));
    QCOMPARE(result.lastRow, 7);
    QCOMPARE(result.message, QString());
    // pending holds the disk paths of the source and the stamped done name. Reading writes the
    // copy at once, while the done folder stays empty until moveToDone.
    QCOMPARE(result.pending.source, app.diskPath(kOutputFile));
    QCOMPARE(result.pending.destination, app.diskPath(kDoneFile));
    QCOMPARE(app.readFile(kOutputFile), content);
    QCOMPARE(app.readFile(kCopyFile), content);
    QCOMPARE(entries(app, kDone), QStringList());
}

void TestOutputSlipImport::moveToDoneMovesTheFileStampedIntoTheDoneFolder()
{
    TempAppFolder app;
    const QByteArray content = recordOn("2008/04/01", "one");
    app.writeFile(kOutputFile, content);
    const OutputSlipImport::Result read = readAt(app, 0);

    // moveToDone carries out the move using only the paths recorded in pending.
    const OutputSlipImport::MoveResult move = OutputSlipImport::moveToDone(read.pending);

    QCOMPARE(move.status, OutputSlipImport::MoveStatus::Moved);
    QCOMPARE(move.message, QString());
    QCOMPARE(entries(app, kOutput), QStringList());
    QCOMPARE(entries(app, kDone), QStringList{kStampedDisk});
    QCOMPARE(app.readFile(kDoneFile), content);
    QCOMPARE(app.readFile(kCopyFile), content);
}

void TestOutputSlipImport::moveToDoneThatCannotMoveTellsWhy_data()
{
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<OutputSlipImport::MoveStatus>("status");
    QTest::addColumn<QString>("named");
    QTest::newRow("file removed from the output folder: missing")
        << Meanwhile::RemoveOutputFile << OutputSlipImport::MoveStatus::Missing
        << QStringLiteral("「振替伝票2008/04/01」");
    QTest::newRow("stamped name taken in the done folder: failed")
        << Meanwhile::TakeDoneName << OutputSlipImport::MoveStatus::Failed
        << QStringLiteral("「振替伝票2008/04/01-12/957R」");
    // Both an appended record and a same-length rewrite report Changed, so the check is not made
    // on size alone.
    QTest::newRow("a record appended after reading: changed")
        << Meanwhile::AppendRecord << OutputSlipImport::MoveStatus::Changed
        << QStringLiteral("「振替伝票2008/04/01」");
    QTest::newRow("rewritten to the same length after reading: changed")
        << Meanwhile::RewriteRecord << OutputSlipImport::MoveStatus::Changed
        << QStringLiteral("「振替伝票2008/04/01」");
}

void TestOutputSlipImport::moveToDoneThatCannotMoveTellsWhy()
{
    QFETCH(Meanwhile, meanwhile);
    QFETCH(OutputSlipImport::MoveStatus, status);
    QFETCH(QString, named);
    TempAppFolder app;
    app.writeFile(kOutputFile, recordOn("2008/04/01", "read"));
    const OutputSlipImport::Result read = readAt(app, 0);
    QVERIFY(read.imported);
    happen(app, meanwhile);
    const QByteArray outputBefore = app.readFile(kOutputFile);
    const QByteArray doneBefore = app.readFile(kDoneFile);

    const OutputSlipImport::MoveResult move = OutputSlipImport::moveToDone(read.pending);

    QCOMPARE(move.status, status);
    // A move that fails must leave the output file and the done name exactly as they were before
    // the call.
    QVERIFY(!move.moved());
    QVERIFY2(move.message.contains(named), qPrintable(move.message));
    QCOMPARE(app.exists(kOutputFile), meanwhile != Meanwhile::RemoveOutputFile);
    QCOMPARE(app.readFile(kOutputFile), outputBefore);
    // The done file exists only when TakeDoneName put one there.
    QCOMPARE(app.exists(kDoneFile), meanwhile == Meanwhile::TakeDoneName);
    QCOMPARE(app.readFile(kDoneFile), doneBefore);
}

void TestOutputSlipImport::moveBackReturnsTheFileToBeImportedAgain()
{
    TempAppFolder app;
    const QByteArray content = recordOn("2008/04/01", "one") + recordOn("2008/04/01", "two");
    app.writeFile(kOutputFile, content);
    const OutputSlipImport::Result read = readAt(app, 0);
    QVERIFY(OutputSlipImport::moveToDone(read.pending).moved());

    const OutputSlipImport::MoveResult back = OutputSlipImport::moveBack(read.pending);

    QCOMPARE(back.status, OutputSlipImport::MoveStatus::Moved);
    QCOMPARE(back.message, QString());
    QCOMPARE(app.readFile(kOutputFile), content);
    QCOMPARE(entries(app, kDone), QStringList());
    // The read is repeated one second later, so its stamp does not clash with the copy the first
    // read left in the copy folder.
    const OutputSlipImport::Result again = OutputSlipImport::readForDate(
        app.path(), kDate, 0, 500, kMoment.addSecs(1), accountNumber);
    QCOMPARE(descriptions(again.rows), (QStringList{"one", "two"}));
}

void TestOutputSlipImport::moveBackThatCannotMoveTellsWhy_data()
{
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<OutputSlipImport::MoveStatus>("status");
    QTest::newRow("file gone from the done folder: missing")
        << Meanwhile::RemoveDoneFile << OutputSlipImport::MoveStatus::Missing;
    QTest::newRow("a new file of the date in the output folder: failed")
        << Meanwhile::NewOutputFile << OutputSlipImport::MoveStatus::Failed;
}

void TestOutputSlipImport::moveBackThatCannotMoveTellsWhy()
{
    QFETCH(Meanwhile, meanwhile);
    QFETCH(OutputSlipImport::MoveStatus, status);
    TempAppFolder app;
    const QByteArray content = recordOn("2008/04/01", "read");
    app.writeFile(kOutputFile, content);
    const OutputSlipImport::Result read = readAt(app, 0);
    QVERIFY(OutputSlipImport::moveToDone(read.pending).moved());
    happen(app, meanwhile);
    const QByteArray outputBefore = app.readFile(kOutputFile);

    const OutputSlipImport::MoveResult back = OutputSlipImport::moveBack(read.pending);

    QCOMPARE(back.status, status);
    // Both failures name the stamped done file.
    QVERIFY2(back.message.contains(QStringLiteral("「振替伝票2008/04/01-12/957R」")),
             qPrintable(back.message));
    QCOMPARE(app.readFile(kOutputFile), outputBefore);
    // The done file remains only when a new output file blocked the move back. Otherwise it was
    // removed, and the test compares against an empty array.
    QCOMPARE(app.readFile(kDoneFile), meanwhile == Meanwhile::NewOutputFile ? content : QByteArray());
}

void TestOutputSlipImport::unreadableFileImportsNothing()
{
    TempAppFolder app;
    // A directory under the output file's name exists on disk but cannot be read as a file.
    QVERIFY(QDir().mkpath(app.diskPath(kOutputFile)));

    const OutputSlipImport::Result result = importAt(app, 4);

    // lastRow is 0, as with a missing file, but this time the message names the file, and the
    // directory and both folders are left untouched.
    QCOMPARE(result.lastRow, 0);
    QVERIFY(!result.imported);
    QVERIFY(result.rows.isEmpty());
    QVERIFY2(result.message.contains(QStringLiteral("「振替伝票2008/04/01」")), qPrintable(result.message));
    QVERIFY(QFileInfo(app.diskPath(kOutputFile)).isDir());
    QCOMPARE(entries(app, kCopy), QStringList());
    QCOMPARE(entries(app, kDone), QStringList());
}

QTEST_GUILESS_MAIN(TestOutputSlipImport)
#include "tst_outputslipimport.moc"
