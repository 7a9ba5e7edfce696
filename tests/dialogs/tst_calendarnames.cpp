/*
 * Checks the names a screen reader gets in the two date-choosing dialogs. Each dialog is built
 * while today is fixed at 3 September 2001. The test then compares the DateField's accessible
 * name, the names behind the arrow-captioned month buttons, and the MonthCalendar's name and day
 * count with the expected texts.
 */
#include "controls/ControlAccessibility.h"
#include "controls/DateField.h"
#include "controls/MonthCalendar.h"
#include "dialogs/CalendarDialog.h"
#include "dialogs/ChangeDateDialog.h"
#include "platform/Clock.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include <memory>

// The windows that choose a date, as a screen reader names their parts:
// the date field, the month buttons (whose captions are only arrows) and
// the month shown.
class TestCalendarNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void partsAreNamed_data();
    void partsAreNamed();
};

void TestCalendarNames::initTestCase()
{
    ControlAccessibility::install();
    // With today fixed, the calendar in each dialog opens on 2001年9月, which the last checks
    // expect.
    Clock::setFixed(QDateTime(QDate(2001, 9, 3), QTime(9, 0)));
}

// A null QDateTime undoes the fixed clock once all tests have run.
void TestCalendarNames::cleanupTestCase() { Clock::setFixed(QDateTime()); }

void TestCalendarNames::partsAreNamed_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("dateField");
    QTest::newRow("the calendar chooses the working date") << "calendar" << QStringLiteral("作業日");
    QTest::newRow("the change of date chooses a new date") << "change date" << QStringLiteral("新しい日付");
}

void TestCalendarNames::partsAreNamed()
{
    QFETCH(QString, dialog);
    QFETCH(QString, dateField);
    // Held as a QWidget so that one test body serves both dialog types, chosen by the data row.
    std::unique_ptr<QWidget> window;
    if (dialog == QLatin1String("calendar"))
        window = std::make_unique<CalendarDialog>();
    else
        window = std::make_unique<ChangeDateDialog>();
    // Keeps the window from deleting itself on close, so the unique_ptr stays its only owner and
    // deletes it once.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(window->findChild<DateField *>()->accessibleName(), dateField);
    QStringList monthButtons;
    // Each arrow caption is joined with its accessible name, and the list is then sorted, so the
    // check does not depend on the order findChildren returns.
    for (const QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("＜＜") || button->text() == QStringLiteral("＞＞"))
            monthButtons.append(button->text() + QLatin1Char('=') + button->accessibleName());
    }
    monthButtons.sort();
    QCOMPARE(monthButtons, (QStringList{QStringLiteral("＜＜=前の月"), QStringLiteral("＞＞=次の月")}));
    QAccessibleInterface *month = QAccessible::queryAccessibleInterface(window->findChild<MonthCalendar *>());
    QCOMPARE(month->text(QAccessible::Name), QStringLiteral("2001年9月"));
    // September 2001 has 30 days, one accessible child each.
    QCOMPARE(month->childCount(), 30);
}

QTEST_MAIN(TestCalendarNames)
#include "tst_calendarnames.moc"
