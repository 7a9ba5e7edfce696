#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "session/SlipSession.h"
#include "slip/SlipLayout.h"

void SlipWindow::onAccountPicked(int column, int row)
{
    followGrid();
    // The field shows the account's number, as if it had been typed.
    const QString code = m_accountPanel->code(column, row);
    if (m_session->pickAccount(m_accountPanel->caption(column, row), code)) {
        m_cellEditor->setText(code);
        m_cellEditor->update();
    }
}

void SlipWindow::onDescriptionPicked(int column, int row)
{
    followGrid();
    if (m_session->pickDescription(m_descriptionPanel->caption(column, row))) {
        m_cellEditor->setText(m_session->slip().text(m_session->currentRow(), SlipLayout::kDescription));
        m_cellEditor->update();
    }
}
