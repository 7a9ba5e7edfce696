/*
 * Drives each of the program's dialogs from the keyboard alone and checks where the focus goes and
 * what Return and Escape do. openDialog looks up an opener by the dialog's title; the opener
 * builds the dialog, files its controls in OpenDialog under the names the data tables use, and
 * connects the dialog's default-action signal so it counts into acted. openDialog then shows and
 * activates the dialog. press sends each key to whatever holds the focus, and walk repeats it,
 * recording focused() names until the focus comes back to where it started. The clock is fixed to
 * kNow for the whole run, so every dialog opens on the same day.
 */
#include "SlipFixture.h"
#include "TestSupport.h"

#include "controls/CellEditor.h"
#include "controls/DateField.h"
#include "controls/GridControl.h"
#include "controls/MonthCalendar.h"
#include "dialogs/AboutBox.h"
#include "dialogs/CalendarDialog.h"
#include "dialogs/ChangeDateDialog.h"
#include "dialogs/DescriptionEditor.h"
#include "dialogs/ExportDialog.h"
#include "dialogs/RestoreDialog.h"
#include "dialogs/SearchDialog.h"
#include "platform/Clock.h"
#include "storage/MonthHistory.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace SlipFixture;

namespace {

// The fixed "now" set in initTestCase; the calendar test's expected dates are traced from its day,
// 2001/09/03.
const QDateTime kNow(QDate(2001, 9, 3), QTime(9, 30));

// One of the program's dialogs on the screen, its controls by the names the
// tests use (their captions where they have one), and whether the dialog did
// what its default button does (chose a date, registered, exported...).
struct OpenDialog
{
    // Declared before dialog, so it is destroyed after the destructor body has deleted the dialog;
    // a dialog never outlives the folder it was given.
    TempAppFolder app;
    // If the dialog is destroyed some other way, the QPointer reads null, so isOpen reports false
    // and the delete below does nothing.
    QPointer<QDialog> dialog;
    // control() looks names up backwards with key(), which returns null for a name that was never
    // filed; returnAndEscape checks for that.
    QHash<QWidget *, QString> names;
    // Openers add 1 for the default action, and the description editor adds 100 for closing with
    // its choice, so a stray close never passes for the 0 or 1 the tables expect.
    int acted = 0;

    ~OpenDialog() { delete dialog.data(); }

    void name(QWidget *control, const QString &name) { names.insert(control, name); }
    QWidget *control(const QString &name) const { return names.key(name); }

    // The name of the control that holds the focus: a part of a control (the
    // line edit inside a month field) counts as the control.
    QString focused() const
    {
        // Climbs from the focused widget through its parents, so an inner widget is reported under
        // the name of the control that holds it.
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (names.contains(w))
                return names.value(w);
            // Stops at the dialog so the climb never reaches names outside it.
            if (w == dialog)
                break;
        }
        // An unnamed focus shows its class, for example "unnamed QLineEdit", so a failed
        // comparison says what took the keys.
        return QApplication::focusWidget() ? QStringLiteral("unnamed %1").arg(QApplication::focusWidget()->metaObject()->className())
                                           : QStringLiteral("nothing");
    }

    // Both accept and reject hide a QDialog, so this turns false whichever way the dialog closed.
    bool isOpen() const { return dialog && dialog->isVisible(); }
};

void openCalendar(OpenDialog &open)
{
    auto *d = new CalendarDialog;
    open.dialog = d;
    open.name(d->m_dateEdit, QStringLiteral("日付"));
    open.name(d->m_okButton, d->m_okButton->text());
    open.name(d->m_previousMonthButton, d->m_previousMonthButton->text());
    open.name(d->m_nextMonthButton, d->m_nextMonthButton->text());
    open.name(d->m_calendar, QStringLiteral("カレンダー"));
    // The dialog is the connection's context, so the lambda is dropped with the dialog and never
    // touches open after that.
    QObject::connect(d, &CalendarDialog::dateChosen, d, [&open] { ++open.acted; });
}

void openChangeDate(OpenDialog &open)
{
    auto *d = new ChangeDateDialog;
    open.dialog = d;
    open.name(d->m_previousMonthButton, d->m_previousMonthButton->text());
    open.name(d->m_nextMonthButton, d->m_nextMonthButton->text());
    open.name(d->m_calendar, QStringLiteral("カレンダー"));
    open.name(d->m_dateEdit, QStringLiteral("日付"));
    open.name(d->m_cancelButton, d->m_cancelButton->text());
    open.name(d->m_okButton, d->m_okButton->text());
    QObject::connect(d, &ChangeDateDialog::dateChosen, d, [&open] { ++open.acted; });
}

void openDescriptionEditor(OpenDialog &open)
{
    // One cell for each row of the sheet, all empty but the first; the keyboard test expects it to
    // show as row 1, so rows count from 1.
    QList<SettingsFiles::DescriptionCell> cells(DescriptionSheet::kRows);
    cells[0] = {QStringLiteral("現金売上"), 1, QStringLiteral("11")};
    auto *d = new DescriptionEditor(cells);
    open.dialog = d;
    open.name(d->m_list, QStringLiteral("一覧"));
    open.name(d->m_descriptionEdit, QStringLiteral("適用内容"));
    open.name(d->m_codeEdit, QStringLiteral("番号"));
    for (QRadioButton *colour : d->m_colourButtons)
        open.name(colour, colour->text());
    open.name(d->m_deleteButton, d->m_deleteButton->text());
    open.name(d->m_closeButton, d->m_closeButton->text());
    open.name(d->m_registerButton, d->m_registerButton->text());
    // Row 1 chosen and retyped: "登録" stores the new text in it.
    d->m_list->setCurrentCell(1, 0);
    // Called directly so the editor treats row 1 as chosen before the description field is
    // retyped.
    d->onRowChosen(1);
    d->m_descriptionEdit->setText(QStringLiteral("通信費"));
    QObject::connect(d, &DescriptionEditor::descriptionsChosen, d, [&open] { open.acted += 100; });
    // Counts the click only if row 1 really holds the retyped text, so a 登録 press that stored
    // nothing does not count as registering.
    QObject::connect(d->m_registerButton, &QPushButton::clicked, d, [&open, d] {
        if (d->sheet().row(1).text == QStringLiteral("通信費"))
            ++open.acted;
    });
}

void openExport(OpenDialog &open)
{
    // Proposed files land in the test's own temporary folder.
    auto *d = new ExportDialog(QDate(2001, 9, 3), open.app.path());
    open.dialog = d;
    open.name(d->m_firstMonthEdit, QStringLiteral("始めの月"));
    open.name(d->m_lastMonthEdit, QStringLiteral("終わりの月"));
    open.name(d->m_wholeYearButton, QStringLiteral("1年分"));
    open.name(d->m_yayoiButton, QStringLiteral("弥生"));
    open.name(d->m_spreadsheetButton, QStringLiteral("表計算"));
    open.name(d->m_pathEdit, QStringLiteral("ファイル"));
    open.name(d->m_browseButton, d->m_browseButton->text());
    open.name(d->m_cancelButton, d->m_cancelButton->text());
    open.name(d->m_exportButton, d->m_exportButton->text());
    QObject::connect(d, &ExportDialog::exportChosen, d, [&open] { ++open.acted; });
}

void openSearch(OpenDialog &open)
{
    auto *d = new SearchDialog(open.app.path(), QDate(2001, 9, 3));
    open.dialog = d;
    open.name(d->m_fromMonth, QStringLiteral("期間から"));
    open.name(d->m_toMonth, QStringLiteral("期間まで"));
    open.name(d->m_textEdit, QStringLiteral("適用・記号"));
    open.name(d->m_accountEdit, QStringLiteral("勘定科目"));
    open.name(d->m_amountFromEdit, QStringLiteral("金額から"));
    open.name(d->m_amountToEdit, QStringLiteral("金額まで"));
    open.name(d->m_closeButton, d->m_closeButton->text());
    open.name(d->m_searchButton, QStringLiteral("検索ボタン"));
    open.name(d->m_results, QStringLiteral("結果"));
    // Gives the search something to look for, so a Return in a field has criteria to search with.
    d->m_textEdit->setText(QStringLiteral("家賃"));
    // searching() is read at the click, so only a click that started a search counts.
    QObject::connect(d->m_searchButton, &QPushButton::clicked, d, [&open, d] {
        if (d->searching())
            ++open.acted;
    });
}

void openRestore(OpenDialog &open)
{
    // Keeps a copy of one record for 2001/09, so the restore dialog has something to list for the
    // month it opens on.
    open.app.writeFile(QStringLiteral("kept"), simpleRecord("2001/09/01", "kept"));
    const MonthHistory::Kept kept = MonthHistory::keep(open.app.path(), QDate(2001, 9, 1), open.app.diskPath(QStringLiteral("kept")));
    // On failure this returns from the opener with no dialog set, and openDialog's
    // QVERIFY(open.dialog) then fails the test.
    QVERIFY2(kept.ok, qPrintable(kept.message));
    auto *d = new RestoreDialog(open.app.path(), QStringLiteral("2001/09"));
    open.dialog = d;
    open.name(d->m_monthBox, QStringLiteral("月"));
    open.name(d->m_list, QStringLiteral("一覧"));
    open.name(d->m_cancelButton, d->m_cancelButton->text());
    open.name(d->m_restoreButton, d->m_restoreButton->text());
    QObject::connect(d, &RestoreDialog::generationChosen, d, [&open] { ++open.acted; });
}

void openAbout(OpenDialog &open)
{
    auto *d = new AboutBox(QStringLiteral("振替伝票"), QStringLiteral("Version 1"));
    open.dialog = d;
    open.name(d->m_okButton, d->m_okButton->text());
    // About has no action of its own, so OK is counted through accepted; Escape rejects and leaves
    // acted at 0.
    QObject::connect(d, &QDialog::accepted, d, [&open] { ++open.acted; });
}

// Opens the dialog by its title and waits until it holds the keyboard.
void openDialog(const QString &title, OpenDialog &open)
{
    const QHash<QString, void (*)(OpenDialog &)> openers = {
        {QStringLiteral("カレンダー"), openCalendar},  {QStringLiteral("日付の変更"), openChangeDate},
        {QStringLiteral("適用編集"), openDescriptionEditor}, {QStringLiteral("書き出し"), openExport},
        {QStringLiteral("検索"), openSearch},          {QStringLiteral("以前の状態に戻す"), openRestore},
        {QStringLiteral("About"), openAbout},
    };
    // A title missing from the table fails with the title itself as the message.
    QVERIFY2(openers.contains(title), qPrintable(title));
    openers.value(title)(open);
    QVERIFY(open.dialog);
    open.dialog->show();
    // Without activation no widget in the dialog would have the focus, and press would find no
    // target for its keys.
    QApplication::setActiveWindow(open.dialog);
    QVERIFY(QTest::qWaitForWindowActive(open.dialog));
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Keys go to the focused widget, as the user's keys do, not to the dialog.
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
    // Whatever the key scheduled for deleteLater is deleted now, before the caller checks the
    // dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// True while the focus is in a month field, where Tab first steps from the
// year to the month, as in every date field of Qt.
bool inMonthField()
{
    QWidget *w = QApplication::focusWidget();
    // The focus may sit on the QDateEdit or on the line edit inside it.
    return w && (qobject_cast<QDateEdit *>(w) || qobject_cast<QDateEdit *>(w->parentWidget()));
}

// The controls the focus visits from the first one, pressing key until it
// comes back there: the year and month of a month field count as one stop.
// Gives up after 40 presses.
QStringList walk(OpenDialog &open, int key, Qt::KeyboardModifiers modifiers)
{
    const QString first = open.focused();
    QStringList visited{first};
    for (int presses = 0; presses < 40; ++presses) {
        // Each press moves the focus one step; the name it lands on is compared with the previous
        // stop and with the start.
        press(key, modifiers);
        const QString now = open.focused();
        // A repeat inside a month field is the year-to-month step and is skipped; a repeat
        // anywhere else is recorded, so stuck focus shows up in the list.
        if (now == visited.last() && inMonthField())
            continue;
        if (now == first)
            return visited;
        visited.append(now);
    }
    // The marker makes a focus that never returns show as a mismatched list instead of a test that
    // never ends.
    visited.append(QStringLiteral("(still going after 40 presses)"));
    return visited;
}

} // namespace

class TestDialogKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tabFollowsTheLayoutAndShiftTabWalksItBack_data();
    void tabFollowsTheLayoutAndShiftTabWalksItBack();
    void returnAndEscape_data();
    void returnAndEscape();
    void calendarDaysAreChosenWithTheArrows();
    void descriptionRowsAreChosenWithUpAndDown();
};

void TestDialogKeyboard::initTestCase() { Clock::setFixed(kNow); }
void TestDialogKeyboard::cleanupTestCase() { Clock::setFixed(QDateTime()); }

void TestDialogKeyboard::tabFollowsTheLayoutAndShiftTabWalksItBack_data()
{
    QTest::addColumn<QString>("dialog");
    // The control that has the keys when the dialog opens, then those Tab
    // visits, in the order the eye reads the window.
    QTest::addColumn<QStringList>("order");

    // Each order begins with the control that has the keys on opening; the walk ends when the
    // focus returns there.
    QTest::newRow("カレンダー: the field, its buttons, then the month")
        << "カレンダー" << QStringList{"日付", "OK", "＜＜", "＞＞", "カレンダー"};
    QTest::newRow("日付の変更: the field, キャンセル and OK under it, then the calendar with its buttons above it")
        << "日付の変更" << QStringList{"日付", "キャンセル", "OK", "＜＜", "＞＞", "カレンダー"};
    // A group of radio buttons is one stop, at its checked button; the
    // arrows choose within it.
    QTest::newRow("適用編集: the fields, the colours, the buttons, then the list")
        << "適用編集" << QStringList{"適用内容", "番号", "シアン", "削除", "終了", "登録", "一覧"};
    QTest::newRow("書き出し: months, year, format, file, then the buttons")
        << "書き出し"
        << QStringList{"始めの月", "終わりの月", "1年分", "弥生", "ファイル", "参照...", "キャンセル", "書き出す"};
    QTest::newRow("検索: the criteria, 閉じる and 検索 as they stand, the rows found, then the months")
        << "検索"
        << QStringList{"適用・記号", "勘定科目", "金額から", "金額まで", "閉じる", "検索ボタン", "結果", "期間から", "期間まで"};
    QTest::newRow("以前の状態に戻す: the list, the buttons under it, then the month above it")
        << "以前の状態に戻す" << QStringList{"一覧", "キャンセル", "戻す...", "月"};
    QTest::newRow("About: its one button") << "About" << QStringList{"OK"};
}

void TestDialogKeyboard::tabFollowsTheLayoutAndShiftTabWalksItBack()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, order);

    OpenDialog open;
    openDialog(dialog, open);
    if (QTest::currentTestFailed())
        return;
    const QString arrow = QStringLiteral(" → ");
    // Joined with arrows so a failed comparison prints both walks in a readable form.
    QCOMPARE(walk(open, Qt::Key_Tab, Qt::NoModifier).join(arrow), order.join(arrow));

    // The reverse walk starts from the same control, then visits the rest in reverse: for 日付, OK,
    // ＜＜, ＞＞, カレンダー it expects 日付, カレンダー, ＞＞, ＜＜, OK.
    QStringList backwards{order.first()};
    for (qsizetype i = order.size() - 1; i > 0; --i)
        backwards.append(order.at(i));
    QCOMPARE(walk(open, Qt::Key_Backtab, Qt::ShiftModifier).join(arrow), backwards.join(arrow));
}

void TestDialogKeyboard::returnAndEscape_data()
{
    QTest::addColumn<QString>("dialog");
    // The control given the focus first; empty for the one the dialog opens with.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("staysOpen");
    // The dialog did what its default button does.
    QTest::addColumn<bool>("acts");

    // Plain ints, because the key column is declared as int.
    const int ret = Qt::Key_Return;
    const int esc = Qt::Key_Escape;
    QTest::newRow("カレンダー: Return in the field takes the date") << "カレンダー" << "" << ret << false << true;
    QTest::newRow("カレンダー: Return on ＞＞ still presses OK") << "カレンダー" << "＞＞" << ret << false << true;
    QTest::newRow("カレンダー: Return on the month presses OK") << "カレンダー" << "カレンダー" << ret << false << true;
    QTest::newRow("カレンダー: Escape has no way out") << "カレンダー" << "" << esc << true << false;
    QTest::newRow("カレンダー: Escape on ＜＜ has no way out") << "カレンダー" << "＜＜" << esc << true << false;
    QTest::newRow("日付の変更: Return in the field presses neither button") << "日付の変更" << "" << ret << true << false;
    QTest::newRow("日付の変更: Return on OK does not press it") << "日付の変更" << "OK" << ret << true << false;
    QTest::newRow("日付の変更: Return on キャンセル does not press it") << "日付の変更" << "キャンセル" << ret << true << false;
    QTest::newRow("日付の変更: Escape in the field cancels nothing") << "日付の変更" << "" << esc << true << false;
    QTest::newRow("日付の変更: Escape on キャンセル cancels nothing") << "日付の変更" << "キャンセル" << esc << true << false;
    QTest::newRow("適用編集: Return in the description registers") << "適用編集" << "" << ret << true << true;
    QTest::newRow("適用編集: Return in the code registers") << "適用編集" << "番号" << ret << true << true;
    QTest::newRow("適用編集: Return on 終了 registers, it does not close") << "適用編集" << "終了" << ret << true << true;
    QTest::newRow("適用編集: Escape has no way out but 終了") << "適用編集" << "" << esc << true << false;
    QTest::newRow("書き出し: Return in the file field exports") << "書き出し" << "ファイル" << ret << false << true;
    QTest::newRow("書き出し: Return in a month exports") << "書き出し" << "" << ret << false << true;
    QTest::newRow("書き出し: Return on キャンセル cancels") << "書き出し" << "キャンセル" << ret << false << false;
    QTest::newRow("書き出し: Escape in a month cancels") << "書き出し" << "" << esc << false << false;
    QTest::newRow("書き出し: Escape in the file field cancels") << "書き出し" << "ファイル" << esc << false << false;
    QTest::newRow("検索: Return in a field searches and stays") << "検索" << "" << ret << true << true;
    QTest::newRow("検索: Return on 閉じる closes without a search") << "検索" << "閉じる" << ret << false << false;
    QTest::newRow("検索: Escape in a field closes") << "検索" << "" << esc << false << false;
    QTest::newRow("検索: Escape in a month closes") << "検索" << "期間から" << esc << false << false;
    QTest::newRow("以前の状態に戻す: Return on the list takes the chosen state") << "以前の状態に戻す" << "" << ret << false << true;
    QTest::newRow("以前の状態に戻す: Return on キャンセル cancels") << "以前の状態に戻す" << "キャンセル" << ret << false << false;
    QTest::newRow("以前の状態に戻す: Escape on the list cancels") << "以前の状態に戻す" << "" << esc << false << false;
    QTest::newRow("以前の状態に戻す: Escape on the month cancels") << "以前の状態に戻す" << "月" << esc << false << false;
    QTest::newRow("About: Return presses OK") << "About" << "" << ret << false << true;
    QTest::newRow("About: Escape closes it") << "About" << "" << esc << false << false;
}

void TestDialogKeyboard::returnAndEscape()
{
    QFETCH(QString, dialog);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, staysOpen);
    QFETCH(bool, acts);

    OpenDialog open;
    openDialog(dialog, open);
    if (QTest::currentTestFailed())
        return;
    if (!focus.isEmpty()) {
        QWidget *control = open.control(focus);
        QVERIFY2(control, qPrintable(focus));
        // The focus is moved directly, then checked by name, so a control that refused the focus
        // fails here and not at the key.
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(open.focused(), focus);
    }
    press(key);
    QCOMPARE(open.isOpen(), staysOpen);
    // The description editor's 100 for a close could never equal either value, so closing there
    // fails this check.
    QCOMPARE(open.acted, acts ? 1 : 0);
}

void TestDialogKeyboard::calendarDaysAreChosenWithTheArrows()
{
    OpenDialog open;
    openDialog(QStringLiteral("カレンダー"), open);
    if (QTest::currentTestFailed())
        return;
    auto *calendar = static_cast<CalendarDialog *>(open.dialog.data());
    // Today is 2001/09/03: the field, then four Tabs to the month.
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Tab);
    // From the date field, Tab goes to OK, ＜＜, ＞＞, then the month.
    QCOMPARE(open.focused(), QStringLiteral("カレンダー"));
    // Down moves one week, 09/03 to 09/10, and Left moves one day back to 09/09.
    press(Qt::Key_Down);
    QCOMPARE(calendar->m_dateEdit->text(), QStringLiteral("2001/09/10"));
    press(Qt::Key_Left);
    QCOMPARE(calendar->m_dateEdit->text(), QStringLiteral("2001/09/09"));
    // Two Ups move back two weeks, 09/09 to 09/02 to 08/26, and the month shown follows to August.
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    QCOMPARE(calendar->m_dateEdit->text(), QStringLiteral("2001/08/26"));
    QCOMPARE(calendar->m_calendar->month(), 8);
    // PageDown keeps the day and moves one month on, to 09/26; End then goes to the month's last
    // day, 09/30.
    press(Qt::Key_PageDown);
    QCOMPARE(calendar->m_dateEdit->text(), QStringLiteral("2001/09/26"));
    press(Qt::Key_End);
    QCOMPARE(calendar->m_dateEdit->text(), QStringLiteral("2001/09/30"));
    // Right from the 30th crosses into October, and the calendar turns to month 10.
    press(Qt::Key_Right);
    QCOMPARE(calendar->m_dateEdit->text(), QStringLiteral("2001/10/01"));
    QCOMPARE(calendar->m_calendar->month(), 10);

    QDate chosen;
    connect(calendar, &CalendarDialog::dateChosen, this, [&chosen](const QDate &date) { chosen = date; });
    // Return on the month presses OK, which reports the day that is chosen.
    press(Qt::Key_Return);
    QCOMPARE(chosen, QDate(2001, 10, 1));
}

void TestDialogKeyboard::descriptionRowsAreChosenWithUpAndDown()
{
    OpenDialog open;
    openDialog(QStringLiteral("適用編集"), open);
    if (QTest::currentTestFailed())
        return;
    auto *editor = static_cast<DescriptionEditor *>(open.dialog.data());
    editor->m_list->setFocus(Qt::TabFocusReason);
    // Row 1 was chosen when the editor opened; Down goes to row 2, whose cell is empty.
    press(Qt::Key_Down);
    QCOMPARE(editor->chosenRow(), 2);
    QCOMPARE(editor->m_descriptionEdit->text(), QString());
    // Back on row 1 the field shows the stored text, not the 通信費 typed before.
    press(Qt::Key_Up);
    QCOMPARE(editor->chosenRow(), 1);
    QCOMPARE(editor->m_descriptionEdit->text(), QStringLiteral("現金売上"));
    // Up on the first row stays there.
    press(Qt::Key_Up);
    QCOMPARE(editor->chosenRow(), 1);
    // More Downs than there are rows stop at the last row instead of going past it.
    for (int i = 0; i < DescriptionSheet::kRows + 5; ++i)
        press(Qt::Key_Down);
    QCOMPARE(editor->chosenRow(), DescriptionSheet::kRows);
    // The last row is in sight.
    QVERIFY(editor->m_list->topRow() + editor->m_list->lastScreenRow() >= DescriptionSheet::kRows);
}

QTEST_MAIN(TestDialogKeyboard)
#include "tst_dialogkeyboard.moc"
