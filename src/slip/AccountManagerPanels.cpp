#include "slip/AccountManager.h"

#include "app/Grobal.h"
#include "controls/CellButton.h"
#include "controls/ListEditField.h"
#include "controls/aList.h"
#include "platform/MacJapanese.h"
#include "slip/SlipGrid.h"

using namespace SlipGrid;

void AccountManager::MainButton_MouseClick(int column, int row)
{
    const int r = MainList->ClickPosY;
    const int c = MainList->ClickPosX;
    // Before any cell is chosen there is no row to take the title.
    if (r < 1 || c < 1)
        return;
    const QString title = MainButton->ButtonName(column, row);
    const QString code = MainButton->ButtonData1(column, row);
    MainListField->setText(title);
    MainList->Cell(r, c) = title;
    MainListField->setText(code);
    if (c == kDebitTitle)
        MainList->Cell(r, kDebitCode) = code;
    else if (c == kCreditTitle)
        MainList->Cell(r, kCreditCode) = code;
    MainList->aListRefresh();
    MainListField->update();
}

void AccountManager::SubButton_MouseClick(int column, int row)
{
    const int r = MainList->ClickPosY;
    if (r < 1)
        return;
    Grobal::gSaveCheak = Grobal::kUnsaved;
    // While the field stands over this row's description it holds what the
    // user is typing there, not yet stored: the pick goes after that text.
    const bool typing = CellCheck2 == r && CellCheck == kDescription && MainListField->y() != aList::kOffViewTop;
    const QString before = typing ? MainListField->text() : MainList->Cell(r, kDescription);
    // Cut at a whole character, so that what is shown is what the file keeps.
    const QString joined = before + SubButton->ButtonName(column, row);
    const QString text = MacJapanese::leftBytes(joined, kDescriptionBytes);
    MainListField->setText(text);
    MainList->Cell(r, kDescription) = text;
    MainList->aListRefresh();
    MainListField->update();
}
