/*
 * Drives the slip window's save through whole cycles, using a harness that owns a scratch data
 * folder and a recorder of the messages and questions the window would show. Each test seeds the
 * month file, opens the window, keys or loads rows, then calls save(), the quit button or close().
 * It then compares the file's bytes, the session's saved flag, the recorded texts, and whether the
 * progress bar and saving cover came down again. The byte checks take each stored record as 160
 * bytes, so a one-row slip writes 160 and two records write 320. Several tests turn the year
 * folder into a plain file so that any write for 2001 fails.
 */
#include "MessageTexts.h"
#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/GridControl.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace MessageTexts;
using namespace SlipFixture;

namespace {
// The month file for 2001/09 inside the year folder 振替伝票データ:2001; the window opens on 2001/09/03,
// so the keyed rows are stored here.
const QString kMonthFile = QStringLiteral("振替伝票データ:2001:振伝2001/09");


// One complete row 1 of 1,000 yen from cash to sales.
void putBalancedRow(SlipWindow &w)
{
    // Amounts are keyed as the grid shows them, right-aligned in 13 characters: eight spaces plus
    // the five characters of 1,000.
    putRow(w, 1, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = kCash,
                 .description = QStringLiteral("売上入金"), .creditTitle = kSales,
                 .creditAmount = QStringLiteral("        1,000")});
}

// What the calendar's OK does for the working date.
void loadSlip(SlipWindow &w)
{
    // Tests that seed the month file call this after open() and before clicking any cell, so the
    // seeded rows of the working date are the ones visited or edited.
    w.session().reload();
}

// Both must be down again once save() has returned, whether the save passed or failed.
void expectProgressAndPanelHidden(SlipWindow &w)
{
    QVERIFY(!saveProgress(w)->isVisible());
    QVERIFY(!savingCover(w)->isVisible());
}
} // namespace

// Each slot builds its own SlipWindowHarness, and with it its own folder and recorder.
class TestSaveCycle : public QObject
{
    Q_OBJECT

private slots:
    void refusedSlipChangesNoFileAndNoState();
    void passingSlipReplacesTheDateAndIsMarkedSaved();
    void slipWithoutDescriptionsRemovesTheDate();
    void nothingChangedNeedsNoWriteAndSaysNothing();
    void saveThatCannotWriteIsReportedAndNotMarkedSaved();
    void keyedSlipIsStoredExactlyAndLoadsBack();
    void quitButtonWithUnbalancedSlipKeepsTheWindow();
    void unchangedRowsAreSavedWithTheirBytes_data();
    void unchangedRowsAreSavedWithTheirBytes();
    void editedRowKeepsItsOtherFieldsAndNumbers();
    void quitSavesOnce();
    void progressBarMovesInAFewDozenSteps();
    void damagedMonthIsSetAsideWhenTheUserSaysSo_data();
    void damagedMonthIsSetAsideWhenTheUserSaysSo();
    void slipThatCannotBeWrittenCanBeLeftAfterAQuestion_data();
    void slipThatCannotBeWrittenCanBeLeftAfterAQuestion();
};

void TestSaveCycle::refusedSlipChangesNoFileAndNoState()
{
    SlipWindowHarness h;
    const QByteArray before = simpleRecord("2001/09/01", "a") + simpleRecord("2001/09/03", "b");
    h.folder.writeFile(kMonthFile, before);
    SlipWindow &w = h.open();
    // Row 2 has a debit amount and a description but no titles and no credit side; the save
    // refuses it with one message before the month file or the saved flag is touched.
    putRow(w, 2, {.debitAmount = QStringLiteral("          500"), .description = QStringLiteral("片側だけ")});

    QVERIFY(!w.save());
    QCOMPARE(h.recorder.messages.size(), 1);
    QCOMPARE(h.folder.readFile(kMonthFile), before);
    QVERIFY(!w.session().isSaved());
    expectProgressAndPanelHidden(w);
}

void TestSaveCycle::passingSlipReplacesTheDateAndIsMarkedSaved()
{
    SlipWindowHarness h;
    // The 09/03 record comes first in the file and 09/01 second; after the save, 09/01 leads,
    // followed by the keyed row for 09/03, and the old 09/03 record is gone: 2 × 160 = 320 bytes.
    h.folder.writeFile(kMonthFile, simpleRecord("2001/09/03", "old") + simpleRecord("2001/09/01", "keep"));
    SlipWindow &w = h.open();
    QCOMPARE(workingDate(w), QStringLiteral("2001/09/03"));
    putBalancedRow(w);

    QVERIFY(w.save());
    const QByteArray after = h.folder.readFile(kMonthFile);
    QCOMPARE(after.size(), 320);
    QCOMPARE(after.left(160), simpleRecord("2001/09/01", "keep"));
    QVERIFY(after.mid(160).startsWith(counted("2001/09/03")));
    QVERIFY(w.session().isSaved());
    QVERIFY(h.recorder.messages.isEmpty());
    // No work file named 振伝バッファ is left in the year folder once the save is done.
    QVERIFY(!h.folder.exists(QStringLiteral("振替伝票データ:2001:振伝バッファ")));
    expectProgressAndPanelHidden(w);
}

void TestSaveCycle::slipWithoutDescriptionsRemovesTheDate()
{
    SlipWindowHarness h;
    h.folder.writeFile(kMonthFile, simpleRecord("2001/09/03", "old") + simpleRecord("2001/09/01", "keep"));
    SlipWindow &w = h.open();
    w.openDate(QDate(2001, 9, 3));
    // Its only row deleted: the slip holds no row to save.
    w.session().setCurrentCell(1, 3);
    QVERIFY(w.session().deleteRow());
    QVERIFY(w.save());
    QCOMPARE(h.folder.readFile(kMonthFile), simpleRecord("2001/09/01", "keep"));
}

void TestSaveCycle::nothingChangedNeedsNoWriteAndSaysNothing()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // A file where the year folder should be: nothing can be saved for 2001.
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001"), "not a folder");
    // A save (as every command that saves first does) of a slip nobody
    // changed: no write, no word.
    QVERIFY(w.save());
    // A second untouched save also returns true without writing, even though the folder cannot
    // take a write.
    QVERIFY(w.save());
    QVERIFY(h.recorder.messages.isEmpty());
    // Once something changed, the failure is told.
    putBalancedRow(w);
    QVERIFY(!w.save());
    QCOMPARE(h.recorder.messages.size(), 1);
}

void TestSaveCycle::saveThatCannotWriteIsReportedAndNotMarkedSaved()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // A file where the year folder should be: nothing can be saved for 2001.
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001"), "not a folder");
    putBalancedRow(w);

    QVERIFY(!w.save());
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(!w.session().isSaved());
    // The plain file standing in for the year folder still holds its own bytes, so the failed save
    // neither replaced nor removed it.
    QCOMPARE(h.folder.readFile(QStringLiteral("振替伝票データ:2001")), QByteArray("not a folder"));
    expectProgressAndPanelHidden(w);
}

void TestSaveCycle::keyedSlipIsStoredExactlyAndLoadsBack()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // Panel button (1, 1) is cash with code 101 and (5, 1) is sales with code 501; clicking one
    // while a title cell is current fills the title, and after reload its code shows in column 8
    // or 9.
    accountPanel(w)->setCaption(1, 1, kCash);
    accountPanel(w)->setCode(1, 1, QStringLiteral("101"));
    accountPanel(w)->setCaption(5, 1, kSales);
    accountPanel(w)->setCode(5, 1, QStringLiteral("501"));

    h.clickCell(1, 1);
    // Typed as 1234567; the totals and the saved record read it with separators, as 1,234,567.
    h.type(QStringLiteral("1234567"));
    h.clickCell(1, 2);
    SlipWindowHarness::clickPanel(accountPanel(w), 1, 1);
    h.clickCell(1, 3);
    h.type(QStringLiteral("売上"));
    // Return in the description moves on to the mark column, where A is typed.
    h.key(Qt::Key_Return);
    h.type(QStringLiteral("A"));
    h.clickCell(1, 5);
    SlipWindowHarness::clickPanel(accountPanel(w), 5, 1);
    h.clickCell(1, 6);
    h.type(QStringLiteral("1234567"));
    // Clicking into row 2 ends the edit of row 1, after which both totals show the keyed amount.
    h.clickCell(2, 1);
    QCOMPARE(debitTotal(w)->text(), QStringLiteral("1,234,567"));
    QCOMPARE(creditTotal(w)->text(), QStringLiteral("1,234,567"));

    QVERIFY(w.save());
    // The record's fields are date, debit amount, debit code, debit title, description, mark,
    // credit code, credit title and credit amount; the description typed was 売上, so its bytes
    // equal kSalesBytes.
    const QByteArray expected = departmentRecord(
        {"2001/09/03", "1,234,567", "101", kCashBytes, kSalesBytes, "A", "501", kSalesBytes, "1,234,567"});
    QCOMPARE(h.folder.readFile(kMonthFile), expected);

    // After the reload, the amounts come back padded to 13 characters, the codes sit in columns 8
    // and 9, and row 2 stays empty.
    w.session().reload();
    QCOMPARE(grid(w)->cell(2, 3), QString());
    QCOMPARE(grid(w)->cell(1, 1), QStringLiteral("    1,234,567"));
    QCOMPARE(grid(w)->cell(1, 2), kCash);
    QCOMPARE(grid(w)->cell(1, 3), kSales);
    QCOMPARE(grid(w)->cell(1, 4), QStringLiteral("A"));
    QCOMPARE(grid(w)->cell(1, 5), kSales);
    QCOMPARE(grid(w)->cell(1, 6), QStringLiteral("    1,234,567"));
    QCOMPARE(grid(w)->cell(1, 8), QStringLiteral("101"));
    QCOMPARE(grid(w)->cell(1, 9), QStringLiteral("501"));
}

void TestSaveCycle::quitButtonWithUnbalancedSlipKeepsTheWindow()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // Only the debit side is keyed, so the totals differ; the quit button reports the imbalance
    // once, keeps the window up and writes no month file.
    putRow(w, 1, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = kCash,
                 .description = QStringLiteral("売上入金")});
    QTest::mouseClick(button(w, QStringLiteral("終了")), Qt::LeftButton);
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.recorder.messages.first().startsWith(kUnbalanced));
    QVERIFY(w.isVisible());
    QVERIFY(!h.folder.exists(kMonthFile));
}

void TestSaveCycle::unchangedRowsAreSavedWithTheirBytes_data()
{
    // Each row is one stored record that the grid must hand back byte for byte when its row is
    // only visited, not edited.
    QTest::addColumn<QByteArray>("record");
    // Account numbers the (empty) account table does not know.
    QTest::newRow("numbers not in the account table")
        << departmentRecord({"2001/09/03", "1,000", "7777", kCashBytes, "rent", "", "8888", kSalesBytes, "1,000"});
    // Fourteen characters, one more than the 13 an amount cell shows.
    QTest::newRow("a 14-byte amount")
        << departmentRecord({"2001/09/03", "10,000,000,000", "101", kCashBytes, "big", "", "401", kSalesBytes,
                             "10,000,000,000"});
    QTest::newRow("a lead byte cut off at the end of the description")
        << departmentRecord({"2001/09/03", "1,000", "101", kCashBytes, QByteArray("abc\x8c"), "", "401",
                             kSalesBytes, "1,000"});
    QTest::newRow("a blank tail") << blankTailRecord({"2001/09/03", "500", "101", kCashBytes, "tail", "M", "401",
                                                      kSalesBytes, "500"});
    // The trailing "2" is departmentRecord's department argument.
    QTest::newRow("department 2") << departmentRecord(
        {"2001/09/03", "500", "101", kCashBytes, "dept", "", "401", kSalesBytes, "500"}, "2");
}

void TestSaveCycle::unchangedRowsAreSavedWithTheirBytes()
{
    QFETCH(QByteArray, record);
    SlipWindowHarness h;
    // The seeded record follows an unrelated 09/01 record, so the comparison also covers the other
    // date being rewritten unchanged and in place.
    const QByteArray month = simpleRecord("2001/09/01", "other") + record;
    h.folder.writeFile(kMonthFile, month);
    SlipWindow &w = h.open();
    loadSlip(w);
    // Visiting the debit amount, description and credit amount cells and then leaving for row 3
    // must not count as a change: the file must come back byte for byte, with no message.
    h.clickCell(1, 1);
    h.clickCell(1, 3);
    h.clickCell(1, 6);
    h.clickCell(3, 1);

    QVERIFY(w.save());
    QCOMPARE(h.recorder.messages, QStringList());
    QCOMPARE(h.folder.readFile(kMonthFile), month);
}

void TestSaveCycle::editedRowKeepsItsOtherFieldsAndNumbers()
{
    SlipWindowHarness h;
    // The row carries codes the empty account table does not know and a description ending in a
    // lone \x8c; typing Z in the mark column must change only the mark field of the stored record.
    h.folder.writeFile(kMonthFile, departmentRecord({"2001/09/03", "1,000", "7777", kCashBytes, QByteArray("abc\x8c"),
                                                     "", "8888", kSalesBytes, "1,000"}));
    SlipWindow &w = h.open();
    loadSlip(w);
    h.clickCell(1, 4);
    h.type(QStringLiteral("Z"));
    h.clickCell(2, 1);

    QVERIFY(w.save());
    QCOMPARE(h.folder.readFile(kMonthFile), departmentRecord({"2001/09/03", "1,000", "7777", kCashBytes,
                                                              QByteArray("abc\x8c"), "Z", "8888", kSalesBytes,
                                                              "1,000"}));
}

void TestSaveCycle::quitSavesOnce()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    putBalancedRow(w);
    // The quit button saves the balanced row, 160 bytes, before close() is called.
    QTest::mouseClick(button(w, QStringLiteral("終了")), Qt::LeftButton);
    const QByteArray saved = h.folder.readFile(kMonthFile);
    QCOMPARE(saved.size(), 160);
    // A second save on the way out would read this cut file and refuse.
    h.folder.writeFile(kMonthFile, saved.left(100));
    // close() returns true with no message or question and leaves the 100 bytes alone, so the quit
    // button's save is the only one.
    QVERIFY(w.close());
    QCOMPARE(h.recorder.messages, QStringList());
    QCOMPARE(h.recorder.questions, QStringList());
    QCOMPARE(h.folder.readFile(kMonthFile).size(), 100);
}

void TestSaveCycle::progressBarMovesInAFewDozenSteps()
{
    SlipWindowHarness h;
    QByteArray month;
    // 3000 records of 160 bytes, 480,000 bytes of another date that the save must carry over, give
    // the bar enough work to step many times.
    for (int i = 0; i < 3000; ++i)
        month += simpleRecord("2001/09/01", "other");
    h.folder.writeFile(kMonthFile, month);
    SlipWindow &w = h.open();
    putBalancedRow(w);
    QList<int> values;
    connect(saveProgress(w), &QProgressBar::valueChanged, [&values](int value) { values.append(value); });

    QVERIFY(w.save());
    // At most 40 value changes for the whole save, so the bar is not moved once per record.
    QVERIFY2(values.size() <= 40, qPrintable(QString::number(values.size())));
    // Half way through the work the bar stands about half way.
    const int max = saveProgress(w)->maximum();
    // For a maximum of 1000, some value from 400 to 600 must have been seen; the bounds are
    // computed in integers as max × 2 / 5 and max × 3 / 5.
    QVERIFY(std::any_of(values.cbegin(), values.cend(),
                        [max](int v) { return v >= max * 2 / 5 && v <= max * 3 / 5; }));
}

void TestSaveCycle::damagedMonthIsSetAsideWhenTheUserSaysSo_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("set aside and save") << true;
    QTest::newRow("leave it") << false;
}

void TestSaveCycle::damagedMonthIsSetAsideWhenTheUserSaysSo()
{
    QFETCH(bool, answer);
    SlipWindowHarness h;
    // A whole 160-byte record followed by the first 90 bytes of another, 250 bytes in all, which
    // the save treats as a damaged month.
    const QByteArray damaged = simpleRecord("2001/09/01", "keep") + simpleRecord("2001/09/02", "cut").left(90);
    h.folder.writeFile(kMonthFile, damaged);
    SlipWindow &w = h.open();
    putBalancedRow(w);
    // Messages from opening and keying are dropped so the later count holds only what the save
    // says; the recorder answers the single question with the row's value.
    h.recorder.messages.clear();
    h.recorder.answers = {answer};

    QCOMPARE(w.save(), answer);
    QCOMPARE(h.recorder.questions.size(), 1);
    QVERIFY(h.recorder.questions.first().contains(QStringLiteral("「振伝2001/09」")));
    const QStringList yearFolder = QDir(h.folder.diskPath(QStringLiteral("振替伝票データ:2001"))).entryList(QDir::Files);
    // Set-aside files are the ones in the year folder whose name contains （破損 .
    const QStringList aside = yearFolder.filter(QStringLiteral("（破損 "));
    if (!answer) {
        // Said no: save() returns false, the damaged bytes stay and nothing is set aside.
        QCOMPARE(h.folder.readFile(kMonthFile), damaged);
        QCOMPARE(aside, QStringList());
        return;
    }
    // Named by the program's clock (the one --now sets), like everything it keeps.
    QCOMPARE(aside, QStringList{QStringLiteral("振伝2001:09（破損 20010903-090507）")});
    // Said yes: the damaged bytes are kept whole under the set-aside name, and the month is
    // rewritten as the good 09/01 record plus the new row, 320 bytes, without the cut record.
    QFile kept(h.folder.diskPath(QStringLiteral("振替伝票データ:2001")) + QLatin1Char('/') + aside.first());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);
    const QByteArray after = h.folder.readFile(kMonthFile);
    QCOMPARE(after.size(), 320);
    QCOMPARE(after.left(160), simpleRecord("2001/09/01", "keep"));
    QCOMPARE(h.recorder.messages.size(), 1);
}

void TestSaveCycle::slipThatCannotBeWrittenCanBeLeftAfterAQuestion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("quit without saving") << true;
    QTest::newRow("stay") << false;
}

void TestSaveCycle::slipThatCannotBeWrittenCanBeLeftAfterAQuestion()
{
    QFETCH(bool, answer);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // A file where the year folder should be: nothing can be saved for 2001.
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001"), "not a folder");
    putBalancedRow(w);
    h.recorder.answers = {answer};

    // The quit button's save fails with one message and then asks whether to quit without saving.
    QTest::mouseClick(button(w, QStringLiteral("終了")), Qt::LeftButton);
    QCOMPARE(h.recorder.messages.size(), 1);
    QCOMPARE(h.recorder.questions.size(), 1);
    QVERIFY(h.recorder.questions.first().contains(QStringLiteral("保存しないで終了しますか")));
    // Once the user chose to leave, closing the window asks nothing more.
    QCOMPARE(w.close(), answer);
    // When the user chose to stay, close() asks the question again, so two are recorded.
    QCOMPARE(h.recorder.questions.size(), answer ? 1 : 2);
}

QTEST_MAIN(TestSaveCycle)
#include "tst_savecycle.moc"
