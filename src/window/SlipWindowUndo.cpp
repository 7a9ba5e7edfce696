#include "window/SlipWindow.h"

#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/Messages.h"
#include "slip/SlipTotals.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

void SlipWindow::noteSlipChange()
{
    // Typing not yet stored is no state of the slip: the slip is recorded
    // when it is stored (its cell may stand emptied meanwhile).
    if (!m_typingPending)
        m_history.record(m_slip.rows());
}

void SlipWindow::resetHistory() { m_history.reset(m_slip.rows()); }

void SlipWindow::undo()
{
    // Another field (the working date) undoes its own typing.
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (field && field != m_cellEditor) {
        field->undo();
        return;
    }
    if (m_typingPending) {
        // Typing comes off first, a step at a time as the field took it;
        // when none is left, the cell is what it was before the typing.
        if (m_cellEditor->isUndoAvailable())
            m_cellEditor->undo();
        if (!m_cellEditor->isUndoAvailable())
            showHistoryState(m_slip.rows());
        return;
    }
    if (!m_history.canUndo()) {
        Messages::beep();
        return;
    }
    const QList<SlipRow> before = m_slip.rows();
    m_history.undo();
    showHistoryState(before);
}

void SlipWindow::redo()
{
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (field && field != m_cellEditor) {
        field->redo();
        return;
    }
    if (m_typingPending) {
        // Typing is the newest change: only its own undone steps come back.
        if (m_cellEditor->isRedoAvailable())
            m_cellEditor->redo();
        else
            Messages::beep();
        return;
    }
    if (!m_history.canRedo()) {
        Messages::beep();
        return;
    }
    const QList<SlipRow> before = m_slip.rows();
    m_history.redo();
    showHistoryState(before);
}

void SlipWindow::showHistoryState(const QList<SlipRow> &before)
{
    m_typingPending = false;
    m_slip.assign(m_history.current());
    m_slipSaved = false;
    const SlipTotals totals = SlipTotals::of(m_slip);
    showTotals(totals.debit, totals.credit);

    // The cell that changed becomes current, brought into view, as in a
    // spreadsheet; with no cell changed the field shows its cell again.
    int row = m_grid->currentRow();
    int column = m_grid->currentColumn();
    if (const auto changed = SlipHistory::firstDifference(before, m_slip.rows())) {
        row = changed->row;
        column = changed->column;
    }
    if (row >= 1 && column >= 1) {
        m_grid->setCurrentCell(row, column);
        if (row < m_grid->topRow() || row > m_grid->topRow() + m_grid->lastScreenRow() - 1)
            m_gridScrollBar->setValue(qMax(1, row - 5));
        m_grid->moveTo(row, column);
        m_cellEditor->setFocus();
    }
    m_grid->refresh();
}
