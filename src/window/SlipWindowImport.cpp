#include "window/SlipWindow.h"

#include "controls/GridControl.h"
#include "import/OutputSlipImport.h"
#include "platform/AppFolders.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "slip/SlipLayout.h"

using namespace SlipLayout;

int SlipWindow::importOutputSlips(int rowCount)
{
    const OutputSlipImport::Result result = OutputSlipImport::readForDate(
        AppFolders::applicationFolder(), workingDate(), rowCount, kRows, Clock::now(),
        [this](const QString &title) { return accountNumberOf(title); });
    if (!result.message.isEmpty())
        Messages::show(result.message);

    // The file leaves the output folder with the save that writes its rows
    // into the month file, never before: until then it can be imported again.
    m_pendingImport = result.pending;
    if (result.imported && result.rows.isEmpty()) {
        const OutputSlipImport::MoveResult moved = OutputSlipImport::moveToDone(m_pendingImport);
        if (!moved.moved())
            Messages::show(moved.message);
        m_pendingImport = {};
    }

    int row = rowCount;
    for (const SlipRow &record : result.rows) {
        ++row;
        m_slip.setRow(row, record);
    }
    return result.lastRow;
}
