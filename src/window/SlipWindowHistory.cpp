#include "window/SlipWindow.h"

#include "controls/GridControl.h"
#include "dialogs/RestoreDialog.h"
#include "platform/AppFolders.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "session/SlipSession.h"
#include "storage/MonthFileNames.h"

#include <QScrollBar>

void SlipWindow::restoreEarlierState()
{
    // The slip on screen reaches its month file first, so that it is one of
    // the states kept and nothing typed is lost; a slip that fails its check
    // or cannot be written stays on screen and nothing is restored.
    if (!m_session->mayWrite() || !checkAndSave())
        return;
    auto *dialog = new RestoreDialog(AppFolders::applicationFolder(), m_session->workingDate().toString(QStringLiteral("yyyy/MM")), this);
    connect(dialog, &RestoreDialog::generationChosen, this, &SlipWindow::restoreGeneration);
    Modal::run(dialog);
    updateCommands();
}

void SlipWindow::restoreGeneration(const MonthHistory::Generation &generation, const MonthHistory::Summary &summary)
{
    const QString file = QStringLiteral("「%1」").arg(MonthFileNames::slipFileName(generation.month));
    const QString question =
        QStringLiteral("%1を、%2に残した状態（記録%3件、%4日分）に戻しますか？")
            .arg(file, RestoreDialog::keptAtText(generation))
            .arg(summary.records)
            .arg(summary.dates)
        + QChar(13) + QStringLiteral("今の状態も残すので、もう一度「以前の状態に戻す...」で元に戻せます。");
    if (!Messages::ask(question))
        return;
    // Edited while the dialog was open (nothing stops a test or a second
    // window): saved first, as before the dialog.
    if (!m_session->isSaved() && !checkAndSave())
        return;

    if (!m_session->restoreMonth(generation.month, generation.path))
        return;
    const QDate working = m_session->workingDate();
    if (generation.month.year() != working.year() || generation.month.month() != working.month()) {
        Messages::show(QStringLiteral("%1を%2に残した状態に戻しました。").arg(file, RestoreDialog::keptAtText(generation))
                       + QChar(13) + QStringLiteral("その月の伝票は、カレンダーで日付を選ぶと表示されます。"));
        return;
    }
    m_gridScrollBar->setValue(1);
    m_grid->refresh();
}
