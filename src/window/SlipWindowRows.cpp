/*
 * Gives the slip window its row commands: cut, copy and paste act on the focused text field, or on
 * whole rows through the session when the field has nothing selected, with the clipboard carrying
 * the rows' text. Shift-arrow steps and clicks on the grid extend the session's row selection, and
 * the session's selection signal is echoed back into the grid's highlight. createGridMenu needs
 * the actions to exist, and connectRows needs the editor, grid and session.
 */
#include "window/SlipWindow.h"

#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/Messages.h"
#include "session/SlipSession.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

namespace {
QLineEdit *focusedField() { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }

// Clipboard text without the one line break a copied single cell ends with.
QString withoutLastBreak(const QString &text)
{
    // For example "12\r\n" gives "12", but "a\nb\n" gives "a\nb", which still counts as several
    // cells.
    if (text.endsWith(QLatin1String("\r\n")))
        return text.chopped(2);
    if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        return text.chopped(1);
    return text;
}
} // namespace

void SlipWindow::createGridMenu()
{
    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("gridMenu"));
    m_gridMenu->setAccessibleName(QStringLiteral("伝票の行"));
    // The window's own items: the same keys shown, enabled as in the 編集 menu.
    const QList<QList<QAction *>> groups = {{m_cutAction, m_copyAction, m_pasteAction},
                                            {m_undoAction, m_redoAction},
                                            {m_insertRowAction, m_deleteRowAction, m_copyRowAboveAction}};
    for (const QList<QAction *> &group : groups) {
        // The menu is empty only before the first group, so separators fall between groups and
        // never at the top.
        if (!m_gridMenu->isEmpty())
            m_gridMenu->addSeparator();
        for (QAction *action : group) {
            action->setShortcutVisibleInContextMenu(true);
            m_gridMenu->addAction(action);
        }
    }
    // Commands are brought up to date just before the menu opens, so its items are enabled as
    // things stand at that moment.
    connect(m_gridMenu, &QMenu::aboutToShow, this, &SlipWindow::updateCommands);
}

void SlipWindow::connectRows()
{
    // The cell editor's own clipboard keys come here, so they reach the row commands just as the
    // menu items do.
    m_cellEditor->clipboardHandler = [this](CellEditor::ClipboardKey key) {
        switch (key) {
        case CellEditor::ClipboardKey::Cut: cut(); break;
        case CellEditor::ClipboardKey::Copy: copy(); break;
        case CellEditor::ClipboardKey::Paste: paste(); break;
        }
    };
    m_cellEditor->extendHandler = [this](int step) { extendRows(step); };
    m_cellEditor->contextMenuHandler = [this](const QPoint &at, bool byKeyboard) { showGridMenu(at, byKeyboard); };
    connect(m_grid, &GridControl::extendClicked, this, &SlipWindow::extendRowsTo);
    connect(m_grid, &GridControl::contextMenuRequested, this, [this](const QPoint &at) { showGridMenu(at, false); });
    connect(m_session, &SlipSession::rowSelectionChanged, this, &SlipWindow::showChosenRows);
}

void SlipWindow::cut()
{
    QLineEdit *field = focusedField();
    // Another text field always keeps its clipboard keys; the cell editor keeps them only while it
    // has a selection, and otherwise the key acts on the session's rows.
    if (field && (field != m_cellEditor || field->hasSelectedText())) {
        field->cut();
        return;
    }
    followGrid();
    const QString text = m_session->cutRows();
    // An empty result means no rows were cut, and the clipboard keeps what it held.
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    if (m_grid->editorParked())
        reloadEditor();
    showChangedCellAfterRows();
}

void SlipWindow::copy()
{
    QLineEdit *field = focusedField();
    if (field && (field != m_cellEditor || field->hasSelectedText())) {
        field->copy();
        return;
    }
    followGrid();
    const QString text = m_session->copyRows();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void SlipWindow::paste()
{
    QLineEdit *field = focusedField();
    // Unlike cut and copy, the cell editor takes a paste even without a selection; only text of
    // several cells goes to the session.
    if (field && field != m_cellEditor) {
        field->paste();
        return;
    }
    const QString text = QGuiApplication::clipboard()->text();
    // The break is dropped only to decide; the session receives the clipboard text unchanged.
    const QString single = withoutLastBreak(text);
    // One cell's text (a spreadsheet ends even that with a line break) goes
    // into the field, as typing would.
    if (!single.contains(QLatin1Char('\t')) && !single.contains(QLatin1Char('\n')) && !single.contains(QLatin1Char('\r'))) {
        // Without a focused text field a single cell's text goes nowhere; a read-only cell editor
        // beeps instead of taking it.
        if (field == m_cellEditor && m_cellEditor->isReadOnly())
            Messages::beep();
        else if (field == m_cellEditor)
            m_cellEditor->insert(single);
        return;
    }
    followGrid();
    // With no current row there is no place for the rows, so the grid is first put on row 1,
    // column 1 and scrolled to its top.
    if (m_session->currentRow() < 1) {
        // As keys do, the rows go where the first cell is.
        m_grid->setCurrentCell(1, 1);
        m_gridScrollBar->setValue(1);
        m_grid->moveTo(1, 1);
    }
    // False means nothing was pasted, so the grid and the field are left alone.
    if (!m_session->pasteRows(text))
        return;
    m_grid->parkEditor();
    reloadEditor();
    showChangedCellAfterRows();
}

void SlipWindow::extendRows(int step)
{
    followGrid();
    if (m_session->currentRow() < 1)
        return;
    // For example, a selection ending at row 5 with step -10 gives 1, the lower bound.
    const int from = m_session->hasRowSelection() ? m_session->selectionEnd() : m_session->currentRow();
    // The arrows reach no further than they do without Shift.
    const int to = qBound(1, from + step, GridControl::kLastKeyRow);
    extendRowsTo(to);
    // The grid scrolls only as far as needed to show the new end: with top 10 and lastScreenRow
    // 20, row 31 sets the scroll bar to 11, making it the bottom row.
    const int top = m_grid->topRow();
    if (to < top)
        m_gridScrollBar->setValue(to);
    else if (to > top + m_grid->lastScreenRow())
        m_gridScrollBar->setValue(to - m_grid->lastScreenRow());
}

void SlipWindow::extendRowsTo(int row)
{
    followGrid();
    if (m_session->currentRow() < 1)
        return;
    m_session->extendRowSelection(row);
    // The field leaves the cell, which keeps what it held, as after Return.
    m_grid->parkEditor();
    reloadEditor();
    m_grid->refresh();
}

void SlipWindow::showChosenRows()
{
    const SlipSession::RowRange rows = m_session->selectedRows();
    // The grid takes an inclusive first and last row: first 3 with count 4 marks rows 3 to 6, and
    // 0 and 0 clear the mark.
    if (m_session->hasRowSelection())
        m_grid->setChosenRows(rows.first, rows.first + rows.count - 1);
    else
        m_grid->setChosenRows(0, 0);
}

void SlipWindow::showGridMenu(const QPoint &globalPos, bool byKeyboard)
{
    followGrid();
    QPoint at = globalPos;
    if (byKeyboard) {
        // Under the current cell, where the user's eyes are; with none in
        // view, near the grid's top left corner.
        const int row = m_session->currentRow();
        const int column = m_session->currentColumn();
        // A column below 1 means no cell is current.
        const bool inView = row >= m_grid->topRow() && row <= m_grid->topRow() + m_grid->lastScreenRow() && column >= 1;
        at = m_grid->mapToGlobal(inView ? m_grid->gridGeometry().fieldRect(row, column).bottomLeft()
                                        : QPoint(m_grid->width() / 8, m_grid->height() / 8));
    }
    m_gridMenu->popup(at);
}

void SlipWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // The grid and the editor report pointer requests through their own handlers; only keyboard
    // requests are handled here.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        QMainWindow::contextMenuEvent(event);
        return;
    }
    showGridMenu(event->globalPos(), true);
    event->accept();
}
