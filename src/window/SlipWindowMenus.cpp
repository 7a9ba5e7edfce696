#include "window/SlipWindow.h"

#include "controls/DateField.h"
#include "dialogs/AboutBox.h"
#include "dialogs/ChangeDateDialog.h"
#include "dialogs/DescriptionEditor.h"
#include "controls/ButtonPanel.h"
#include "storage/SettingsFiles.h"
#include "platform/Modal.h"
#include "session/SlipSession.h"
#include "window/ProgramVersion.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {
// The one-line field that has the keyboard focus, if any: the edit items act on it.
QLineEdit *focusedField() { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }

// The desktop's key for a standard command, or the usual one when the
// desktop names none.
QKeySequence standardKey(QKeySequence::StandardKey key, const QKeySequence &usual)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    return bindings.isEmpty() ? usual : bindings.first();
}

QAction *addItem(QMenu *menu, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setShortcut(shortcut);
    return action;
}
} // namespace

void SlipWindow::createMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    m_saveAction = addItem(file, QStringLiteral("保存(&S)"), standardKey(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)));
    m_restoreAction = addItem(file, QStringLiteral("以前の状態に戻す(&R)..."));
    m_openFolderAction = addItem(file, QStringLiteral("別のデータフォルダを開く(&O)..."));
    file->addSeparator();
    m_pageSetupAction = addItem(file, QStringLiteral("用紙設定(&U)..."));
    m_printAction = addItem(file, QStringLiteral("印刷(&P)..."), standardKey(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)));
    // Beside the commands of old: the pages on screen, to check them or to
    // print them into a PDF file without a printer.
    m_printPreviewAction = addItem(file, QStringLiteral("印刷プレビュー(&V)..."));
    m_exportAction = addItem(file, QStringLiteral("書き出し(&E)..."));
    file->addSeparator();
    m_quitAction = addItem(file, QStringLiteral("終了(&X)"), standardKey(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    m_quitAction->setMenuRole(QAction::QuitRole);

    QMenu *edit = bar->addMenu(QStringLiteral("編集(&E)"));
    m_undoAction = addItem(edit, QStringLiteral("取り消し(&U)"), standardKey(QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)));
    // Beside the commands of old: what was undone comes back, with the
    // keys of spreadsheets.
    m_redoAction = addItem(edit, QStringLiteral("やり直し(&R)"));
    m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    QAction *cut = addItem(edit, QStringLiteral("カット(&T)"), standardKey(QKeySequence::Cut, QKeySequence(Qt::CTRL | Qt::Key_X)));
    QAction *copy = addItem(edit, QStringLiteral("コピー(&C)"), standardKey(QKeySequence::Copy, QKeySequence(Qt::CTRL | Qt::Key_C)));
    QAction *paste = addItem(edit, QStringLiteral("ペースト(&P)"), standardKey(QKeySequence::Paste, QKeySequence(Qt::CTRL | Qt::Key_V)));
    QAction *selectAll = addItem(edit, QStringLiteral("全てを選択(&A)"), standardKey(QKeySequence::SelectAll, QKeySequence(Qt::CTRL | Qt::Key_A)));
    QAction *clear = addItem(edit, QStringLiteral("クリア(&L)"));
    m_cutAction = cut;
    m_copyAction = copy;
    m_pasteAction = paste;
    edit->addSeparator();
    m_changeDateAction = addItem(edit, QStringLiteral("日付けの変更(&D)..."));
    m_editDescriptionsAction = addItem(edit, QStringLiteral("適用内容の編集(&M)...."), QKeySequence(Qt::CTRL | Qt::Key_T));
    // Rows, with the keys of spreadsheets: Ctrl++ inserts, Ctrl+- deletes,
    // Ctrl+D copies the row above. None of them is a text field's own key.
    edit->addSeparator();
    m_insertRowAction = addItem(edit, QStringLiteral("行の挿入(&I)"));
    m_insertRowAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
                                     QKeySequence(Qt::CTRL | Qt::Key_I)});
    m_deleteRowAction = addItem(edit, QStringLiteral("行の削除(&K)"), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_copyRowAboveAction = addItem(edit, QStringLiteral("上の行を複写(&O)"), QKeySequence(Qt::CTRL | Qt::Key_D));
    edit->addSeparator();
    m_searchAction = addItem(edit, QStringLiteral("検索(&F)..."), standardKey(QKeySequence::Find, QKeySequence(Qt::CTRL | Qt::Key_F)));

    QMenu *reports = bar->addMenu(QStringLiteral("集計(&R)"));
    m_totalsAction = addItem(reports, QStringLiteral("勘定科目別集計(&T)..."));
    m_ledgerAction = addItem(reports, QStringLiteral("元帳(&L)..."));
    connect(m_totalsAction, &QAction::triggered, this, &SlipWindow::openTotals);
    connect(m_ledgerAction, &QAction::triggered, this, [this] { openLedger(); });

    // Linux desktops keep "About" in a help menu at the end of the bar.
    QMenu *help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    // The guide at the section for where the keyboard is; キー操作 at the
    // table of keys. Neither touches the slip, so neither waits for this
    // window to be in front.
    m_guideAction = addItem(help, QStringLiteral("使い方(&H)"), standardKey(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
    m_keysAction = addItem(help, QStringLiteral("キー操作(&K)"));
    connect(m_guideAction, &QAction::triggered, this,
            [this] { showGuide(guidePlaceOf(QApplication::focusWidget()), QApplication::focusWidget()); });
    connect(m_keysAction, &QAction::triggered, this, [this] { showGuide(UserGuide::Place::Keys); });
    // F1 in the other windows of this program, modal ones included.
    QApplication::instance()->installEventFilter(this);
    help->addSeparator();
    m_aboutAction = addItem(help, QStringLiteral("Ledgerpineについて(&A)..."));
    m_aboutAction->setMenuRole(QAction::AboutRole);

    connect(m_saveAction, &QAction::triggered, this, &SlipWindow::save);
    connect(m_quitAction, &QAction::triggered, this, &SlipWindow::quit);
    connect(m_pageSetupAction, &QAction::triggered, this, &SlipWindow::pageSetup);
    connect(m_printAction, &QAction::triggered, this, &SlipWindow::print);
    connect(m_printPreviewAction, &QAction::triggered, this, &SlipWindow::printPreview);
    connect(m_exportAction, &QAction::triggered, this, &SlipWindow::exportMonths);
    connect(m_changeDateAction, &QAction::triggered, this, &SlipWindow::changeDate);
    connect(m_editDescriptionsAction, &QAction::triggered, this, &SlipWindow::editDescriptions);
    connect(m_aboutAction, &QAction::triggered, this, &SlipWindow::about);
    connect(m_insertRowAction, &QAction::triggered, this, &SlipWindow::insertRow);
    connect(m_deleteRowAction, &QAction::triggered, this, &SlipWindow::deleteRow);
    connect(m_copyRowAboveAction, &QAction::triggered, this, &SlipWindow::copyRowAbove);
    connect(m_restoreAction, &QAction::triggered, this, &SlipWindow::restoreEarlierState);
    connect(m_searchAction, &QAction::triggered, this, &SlipWindow::search);
    connect(m_openFolderAction, &QAction::triggered, this, &SlipWindow::openAnotherFolder);

    connect(m_undoAction, &QAction::triggered, this, &SlipWindow::undo);
    connect(m_redoAction, &QAction::triggered, this, &SlipWindow::redo);
    connect(cut, &QAction::triggered, this, &SlipWindow::cut);
    connect(copy, &QAction::triggered, this, &SlipWindow::copy);
    connect(paste, &QAction::triggered, this, &SlipWindow::paste);
    connect(selectAll, &QAction::triggered, this, [] {
        if (QLineEdit *field = focusedField())
            field->selectAll();
    });
    connect(clear, &QAction::triggered, this, [] {
        QLineEdit *field = focusedField();
        if (field && field->hasSelectedText())
            field->del();
    });

    // F10 opens the menu bar's first menu, as on other desktops; from there
    // the arrows reach every menu. Alt alone does the same (the style's
    // hint, set at start), and Alt with a menu's letter opens that menu.
    auto *menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [bar] { bar->setActiveAction(bar->actions().constFirst()); });

    // Checked again before each menu is shown, as well as on every change of
    // the active window.
    for (QMenu *menu : {file, edit, help})
        connect(menu, &QMenu::aboutToShow, this, &SlipWindow::updateCommands);
    createGridMenu();
    updateCommands();
}

void SlipWindow::updateCommands()
{
    // The window's own commands work on the slip on screen: while another
    // window of this program is in front they wait. Without a window manager
    // no window is active at all; the commands then stay usable.
    const QWidget *active = QApplication::activeWindow();
    const bool front = QApplication::activeModalWidget() == nullptr && (active == nullptr || active == this);
    for (QAction *action : {m_saveAction, m_pageSetupAction, m_printAction, m_printPreviewAction, m_changeDateAction,
                            m_editDescriptionsAction, m_aboutAction, m_insertRowAction, m_deleteRowAction,
                            m_copyRowAboveAction, m_restoreAction, m_exportAction, m_searchAction,
                            m_openFolderAction, m_totalsAction, m_ledgerAction})
        action->setEnabled(front);
}

void SlipWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && m_saveAction)
        updateCommands();
    QMainWindow::changeEvent(event);
}

void SlipWindow::changeDate()
{
    if (!m_session->mayWrite())
        return;
    checkAndSave();
    auto *dialog = new ChangeDateDialog(this);
    // The rows stay on screen; the next save stores them under the new date.
    connect(dialog, &ChangeDateDialog::dateChosen, m_session, &SlipSession::changeDate);
    Modal::run(dialog);
    updateCommands();
}

void SlipWindow::about()
{
    auto *box = new AboutBox(QStringLiteral("振替伝票"), kProgramVersionText, this);
    box->show();
}

void SlipWindow::editDescriptions()
{
    if (!m_session->mayWrite())
        return;
    checkAndSave();
    QList<SettingsFiles::DescriptionCell> cells;
    for (int k = 1; k <= SettingsFiles::kDescriptionRecords; ++k) {
        const QPoint at = SettingsFiles::panelCell(k, m_descriptionPanel->rowCount());
        cells.append({m_descriptionPanel->caption(at.x(), at.y()), m_descriptionPanel->colourChoice(at.x(), at.y()),
                      m_descriptionPanel->code(at.x(), at.y())});
    }
    auto *editor = new DescriptionEditor(cells, this);
    connect(editor, &DescriptionEditor::descriptionsChosen, this,
            [this](const QList<SettingsFiles::DescriptionCell> &edited) { takeDescriptions(edited); });
    Modal::run(editor);
    updateCommands();
}
