/*
 * Lets the user switch to another data folder. openAnotherFolder first saves the slip on screen,
 * or asks whether to go on without saving. It then shows a modal folder picker that starts in the
 * folder containing the current application folder. The picker's choice goes to takeAnotherFolder,
 * which turns down a plain file or the folder already open. It asks before taking a folder with
 * neither subfolder, then emits anotherFolderChosen.
 */
#include "window/SlipWindow.h"

#include "platform/AppFolders.h"
#include "platform/DataPath.h"
#include "platform/Messages.h"
#include "platform/Modal.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
const QString kOpenOtherFolderUnsaved = QStringLiteral("伝票を保存できませんでした。") + QChar(13)
    + QStringLiteral("保存しないで別のデータフォルダを開きますか？画面の伝票は保存されません。");

// A folder this program has used: it holds the settings or the data folder
// (under its own name or as an old Mac wrote it).
bool holdsSlips(const QString &folder)
{
    for (const QString &name : {QStringLiteral("設定"), QStringLiteral("振替伝票データ")}) {
        if (QFileInfo(DataPath::resolve(folder, name)).isDir())
            return true;
    }
    return false;
}

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }
} // namespace

void SlipWindow::openAnotherFolder()
{
    if (!saveBeforeLeaving(kOpenOtherFolderUnsaved))
        return;
    auto *dialog = new QFileDialog(this, QStringLiteral("別のデータフォルダを開く"),
                                   QFileInfo(AppFolders::applicationFolder()).absolutePath());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("開く"));
    connect(dialog, &QFileDialog::fileSelected, this, &SlipWindow::takeAnotherFolder);
    Modal::run(dialog);
    // The modal dialog changed which window is active, so the commands are checked again.
    updateCommands();
}

void SlipWindow::takeAnotherFolder(const QString &path)
{
    const QFileInfo chosen(path);
    // A path that does not exist gets through this check and reaches the question about creating a
    // new data folder.
    if (chosen.exists() && !chosen.isDir()) {
        Messages::show(QStringLiteral("「%1」はフォルダではありません。").arg(shown(path)));
        return;
    }
    const QString folder = QDir::cleanPath(chosen.absoluteFilePath());
    const QString current = QFileInfo(AppFolders::applicationFolder()).canonicalFilePath();
    // Canonical paths only match for existing folders, so two different spellings of the current
    // folder still compare equal.
    if (chosen.exists() && chosen.canonicalFilePath() == current) {
        Messages::show(QStringLiteral("「%1」は、いま開いているデータフォルダです。").arg(shown(folder)));
        return;
    }
    if (!holdsSlips(folder)
        && !Messages::ask(QStringLiteral("「%1」には振替伝票のデータがありません（「設定」も「振替伝票データ」もありません）。\r"
                                         "このフォルダに新しいデータフォルダを作って開きますか？")
                              .arg(shown(folder))))
        return;
    emit anotherFolderChosen(folder);
}

void SlipWindow::leaveFolder()
{
    leave();
    hide();
}
