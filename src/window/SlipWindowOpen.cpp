#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "controls/DateField.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "controls/TotalBox.h"
#include "controls/geometry/TotalsLayout.h"
#include "controls/geometry/WindowFit.h"
#include "dialogs/CalendarDialog.h"
#include "platform/AppFolders.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/UserSettings.h"
#include "print/PageSetupFile.h"
#include "session/RecoveryFile.h"
#include "session/SlipSession.h"
#include "slip/SlipLayout.h"

#include <QFile>
#include <QLabel>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>

bool SlipWindow::open()
{
    const QString appFolder = AppFolders::applicationFolder();
    const QString dataFolder = DataPath::resolve(appFolder, QStringLiteral("振替伝票データ"));
    if (!FileOps::makeFolder(dataFolder)) {
        Messages::show(QStringLiteral("データフォルダ「振替伝票データ」を作ることができません。") + QChar(13)
                       + dataFolder);
        return false;
    }

    m_pageSetup = PageSetupFile::load(dataFolder).setup;
    const QDate today = Clock::today();
    writePreferences();

    // The window is placed before anything is shown: the start's calendar,
    // shown before this window's controls are made, makes this window's
    // native window to stand over, and a native window not yet shown takes
    // a place as that of its inside, its frame being unknown until then.
    makeMenuBar();
    setFixedSize(screenFit().window);
    placeWindow();

    m_opened = true;
    if (m_content)
        setUpOpenedControls();

    // A slip left unsaved by a run that never finished comes back in place
    // of the calendar; a read-only copy leaves it to the folder's writer.
    if (!m_session->isReadOnly()) {
        const bool recovered = offerRecoveredSlip();
        m_session->keepRecoveryFile();
        if (recovered) {
            show();
            return true;
        }
    }

    m_session->startAt(today);

    showStartCalendar();
    return true;
}

void SlipWindow::setUpOpenedControls()
{
    m_saveProgress->setMaximum(1500);
    m_saveProgress->setValue(0);
    m_saveProgress->repaint();

    setUpGrid();
    setUpPanels();

    m_grid->moveTo(1, 1);
    m_grid->parkEditor();
}

void SlipWindow::placeWindow()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const int left = int(area.width() / 2.0 - width() / 2.0);
        const int top = int(area.height() / 2.0 - height() / 2.0);
        // A window as large as a small screen would put its title bar above
        // the top: it starts inside the area for windows instead.
        const QRect room = screen->availableGeometry();
        move(qMax(room.left(), area.left() + left), qMax(room.top(), area.top() + top));
    }
    takeRememberedPlaces();
}

void SlipWindow::takeRememberedPlaces()
{
    const std::unique_ptr<QSettings> settings = UserSettings::open();
    m_exportFolder = settings->value(QStringLiteral("export/folder")).toString();
    const QVariant remembered = settings->value(QStringLiteral("window/position"));
    if (!remembered.canConvert<QPoint>())
        return;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QSize frame = size().grownBy(windowFrame());
    if (const std::optional<QPoint> place = WindowFit::rememberedPlace(remembered.toPoint(), frame, screens))
        move(*place);
}

void SlipWindow::rememberPlaces()
{
    const std::unique_ptr<QSettings> settings = UserSettings::open();
    if (isVisible())
        settings->setValue(QStringLiteral("window/position"), pos());
    if (!m_exportFolder.isEmpty())
        settings->setValue(QStringLiteral("export/folder"), m_exportFolder);
}

void SlipWindow::setReadOnly(const QString &reason)
{
    m_session->setReadOnly(reason);
    if (m_cellEditor)
        m_cellEditor->setReadOnly(true);
    // A read-only copy never holds changes: no unsaved mark.
    setWindowTitle(QStringLiteral("読み取り専用 — 振替伝票"));
}

bool SlipWindow::offerRecoveredSlip()
{
    const QString appFolder = AppFolders::applicationFolder();
    const RecoveryFile::ReadResult kept = RecoveryFile::read(appFolder);
    if (!kept.exists)
        return false;
    // The slip comes back into the window's grid, shown under the question.
    makeControls();
    if (kept.damaged) {
        // Nothing is thrown away that the user has not seen: the file stays,
        // under a name of its own.
        const QString aside = RecoveryFile::fileName() + Clock::now().toString(QStringLiteral("（読めない yyyyMMdd-hhmmss）"));
        FileOps::moveFile(appFolder + QLatin1Char('/') + RecoveryFile::fileName(), appFolder + QLatin1Char('/') + aside);
        Messages::show(QStringLiteral("前回保存されなかった伝票の控え「%1」が壊れていて読めません。\r"
                                      "「%2」として残しました。")
                           .arg(RecoveryFile::fileName(), aside));
        return false;
    }
    const RecoveryFile::Content &content = kept.content;
    if (content.moveWritten) {
        // The slip reached its new date; bringing it back would save it twice.
        const QString from = content.fileDate.toString(QStringLiteral("yyyy/MM/dd"));
        const QString to = content.workingDate.toString(QStringLiteral("yyyy/MM/dd"));
        Messages::show(QStringLiteral("前回、%1 の伝票を %2 に移す途中で振替伝票が終わりました。\r"
                                      "伝票は %2 に保存されていますが、%1 にも同じ行が残っています。\r"
                                      "%1 を開いて、残った行を削除してください。")
                           .arg(from, to));
        RecoveryFile::remove(appFolder);
        return false;
    }
    QString date = content.workingDate.toString(QStringLiteral("yyyy/MM/dd"));
    if (content.workingDate != content.fileDate)
        date += QStringLiteral("（%1 から日付けを変更したもの）").arg(content.fileDate.toString(QStringLiteral("yyyy/MM/dd")));
    int rows = 0;
    for (const SlipRow &row : content.rows)
        rows += row == SlipRow() ? 0 : 1;
    const QString question =
        QStringLiteral("前回の振替伝票は、伝票を保存しないまま終わりました。\r"
                       "%1 の伝票（%2 行、%3 の時点）が保存されていません。\r"
                       "画面に戻しますか？戻した伝票は、保存すると月のファイルに入ります。")
            .arg(date)
            .arg(rows)
            .arg(content.writtenAt.toString(QStringLiteral("yyyy/MM/dd hh:mm")));
    const int chosen = Messages::choose(question, {QStringLiteral("画面に戻す"), QStringLiteral("破棄する")}, 0, 0);
    if (chosen != 0) {
        RecoveryFile::remove(appFolder);
        return false;
    }
    m_session->recover(content);
    showTotals();
    m_gridScrollBar->setValue(1);
    m_grid->refresh();
    return true;
}

void SlipWindow::setUpGrid()
{
    using Entry = GridColumn::EntryRule;
    using Format = GridColumn::Format;
    // The session decides what typing becomes in every column: the grid
    // stores nothing itself.
    m_grid->setColumns({
        {.width = 13, .header = QStringLiteral(" 借 方 金 額"), .entry = Entry::OwnerFills, .format = Format::Amount0},
        {.width = 12, .header = QStringLiteral(" 借 方 科 目"), .entry = Entry::OwnerFills},
        {.width = 36, .header = QStringLiteral("           適           用"), .entry = Entry::OwnerFills},
        // The mark's column has no header on the screen; a screen reader names it.
        {.width = 6, .entry = Entry::OwnerFills, .name = QStringLiteral("記号")},
        {.width = 12, .header = QStringLiteral(" 貸 方 科 目"), .entry = Entry::OwnerFills},
        {.width = 13, .header = QStringLiteral(" 貸 方 金 額"), .entry = Entry::OwnerFills, .format = Format::Amount0},
    });
    m_grid->setEditor(m_cellEditor);
    m_grid->setScrollBar(m_gridScrollBar);
    m_grid->setSelectionMode(GridControl::SelectionMode::Cell);
    m_grid->prepareScrollBar();
    m_grid->setLastClickableRow(SlipLayout::kRows);

    // The totals stand under the amount columns, which the grid's font sizes.
    const TotalsLayout totals = TotalsLayout::under(m_grid->gridGeometry(), m_grid->x(), m_debitTotalBox->y(),
                                                    m_debitTotalBox->height());
    m_debitTotalBox->setGeometry(totals.debitBox);
    m_totalsCaptionBox->setGeometry(totals.captionBox);
    m_creditTotalBox->setGeometry(totals.creditBox);
    m_debitTotal->setGeometry(totals.debitLabel);
    m_totalsCaption->setGeometry(totals.captionLabel);
    m_creditTotal->setGeometry(totals.creditLabel);
}

void SlipWindow::setUpPanels()
{
    const QString font = QStringLiteral("アニト-Ｌ等幅");
    m_accountPanel->setGridSize(9, 15);
    m_accountPanel->setTextFont(font, 18);
    m_accountPanel->setPressMode(ButtonPanel::PressMode::Momentary);
    m_accountPanel->setInertCaption(QStringLiteral("***"));

    m_descriptionPanel->move(m_accountPanel->pos());
    m_descriptionPanel->setGridSize(3, 15);
    m_descriptionPanel->setTextFont(font, 18);
    m_descriptionPanel->setPressMode(ButtonPanel::PressMode::Momentary);
    m_descriptionPanel->setInertCaption(QString());

    m_session->loadSettings(m_accountPanel->columnCount() * m_accountPanel->rowCount(),
                            m_descriptionPanel->columnCount() * m_descriptionPanel->rowCount());
    showAccounts();
    showDescriptions();
}
