/*
 * Assembles the calendar window: a date field, OK and month-step buttons, and a MonthCalendar, all
 * at fixed positions. Clicking a day writes it into the field. OK reads the field's text and
 * refuses it with a beep and a message when it is not a valid date; otherwise it emits dateChosen,
 * marks the dialog confirmed and accepts. reject and closeEvent keep the window open until then,
 * so OK is the only path that closes it.
 */
#include "dialogs/CalendarDialog.h"

#include "controls/MonthCalendar.h"
#include "controls/DateField.h"
#include "controls/GridControl.h"
#include "controls/geometry/DateCheck.h"
#include "platform/Messages.h"
#include "platform/PlatformFonts.h"

#include <QCloseEvent>
#include <QDate>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {
const QString kFont = QStringLiteral("Osaka");
}

CalendarDialog::CalendarDialog(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("カレンダー"));
    // CustomizeWindowHint with only the title hint asks for a title bar without close or other
    // buttons, where the platform honours these hints.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);

    // Created in reading order, which is the order Tab follows.
    m_dateEdit = new DateField(this);
    m_dateEdit->setGeometry(20, 14, 88, 22);
    m_dateEdit->setFont(PlatformFonts::font(kFont, 12));
    m_dateEdit->setAccessibleName(QStringLiteral("作業日"));

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setGeometry(120, 9, 60, 32);
    m_okButton->setFont(PlatformFonts::font(kFont, 12));
    // As the default button, OK is pressed by Return while the date field has focus.
    m_okButton->setDefault(true);

    m_previousMonthButton = new QPushButton(QStringLiteral("＜＜"), this);
    m_previousMonthButton->setGeometry(210, 9, 35, 32);
    m_previousMonthButton->setFont(PlatformFonts::font(kFont, 12));
    // Without auto-default a focused month button does not become the default, so Return still
    // reaches OK.
    m_previousMonthButton->setAutoDefault(false);

    m_nextMonthButton = new QPushButton(QStringLiteral("＞＞"), this);
    m_nextMonthButton->setGeometry(257, 9, 35, 32);
    m_nextMonthButton->setFont(PlatformFonts::font(kFont, 12));
    m_nextMonthButton->setAutoDefault(false);
    m_previousMonthButton->setAccessibleName(QStringLiteral("前の月"));
    m_nextMonthButton->setAccessibleName(QStringLiteral("次の月"));

    m_calendar = new MonthCalendar(this);
    m_calendar->setGeometry(20, 53, 472, 323);
    m_calendar->setTextSize(24);
    m_calendar->open();

    connect(m_calendar, &MonthCalendar::dayClicked, this, &CalendarDialog::onDayClicked);
    connect(m_previousMonthButton, &QPushButton::clicked, this, &CalendarDialog::onPreviousMonthClicked);
    connect(m_nextMonthButton, &QPushButton::clicked, this, &CalendarDialog::onNextMonthClicked);
    connect(m_okButton, &QPushButton::clicked, this, &CalendarDialog::onOkClicked);
    // The keys start in the date field: arrows and digits set the date,
    // Return takes it.
    m_dateEdit->setFocus();

    // Centred on the screen of the window that opens it, the main screen
    // when there is none.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // Uses the screen's full geometry, not its available area, truncating the
        // half-differences. A 1920 × 1080 screen at the origin gives x = 960 − 256 = 704 and y =
        // 540 − 198 = 342.
        const QRect area = screen->geometry();
        move(area.left() + int(area.width() / 2.0 - width() / 2.0),
             area.top() + int(area.height() / 2.0 - height() / 2.0));
    }
}

void CalendarDialog::onDayClicked()
{
    m_dateEdit->setDate(m_calendar->year(), m_calendar->month(), m_calendar->day());
}

void CalendarDialog::onPreviousMonthClicked()
{
    m_calendar->showPreviousMonth();
    // The month is changed first, so redraw paints the new month.
    m_calendar->redraw();
}

void CalendarDialog::onNextMonthClicked()
{
    m_calendar->showNextMonth();
    m_calendar->redraw();
}

void CalendarDialog::onOkClicked()
{
    const DateCheck::Reading reading = DateCheck::read(m_dateEdit->text());
    // An invalid date leaves the dialog open with the field unchanged, so the user can correct it.
    if (!reading.date.isValid()) {
        Messages::beep();
        Messages::show(reading.refusal);
        return;
    }

    // Emitted before accept, so receivers get the date while the dialog is still open.
    emit dateChosen(reading.date);

    // Set before accept, so any close event raised from here on is let through by closeEvent.
    m_confirmed = true;
    accept();
}

void CalendarDialog::reject()
{
    // No way out but "OK": the main window always has a working date.
}

void CalendarDialog::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps a system close request from shutting the window before a date has
    // been taken.
    if (m_confirmed)
        event->accept();
    else
        event->ignore();
}
