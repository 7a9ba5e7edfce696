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

    date = Clock::now();
    year = date.date().year();
    month = date.date().month();
    day = date.date().day();
    currentPos = 3;
    redraw();
}

void DateField::redraw()
{
    RedrawFlg = true;
    const QChar zero(u'0');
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

void DateField::Inc()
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

void DateField::Dec()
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

bool DateField::IsLeapYear() const { return DateSteps::IsLeapYear(year); }

int DateField::GetDaysOfMonth() const { return DateSteps::GetDaysOfMonth(year, month); }

void DateField::DecMonth() { DateSteps::DecMonth(year, month, day); }
void DateField::DecDay() { DateSteps::DecDay(year, month, day); }
void DateField::IncMonth() { DateSteps::IncMonth(year, month, day); }
void DateField::IncDay() { DateSteps::IncDay(year, month, day); }
void DateField::IncYear() { DateSteps::IncYear(year, month, day); }
void DateField::DecYear() { DateSteps::DecYear(year, month, day); }

void DateField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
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
    if (k >= QStringLiteral("0") && k <= QStringLiteral("9")) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    redraw();
    event->accept();
}

void DateField::focusInEvent(QFocusEvent *event)
{
    m_focusChanging = true;
    QLineEdit::focusInEvent(event);
    m_focusChanging = false;
    redraw();
    emit EnterField();
}

void DateField::focusOutEvent(QFocusEvent *event)
{
    m_focusChanging = true;
    QLineEdit::focusOutEvent(event);
    m_focusChanging = false;
}

void DateField::selectionChange()
{
    if (RedrawFlg || m_focusChanging)
        return;
    const int s = hasSelectedText() ? selectionStart() : cursorPosition();
    currentPos = s < 4 ? 1 : s < 8 ? 2 : 3;
    redraw();
}
