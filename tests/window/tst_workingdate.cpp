/*
 * Covers how the slip window picks its working date through the calendar dialog and loads that
 * date's slip. open() leaves a start-up calendar as the last harness modal; tests drive its date
 * field, month buttons and day cells, press OK and then read the working date, grid, totals and
 * folder. Rows of an output-slip file for the date are appended on load and the file is moved to a
 * done folder by a successful save. The window's calendar button saves first and opens a second
 * calendar when the save succeeds or the user agrees to leave an unwritable slip.
 */
#include "MessageTexts.h"
#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "controls/MonthCalendar.h"
#include "controls/DateField.h"
#include "controls/geometry/MonthLayout.h"
#include "controls/GridControl.h"
#include "dialogs/CalendarDialog.h"
#include "platform/Clock.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QDir>
#include <QTest>

using namespace MessageTexts;
using namespace SlipFixture;

namespace {
CalendarDialog *lastCalendar(SlipWindowHarness &h)
{
    // Null when no modal is open or the last one is not a CalendarDialog.
    return h.modals.isEmpty() ? nullptr : qobject_cast<CalendarDialog *>(h.modals.last().data());
}

void pressOk(CalendarDialog *calendar)
{
    QTest::mouseClick(calendar->m_okButton, Qt::LeftButton);
    // Deferred deletions are processed so that a QPointer to the dialog reads null once OK has
    // closed it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void clickDay(CalendarDialog *calendar, int day)
{
    // The click lands at the centre of the day's cell as the calendar's layout places it, in the
    // calendar widget's coordinates.
    const QPoint at = calendar->m_calendar->layout().cellRect(day).center();
    QTest::mouseClick(calendar->m_calendar, Qt::LeftButton, Qt::NoModifier, at);
}
} // namespace

class TestWorkingDate : public QObject
{
    Q_OBJECT

private slots:
    void startOpensTheCalendarCentredWithItsLayout();
    void okAtOnceLoadsTodaysSlip();
    void returnInTheDateFieldPressesOk();
    void pagingWithoutAClickKeepsTheFieldsDate();
    void clickedDayIsLoadedAndTheGridScrollsToTheTop();
    void dayThatDoesNotExistIsNotLoaded();
    void typedDateIsLoadedOrRefused_data();
    void typedDateIsLoadedOrRefused();
    void okAppendsTheOutputSlipsOfTheDate();
    void importedRowsThatCannotBeSavedLeaveTheirFileInTheOutputFolder();
    void outputSlipRewrittenAfterTheImportIsNotMovedBySave();
    void calendarButtonSavesThenOpensBelowItself();
    void calendarButtonKeepsASlipThatFailsItsCheck();
    void calendarButtonOpensAfterAQuestionWhenTheSlipCannotBeWritten_data();
    void calendarButtonOpensAfterAQuestionWhenTheSlipCannotBeWritten();
};

void TestWorkingDate::startOpensTheCalendarCentredWithItsLayout()
{
    SlipWindowHarness h;
    h.open();
    CalendarDialog *calendar = lastCalendar(h);
    QVERIFY(calendar);
    QCOMPARE(calendar->windowTitle(), QStringLiteral("カレンダー"));
    QCOMPARE(calendar->size(), QSize(512, 396));
    QCOMPARE(calendar->m_calendar->geometry(), QRect(20, 53, 472, 323));
    QCOMPARE(calendar->m_calendar->titleTextSize(), 48);
    // The harness date is 2001/09/03, and the field opens on it.
    QCOMPARE(calendar->m_dateEdit->text(), QStringLiteral("2001/09/03"));
    // Closing it any other way than "OK" leaves it open.
    calendar->reject();
    // reject() and close() both leave the dialog open; only OK closes it.
    QVERIFY(!calendar->close());
}

void TestWorkingDate::okAtOnceLoadsTodaysSlip()
{
    SlipWindowHarness h;
    // Two records of 09/03 and one of 09/01 in the month file; only the 09/03 ones load, in file
    // order.
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"),
                       simpleRecord("2001/09/03", "a") + simpleRecord("2001/09/01", "x")
                           + simpleRecord("2001/09/03", "b"));
    SlipWindow &w = h.open();
    // The window's own date field is set elsewhere; OK still loads the calendar's date.
    dateField(w)->setDate(QDate(1999, 9, 3));
    putRow(w, 7, {.description = QStringLiteral("leftover")});
    QPointer<CalendarDialog> calendar = lastCalendar(h);
    pressOk(calendar);
    QVERIFY(calendar.isNull());
    QCOMPARE(workingDate(w), QStringLiteral("2001/09/03"));
    QCOMPARE(grid(w)->cell(1, 3), QStringLiteral("a"));
    QCOMPARE(grid(w)->cell(2, 3), QStringLiteral("b"));
    QCOMPARE(grid(w)->cell(3, 3), QString());
    // Loading replaces the grid, so the leftover in row 7 is cleared.
    QCOMPARE(grid(w)->cell(7, 3), QString());
    // Two records give 2,000 on each side, 1,000 per record.
    QCOMPARE(debitTotal(w)->text(), QStringLiteral("2,000"));
    QCOMPARE(creditTotal(w)->text(), QStringLiteral("2,000"));
}

void TestWorkingDate::returnInTheDateFieldPressesOk()
{
    SlipWindowHarness h;
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"),
                       simpleRecord("2001/09/03", "a") + simpleRecord("2001/09/04", "b"));
    SlipWindow &w = h.open();
    QPointer<CalendarDialog> calendar = lastCalendar(h);
    // The keyboard alone: up steps the day, Return is the default "OK" (of
    // a window on screen, as the desktop shows it).
    calendar->show();
    // Up steps the day from 03 to 04.
    QTest::keyClick(calendar->m_dateEdit, Qt::Key_Up);
    QTest::keyClick(calendar->m_dateEdit, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(calendar.isNull());
    QCOMPARE(workingDate(w), QStringLiteral("2001/09/04"));
    QCOMPARE(grid(w)->cell(1, 3), QStringLiteral("b"));
}

void TestWorkingDate::pagingWithoutAClickKeepsTheFieldsDate()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    CalendarDialog *calendar = lastCalendar(h);
    // Two clicks page September to November, one back gives October.
    QTest::mouseClick(calendar->m_nextMonthButton, Qt::LeftButton);
    QTest::mouseClick(calendar->m_nextMonthButton, Qt::LeftButton);
    QCOMPARE(calendar->m_calendar->month(), 11);
    QTest::mouseClick(calendar->m_previousMonthButton, Qt::LeftButton);
    QCOMPARE(calendar->m_calendar->month(), 10);
    pressOk(calendar);
    // Paging without clicking a day leaves the date field, so OK loads 2001/09/03.
    QCOMPARE(workingDate(w), QStringLiteral("2001/09/03"));
}

void TestWorkingDate::clickedDayIsLoadedAndTheGridScrollsToTheTop()
{
    // A fixed clock in February 2024, a leap year, so day 29 exists.
    SlipWindowHarness h(QDateTime(QDate(2024, 2, 10), QTime(12, 0)));
    h.folder.writeFile(QStringLiteral("振替伝票データ:2024:振伝2024/02"), simpleRecord("2024/02/29", "leap"));
    SlipWindow &w = h.open();
    // The grid is scrolled away so that the return to its top after loading can be seen.
    gridScrollBar(w)->setValue(40);
    CalendarDialog *calendar = lastCalendar(h);
    clickDay(calendar, 29);
    QCOMPARE(calendar->m_dateEdit->text(), QStringLiteral("2024/02/29"));
    pressOk(calendar);
    QCOMPARE(workingDate(w), QStringLiteral("2024/02/29"));
    QCOMPARE(grid(w)->cell(1, 3), QStringLiteral("leap"));
    QCOMPARE(gridScrollBar(w)->value(), 1);
    QCOMPARE(grid(w)->topRow(), 1);
}

void TestWorkingDate::dayThatDoesNotExistIsNotLoaded()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    QPointer<CalendarDialog> calendar = lastCalendar(h);
    // The field shows a day September does not have.
    calendar->m_dateEdit->setDate(2001, 9, 31);
    QCOMPARE(calendar->m_dateEdit->text(), QStringLiteral("2001/09/31"));
    putRow(w, 1, {.description = QStringLiteral("kept")});
    pressOk(calendar);
    // OK refuses it with one message, the dialog stays open and the grid keeps its row.
    QVERIFY(!calendar.isNull());
    QCOMPARE(h.recorder.messages.size(), 1);
    QCOMPARE(grid(w)->cell(1, 3), QStringLiteral("kept"));
}

void TestWorkingDate::typedDateIsLoadedOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("workingDate");
    QTest::addColumn<QString>("firstDescription");
    QTest::addColumn<QStringList>("messages");

    // After Right the typed digits fill year, month and day: "20010910" gives 2001/09/10 and its
    // record "tenth".
    QTest::newRow("2001/09/10 typed is loaded") << "20010910" << "2001/09/10" << "tenth" << QStringList();
    QTest::newRow("2001/02/30 typed is refused and the calendar stays open")
        << "20010230" << "2001/09/03" << QString()
        << QStringList{QStringLiteral("2001年2月30日という日はありません。") + QChar(13)
                       + QStringLiteral("2001年2月は28日までです。")};
}

void TestWorkingDate::typedDateIsLoadedOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, workingDate);
    QFETCH(QString, firstDescription);
    QFETCH(QStringList, messages);

    SlipWindowHarness h;
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"),
                       simpleRecord("2001/09/03", "third") + simpleRecord("2001/09/10", "tenth"));
    SlipWindow &w = h.open();
    QPointer<CalendarDialog> calendar = lastCalendar(h);
    // The field opens with the day chosen; the right arrow wraps to the year.
    QTest::keyClick(calendar->m_dateEdit, Qt::Key_Right);
    QTest::keyClicks(calendar->m_dateEdit, typed);
    pressOk(calendar);
    QCOMPARE(h.recorder.messages, messages);
    // The dialog has closed exactly when there is no message.
    QCOMPARE(calendar.isNull(), messages.isEmpty());
    // Each refusal beeps once.
    QCOMPARE(h.recorder.beeps, messages.size());
    QCOMPARE(SlipWindowParts::workingDate(w), workingDate);
    QCOMPARE(grid(w)->cell(1, 3), firstDescription);
}

void TestWorkingDate::okAppendsTheOutputSlipsOfTheDate()
{
    SlipWindowHarness h;
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"), simpleRecord("2001/09/03", "saved"));
    // The output file holds two 09/03 records and one 09/04 record; only the 09/03 ones are
    // appended after the saved row.
    const QByteArray output = simpleRecord("2001/09/03", "in1") + simpleRecord("2001/09/04", "other")
        + simpleRecord("2001/09/03", "in2");
    h.folder.writeFile(QStringLiteral("出力された振替伝票:振替伝票2001/09/03"), output);
    SlipWindow &w = h.open();
    pressOk(lastCalendar(h));
    QCOMPARE(grid(w)->cell(1, 3), QStringLiteral("saved"));
    QCOMPARE(grid(w)->cell(2, 3), QStringLiteral("in1"));
    QCOMPARE(grid(w)->cell(3, 3), QStringLiteral("in2"));
    QCOMPARE(grid(w)->cell(4, 3), QString());
    // Three records of 1,000.
    QCOMPARE(debitTotal(w)->text(), QStringLiteral("3,000"));
    // Loading writes a copy of the output file under the copy folder.
    QCOMPARE(h.folder.readFile(QStringLiteral("出力された振替伝票（コピー）:振替伝票2001/09/03-3/957R")), output);
    // Until the rows are saved the output slip stays where it can be imported again.
    QCOMPARE(h.folder.readFile(QStringLiteral("出力された振替伝票:振替伝票2001/09/03")), output);
    QVERIFY(!h.folder.exists(QStringLiteral("出力された振替伝票（済）:振替伝票2001/09/03-3/957R")));
    // The imported rows are on screen and not in the month file yet.
    QVERIFY(!w.session().isSaved());
    QVERIFY(w.save());
    // After the save the month file holds all three rows: 3 × 160 bytes.
    QCOMPARE(h.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/09")).size(), 3 * 160);
    // The save moves the output file to the done folder.
    QVERIFY(!h.folder.exists(QStringLiteral("出力された振替伝票:振替伝票2001/09/03")));
    QCOMPARE(h.folder.readFile(QStringLiteral("出力された振替伝票（済）:振替伝票2001/09/03-3/957R")), output);
    QCOMPARE(h.recorder.messages, QStringList());
}

void TestWorkingDate::importedRowsThatCannotBeSavedLeaveTheirFileInTheOutputFolder()
{
    SlipWindowHarness h;
    const QByteArray output = simpleRecord("2001/09/03", "in1");
    h.folder.writeFile(QStringLiteral("出力された振替伝票:振替伝票2001/09/03"), output);
    // A cut month file: the save is refused unless the user sets it aside.
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"), simpleRecord("2001/09/01", "old").left(100));
    SlipWindow &w = h.open();
    pressOk(lastCalendar(h));
    QCOMPARE(grid(w)->cell(1, 3), QStringLiteral("in1"));
    h.recorder.messages.clear();

    // Asked when the date opened, and again at the save; no both times.
    QVERIFY(!w.save());
    QCOMPARE(h.recorder.questions.size(), 2);
    // The refused save leaves the output file in place and writes no done copy.
    QCOMPARE(h.folder.readFile(QStringLiteral("出力された振替伝票:振替伝票2001/09/03")), output);
    QVERIFY(!h.folder.exists(QStringLiteral("出力された振替伝票（済）:振替伝票2001/09/03-3/957R")));

    // Leaving the date without saving keeps the file for the next import.
    Clock::setFixed(QDateTime(QDate(2001, 9, 3), QTime(10, 0, 0)));
    w.openDate(QDate(2001, 9, 3));
    // Reopening the date imports the kept file again.
    QCOMPARE(grid(w)->cell(1, 3), QStringLiteral("in1"));
}

void TestWorkingDate::outputSlipRewrittenAfterTheImportIsNotMovedBySave()
{
    SlipWindowHarness h;
    const QString outputFile = QStringLiteral("出力された振替伝票:振替伝票2001/09/03");
    h.folder.writeFile(outputFile, simpleRecord("2001/09/03", "in1"));
    SlipWindow &w = h.open();
    pressOk(lastCalendar(h));
    QCOMPARE(grid(w)->cell(1, 3), QStringLiteral("in1"));
    // The other program adds a record after the import read the file.
    const QByteArray rewritten = simpleRecord("2001/09/03", "in1") + simpleRecord("2001/09/03", "in2");
    // The output file changes after the import read it.
    h.folder.writeFile(outputFile, rewritten);

    QVERIFY(!w.save());
    QCOMPARE(h.recorder.messages.size(), 1);
    // The save is refused with one message and touches neither the output file nor the month file.
    QCOMPARE(h.folder.readFile(outputFile), rewritten);
    QVERIFY(!h.folder.exists(QStringLiteral("振替伝票データ:2001:振伝2001/09")));
}

void TestWorkingDate::calendarButtonSavesThenOpensBelowItself()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    pressOk(lastCalendar(h));
    // A balanced row, so the button's save succeeds.
    putRow(w, 1, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = kCash,
                 .description = QStringLiteral("入金"), .creditTitle = kSales,
                 .creditAmount = QStringLiteral("        1,000")});
    QTest::mouseClick(button(w, QStringLiteral("カレンダー")), Qt::LeftButton);
    // The button saved the row as one 160-byte record before opening the calendar.
    QCOMPARE(h.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/09")).size(), 160);
    CalendarDialog *calendar = lastCalendar(h);
    QVERIFY(calendar);
    QCOMPARE(h.modals.size(), 2);
    const QPoint content = w.centralWidget()->mapToGlobal(QPoint(0, 0));
    // Placed below the button, measured from the central widget's origin: (222, 50).
    QCOMPARE(calendar->pos(), content + QPoint(221 + 1, 17 + 32 + 1));
}

void TestWorkingDate::calendarButtonKeepsASlipThatFailsItsCheck()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    pressOk(lastCalendar(h));
    // Debit with no credit: the check fails as unbalanced.
    putRow(w, 1, {.debitAmount = QStringLiteral("        1,000"), .description = QStringLiteral("入金")});
    QTest::mouseClick(button(w, QStringLiteral("カレンダー")), Qt::LeftButton);
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.recorder.messages.first().startsWith(kUnbalanced));
    // No second calendar opens and the row stays unsaved.
    QCOMPARE(h.modals.size(), 1);
    QCOMPARE(grid(w)->cell(1, 1), QStringLiteral("        1,000"));
    QVERIFY(!w.session().isSaved());
}

void TestWorkingDate::calendarButtonOpensAfterAQuestionWhenTheSlipCannotBeWritten_data()
{
    QTest::addColumn<bool>("answer");
    // Yes opens another date without saving; no stays with the slip.
    QTest::newRow("open another date without saving") << true;
    QTest::newRow("stay with the slip") << false;
}

void TestWorkingDate::calendarButtonOpensAfterAQuestionWhenTheSlipCannotBeWritten()
{
    QFETCH(bool, answer);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    pressOk(lastCalendar(h));
    // A file where the year folder should be: nothing can be saved for 2001.
    QDir(h.folder.diskPath(QStringLiteral("振替伝票データ:2001"))).removeRecursively();
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001"), "not a folder");
    putRow(w, 1, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = QStringLiteral("現金"),
                 .description = QStringLiteral("入金"), .creditTitle = QStringLiteral("売上"),
                 .creditAmount = QStringLiteral("        1,000")});
    // The recorder answers the question with this value.
    h.recorder.answers = {answer};
    QTest::mouseClick(button(w, QStringLiteral("カレンダー")), Qt::LeftButton);
    QCOMPARE(h.recorder.messages.size(), 1);
    QCOMPARE(h.recorder.questions.size(), 1);
    QVERIFY(h.recorder.questions.first().contains(QStringLiteral("保存しないで別の日付を開きますか")));
    // A second calendar opens on yes only.
    QCOMPARE(h.modals.size(), answer ? 2 : 1);
}

QTEST_MAIN(TestWorkingDate)
#include "tst_workingdate.moc"
