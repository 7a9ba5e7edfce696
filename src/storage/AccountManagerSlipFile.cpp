/*
 * Moves slip rows between the grid and the working date's month file through SlipFile. SaveAccount
 * builds rows from the six visible columns of every grid row. It hands them to SlipFile::save with
 * KamokuNumber for title-to-number lookup and a progress callback. ReadAccount places loaded rows
 * after a given row count, stopping at the grid's last row and warning when the file holds more.
 * putSlipRow writes one record into the grid, hidden code columns included.
 */
#include "slip/AccountManager.h"

#include "app/Grobal.h"
#include "controls/aList.h"
#include "platform/AppFolders.h"
#include "platform/Messages.h"
#include "slip/SlipGrid.h"
#include "storage/SlipFile.h"

#include <QProgressBar>

using namespace SlipGrid;

bool AccountManager::SaveAccount()
{
    QList<SlipRow> rows;
    rows.reserve(kRows);
    for (int i = 1; i <= kRows; ++i) {
        // Rows built here carry no record bytes and no account numbers; save receives KamokuNumber
        // for turning titles into numbers.
        SlipRow row;
        row.debitAmount = MainList->Cell(i, kDebitAmount);
        row.debitTitle = MainList->Cell(i, kDebitTitle);
        row.description = MainList->Cell(i, kDescription);
        row.mark = MainList->Cell(i, kMark);
        row.creditTitle = MainList->Cell(i, kCreditTitle);
        row.creditAmount = MainList->Cell(i, kCreditAmount);
        rows.append(row);
    }
    const SlipFile::SaveResult result =
        SlipFile::save(
        AppFolders::applicationFolder(), workingDate(), rows,
        [this](const QString &title) { return KamokuNumber(title); }, [this] { advanceProgress(); });
    MainList->aListRefresh();
    if (!result.ok) {
        Messages::show(result.message);
        return false;
    }
    // A note accompanies a save that succeeded, so it is shown without failing it.
    if (!result.note.isEmpty())
        Messages::show(result.note);
    return true;
}

int AccountManager::ReadAccount(int count)
{
    const SlipFile::LoadResult result = SlipFile::load(AppFolders::applicationFolder(), workingDate());
    if (!result.message.isEmpty())
        Messages::show(result.message);
    if (!result.fileExists)
        return 0;

    // A longer slip is shown as far as the grid goes; saving it is refused, so
    // the rows beyond stay in the file.
    int row = count;
    bool slipTooLong = false;
    for (const SlipRow &record : result.rows) {
        if (row >= kRows) {
            slipTooLong = true;
            break;
        }
        ++row;
        putSlipRow(row, record);
    }
    if (slipTooLong)
        Messages::show(QStringLiteral("%1 の伝票は %2 行あり、画面に入るのは %3 行までです。")
                           .arg(workingDate())
                           .arg(count + result.rows.size())
                           .arg(kRows)
                       + QChar(13)
                       + QStringLiteral("この日付の伝票は保存できません（ファイルの記録はそのまま残ります）。"));
    // This is the last filled row; count when the file holds no records.
    return row;
}

void AccountManager::putSlipRow(int row, const SlipRow &record)
{
    MainList->Cell(row, kDebitAmount) = record.debitAmount;
    MainList->Cell(row, kDebitCode) = record.debitCode;
    MainList->Cell(row, kDebitTitle) = record.debitTitle;
    MainList->Cell(row, kDescription) = record.description;
    MainList->Cell(row, kMark) = record.mark;
    MainList->Cell(row, kCreditCode) = record.creditCode;
    MainList->Cell(row, kCreditTitle) = record.creditTitle;
    MainList->Cell(row, kCreditAmount) = record.creditAmount;
}

void AccountManager::advanceProgress()
{
    // Calls past the maximum do nothing, so more records than the bar's range cannot overrun it.
    const int value = ProgressBar1->value() + 1;
    if (value > ProgressBar1->maximum())
        return;
    ProgressBar1->setValue(value);
    // Repainting at every record would cost more than the save itself.
    if (value % 25 == 0)
        ProgressBar1->repaint();
}
