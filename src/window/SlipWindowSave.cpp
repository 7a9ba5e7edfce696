#include "window/SlipWindow.h"

#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/Messages.h"

#include <QProgressBar>

bool SlipWindow::checkAndSave()
{
    m_slipNotWritten = false;
    m_saveProgress->show();
    m_saveProgress->setValue(0);

    bool ok = checkSlip();
    if (ok) {
        m_grid->parkEditor();
        m_savingCover->show();
        m_savingCover->repaint();
        ok = saveSlip();
        m_savingCover->hide();
        m_savingCover->repaint();
        if (ok)
            m_slipSaved = true;
    }
    // A saved slip starts a new history; the check may have stored typing.
    if (ok)
        resetHistory();
    else
        noteSlipChange();

    m_saveProgress->setValue(m_saveProgress->maximum());
    m_saveProgress->repaint();
    m_saveProgress->hide();
    return ok;
}

bool SlipWindow::saveBeforeLeaving(const QString &question)
{
    if (checkAndSave())
        return true;
    return m_slipNotWritten && Messages::ask(question);
}
