/*
 * Tests how the accessibility layer from ControlAccessibility presents the painted buttons of
 * ButtonPanel and MonthCalendar. Helpers build an exposed panel or calendar, and the tests query
 * QAccessible for the control's interface and walk its button children. Each child is checked for
 * role, name, screen rectangle and press action. Pressing through the action on one panel is
 * compared, step by step, with a real mouse click on a twin panel. initTestCase installs the
 * interfaces and fixes the clock at 9:00 on 3 September 2001 before any test runs.
 */
#include "controls/ButtonPanel.h"
#include "controls/ControlAccessibility.h"
#include "controls/MonthCalendar.h"
#include "controls/geometry/ButtonPanelGeometry.h"
#include "platform/Clock.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Registers PressMode with the meta-type system, which QTest::addColumn and QFETCH need in order
// to carry it as a data column in pressActionDoesWhatAClickDoes_data.
Q_DECLARE_METATYPE(ButtonPanel::PressMode)

namespace {

// The account panel as the main window sets it up, with a few cells filled:
// (1,1) 現金, (1,2) empty, (1,3) the inert "***", (2,1) 普通預金, (2,2) 売上,
// (3,3) 雑費.
std::unique_ptr<ButtonPanel> accountPanel(ButtonPanel::PressMode mode = ButtonPanel::PressMode::Momentary)
{
    auto panel = std::make_unique<ButtonPanel>();
    panel->resize(1071, 408);
    panel->setGridSize(9, 15);
    panel->setPressMode(mode);
    // The tests expect a cell whose caption equals this text to yield no accessible button, as the
    // "***" placed at (1,3) below shows.
    panel->setInertCaption(QStringLiteral("***"));
    panel->setAccessibleName(QStringLiteral("勘定科目"));
    // Column first, then row, the same order that setCaption, cellRect and isPressed take.
    const struct { int c, r; const char *name; } cells[] = {
        {1, 1, "現金"}, {1, 3, "***"}, {2, 1, "普通預金"}, {2, 2, "売上"}, {3, 3, "雑費"}};
    for (const auto &cell : cells)
        panel->setCaption(cell.c, cell.r, QString::fromUtf8(cell.name));
    panel->show();
    // Waits until the window is mapped so cellRect and mapToGlobal give real screen positions; a
    // timeout only warns, and the later comparisons then report the failure.
    if (!QTest::qWaitForWindowExposed(panel.get()))
        qWarning("panel not exposed");
    return panel;
}

// Linear search over the children by accessible name. The first match wins, and nullptr comes back
// when none matches, which callers catch with QVERIFY.
QAccessibleInterface *childNamed(QAccessibleInterface *parent, const QString &name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(QAccessible::Name) == name)
            return parent->child(i);
    }
    return nullptr;
}

// Triggers the single press action the button advertises. If there is no action interface, QVERIFY
// records the failure but returns from this helper only, so the caller's checks still run.
void pressThroughAction(QAccessibleInterface *button)
{
    QVERIFY(button->actionInterface());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// A left press and release at the centre of a cell, in the panel's own coordinates, standing in
// for a user's click.
void clickWithMouse(ButtonPanel &panel, int column, int row)
{
    const QPoint at = panel.cellRect(column, row).center();
    QTest::mousePress(&panel, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, at);
}

// Which of the filled cells look pressed.
QList<bool> pressedLooks(const ButtonPanel &panel)
{
    // The fixed order (1,1), (2,1), (2,2), (3,3) lets two panels be compared as whole lists.
    return {panel.isPressed(1, 1), panel.isPressed(2, 1), panel.isPressed(2, 2), panel.isPressed(3, 3)};
}

// A calendar opened on the given month and exposed on screen, so that its day rectangles can be
// mapped to global coordinates.
std::unique_ptr<MonthCalendar> calendarOf(int year, int month)
{
    auto calendar = std::make_unique<MonthCalendar>();
    calendar->resize(472, 323);
    calendar->setTextSize(24);
    calendar->open();
    calendar->showMonth(year, month);
    calendar->show();
    if (!QTest::qWaitForWindowExposed(calendar.get()))
        qWarning("calendar not exposed");
    return calendar;
}

} // namespace

// Each test builds its own controls and lets the unique_ptr delete them at the end. Only the
// installed interfaces and the fixed clock are shared across tests.
class TestPaintedButtonsAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void panelButtonsAreTheCaptionedCellsColumnByColumn();
    void aPanelButtonLiesOverItsCell();
    void pressActionDoesWhatAClickDoes_data();
    void pressActionDoesWhatAClickDoes();
    void pressActionOnAHiddenPanelDoesNothing();
    void calendarDaysAreNamedByTheirFullDate_data();
    void calendarDaysAreNamedByTheirFullDate();
    void pressActionOnADayChoosesIt();
};

void TestPaintedButtonsAccessible::initTestCase()
{
    // Runs once before every test, so the interfaces the tests query are in place.
    ControlAccessibility::install();
    // Fixes today as 3 September 2001. The calendar tests rely on this: September 2001 is the
    // month opened, and day 3, child 2, is the one selected.
    Clock::setFixed(QDateTime(QDate(2001, 9, 3), QTime(9, 0)));
}

void TestPaintedButtonsAccessible::panelButtonsAreTheCaptionedCellsColumnByColumn()
{
    const std::unique_ptr<ButtonPanel> panel = accountPanel();
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(panel.get());
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("勘定科目"));
    QStringList names;
    // Children are expected in column-then-row order. Each one must be a Button whose parent and
    // index lead back to the group, and whose only action is press.
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface *button = group->child(i);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->parent(), group);
        QCOMPARE(group->indexOfChild(button), i);
        QCOMPARE(button->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        names.append(button->text(QAccessible::Name));
    }
    // The empty cell and the inert "***" are no buttons to a user.
    QCOMPARE(names, (QStringList{QStringLiteral("現金"), QStringLiteral("普通預金"), QStringLiteral("売上"),
                                 QStringLiteral("雑費")}));
    // A caption given later makes a button.
    panel->setCaption(4, 1, QStringLiteral("仮払金"));
    // Column 4 comes after every filled column, so the new button is appended as the fifth child,
    // at index 4.
    QCOMPARE(group->childCount(), 5);
    QCOMPARE(group->child(4)->text(QAccessible::Name), QStringLiteral("仮払金"));
}

void TestPaintedButtonsAccessible::aPanelButtonLiesOverItsCell()
{
    const std::unique_ptr<ButtonPanel> panel = accountPanel();
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(panel.get());
    QAccessibleInterface *sales = childNamed(group, QStringLiteral("売上"));
    QVERIFY(sales);
    // cellRect is in panel coordinates; shifting it by the panel's global origin gives the screen
    // rectangle that QAccessibleInterface::rect reports.
    const QRect onScreen = panel->cellRect(2, 2).translated(panel->mapToGlobal(QPoint(0, 0)));
    QCOMPARE(sales->rect(), onScreen);
    // childAt takes screen coordinates, so the cell centre must hit the same interface that
    // childNamed found.
    QCOMPARE(group->childAt(onScreen.center().x(), onScreen.center().y()), sales);
}

void TestPaintedButtonsAccessible::pressActionDoesWhatAClickDoes_data()
{
    // Each row runs the same click sequence under one PressMode; the row names give what the mouse
    // does, which the press action must copy.
    QTest::addColumn<ButtonPanel::PressMode>("mode");
    QTest::newRow("momentary: pressed, raised again, clicked") << ButtonPanel::PressMode::Momentary;
    QTest::newRow("one at a time: stays pressed, the one before raised") << ButtonPanel::PressMode::OneAtATime;
    QTest::newRow("toggle: each press turns it over") << ButtonPanel::PressMode::Toggle;
}

void TestPaintedButtonsAccessible::pressActionDoesWhatAClickDoes()
{
    QFETCH(ButtonPanel::PressMode, mode);
    // Two panels in the same mode: one is driven by the mouse, the other by the press action, so
    // every visible state can be compared after each step.
    const std::unique_ptr<ButtonPanel> clicked = accountPanel(mode);
    const std::unique_ptr<ButtonPanel> pressed = accountPanel(mode);
    QSignalSpy clicks(clicked.get(), &ButtonPanel::clicked);
    QSignalSpy presses(pressed.get(), &ButtonPanel::clicked);
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(pressed.get());
    // 普通預金, 雑費, then 普通預金 again, by mouse on one panel and by the
    // press action on the other.
    const struct { int c, r; const char *name; } steps[] = {{2, 1, "普通預金"}, {3, 3, "雑費"}, {2, 1, "普通預金"}};
    for (const auto &step : steps) {
        clickWithMouse(*clicked, step.c, step.r);
        QAccessibleInterface *button = childNamed(group, QString::fromUtf8(step.name));
        QVERIFY(button);
        pressThroughAction(button);
        QCOMPARE(pressedLooks(*pressed), pressedLooks(*clicked));
        // The button's accessible pressed state must follow the panel's own look for that cell.
        QCOMPARE(button->state().pressed, pressed->isPressed(step.c, step.r));
        QCOMPARE(presses.size(), clicks.size());
        // clicked carries the column and the row, so its last emission must name the cell just
        // pressed.
        QCOMPARE(presses.last(), (QList<QVariant>{step.c, step.r}));
        QCOMPARE(pressed->pressedCell(), clicked->pressedCell());
    }
}

void TestPaintedButtonsAccessible::pressActionOnAHiddenPanelDoesNothing()
{
    const std::unique_ptr<ButtonPanel> panel = accountPanel();
    QSignalSpy clicks(panel.get(), &ButtonPanel::clicked);
    QAccessibleInterface *cash = childNamed(QAccessible::queryAccessibleInterface(panel.get()), QStringLiteral("現金"));
    QVERIFY(cash);
    // Hiding the panel is expected to mark the button invisible and to turn its press action into
    // a no-op.
    panel->hide();
    QVERIFY(cash->state().invisible);
    pressThroughAction(cash);
    QCOMPARE(clicks.size(), 0);
    panel->show();
    // The same interface pointer taken before hiding works again once the panel is shown, giving
    // exactly one click.
    pressThroughAction(cash);
    QCOMPARE(clicks.size(), 1);
}

void TestPaintedButtonsAccessible::calendarDaysAreNamedByTheirFullDate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("monthName");
    // The rows cover a 30-day month, a common February and the leap February of 2024, so the child
    // count must follow the month's length.
    QTest::newRow("2001/09: 30 days") << 2001 << 9 << 30 << QStringLiteral("2001年9月");
    QTest::newRow("2001/02: 28 days") << 2001 << 2 << 28 << QStringLiteral("2001年2月");
    QTest::newRow("2024/02, a leap year: 29 days") << 2024 << 2 << 29 << QStringLiteral("2024年2月");
}

void TestPaintedButtonsAccessible::calendarDaysAreNamedByTheirFullDate()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QFETCH(QString, monthName);
    // Always opens on September 2001 and then pages to the row's month. The interface taken before
    // showMonth must therefore update its name and children rather than keep September's.
    const std::unique_ptr<MonthCalendar> calendar = calendarOf(2001, 9);
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(calendar.get());
    // Paged there from September, as the month buttons do.
    calendar->showMonth(year, month);
    QCOMPARE(shown->text(QAccessible::Name), monthName);
    QCOMPARE(shown->childCount(), days);
    for (int day = 1; day <= days; ++day) {
        // Day d is child d - 1: day 1 is child 0, and day 30 of September is child 29.
        QAccessibleInterface *button = shown->child(day - 1);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("%1年%2月%3日").arg(year).arg(month).arg(day));
        // Each day's rectangle is the layout's cell for that day, shifted by the widget's global
        // origin.
        QCOMPARE(button->rect(), calendar->layout().cellRect(day).translated(calendar->mapToGlobal(QPoint(0, 0))));
    }
    // There is no child one past the last day, for example child(30) in September.
    QCOMPARE(shown->child(days), nullptr);
}

void TestPaintedButtonsAccessible::pressActionOnADayChoosesIt()
{
    const std::unique_ptr<MonthCalendar> calendar = calendarOf(2001, 9);
    // dayClicked should fire once for each accepted press.
    QSignalSpy picked(calendar.get(), &MonthCalendar::dayClicked);
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(calendar.get());
    QVERIFY(shown->child(2)->state().selected); // today, the 3rd
    QAccessibleInterface *tenth = childNamed(shown, QStringLiteral("2001年9月10日"));
    QVERIFY(tenth);
    // Pressing the 10th through the action should choose it as a click would: day() becomes 10,
    // the selection moves off child 2 onto the 10th, and dayClicked fires once.
    pressThroughAction(tenth);
    QCOMPARE(calendar->day(), 10);
    QCOMPARE(picked.size(), 1);
    QVERIFY(tenth->state().selected);
    QVERIFY(!shown->child(2)->state().selected);
}

// Builds the application the widgets need and runs every private slot in declaration order.
QTEST_MAIN(TestPaintedButtonsAccessible)
#include "tst_paintedbuttonsaccessible.moc"
