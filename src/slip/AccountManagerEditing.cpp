/*
 * Turns keys and cell moves in the slip grid into stored cells. CellCheck2 and CellCheck name the
 * cell the edit field last stood on, and CRCheck records that Return was pressed there. When the
 * cell changes, the field's text is stored into that previous cell unless Return came first. Then
 * the panel for the new column is shown and the field's byte limit is set.
 */
#include "slip/AccountManager.h"

#include "app/FunctionM.h"
#include "app/Grobal.h"
#include "controls/CellButton.h"
#include "controls/ListEditField.h"
#include "controls/aList.h"
#include "slip/SlipGrid.h"
#include "slip/SlipTotals.h"

#include <QLabel>

using namespace SlipGrid;

namespace {
// MacJapanese bytes the slip file keeps of a mark.
constexpr int kMarkBytes = 6;
} // namespace

void AccountManager::MainList_CellChange(int row, int column)
{
    // Storing is skipped after Return and when the cell reached is the same one.
    if (!CRCheck && (row != CellCheck2 || column != CellCheck)) {
        storePreviousCell(MainListField->text());
        MainList->aListRefresh();
    }

    switchPanels(column);

    // The slip file keeps descriptions and marks in so many bytes: typing stops there.
    if (column == kDescription)
        MainListField->setMaxBytes(kDescriptionBytes);
    else if (column == kMark)
        MainListField->setMaxBytes(kMarkBytes);
    else
        MainListField->setMaxBytes(0);

    // Remembers the new cell as the one to store into when it is left, and forgets the Return.
    CellCheck = column;
    CellCheck2 = row;
    CRCheck = false;
}

void AccountManager::storePreviousCell(const QString &text)
{
    switch (CellCheck) {
    case kDebitAmount:
    case kCreditAmount:
        showRunningTotals(CellCheck2, CellCheck, text);
        commitAmount(CellCheck2, CellCheck, text);
        break;
    case kDescription:
        // Empty typing leaves the description as it was; typing in any other case is stored with
        // its blanks trimmed.
        if (!text.isEmpty())
            MainList->Cell(CellCheck2, kDescription) = FunctionM::TrimBlanks(text);
        break;
    case kMark:
        // A mark is stored as typed, even when empty. Title and number columns are not stored
        // here.
        MainList->Cell(CellCheck2, kMark) = text;
        break;
    default:
        break;
    }
}

void AccountManager::storePendingEdit()
{
    if (!CRCheck)
        storePreviousCell(MainListField->text());
}

bool AccountManager::MainListField_KeyDown(const QString &key)
{
    const int c = MainList->ClickPosX;
    const int r = MainList->ClickPosY;
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();

    // No cell is current before the first click, and after a check that found
    // the totals unbalanced: a key would move from, or store into, row 0 or
    // column 0, which the slip does not keep.
    if (r < 1 || c < 1)
        return true;

    // Handles character codes 13 and 3. CRCheck then stops the next cell change from storing the
    // field again.
    if (code == 13 || code == 3) {
        CRCheck = true;
        if (c == kDebitAmount || c == kCreditAmount) {
            showRunningTotals(r, c, MainListField->text());
            MainList->aListRefresh();
        } else if (c == kDescription) {
            const QString typed = MainListField->text();
            bool found = false;
            // Searches panel column by panel column. The first button whose data equals the typed
            // text replaces it with that button's name, so a code typed as "12" becomes that
            // button's description.
            for (int col = 1; col <= SubButton->ColCount && !found; ++col)
                for (int panelRow = 1; panelRow <= SubButton->RowCount && !found; ++panelRow)
                    if (SubButton->ButtonData1(col, panelRow) == typed) {
                        MainListField->setText(SubButton->ButtonName(col, panelRow));
                        found = true;
                    }
        }
        Grobal::gSaveCheak = Grobal::kUnsaved;
        // Shows the panels of the next column, for columns before the credit amount only.
        if (c + 1 <= kCreditAmount)
            switchPanels(c + 1);
    } else if (code == 8 || code == 27) {
        // Emptying a title also empties its account number, so a number never stays without its
        // title.
        if (c == kDebitTitle)
            MainList->Cell(r, kDebitCode).clear();
        else if (c == kCreditTitle)
            MainList->Cell(r, kCreditCode).clear();
        MainList->Cell(r, c).clear();
    }

    // The key then goes on to the grid, whose answer is returned.
    return MainList->KeyPress(key);
}

QString AccountManager::KamokuNumber(const QString &title) const
{
    // Returns the number of the first account button whose name equals title, or an empty string
    // when none does.
    for (int col = 1; col <= MainButton->ColCount; ++col)
        for (int row = 1; row <= MainButton->RowCount; ++row)
            if (MainButton->ButtonName(col, row) == title)
                return MainButton->ButtonData1(col, row);
    return QString();
}

void AccountManager::showRunningTotals(int row, int column, const QString &text)
{
    const SlipTotals totals = SlipTotals::running(
        [this](int r, int c) -> const QString & { return MainList->Cell(r, c); }, row, column, text);
    showTotals(totals.debit, totals.credit);
}

void AccountManager::showTotals(double debit, double credit)
{
    // The totals turn red unless the two doubles are exactly equal.
    const QString colour = debit == credit ? QStringLiteral("color: rgb(0,0,0)")
                                           : QStringLiteral("color: rgb(255,0,0)");
    KariTotal->setStyleSheet(colour);
    KasiTotal->setStyleSheet(colour);
    KariTotal->setText(FunctionM::FormatAmount(debit));
    KasiTotal->setText(FunctionM::FormatAmount(credit));
}

void AccountManager::commitAmount(int row, int column, const QString &text)
{
    // Only typing that is not empty replaces the amount. It is stored as FormatAmount renders the
    // result of ChangeSequence, passed to SpaceSup with kAmountBytes.
    if (text.isEmpty())
        return;
    MainList->Cell(row, column) =
        FunctionM::SpaceSup(FunctionM::FormatAmount(FunctionM::ChangeSequence(text)), kAmountBytes);
}

void AccountManager::switchPanels(int column)
{
    const bool accounts = MainButton->isVisible();
    const bool descriptions = SubButton->isVisible();
    bool changed = false;
    // Amount and mark columns hide both panels. Titles show the account panel alone, and the
    // description shows its own panel alone. Any other column leaves the panels as they are.
    if (column == kDebitAmount || column == kMark || column == kCreditAmount) {
        if (accounts || descriptions) {
            MainButton->hide();
            SubButton->hide();
            changed = true;
        }
    } else if (column == kDebitTitle || column == kCreditTitle) {
        if (!(accounts && !descriptions)) {
            MainButton->show();
            SubButton->hide();
            changed = true;
        }
    } else if (column == kDescription) {
        if (!(descriptions && !accounts)) {
            SubButton->show();
            MainButton->hide();
            changed = true;
        }
    }
    // A panel switch that changed what is visible also marks the slip unsaved.
    if (changed)
        Grobal::gSaveCheak = Grobal::kUnsaved;
}
