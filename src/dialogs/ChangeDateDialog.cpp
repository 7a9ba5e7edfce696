/*
 * Builds the date-change window: a MonthCalendar with month-step buttons, a sentence holding a
 * date field, and Cancel and OK buttons. Clicking a day writes that date into the field. OK
 * validates the field's text; when it is not a date it beeps and shows the refusal, otherwise it
 * emits dateChosen and accepts. Cancel ends the dialog through done, because reject is overridden
 * to do nothing. Every button is made neither default nor auto-default, so Return presses none of
 * them.
 */
#include "dialogs/ChangeDateDialog.h"

#include "controls/DateField.h"
#include "controls/MonthCalendar.h"
#include "controls/geometry/DateCheck.h"
#include "platform/Messages.h"
#include "platform/PlatformFonts.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QString kFont = QStringLiteral("Osaka");

QPushButton *button(const QString &caption, const QRect &geometry, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(geometry);
    b->setFont(PlatformFonts::font(kFont, 12));
    // Neither Return nor Escape presses a button of this window.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel *label(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setFont(PlatformFonts::font(kFont, 12));
    return l;
}
} // namespace

ChangeDateDialog::ChangeDateDialog(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" 日付の変更"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Every child below is placed at absolute coordinates, so the fixed size keeps them from
    // drifting out of line.
    setFixedSize(449, 216);

    m_calendar = new MonthCalendar(this);
    m_calendar->setGeometry(20, 41, 253, 165);
    m_calendar->setTextSize(14);
    // The calendar is created before the buttons above it, so its own creation order does not
    // match the reading order, which the setTabOrder calls below correct.
    m_calendar->open();

    m_previousMonthButton = button(QStringLiteral("＜＜"), QRect(194, 13, 35, 20), this);
    m_nextMonthButton = button(QStringLiteral("＞＞"), QRect(238, 13, 35, 20), this);
    m_previousMonthButton->setAccessibleName(QStringLiteral("前の月"));
    m_nextMonthButton->setAccessibleName(QStringLiteral("次の月"));

    // The sentence is split into separate labels placed around the date field, so the field reads
    // inline within the text.
    m_sentenceStart = label(QStringLiteral("現在表示している振伝の"), QRect(286, 63, 133, 18), this);
    m_dateLabel = label(QStringLiteral("日付を"), QRect(286, 88, 35, 17), this);
    m_dateEdit = new DateField(this);
    m_dateEdit->setGeometry(325, 85, 88, 22);
    m_dateEdit->setFont(PlatformFonts::font(kFont, 12));
    m_dateEdit->setAccessibleName(QStringLiteral("新しい日付"));
    m_toLabel = label(QStringLiteral("に"), QRect(417, 88, 11, 17), this);
    m_sentenceEnd = label(QStringLiteral("変更します。"), QRect(286, 115, 96, 17), this);

    m_cancelButton = button(QStringLiteral("キャンセル"), QRect(286, 174, 70, 20), this);
    m_okButton = button(QStringLiteral("OK"), QRect(366, 174, 70, 20), this);

    // Tab reads the window as the eye does: the calendar with its buttons
    // above it, then the sentence with the date field, then the buttons
    // under it. The keys start in the date field.
    setTabOrder(m_previousMonthButton, m_nextMonthButton);
    setTabOrder(m_nextMonthButton, m_calendar);
    setTabOrder(m_calendar, m_dateEdit);
    setTabOrder(m_dateEdit, m_cancelButton);
    setTabOrder(m_cancelButton, m_okButton);
    m_dateEdit->setFocus();

    connect(m_calendar, &MonthCalendar::dayClicked, this, &ChangeDateDialog::onDayClicked);
    // The month is changed first, so redraw paints the new month.
    connect(m_previousMonthButton, &QPushButton::clicked, this, [this] {
        m_calendar->showPreviousMonth();
        m_calendar->redraw();
    });
    connect(m_nextMonthButton, &QPushButton::clicked, this, [this] {
        m_calendar->showNextMonth();
        m_calendar->redraw();
    });
    connect(m_okButton, &QPushButton::clicked, this, &ChangeDateDialog::onOkClicked);
    // Calls done directly because the overridden reject does nothing; this is the only way the
    // dialog ends with Rejected.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void ChangeDateDialog::onDayClicked()
{
    // Overwrites whatever was typed in the field with the day clicked on the calendar.
    m_dateEdit->setDate(m_calendar->year(), m_calendar->month(), m_calendar->day());
}

void ChangeDateDialog::onOkClicked()
{
    // The date is read from the field's text, as it shows it.
    const DateCheck::Reading reading = DateCheck::read(m_dateEdit->text());
    // An invalid date leaves the dialog open, so the user can correct the field or press Cancel.
    if (!reading.date.isValid()) {
        Messages::beep();
        Messages::show(reading.refusal);
        return;
    }
    // Emitted before accept, so receivers get the date while the dialog is still open.
    emit dateChosen(reading.date);
    accept();
}

// Cancel reaches done without passing through here, so this empty override stops only what calls
// reject, such as Escape.
void ChangeDateDialog::reject()
{
    // Escape does nothing: the window closes by its two buttons.
}
