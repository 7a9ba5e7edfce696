#include "SlipWindowHarness.h"

#include "controls/ListEditField.h"
#include "controls/aList.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "slip/AccountManager.h"

#include <QApplication>
#include <QTest>

SlipWindowHarness::SlipWindowHarness(const QDateTime &now)
{
    Clock::setFixed(now);
    Modal::setRunner([this](QObject *window) { modals.append(window); });
}

SlipWindowHarness::~SlipWindowHarness()
{
    for (const QPointer<QObject> &modal : modals)
        delete modal.data();
    AccountManager::destroyInstance();
    Modal::setRunner({});
    Clock::setFixed(QDateTime());
}

AccountManager &SlipWindowHarness::open()
{
    AccountManager &w = AccountManager::instance();
    w.Event_Open();
    return w;
}

AccountManager &SlipWindowHarness::window() { return AccountManager::instance(); }

QPoint SlipWindowHarness::cellCentre(int row, int column) const
{
    const aList *grid = AccountManager::instance().MainList;
    return grid->gridGeometry().fieldRect(row, column).center();
}

void SlipWindowHarness::clickCell(int row, int column)
{
    QTest::mouseClick(window().MainList, Qt::LeftButton, Qt::NoModifier, cellCentre(row, column));
}

void SlipWindowHarness::type(const QString &text)
{
    QTest::keyClicks(window().MainListField, text);
}

void SlipWindowHarness::key(int qtKey)
{
    QTest::keyClick(window().MainListField, Qt::Key(qtKey));
}
