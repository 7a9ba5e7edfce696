#include "window/SlipWindow.h"

#include "controls/CellEditor.h"
#include "platform/Messages.h"

#include <QProgressBar>

bool SlipWindow::SaveEvent()
{
    m_slipNotWritten = false;
    ProgressBar1->show();
    ProgressBar1->setValue(0);

    bool ok = ErrorCheck();
    if (ok) {
        MainListField->move(MainListField->x(), -100);
        Canvas1->show();
        Canvas1->repaint();
        ok = SaveAccount();
        Canvas1->hide();
        Canvas1->repaint();
        if (ok)
            m_slipSaved = true;
    }

    ProgressBar1->setValue(ProgressBar1->maximum());
    ProgressBar1->repaint();
    ProgressBar1->hide();
    return ok;
}

bool SlipWindow::saveBeforeLeaving(const QString &question)
{
    if (SaveEvent())
        return true;
    return m_slipNotWritten && Messages::ask(question);
}
