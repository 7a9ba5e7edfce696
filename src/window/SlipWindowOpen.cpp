#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "controls/DateField.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "controls/TotalBox.h"
#include "controls/geometry/TotalsLayout.h"
#include "dialogs/CalendarDialog.h"
#include "platform/AppFolders.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "print/PageSetupFile.h"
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

    m_saveProgress->setMaximum(1500);
    m_saveProgress->setValue(0);
    m_saveProgress->repaint();

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const int left = int(area.width() / 2.0 - width() / 2.0);
        const int top = int(area.height() / 2.0 - height() / 2.0);
        // A window as large as a small screen would put its title bar above
        // the top: it starts inside the area for windows instead.
        const QRect room = screen->availableGeometry();
        move(qMax(room.left(), area.left() + left), qMax(room.top(), area.top() + top));
    }

    writePreferences();

    setUpGrid();
    setUpPanels();

    m_grid->moveTo(1, 1);
    m_grid->parkEditor();

    m_session->startAt(today);

    show();

    showCalendar(std::nullopt);
    return true;
}

void SlipWindow::setUpGrid()
{
    m_grid->columnCount = 6;
    m_grid->lastScreenRow = 11;
    m_grid->setColumnWidths(QStringLiteral("13,12,36,6,12,13"));
    m_grid->setHeaders(QStringLiteral(" 借 方 金 額, 借 方 科 目,           適           用,, 貸 方 科 目, 貸 方 金 額"));
    // The session decides what typing becomes in every column: the grid stores nothing itself.
    m_grid->setEntryRules(QStringLiteral("1,1,1,1,1,1"));
    m_grid->setColumnFormats(QStringLiteral("r0,l,l,l,l,r0"));
    m_grid->editor = m_cellEditor;
    m_grid->scrollBar = m_gridScrollBar;
    m_grid->selectionMode = GridControl::SelectionMode::Cell;
    m_grid->prepareScrollBar();
    m_grid->lastClickableRow = SlipLayout::kRows;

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
    m_accountPanel->columnCount = 9;
    m_accountPanel->rowCount = 15;
    m_accountPanel->fontFamily = font;
    m_accountPanel->fontPixelSize = 18;
    m_accountPanel->pressMode = ButtonPanel::PressMode::Momentary;
    m_accountPanel->inertCaption = QStringLiteral("***");

    m_descriptionPanel->move(m_accountPanel->pos());
    m_descriptionPanel->columnCount = 3;
    m_descriptionPanel->rowCount = 15;
    m_descriptionPanel->fontFamily = font;
    m_descriptionPanel->fontPixelSize = 18;
    m_descriptionPanel->pressMode = ButtonPanel::PressMode::Momentary;
    m_descriptionPanel->inertCaption = QString();
    m_descriptionPanel->pressedColumn = -1;
    m_descriptionPanel->pressedRow = -1;
    m_descriptionPanel->setFaceColours();
    m_descriptionPanel->setDarkColours();

    m_session->loadSettings(m_accountPanel->columnCount * m_accountPanel->rowCount,
                            m_descriptionPanel->columnCount * m_descriptionPanel->rowCount);
    showAccounts();
    showDescriptions();
}
