/*
 * Runs a save: the check first, then the slip file is written, with a progress bar shown
 * throughout. saveBeforeLeaving offers to go on without saving when the save did not go through.
 */
#include "slip/AccountManager.h"

#include "app/Grobal.h"
#include "controls/ListEditField.h"
#include "platform/Messages.h"

#include <QProgressBar>

bool AccountManager::SaveEvent()
{
    // The flag is cleared first, so only a value set during this save lets saveBeforeLeaving ask.
    m_slipNotWritten = false;
    ProgressBar1->show();
    ProgressBar1->setValue(0);

    bool ok = ErrorCheck();
    if (ok) {
        // The edit field is moved out of view so it does not stand over the grid while the file is
        // written.
        MainListField->move(MainListField->x(), -100);
        Canvas1->show();
        Canvas1->repaint();
        ok = SaveAccount();
        Canvas1->hide();
        Canvas1->repaint();
        if (ok)
            Grobal::gSaveCheak = Grobal::kSaved;
    }

    ProgressBar1->setValue(ProgressBar1->maximum());
    ProgressBar1->repaint();
    ProgressBar1->hide();
    return ok;
}

bool AccountManager::saveBeforeLeaving(const QString &question)
{
    if (SaveEvent())
        return true;
    // Without m_slipNotWritten, a failed save returns false without asking the question.
    return m_slipNotWritten && Messages::ask(question);
}
