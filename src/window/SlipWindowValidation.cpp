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
    const SlipCheck::Fault fault = SlipCheck::check(
        [this](int r, int c) -> const QString & { return m_grid->cell(r, c); },
        Format::ChangeSequence(m_debitTotal->text()), Format::ChangeSequence(m_creditTotal->text()));
    if (fault.kind != 0) {
        Messages::show(fault.message);
        m_grid->currentRow = fault.row;
        m_grid->currentColumn = fault.column;
        // The field now belongs to the faulty cell, with nothing typed: out
        // of view, the next key brings it over that cell, and nothing the
        // field held before is stored anywhere again.
        m_editedRow = fault.row;
        m_editedColumn = fault.column;
        m_cellEditor->setText(Format::TrimBlanks(m_grid->cell(fault.row, fault.column)));
        m_cellEditor->move(m_cellEditor->x(), GridControl::kOffViewTop);
        m_gridScrollBar->setValue(fault.scrollValue());
    }
    m_grid->refresh();
    return fault.kind == 0;
}

void SlipWindow::updateTotals()
{
    const SlipTotals totals = SlipTotals::loaded(
        [this](int r, int c) -> const QString & { return m_grid->cell(r, c); });
    showTotals(totals.debit, totals.credit);
    m_grid->refresh();
}
