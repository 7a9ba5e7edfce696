#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/EditKey.h"
#include "session/SlipSession.h"
#include "slip/AmountCell.h"
#include "slip/SlipLayout.h"
#include "text/Format.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace SlipLayout;

// The grid moved its current cell (a click, an arrow, Return): the session
// follows, storing what was typed into the cell left.
void SlipWindow::onGridCellChanged(int row, int column)
{
    if (!m_syncingCell)
        moveSessionTo(row, column);

    switchPanels(column);
    // The slip file keeps descriptions and marks in so many bytes: typing stops there.
    if (column == kDescription)
        m_cellEditor->setMaxBytes(kDescriptionBytes);
    else if (column == kMark)
        m_cellEditor->setMaxBytes(kMarkBytes);
    else
        m_cellEditor->setMaxBytes(0);
    // Amount cells take an amount and nothing else.
    if (column == kDebitAmount || column == kCreditAmount)
        m_cellEditor->acceptText = AmountCell::fits;
    else
        m_cellEditor->acceptText = {};
    bringIntoView(row, column);
}

// The session moved the current cell itself (undo, redo, a check, a new
// slip): the grid shows it, with the edit field out of view until the next
// key brings it over the cell.
void SlipWindow::showCurrentCell(int row, int column)
{
    if (m_syncingCell)
        return;
    m_grid->setCurrentCell(row, column);
    m_grid->parkEditor();
    reloadEditor();
    m_grid->refresh();
}

void SlipWindow::reloadEditor()
{
    const int column = m_session->currentColumn();
    const QString text = Format::trimBlanks(m_session->slip().text(m_session->currentRow(), column));
    m_cellEditor->setText(column == kDebitAmount || column == kCreditAmount
                              ? Format::removeAll(text, QStringLiteral(","))
                              : text);
}

void SlipWindow::bringIntoView(int row, int column)
{
    // Where the window scrolls (a small screen), the cell being keyed stays
    // in view: after a pick on a panel below the grid too, with the field
    // over the cell or out of view.
    if (!isVisible() || row < m_grid->topRow() || row > m_grid->topRow() + m_grid->lastScreenRow() || column < 1)
        return;
    const QRect cell = m_grid->gridGeometry().fieldRect(row, column).translated(m_grid->pos());
    m_contentArea->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2, cell.height() / 2);
}

void SlipWindow::followGrid()
{
    // Return steps the grid to the next cell with the field out of view and
    // reports nothing until the next key: the session is told of it before
    // anything acts on the cell the user sees as current.
    if (m_grid->currentRow() != m_session->currentRow() || m_grid->currentColumn() != m_session->currentColumn())
        moveSessionTo(m_grid->currentRow(), m_grid->currentColumn());
}

void SlipWindow::moveSessionTo(int row, int column)
{
    m_syncingCell = true;
    m_session->setCurrentCell(row, column);
    m_syncingCell = false;
}

bool SlipWindow::onEditorKey(const QString &key)
{
    followGrid();
    const int c = m_session->currentColumn();
    const int r = m_session->currentRow();
    const EditKey editKey = editKeyOf(key);

    // No cell is current before the first click, after a date is loaded and
    // after a check that found the totals unbalanced: keys start at the first
    // cell. A typed character goes into it; a move or Return only shows
    // where the keys go now.
    if (r < 1 || c < 1) {
        m_grid->setCurrentCell(1, 1);
        m_gridScrollBar->setValue(1);
        m_grid->moveTo(1, 1);
        m_grid->refresh();
        return !typesText(editKey);
    }

    if (editKey == EditKey::Space && m_session->fillDifference()) {
        reloadEditor();
        return true;
    }
    if (editKey == EditKey::Return || editKey == EditKey::Enter) {
        // An account number no account carries: the cell stays as it was
        // (the session beeps).
        if (!m_session->confirmTyping())
            return true;
        if (c + 1 <= kCreditAmount)
            switchPanels(c + 1);
    } else if (editKey == EditKey::Backspace || editKey == EditKey::Escape) {
        // Over the cell, the field's text (less what Backspace takes) is
        // typing, stored when the cell is left; off view, the cell is emptied
        // and the field is about to be loaded with it. An account cell, which
        // takes no typing on leaving, is emptied with its number either way.
        const bool parked = m_grid->editorParked();
        if (parked || c == kDebitTitle || c == kCreditTitle)
            m_session->emptyCurrentCell();
        if (!parked)
            m_session->setTyping(m_cellEditor->text());
    }
    return m_grid->handleKey(editKey);
}

void SlipWindow::switchPanels(int column)
{
    const bool accounts = column == kDebitTitle || column == kCreditTitle;
    const bool descriptions = column == kDescription;
    if (column == kDebitAmount || column == kMark || column == kCreditAmount || accounts || descriptions) {
        m_accountPanel->setVisible(accounts);
        m_descriptionPanel->setVisible(descriptions);
    }
}
