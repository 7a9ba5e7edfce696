/*
 * Keeps the date as three integers and rebuilds the line edit's text from them after every change,
 * so the text is only a view of those numbers. Keys, digits and selection clicks change the chosen
 * part or the numbers, then call redraw, which sets the text and selects the chosen part.
 * m_redrawing and m_focusChanging keep the selectionChanged signals those calls cause from being
 * read as the user choosing a part. m_typed holds the digits typed into the chosen part and is
 * cleared whenever the part or the date is set another way.
 */
#include "controls/DateField.h"

#include "controls/geometry/DateSteps.h"
#include "controls/geometry/DateTyping.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <QFocusEvent>
#include <QKeyEvent>

DateField::DateField(QWidget *parent) : QLineEdit(parent)
{
    // Pasting, dropping or undoing would put text in the field that the
    // numbers do not hold.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    connect(this, &QLineEdit::selectionChanged, this, &DateField::selectionChange);

    setDate(Clock::today());
}

QDate DateField::date() const { return QDate(m_year, m_month, m_day); }

void DateField::setDate(const QDate &date) { setDate(date.year(), date.month(), date.day()); }

void DateField::setDate(int year, int month, int day)
{
    m_typed.clear();
    m_year = year;
    m_month = month;
    m_day = day;
    redraw();
}

DateField::Part DateField::selectedPart() const { return m_selectedPart; }

void DateField::setSelectedPart(Part part)
{
    choosePart(part);
    redraw();
}

void DateField::choosePart(Part part)
{
    m_selectedPart = part;
    m_typed.clear();
}

void DateField::typeDigit(int digit)
{
    const DateTyping::Range &range = m_selectedPart == Part::Year ? DateTyping::kYear
        : m_selectedPart == Part::Month                           ? DateTyping::kMonth
                                                                  : DateTyping::kDay;
    const std::optional<DateTyping::Typed> typed = DateTyping::typeDigit(range, m_typed, digit);
    // A digit the range refuses beeps and leaves the numbers and m_typed as they were.
    if (!typed) {
        Messages::beep();
        redraw();
        return;
    }
    int &part = m_selectedPart == Part::Year ? m_year : m_selectedPart == Part::Month ? m_month : m_day;
    part = typed->value;
    m_typed = typed->digits;
    // A full part hands the choice on, year to month and month to day; a full day stays chosen
    // with m_typed cleared, so the next digit starts it again.
    if (typed->full)
        choosePart(m_selectedPart == Part::Year ? Part::Month : Part::Day);
    redraw();
}

void DateField::redraw()
{
    m_redrawing = true;
    const QChar zero(u'0');
    // Year 2001, month 9, day 3 gives "2001/09/03"; with a four-digit year the month sits at
    // positions 5..6 and the day at 8..9, which the selections below and selectionChange rely on.
    setText(QStringLiteral("%1/%2/%3").arg(m_year, 4, 10, zero).arg(m_month, 2, 10, zero).arg(m_day, 2, 10, zero));
    switch (m_selectedPart) {
    case Part::Year:
        setSelection(0, 4);
        break;
    case Part::Month:
        setSelection(5, 2);
        break;
    case Part::Day:
        setSelection(8, 2);
        break;
    }
    m_redrawing = false;
}

void DateField::stepUp()
{
    m_typed.clear();
    switch (m_selectedPart) {
    case Part::Year:
        DateSteps::nextYear(m_year, m_month, m_day);
        break;
    case Part::Month:
        DateSteps::nextMonth(m_year, m_month, m_day);
        break;
    case Part::Day:
        DateSteps::nextDay(m_year, m_month, m_day);
        break;
    }
    redraw();
}

void DateField::stepDown()
{
    m_typed.clear();
    switch (m_selectedPart) {
    case Part::Year:
        DateSteps::previousYear(m_year, m_month, m_day);
        break;
    case Part::Month:
        DateSteps::previousMonth(m_year, m_month, m_day);
        break;
    case Part::Day:
        DateSteps::previousDay(m_year, m_month, m_day);
        break;
    }
    redraw();
}

void DateField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        choosePart(m_selectedPart == Part::Year ? Part::Month : m_selectedPart == Part::Month ? Part::Day : Part::Year);
        break;
    case Qt::Key_Left:
        choosePart(m_selectedPart == Part::Day ? Part::Month : m_selectedPart == Part::Month ? Part::Year : Part::Day);
        break;
    case Qt::Key_Up:
        // A read-only field still lets the arrows move the chosen part, but never steps the
        // numbers.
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
    // Digit keys are consumed even when the field is read-only, so they never reach the window.
    if (k.size() == 1 && k.at(0) >= u'0' && k.at(0) <= u'9') {
        if (!isReadOnly())
            typeDigit(k.at(0).digitValue());
        event->accept();
        return;
    }
    // QLineEdit::keyPressEvent is never called, so no key edits the text directly; redraw shows
    // the part chosen above.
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
    // The base handler's focus selection emits selectionChanged, which selectionChange must not
    // take as the user choosing a part.
    m_focusChanging = true;
    QLineEdit::focusInEvent(event);
    m_focusChanging = false;
    m_typed.clear();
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
    // Without this guard, redraw's own setText and setSelection would re-enter selectionChange and
    // redraw again.
    if (m_redrawing || m_focusChanging)
        return;
    // A click at position 6 chooses the month: 0..3 are the year, 4..7 the month with its slashes,
    // 8 onward the day.
    const int s = hasSelectedText() ? selectionStart() : cursorPosition();
    choosePart(s < 4 ? Part::Year : s < 8 ? Part::Month : Part::Day);
    redraw();
}

QVariant DateField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The digit keys must arrive as keys, not as the input method's
    // composition (full-width digits the field would never see).
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}
