// A day of work with the real program, end to end: the built ledgerpine on an
// X server of the test's own, driven by xdotool with real key presses and
// clicks; the clock stands at 2001/09/03 09:05:07 (--now). Each step checks
// the files on disk byte for byte against records built here from bytes, and
// the printed pages through pdftotext. The steps build on each other: once
// one fails, the later ones are skipped.

#include "EndToEndChecks.h"
#include "MessageTexts.h"
#include "RealProgram.h"
#include "ProgramSession.h"
#include "RealProgramMain.h"
#include "SlipFixture.h"
#include "SlipWindowOnScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace SlipFixture;
using namespace RealProgram;

namespace {

const QString kMoment = QStringLiteral("2001-09-03T09:05:07");

// MacJapanese bytes of the texts the day uses.
const QByteArray kSalesRevenue("\x94\x84\x8f\xe3\x8d\x82");                    // 売上高
const QByteArray kDeposit("\x95\x81\x92\xca\x97\x61\x8b\xe0");                 // 普通預金
const QByteArray kCommunication("\x92\xca\x90\x4d\x94\xef");                   // 通信費
const QByteArray kPayable("\x94\x83\x8a\x7c\x8b\xe0");                         // 買掛金
const QByteArray kBankCharges("\x8e\x78\x95\xa5\x8e\xe8\x90\x94\x97\xbf");     // 支払手数料
const QByteArray kOfficeSupplies("\x8e\x96\x96\xb1\x97\x70\x95\x69\x94\xef");  // 事務用品費
const QByteArray kTestReceipt("\x83\x65\x83\x58\x83\x67\x93\xfc\x8b\xe0");     // テスト入金
const QByteArray kCashSales("\x8c\xbb\x8b\xe0\x94\x84\x8f\xe3");               // 現金売上
const QByteArray kPhoneAndPower("\x93\x64\x98\x62\x91\xe3\x93\x64\x8b\x43\x91\xe3"); // 電話代電気代
const QByteArray kSeptemberPayment("\x8b\xe3\x8c\x8e\x95\xaa\x8e\x78\x95\xa5");  // 九月分支払
const QByteArray kTransferCharge("\x90\x55\x8d\x9e\x8e\xe8\x90\x94\x97\xbf");  // 振込手数料
const QByteArray kMeetingSnacks("\x91\xc5\x8d\x87\x82\xb9\x92\x83\x89\xd9\x91\xe3"); // 打合せ茶菓代

// The slip of 2001/09/03 as the day keys it (the third row balanced).
QByteArray thirdRecords(const QByteArray &date = "2001/09/03")
{
    return departmentRecord({date, "1,500", "101", kCashBytes, kTestReceipt, "", "501", kSalesRevenue, "1,500"})
        + departmentRecord({date, "2,000", "104", kDeposit, kCashSales, "A1", "501", kSalesRevenue, "2,000"})
        + departmentRecord({date, "3,240", "712", kCommunication, kPhoneAndPower, "", "101", kCashBytes, "3,240"});
}

// The output slip of 2001/09/04 another program leaves: a record without
// its debit account number in the blank tail, one of another date, one with
// department code 2.
const QByteArray kOutputSlip =
    blankTailRecord({"2001/09/04", "12,000", "", kPayable, kSeptemberPayment, "", "104", kDeposit, "12,000"})
    + departmentRecord({"2001/09/05", "9,999", "101", kCashBytes, "other date", "", "501", kSalesRevenue, "9,999"})
    + departmentRecord({"2001/09/04", "800", "720", kBankCharges, kTransferCharge, "", "104", kDeposit, "800"}, "2");

// Its two rows of 2001/09/04 as a save writes them: the number found by the
// title, the department tail of this program.
QByteArray importedRecords(const QByteArray &date = "2001/09/04")
{
    return departmentRecord({date, "12,000", "202", kPayable, kSeptemberPayment, "", "104", kDeposit, "12,000"})
        + departmentRecord({date, "800", "720", kBankCharges, kTransferCharge, "", "104", kDeposit, "800"});
}

// A record of the description list: text in 38, colour choice in 2, code in
// 4, 30 blanks, a carriage return.
QByteArray descriptionRecord(const QByteArray &text, const QByteArray &choice, const QByteArray &code)
{
    return counted(justified(text, 38)) + counted(justified(choice, 2)) + counted(justified(code, 4))
        + counted(QByteArray(30, ' ')) + counted("\r");
}

} // namespace

class TestKeyingDay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartInstallsTheSettingsAndAsksForTheDate();
    void rowsKeyedByPanelNumberTextCodeAndPanel();
    void unbalancedQuitIsRefusedWithItsMessage();
    void balancedQuitSavesTheSlipAndEnds();
    void secondStartShowsTheSavedRows();
    void outputSlipOfTheNextDayIsImportedThroughTheCalendar();
    void changedDateStoresTheRowsUnderTheNewDate();
    void descriptionEditorAddsAndDeletesADescription();
    void printingWritesThePdfAndMarksTheQueue();
    void exportWritesTheMonthAsCsv();
    void quitFromTheMenuEnds();

private:
    QString app(const QString &relative) const { return m_session.app(relative); }
    QString picture(const QString &name) const { return m_session.picture(name); }
    QByteArray monthFile() const { return fileBytes(app(QStringLiteral("振替伝票データ/2001/振伝2001:09"))); }

    ProgramSession m_session;
    SlipWindowOnScreen &m_main = m_session.main();
    // The month file before the step that changes it.
    QByteArray m_monthBefore;
};

void TestKeyingDay::initTestCase() { QVERIFY(m_session.prepare(QStringLiteral("keyingday"))); }

void TestKeyingDay::init()
{
    if (m_session.broken())
        QSKIP("an earlier step failed");
}

void TestKeyingDay::cleanup() { m_session.afterStep(); }

void TestKeyingDay::firstStartInstallsTheSettingsAndAsksForTheDate()
{
    QString error;
    QVERIFY2(m_session.start(kMoment, &error), qPrintable(error));
    const std::optional<Window> calendar = waitForWindow(QStringLiteral("^カレンダー"), 20000);
    QVERIFY2(calendar, "the calendar did not appear at start");
    QVERIFY(screenshot(calendar->id, picture(QStringLiteral("01-calendar"))));
    // The calendar sits in the middle of the 1280 × 1024 screen, over the main window.
    QCOMPARE(calendar->frame, QRect(384, 314, 512, 396));

    // The bundled settings folder is installed whole, the data folder made,
    // the application folder named in the preferences file.
    for (const QString &name : {QStringLiteral("勘定科目"), QStringLiteral("適用内容")}) {
        const QByteArray bundled = fileBytes(bundledSettingsFolder() + QLatin1Char('/') + name);
        QVERIFY(!bundled.isEmpty());
        QCOMPARE(fileBytes(app(QStringLiteral("設定/") + name)), bundled);
    }
    QVERIFY(QFileInfo(app(QStringLiteral("振替伝票データ"))).isDir());
    QCOMPARE(fileBytes(m_session.home() + QStringLiteral("/.config/振替伝票初期設定ファイル")),
             counted(m_session.appFolder().toUtf8() + '/'));

    // The calendar stands on the day of the clock: Return takes it.
    focus(calendar->id);
    key(QStringLiteral("Return"));
    QVERIFY2(waitForWindowGone(calendar->id, 20000), "Return did not close the calendar");
    QVERIFY(m_session.run().isRunning());
    QVERIFY(!QFileInfo::exists(app(QStringLiteral("振替伝票データ/2001"))) || monthFile().isEmpty());
    m_main.focus();
}

void TestKeyingDay::rowsKeyedByPanelNumberTextCodeAndPanel()
{
    // Row 1: an amount, the debit account from the panel, a typed
    // description, no mark, the credit account by its number, and the space
    // bar for the amount that balances.
    typeAndReturn(QStringLiteral("1500"));
    m_main.pickAccount(1, 1); // 現金
    key(QStringLiteral("Return"));
    typeAndReturn(QStringLiteral("テスト入金"));
    typeAndReturn({});
    typeAndReturn(QStringLiteral("501"));
    keys({QStringLiteral("space"), QStringLiteral("Return")});
    // Row 2: the debit account by its number, the description by its code, a mark.
    typeAndReturn(QStringLiteral("2000"));
    typeAndReturn(QStringLiteral("104"));
    typeAndReturn(QStringLiteral("11"));
    typeAndReturn(QStringLiteral("A1"));
    typeAndReturn(QStringLiteral("501"));
    typeAndReturn(QStringLiteral("2000"));
    // Row 3: the description built from two picks on the description panel,
    // and a credit amount that leaves the slip unbalanced.
    typeAndReturn(QStringLiteral("3240"));
    typeAndReturn(QStringLiteral("712"));
    m_main.pickDescription(2, 1); // 電話代
    m_main.pickDescription(2, 2); // 電気代
    key(QStringLiteral("Return"));
    typeAndReturn({});
    typeAndReturn(QStringLiteral("101"));
    typeAndReturn(QStringLiteral("3000"));

    // What the cells hold, read back through the edit field: Return has
    // gone on to row 4, column 1.
    keyTimes(QStringLiteral("Up"), 1);
    keyTimes(QStringLiteral("Right"), 2);
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("電話代電気代"));
    keyTimes(QStringLiteral("Up"), 1);
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("現金売上"));
    QVERIFY(m_main.savePicture(picture(QStringLiteral("02-keyed"))));
    QVERIFY(m_session.run().isRunning());
}

void TestKeyingDay::unbalancedQuitIsRefusedWithItsMessage()
{
    m_main.clickQuitButton();
    const std::optional<QString> message = takeMessage(m_main.id(), picture(QStringLiteral("03-unbalanced")));
    QCOMPARE(orNothing(message), MessageTexts::kUnbalanced + QLatin1Char('\n') + MessageTexts::kCheckAgain);
    // Still running, nothing written.
    QVERIFY(!m_session.run().waitForExit(500));
    QVERIFY(monthFile().isEmpty());
    m_main.focus();
}

void TestKeyingDay::balancedQuitSavesTheSlipAndEnds()
{
    // After the refused check the keys start at the first cell again; the
    // arrows lead to the credit amount of row 3, Backspace empties it.
    key(QStringLiteral("Down"));
    keyTimes(QStringLiteral("Down"), 2);
    keyTimes(QStringLiteral("Right"), 5);
    key(QStringLiteral("BackSpace"));
    typeAndReturn(QStringLiteral("3240"));
    m_main.clickQuitButton();
    QVERIFY2(m_session.run().waitForExit(20000), "終了 on a balanced slip did not end the program");
    QCOMPARE(m_session.run().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_session.run().exitCode(), 0);
    COMPARE_RECORDS(monthFile(), thirdRecords());
    // Nothing was replaced, so no generation was kept; no buffer is left.
    QVERIFY(!QFileInfo::exists(app(QStringLiteral("振替伝票履歴/2001"))) ||
            QDir(app(QStringLiteral("振替伝票履歴/2001"))).isEmpty());
    QVERIFY(!QFileInfo::exists(app(QStringLiteral("振替伝票データ/2001/振伝バッファ"))));
}

void TestKeyingDay::secondStartShowsTheSavedRows()
{
    QString error;
    QVERIFY2(m_session.startAndChooseDate(kMoment, 0, &error), qPrintable(error));
    QVERIFY(m_main.savePicture(picture(QStringLiteral("04-second-start"))));
    // The first key only shows where the keys go: row 1, column 1. The
    // edit field shows an amount without its separators.
    key(QStringLiteral("Down"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("1500"));
    key(QStringLiteral("Right"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("現金"));
    key(QStringLiteral("Right"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("テスト入金"));
    keys({QStringLiteral("Down"), QStringLiteral("Right")});
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("A1"));
    keys({QStringLiteral("Down"), QStringLiteral("Left")});
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("電話代電気代"));
    // After the arrows the field waits off view with the cell as stored,
    // the amount right-justified with its separators.
    keyTimes(QStringLiteral("Right"), 3);
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("        3,240"));
    // Starting saved nothing.
    COMPARE_RECORDS(monthFile(), thirdRecords());
}

void TestKeyingDay::outputSlipOfTheNextDayIsImportedThroughTheCalendar()
{
    const QString outputFile = app(QStringLiteral("出力された振替伝票/振替伝票2001:09:04"));
    QVERIFY(QDir().mkpath(QFileInfo(outputFile).absolutePath()));
    {
        QFile file(outputFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(kOutputSlip), qint64(kOutputSlip.size()));
    }
    m_monthBefore = monthFile();

    // "カレンダー" saves the slip on screen (unchanged, so the month file
    // stays as it was) and opens the calendar; Up steps to the 4th.
    m_main.clickCalendarButton();
    QVERIFY2(confirmCalendar(1), "カレンダー did not open the calendar, or Return did not close it");
    m_main.focus();
    COMPARE_RECORDS(monthFile(), m_monthBefore);

    // The rows of the 4th are on screen, the number of 買掛金 found by its title.
    key(QStringLiteral("Down"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("12000"));
    key(QStringLiteral("Right"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("買掛金"));
    key(QStringLiteral("Right"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("九月分支払"));
    key(QStringLiteral("Down"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("振込手数料"));
    QVERIFY(m_main.savePicture(picture(QStringLiteral("05-imported"))));

    // The stamp is made of the clock's moment (the 3rd, 9:05:07). The copy is
    // made at once; the file leaves the output folder with the save.
    const QString stamped = QStringLiteral("振替伝票2001:09:04-3:957R");
    QCOMPARE(fileBytes(app(QStringLiteral("出力された振替伝票（コピー）/") + stamped)), kOutputSlip);
    QCOMPARE(fileBytes(outputFile), kOutputSlip);

    keys({QStringLiteral("ctrl+s")});
    const QByteArray expected = thirdRecords() + importedRecords();
    waitUntil([&] { return monthFile() == expected; }, 20000);
    COMPARE_RECORDS(monthFile(), expected);
    QVERIFY(waitUntil([&] { return !QFileInfo::exists(outputFile); }, 20000));
    QCOMPARE(fileBytes(app(QStringLiteral("出力された振替伝票（済）/") + stamped)), kOutputSlip);
    // The month file that was replaced is kept, named by its keeping number and the clock's moment.
    QCOMPARE(QDir(app(QStringLiteral("振替伝票履歴/2001"))).entryList(QDir::Files),
             QStringList{QStringLiteral("振伝2001:09 #000001 20010903-090507")});
    QCOMPARE(fileBytes(app(QStringLiteral("振替伝票履歴/2001/振伝2001:09 #000001 20010903-090507"))), m_monthBefore);
}

void TestKeyingDay::changedDateStoresTheRowsUnderTheNewDate()
{
    m_monthBefore = monthFile();
    // 編集 → 日付けの変更..., the eighth command of the menu.
    m_main.chooseMenuItem(1, 8);
    const std::optional<Window> dialog = waitForWindow(QStringLiteral("日付の変更"), 20000);
    QVERIFY2(dialog, "日付けの変更... did not open its window");
    QCOMPARE(dialog->frame.size(), QSize(449, 216));
    // Its date field starts on the clock's day, the 3rd. A click on its day
    // part chooses the part the arrows step: two steps up make the 5th.
    clickInWindow(*dialog, 325 + 80, 85 + 11);
    keys({QStringLiteral("Up"), QStringLiteral("Up")});
    QVERIFY(screenshot(dialog->id, picture(QStringLiteral("06-change-date"))));
    clickInWindow(*dialog, 366 + 35, 174 + 10);
    QVERIFY2(waitForWindowGone(dialog->id, 20000), "OK did not close the window");
    // Nothing is written until the next save, which moves the rows from the
    // 4th to the 5th: the 5th is written first, then the 4th emptied.
    COMPARE_RECORDS(monthFile(), m_monthBefore);
    m_main.focus();
    keys({QStringLiteral("ctrl+s")});
    const QByteArray expected = thirdRecords() + importedRecords("2001/09/05");
    waitUntil([&] { return monthFile() == expected; }, 20000);
    COMPARE_RECORDS(monthFile(), expected);
    QCOMPARE(fileBytes(app(QStringLiteral("振替伝票履歴/2001/振伝2001:09 #000002 20010903-090507"))), m_monthBefore);
    QCOMPARE(fileBytes(app(QStringLiteral("振替伝票履歴/2001/振伝2001:09 #000003 20010903-090507"))),
             m_monthBefore + importedRecords("2001/09/05"));
}

void TestKeyingDay::descriptionEditorAddsAndDeletesADescription()
{
    const QByteArray bundled = fileBytes(bundledSettingsFolder() + QStringLiteral("/適用内容"));
    QCOMPARE(bundled.size(), 36 * 80);
    keys({QStringLiteral("ctrl+t")});
    const std::optional<Window> editor = waitForWindow(QStringLiteral("^適用編集"), 20000);
    QVERIFY2(editor, "Ctrl+T did not open the description editor");
    QCOMPARE(editor->frame.size(), QSize(589, 523));
    focus(editor->id);
    // Three pages down the list (ten rows a page): rows 31 to 40 show.
    for (int k = 0; k < 3; ++k)
        clickInWindow(*editor, 553 + 8, 14 + 272 - 30);
    // The list's rows, found in a picture of the window: row 31 is the first shown.
    const QString listPicture = picture(QStringLiteral("07-description-list"));
    QVERIFY(screenshot(editor->id, listPicture));
    const RowBands rows = rowBands(QImage(listPicture), QRect(20, 14, 533, 274));
    QVERIFY2(rows.rowHeight > 0, "no rows in the description editor's list");
    const auto rowCentre = [&](int row) { return rows.firstRowTop + (row - 31) * rows.rowHeight + rows.rowHeight / 2; };
    // Row 37, empty: a new description with its code and colour.
    clickInWindow(*editor, 200, rowCentre(37));
    clickInWindow(*editor, 39 + 190, 318 + 12);
    type(QStringLiteral("打合せ茶菓代"));
    clickInWindow(*editor, 478 + 37, 318 + 12);
    type(QStringLiteral("77"));
    clickInWindow(*editor, 180 + 8, 402 + 10); // きいろ, colour choice 4
    clickInWindow(*editor, 489 + 40, 471 + 16); // 登録
    // Row 32 (賞与支払) deleted.
    clickInWindow(*editor, 200, rowCentre(32));
    clickInWindow(*editor, 20 + 30, 471 + 16); // 削除
    QVERIFY(screenshot(editor->id, picture(QStringLiteral("07-description-editor"))));
    clickInWindow(*editor, 386 + 40, 471 + 16); // 終了
    QVERIFY2(waitForWindowGone(editor->id, 20000), "終了 did not close the description editor");

    // Records 1 to 31 as bundled, 32 blank, 33 to 36 as bundled, 37 the new one.
    const QByteArray expected = bundled.left(31 * 80) + descriptionRecord("", "-1", "") + bundled.mid(32 * 80, 4 * 80)
        + descriptionRecord(kMeetingSnacks, "4", "77");
    waitUntil([&] { return fileBytes(app(QStringLiteral("設定/適用内容"))) == expected; }, 20000);
    COMPARE_DESCRIPTION_RECORDS(fileBytes(app(QStringLiteral("設定/適用内容"))), expected);

    // The new code works in the grid: a row keyed with it, saved under the 5th.
    m_main.focus();
    m_main.clickCell(3, 1);
    typeAndReturn(QStringLiteral("5000"));
    typeAndReturn(QStringLiteral("715"));
    typeAndReturn(QStringLiteral("77"));
    typeAndReturn({});
    typeAndReturn(QStringLiteral("101"));
    keys({QStringLiteral("space"), QStringLiteral("Return")});
    keys({QStringLiteral("ctrl+s")});
    const QByteArray month = thirdRecords() + importedRecords("2001/09/05")
        + departmentRecord({"2001/09/05", "5,000", "715", kOfficeSupplies, kMeetingSnacks, "", "101", kCashBytes, "5,000"});
    waitUntil([&] { return monthFile() == month; }, 20000);
    COMPARE_RECORDS(monthFile(), month);
}

void TestKeyingDay::printingWritesThePdfAndMarksTheQueue()
{
    // A print queue that waits for the 4th and the 5th: printing the 5th marks its record.
    const QString queue = app(QStringLiteral("振替伝票データ/印刷待"));
    const QByteArray fourth = counted("2001/09/04") + counted("\r");
    const QByteArray fifth = counted("2001/09/05") + counted("\r");
    {
        QFile file(queue);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fourth + fifth);
    }
    const QString pdf = m_session.printedPdf();
    QFile::remove(pdf);
    QString error;
    QVERIFY2(m_session.printWithDialog(&error), qPrintable(error));
    QVERIFY(waitUntil([&] { return fileBytes(queue) != fourth + fifth; }, 20000));
    QCOMPARE(fileBytes(queue), fourth + counted("0000000000") + counted("\r"));

    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "no PDF, or pdftotext could not read it");
    for (const QString &expected :
         {QStringLiteral("振替伝票"), QStringLiteral("2001年9月5日"), QStringLiteral("No.1"), QStringLiteral("借方金額"),
          QStringLiteral("12,000買掛金九月分支払普通預金12,000"), QStringLiteral("800支払手数料振込手数料普通預金800"),
          QStringLiteral("5,000事務用品費打合せ茶菓代現金5,000"), QStringLiteral("17,80017,800")})
        QVERIFY2(text.contains(expected), qPrintable(QStringLiteral("the PDF lacks %1:\n%2").arg(expected, text)));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                         QStringLiteral("-singlefile"), pdf, picture(QStringLiteral("08-printed")).chopped(4)});
}

void TestKeyingDay::exportWritesTheMonthAsCsv()
{
    // ファイル → 書き出し..., the seventh command of the menu.
    m_main.chooseMenuItem(0, 7);
    const std::optional<Window> dialog = waitForWindow(QStringLiteral("^書き出し"), 20000);
    QVERIFY2(dialog, "書き出し... did not open its window");
    focus(dialog->id);
    // The month of the working date is proposed; a click takes the
    // spreadsheet format (the second of the two, laid out under the
    // first), Return is 書き出す.
    clickInWindow(*dialog, 77, 102);
    QVERIFY(screenshot(dialog->id, picture(QStringLiteral("09-export"))));
    key(QStringLiteral("Return"));
    QVERIFY(waitForWindowGone(dialog->id, 20000));
    const QString csv = m_session.home() + QStringLiteral("/振伝_2001-09.csv");
    QVERIFY2(waitUntil([&] { return QFileInfo::exists(csv); }, 20000), "no CSV file in the home folder");

    QByteArray expected("\xEF\xBB\xBF");
    const auto line = [&](const QString &text) { expected += text.toUtf8() + "\r\n"; };
    line(QStringLiteral("日付,行,借方金額,借方科目,借方科目番号,適用,記号,貸方科目,貸方科目番号,貸方金額"));
    line(QStringLiteral("2001/09/03,1,1500,現金,101,テスト入金,,売上高,501,1500"));
    line(QStringLiteral("2001/09/03,2,2000,普通預金,104,現金売上,A1,売上高,501,2000"));
    line(QStringLiteral("2001/09/03,3,3240,通信費,712,電話代電気代,,現金,101,3240"));
    // The 4th's rows moved to the 5th with the change of date.
    line(QStringLiteral("2001/09/05,1,12000,買掛金,202,九月分支払,,普通預金,104,12000"));
    line(QStringLiteral("2001/09/05,2,800,支払手数料,720,振込手数料,,普通預金,104,800"));
    line(QStringLiteral("2001/09/05,3,5000,事務用品費,715,打合せ茶菓代,,現金,101,5000"));
    QCOMPARE(fileBytes(csv), expected);
}

void TestKeyingDay::quitFromTheMenuEnds()
{
    const QByteArray month = monthFile();
    m_main.focus();
    keys({QStringLiteral("ctrl+q")});
    QVERIFY2(m_session.run().waitForExit(20000), "Ctrl+Q did not end the program");
    QCOMPARE(m_session.run().exitCode(), 0);
    COMPARE_RECORDS(monthFile(), month);
    QVERIFY(!QFileInfo::exists(app(QStringLiteral("振替伝票データ/2001/振伝バッファ"))));
}

REAL_PROGRAM_TEST_MAIN(TestKeyingDay)
#include "tst_keyingday.moc"
