#include "window/SlipWindow.h"

#include "controls/GridControl.h"
#include "platform/AppFolders.h"
#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "slip/SlipLayout.h"
#include "storage/MonthFile.h"

#include <QStringList>

#include <QProgressBar>

using namespace SlipLayout;

bool SlipWindow::saveSlip()
{
    const QList<SlipRow> &rows = m_slip.rows();
    // Each row carries its own account numbers: those it was read with, or
    // the one of the account picked for it here. Looking them up again by
    // title would blank every number the account table does not know.
    MonthFile::SaveOptions options;
    options.progress = [this](int done, int total) { advanceProgress(done, total); };
    // Imported rows and their output-slip file change place together: the
    // file moves into the done folder just before the new month file takes
    // the old one's place, and back if that fails.
    QStringList importNotes;
    if (!m_pendingImport.isEmpty()) {
        options.beforeReplace = [this, &importNotes]() -> QString {
            const OutputSlipImport::MoveResult moved = OutputSlipImport::moveToDone(m_pendingImport);
            if (moved.moved())
                return QString();
            // Once the file has left the output folder, whatever went wrong
            // on the way, its rows must reach the month file.
            if (!FileOps::exists(m_pendingImport.source)) {
                importNotes.append(moved.message);
                return QString();
            }
            return moved.message;
        };
        options.afterFailedReplace = [this, &importNotes] {
            const OutputSlipImport::MoveResult back = OutputSlipImport::moveBack(m_pendingImport);
            if (!back.moved())
                importNotes.append(back.message);
        };
    }
    MonthFile::SaveResult result =
        MonthFile::save(AppFolders::applicationFolder(), QDate::fromString(workingDate(), QStringLiteral("yyyy/MM/dd")),
                        rows, {}, options);
    if (!result.ok && result.damagedFile) {
        // Writing over damage would lose what could still be recovered from
        // it; the user may keep the damaged file aside instead and go on.
        const QString question = result.message + QChar(13) + QChar(13)
            + QStringLiteral("壊れたファイルは手を加えずに別の名前で残し、読める記録とこの伝票で新しいファイルを作って保存しますか？");
        if (Messages::ask(question)) {
            options.setDamagedFileAside = true;
            m_saveProgress->setValue(0);
            result = MonthFile::save(AppFolders::applicationFolder(),
                                     QDate::fromString(workingDate(), QStringLiteral("yyyy/MM/dd")), rows, {}, options);
        } else {
            m_slipNotWritten = true;
            m_grid->refresh();
            return false;
        }
    }
    m_grid->refresh();
    for (const QString &note : importNotes)
        Messages::show(note);
    tellHistoryProblem(result.historyProblem);
    if (!result.ok && !result.replaced) {
        Messages::show(result.message);
        m_slipNotWritten = true;
        return false;
    }
    // The rows are in the month file: their output slip is done with.
    m_pendingImport = {};
    if (!result.ok) {
        Messages::show(result.message);
        m_slipNotWritten = true;
        return false;
    }
    if (!result.note.isEmpty())
        Messages::show(result.note);
    return true;
}

int SlipWindow::loadSlip(int count)
{
    const MonthFile::LoadResult result =
        MonthFile::load(AppFolders::applicationFolder(), QDate::fromString(workingDate(), QStringLiteral("yyyy/MM/dd")));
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
        m_slip.setRow(row, record);
    }
    if (slipTooLong)
        Messages::show(QStringLiteral("%1 の伝票は %2 行あり、画面に入るのは %3 行までです。")
                           .arg(workingDate())
                           .arg(count + result.rows.size())
                           .arg(kRows)
                       + QChar(13)
                       + QStringLiteral("この日付の伝票は保存できません（ファイルの記録はそのまま残ります）。"));
    // What the file holds is where undo stops.
    resetHistory();
    return row;
}

void SlipWindow::advanceProgress(int done, int total)
{
    // The bar moves in a few dozen visible steps however long the month is:
    // each repaint is a round trip to the display.
    constexpr int kVisibleSteps = 32;
    if (total <= 0)
        return;
    const int step = int(qint64(done) * kVisibleSteps / total);
    const int value = int(qint64(step) * m_saveProgress->maximum() / kVisibleSteps);
    if (value > m_saveProgress->value())
        m_saveProgress->setValue(value);
}
