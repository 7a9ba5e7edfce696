// The two reports with the real program, end to end: slips keyed on three
// dates in two months, then 集計 → 勘定科目別集計 and, from its line of
// cash, that account's ledger; each report's figures read off the screen
// (the window's own copy of its table), printed into a PDF whose text is
// read back, and written as CSV, compared byte for byte. A ledger line then
// opens its slip at its row. The clock stands at 2001/09/03 09:05:07.

#include "EndToEndChecks.h"
#include "ProgramSession.h"
#include "RealProgram.h"
#include "RealProgramMain.h"
#include "SlipWindowOnScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace RealProgram;

namespace {

const QString kMoment = QStringLiteral("2001-09-03T09:05:07");

struct KeyedRow
{
    QString amount;
    QString debit; // account number
    QString description;
    QString credit;
};

// A row as a bookkeeper keys it: amount, debit account by number, the
// description typed, no mark, credit account by number, the same amount.
void keyRow(const KeyedRow &row)
{
    typeAndReturn(row.amount);
    typeAndReturn(row.debit);
    typeAndReturn(row.description);
    typeAndReturn({});
    typeAndReturn(row.credit);
    typeAndReturn(row.amount);
}

QString lines(const QStringList &rows) { return rows.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

const QStringList kTotals = {
    QStringLiteral("科目番号\t勘定科目\t前期繰越\t貸借\t借方合計\t貸方合計\t残高\t貸借\t科目表"),
    QStringLiteral("101\t現金\t0\t\t11000\t5240\t5760\t借\t"),
    QStringLiteral("104\t普通預金\t0\t\t55000\t1000\t54000\t借\t"),
    QStringLiteral("501\t売上高\t0\t\t0\t65000\t65000\t貸\t"),
    QStringLiteral("712\t通信費\t0\t\t3240\t0\t3240\t借\t"),
    QStringLiteral("715\t事務用品費\t0\t\t2000\t0\t2000\t借\t"),
    QStringLiteral("\t合計\t0\t\t71240\t71240\t0\t\t"),
};

const QStringList kCashLedger = {
    QStringLiteral("日付\t行\t相手科目\t適用\t記号\t借方\t貸方\t残高\t貸借"),
    QStringLiteral("\t\t\t前期繰越\t\t\t\t0\t"),
    QStringLiteral("2001/09/03\t1\t売上高\t売上入金\t\t10000\t\t10000\t借"),
    QStringLiteral("2001/09/03\t2\t通信費\t電話代\t\t\t3240\t6760\t借"),
    QStringLiteral("2001/09/04\t1\t事務用品費\t文具\t\t\t2000\t4760\t借"),
    QStringLiteral("2001/10/01\t2\t普通預金\t引き出し\t\t1000\t\t5760\t借"),
    QStringLiteral("\t\t\t合計\t\t11000\t5240\t5760\t借"),
};

} // namespace

class TestReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void slipsAreKeyedOnThreeDatesInTwoMonths();
    void totalsShowEveryAccountOfTheRange();
    void totalsArePrintedIntoAPdf();
    void totalsAreWrittenAsUtf8Csv();
    void cashLedgerRunsFromItsLineOfTheTotals();
    void ledgerIsPrintedAndWrittenAsShiftJisCsv();
    void aLedgerLineOpensItsSlipAtItsRow();

private:
    // Ctrl+P and Return in Qt's print dialog, which without a print server
    // writes a PDF into the home folder, named after the document; the
    // text of that PDF (empty when none came).
    QString printedText();
    // Waits for the report window titled title and gives it the keyboard.
    bool focusWindow(const QString &title);
    // Writes the report in front as CSV through its ファイル menu (letter
    // choosing the encoding) and the file dialog, into path.
    bool exportThroughTheMenu(const QString &letter, const QString &path);

    ProgramSession m_session;
    SlipWindowOnScreen &m_main = m_session.main();
    std::optional<Window> m_totals;
    std::optional<Window> m_ledger;
};

void TestReports::initTestCase() { QVERIFY(m_session.prepare(QStringLiteral("reports"))); }

void TestReports::init()
{
    if (m_session.broken())
        QSKIP("an earlier step failed");
}

void TestReports::cleanup() { m_session.afterStep(); }

bool TestReports::focusWindow(const QString &title)
{
    const std::optional<Window> window = waitForWindow(title, 20000);
    if (!window)
        return false;
    focus(window->id);
    if (title.contains(QStringLiteral("勘定科目別集計")))
        m_totals = window;
    else
        m_ledger = window;
    return true;
}

QString TestReports::printedText()
{
    const QDir home(m_session.home());
    for (const QString &old : home.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        QFile::remove(home.filePath(old));
    QString error;
    if (!m_session.printWithDialog(&error))
        return {};
    QString pdf;
    waitUntil(
        [&] {
            const QStringList found = home.entryList({QStringLiteral("*.pdf")}, QDir::Files);
            pdf = found.isEmpty() ? QString() : home.filePath(found.first());
            return !pdf.isEmpty() && QFileInfo(pdf).size() > 0;
        },
        20000);
    QTest::qWait(300);
    return pdf.isEmpty() ? QString() : pdfText(pdf);
}

bool TestReports::exportThroughTheMenu(const QString &letter, const QString &path)
{
    QFile::remove(path);
    keys({QStringLiteral("alt+f")});
    QTest::qWait(300);
    key(letter);
    const std::optional<Window> files = waitForWindow(QStringLiteral("^CSV"), 20000);
    if (!files)
        return false;
    focus(files->id);
    // The name field has the keyboard and the name proposed: a whole path replaces it.
    keys({QStringLiteral("ctrl+a")});
    type(path);
    key(QStringLiteral("Return"));
    return waitForWindowGone(files->id, 20000) && waitUntil([&] { return QFileInfo::exists(path); }, 20000);
}

void TestReports::slipsAreKeyedOnThreeDatesInTwoMonths()
{
    QString error;
    QVERIFY2(m_session.startAndChooseDate(kMoment, 0, &error), qPrintable(error));
    keyRow({QStringLiteral("10000"), QStringLiteral("101"), QStringLiteral("売上入金"), QStringLiteral("501")});
    keyRow({QStringLiteral("3240"), QStringLiteral("712"), QStringLiteral("電話代"), QStringLiteral("101")});
    // The calendar saves the slip on screen; the next day, then the 1st of October.
    m_main.clickCalendarButton();
    QVERIFY2(confirmCalendar(1), "カレンダー did not open the calendar, or Return did not close it");
    m_main.focus();
    QVERIFY(m_main.savePicture(m_session.picture(QStringLiteral("01-september-4"))));
    keyRow({QStringLiteral("2000"), QStringLiteral("715"), QStringLiteral("文具"), QStringLiteral("101")});
    // The calendar opens on the clock's day: the date typed whole into its
    // date field, from the year on.
    m_main.clickCalendarButton();
    const std::optional<Window> calendar = waitForWindow(QStringLiteral("^カレンダー"), 20000);
    QVERIFY2(calendar, "カレンダー did not open the calendar");
    focus(calendar->id);
    keys({QStringLiteral("Left"), QStringLiteral("Left")});
    type(QStringLiteral("20011001"));
    QVERIFY(screenshot(calendar->id, m_session.picture(QStringLiteral("01-calendar-october"))));
    key(QStringLiteral("Return"));
    QVERIFY2(waitForWindowGone(calendar->id, 20000), "Return did not close the calendar");
    m_main.focus();
    keyRow({QStringLiteral("55000"), QStringLiteral("104"), QStringLiteral("売上入金"), QStringLiteral("501")});
    keyRow({QStringLiteral("1000"), QStringLiteral("101"), QStringLiteral("引き出し"), QStringLiteral("104")});
    QVERIFY(m_main.savePicture(m_session.picture(QStringLiteral("01-october"))));
    QVERIFY(QFileInfo::exists(m_session.app(QStringLiteral("振替伝票データ/2001/振伝2001:09"))));
}

void TestReports::totalsShowEveryAccountOfTheRange()
{
    // 集計 → 勘定科目別集計..., by its letters; the slip on screen is saved first.
    m_main.focus();
    keys({QStringLiteral("alt+r")});
    QTest::qWait(300);
    key(QStringLiteral("t"));
    QVERIFY2(focusWindow(QStringLiteral("^勘定科目別集計")), "勘定科目別集計... did not open its window");
    QTest::qWait(500);
    QVERIFY(screenshot(m_totals->id, m_session.picture(QStringLiteral("02-totals"))));
    QVERIFY(QFileInfo::exists(m_session.app(QStringLiteral("振替伝票データ/2001/振伝2001:10"))));
    // The range runs from January of the working date's year to its month.
    QCOMPARE(orNothing(copyWithKeys({QStringLiteral("ctrl+c")})), lines(kTotals));
}

void TestReports::totalsArePrintedIntoAPdf()
{
    const QString text = printedText();
    for (const QString &expected : {QStringLiteral("勘定科目別集計"), QStringLiteral("期間2001年1月〜2001年10月"),
                                    QStringLiteral("No.1"), QStringLiteral("借方合計"),
                                    QStringLiteral("101現金011,0005,2405,760借"),
                                    QStringLiteral("501売上高0065,00065,000貸"),
                                    QStringLiteral("合計071,24071,2400")})
        QVERIFY2(text.contains(expected), qPrintable(QStringLiteral("the PDF lacks %1:\n%2").arg(expected, text)));
    focus(m_totals->id);
}

void TestReports::totalsAreWrittenAsUtf8Csv()
{
    const QString csv = m_session.home() + QStringLiteral("/totals.csv");
    QVERIFY2(exportThroughTheMenu(QStringLiteral("e"), csv), "ファイル → CSV（UTF-8）で書き出し... wrote no file");
    QByteArray expected("\xEF\xBB\xBF");
    for (const QString &row : kTotals)
        expected += QString(row).replace(QLatin1Char('\t'), QLatin1Char(',')).toUtf8() + "\r\n";
    QCOMPARE(fileBytes(csv), expected);
    focus(m_totals->id);
}

void TestReports::cashLedgerRunsFromItsLineOfTheTotals()
{
    // The first line is 101 現金, the current one: Return opens its ledger.
    key(QStringLiteral("Return"));
    QVERIFY2(focusWindow(QStringLiteral("^元帳")), "Return on a line of the totals did not open its ledger");
    QTest::qWait(500);
    QVERIFY(screenshot(m_ledger->id, m_session.picture(QStringLiteral("03-ledger"))));
    QCOMPARE(orNothing(copyWithKeys({QStringLiteral("ctrl+c")})), lines(kCashLedger));
}

void TestReports::ledgerIsPrintedAndWrittenAsShiftJisCsv()
{
    const QString text = printedText();
    for (const QString &expected : {QStringLiteral("元帳"), QStringLiteral("勘定科目101現金"),
                                    QStringLiteral("2001/09/032通信費電話代3,2406,760借"),
                                    QStringLiteral("2001/10/012普通預金引き出し1,0005,760借")})
        QVERIFY2(text.contains(expected), qPrintable(QStringLiteral("the PDF lacks %1:\n%2").arg(expected, text)));
    focus(m_ledger->id);

    const QString csv = m_session.home() + QStringLiteral("/cash.csv");
    QVERIFY2(exportThroughTheMenu(QStringLiteral("j"), csv), "ファイル → CSV（Shift_JIS）で書き出し... wrote no file");
    // The same lines in CP932, made by the C library's iconv from a UTF-8 file.
    const QString utf8 = m_session.home() + QStringLiteral("/cash-utf8.csv");
    const QString cp932 = m_session.home() + QStringLiteral("/cash-cp932.csv");
    {
        QFile file(utf8);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const QString &row : kCashLedger)
            file.write(QString(row).replace(QLatin1Char('\t'), QLatin1Char(',')).toUtf8() + "\r\n");
    }
    bool converted = false;
    runTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("iconv -f UTF-8 -t CP932 \"$0\" > \"$1\""), utf8, cp932},
            &converted);
    QVERIFY2(converted, "iconv could not write the expected CP932 file");
    const QByteArray expected = fileBytes(cp932);
    QVERIFY(expected.startsWith("\x93\xfa\x95\x74")); // 日付
    QCOMPARE(fileBytes(csv), expected);
    focus(m_ledger->id);
}

void TestReports::aLedgerLineOpensItsSlipAtItsRow()
{
    // Down to the line of 2001/09/04 (after 前期繰越 and the two of the 3rd).
    keyTimes(QStringLiteral("Down"), 3);
    key(QStringLiteral("Return"));
    QTest::qWait(500);
    m_main.focus();
    // The slip of the 4th at its row 1, the debit amount's cell current.
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("2000"));
    key(QStringLiteral("Right"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("事務用品費"));
    keys({QStringLiteral("ctrl+q")});
    QVERIFY2(m_session.run().waitForExit(20000), "Ctrl+Q did not end the program");
}

REAL_PROGRAM_TEST_MAIN(TestReports)
#include "tst_reports.moc"
