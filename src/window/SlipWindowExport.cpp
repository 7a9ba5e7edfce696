#include "window/SlipWindow.h"

#include "controls/DateField.h"
#include "dialogs/ExportDialog.h"
#include "export/CsvExport.h"
#include "platform/AppFolders.h"
#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "session/SlipSession.h"

#include "platform/UserSettings.h"

#include <QFileInfo>
#include <QProgressDialog>

namespace {

QString monthText(const QDate &month) { return month.toString(QStringLiteral("yyyy/MM")); }

QString rangeText(const ExportChoice &choice)
{
    if (choice.firstMonth == choice.lastMonth)
        return monthText(choice.firstMonth);
    return monthText(choice.firstMonth) + QStringLiteral("〜") + monthText(choice.lastMonth);
}

QString damageQuestion(const QStringList &damage)
{
    return damage.join(QChar(13)) + QChar(13) + QChar(13)
        + QStringLiteral("読めた記録だけを書き出しますか？（「いいえ」を選ぶと何も書き出しません。）");
}

} // namespace

void SlipWindow::exportMonths()
{
    // What is exported includes the slip on screen; a slip that fails its
    // check or cannot be written is not exported (the user has been told why).
    if (!checkAndSave())
        return;
    auto *dialog = new ExportDialog(m_session->workingDate(), m_exportFolder, this);
    connect(dialog, &ExportDialog::exportChosen, this, [this](const ExportChoice &choice) { writeExport(choice); });
    Modal::run(dialog);
    updateCommands();
}

void SlipWindow::writeExport(const ExportChoice &choice)
{
    // The export goes into a buffer beside the chosen file as it is made, so
    // that a range of years never has to fit in memory; the buffer takes the
    // file's place only once the user has accepted what the export found.
    // The folder is the user's: a "<name>.new" there may be theirs.
    FileOps::AtomicStream file(choice.path, FileOps::AtomicWriter::Buffer::Unused);
    if (!file.open()) {
        Messages::show(file.error());
        return;
    }
    CsvExport::Content content;
    {
        QProgressDialog progress(QStringLiteral("%1 の伝票を書き出しています...").arg(rangeText(choice)),
                                 QStringLiteral("キャンセル"), 0, 1, this);
        progress.setWindowTitle(QStringLiteral("書き出し"));
        progress.setWindowModality(Qt::WindowModal);
        // A month goes by too fast to show a bar; a year does not.
        progress.setMinimumDuration(200);
        content = CsvExport::write(AppFolders::applicationFolder(), choice.firstMonth, choice.lastMonth,
                                   choice.format, file, [&progress](int done, int total) {
                                       progress.setMaximum(total);
                                       progress.setValue(done);
                                       return !progress.wasCanceled();
                                   });
    }
    updateCommands();
    // Every return before the commit leaves the chosen file as it was and
    // takes the buffer away (file's destructor).
    // Cancelling is the user's choice: nothing was written, nothing to say.
    if (content.cancelled)
        return;
    if (!content.error.isEmpty()) {
        Messages::show(content.error);
        return;
    }
    if (!content.damage.isEmpty() && !Messages::ask(damageQuestion(content.damage)))
        return;
    if (content.rows == 0) {
        Messages::show(QStringLiteral("%1 の伝票はありません。").arg(rangeText(choice)) + QChar(13)
                       + QStringLiteral("書き出すものがないので、ファイルは作りませんでした。"));
        return;
    }
    // Nothing 弥生 refuses, and no character turned into "?", is written
    // unless the user says so.
    if (!content.refusals.isEmpty() && !Messages::ask(CsvExport::refusalQuestion(content.refusals)))
        return;
    if (!file.commit()) {
        Messages::show(file.error());
        return;
    }
    m_exportFolder = QFileInfo(choice.path).absolutePath();
    UserSettings::open()->setValue(QStringLiteral("export/folder"), m_exportFolder);
}
