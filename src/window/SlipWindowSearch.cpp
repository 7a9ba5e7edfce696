#include "window/SlipWindow.h"

#include "controls/DateField.h"
#include "controls/GridControl.h"
#include "dialogs/SearchDialog.h"
#include "session/SlipSession.h"
#include "platform/AppFolders.h"

#include <QScrollBar>

namespace {
// The column made current on a found row: where its amount is keyed first.
constexpr int kFoundRowColumn = 1;
} // namespace

void SlipWindow::search()
{
    // One search window at a time: the command brings back the one open,
    // with its criteria and its rows.
    if (!m_searchDialog) {
        m_searchDialog = new SearchDialog(AppFolders::applicationFolder(), m_session->workingDate(), this);
        connect(m_searchDialog, &SearchDialog::rowChosen, this, &SlipWindow::openFoundRow);
    }
    m_searchDialog->show();
    m_searchDialog->raise();
    m_searchDialog->activateWindow();
}

void SlipWindow::openFoundRow(const QDate &date, int row)
{
    // Typing left in the field when the user went over to the search window
    // belongs to the slip that is saved now.
    // The slip comes to the front either way: opened at the row, or with the
    // fault that kept it from being saved.
    raise();
    activateWindow();
    if (!saveBeforeOpeningAnotherDate())
        return;

    openDate(date);
    const int shown = qBound(1, row, m_grid->lastClickableRow());
    if (shown > m_grid->topRow() + m_grid->lastScreenRow())
        m_gridScrollBar->setValue(qMax(1, shown - m_grid->lastScreenRow() / 2));
    m_grid->setCurrentCell(shown, kFoundRowColumn);
    m_grid->moveTo(shown, kFoundRowColumn);
    m_grid->refresh();
}
