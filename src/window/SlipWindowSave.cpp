#include "window/SlipWindow.h"

#include "controls/GridControl.h"
#include "platform/Messages.h"
#include "session/SlipSession.h"

#include <QProgressBar>
#include <QScrollBar>

bool SlipWindow::save() { return checkAndSave(); }

bool SlipWindow::checkAndSave()
{
    m_slipNotWritten = false;
    m_grid->parkEditor();
    if (m_session->isSaved())
        return true;
    // A slip that fails its check says why and is not written: no cover, no bar.
    if (checkSlip().found())
        return false;
    m_saveProgress->show();
    m_saveProgress->setValue(0);
    m_savingCover->show();
    m_savingCover->repaint();
    const SlipSession::SaveOutcome outcome = m_session->checkAndSave();
    m_savingCover->hide();
    m_savingCover->repaint();
    m_saveProgress->setValue(m_saveProgress->maximum());
    m_saveProgress->repaint();
    m_saveProgress->hide();
    m_grid->refresh();
    m_slipNotWritten = outcome == SlipSession::SaveOutcome::NotWritten;
    return outcome == SlipSession::SaveOutcome::Saved;
}

SlipCheck::Fault SlipWindow::checkSlip()
{
    const SlipCheck::Fault fault = m_session->check();
    if (fault.found())
        m_gridScrollBar->setValue(fault.scrollValue());
    return fault;
}

void SlipWindow::showSaveProgress(int done, int total)
{
    // The bar moves in a few dozen visible steps however long the month is:
    // each repaint is a round trip to the display.
    constexpr int kVisibleSteps = 32;
    if (total <= 0)
        return;
    const int step = int(qint64(done) * kVisibleSteps / total);
    const int value = int(qint64(step) * m_saveProgress->maximum() / kVisibleSteps);
    if (done == 0)
        m_saveProgress->setValue(0);
    else if (value > m_saveProgress->value())
        m_saveProgress->setValue(value);
}

bool SlipWindow::saveBeforeLeaving(const QString &question)
{
    if (checkAndSave())
        return true;
    return m_slipNotWritten && Messages::ask(question);
}
