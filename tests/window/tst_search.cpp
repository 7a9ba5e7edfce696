/*
 * Checks the search window reached from the slip window. Ctrl+F or the 検索... item opens one
 * modeless SearchDialog kept as a child of the window, and choosing a found row first saves the
 * slip on screen, then opens the found date with that row current. The December file has its match
 * in row 20, below the first screen, so the tests also check that the grid scrolls to it. A slip
 * that fails its check opens nothing, while a slip that cannot be written asks whether to leave
 * it, and the answer decides which date ends up open.
 */
#include "MessageTexts.h"
#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "controls/GridControl.h"
#include "dialogs/CalendarDialog.h"
#include "dialogs/SearchDialog.h"
#include "dialogs/SearchResults.h"
#include "platform/MacJapanese.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace SlipFixture;

namespace {
// The month of the working date 2001/09/03, and the December month, in the previous year's folder,
// where the search finds its match.
const QString kSeptember = QStringLiteral("振替伝票データ:2001:振伝2001/09");
const QString kDecember = QStringLiteral("振替伝票データ:2000:振伝2000/12");
constexpr int kFoundRow = 20;

// The slip of 2000/12/15: nineteen rows of petty expenses, then the rent in
// row 20, below the rows the grid shows at first.
QByteArray decemberFile()
{
    // Every record has the same balanced amounts and codes; only the description changes, so 家賃
    // matches row 20 alone.
    QByteArray bytes;
    for (int row = 1; row <= kFoundRow; ++row) {
        const QString description = row == kFoundRow ? QStringLiteral("家賃 12月分") : QStringLiteral("雑費 %1").arg(row);
        // Descriptions go through MacJapanese::encode before they are put into the record.
        bytes += departmentRecord({"2000/12/15", "5,000", "101", kCashBytes, MacJapanese::encode(description), "",
                                   "401", kSalesBytes, "5,000"});
    }
    return bytes;
}

QAction *item(SlipWindow &w, const QString &caption) { return SlipWindowHarness::menuItem(w, caption); }

// The search window after "検索..." and a search for text that has run to its end.
SearchDialog *searchFor(SlipWindow &w, const QString &text)
{
    // The menu item is triggered directly; the dialog is then looked up as a child of the window,
    // and nullptr comes back if none was made.
    item(w, QStringLiteral("検索..."))->trigger();
    auto *dialog = w.findChild<SearchDialog *>();
    if (!dialog)
        return nullptr;
    dialog->m_textEdit->setText(text);
    QTest::mouseClick(dialog->m_searchButton, Qt::LeftButton);
    // QTest::qWaitFor polls for up to its default five seconds; a search still running after that
    // only gets a warning, and the dialog is returned anyway.
    if (!QTest::qWaitFor([dialog] { return !dialog->searching(); }))
        qWarning("the search did not end");
    return dialog;
}

// How chooseFirstRow picks the row; Q_DECLARE_METATYPE below lets it serve as a QTest data column.
enum class Choice { Return, DoubleClick };

// Chooses the first found row as a user would.
void chooseFirstRow(SearchDialog *dialog, Choice how)
{
    QTableView *table = dialog->m_results;
    // Row 0 of the results, in the Description column, is made current before the key or mouse
    // reaches the table.
    const QModelIndex first = table->model()->index(0, SearchResults::Description);
    table->setCurrentIndex(first);
    if (how == Choice::Return) {
        QTest::keyClick(table, Qt::Key_Return);
    } else {
        // A single click at the cell's centre comes before the double click in the same place, as
        // a user's would.
        const QPoint at = table->visualRect(first).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
}
} // namespace

Q_DECLARE_METATYPE(Choice)

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void ctrlFOpensOneSearchWindowOnTheTwelveMonthsUpToTheWorkingDate();
    void choosingARowSavesTheSlipAndOpensTheFoundRow_data();
    void choosingARowSavesTheSlipAndOpensTheFoundRow();
    void refusedSaveKeepsTheSlipAndOpensNothing();
    void slipThatCannotBeWrittenIsLeftOnlyWhenTheUserSays_data();
    void slipThatCannotBeWrittenIsLeftOnlyWhenTheUserSays();
};

void TestSearch::ctrlFOpensOneSearchWindowOnTheTwelveMonthsUpToTheWorkingDate()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();

    // The window was opened in front, so the Ctrl+F key event goes to it.
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    const QList<SearchDialog *> opened = w.findChildren<SearchDialog *>();
    QCOMPARE(opened.size(), 1);
    SearchDialog *dialog = opened.first();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    // Twelve months ending with the working date's month: 2000/10 through 2001/09.
    QCOMPARE(dialog->m_fromMonth->date().toString(QStringLiteral("yyyy/MM")), QStringLiteral("2000/10"));
    QCOMPARE(dialog->m_toMonth->date().toString(QStringLiteral("yyyy/MM")), QStringLiteral("2001/09"));

    // Closed and asked for again: the same window, with what was typed in it.
    dialog->m_textEdit->setText(QStringLiteral("家賃"));
    dialog->close();
    // The main window is made active and waited for before the second Ctrl+F, so the shortcut
    // reaches it.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    // The same list means the first dialog was shown again rather than a second one made, which is
    // why the typed text is still there.
    QCOMPARE(w.findChildren<SearchDialog *>(), opened);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->m_textEdit->text(), QStringLiteral("家賃"));
}

void TestSearch::choosingARowSavesTheSlipAndOpensTheFoundRow_data()
{
    QTest::addColumn<Choice>("how");
    QTest::newRow("Return on the found row") << Choice::Return;
    QTest::newRow("double click on the found row") << Choice::DoubleClick;
}

void TestSearch::choosingARowSavesTheSlipAndOpensTheFoundRow()
{
    QFETCH(Choice, how);
    SlipWindowHarness h;
    h.folder.writeFile(kDecember, decemberFile());
    SlipWindow &w = h.openInFront();
    // An unsaved balanced row for 2001/09/03 is on screen when the found row is chosen.
    SlipWindowHarness::putBalancedRow(w);

    SearchDialog *dialog = searchFor(w, QStringLiteral("家賃"));
    QVERIFY(dialog);
    QCOMPARE(dialog->results().rowCount(), 1);
    chooseFirstRow(dialog, how);

    // The slip of 2001/09/03 was saved before it left the screen.
    QCOMPARE(h.folder.readFile(kSeptember).size(), 160);
    QVERIFY(h.folder.readFile(kSeptember).contains(MacJapanese::encode(QStringLiteral("売上入金"))));
    QVERIFY(h.recorder.messages.isEmpty());
    QVERIFY(h.recorder.questions.isEmpty());
    // The found date is open with the found row current, in view, its first cell in the field.
    QCOMPARE(workingDate(w), QStringLiteral("2000/12/15"));
    QCOMPARE(w.session().slip().row(kFoundRow).description, QStringLiteral("家賃 12月分"));
    // Row 20 is current in column 1 with the editor active, and it lies between topRow() and
    // topRow() + lastScreenRow().
    QCOMPARE(grid(w)->currentRow(), kFoundRow);
    QCOMPARE(grid(w)->currentColumn(), 1);
    QVERIFY(!grid(w)->editorParked());
    QVERIFY2(grid(w)->topRow() <= kFoundRow && kFoundRow <= grid(w)->topRow() + grid(w)->lastScreenRow(),
             qPrintable(QStringLiteral("top row %1").arg(grid(w)->topRow())));
    QVERIFY(w.session().isSaved());
    // The search window stays for the next row.
    QVERIFY(dialog->isVisible());
    // The December file is only read: its bytes are unchanged after its date is opened.
    QCOMPARE(h.folder.readFile(kDecember), decemberFile());
}

void TestSearch::refusedSaveKeepsTheSlipAndOpensNothing()
{
    SlipWindowHarness h;
    h.folder.writeFile(kDecember, decemberFile());
    SlipWindow &w = h.openInFront();
    // putFaultyRow keys a row 1 described 入金 that lacks its debit title, so the save refuses it.
    SlipWindowHarness::putFaultyRow(w);

    SearchDialog *dialog = searchFor(w, QStringLiteral("家賃"));
    QVERIFY(dialog);
    QCOMPARE(dialog->results().rowCount(), 1);
    chooseFirstRow(dialog, Choice::Return);

    // One message: the missing debit title of row 1 and the check-again text, joined by a carriage
    // return (character 13).
    QCOMPARE(h.recorder.messages,
             QStringList{MessageTexts::kDebitTitleMissing.arg(1) + QChar(13) + MessageTexts::kCheckAgain});
    QVERIFY(h.recorder.questions.isEmpty());
    // Nothing moves: the date, row 1 and row 20 stay as keyed, nothing is marked saved and no
    // September file exists.
    QCOMPARE(workingDate(w), QStringLiteral("2001/09/03"));
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("入金"));
    QVERIFY(w.session().slip().row(kFoundRow).description.isEmpty());
    QVERIFY(!w.session().isSaved());
    QVERIFY(!h.folder.exists(kSeptember));
}

void TestSearch::slipThatCannotBeWrittenIsLeftOnlyWhenTheUserSays_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes: open the found row without saving") << true;
    QTest::newRow("no: stay with the slip") << false;
}

void TestSearch::slipThatCannotBeWrittenIsLeftOnlyWhenTheUserSays()
{
    QFETCH(bool, answer);
    SlipWindowHarness h;
    h.folder.writeFile(kDecember, decemberFile());
    SlipWindow &w = h.openInFront();
    // A file where the year folder should be: nothing can be saved for 2001.
    QDir(h.folder.diskPath(QStringLiteral("振替伝票データ:2001"))).removeRecursively();
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001"), "not a folder");
    SlipWindowHarness::putBalancedRow(w);

    SearchDialog *dialog = searchFor(w, QStringLiteral("家賃"));
    QVERIFY(dialog);
    // The recorder answers the single question with the row's value.
    h.recorder.answers = {answer};
    chooseFirstRow(dialog, Choice::Return);

    QCOMPARE(h.recorder.messages.size(), 1);
    QCOMPARE(h.recorder.questions.size(), 1);
    // A failed write gives one message and then one question about opening another date without
    // saving.
    QVERIFY(h.recorder.questions.first().contains(QStringLiteral("保存しないで別の日付を開きますか")));
    QCOMPARE(workingDate(w), answer ? QStringLiteral("2000/12/15") : QStringLiteral("2001/09/03"));
    QCOMPARE(w.session().slip().row(1).description, answer ? QStringLiteral("雑費 1") : QStringLiteral("売上入金"));
    // Yes opens 2000/12/15 at row 20, with row 1 holding the first December record; no keeps the
    // keyed slip, still unsaved.
    if (answer)
        QCOMPARE(grid(w)->currentRow(), kFoundRow);
    else
        QVERIFY(!w.session().isSaved());
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
