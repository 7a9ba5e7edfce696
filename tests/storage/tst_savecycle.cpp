/*
 * Drives the slip window through its save paths with SlipWindowHarness, which holds a folder for
 * the data files and a recorder of the messages shown. Each test writes the month file and opens
 * the window. It then fills rows straight into MainList cells or by clicks and keys, and calls
 * SaveEvent or the quit button. The checks cover the bytes left in the month file, the messages,
 * the Grobal::gSaveCheak flag, and that the progress bar and Canvas1 are hidden again. A passing
 * save rewrites only the records of the working date and keeps those of other dates.
 */
#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "app/Grobal.h"
#include "controls/CellButton.h"
#include "controls/aList.h"
#include "slip/AccountManager.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace SlipFixture;

namespace {
const QString kMonthFile = QStringLiteral("振替伝票データ:2001:振伝2001/09");


// One complete row 1 of 1,000 yen from cash to sales.
void putBalancedRow(AccountManager &w)
{
    // Amounts are right-justified in 13 characters, the form ReadAccount gives back in the keyed
    // test.
    w.MainList->Cell(1, 1) = QStringLiteral("        1,000");
    w.MainList->Cell(1, 2) = kCash;
    w.MainList->Cell(1, 3) = QStringLiteral("売上入金");
    w.MainList->Cell(1, 5) = kSales;
    w.MainList->Cell(1, 6) = QStringLiteral("        1,000");
    // Run after filling the cells so the totals match the row before a save.
    w.SetTotal();
}

// Called after every save attempt: both must be hidden whether the save passed or was refused.
void expectProgressAndPanelHidden(AccountManager &w)
{
    QVERIFY(!w.ProgressBar1->isVisible());
    QVERIFY(!w.Canvas1->isVisible());
}
} // namespace

class TestSaveCycle : public QObject
{
    Q_OBJECT

private slots:
    void refusedSlipChangesNoFileAndNoState();
    void passingSlipReplacesTheDateAndIsMarkedSaved();
    void slipWithoutDescriptionsRemovesTheDate();
    void saveThatCannotWriteIsReportedAndNotMarkedSaved();
    void keyedSlipIsStoredExactlyAndLoadsBack();
    void quitButtonWithUnbalancedSlipKeepsTheWindow();
};

void TestSaveCycle::refusedSlipChangesNoFileAndNoState()
{
    SlipWindowHarness h;
    const QByteArray before = simpleRecord("2001/09/01", "a") + simpleRecord("2001/09/03", "b");
    h.folder.writeFile(kMonthFile, before);
    AccountManager &w = h.open();
    // Row 2 gets an amount on one side only, so the sides no longer balance and the save is
    // refused.
    w.MainList->Cell(2, 1) = QStringLiteral("          500");
    w.MainList->Cell(2, 3) = QStringLiteral("片側だけ");
    w.SetTotal();
    // Set just before saving, so any change to the flag comes from the save.
    Grobal::gSaveCheak = Grobal::kUnsaved;

    QVERIFY(!w.SaveEvent());
    QCOMPARE(h.recorder.messages.size(), 1);
    // A refused save leaves the month file byte for byte as it was.
    QCOMPARE(h.folder.readFile(kMonthFile), before);
    QCOMPARE(Grobal::gSaveCheak, Grobal::kUnsaved);
    expectProgressAndPanelHidden(w);
}

void TestSaveCycle::passingSlipReplacesTheDateAndIsMarkedSaved()
{
    SlipWindowHarness h;
    // The 09/03 record is the date the window opens on, as the next check shows; the 09/01 record
    // belongs to another day.
    h.folder.writeFile(kMonthFile, simpleRecord("2001/09/03", "old") + simpleRecord("2001/09/01", "keep"));
    AccountManager &w = h.open();
    QCOMPARE(w.workingDate(), QStringLiteral("2001/09/03"));
    putBalancedRow(w);
    Grobal::gSaveCheak = Grobal::kUnsaved;

    QVERIFY(w.SaveEvent());
    const QByteArray after = h.folder.readFile(kMonthFile);
    // 320 bytes: the 09/01 record stays in front, the old 09/03 record is gone, and one new 09/03
    // record for row 1 follows it.
    QCOMPARE(after.size(), 320);
    QCOMPARE(after.left(160), simpleRecord("2001/09/01", "keep"));
    QVERIFY(after.mid(160).startsWith(counted("2001/09/03")));
    QCOMPARE(Grobal::gSaveCheak, Grobal::kSaved);
    QVERIFY(h.recorder.messages.isEmpty());
    // No side file is left behind once the save completes.
    QVERIFY(!h.folder.exists(QStringLiteral("振替伝票データ:2001:振伝バッファ")));
    expectProgressAndPanelHidden(w);
}

void TestSaveCycle::slipWithoutDescriptionsRemovesTheDate()
{
    SlipWindowHarness h;
    h.folder.writeFile(kMonthFile, simpleRecord("2001/09/03", "old") + simpleRecord("2001/09/01", "keep"));
    AccountManager &w = h.open();
    // A slip with no rows still saves: the working date's records are dropped and nothing is
    // written in their place.
    QVERIFY(w.SaveEvent());
    QCOMPARE(h.folder.readFile(kMonthFile), simpleRecord("2001/09/01", "keep"));
}

void TestSaveCycle::saveThatCannotWriteIsReportedAndNotMarkedSaved()
{
    SlipWindowHarness h;
    AccountManager &w = h.open();
    // A file where the year folder should be: nothing can be saved for 2001.
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001"), "not a folder");
    // The blocking file is written only after open, so the window opens normally and only the save
    // runs into it.
    putBalancedRow(w);
    Grobal::gSaveCheak = Grobal::kUnsaved;

    QVERIFY(!w.SaveEvent());
    QCOMPARE(h.recorder.messages.size(), 1);
    QCOMPARE(Grobal::gSaveCheak, Grobal::kUnsaved);
    // The blocking file keeps its content; the failed save does not replace it.
    QCOMPARE(h.folder.readFile(QStringLiteral("振替伝票データ:2001")), QByteArray("not a folder"));
    expectProgressAndPanelHidden(w);
}

void TestSaveCycle::keyedSlipIsStoredExactlyAndLoadsBack()
{
    SlipWindowHarness h;
    AccountManager &w = h.open();
    // Panel cells carry a name and a number; after loading, the numbers come back in cells 8 and 9
    // of the row.
    w.MainButton->ButtonName(1, 1) = kCash;
    w.MainButton->ButtonData1(1, 1) = QStringLiteral("101");
    w.MainButton->ButtonName(5, 1) = kSales;
    w.MainButton->ButtonData1(5, 1) = QStringLiteral("501");

    // Keyed as a user would. The "A" typed after Return ends up in cell 4, as the load checks
    // below show.
    h.clickCell(1, 1);
    h.type(QStringLiteral("1234567"));
    h.clickCell(1, 2);
    SlipWindowHarness::clickPanel(w.MainButton, 1, 1);
    h.clickCell(1, 3);
    h.type(QStringLiteral("売上"));
    h.key(Qt::Key_Return);
    h.type(QStringLiteral("A"));
    h.clickCell(1, 5);
    SlipWindowHarness::clickPanel(w.MainButton, 5, 1);
    h.clickCell(1, 6);
    h.type(QStringLiteral("1234567"));
    h.clickCell(2, 1);
    // The typed digits come out grouped with commas in both totals.
    QCOMPARE(w.KariTotal->text(), QStringLiteral("1,234,567"));
    QCOMPARE(w.KasiTotal->text(), QStringLiteral("1,234,567"));

    QVERIFY(w.SaveEvent());
    // The stored record must equal, byte for byte, the fixture's department record with these
    // fields in this order.
    const QByteArray expected = departmentRecord(
        {"2001/09/03", "1,234,567", "101", kCashBytes, kSalesBytes, "A", "501", kSalesBytes, "1,234,567"});
    QCOMPARE(h.folder.readFile(kMonthFile), expected);

    // Clearing the list and reading record 0 back shows the bytes load into the same cells.
    // Amounts come back padded to 13 characters and the panel numbers land in cells 8 and 9.
    w.MainListClear();
    QCOMPARE(w.ReadAccount(0), 1);
    QCOMPARE(w.MainList->Cell(1, 1), QStringLiteral("    1,234,567"));
    QCOMPARE(w.MainList->Cell(1, 2), kCash);
    QCOMPARE(w.MainList->Cell(1, 3), kSales);
    QCOMPARE(w.MainList->Cell(1, 4), QStringLiteral("A"));
    QCOMPARE(w.MainList->Cell(1, 5), kSales);
    QCOMPARE(w.MainList->Cell(1, 6), QStringLiteral("    1,234,567"));
    QCOMPARE(w.MainList->Cell(1, 8), QStringLiteral("101"));
    QCOMPARE(w.MainList->Cell(1, 9), QStringLiteral("501"));
}

void TestSaveCycle::quitButtonWithUnbalancedSlipKeepsTheWindow()
{
    SlipWindowHarness h;
    AccountManager &w = h.open();
    w.MainList->Cell(1, 1) = QStringLiteral("        1,000");
    w.MainList->Cell(1, 2) = kCash;
    w.MainList->Cell(1, 3) = QStringLiteral("売上入金");
    w.SetTotal();
    // The quit button runs the same balance check: one message is shown, the window stays, and no
    // month file is written.
    QTest::mouseClick(w.PushButton3, Qt::LeftButton);
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.recorder.messages.first().startsWith(QStringLiteral("左右金額が正しくありません。")));
    QVERIFY(w.isVisible());
    QVERIFY(!h.folder.exists(kMonthFile));
}

QTEST_MAIN(TestSaveCycle)
#include "tst_savecycle.moc"
