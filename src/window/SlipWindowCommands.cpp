#include "window/SlipWindow.h"

#include "controls/DateField.h"
#include "controls/GridControl.h"
#include "controls/geometry/WindowFit.h"
#include "dialogs/CalendarDialog.h"
#include "window/FirstPaint.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "session/SlipSession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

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
    rememberPlaces();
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

    // Below the button; on a screen 640 pixels wide, against the right edge
    // of this window (of the window, not of its content, which may be wider
    // and scrolled). showCalendar keeps it on the screen.
    const QPoint content = m_content->mapToGlobal(QPoint(0, 0));
    const QScreen *screen = this->screen();
    int left = content.x() + m_calendarButton->x() + 1;
    if (screen && screen->geometry().width() == 640)
        left = geometry().left() + width() - CalendarDialog::kWidth - 1;
    const int top = content.y() + m_calendarButton->y() + m_calendarButton->height() + 1;
    showCalendar(QPoint(left, top));
}

CalendarDialog *SlipWindow::makeCalendar(std::optional<QPoint> pos)
{
    auto *calendar = new CalendarDialog(this);
    // Its "OK" is the only way out: wherever it is asked for, the calendar
    // stands whole on the screen that holds this window.
    if (const QScreen *screen = this->screen()) {
        const QSize frame = calendar->size().grownBy(windowFrame());
        calendar->move(WindowFit::placeWithin(pos.value_or(calendar->pos()), frame, screen->availableGeometry()));
    } else if (pos) {
        calendar->move(*pos);
    }
    connect(calendar, &CalendarDialog::dateChosen, this, &SlipWindow::openDate);
    return calendar;
}

void SlipWindow::showCalendar(std::optional<QPoint> pos)
{
    Modal::run(makeCalendar(pos));
    updateCommands();
}

void SlipWindow::showStartCalendar()
{
    CalendarDialog *calendar = makeCalendar(std::nullopt);
    auto *firstPaint = new FirstPaint(calendar);
    connect(firstPaint, &FirstPaint::happened, this, [this, calendar] {
        if (isVisible())
            return;
        makeControls();
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        // Without a window manager to keep the dialog over its window, the
        // window just mapped would stand over it.
        calendar->raise();
    }, Qt::QueuedConnection);
    Modal::run(calendar);
    // A calendar never painted (closed before it was, or not shown at all).
    if (!isVisible()) {
        makeControls();
        show();
    }
    updateCommands();
}

QMargins SlipWindow::windowFrame() const
{
    if (const QWindow *handle = windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    // Before the window manager has framed this window, or without one: what
    // a window manager typically adds, as fitToScreen takes it.
    return QMargins(5, 35, 5, 5);
}

void SlipWindow::openDate(const QDate &date)
{
    makeControls();
    m_session->openDate(date);
    showTotals();
    m_gridScrollBar->setValue(1);
    m_grid->refresh();
}
