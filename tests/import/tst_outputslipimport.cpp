#include "SlipFixture.h"
#include "TestSupport.h"

#include "import/OutputSlipImport.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace SlipFixture;

namespace {

const QString kDate = QStringLiteral("2008/04/01");
const QString kOutput = QStringLiteral("出力された振替伝票");
const QString kDone = QStringLiteral("出力された振替伝票（済）");
const QString kCopy = QStringLiteral("出力された振替伝票（コピー）");
const QString kOutputFile = kOutput + QStringLiteral(":振替伝票2008/04/01");
const QString kStampedDisk = QStringLiteral("振替伝票2008:04:01-12:957R");
const QDateTime kMoment(QDate(2008, 4, 12), QTime(9, 5, 7));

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

QStringList entries(const TempAppFolder &app, const QString &folder)
{
    return QDir(app.diskPath(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

QStringList descriptions(const QList<SlipRow> &rows)
{
    QStringList texts;
    for (const SlipRow &row : rows)
        texts.append(row.description);
    return texts;
}

OutputSlipImport::Result importAt(const TempAppFolder &app, int rowCount, int capacity = 500)
{
    return OutputSlipImport::importForDate(app.path(), kDate, rowCount, capacity, kMoment,
                                           accountNumber);
}

} // namespace

class TstOutputSlipImport : public QObject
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
    void lastRecordCutShortAddsNoHalfRow_data();
    void lastRecordCutShortAddsNoHalfRow();
    void missingCopyFolderIsReportedAndTheImportGoesOn();
    void unreadableFileImportsNothing();
};

void TstOutputSlipImport::stampIsDayHourMinuteSecondWithoutLeadingZeros_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("12th at 09:05:07") << kMoment << QStringLiteral("-12/957R");
    QTest::newRow("1st at midnight") << QDateTime(QDate(2008, 4, 1), QTime(0, 0, 0))
                                     << QStringLiteral("-1/000R");
    QTest::newRow("30th at 23:59:59") << QDateTime(QDate(2008, 4, 30), QTime(23, 59, 59))
                                      << QStringLiteral("-30/235959R");
}

void TstOutputSlipImport::stampIsDayHourMinuteSecondWithoutLeadingZeros()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, stamp);
    QCOMPARE(OutputSlipImport::stamp(moment), stamp);
}

void TstOutputSlipImport::missingFileImportsNothingAndChangesNothing()
{
    TempAppFolder app;
    const OutputSlipImport::Result result = importAt(app, 5);
    QCOMPARE(result.lastRow, 0);
    QVERIFY(result.rows.isEmpty());
    QVERIFY(!result.imported);
    QCOMPARE(result.message, QString());
    for (const QString &folder : {kDone, kCopy, kOutput}) {
        QVERIFY2(QFileInfo(app.diskPath(folder)).isDir(), qPrintable(folder));
        QCOMPARE(entries(app, folder), QStringList());
    }
}

void TstOutputSlipImport::recordsOfTheDateFollowTheGridRowsAndTheFileMoves()
{
    TempAppFolder app;
    const QByteArray content =
        departmentRecord({"2008/04/01", "1,234,567", "101", kCashBytes, "one", "A", "401",
                          kSalesBytes, "1,234,567"})
        + recordOn("2008/04/01", "two") + recordOn("2008/04/01", "three");
    app.writeFile(kOutputFile, content);

    const OutputSlipImport::Result result = importAt(app, 5);

    QCOMPARE(result.lastRow, 8);
    QVERIFY(result.imported);
    QCOMPARE(result.message, QString());
    QCOMPARE(descriptions(result.rows), (QStringList{"one", "two", "three"}));
    const SlipRow first{QStringLiteral("    1,234,567"), QStringLiteral("101"), kCash,
                        QStringLiteral("one"), QStringLiteral("A"), QStringLiteral("401"), kSales,
                        QStringLiteral("    1,234,567")};
    QCOMPARE(result.rows.first(), first);
    QCOMPARE(entries(app, kOutput), QStringList());
    QCOMPARE(entries(app, kCopy), QStringList{kStampedDisk});
    QCOMPARE(entries(app, kDone), QStringList{kStampedDisk});
    QCOMPARE(app.readFile(kCopy + QStringLiteral(":振替伝票2008/04/01-12/957R")), content);
    QCOMPARE(app.readFile(kDone + QStringLiteral(":振替伝票2008/04/01-12/957R")), content);
}

void TstOutputSlipImport::blankAccountNumberIsLookedUpByTitle_data()
{
    QTest::addColumn<QByteArray>("debitNumber");
    QTest::addColumn<QByteArray>("debitTitle");
    QTest::addColumn<QByteArray>("creditNumber");
    QTest::addColumn<QString>("debitCode");
    QTest::addColumn<QString>("creditCode");
    QTest::newRow("blank debit number, known title") << QByteArray() << kCashBytes
                                                     << QByteArray("401") << "101" << "401";
    QTest::newRow("blank credit number, known title") << QByteArray("101") << kCashBytes
                                                      << QByteArray() << "101" << "401";
    QTest::newRow("number in the file is kept over the title's")
        << QByteArray("555") << kCashBytes << QByteArray("401") << "555" << "401";
    QTest::newRow("blank number, title not on the panel: stays empty")
        << QByteArray() << QByteArray("\x8e\xa8", 2) << QByteArray("401") << "" << "401";
}

void TstOutputSlipImport::blankAccountNumberIsLookedUpByTitle()
{
    QFETCH(QByteArray, debitNumber);
    QFETCH(QByteArray, debitTitle);
    QFETCH(QByteArray, creditNumber);
    QFETCH(QString, debitCode);
    QFETCH(QString, creditCode);
    TempAppFolder app;
    app.writeFile(kOutputFile, departmentRecord({"2008/04/01", "100", debitNumber, debitTitle,
                                                 "lookup", "", creditNumber, kSalesBytes, "100"}));

    const OutputSlipImport::Result result = importAt(app, 0);

    QCOMPARE(result.rows.size(), 1);
    QCOMPARE(result.rows.first().debitCode, debitCode);
    QCOMPARE(result.rows.first().creditCode, creditCode);
}

void TstOutputSlipImport::mixedTailsAreReadInStep()
{
    TempAppFolder app;
    const Fields blank{"2008/04/01", "300", "101", kCashBytes, "blank", "", "401", kSalesBytes, "300"};
    Fields otherBlank = blank;
    otherBlank.date = "2008/03/31";
    app.writeFile(kOutputFile, recordOn("2008/04/01", "dept 1") + blankTailRecord(blank)
                                   + recordOn("2008/04/02", "other") + blankTailRecord(otherBlank)
                                   + departmentRecord(blank, "12") + recordOn("2008/04/01", "dept 2"));

    const OutputSlipImport::Result result = importAt(app, 2);

    QCOMPARE(descriptions(result.rows), (QStringList{"dept 1", "blank", "blank", "dept 2"}));
    QCOMPARE(result.rows.at(1).debitAmount, QStringLiteral("          300"));
    QCOMPARE(result.lastRow, 6);
    QCOMPARE(result.message, QString());
}

void TstOutputSlipImport::fileWithoutRecordsOfTheDateAddsNoRowsButMoves_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("every record of 2008/04/02")
        << recordOn("2008/04/02", "a") + recordOn("2008/04/02", "b");
    QTest::newRow("date written 2008/4/1, padded with blanks") << recordOn("2008/4/1", "padded");
    QTest::newRow("empty file") << QByteArray();
}

void TstOutputSlipImport::fileWithoutRecordsOfTheDateAddsNoRowsButMoves()
{
    QFETCH(QByteArray, content);
    TempAppFolder app;
    app.writeFile(kOutputFile, content);

    const OutputSlipImport::Result result = importAt(app, 5);

    QCOMPARE(result.lastRow, 5);
    QVERIFY(result.rows.isEmpty());
    QVERIFY(result.imported);
    QCOMPARE(entries(app, kOutput), QStringList());
    QCOMPARE(entries(app, kCopy), QStringList{kStampedDisk});
    QCOMPARE(entries(app, kDone), QStringList{kStampedDisk});
}

void TstOutputSlipImport::sameDateASecondTimeAddsNothing()
{
    TempAppFolder app;
    app.writeFile(kOutputFile, recordOn("2008/04/01", "once"));
    QCOMPARE(importAt(app, 0).rows.size(), 1);

    const OutputSlipImport::Result again = OutputSlipImport::importForDate(
        app.path(), kDate, 1, 500, kMoment.addSecs(1), accountNumber);

    QCOMPARE(again.lastRow, 0);
    QVERIFY(again.rows.isEmpty());
    QVERIFY(!again.imported);
    QCOMPARE(entries(app, kCopy), QStringList{kStampedDisk});
    QCOMPARE(entries(app, kDone), QStringList{kStampedDisk});
}

void TstOutputSlipImport::importPastTheGridCapacityLeavesTheFileInPlace_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<bool>("imported");
    QTest::newRow("497 rows + 3 = 500: imported") << 497 << true;
    QTest::newRow("498 rows + 3 = 501: refused") << 498 << false;
    QTest::newRow("500 rows + 3: refused") << 500 << false;
}

void TstOutputSlipImport::importPastTheGridCapacityLeavesTheFileInPlace()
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
    QCOMPARE(result.lastRow, rowCount);
    QVERIFY(result.rows.isEmpty());
    QVERIFY2(result.message.contains(QStringLiteral("500行を超えます")), qPrintable(result.message));
    QCOMPARE(app.readFile(kOutputFile), content);
    QCOMPARE(entries(app, kCopy), QStringList());
    QCOMPARE(entries(app, kDone), QStringList());
}

void TstOutputSlipImport::existingStampedNameLeavesTheFileInPlace_data()
{
    QTest::addColumn<QString>("takenIn");
    QTest::addColumn<QString>("otherFolder");
    QTest::newRow("stamped name already in the copy folder") << kCopy << kDone;
    QTest::newRow("stamped name already in the done folder") << kDone << kCopy;
}

void TstOutputSlipImport::existingStampedNameLeavesTheFileInPlace()
{
    QFETCH(QString, takenIn);
    QFETCH(QString, otherFolder);
    TempAppFolder app;
    const QByteArray content = recordOn("2008/04/01", "waiting");
    app.writeFile(kOutputFile, content);
    const QString taken = takenIn + QStringLiteral(":振替伝票2008/04/01-12/957R");
    app.writeFile(taken, "earlier import");

    const OutputSlipImport::Result result = importAt(app, 3);

    QVERIFY(!result.imported);
    QVERIFY(result.rows.isEmpty());
    QCOMPARE(result.lastRow, 3);
    QVERIFY2(result.message.contains(QStringLiteral("「%1」").arg(takenIn)), qPrintable(result.message));
    QCOMPARE(app.readFile(kOutputFile), content);
    QCOMPARE(app.readFile(taken), QByteArray("earlier import"));
    QCOMPARE(entries(app, otherFolder), QStringList());
}

void TstOutputSlipImport::lastRecordCutShortAddsNoHalfRow_data()
{
    QTest::addColumn<QByteArray>("lastRecord");
    const QByteArray last = recordOn("2008/04/01", "cut");
    QTest::newRow("cut inside the date") << last.left(5);
    QTest::newRow("cut inside the description") << last.left(60);
    QTest::newRow("cut after the department code") << last.left(126);
    QTest::newRow("cut before the record end") << last.left(158);
    QTest::newRow("record of another date cut in its rest") << recordOn("2008/04/02", "x").left(100);
    QTest::newRow("length byte of 255 at the end") << QByteArray("\xff", 1);
}

void TstOutputSlipImport::lastRecordCutShortAddsNoHalfRow()
{
    QFETCH(QByteArray, lastRecord);
    TempAppFolder app;
    app.writeFile(kOutputFile,
                  recordOn("2008/04/01", "whole 1") + recordOn("2008/04/01", "whole 2") + lastRecord);

    const OutputSlipImport::Result result = importAt(app, 0);

    QCOMPARE(descriptions(result.rows), (QStringList{"whole 1", "whole 2"}));
    QCOMPARE(result.lastRow, 2);
    QVERIFY(result.imported);
    QVERIFY2(result.message.contains(QStringLiteral("途中で切れています")), qPrintable(result.message));
    QCOMPARE(entries(app, kDone), QStringList{kStampedDisk});
}

void TstOutputSlipImport::missingCopyFolderIsReportedAndTheImportGoesOn()
{
    TempAppFolder app;
    app.writeFile(kCopy, "a file where the copy folder belongs");
    app.writeFile(kOutputFile, recordOn("2008/04/01", "still imported"));

    const OutputSlipImport::Result result = importAt(app, 0);

    QCOMPARE(result.message, OutputSlipImport::copyFolderMissingMessage());
    QCOMPARE(result.message, QStringLiteral("出力された振替伝票（コピー）のフォルダアイテムが見つかりません"));
    QVERIFY(result.imported);
    QCOMPARE(descriptions(result.rows), QStringList{"still imported"});
    QCOMPARE(entries(app, kOutput), QStringList());
    QCOMPARE(entries(app, kDone), QStringList{kStampedDisk});
    QCOMPARE(app.readFile(kCopy), QByteArray("a file where the copy folder belongs"));
}

void TstOutputSlipImport::unreadableFileImportsNothing()
{
    TempAppFolder app;
    QVERIFY(QDir().mkpath(app.diskPath(kOutputFile)));

    const OutputSlipImport::Result result = importAt(app, 4);

    QCOMPARE(result.lastRow, 0);
    QVERIFY(!result.imported);
    QVERIFY(result.rows.isEmpty());
    QVERIFY2(result.message.contains(QStringLiteral("「振替伝票2008/04/01」")), qPrintable(result.message));
    QVERIFY(QFileInfo(app.diskPath(kOutputFile)).isDir());
    QCOMPARE(entries(app, kCopy), QStringList());
    QCOMPARE(entries(app, kDone), QStringList());
}

QTEST_GUILESS_MAIN(TstOutputSlipImport)
#include "tst_outputslipimport.moc"
