#include "window/SlipWindow.h"

#include "text/Format.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/Messages.h"
#include "slip/SlipCheck.h"
#include "slip/SlipTotals.h"

#include <QLabel>
#include <QScrollBar>

bool SlipWindow::ErrorCheck()
{
    // Text still in the edit field is part of the slip the user sees; every
    // save and print passes through here first.
    storePendingEdit();
    const SlipCheck::Fault fault = SlipCheck::check(
        [this](int r, int c) -> const QString & { return MainList->Cell(r, c); },
        Format::ChangeSequence(KariTotal->text()), Format::ChangeSequence(KasiTotal->text()));
    if (fault.kind != 0) {
        Messages::show(fault.message);
        MainList->ClickPosY = fault.row;
        MainList->ClickPosX = fault.column;
        // The field now belongs to the faulty cell, with nothing typed: out
        // of view, the next key brings it over that cell, and nothing the
        // field held before is stored anywhere again.
        CellCheck2 = fault.row;
        CellCheck = fault.column;
        MainListField->setText(Format::TrimBlanks(MainList->Cell(fault.row, fault.column)));
        MainListField->move(MainListField->x(), GridControl::kOffViewTop);
        MainListScrollBar->setValue(fault.scrollValue());
    }
    MainList->aListRefresh();
    return fault.kind == 0;
}

void SlipWindow::SetTotal()
{
    const SlipTotals totals = SlipTotals::loaded(
        [this](int r, int c) -> const QString & { return MainList->Cell(r, c); });
    showTotals(totals.debit, totals.credit);
    MainList->aListRefresh();
}
