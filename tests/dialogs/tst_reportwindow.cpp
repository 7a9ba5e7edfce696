/*
 * Tests the report window in its totals and ledger kinds, against month files written into a
 * TempAppFolder. September 2001 holds two slips and October one. Each test builds the window with
 * a three-account table and starts the report with the button, with Return, with run() or with
 * showReport. It then waits for reportShown, because the rows may appear after the call returns.
 * Rows are compared as cell texts joined by '|'. Copying, the ledger and row signals, notes on
 * records that could not be read, and CSV output are checked from the same data.
 */
#include "SlipFixture.h"
#include "TestSupport.h"

#include "dialogs/ReportWindow.h"
#include "platform/MacJapanese.h"
#include "storage/AccountTable.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace SlipFixture;

namespace {

// Builds one record with the amount in its second and last fields; account names and the
// description go through MacJapanese::encode, while the date, amount and numbers are passed as
// given.
QByteArray row(const QByteArray &date, const QByteArray &amount, const QByteArray &debitNumber, const QString &debit,
               const QString &description, const QByteArray &creditNumber, const QString &credit)
{
    return departmentRecord({date, amount, debitNumber, MacJapanese::encode(debit), MacJapanese::encode(description),
                             "", creditNumber, MacJapanese::encode(credit), amount});
}

AccountTable accounts()
{
    AccountTable table;
    // Three accounts, numbered 101, 111 and 401, which the expected rows show with their names.
    table.setRecords({{kCash, 0, QStringLiteral("101"), {}},
                      {kDeposit, 0, QStringLiteral("111"), {}},
                      {kSales, 0, QStringLiteral("401"), {}}});
    return table;
}

void writeMonths(const TempAppFolder &app)
{
    // September: 10,000 into cash from sales, then 4,000 from cash to the deposit. October: 2,500
    // into cash from sales.
    app.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"),
                  row("2001/09/03", "10,000", "101", kCash, QStringLiteral("売上入金"), "401", kSales)
                      + row("2001/09/03", "4,000", "111", kDeposit, QStringLiteral("預け入れ"), "101", kCash));
    app.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/10"),
                  row("2001/10/05", "2,500", "101", kCash, QStringLiteral("売上入金"), "401", kSales));
}

QStringList shownRows(const ReportWindow &window)
{
    QStringList rows;
    const QAbstractItemModel *model = window.m_view->model();
    // Reads each cell's display text from the view's model, so the checks see what the window
    // shows.
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells.append(model->index(r, c).data().toString());
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

class TestReportWindow : public QObject
{
    Q_OBJECT

private slots:
    void totalsAreShownOnceEveryMonthIsRead();
    void aLedgerLineOpensItsRowOfTheSlip();
    void anAccountMustBeChosenForALedger();
    void returnInTheAccountFieldReadsTheLedger();
    void aMonthNotReadWholeIsNamedAboveTheFigures();
    void aTitleOnlyAccountOfTheTotalsKeepsItsOwnLedger();
    void theReportShownIsWrittenAsCsv();
};

void TestReportWindow::totalsAreShownOnceEveryMonthIsRead()
{
    TempAppFolder app;
    writeMonths(app);
    ReportWindow window(ReportWindow::Kind::Totals, app.path(), accounts(), QDate(2001, 10, 20));
    // From a working date of 2001/10/20, the default range runs from January to October of that
    // year.
    QCOMPARE(window.m_fromMonth->date(), QDate(2001, 1, 1));
    QCOMPARE(window.m_toMonth->date(), QDate(2001, 10, 1));
    QSignalSpy shown(&window, &ReportWindow::reportShown);
    QTest::mouseClick(window.m_runButton, Qt::LeftButton);
    // The signal may already have fired during the click; otherwise this waits for it.
    QVERIFY(shown.count() == 1 || shown.wait());
    // Cash: debits 10,000 + 2,500 = 12,500, credit 4,000, balance 8,500 on the debit side; the two
    // sides total 16,500 each.
    QCOMPARE(shownRows(window), (QStringList{QStringLiteral("101|現金|0||12,500|4,000|8,500|借|"),
                                             QStringLiteral("111|普通預金|0||4,000|0|4,000|借|"),
                                             QStringLiteral("401|売上|0||0|12,500|12,500|貸|"),
                                             QStringLiteral("|合計|0||16,500|16,500|0||")}));
    QVERIFY(window.m_notes->isHidden());

    // Ctrl+C puts the report on the clipboard for a spreadsheet.
    QTest::keyClick(window.m_view, Qt::Key_C, Qt::ControlModifier);
    // The first two lines only: headings, then the cash row with tabs and no thousands separators.
    QCOMPARE(QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 1),
             QStringLiteral("科目番号\t勘定科目\t前期繰越\t貸借\t借方合計\t貸方合計\t残高\t貸借\t科目表\n"
                            "101\t現金\t0\t\t12500\t4000\t8500\t借\t"));

    // A line of an account asks for its ledger over the same range.
    QSignalSpy ledger(&window, &ReportWindow::ledgerRequested);
    // Row 1 is account 111; Return on it asks for that account's ledger from the report's first
    // month.
    window.m_view->setCurrentIndex(window.m_view->model()->index(1, 0));
    QTest::keyClick(window.m_view, Qt::Key_Return);
    QCOMPARE(ledger.count(), 1);
    QCOMPARE(ledger.first().at(0).toString(), QStringLiteral("111"));
    QCOMPARE(ledger.first().at(2).toDate(), QDate(2001, 1, 1));
}

void TestReportWindow::aLedgerLineOpensItsRowOfTheSlip()
{
    TempAppFolder app;
    writeMonths(app);
    ReportWindow window(ReportWindow::Kind::Ledger, app.path(), accounts(), QDate(2001, 10, 20));
    QSignalSpy shown(&window, &ReportWindow::reportShown);
    // As an input method left on types a number.
    window.m_account->setEditText(QStringLiteral("１０１"));
    window.m_fromMonth->setDate(QDate(2001, 10, 1));
    QTest::mouseClick(window.m_runButton, Qt::LeftButton);
    QVERIFY(shown.count() == 1 || shown.wait());
    // Carried forward 6,000 is September's cash, 10,000 − 4,000; October's 2,500 brings it to
    // 8,500.
    QCOMPARE(shownRows(window), (QStringList{QStringLiteral("|||前期繰越||||6,000|借"),
                                             QStringLiteral("2001/10/05|1|売上|売上入金||2,500||8,500|借"),
                                             QStringLiteral("|||合計||2,500|0|8,500|借")}));
    // The second heading line names the account by number and name, separated by a full-width
    // space.
    QCOMPARE(window.table().heading.value(1), QStringLiteral("勘定科目　101 現金"));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy chosen(&window, &ReportWindow::rowChosen);
    const QModelIndex line = window.m_view->model()->index(1, 3);
    // A double click is a press, a release, then the double click.
    const QPoint at = window.m_view->visualRect(line).center();
    QTest::mouseClick(window.m_view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window.m_view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().at(0).toDate(), QDate(2001, 10, 5));
    // Arguments are the slip's date and the line's number on that day.
    QCOMPARE(chosen.first().at(1).toInt(), 1);
}

void TestReportWindow::anAccountMustBeChosenForALedger()
{
    TempAppFolder app;
    MessageRecorder messages;
    ReportWindow window(ReportWindow::Kind::Ledger, app.path(), accounts(), QDate(2001, 10, 20));
    QTest::mouseClick(window.m_runButton, Qt::LeftButton);
    QCOMPARE(messages.messages, QStringList{QStringLiteral("元帳を見る勘定科目を選んでください（科目番号か科目名）。")});
    // Without an account no reading starts.
    QVERIFY(!window.running());
}

void TestReportWindow::returnInTheAccountFieldReadsTheLedger()
{
    TempAppFolder app;
    writeMonths(app);
    ReportWindow window(ReportWindow::Kind::Ledger, app.path(), accounts(), QDate(2001, 10, 20));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy shown(&window, &ReportWindow::reportShown);
    window.m_account->setFocus();
    QTest::keyClicks(window.m_account->lineEdit(), QStringLiteral("111"));
    QTest::keyClick(window.m_account->lineEdit(), Qt::Key_Return);
    QVERIFY(shown.count() == 1 || shown.wait());
    // The extra wait shows that Return started only one reading.
    QTest::qWait(50);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(window.table().heading.value(1), QStringLiteral("勘定科目　111 普通預金"));
}

void TestReportWindow::aMonthNotReadWholeIsNamedAboveTheFigures()
{
    TempAppFolder app;
    writeMonths(app);
    QFile october(app.diskPath(QStringLiteral("振替伝票データ:2001:振伝2001/10")));
    QVERIFY(october.open(QIODevice::Append));
    // Bytes appended after October's only record, which the note counts as a second record that
    // could not be read.
    october.write("cut short");
    october.close();
    ReportWindow window(ReportWindow::Kind::Totals, app.path(), accounts(), QDate(2001, 10, 20));
    QSignalSpy shown(&window, &ReportWindow::reportShown);
    window.run();
    QVERIFY(shown.count() == 1 || shown.wait());
    QVERIFY(!window.m_notes->isHidden());
    QCOMPARE(window.m_notes->text(),
             QStringLiteral("「振伝2001/10」の2件目の記録は正しい形をしていません。読めなかった記録（1件）は集計に入っていません。\n"
                            "表の数字は、読めた記録だけから出したものです。"));
    // What could be read is still there: September whole, October's first record.
    QCOMPARE(shownRows(window).last(), QStringLiteral("|合計|0||16,500|16,500|0||"));
}

void TestReportWindow::aTitleOnlyAccountOfTheTotalsKeepsItsOwnLedger()
{
    // Rows of 現金 without a number, beside today's 101 現金: the totals'
    // line of the title alone opens the ledger of those rows only.
    TempAppFolder app;
    writeMonths(app);
    app.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/11"),
                  row("2001/11/01", "700", "", kCash, QStringLiteral("番号のない行"), "401", kSales));
    ReportWindow window(ReportWindow::Kind::Ledger, app.path(), accounts(), QDate(2001, 11, 1));
    QSignalSpy shown(&window, &ReportWindow::reportShown);
    // Called with an empty number and the name alone, so only rows without a number are shown.
    window.showReport(QDate(2001, 11, 1), QDate(2001, 11, 1), QString(), kCash);
    QVERIFY(shown.count() == 1 || shown.wait());
    // No earlier rows, so nothing is carried forward and no side is shown; the one 700 debit makes
    // the balance.
    QCOMPARE(shownRows(window), (QStringList{QStringLiteral("|||前期繰越||||0|"),
                                             QStringLiteral("2001/11/01|1|売上|番号のない行||700||700|借"),
                                             QStringLiteral("|||合計||700|0|700|借")}));
}

void TestReportWindow::theReportShownIsWrittenAsCsv()
{
    TempAppFolder app;
    writeMonths(app);
    // Working on 2001/09/03, the range ends in September, so October's 2,500 is left out: cash
    // 10,000 − 4,000 = 6,000.
    ReportWindow window(ReportWindow::Kind::Totals, app.path(), accounts(), QDate(2001, 9, 3));
    QSignalSpy shown(&window, &ReportWindow::reportShown);
    window.run();
    QVERIFY(shown.count() == 1 || shown.wait());
    const QString path = app.path() + QStringLiteral("/totals.csv");
    QVERIFY(window.writeCsv(path, false));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark, separates fields with commas, ends lines
    // with CRLF and writes amounts without separators.
    QCOMPARE(file.readAll(),
             QByteArray("\xEF\xBB\xBF") + QStringLiteral("科目番号,勘定科目,前期繰越,貸借,借方合計,貸方合計,残高,貸借,科目表\r\n"
                                                         "101,現金,0,,10000,4000,6000,借,\r\n"
                                                         "111,普通預金,0,,4000,0,4000,借,\r\n"
                                                         "401,売上,0,,0,10000,10000,貸,\r\n"
                                                         ",合計,0,,14000,14000,0,,\r\n")
                                             .toUtf8());
}

QTEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
