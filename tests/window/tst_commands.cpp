/*
 * Drives the slip window's menus, shortcuts and dialogs through Qt Test and checks what each
 * command does. Every test builds its own SlipWindowHarness and opens a window from it. It then
 * acts through menu items found by caption, key clicks or mouse clicks. Afterwards it checks the
 * harness: the recorder's messages, questions, answers and beeps, the folder's files, and the
 * modals it recorded. Data-driven tests pair a _data method, whose rows QtTest feeds one by one
 * through QFETCH, with the test of the same name. Dialogs that delete themselves later are only
 * gone once posted DeferredDelete events are sent, so tests that check a closed dialog through a
 * QPointer flush those events first.
 */
#include "MessageTexts.h"
#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "controls/DateField.h"
#include "controls/MonthCalendar.h"
#include "dialogs/AboutBox.h"
#include "dialogs/CalendarDialog.h"
#include "dialogs/ChangeDateDialog.h"
#include "controls/CellEditor.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace SlipFixture;

namespace {
// Key of the month file in the harness folder that the opening slip is saved to. Save tests read
// it back, and the change-date tests compare it with the file of the new date.
const QString kMonthFile = QStringLiteral("振替伝票データ:2001:振伝2001/09");

// Shorthand for the harness lookup of a menu item by caption. The captions passed to it carry no
// accelerator marker or shortcut, unlike the texts that itemsOf returns.
QAction *item(SlipWindow &w, const QString &caption) { return SlipWindowHarness::menuItem(w, caption); }

// Each item of a menu as "caption shortcut", a separator as "-".
QStringList itemsOf(SlipWindow &w, const QString &title)
{
    QStringList items;
    for (QAction *menu : w.menuBar()->actions()) {
        if (menu->text() != title)
            continue;
        // A title that matches no menu gives an empty list. An item without a shortcut loses its
        // trailing space through trimmed, so it stays exactly as its text. An item with one reads
        // as text, a space and the shortcut in PortableText form, such as Ctrl+S.
        for (QAction *action : menu->menu()->actions())
            items << (action->isSeparator() ? QStringLiteral("-")
                                             : (action->text() + QLatin1Char(' ')
                                                + action->shortcut().toString(QKeySequence::PortableText))
                                                   .trimmed());
    }
    return items;
}

template <typename Dialog>
Dialog *lastModal(SlipWindowHarness &h)
{
    // Null when nothing was recorded or when the last entry is not a Dialog, so a single QVERIFY
    // can check that a command opened one kind of window.
    return h.modals.isEmpty() ? nullptr : qobject_cast<Dialog *>(h.modals.last().data());
}
} // namespace

// Test object run by QTEST_MAIN. Each private slot is one test, and a slot ending in _data
// supplies the rows for the slot of the same name.
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void menusHoldTheirItemsInOrder_data();
    void menusHoldTheirItemsInOrder();
    void everyMenuAndItemHasALetterOfItsOwn();
    void f10OpensTheFirstMenu();
    void theTitleMarksASlipThatIsNotSaved();
    void windowCommandsWaitWhileAnotherWindowIsInFront();
    void printingWaitsForItsOwnCommands();
    void saveWithAFaultySlipShowsTheFaultAndKeepsTheSlip();
    void saveWritesTheSlipAndKeepsItOnScreen();
    void quitItemWithAFaultySlipAsks_data();
    void quitItemWithAFaultySlipAsks();
    void quitButtonWithAFaultySlipStaysWithoutAQuestion();
    void changeDateWithAFaultySlipStillOpensItsWindow();
    void changeDateWindowHasItsLayout();
    void cancelChangesNothing();
    void nextMonthThenADayThenOkShowsTheNewDate();
    void dayThatDoesNotExistIsRefused();
    void typedDateIsTakenOrRefused_data();
    void typedDateIsTakenOrRefused();
    void aChangedDateMovesTheRows_data();
    void aChangedDateMovesTheRows();
    void aboutBoxShowsTheNameAndVersionAndClosesOnReturn();
    void editItemsActOnTheFocusedField();
    void shortcutsReachTheirCommands();
};

// One row per menu: the title as it appears in the bar, then each item as caption, a space and its
// portable shortcut text, with "-" for each separator.
void TestCommands::menusHoldTheirItemsInOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("ファイル") << QStringLiteral("ファイル(&F)")
                          << QStringList{QStringLiteral("保存(&S) Ctrl+S"), QStringLiteral("以前の状態に戻す(&R)..."),
                                         QStringLiteral("別のデータフォルダを開く(&O)..."), QStringLiteral("-"),
                                         QStringLiteral("用紙設定(&U)..."), QStringLiteral("印刷(&P)... Ctrl+P"),
                                         QStringLiteral("印刷プレビュー(&V)..."), QStringLiteral("書き出し(&E)..."),
                                         QStringLiteral("-"), QStringLiteral("終了(&X) Ctrl+Q")};
    QTest::newRow("編集") << QStringLiteral("編集(&E)")
                        << QStringList{QStringLiteral("取り消し(&U) Ctrl+Z"), QStringLiteral("やり直し(&R) Ctrl+Shift+Z"), QStringLiteral("-"),
                                       QStringLiteral("カット(&T) Ctrl+X"), QStringLiteral("コピー(&C) Ctrl+C"),
                                       QStringLiteral("ペースト(&P) Ctrl+V"), QStringLiteral("全てを選択(&A) Ctrl+A"),
                                       QStringLiteral("クリア(&L)"), QStringLiteral("-"),
                                       QStringLiteral("日付けの変更(&D)..."),
                                       QStringLiteral("適用内容の編集(&M).... Ctrl+T"), QStringLiteral("-"),
                                       QStringLiteral("行の挿入(&I) Ctrl++"), QStringLiteral("行の削除(&K) Ctrl+-"),
                                       QStringLiteral("上の行を複写(&O) Ctrl+D"), QStringLiteral("-"),
                                       QStringLiteral("検索(&F)... Ctrl+F")};
    QTest::newRow("集計") << QStringLiteral("集計(&R)")
                        << QStringList{QStringLiteral("勘定科目別集計(&T)..."), QStringLiteral("元帳(&L)...")};
    QTest::newRow("ヘルプ") << QStringLiteral("ヘルプ(&H)")
                         << QStringList{QStringLiteral("使い方(&H) F1"), QStringLiteral("キー操作(&K)"), QStringLiteral("-"),
                                        QStringLiteral("Ledgerpineについて(&A)...")};
}

// Each row compares the items of one menu. Every row also checks the four titles of the menu bar
// in their order, so an added or moved menu fails all rows.
void TestCommands::menusHoldTheirItemsInOrder()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    QCOMPARE(itemsOf(w, menu), items);
    QStringList titles;
    for (QAction *m : w.menuBar()->actions())
        titles << m->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"), QStringLiteral("集計(&R)"),
                                  QStringLiteral("ヘルプ(&H)")}));
}

void TestCommands::everyMenuAndItemHasALetterOfItsOwn()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // Alt with the letter opens a menu, the letter alone chooses an item in
    // an open menu: each needs its letter, and no two of one level the same.
    const auto lettersOf = [](const QList<QAction *> &actions) {
        QStringList letters;
        for (QAction *action : actions) {
            if (action->isSeparator() || !action->isVisible() || action->text().isEmpty())
                continue;
            const QString letter = QKeySequence::mnemonic(action->text()).toString();
            // A visible item with text but no letter still adds an empty string after the warning,
            // and the check below turns that into a failure.
            if (letter.isEmpty())
                qWarning("no letter: %s", qPrintable(action->text()));
            letters << letter;
        }
        return letters;
    };
    // The menu bar is the first level and each menu's items form one level more. Letters are only
    // compared within a level, so a title and an item may share a letter.
    QList<QList<QAction *>> levels{w.menuBar()->actions()};
    for (QAction *menu : w.menuBar()->actions())
        levels << menu->menu()->actions();
    for (const QList<QAction *> &level : levels) {
        const QStringList letters = lettersOf(level);
        QVERIFY(!letters.contains(QString()));
        // A duplicate letter shrinks the set: two items both giving Alt+C make a set of one for a
        // list of two.
        QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
    }
}

void TestCommands::f10OpensTheFirstMenu()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    // QTRY_VERIFY polls until its timeout because the menu may open only after events are
    // processed. Escape must then hide the menu again.
    QTest::keyClick(&w, Qt::Key_F10);
    QMenu *first = w.menuBar()->actions().constFirst()->menu();
    QTRY_VERIFY(first->isVisible());
    QCOMPARE(w.menuBar()->activeAction(), w.menuBar()->actions().constFirst());
    QTest::keyClick(first, Qt::Key_Escape);
    QTRY_VERIFY(!first->isVisible());
}

void TestCommands::theTitleMarksASlipThatIsNotSaved()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    // The desktop shows "振替伝票" and, while modified, "振替伝票*".
    QCOMPARE(w.windowTitle(), QStringLiteral("振替伝票[*]"));
    QVERIFY(!w.isWindowModified());

    SlipWindowHarness::putBalancedRow(w, 1);
    QVERIFY(w.isWindowModified());
    QVERIFY(w.save());
    QVERIFY(!w.isWindowModified());

    // A refused save leaves the mark; undoing back to the saved slip clears it.
    SlipWindowHarness::putFaultyRow(w);
    QVERIFY(w.isWindowModified());
    QVERIFY(!w.save());
    QVERIFY(w.isWindowModified());
    // Bounded at ten undos so that a slip which never returns to the saved state fails on the
    // check below instead of looping.
    for (int step = 0; step < 10 && w.isWindowModified(); ++step)
        w.undo();
    QVERIFY(!w.isWindowModified());
}

void TestCommands::windowCommandsWaitWhileAnotherWindowIsInFront()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    const QStringList windowCommands{QStringLiteral("保存"), QStringLiteral("以前の状態に戻す..."), QStringLiteral("別のデータフォルダを開く..."),
                                     QStringLiteral("用紙設定..."), QStringLiteral("印刷..."),
                                     QStringLiteral("印刷プレビュー..."), QStringLiteral("書き出し..."),
                                     QStringLiteral("日付けの変更..."),
                                     QStringLiteral("適用内容の編集...."), QStringLiteral("Ledgerpineについて...")};
    // The guide touches no slip: it opens over whatever window is in front.
    const QStringList always{QStringLiteral("終了"), QStringLiteral("全てを選択"), QStringLiteral("使い方"),
                             QStringLiteral("キー操作")};
    // The calendar of the start is closed; the main window comes to the front.
    delete h.modals.last().data();
    // The main window must be active for the first checks, since with another window in front the
    // window commands are expected to be disabled.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (const QString &caption : windowCommands + always)
        QVERIFY2(item(w, caption)->isEnabled(), qPrintable(caption));

    // Another window of this program in front: the change-date window.
    item(w, QStringLiteral("日付けの変更..."))->trigger();
    ChangeDateDialog *box = lastModal<ChangeDateDialog>(h);
    box->show();
    // The offscreen platform leaves activation to the program.
    QApplication::setActiveWindow(box);
    QCOMPARE(QApplication::activeWindow(), box);
    // Only the commands that touch the slip wait. The always list stays usable while the
    // change-date window is active.
    for (const QString &caption : windowCommands)
        QVERIFY2(!item(w, caption)->isEnabled(), qPrintable(caption));
    for (const QString &caption : always)
        QVERIFY2(item(w, caption)->isEnabled(), qPrintable(caption));
    box->close();
}

void TestCommands::printingWaitsForItsOwnCommands()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    // All three printing items are enabled on a window in front that holds a fresh slip.
    for (const QString &caption : {QStringLiteral("用紙設定..."), QStringLiteral("印刷..."),
                                   QStringLiteral("印刷プレビュー...")})
        QVERIFY2(item(w, caption)->isEnabled(), qPrintable(caption));
}

void TestCommands::saveWithAFaultySlipShowsTheFaultAndKeepsTheSlip()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    SlipWindowHarness::putFaultyRow(w);
    item(w, QStringLiteral("保存"))->trigger();
    // The two message parts are joined by a carriage return into one message, and the recorder
    // holds only that one. The file is never created, and row 1 keeps its faulty text.
    QCOMPARE(h.recorder.messages,
             QStringList{MessageTexts::kDebitTitleMissing.arg(1) + QChar(13) + MessageTexts::kCheckAgain});
    QVERIFY(!h.folder.exists(kMonthFile));
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("入金"));
}

void TestCommands::saveWritesTheSlipAndKeepsItOnScreen()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    SlipWindowHarness::putBalancedRow(w);
    item(w, QStringLiteral("保存"))->trigger();
    // One balanced row is written as one record of 160 bytes, the record size that
    // aChangedDateMovesTheRows steps by.
    QCOMPARE(h.folder.readFile(kMonthFile).size(), 160);
    QVERIFY(w.session().isSaved());
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("売上入金"));
    QVERIFY(w.isVisible());
}

void TestCommands::quitItemWithAFaultySlipAsks_data()
{
    QTest::addColumn<bool>("discard");
    QTest::newRow("no: back to the slip") << false;
    QTest::newRow("yes: the slip is thrown away") << true;
}

void TestCommands::quitItemWithAFaultySlipAsks()
{
    QFETCH(bool, discard);
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    SlipWindowHarness::putFaultyRow(w);
    // The recorder's answer decides the quit question: true throws the slip away, false returns to
    // it.
    h.recorder.answers = {discard};
    item(w, QStringLiteral("終了"))->trigger();
    // One message comes from the refused save, then one question follows.
    QCOMPARE(h.recorder.messages.size(), 1);
    QCOMPARE(h.recorder.questions.size(), 1);
    QVERIFY(h.recorder.questions.first().contains(QStringLiteral("保存しないで終了しますか")));
    // Quitting closes the window without another save; staying, closing the
    // window runs the save cycle again and is refused.
    QCOMPARE(w.close(), discard);
    QCOMPARE(h.recorder.messages.size(), discard ? 1 : 2);
    QVERIFY(!h.folder.exists(kMonthFile));
}

void TestCommands::quitButtonWithAFaultySlipStaysWithoutAQuestion()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    SlipWindowHarness::putFaultyRow(w);
    QTest::mouseClick(button(w, QStringLiteral("終了")), Qt::LeftButton);
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.recorder.questions.isEmpty());
    // No question is asked, so the window stays; closing it now is refused as well.
    QVERIFY(!w.close());
}

void TestCommands::changeDateWithAFaultySlipStillOpensItsWindow()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    SlipWindowHarness::putFaultyRow(w);
    item(w, QStringLiteral("日付けの変更..."))->trigger();
    // The fault message still appears once, and the change-date window opens after it.
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(lastModal<ChangeDateDialog>(h));
}

void TestCommands::changeDateWindowHasItsLayout()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    item(w, QStringLiteral("日付けの変更..."))->trigger();
    ChangeDateDialog *d = lastModal<ChangeDateDialog>(h);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral(" 日付の変更"));
    // Sizes and rects are exact pixel values, so any change to the dialog's layout must be
    // mirrored here.
    QCOMPARE(d->size(), QSize(449, 216));
    QCOMPARE(d->m_calendar->geometry(), QRect(20, 41, 253, 165));
    QCOMPARE(d->m_calendar->titleTextSize(), 28);
    QCOMPARE(d->m_dateEdit->geometry(), QRect(325, 85, 88, 22));
    QVERIFY(!d->m_dateEdit->isReadOnly());
    QCOMPARE(d->m_dateEdit->text(), QStringLiteral("2001/09/03"));
    QCOMPARE(d->m_sentenceStart->text() + d->m_dateLabel->text() + d->m_toLabel->text() + d->m_sentenceEnd->text(),
             QStringLiteral("現在表示している振伝の日付をに変更します。"));
    QCOMPARE(d->m_okButton->geometry(), QRect(366, 174, 70, 20));
    QCOMPARE(d->m_cancelButton->geometry(), QRect(286, 174, 70, 20));
    // Neither default nor autoDefault, so Return in the date field does not press OK through
    // QDialog's default-button handling.
    QVERIFY(!d->m_okButton->isDefault() && !d->m_okButton->autoDefault());
}

void TestCommands::cancelChangesNothing()
{
    SlipWindowHarness h;
    h.folder.writeFile(kMonthFile, simpleRecord("2001/09/03", "a"));
    SlipWindow &w = h.openInFront();
    item(w, QStringLiteral("日付けの変更..."))->trigger();
    QPointer<ChangeDateDialog> d = lastModal<ChangeDateDialog>(h);
    QTest::mouseClick(d->m_nextMonthButton, Qt::LeftButton);
    QTest::mouseClick(d->m_cancelButton, Qt::LeftButton);
    // Sends the deferred deletion so the QPointer shows whether the dialog was destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(d.isNull());
    QCOMPARE(workingDate(w), QStringLiteral("2001/09/03"));
    // The file is compared byte for byte with what was written, so opening the dialog and
    // cancelling it must not rewrite the file.
    QCOMPARE(h.folder.readFile(kMonthFile), simpleRecord("2001/09/03", "a"));
}

void TestCommands::nextMonthThenADayThenOkShowsTheNewDate()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    item(w, QStringLiteral("日付けの変更..."))->trigger();
    QPointer<ChangeDateDialog> d = lastModal<ChangeDateDialog>(h);
    QTest::mouseClick(d->m_nextMonthButton, Qt::LeftButton);
    // The test expects the click on cell 15 of the next month to give day 15, which the date field
    // shows next.
    QTest::mouseClick(d->m_calendar, Qt::LeftButton, Qt::NoModifier,
                      d->m_calendar->layout().cellRect(15).center());
    QCOMPARE(d->m_dateEdit->text(), QStringLiteral("2001/10/15"));
    QTest::mouseClick(d->m_okButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(d.isNull());
    QCOMPARE(workingDate(w), QStringLiteral("2001/10/15"));
}

void TestCommands::dayThatDoesNotExistIsRefused()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    item(w, QStringLiteral("日付けの変更..."))->trigger();
    QPointer<ChangeDateDialog> d = lastModal<ChangeDateDialog>(h);
    // Day 31 in a month of 30 days. OK must refuse it with a beep and keep the dialog, so the
    // QPointer stays set after the flush.
    d->m_dateEdit->setDate(2001, 9, 31);
    QTest::mouseClick(d->m_okButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!d.isNull());
    QVERIFY(h.recorder.beeps > 0);
    QCOMPARE(workingDate(w), QStringLiteral("2001/09/03"));
}

void TestCommands::typedDateIsTakenOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("workingDate");
    QTest::addColumn<QStringList>("messages");

    // Each row gives the digits typed in yyyyMMdd form, the working date expected afterwards and
    // the messages expected. An impossible day keeps the opening working date and yields one
    // message naming that day and the month's last day.
    QTest::newRow("2001/10/15 typed becomes the working date") << "20011015" << "2001/10/15" << QStringList();
    QTest::newRow("2001/02/30 typed is refused and the window stays open")
        << "20010230" << "2001/09/03"
        << QStringList{QStringLiteral("2001年2月30日という日はありません。") + QChar(13)
                       + QStringLiteral("2001年2月は28日までです。")};
}

void TestCommands::typedDateIsTakenOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, workingDate);
    QFETCH(QStringList, messages);

    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    item(w, QStringLiteral("日付けの変更..."))->trigger();
    QPointer<ChangeDateDialog> d = lastModal<ChangeDateDialog>(h);
    // The field opens with the day chosen; the right arrow wraps to the year.
    QTest::keyClick(d->m_dateEdit, Qt::Key_Right);
    QTest::keyClicks(d->m_dateEdit, typed);
    // The digits fill year, month and day in turn, so the field shows them split after the 4th and
    // 6th characters with slashes between.
    QCOMPARE(d->m_dateEdit->text(), typed.left(4) + u'/' + typed.mid(4, 2) + u'/' + typed.mid(6));
    QTest::mouseClick(d->m_okButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(h.recorder.messages, messages);
    // An accepted date closes and deletes the dialog with no message or beep. A refused one gives
    // exactly one message and one beep and leaves the dialog open.
    QCOMPARE(d.isNull(), messages.isEmpty());
    QCOMPARE(h.recorder.beeps, messages.size());
    QCOMPARE(SlipWindowParts::workingDate(w), workingDate);
}

void TestCommands::aChangedDateMovesTheRows_data()
{
    QTest::addColumn<QDate>("newDate");
    QTest::addColumn<QString>("newMonthFile");
    // The same-month row reuses kMonthFile, so the old and the new file are one file.
    QTest::newRow("same month") << QDate(2001, 9, 10) << kMonthFile;
    QTest::newRow("another month and year") << QDate(2002, 1, 7) << QStringLiteral("振替伝票データ:2002:振伝2002/01");
}

void TestCommands::aChangedDateMovesTheRows()
{
    QFETCH(QDate, newDate);
    QFETCH(QString, newMonthFile);
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    SlipWindowHarness::putBalancedRow(w, 1);
    SlipWindowHarness::putBalancedRow(w, 2);
    SlipWindowHarness::putBalancedRow(w, 3);
    item(w, QStringLiteral("日付けの変更..."))->trigger();
    ChangeDateDialog *d = lastModal<ChangeDateDialog>(h);
    d->m_dateEdit->setDate(newDate.year(), newDate.month(), newDate.day());
    QTest::mouseClick(d->m_okButton, Qt::LeftButton);
    // OK moves the working date at once; the save that follows writes the three rows under the new
    // date.
    QCOMPARE(workingDate(w), newDate.toString(QStringLiteral("yyyy/MM/dd")));
    item(w, QStringLiteral("保存"))->trigger();
    QVERIFY(h.recorder.messages.isEmpty());

    const QByteArray old = h.folder.readFile(kMonthFile);
    const QByteArray moved = h.folder.readFile(newMonthFile);
    const QByteArray newDay = counted(newDate.toString(QStringLiteral("yyyy/MM/dd")).toLatin1());
    int oldRows = 0, newRows = 0;
    // When both reads give the same bytes, as in the same-month row, the second is replaced by an
    // empty array so each record is counted only once.
    for (const QByteArray &file : {old, moved == old ? QByteArray() : moved})
        for (qsizetype at = 0; at + 160 <= file.size(); at += 160) {
            // The first 11 bytes of each 160-byte record are compared with counted() of a date, so
            // any row still at the opening date raises oldRows.
            oldRows += file.mid(at, 11) == counted("2001/09/03");
            newRows += file.mid(at, 11) == newDay;
        }
    // The rows left the old date: no slip is counted twice.
    QCOMPARE(oldRows, 0);
    QCOMPARE(newRows, 3);
}

void TestCommands::aboutBoxShowsTheNameAndVersionAndClosesOnReturn()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    item(w, QStringLiteral("Ledgerpineについて..."))->trigger();
    // The about box is found as a child of the window rather than through the harness modals.
    QPointer<AboutBox> box = w.findChild<AboutBox *>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->size(), QSize(300, 300));
    QCOMPARE(box->m_appName->text(), QStringLiteral("振替伝票"));
    QCOMPARE(box->m_version->text(), QStringLiteral("振替伝票 Ver 2.0.4  2001/09/3"));
    QCOMPARE(box->m_maker->text(), QStringLiteral("Tessellane"));
    QCOMPARE(box->m_development->text(), QStringLiteral("System開発"));
    QCOMPARE(box->m_version->geometry(), QRect(50, 76, 200, 16));
    // OK is the default button, so Return on the box presses it, and the box is deleted once
    // deferred deletes are sent.
    QVERIFY(box->m_okButton->isDefault());
    QTest::keyClick(box.data(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(box.isNull());
}

void TestCommands::editItemsActOnTheFocusedField()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    // Row 1, column 3 is the field that ends up in row(1).description, as the last check shows.
    h.clickCell(1, 3);
    h.type(QStringLiteral("入金"));
    QVERIFY(editor(w)->hasFocus());
    // Select all, cut, two pastes and one undo take the field from the typed text to empty, then
    // to the text twice, then back to once.
    item(w, QStringLiteral("全てを選択"))->trigger();
    QCOMPARE(editor(w)->selectedText(), QStringLiteral("入金"));
    item(w, QStringLiteral("カット"))->trigger();
    QCOMPARE(editor(w)->text(), QString());
    item(w, QStringLiteral("ペースト"))->trigger();
    item(w, QStringLiteral("ペースト"))->trigger();
    QCOMPARE(editor(w)->text(), QStringLiteral("入金入金"));
    item(w, QStringLiteral("取り消し"))->trigger();
    QCOMPARE(editor(w)->text(), QStringLiteral("入金"));
    // What the edit items leave in the field is stored like typing.
    h.clickCell(2, 3);
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("入金"));
}

void TestCommands::shortcutsReachTheirCommands()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    SlipWindowHarness::putBalancedRow(w);
    // Ctrl+S saves like the menu item: one balanced row gives one 160-byte record.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h.folder.readFile(kMonthFile).size(), 160);
    const qsizetype before = h.modals.size();
    // Ctrl+T opens exactly one more modal, a QDialog with its own title.
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(h.modals.size(), before + 1);
    QVERIFY(qobject_cast<QDialog *>(h.modals.last().data()));
    QCOMPARE(qobject_cast<QDialog *>(h.modals.last().data())->windowTitle(), QStringLiteral("適用編集"));
}

// QTEST_MAIN builds the application object the widgets need and runs every slot. The moc include
// supplies the meta-object code for the class defined in this file.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
