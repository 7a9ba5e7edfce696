/*
 * Tests DateField, a field that shows a date as yyyy/MM/dd and keeps one part (year, month or day)
 * selected. Clock::setFixed pins today so a new field opens on a known date. setDate sets the
 * numbers and the part together. numbers reads the stored date without padding, which tells it
 * apart from the padded text. Arrow keys, typed digits, caret moves, clicks and focus changes
 * drive the field. The tests then compare its text, its selected part and selection, its beeps and
 * the entered signal.
 */
#include "controls/DateField.h"
#include "platform/Clock.h"

#include "TestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

using Part = DateField::Part;

// 2024 is a leap year, and the Up/Down rows start from its February 29.
const QDateTime kNow(QDate(2024, 3, 15), QTime(9, 30));

void setDate(DateField &field, int year, int month, int day, Part part)
{
    field.setDate(year, month, day);
    field.setSelectedPart(part);
}

// Unpadded numbers, so 2024/03/15 gives "2024-3-15". This checks the stored date separately from
// the padded text.
QString numbers(const DateField &field)
{
    const QDate date = field.date();
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

// The x of the point where a click puts the caret at position pos.
int xForCaret(DateField &field, int pos)
{
    // Scans each x at mid-height until cursorPositionAt returns pos, so the click test does not
    // depend on font metrics.
    for (int x = 0; x < field.width(); ++x)
        if (field.cursorPositionAt(QPoint(x, field.height() / 2)) == pos)
            return x;
    // No x in the field's width puts the caret at pos. The caller checks for this.
    return -1;
}

} // namespace

class TestDateField : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOnTodayWithDaySelected();
    void redrawPadsYearMonthAndDay_data();
    void redrawPadsYearMonthAndDay();
    void leftAndRightArrowsChooseThePart_data();
    void leftAndRightArrowsChooseThePart();
    void upAndDownArrowsStepTheChosenPart_data();
    void upAndDownArrowsStepTheChosenPart();
    void nonDigitKeysLeaveTextAsRedrawn_data();
    void nonDigitKeysLeaveTextAsRedrawn();
    void returnAndEnterGoOnToTheWindow_data();
    void returnAndEnterGoOnToTheWindow();
    void typedDigitsSetTheChosenPart_data();
    void typedDigitsSetTheChosenPart();
    void digitKeysBypassTheInputMethod();
    void readOnlyFieldDoesNotStep_data();
    void readOnlyFieldDoesNotStep();
    void caretPositionChoosesThePart_data();
    void caretPositionChoosesThePart();
    void clickAtPosition4SelectsMonth();
    void focusGainedRedrawsKeepsPartAndRaisesEnterField();
};

// Runs once before every slot, so a newly built field opens on 2024/03/15.
void TestDateField::initTestCase() { Clock::setFixed(kNow); }

void TestDateField::opensOnTodayWithDaySelected()
{
    DateField field;
    QCOMPARE(numbers(field), QStringLiteral("2024-3-15"));
    QCOMPARE(field.text(), QStringLiteral("2024/03/15"));
    QCOMPARE(field.selectedPart(), Part::Day);
    // The day begins at 8, after "2024/" (5 characters) and "03/" (3).
    QCOMPARE(field.selectionStart(), 8);
    QCOMPARE(field.selectedText(), QStringLiteral("15"));
}

void TestDateField::redrawPadsYearMonthAndDay_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");

    // The year is padded to four digits, the month and day to two.
    QTest::newRow("year 5 shows as 0005") << 5 << 1 << 2 << "0005/01/02";
    QTest::newRow("2001/09/03") << 2001 << 9 << 3 << "2001/09/03";
    QTest::newRow("2100/12/31") << 2100 << 12 << 31 << "2100/12/31";
}

void TestDateField::redrawPadsYearMonthAndDay()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, text);

    DateField field;
    setDate(field, year, month, day, Part::Year);
    QCOMPARE(field.text(), text);
    // Part::Year selects the first four characters of the padded text.
    QCOMPARE(field.selectedText(), text.left(4));
}

void TestDateField::leftAndRightArrowsChooseThePart_data()
{
    QTest::addColumn<Part>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Part>("to");
    QTest::addColumn<QString>("selected");

    // Right and Left cycle through the three parts and wrap at both ends.
    QTest::newRow("right from day wraps to year") << Part::Day << int(Qt::Key_Right) << Part::Year << "2024";
    QTest::newRow("right from year selects month") << Part::Year << int(Qt::Key_Right) << Part::Month << "03";
    QTest::newRow("right from month selects day") << Part::Month << int(Qt::Key_Right) << Part::Day << "15";
    QTest::newRow("left from year wraps to day") << Part::Year << int(Qt::Key_Left) << Part::Day << "15";
    QTest::newRow("left from day selects month") << Part::Day << int(Qt::Key_Left) << Part::Month << "03";
    QTest::newRow("left from month selects year") << Part::Month << int(Qt::Key_Left) << Part::Year << "2024";
}

void TestDateField::leftAndRightArrowsChooseThePart()
{
    QFETCH(Part, from);
    QFETCH(int, key);
    QFETCH(Part, to);
    QFETCH(QString, selected);

    DateField field;
    setDate(field, 2024, 3, 15, from);
    QTest::keyClick(&field, Qt::Key(key));
    QCOMPARE(field.selectedPart(), to);
    QCOMPARE(field.selectedText(), selected);
    QCOMPARE(field.text(), QStringLiteral("2024/03/15"));
}

void TestDateField::upAndDownArrowsStepTheChosenPart_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<Part>("part");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    // One row for each key on each part. The stepping itself, every carry,
    // clamp and bound, is tested in tst_datesteps; each row here starts
    // where a carry or a clamped day shows, so that it tells the field steps
    // with the date steps and not by adding one to the part.
    QTest::newRow("up on the day: day up 2024/12/31 = 2025/01/01")
        << "2024/12/31" << Part::Day << int(Qt::Key_Up) << "2025/01/01";
    QTest::newRow("down on the day: day down 2024/03/01 = 2024/02/29")
        << "2024/03/01" << Part::Day << int(Qt::Key_Down) << "2024/02/29";
    QTest::newRow("up on the month: month up 2024/12/15 = 2025/01/15")
        << "2024/12/15" << Part::Month << int(Qt::Key_Up) << "2025/01/15";
    QTest::newRow("down on the month: month down 2024/03/31 = 2024/02/29")
        << "2024/03/31" << Part::Month << int(Qt::Key_Down) << "2024/02/29";
    QTest::newRow("up on the year: year up 2024/02/29 = 2025/02/28")
        << "2024/02/29" << Part::Year << int(Qt::Key_Up) << "2025/02/28";
    QTest::newRow("down on the year: year down 2024/02/29 = 2023/02/28")
        << "2024/02/29" << Part::Year << int(Qt::Key_Down) << "2023/02/28";
}

// Checks the new date twice, in the padded text and through date(). The part stays selected after
// the step.
void TestDateField::upAndDownArrowsStepTheChosenPart()
{
    QFETCH(QString, from);
    QFETCH(Part, part);
    QFETCH(int, key);
    QFETCH(QString, to);

    DateField field;
    // from is parsed as yyyy/MM/dd, so each row's dates must keep that form.
    const QStringList parts = from.split(u'/');
    setDate(field, parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), part);
    QTest::keyClick(&field, Qt::Key(key));
    QCOMPARE(field.text(), to);
    QCOMPARE(field.date().toString(QStringLiteral("yyyy/MM/dd")), to);
    QCOMPARE(field.selectedPart(), part);
    // Year, month and day begin at 0, 5 and 8 in the padded text, with widths 4, 2 and 2.
    const int start = part == Part::Year ? 0 : part == Part::Month ? 5 : 8;
    QCOMPARE(field.selectionStart(), start);
    QCOMPARE(field.selectedText(), to.mid(start, part == Part::Year ? 4 : 2));
}

// Each row is a key the field consumes without changing the date or the selection.
void TestDateField::nonDigitKeysLeaveTextAsRedrawn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b";
    QTest::newRow("delete") << int(Qt::Key_Delete) << "\x7f";
    QTest::newRow("tab") << int(Qt::Key_Tab) << "\t";
    QTest::newRow("home, no text") << int(Qt::Key_Home) << QString();
    QTest::newRow("letter a") << int(Qt::Key_A) << "a";
    QTest::newRow("slash") << int(Qt::Key_Slash) << "/";
    QTest::newRow("space") << int(Qt::Key_Space) << " ";
    // The full-width "１" is not taken as a digit, so the field stays on 03 instead of typing month
    // 1.
    QTest::newRow("full-width digit") << int(Qt::Key_unknown) << QStringLiteral("１");
}

void TestDateField::nonDigitKeysLeaveTextAsRedrawn()
{
    QFETCH(int, key);
    QFETCH(QString, text);

    DateField field;
    setDate(field, 2024, 3, 15, Part::Month);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &press);
    // The key is accepted, so it goes no further than the field even though nothing changes.
    QVERIFY(press.isAccepted());
    QCOMPARE(field.text(), QStringLiteral("2024/03/15"));
    QCOMPARE(numbers(field), QStringLiteral("2024-3-15"));
    QCOMPARE(field.selectedText(), QStringLiteral("03"));
}

void TestDateField::returnAndEnterGoOnToTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("return") << int(Qt::Key_Return) << "\r";
    QTest::newRow("enter") << int(Qt::Key_Enter) << "\r";
}

void TestDateField::returnAndEnterGoOnToTheWindow()
{
    QFETCH(int, key);
    QFETCH(QString, text);

    DateField field;
    setDate(field, 2024, 3, 15, Part::Month);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &press);
    // Not consumed: the window's default button takes the key.
    QVERIFY(!press.isAccepted());
    QCOMPARE(field.text(), QStringLiteral("2024/03/15"));
    QCOMPARE(numbers(field), QStringLiteral("2024-3-15"));
    QCOMPARE(field.selectedText(), QStringLiteral("03"));
}

// Each row starts on the part "from" of 2024/03/15 and types the keys one by one. It lists the
// text, the part selected afterwards and the number of beeps.
void TestDateField::typedDigitsSetTheChosenPart_data()
{
    QTest::addColumn<Part>("from");
    // Typed key by key: digits, and "<" or ">" for the left and right arrows.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Part>("to");
    QTest::addColumn<int>("beeps");

    // Each part moves on to the next once full. From the year, eight digits fill year, month and
    // day and leave the day selected.
    QTest::newRow("2001/09/10 typed from the year")
        << Part::Year << "20010910" << "2001/09/10" << Part::Day << 0;
    // 2001/02/30 is shown as typed, since the typed day is not checked against the month.
    QTest::newRow("2001/02/30 typed from the year: the day is not checked against the month")
        << Part::Year << "20010230" << "2001/02/30" << Part::Day << 0;
    // A partial year is shown padded. "2" then "20" gives 0020 while the year stays selected.
    QTest::newRow("a year shows as typed so far: 2, 20")
        << Part::Year << "20" << "0020/03/15" << Part::Year << 0;
    QTest::newRow("month 1 waits for a second digit") << Part::Month << "1" << "2024/01/15" << Part::Month << 0;
    QTest::newRow("month 12 goes on to the day") << Part::Month << "12" << "2024/12/15" << Part::Day << 0;
    // No month begins with 7, so the single digit is complete and the day is selected at once.
    QTest::newRow("month 7 goes on to the day at once") << Part::Month << "7" << "2024/07/15" << Part::Day << 0;
    QTest::newRow("month 0 then 7") << Part::Month << "07" << "2024/07/15" << Part::Day << 0;
    // The 1 shows as 01. The 3 would make 13, so it is refused with a beep and the month waits for
    // another digit.
    QTest::newRow("month 13 refuses the 3 with a beep") << Part::Month << "13" << "2024/01/15" << Part::Month << 1;
    // After the refused 3 the 1 is still pending, so 0 completes month 10.
    QTest::newRow("month 1, refused 3, then 0 makes 10")
        << Part::Month << "130" << "2024/10/15" << Part::Day << 1;
    QTest::newRow("day 3 waits for 30 or 31") << Part::Day << "3" << "2024/03/03" << Part::Day << 0;
    QTest::newRow("day 31 stays on the day") << Part::Day << "31" << "2024/03/31" << Part::Day << 0;
    // 31 fills the day. The 5 then starts a new day, 05, instead of being refused.
    QTest::newRow("a digit after a full day begins it again") << Part::Day << "315" << "2024/03/05" << Part::Day << 0;
    // The 3 shows as 03 and waits. The 2 would make 32, so it beeps and leaves 03.
    QTest::newRow("day 32 refuses the 2 with a beep") << Part::Day << "32" << "2024/03/03" << Part::Day << 1;
    // The 1 is kept as year 0001, while 18 is refused. The row's name gives the reason as no year
    // before 1920.
    QTest::newRow("year 1 then 8 refused: no year before 1920")
        << Part::Year << "18" << "0001/03/15" << Part::Year << 1;
    // A leading 0 cannot begin a year, so the date stays 2024 and the field beeps.
    QTest::newRow("year 0 refused first") << Part::Year << "0" << "2024/03/15" << Part::Year << 1;
    // Leaving the month with Right and coming back with Left drops the pending 1. The 2 then
    // starts again as month 02 and moves on to the day.
    QTest::newRow("choosing the part again begins its typing again: 1, right, left, 2 is month 02")
        << Part::Month << "1><2" << "2024/02/15" << Part::Day << 0;
    // The Right arrow keeps the partial year 0019. The 5 is typed as a month and moves on to the
    // day.
    QTest::newRow("an arrow after a partial year leaves it as typed")
        << Part::Year << "19>5" << "0019/05/15" << Part::Day << 0;
}

void TestDateField::typedDigitsSetTheChosenPart()
{
    QFETCH(Part, from);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(Part, to);
    QFETCH(int, beeps);

    MessageRecorder recorder;
    DateField field;
    setDate(field, 2024, 3, 15, from);
    // Keys are sent by QTest::keyClick, so each digit carries its key code as well as its text.
    for (const QChar key : keys) {
        if (key == u'<')
            QTest::keyClick(&field, Qt::Key_Left);
        else if (key == u'>')
            QTest::keyClick(&field, Qt::Key_Right);
        else
            QTest::keyClick(&field, key.toLatin1());
    }
    // The text is redrawn from the numbers after every key.
    QCOMPARE(field.text(), text);
    QCOMPARE(field.selectedPart(), to);
    const int start = to == Part::Year ? 0 : to == Part::Month ? 5 : 8;
    QCOMPARE(field.selectedText(), text.mid(start, to == Part::Year ? 4 : 2));
    QCOMPARE(recorder.beeps, beeps);
    // No refusal in these rows may open a message. Refused digits only beep.
    QVERIFY(recorder.messages.isEmpty());
}

void TestDateField::digitKeysBypassTheInputMethod()
{
    // With a Japanese input method on, the platform gives the keys of a
    // field that takes input methods to the method, which turns "1" into a
    // full-width composition the field would never take as a digit.
    DateField field;
    // The field reports input methods off from the start.
    QVERIFY(!field.inputMethodQuery(Qt::ImEnabled).toBool());
    // Toggling read-only off and on must not switch input-method support back on. The query below
    // checks this through the event path as well.
    field.setReadOnly(true);
    field.setReadOnly(false);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(&field, &query);
    QVERIFY(!query.value(Qt::ImEnabled).toBool());
}

// Each row is a key that would change the date on an editable field.
void TestDateField::readOnlyFieldDoesNotStep_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("up") << int(Qt::Key_Up);
    QTest::newRow("down") << int(Qt::Key_Down);
    QTest::newRow("digit") << int(Qt::Key_1);
}

void TestDateField::readOnlyFieldDoesNotStep()
{
    QFETCH(int, key);

    DateField field;
    field.setReadOnly(true);
    for (Part part : {Part::Year, Part::Month, Part::Day}) {
        // 2024/12/31 makes a day or month step carry into the next year, so any step on any part
        // would show in the text.
        setDate(field, 2024, 12, 31, part);
        QTest::keyClick(&field, Qt::Key(key));
        QCOMPARE(numbers(field), QStringLiteral("2024-12-31"));
        QCOMPARE(field.text(), QStringLiteral("2024/12/31"));
    }
}

// Each row puts the caret at a position in "2024/03/15" and names the part that gets selected.
void TestDateField::caretPositionChoosesThePart_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<Part>("part");
    QTest::addColumn<QString>("selected");

    QTest::newRow("caret 0 selects year") << 0 << Part::Year << "2024";
    QTest::newRow("caret 3 selects year") << 3 << Part::Year << "2024";
    // Position 4 lies between the year digits and the slash, and still selects the month.
    QTest::newRow("caret 4, after the year digits, selects month") << 4 << Part::Month << "03";
    QTest::newRow("caret 7 selects month") << 7 << Part::Month << "03";
    QTest::newRow("caret 8 selects day") << 8 << Part::Day << "15";
    QTest::newRow("caret 10 selects day") << 10 << Part::Day << "15";
}

void TestDateField::caretPositionChoosesThePart()
{
    QFETCH(int, caret);
    QFETCH(Part, part);
    QFETCH(QString, selected);

    // Every starting part must give the same result, so the caret alone decides the part.
    for (Part from : {Part::Year, Part::Month, Part::Day}) {
        DateField field;
        setDate(field, 2024, 3, 15, from);
        field.setCursorPosition(caret);
        QCOMPARE(field.selectedPart(), part);
        QCOMPARE(field.selectedText(), selected);
        QCOMPARE(field.text(), QStringLiteral("2024/03/15"));
    }
}

// Needs a visible widget, so that cursorPositionAt and mouse clicks use its real layout.
void TestDateField::clickAtPosition4SelectsMonth()
{
    DateField field;
    field.resize(120, 24);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    setDate(field, 2024, 3, 15, Part::Day);
    // Finds an x where the caret lands at 4 in the font in use, rather than assuming a pixel
    // width.
    const int x = xForCaret(field, 4);
    QVERIFY(x >= 0);
    QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, QPoint(x, field.height() / 2));
    QCOMPARE(field.selectedPart(), Part::Month);
    QCOMPARE(field.selectedText(), QStringLiteral("03"));
}

void TestDateField::focusGainedRedrawsKeepsPartAndRaisesEnterField()
{
    DateField field;
    setDate(field, 2024, 3, 15, Part::Year);
    QSignalSpy entered(&field, &DateField::entered);

    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &out);
    // Losing focus clears the selection, while the part stays recorded.
    QCOMPARE(field.selectedText(), QString());
    // Leaving deselects and tabbing in selects all; the field keeps its part.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &in);

    // Gaining focus raises entered exactly once. The kept year part is selected again, not the
    // whole text.
    QCOMPARE(entered.count(), 1);
    QCOMPARE(field.text(), QStringLiteral("2024/03/15"));
    QCOMPARE(field.selectedPart(), Part::Year);
    QCOMPARE(field.selectedText(), QStringLiteral("2024"));
}

QTEST_MAIN(TestDateField)
#include "tst_datefield.moc"
