/*
 * Shows a date as year/month/day in a line edit and lets the user change one part at a time. Left
 * and Right or a click choose the year, month or day (currentPos 1, 2 or 3), and Up and Down step
 * that part through DateSteps unless the field is read-only. Each step ends in redraw, which
 * rewrites the whole text from the three numbers and selects the chosen part. RedrawFlg and
 * m_focusChanging stop selection changes made by redraw and by focus handling from being read as a
 * new choice of part.
 */
#include "controls/DateFieldClass.h"

#include "controls/DateSteps.h"
#include "platform/Clock.h"

#include <QFocusEvent>
#include <QKeyEvent>

DateFieldClass::DateFieldClass(QWidget *parent) : QLineEdit(parent)
{
    // Pasting, dropping or undoing would put text in the field that the
    // numbers do not hold.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    connect(this, &QLineEdit::selectionChanged, this, &DateFieldClass::selectionChange);

    date = Clock::now();
    year = date.date().year();
    month = date.date().month();
    day = date.date().day();
    currentPos = 3;
    redraw();
}

void DateFieldClass::redraw()
{
    RedrawFlg = true;
    const QChar zero(u'0');
    // Padding to 4, 2 and 2 digits keeps each part at a fixed place: year at 0..3, month at 5..6,
    // day at 8..9. The selections below and selectionChange rely on these places; year 5, month 3,
    // day 7 reads 0005/03/07.
    setText(QStringLiteral("%1/%2/%3").arg(year, 4, 10, zero).arg(month, 2, 10, zero).arg(day, 2, 10, zero));
    switch (currentPos) {
    case 1:
        setSelection(0, 4);
        break;
    case 2:
        setSelection(5, 2);
        break;
    case 3:
        setSelection(8, 2);
        break;
    default:
        break;
    }
    RedrawFlg = false;
}

void DateFieldClass::Inc()
{
    switch (currentPos) {
    case 1:
        IncYear();
        break;
    case 2:
        IncMonth();
        break;
    case 3:
        IncDay();
        break;
    default:
        break;
    }
    redraw();
}

void DateFieldClass::Dec()
{
    switch (currentPos) {
    case 1:
        DecYear();
        break;
    case 2:
        DecMonth();
        break;
    case 3:
        DecDay();
        break;
    default:
        break;
    }
    redraw();
}

bool DateFieldClass::IsLeapYear() const { return DateSteps::IsLeapYear(year); }

int DateFieldClass::GetDaysOfMonth() const { return DateSteps::GetDaysOfMonth(year, month); }

void DateFieldClass::DecMonth() { DateSteps::DecMonth(year, month, day); }
void DateFieldClass::DecDay() { DateSteps::DecDay(year, month, day); }
void DateFieldClass::IncMonth() { DateSteps::IncMonth(year, month, day); }
void DateFieldClass::IncDay() { DateSteps::IncDay(year, month, day); }
void DateFieldClass::IncYear() { DateSteps::IncYear(year, month, day); }
void DateFieldClass::DecYear() { DateSteps::DecYear(year, month, day); }

void DateFieldClass::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        // Right past the day wraps to the year, and Left before the year wraps to the day.
        currentPos = currentPos + 1 > 3 ? 1 : currentPos + 1;
        break;
    case Qt::Key_Left:
        currentPos = currentPos - 1 < 1 ? 3 : currentPos - 1;
        break;
    case Qt::Key_Up:
        if (!isReadOnly())
            Inc();
        break;
    case Qt::Key_Down:
        if (!isReadOnly())
            Dec();
        break;
    default:
        break;
    }

    const QString k = event->text();
    // A single digit goes on to the line edit as typed, with no redraw. Every other key ends with
    // the text and selection rebuilt from the numbers.
    if (k >= QStringLiteral("0") && k <= QStringLiteral("9")) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    redraw();
    event->accept();
}

void DateFieldClass::focusInEvent(QFocusEvent *event)
{
    m_focusChanging = true;
    QLineEdit::focusInEvent(event);
    m_focusChanging = false;
    redraw();
    emit EnterField();
}

void DateFieldClass::focusOutEvent(QFocusEvent *event)
{
    m_focusChanging = true;
    QLineEdit::focusOutEvent(event);
    m_focusChanging = false;
}

void DateFieldClass::selectionChange()
{
    if (RedrawFlg || m_focusChanging)
        return;
    const int s = hasSelectedText() ? selectionStart() : cursorPosition();
    // A caret or selection starting at 0..3 picks the year, 4..7 the month, and 8 on the day. A
    // click at position 6 picks the month, and redraw then selects 5..6.
    currentPos = s < 4 ? 1 : s < 8 ? 2 : 3;
    redraw();
}
