// Whole rows through the X clipboard, end to end, under a window manager
// (openbox) as on a desktop: two keyed rows chosen with Shift+Up and copied
// with Ctrl+C come out as tab-separated lines; two rows a text editor or a
// spreadsheet put on the clipboard go in with Ctrl+V and reach the month
// file; the grid's context menu opens with the Menu key and its items are
// chosen with the arrows; a paste with a cell the slip cannot take is
// refused with a message and changes nothing.

#include "CashSaleRow.h"
#include "EndToEndChecks.h"
#include "ProgramSession.h"
#include "RealProgram.h"
#include "RealProgramMain.h"
#include "SlipFixture.h"
#include "SlipWindowOnScreen.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace RealProgram;

namespace {

const QString kMoment = QStringLiteral("2001-09-03T09:05:07");

QByteArray sale(const QByteArray &amount, const QByteArray &description)
{
    return SlipFixture::departmentRecord({"2001/09/03", amount, "101", SlipFixture::kCashBytes, description, "", "501",
                                          CashSaleRow::kSalesRevenue, amount});
}

} // namespace

class TestRowsClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoKeyedRowsChosenWithShiftAreCopiedAsTabSeparatedLines();
    void twoRowsOnTheClipboardArePastedAndSaved();
    void theMenuKeyOpensTheContextMenuAndItsItemsAreChosenByKeys();
    void aPasteACellCannotTakeIsRefusedWithAMessageAndChangesNothing();

private:
    QByteArray monthFile() const { return fileBytes(m_session.app(QStringLiteral("振替伝票データ/2001/振伝2001:09"))); }

    ProgramSession m_session;
    WindowManager m_windowManager;
};

void TestRowsClipboard::initTestCase()
{
    QVERIFY(m_session.prepare(QStringLiteral("rowsclipboard")));
    QString error;
    QVERIFY2(m_windowManager.start(QString::fromLocal8Bit(qgetenv("DISPLAY")), m_session.home(), &error),
             qPrintable(error));
    QVERIFY2(m_session.startAndChooseDate(kMoment, 0, &error), qPrintable(error));
}

void TestRowsClipboard::init()
{
    if (m_session.broken())
        QSKIP("an earlier step failed");
}

void TestRowsClipboard::cleanup() { m_session.afterStep(); }

void TestRowsClipboard::twoKeyedRowsChosenWithShiftAreCopiedAsTabSeparatedLines()
{
    m_session.main().focus();
    CashSaleRow::key(QStringLiteral("1000"));
    CashSaleRow::key(QStringLiteral("2000"));
    // The keys left the first cell of row 3 current: up to row 2, then
    // Shift+Up takes row 1 too.
    keys({QStringLiteral("Up"), QStringLiteral("shift+Up")});
    QVERIFY(m_session.main().savePicture(m_session.picture(QStringLiteral("00-two-rows-chosen"))));
    const std::optional<QString> copied = copyWithKeys({QStringLiteral("ctrl+c")});
    QCOMPARE(orNothing(copied), QStringLiteral("1000\t現金\tsale\t\t売上高\t1000\n"
                                               "2000\t現金\tsale\t\t売上高\t2000\n"));
}

void TestRowsClipboard::twoRowsOnTheClipboardArePastedAndSaved()
{
    // A plain move to the empty row 3 lets the chosen rows go: the paste goes in there.
    keys({QStringLiteral("Down")});
    // As a text editor on another desktop writes them: "\r\n", an account by its number.
    setClipboardText(QStringLiteral("500\t101\tpaste one\t\t501\t500\r\n"
                                    "1,700\t現金\tpaste two\t\t売上高\t1,700\r\n"));
    key(QStringLiteral("ctrl+v"));
    // The program asks this test for the clipboard's text: serve it.
    QTest::qWait(1500);
    QVERIFY(m_session.main().savePicture(m_session.picture(QStringLiteral("01-two-rows-pasted"))));
    key(QStringLiteral("ctrl+s"));
    const QByteArray expected = CashSaleRow::record("1,000") + CashSaleRow::record("2,000")
        + sale("500", "paste one") + sale("1,700", "paste two");
    QVERIFY2(waitUntil([&] { return monthFile() == expected; }, 20000),
             qPrintable(recordDifference(monthFile(), expected)));
}

void TestRowsClipboard::theMenuKeyOpensTheContextMenuAndItsItemsAreChosenByKeys()
{
    // Row 4 ("paste two") current, the Menu key, then 行の削除: the second
    // item from the end, reached with Up.
    keys({QStringLiteral("Down")});
    key(QStringLiteral("Menu"));
    QTest::qWait(700);
    QVERIFY(m_session.main().savePicture(m_session.picture(QStringLiteral("02-context-menu"))));
    keys({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")});
    QTest::qWait(500);
    key(QStringLiteral("ctrl+s"));
    const QByteArray expected =
        CashSaleRow::record("1,000") + CashSaleRow::record("2,000") + sale("500", "paste one");
    QVERIFY2(waitUntil([&] { return monthFile() == expected; }, 20000),
             qPrintable(recordDifference(monthFile(), expected)));
}

void TestRowsClipboard::aPasteACellCannotTakeIsRefusedWithAMessageAndChangesNothing()
{
    const QByteArray before = monthFile();
    setClipboardText(QStringLiteral("100\t現金\tfine\t\t売上高\t100\n12a\t現金\tbad\t\t売上高\t12\n"));
    key(QStringLiteral("ctrl+v"));
    const std::optional<QString> told =
        takeMessage(m_session.main().id(), m_session.picture(QStringLiteral("03-paste-refused")));
    QVERIFY2(told && told->contains(QStringLiteral("クリップボードの2行目の借方金額「12a」は、金額として受け付けられません。")),
             qPrintable(orNothing(told)));
    m_session.main().focus();
    // Nothing was pasted: the slip is still as saved, and a save leaves the
    // three rows alone.
    key(QStringLiteral("ctrl+s"));
    QTest::qWait(1000);
    COMPARE_RECORDS(monthFile(), before);
    QCOMPARE(monthFile().size(), 3 * 160);
}

REAL_DESKTOP_TEST_MAIN(TestRowsClipboard)

#include "tst_rowsclipboard.moc"
