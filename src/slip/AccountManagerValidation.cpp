#include "slip/AccountManager.h"

#include "app/FunctionM.h"
#include "controls/ListEditField.h"
#include "controls/aList.h"
#include "platform/Messages.h"
#include "slip/SlipCheck.h"
#include "slip/SlipTotals.h"

#include <QLabel>
#include <QScrollBar>

bool AccountManager::ErrorCheck()
{
    // Text still in the edit field is part of the slip the user sees; every
    // save and print passes through here first.
    storePendingEdit();
    const SlipCheck::Fault fault = SlipCheck::check(
        [this](int r, int c) -> const QString & { return MainList->Cell(r, c); },
        FunctionM::ChangeSequence(KariTotal->text()), FunctionM::ChangeSequence(KasiTotal->text()));
    if (fault.kind != 0) {
        Messages::show(fault.message);
        MainList->ClickPosY = fault.row;
        MainList->ClickPosX = fault.column;
        // The field now belongs to the faulty cell, with nothing typed: out
        // of view, the next key brings it over that cell, and nothing the
        // field held before is stored anywhere again.
        CellCheck2 = fault.row;
        CellCheck = fault.column;
        MainListField->setText(FunctionM::TrimBlanks(MainList->Cell(fault.row, fault.column)));
        MainListField->move(MainListField->x(), aList::kOffViewTop);
        MainListScrollBar->setValue(fault.scrollValue());
    }
    MainList->aListRefresh();
    return fault.kind == 0;
}

void AccountManager::SetTotal()
{
    const SlipTotals totals = SlipTotals::loaded(
        [this](int r, int c) -> const QString & { return MainList->Cell(r, c); });
    showTotals(totals.debit, totals.credit);
    MainList->aListRefresh();
}
