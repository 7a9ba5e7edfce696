#include "window/SlipWindow.h"

#include "controls/DateField.h"
#include "controls/GridControl.h"
#include "dialogs/CalendarDialog.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "session/SlipSession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {
const QString kQuitUnsaved = QStringLiteral("伝票を保存できませんでした。") + QChar(13)
    + QStringLiteral("保存しないで終了しますか？画面の伝票は保存されません。");
const QString kOpenOtherDateUnsaved = QStringLiteral("伝票を保存できませんでした。") + QChar(13)
    + QStringLiteral("保存しないで別の日付を開きますか？画面の伝票は保存されません。");
} // namespace

bool SlipWindow::saveBeforeQuitting() { return saveBeforeLeaving(kQuitUnsaved); }

bool SlipWindow::saveBeforeOpeningAnotherDate() { return saveBeforeLeaving(kOpenOtherDateUnsaved); }

void SlipWindow::onQuitClicked()
{
    if (!saveBeforeQuitting())
        return;
    leave();
    QCoreApplication::quit();
}

void SlipWindow::quit()
{
    // The slip is saved first. When that fails, for its check or its write,
    // the user decides: the slip on screen is thrown away only on a clear yes.
    if (!checkAndSave() && !Messages::ask(kQuitUnsaved))
        return;
    leave();
    QCoreApplication::quit();
}

void SlipWindow::leave()
{
    m_leaving = true;
    // Whatever is not saved now, the user chose to leave behind.
    m_session->discardRecovery();
}

void SlipWindow::comeForward()
{
    QWidget *front = QApplication::activeModalWidget();
    if (!front)
        front = this;
    if (front->isMinimized())
        front->showNormal();
    front->raise();
    front->activateWindow();
}

void SlipWindow::onCalendarClicked()
{
    // The calendar has no way back and loads another slip over this one: a
    // slip that failed its check stays on screen for the user to correct; one
    // that cannot be written is left behind only when the user says so.
    if (!saveBeforeOpeningAnotherDate())
        return;

    const QPoint content = m_content->mapToGlobal(QPoint(0, 0));
    const QScreen *screen = QGuiApplication::primaryScreen();
    int left = content.x() + m_calendarButton->x() + 1;
    if (screen && screen->geometry().width() == 640)
        left = content.x() + m_content->width() - CalendarDialog::kWidth - 1;
    const int top = content.y() + m_calendarButton->y() + m_calendarButton->height() + 1;
    showCalendar(QPoint(left, top));
}

void SlipWindow::showCalendar(std::optional<QPoint> pos)
{
    auto *calendar = new CalendarDialog(this);
    if (pos)
        calendar->move(*pos);
    connect(calendar, &CalendarDialog::dateChosen, this, &SlipWindow::openDate);
    Modal::run(calendar);
    updateCommands();
}

void SlipWindow::openDate(const QDate &date)
{
    m_session->openDate(date);
    showTotals();
    m_gridScrollBar->setValue(1);
    m_grid->refresh();
}
