#include "slip/AccountManager.h"

#include "app/Grobal.h"
#include "dialogs/CalendarWindow.h"
#include "platform/Modal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

void AccountManager::PushButton3_Action()
{
    if (SaveEvent())
        QCoreApplication::quit();
}

void AccountManager::PushButton4_Action()
{
    // The calendar has no way back and loads another slip over this one: a
    // slip that could not be saved stays on screen for the user to correct.
    if (!SaveEvent())
        return;
    Grobal::gSaveCheak = Grobal::kSaved;

    auto *calendar = new CalendarWindow(this);
    const QPoint content = centralWidget()->mapToGlobal(QPoint(0, 0));
    const QScreen *screen = QGuiApplication::primaryScreen();
    int left = content.x() + PushButton4->x() + 1;
    if (screen && screen->geometry().width() == 640)
        left = content.x() + centralWidget()->width() - calendar->width() - 1;
    const int top = content.y() + PushButton4->y() + PushButton4->height() + 1;
    calendar->move(left, top);
    Modal::run(calendar);
}
