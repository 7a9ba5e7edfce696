/*
 * Checks the export command. Choosing the item saves the slip on screen and opens ExportDialog,
 * which writes a range of months either as a UTF-8 spreadsheet or in the format of m_yayoiButton.
 * Month files go into the harness folder before the window opens, exportFrom fills in the dialog,
 * and questions are answered from the recorder's queued answers. Written bytes are compared
 * exactly, and a refused or empty export must leave no file and nothing beside it. The data-driven
 * test covers each kind of problem that raises a question, with both answers.
 */
#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "dialogs/CalendarDialog.h"
#include "dialogs/ExportDialog.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace SlipFixture;

namespace {

// Keys of the September and August 2001 month files, in the form the harness folder's writeFile
// and readFile take them.
const QString kSeptember = QStringLiteral("振替伝票データ:2001:振伝2001/09");
const QString kAugust = QStringLiteral("振替伝票データ:2001:振伝2001/08");
// The spreadsheet export starts with a byte order mark and this header line, ending in CR LF, all
// encoded as UTF-8.
const QByteArray kSpreadsheetHeader =
    QStringLiteral("\uFEFF日付,行,借方金額,借方科目,借方科目番号,適用,記号,貸方科目,貸方科目番号,貸方金額\r\n").toUtf8();

// Opens the window on 2001/09/03 with its slip loaded.
SlipWindow &openLoaded(SlipWindowHarness &h)
{
    SlipWindow &w = h.open();
    QTest::mouseClick(qobject_cast<CalendarDialog *>(h.modals.last().data())->m_okButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w;
}

// Rows 1..count, each 1,000 yen from cash to sales, described "row N".
void putRows(SlipWindow &w, int count)
{
    // Each amount cell holds the padded text "        1,000", which the spreadsheet line writes as
    // plain 1000.
    for (int row = 1; row <= count; ++row)
        putRow(w, row, {.debitAmount = QStringLiteral("        1,000"), .debitNumber = QStringLiteral("101"),
                       .debitTitle = kCash, .description = QStringLiteral("row %1").arg(row),
                       .creditNumber = QStringLiteral("401"), .creditTitle = kSales,
                       .creditAmount = QStringLiteral("        1,000")});
}

QMenu *fileMenu(SlipWindow &w)
{
    // Returns null when no menu bar item reads ファイル after plainCaption.
    for (QAction *item : w.menuBar()->actions()) {
        if (SlipWindowHarness::plainCaption(item->text()) == QStringLiteral("ファイル"))
            return item->menu();
    }
    return nullptr;
}

// Chooses 書き出し... in the ファイル menu; the export dialog it opens, if any.
ExportDialog *chooseExport(SlipWindowHarness &h)
{
    QMenu *menu = fileMenu(h.window());
    if (!menu)
        return nullptr;
    for (QAction *item : menu->actions()) {
        // A disabled item is passed over, so the function returns null instead of triggering it.
        if (SlipWindowHarness::plainCaption(item->text()) == QStringLiteral("書き出し...") && item->isEnabled()) {
            // Comparing the modal count before and after the trigger tells whether a dialog
            // opened. When the save before it fails, none opens and null comes back.
            const qsizetype before = h.modals.size();
            item->trigger();
            return h.modals.size() > before ? qobject_cast<ExportDialog *>(h.modals.last().data()) : nullptr;
        }
    }
    return nullptr;
}

// In the dialog: months first..last, the format, the file path; then "書き出す".
void exportFrom(ExportDialog *dialog, const QDate &first, const QDate &last, bool spreadsheet, const QString &path)
{
    dialog->m_firstMonthEdit->setDate(first);
    dialog->m_lastMonthEdit->setDate(last);
    (spreadsheet ? dialog->m_spreadsheetButton : dialog->m_yayoiButton)->click();
    dialog->m_pathEdit->setText(path);
    QTest::mouseClick(dialog->m_exportButton, Qt::LeftButton);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray spreadsheetLine(const QString &date, int row, const QString &description)
{
    // Example: spreadsheetLine("2001/09/03", 2, "row 2") gives 2001/09/03,2,1000,現金,101,row
    // 2,,売上,401,1000 plus CR LF, with the mark column empty as in putRows' rows.
    return QStringLiteral("%1,%2,1000,現金,101,%3,,売上,401,1000\r\n").arg(date).arg(row).arg(description).toUtf8();
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void itemSavesTheSlipOnScreenAndWritesTheFile();
    void slipThatCannotBeSavedIsNotExported();
    void answersToTheQuestionsDecideWhatIsWritten_data();
    void answersToTheQuestionsDecideWhatIsWritten();
    void rangeWithoutSlipsSaysSoAndWritesNothing();
};

void TestExport::itemSavesTheSlipOnScreenAndWritesTheFile()
{
    SlipWindowHarness h;
    h.folder.writeFile(kSeptember, simpleRecord("2001/09/01", "early"));
    SlipWindow &w = openLoaded(h);
    putRows(w, 2);
    // The keyed rows leave the session unsaved, so the save done by choosing the item can be seen.
    QVERIFY(!w.session().isSaved());
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("振伝.csv"));

    ExportDialog *dialog = chooseExport(h);
    QVERIFY(dialog);
    // The slip on screen was saved before the dialog opened.
    QVERIFY(w.session().isSaved());
    // Three records of 160 bytes each: the one written beforehand for 09/01 and the two rows keyed
    // on 09/03.
    QCOMPARE(h.folder.readFile(kSeptember).size(), 3 * 160);
    // One month, September, in the spreadsheet format.
    exportFrom(dialog, QDate(2001, 9, 1), QDate(2001, 9, 1), true, path);

    QVERIFY(h.recorder.messages.isEmpty());
    QVERIFY(h.recorder.questions.isEmpty());
    // Lines go in date order, the earlier saved slip first, and each is numbered by its row within
    // its own day.
    QCOMPARE(readAll(path), kSpreadsheetHeader + spreadsheetLine(QStringLiteral("2001/09/01"), 1, QStringLiteral("early"))
                                + spreadsheetLine(QStringLiteral("2001/09/03"), 1, QStringLiteral("row 1"))
                                + spreadsheetLine(QStringLiteral("2001/09/03"), 2, QStringLiteral("row 2")));
    // Only the CSV remains in the output folder, with no buffer file left beside it.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("振伝.csv")});
}

void TestExport::slipThatCannotBeSavedIsNotExported()
{
    SlipWindowHarness h;
    SlipWindow &w = openLoaded(h);
    // A file where the year folder was: nothing can be saved for 2001.
    QVERIFY(QDir(h.folder.diskPath(QStringLiteral("振替伝票データ:2001"))).removeRecursively());
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001"), "not a folder");
    putRows(w, 1);
    // The failed save stops the command: no dialog opens, one message is shown, and the session
    // stays unsaved.
    QCOMPARE(chooseExport(h), nullptr);
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(!w.session().isSaved());
}

void TestExport::answersToTheQuestionsDecideWhatIsWritten_data()
{
    // august and september are month file contents, empty for none. answer goes to the single
    // question expected, whose full text is question.
    QTest::addColumn<QByteArray>("august");
    QTest::addColumn<QByteArray>("september");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("written"); // empty: no file

    const QString ask = QStringLiteral("このまま書き出しますか？（「いいえ」を選ぶと何も書き出しません。）");
    const QString refusedNote = QStringLiteral(
        "弥生会計は、貸借の合わない伝票と、マイナスや9桁を超える金額を受け付けません。"
        "伝票を直してから書き出すか、書き出したファイルを直してから取り込んでください。\r");

    // 2001/09/02 holds ⑴ (MacJapanese 0x855E), which CP932 lacks.
    const QByteArray lacking = departmentRecord({"2001/09/02", "1,000", "101", kCashBytes, "A\x85\x5e", "", "401",
                                                 kSalesBytes, "1,000"});
    const QString lackingQuestion = QStringLiteral(
        "次の1か所は、弥生会計にそのままでは取り込めません。\r2001/09/02 の1行目：「⑴」（U+2474）は Shift_JIS で書けません\r\r"
        "Shift_JIS で書けない文字は「?」になります。\r") + ask;
    // The character that cannot be written appears as ? in the description column of the line.
    const QByteArray lackingLine = "2111,,,2001/09/02," + kCashBytes + ",,,,1000,," + kSalesBytes
        + ",,,,1000,,A?,,,3,,,0,0,no\r\n";
    QTest::newRow("character CP932 lacks, no: nothing written")
        << QByteArray() << lacking << false << lackingQuestion << QByteArray();
    QTest::newRow("character CP932 lacks, yes: written as ?")
        << QByteArray() << lacking << true << lackingQuestion << lackingLine;

    // 2001/09/02 debits 1,000 and credits 900.
    const QByteArray unbalanced = departmentRecord({"2001/09/02", "1,000", "101", kCashBytes, "fee", "", "401",
                                                    kSalesBytes, "900"});
    const QString unbalancedQuestion = QStringLiteral(
        "次の1か所は、弥生会計にそのままでは取り込めません。\r2001/09/02：借方の合計 1,000 と貸方の合計 900 が合っていません\r\r")
        + refusedNote + ask;
    QTest::newRow("unbalanced day, no: nothing written")
        << QByteArray() << unbalanced << false << unbalancedQuestion << QByteArray();
    QTest::newRow("unbalanced day, yes: written as it is")
        << QByteArray() << unbalanced << true << unbalancedQuestion
        << "2111,,,2001/09/02," + kCashBytes + ",,,,1000,," + kSalesBytes + ",,,,900,,fee,,,3,,,0,0,no\r\n";

    // One question for all: a character on 2001/08/31, a negative amount
    // and an amount of ten digits on 2001/09/02, a compound slip that
    // balances on 2001/09/01 (not named).
    const QByteArray augustLacking = departmentRecord({"2001/08/31", "100", "101", kCashBytes, "\xfd", "", "401",
                                                       kSalesBytes, "100"});
    const QByteArray amounts = departmentRecord({"2001/09/01", "3,000", "101", kCashBytes, "c", "", "", "", ""})
        + departmentRecord({"2001/09/01", "", "", "", "c", "", "401", kSalesBytes, "1,000"})
        + departmentRecord({"2001/09/01", "", "", "", "c", "", "401", kSalesBytes, "2,000"})
        + departmentRecord({"2001/09/02", "-50", "101", kCashBytes, "n", "", "401", kSalesBytes, "-50"})
        + departmentRecord({"2001/09/02", "1,000,000,000", "101", kCashBytes, "t", "", "401", kSalesBytes,
                            "1,000,000,000"});
    // Five places are listed, August's first. A bad amount is listed once for the debit and once
    // for the credit. The note on unwritable characters and the refusal note both come before the
    // one question.
    const QString mergedQuestion = QStringLiteral(
        "次の5か所は、弥生会計にそのままでは取り込めません。\r"
        "2001/08/31 の1行目：「©」（U+00A9）は Shift_JIS で書けません\r"
        "2001/09/02 の1行目：借方金額 -50 はマイナスです\r"
        "2001/09/02 の1行目：貸方金額 -50 はマイナスです\r"
        "2001/09/02 の2行目：借方金額 1,000,000,000 は9桁を超えています\r"
        "2001/09/02 の2行目：貸方金額 1,000,000,000 は9桁を超えています\r\r"
        "Shift_JIS で書けない文字は「?」になります。\r") + refusedNote + ask;
    QTest::newRow("characters and amounts, no: one question, nothing written")
        << augustLacking << amounts << false << mergedQuestion << QByteArray();

    // Two records, the second losing its last 40 bytes, so the file ends partway through record 2
    // and only 08/30 can be read.
    QByteArray cut = simpleRecord("2001/08/30", "whole") + simpleRecord("2001/08/31", "cut");
    cut.chop(40);
    const QString damageQuestion = QStringLiteral(
        "「振伝2001/08」は2件目の記録の途中で終わっています。\r\r"
        "読めた記録だけを書き出しますか？（「いいえ」を選ぶと何も書き出しません。）");
    const QByteArray wholeLine = "2111,,,2001/08/30," + kCashBytes + ",,,,1000,," + kSalesBytes
        + ",,,,1000,,whole,,,3,,,0,0,no\r\n";
    QTest::newRow("damaged month file, no: nothing written")
        << cut << QByteArray() << false << damageQuestion << QByteArray();
    QTest::newRow("damaged month file, yes: its readable records written")
        << cut << QByteArray() << true << damageQuestion << wholeLine;
}

void TestExport::answersToTheQuestionsDecideWhatIsWritten()
{
    QFETCH(QByteArray, august);
    QFETCH(QByteArray, september);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(QByteArray, written);
    SlipWindowHarness h;
    // An empty column means no month file is written.
    if (!august.isEmpty())
        h.folder.writeFile(kAugust, august);
    if (!september.isEmpty())
        h.folder.writeFile(kSeptember, september);
    openLoaded(h);
    // The queued answer is what the recorder gives to the question asked.
    h.recorder.answers = {answer};
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("弥生.csv"));

    ExportDialog *dialog = chooseExport(h);
    QVERIFY(dialog);
    // August through September, in the format of m_yayoiButton.
    exportFrom(dialog, QDate(2001, 8, 1), QDate(2001, 9, 1), false, path);

    // Exactly the one expected question is asked, and no message appears besides it.
    QCOMPARE(h.recorder.questions, QStringList{question});
    QVERIFY(h.recorder.messages.isEmpty());
    if (written.isEmpty()) {
        QVERIFY(!QFile::exists(path));
        // Not even the buffer beside it was made.
        QVERIFY(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    } else {
        QCOMPARE(readAll(path), written);
    }
}

void TestExport::rangeWithoutSlipsSaysSoAndWritesNothing()
{
    SlipWindowHarness h;
    openLoaded(h);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("空.csv"));
    ExportDialog *dialog = chooseExport(h);
    QVERIFY(dialog);
    // The whole-year button sets both month fields, and their values are passed back unchanged, so
    // the range comes from the fields themselves.
    QTest::mouseClick(dialog->m_wholeYearButton, Qt::LeftButton);
    exportFrom(dialog, dialog->m_firstMonthEdit->date(), dialog->m_lastMonthEdit->date(), false, path);
    // The slip of 09/03 was loaded but never keyed, so no month of the year has slips and no file
    // is made.
    QCOMPARE(h.recorder.messages,
             QStringList{QStringLiteral("2001/01〜2001/12 の伝票はありません。\r書き出すものがないので、ファイルは作りませんでした。")});
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
