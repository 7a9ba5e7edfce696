#include "controls/DateField.h"

#include "controls/geometry/DateSteps.h"
#include "platform/Clock.h"

#include <QFocusEvent>
#include <QKeyEvent>

DateField::DateField(QWidget *parent) : QLineEdit(parent)
{
    // Pasting, dropping or undoing would put text in the field that the
    // numbers do not hold.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    connect(this, &QLineEdit::selectionChanged, this, &DateField::selectionChange);

    const QDate today = Clock::today();
    year = today.year();
    month = today.month();
    day = today.day();
    selectedPart = 3;
    redraw();
}

void DateField::setDate(int y, int m, int d)
{
    year = y;
    month = m;
    day = d;
    redraw();
}

void DateField::redraw()
{
    m_redrawing = true;
    const QChar zero(u'0');
    setText(QStringLiteral("%1/%2/%3").arg(year, 4, 10, zero).arg(month, 2, 10, zero).arg(day, 2, 10, zero));
    switch (selectedPart) {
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
    m_redrawing = false;
}

void DateField::stepUp()
{
    switch (selectedPart) {
    case 1:
        nextYear();
        break;
    case 2:
        nextMonth();
        break;
    case 3:
        nextDay();
        break;
    default:
        break;
    }
    redraw();
}

void DateField::stepDown()
{
    switch (selectedPart) {
    case 1:
        previousYear();
        break;
    case 2:
        previousMonth();
        break;
    case 3:
        previousDay();
        break;
    default:
        break;
    }
    redraw();
}

bool DateField::isLeapYear() const { return DateSteps::isLeapYear(year); }

int DateField::daysInMonth() const { return DateSteps::daysInMonth(year, month); }

void DateField::previousMonth() { DateSteps::previousMonth(year, month, day); }
void DateField::previousDay() { DateSteps::previousDay(year, month, day); }
void DateField::nextMonth() { DateSteps::nextMonth(year, month, day); }
void DateField::nextDay() { DateSteps::nextDay(year, month, day); }
void DateField::nextYear() { DateSteps::nextYear(year, month, day); }
void DateField::previousYear() { DateSteps::previousYear(year, month, day); }

void DateField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        selectedPart = selectedPart + 1 > 3 ? 1 : selectedPart + 1;
        break;
    case Qt::Key_Left:
        selectedPart = selectedPart - 1 < 1 ? 3 : selectedPart - 1;
        break;
    case Qt::Key_Up:
        if (!isReadOnly())
            stepUp();
        break;
    case Qt::Key_Down:
        if (!isReadOnly())
            stepDown();
        break;
    default:
        break;
    }

    const QString k = event->text();
    if (k >= QStringLiteral("0") && k <= QStringLiteral("9")) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    redraw();
    // Return and Enter leave the text as it is and go on to the window, so
    // that they press its default button ("OK" of the calendar).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    event->accept();
}

void DateField::focusInEvent(QFocusEvent *event)
{
    m_focusChanging = true;
    QLineEdit::focusInEvent(event);
    m_focusChanging = false;
    redraw();
    emit entered();
}

void DateField::focusOutEvent(QFocusEvent *event)
{
    m_focusChanging = true;
    QLineEdit::focusOutEvent(event);
    m_focusChanging = false;
}

void DateField::selectionChange()
{
    if (m_redrawing || m_focusChanging)
        return;
    const int s = hasSelectedText() ? selectionStart() : cursorPosition();
    selectedPart = s < 4 ? 1 : s < 8 ? 2 : 3;
    redraw();
}
