#include "dialogs/CalendarDialog.h"

#include "controls/MonthCalendar.h"
#include "controls/DateField.h"
#include "controls/GridControl.h"
#include "platform/Messages.h"
#include "platform/PlatformFonts.h"
#include "window/SlipWindow.h"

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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(512, 396);

    DateBufferField = new DateField(this);
    DateBufferField->setGeometry(20, 14, 88, 22);
    DateBufferField->setFont(PlatformFonts::font(kFont, 12));

    PushButton3 = new QPushButton(QStringLiteral("OK"), this);
    PushButton3->setGeometry(120, 9, 60, 32);
    PushButton3->setFont(PlatformFonts::font(kFont, 12));
    PushButton3->setDefault(true);

    PushButton1 = new QPushButton(QStringLiteral("＜＜"), this);
    PushButton1->setGeometry(210, 9, 35, 32);
    PushButton1->setFont(PlatformFonts::font(kFont, 12));
    PushButton1->setAutoDefault(false);

    PushButton2 = new QPushButton(QStringLiteral("＞＞"), this);
    PushButton2->setGeometry(257, 9, 35, 32);
    PushButton2->setFont(PlatformFonts::font(kFont, 12));
    PushButton2->setAutoDefault(false);

    Calendar = new MonthCalendar(this);
    Calendar->setGeometry(20, 53, 472, 323);
    Calendar->TextSize = 24;
    Calendar->Open();

    connect(Calendar, &MonthCalendar::MouseClick, this, &CalendarDialog::Calendar_MouseClick);
    connect(PushButton1, &QPushButton::clicked, this, &CalendarDialog::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &CalendarDialog::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &CalendarDialog::PushButton3_Action);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + int(area.width() / 2.0 - width() / 2.0),
             area.top() + int(area.height() / 2.0 - height() / 2.0));
    }
}

void CalendarDialog::Calendar_MouseClick()
{
    DateBufferField->year = Calendar->Year;
    DateBufferField->month = Calendar->Month;
    DateBufferField->day = Calendar->Day;
    DateBufferField->redraw();
}

void CalendarDialog::PushButton1_Action()
{
    Calendar->DecMonth();
    Calendar->Redraw();
}

void CalendarDialog::PushButton2_Action()
{
    Calendar->IncMonth();
    Calendar->Redraw();
}

void CalendarDialog::PushButton3_Action()
{
    const QStringList parts = DateBufferField->text().split(QLatin1Char('/'));
    const int year = parts.value(0).toInt();
    const int month = parts.value(1).toInt();
    const int day = parts.value(2).toInt();
    // A slip saved under a day that does not exist could never be picked again.
    if (parts.size() != 3 || !QDate(year, month, day).isValid() || year < 1920 || year > 2100) {
        Messages::beep();
        Messages::show(QStringLiteral("日付が正しくありません。") + QChar(13)
                       + QStringLiteral("もう一度確認してください。"));
        return;
    }

    SlipWindow &window = SlipWindow::instance();
    window.m_dateField->year = year;
    window.m_dateField->month = month;
    window.m_dateField->day = day;
    window.m_dateField->redraw();

    window.MainListClear();
    const int rows = window.ReadAccount(0);
    window.ReadOutputAccount(rows);
    window.SetTotal();
    window.MainList->aListRefresh();
    window.MainListScrollBar->setValue(1);

    m_confirmed = true;
    accept();
}

void CalendarDialog::reject()
{
    // No way out but "OK": the main window always has a working date.
}

void CalendarDialog::closeEvent(QCloseEvent *event)
{
    if (m_confirmed)
        event->accept();
    else
        event->ignore();
}
