#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/MacJapanese.h"
#include "slip/SlipLayout.h"

using namespace SlipLayout;

void SlipWindow::MainButton_MouseClick(int column, int row)
{
    const int r = MainList->ClickPosY;
    const int c = MainList->ClickPosX;
    // Before any cell is chosen there is no row to take the title.
    if (r < 1 || c < 1)
        return;
    const QString title = MainButton->ButtonName(column, row);
    const QString code = MainButton->ButtonData1(column, row);
    // The field is about to show the code, which is no typing of the user's.
    if (m_typingPending && !(CellCheck2 == r && CellCheck == c))
        storePendingEdit();
    m_typingPending = false;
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

void SlipWindow::SubButton_MouseClick(int column, int row)
{
    const int r = MainList->ClickPosY;
    if (r < 1)
        return;
    m_slipSaved = false;
    // Typing for this row's description is replaced by the pick; typing for
    // any other cell is stored there first, since the field now shows the pick.
    if (m_typingPending && !(CellCheck2 == r && CellCheck == kDescription))
        storePendingEdit();
    m_typingPending = false;
    // Cut at a whole character, so that what is shown is what the file keeps.
    const QString joined = MainList->Cell(r, kDescription) + SubButton->ButtonName(column, row);
    const QString text = MacJapanese::leftBytes(joined, kDescriptionBytes);
    MainListField->setText(text);
    MainList->Cell(r, kDescription) = text;
    MainList->aListRefresh();
    MainListField->update();
}
