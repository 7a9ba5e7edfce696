#include "window/SlipWindow.h"

#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/Messages.h"
#include "session/SlipSession.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

void SlipWindow::undo()
{
    // Another field (the working date) undoes its own typing.
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (field && field != m_cellEditor) {
        field->undo();
        return;
    }
    if (m_session->hasTyping()) {
        // Typing comes off first, a step at a time as the field took it;
        // when none is left, the cell is what it was before the typing.
        if (m_cellEditor->isUndoAvailable()) {
            m_cellEditor->undo();
            m_session->setTyping(m_cellEditor->text());
        }
        if (!m_cellEditor->isUndoAvailable()) {
            m_session->dropTyping();
            reloadEditor();
        }
        return;
    }
    if (m_session->undo())
        showChangedCell();
}

void SlipWindow::redo()
{
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (field && field != m_cellEditor) {
        field->redo();
        return;
    }
    if (m_session->hasTyping()) {
        // Typing is the newest change: only its own undone steps come back.
        if (m_cellEditor->isRedoAvailable()) {
            m_cellEditor->redo();
            m_session->setTyping(m_cellEditor->text());
        } else {
            Messages::beep();
        }
        return;
    }
    if (m_session->redo())
        showChangedCell();
}

void SlipWindow::showChangedCell()
{
    // The cell that changed is current, brought into view with the field
    // over it, as in a spreadsheet.
    const int row = m_session->currentRow();
    const int column = m_session->currentColumn();
    if (row < 1 || column < 1)
        return;
    if (row < m_grid->topRow() || row > m_grid->topRow() + m_grid->lastScreenRow() - 1)
        m_gridScrollBar->setValue(qMax(1, row - 5));
    m_grid->moveTo(row, column);
    m_cellEditor->setFocus();
    m_grid->refresh();
}

void SlipWindow::insertRow()
{
    followGrid();
    if (m_session->insertRow())
        showChangedCellAfterRows();
}

void SlipWindow::deleteRow()
{
    followGrid();
    if (m_session->deleteRow())
        showChangedCellAfterRows();
}

void SlipWindow::copyRowAbove()
{
    followGrid();
    if (m_session->copyRowAbove())
        showChangedCellAfterRows();
}

void SlipWindow::showChangedCellAfterRows()
{
    // The field shows what the current cell now holds.
    if (m_session->currentRow() >= 1 && m_session->currentColumn() >= 1 && !m_grid->editorParked())
        m_grid->moveTo(m_session->currentRow(), m_session->currentColumn());
    m_grid->refresh();
}
