/*
 * Tests bringing a month's slip file back to an earlier saved state through the 以前の状態に戻す... menu
 * item. With the clock fixed, each save that replaces the file's contents keeps the old contents
 * as a history entry stamped with that save's time; history file names look like
 * 振替伝票履歴:2001:振伝2001/08 20010901-100000. The dialog lists a month's entries, and pressing restore
 * first asks a question that the recorder answers from h.recorder.answers. The tests check several
 * outcomes: the file and on-screen slip go back, undo stops at the restored slip, a declined or
 * unbalanced case changes nothing, another month can be restored, and a history folder that cannot
 * be made is told once while saves still succeed.
 */
#include "MessageTexts.h"
#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "dialogs/CalendarDialog.h"
#include "dialogs/RestoreDialog.h"
#include "platform/Clock.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace SlipFixture;

namespace {
const QString kMonthFile = QStringLiteral("振替伝票データ:2001:振伝2001/09");
const QDateTime kStart(QDate(2001, 9, 3), QTime(9, 5, 7));

// Opens the window on 2001/09/03 with its slip loaded.
SlipWindow &openLoaded(SlipWindowHarness &h)
{
    SlipWindow &w = h.open();
    QTest::mouseClick(qobject_cast<CalendarDialog *>(h.modals.last().data())->m_okButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w;
}

// Row 1 of 1,000 yen from cash to sales, described description.
void putDescribedRow(SlipWindow &w, const QString &description)
{
    // Debit and credit are equal so the slip passes its check. Every call writes row 1, so each
    // call replaces the previous state rather than adding a row.
    SlipWindowParts::putRow(w, 1, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = kCash, .description = description,
                 .creditTitle = kSales, .creditAmount = QStringLiteral("        1,000")});
}

// Chooses "以前の状態に戻す..." and returns the dialog it opened, if any.
RestoreDialog *chooseRestore(SlipWindowHarness &h)
{
    QAction *command = SlipWindowHarness::menuItem(h.window(), QStringLiteral("以前の状態に戻す..."));
    // A disabled item, or none found, gives nullptr, just as a refusal does.
    if (!command || !command->isEnabled())
        return nullptr;
    const qsizetype modals = h.modals.size();
    command->trigger();
    // The dialog opens as a modal through the harness runner. If no new modal was recorded, for
    // instance because the slip's check refused, the function returns nullptr.
    if (h.modals.size() != modals + 1)
        return nullptr;
    return qobject_cast<RestoreDialog *>(h.modals.last().data());
}

QStringList rowTexts(const QTreeWidgetItem *item)
{
    // The first three columns: when the state was kept, its record count and its day count.
    return {item->text(0), item->text(1), item->text(2)};
}
} // namespace

class TestRestore : public QObject
{
    Q_OBJECT

private slots:
    void restoreThroughTheMenuShowsTheOlderSlipAndCanBeUndone();
    void declinedRestoreChangesNothing();
    void slipThatFailsItsCheckOpensNoRestore();
    void restoringAnotherMonthLeavesTheSlipOnScreen();
    void historyThatCannotBeWrittenIsToldOnce();
};

void TestRestore::restoreThroughTheMenuShowsTheOlderSlipAndCanBeUndone()
{
    SlipWindowHarness h(kStart);
    SlipWindow &w = openLoaded(h);
    putDescribedRow(w, QStringLiteral("first state"));
    w.save();
    const QByteArray first = h.folder.readFile(kMonthFile);
    // The clock moves on a minute, so the second save happens at 09:06:07. That is the stamp the
    // list shows for the "first state" it replaced.
    Clock::setFixed(kStart.addSecs(60));
    putDescribedRow(w, QStringLiteral("second state"));
    w.save();
    const QByteArray second = h.folder.readFile(kMonthFile);
    QVERIFY(first != second);
    QVERIFY(h.recorder.messages.isEmpty());

    RestoreDialog *dialog = chooseRestore(h);
    QVERIFY(dialog);
    QCOMPARE(dialog->month(), QStringLiteral("2001/09"));
    // There is only one entry: the first save had nothing to replace, and the second save kept
    // "first state".
    QCOMPARE(dialog->m_list->topLevelItemCount(), 1);
    QCOMPARE(rowTexts(dialog->m_list->topLevelItem(0)),
             (QStringList{QStringLiteral("2001/09/03 09:06:07（1番目）"), QStringLiteral("1件"), QStringLiteral("1日分")}));
    // Answers are queued before the click, and the confirmation question takes them in order.
    h.recorder.answers = {true};
    QTest::mouseClick(dialog->m_restoreButton, Qt::LeftButton);

    QCOMPARE(h.recorder.questions.size(), 1);
    QVERIFY2(h.recorder.questions.first().startsWith(
                 QStringLiteral("「振伝2001/09」を、2001/09/03 09:06:07（1番目）に残した状態（記録1件、1日分）に戻しますか？")),
             qPrintable(h.recorder.questions.first()));
    QVERIFY2(h.recorder.messages.isEmpty(), qPrintable(h.recorder.messages.join(QLatin1Char('\n'))));
    QCOMPARE(h.folder.readFile(kMonthFile), first);
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("first state"));
    QCOMPARE(w.session().slip().row(2).description, QString());
    QVERIFY(w.session().isSaved());
    // Undo stops at the restored slip, never at the slip before it.
    putDescribedRow(w, QStringLiteral("edited"));
    // The first undo takes back "edited". The second would reach the slip from before the restore,
    // but it stays on the restored one.
    w.undo();
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("first state"));
    w.undo();
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("first state"));
    QVERIFY(w.save());

    // The state the restore replaced was kept: restoring it undoes the restore.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog = chooseRestore(h);
    QVERIFY(dialog);
    // Now there are two entries, both stamped 09:06:07 because the clock is still fixed there.
    // （2番目） marks the second kept in that second: it is the state the restore replaced, listed at
    // the top.
    QCOMPARE(dialog->m_list->topLevelItemCount(), 2);
    QCOMPARE(dialog->m_list->topLevelItem(0)->text(0), QStringLiteral("2001/09/03 09:06:07（2番目）"));
    h.recorder.answers = {true};
    QTest::mouseClick(dialog->m_restoreButton, Qt::LeftButton);
    QCOMPARE(h.folder.readFile(kMonthFile), second);
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("second state"));
}

void TestRestore::declinedRestoreChangesNothing()
{
    SlipWindowHarness h(kStart);
    SlipWindow &w = openLoaded(h);
    putDescribedRow(w, QStringLiteral("first state"));
    w.save();
    putDescribedRow(w, QStringLiteral("second state"));
    w.save();
    const QByteArray second = h.folder.readFile(kMonthFile);

    RestoreDialog *dialog = chooseRestore(h);
    QVERIFY(dialog);
    // The question is answered no, so the restore stops after asking.
    h.recorder.answers = {false};
    QTest::mouseClick(dialog->m_restoreButton, Qt::LeftButton);

    QCOMPARE(h.recorder.questions.size(), 1);
    QCOMPARE(h.folder.readFile(kMonthFile), second);
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("second state"));
}

void TestRestore::slipThatFailsItsCheckOpensNoRestore()
{
    SlipWindowHarness h(kStart);
    SlipWindow &w = openLoaded(h);
    putDescribedRow(w, QStringLiteral("first state"));
    w.save();
    putDescribedRow(w, QStringLiteral("second state"));
    w.save();
    const QByteArray second = h.folder.readFile(kMonthFile);
    // The unbalanced row is only keyed, not saved, so the month file still holds the "second
    // state" bytes.
    putRow(w, 1, {.debitAmount = QStringLiteral("        1,000"), .description = QStringLiteral("入金")});

    QVERIFY(!chooseRestore(h));

    // Choosing the command ran the slip's check, which said why it refused.
    QVERIFY(h.recorder.messages.last().startsWith(MessageTexts::kUnbalanced));
    QCOMPARE(h.folder.readFile(kMonthFile), second);
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("入金"));
}

void TestRestore::restoringAnotherMonthLeavesTheSlipOnScreen()
{
    SlipWindowHarness h(kStart);
    // The history entry holds "august", while the current August file holds "later", so a restore
    // can be told apart from no change.
    const QByteArray august = simpleRecord("2001/08/31", "august");
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/08"), simpleRecord("2001/08/31", "later"));
    // The stamp 20010901-100000 in the history name is what the message below shows as 2001/09/01
    // 10:00:00.
    h.folder.writeFile(QStringLiteral("振替伝票履歴:2001:振伝2001/08 20010901-100000"), august);
    SlipWindow &w = openLoaded(h);
    putDescribedRow(w, QStringLiteral("september"));
    w.save();
    const QByteArray september = h.folder.readFile(kMonthFile);

    RestoreDialog *dialog = chooseRestore(h);
    QVERIFY(dialog);
    // The dialog opens on the slip's month, 2001/09. That month has no entries, since its one save
    // replaced nothing, so the list is empty and restore is disabled.
    QCOMPARE(dialog->m_list->topLevelItemCount(), 0);
    QVERIFY(!dialog->m_restoreButton->isEnabled());
    // Setting the month box's text loads that month's entries.
    dialog->m_monthBox->setCurrentText(QStringLiteral("2001/08"));
    QCOMPARE(dialog->m_list->topLevelItemCount(), 1);
    h.recorder.answers = {true};
    QTest::mouseClick(dialog->m_restoreButton, Qt::LeftButton);

    QCOMPARE(h.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/08")), august);
    // Restoring August leaves the September file and the slip on screen alone; a message tells
    // what was done instead.
    QCOMPARE(h.folder.readFile(kMonthFile), september);
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("september"));
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY2(h.recorder.messages.first().startsWith(
                 QStringLiteral("「振伝2001/08」を2001/09/01 10:00:00に残した状態に戻しました。")),
             qPrintable(h.recorder.messages.first()));
}

void TestRestore::historyThatCannotBeWrittenIsToldOnce()
{
    SlipWindowHarness h(kStart);
    // A plain file stands where the history folder would be created, so every attempt to make the
    // folder fails.
    h.folder.writeFile(QStringLiteral("振替伝票履歴"), "not a folder");
    SlipWindow &w = openLoaded(h);
    for (int n = 1; n <= 4; ++n) {
        putDescribedRow(w, QStringLiteral("state %1").arg(n));
        w.save();
        QVERIFY(w.session().isSaved());
    }
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("state 4"));
    // Four saves, and three of them replaced a state, yet the failure is told only once; each save
    // still reports the slip saved.
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY2(h.recorder.messages.first().startsWith(QStringLiteral("フォルダ「振替伝票履歴」を作れません")),
             qPrintable(h.recorder.messages.first()));
    QVERIFY(h.recorder.messages.first().contains(QStringLiteral("伝票は保存しました")));
}

QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
