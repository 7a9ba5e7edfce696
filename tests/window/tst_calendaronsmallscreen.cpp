#include "SlipWindowHarness.h"

#include "dialogs/CalendarDialog.h"
#include "window/SlipWindow.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// On a screen 640 × 480 (the test's screen, set in tests/CMakeLists.txt) the
// main window is smaller than its content, which scrolls; the calendar, whose
// "OK" is the only way out, must still stand whole on the screen.
class TestCalendarOnSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void calendarStandsWholeOnTheScreen_data();
    void calendarStandsWholeOnTheScreen();
};

void TestCalendarOnSmallScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 640, 480));
}

void TestCalendarOnSmallScreen::calendarStandsWholeOnTheScreen_data()
{
    QTest::addColumn<bool>("fromButton");
    QTest::addColumn<bool>("scrolled");

    QTest::newRow("at start, centred") << false << false;
    QTest::newRow("from カレンダー, at the main window's right edge") << true << false;
    QTest::newRow("from カレンダー with the content scrolled to its far corner") << true << true;
}

void TestCalendarOnSmallScreen::calendarStandsWholeOnTheScreen()
{
    QFETCH(bool, fromButton);
    QFETCH(bool, scrolled);

    SlipWindowHarness h;
    SlipWindow &w = h.open();
    auto *area = qobject_cast<QScrollArea *>(w.centralWidget());
    QVERIFY(area);
    QVERIFY(area->width() < 1114);
    if (fromButton) {
        QTest::mouseClick(qobject_cast<CalendarDialog *>(h.modals.last().data())->m_okButton, Qt::LeftButton);
        if (scrolled) {
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        }
        // The button is clicked where the user sees it, scrolled or not.
        QPushButton *calendarButton = button(w, QStringLiteral("カレンダー"));
        calendarButton->click();
        QCOMPARE(h.modals.size(), 2);
    }
    auto *calendar = qobject_cast<CalendarDialog *>(h.modals.last().data());
    QVERIFY(calendar);
    calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar));

    const QRect available = w.screen()->availableGeometry();
    QVERIFY2(available.contains(calendar->frameGeometry()),
             qPrintable(QStringLiteral("the calendar's frame %1,%2 %3×%4 leaves the screen")
                            .arg(calendar->frameGeometry().x())
                            .arg(calendar->frameGeometry().y())
                            .arg(calendar->frameGeometry().width())
                            .arg(calendar->frameGeometry().height())));
    const QRect ok(calendar->m_okButton->mapToGlobal(QPoint(0, 0)), calendar->m_okButton->size());
    QVERIFY(available.contains(ok));
    if (fromButton) {
        // As near the main window's right edge as the screen lets it stand.
        const int rightEdge = w.geometry().right() - 1;
        QVERIFY2(qAbs(calendar->geometry().right() - rightEdge) <= 10,
                 qPrintable(QStringLiteral("ends at %1, the window at %2")
                                .arg(calendar->geometry().right())
                                .arg(w.geometry().right())));
    }
}

QTEST_MAIN(TestCalendarOnSmallScreen)
#include "tst_calendaronsmallscreen.moc"
