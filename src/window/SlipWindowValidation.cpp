#include "window/SlipWindow.h"

#include "text/Format.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/Messages.h"
#include "slip/SlipCheck.h"
#include "slip/SlipTotals.h"

#include <QLabel>
#include <QScrollBar>

bool SlipWindow::checkSlip()
{
    // Text still in the edit field is part of the slip the user sees; every
    // save and print passes through here first.
    storePendingEdit();
    const SlipCheck::Fault fault = SlipCheck::check(m_slip);
    if (fault.found()) {
        Messages::show(fault.message);
        m_grid->setCurrentCell(fault.row, fault.column);
        // The field now belongs to the faulty cell, with nothing typed: out
        // of view, the next key brings it over that cell, and nothing the
        // field held before is stored anywhere again.
        m_editedRow = fault.row;
        m_editedColumn = fault.column;
        m_cellEditor->setText(Format::trimBlanks(m_slip.text(fault.row, fault.column)));
        m_grid->parkEditor();
        m_gridScrollBar->setValue(fault.scrollValue());
    }
    m_grid->refresh();
    return !fault.found();
}

void SlipWindow::updateTotals()
{
    const SlipTotals totals = SlipTotals::loaded(m_slip);
    showTotals(totals.debit, totals.credit);
    m_grid->refresh();
}
