#include "window/SlipWindow.h"

#include "controls/GridControl.h"
#include "platform/Messages.h"
#include "slip/SlipLayout.h"
#include "slip/SlipTotals.h"

namespace {
const QString kSlipFull = QStringLiteral("伝票は%1行までです。最後の行が空いていないので、行を挿入できません。")
                              .arg(SlipLayout::kRows);
} // namespace

void SlipWindow::insertRow()
{
    const int row = m_grid->currentRow();
    if (row < 1) {
        Messages::beep();
        return;
    }
    storePendingEdit();
    if (!m_slip.insertRow(row)) {
        Messages::show(kSlipFull);
        return;
    }
    afterRowsChanged();
}

void SlipWindow::deleteRow()
{
    const int row = m_grid->currentRow();
    if (row < 1) {
        Messages::beep();
        return;
    }
    storePendingEdit();
    m_slip.removeRow(row);
    afterRowsChanged();
}

void SlipWindow::copyRowAbove()
{
    const int row = m_grid->currentRow();
    storePendingEdit();
    // Only into an empty row: a row already keyed is never overwritten.
    if (row < 2 || !m_slip.isEmptyRow(row)) {
        Messages::beep();
        return;
    }
    SlipRow copy = m_slip.row(row - 1);
    copy.source = {};
    m_slip.setRow(row, copy);
    afterRowsChanged();
}

void SlipWindow::afterRowsChanged()
{
    m_slipSaved = false;
    const SlipTotals totals = SlipTotals::of(m_slip);
    showTotals(totals.debit, totals.credit);
    // The field shows what the current cell now holds.
    m_typingPending = false;
    if (m_grid->currentRow() >= 1 && m_grid->currentColumn() >= 1 && !m_grid->editorParked())
        m_grid->moveTo(m_grid->currentRow(), m_grid->currentColumn());
    m_grid->refresh();
    noteSlipChange();
}
