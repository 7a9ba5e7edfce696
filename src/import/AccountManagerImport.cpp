/*
 * Imports the output slip file of the working date into the slip grid through OutputSlipImport,
 * turning titles into account numbers with KamokuNumber, showing any message, and returning the
 * slip's new last row.
 */
#include "slip/AccountManager.h"

#include "controls/aList.h"
#include "import/OutputSlipImport.h"
#include "platform/AppFolders.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "slip/SlipGrid.h"

using namespace SlipGrid;

int AccountManager::ReadOutputAccount(int rowCount)
{
    const OutputSlipImport::Result result = OutputSlipImport::importForDate(
        AppFolders::applicationFolder(), workingDate(), rowCount, kRows, Clock::now(),
        [this](const QString &title) { return KamokuNumber(title); });
    if (!result.message.isEmpty())
        Messages::show(result.message);

    // Imported rows follow the rowCount rows already in the grid.
    int row = rowCount;
    for (const SlipRow &record : result.rows) {
        ++row;
        putSlipRow(row, record);
    }
    return result.lastRow;
}
