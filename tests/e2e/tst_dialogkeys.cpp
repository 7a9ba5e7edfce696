// The program's dialogs on a desktop with a window manager (openbox), used
// with the keyboard alone: 日付の変更 opened by its menu letters and left by
// Tab to キャンセル and Space, with nothing moved; 検索 and 書き出し closed
// by Escape, with nothing written.

#include "CashSaleRow.h"
#include "ProgramSession.h"
#include "RealProgram.h"
#include "RealProgramMain.h"
#include "SlipWindowOnScreen.h"

#include <QDirIterator>
#include <QTest>

using namespace RealProgram;

namespace {

const QString kMoment = QStringLiteral("2001-09-03T09:05:07");

// The CSV files anywhere under folder.
QStringList csvFilesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

} // namespace

class TestDialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void changeDateIsLeftByTabToCancelThenSpace();
    void searchClosesByEscape();
    void exportClosesByEscapeWritingNothing();

private:
    QString picture(const QString &name) const { return m_session.picture(name); }

    ProgramSession m_session;
    WindowManager m_windowManager;
};

void TestDialogKeys::initTestCase()
{
    QVERIFY(m_session.prepare(QStringLiteral("dialogkeys")));
    QString error;
    QVERIFY2(m_windowManager.start(QString::fromLocal8Bit(qgetenv("DISPLAY")), m_session.home(), &error),
             qPrintable(error));
    QVERIFY2(m_session.startAndChooseDate(kMoment, 0, &error), qPrintable(error));
}

void TestDialogKeys::init()
{
    if (m_session.broken())
        QSKIP("an earlier step failed");
}

void TestDialogKeys::cleanup() { m_session.afterStep(); }

void TestDialogKeys::changeDateIsLeftByTabToCancelThenSpace()
{
    CashSaleRow::key(QStringLiteral("1000"));
    // 編集(E) → 日付けの変更(D)...: the slip is saved under 2001/09/03 first.
    keys({QStringLiteral("alt+e")});
    key(QStringLiteral("d"));
    const std::optional<Window> dialog = waitForWindow(QStringLiteral("日付の変更"), 20000);
    QVERIFY2(dialog, "Alt+E, D did not open the date change");
    // The keys start in the date field: Up makes it 2001/09/04, where OK
    // would move the slip. Tab goes on to キャンセル, which Space presses.
    key(QStringLiteral("Up"));
    key(QStringLiteral("Tab"));
    screenshot(dialog->id, picture(QStringLiteral("01-date-change-on-cancel")));
    key(QStringLiteral("space"));
    QVERIFY2(waitForWindowGone(dialog->id, 20000), "Tab, Space did not close the date change");

    m_session.main().focus();
    keys({QStringLiteral("ctrl+s")});
    const QString month = m_session.app(QStringLiteral("振替伝票データ/2001/振伝2001:09"));
    QVERIFY2(waitUntil([&] { return fileBytes(month).contains(CashSaleRow::record("1,000")); }, 10000),
             "the row is not under 2001/09/03");
    QVERIFY2(!fileBytes(month).contains("2001/09/04"), "the slip moved: Space pressed OK");
}

void TestDialogKeys::searchClosesByEscape()
{
    keys({QStringLiteral("ctrl+f")});
    const std::optional<Window> search = waitForWindow(QStringLiteral("^検索"), 20000);
    QVERIFY2(search, "Ctrl+F did not open the search");
    screenshot(search->id, picture(QStringLiteral("02-search")));
    key(QStringLiteral("Escape"));
    QVERIFY2(waitForWindowGone(search->id, 20000), "Escape did not close the search");
    m_session.main().focus();
}

void TestDialogKeys::exportClosesByEscapeWritingNothing()
{
    // ファイル(F) → 書き出し(E)...
    keys({QStringLiteral("alt+f")});
    key(QStringLiteral("e"));
    const std::optional<Window> dialog = waitForWindow(QStringLiteral("^書き出し"), 20000);
    QVERIFY2(dialog, "Alt+F, E did not open the export");
    screenshot(dialog->id, picture(QStringLiteral("03-export")));
    key(QStringLiteral("Escape"));
    QVERIFY2(waitForWindowGone(dialog->id, 20000), "Escape did not close the export");
    QCOMPARE(csvFilesUnder(m_session.home()), QStringList());
    m_session.main().focus();
}

REAL_DESKTOP_TEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
