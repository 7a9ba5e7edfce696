#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/MacJapanese.h"
#include "slip/SlipLayout.h"

using namespace SlipLayout;

void SlipWindow::onAccountPicked(int column, int row)
{
    const int r = m_grid->currentRow();
    const int c = m_grid->currentColumn();
    // Before any cell is chosen there is no row to take the title.
    if (r < 1 || c < 1)
        return;
    const QString title = m_accountPanel->caption(column, row);
    const QString code = m_accountPanel->code(column, row);
    // The field is about to show the code, which is no typing of the user's.
    if (m_typingPending && !(m_editedRow == r && m_editedColumn == c))
        storePendingEdit();
    m_typingPending = false;
    m_cellEditor->setText(title);
    m_slip.setText(r, c, title);
    m_cellEditor->setText(code);
    if (c == kDebitTitle)
        m_slip.setText(r, kDebitNumber, code);
    else if (c == kCreditTitle)
        m_slip.setText(r, kCreditNumber, code);
    m_grid->refresh();
    m_cellEditor->update();
    noteSlipChange();
}

void SlipWindow::onDescriptionPicked(int column, int row)
{
    const int r = m_grid->currentRow();
    if (r < 1)
        return;
    m_slipSaved = false;
    // Typing for this row's description is replaced by the pick; typing for
    // any other cell is stored there first, since the field now shows the pick.
    if (m_typingPending && !(m_editedRow == r && m_editedColumn == kDescription))
        storePendingEdit();
    m_typingPending = false;
    // Cut at a whole character, so that what is shown is what the file keeps.
    const QString joined = m_slip.text(r, kDescription) + m_descriptionPanel->caption(column, row);
    const QString text = MacJapanese::leftBytes(joined, kDescriptionBytes);
    m_cellEditor->setText(text);
    m_slip.setText(r, kDescription, text);
    m_grid->refresh();
    m_cellEditor->update();
    noteSlipChange();
}
