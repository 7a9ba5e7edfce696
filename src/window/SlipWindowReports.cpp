#include "window/SlipWindow.h"

#include "dialogs/ReportWindow.h"
#include "platform/AppFolders.h"
#include "session/SlipSession.h"

namespace {
void bringForward(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

void SlipWindow::openTotals()
{
    // The reports read the month files: the slip on screen goes into its
    // file first. One that fails its check or cannot be written is not
    // reported (the user has been told why).
    if (!checkAndSave())
        return;
    if (!m_totalsWindow) {
        m_totalsWindow = new ReportWindow(ReportWindow::Kind::Totals, AppFolders::applicationFolder(),
                                          m_session->accounts(), m_session->workingDate(), this);
        m_totalsWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_totalsWindow, &ReportWindow::printRequested, this, &SlipWindow::printReport);
        connect(m_totalsWindow, &ReportWindow::ledgerRequested, this, &SlipWindow::openLedger);
    }
    // Read each time: slips may have been saved since the window opened.
    bringForward(m_totalsWindow);
    m_totalsWindow->run();
}

void SlipWindow::openLedger(const QString &number, const QString &title, const QDate &firstMonth,
                            const QDate &lastMonth)
{
    if (!checkAndSave())
        return;
    if (!m_ledgerWindow) {
        m_ledgerWindow = new ReportWindow(ReportWindow::Kind::Ledger, AppFolders::applicationFolder(),
                                          m_session->accounts(), m_session->workingDate(), this);
        m_ledgerWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_ledgerWindow, &ReportWindow::printRequested, this, &SlipWindow::printReport);
        connect(m_ledgerWindow, &ReportWindow::rowChosen, this, &SlipWindow::openFoundRow);
    }
    bringForward(m_ledgerWindow);
    if (firstMonth.isValid())
        m_ledgerWindow->showReport(firstMonth, lastMonth, number, title);
}
