#include "window/SlipWindow.h"

#include "text/Format.h"
#include "controls/ButtonPanel.h"
#include "controls/DateField.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "dialogs/CalendarDialog.h"
#include "platform/AppFolders.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "slip/SlipLayout.h"

#include <QFile>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>

bool SlipWindow::Event_Open()
{
    const QString appFolder = AppFolders::applicationFolder();
    const QString dataFolder = DataPath::resolve(appFolder, QStringLiteral("振替伝票データ"));
    if (!Format::MakeFolder(dataFolder)) {
        Messages::show(QStringLiteral("データフォルダ「振替伝票データ」を作ることができません。") + QChar(13)
                       + dataFolder);
        return false;
    }

    QFile printerSettings(DataPath::resolve(dataFolder, QStringLiteral("プリンター設定")));
    if (printerSettings.open(QIODevice::ReadOnly))
        Settings = QString::fromUtf8(printerSettings.readAll());

    const QDate today = Clock::today();

    ProgressBar1->setMaximum(1500);
    ProgressBar1->setValue(0);
    ProgressBar1->repaint();

    m_slipSaved = true;

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const int left = int(area.width() / 2.0 - width() / 2.0);
        const int top = int(area.height() / 2.0 - height() / 2.0);
        move(area.left() + left, area.top() + top);
    }

    SetPreferencesFolder();

    setUpGrid();
    setUpPanels();

    MainList->MoveCell(1, 1);
    MainListField->move(MainListField->x(), -100);

    m_dateField->year = today.year();
    m_dateField->month = today.month();
    m_dateField->day = today.day();
    m_dateField->redraw();

    show();

    auto *calendar = new CalendarDialog(this);
    Modal::run(calendar);
    m_slipSaved = true;
    return true;
}

void SlipWindow::setUpGrid()
{
    MainList->ColumnCount = 6;
    MainList->RowCount = 11;
    MainList->ColumnWidths(QStringLiteral("13,12,36,6,12,13"));
    MainList->ColumnHeaders(QStringLiteral(" 借 方 金 額, 借 方 科 目,           適           用,, 貸 方 科 目, 貸 方 金 額"));
    MainList->ColumnMasks(QStringLiteral("0,1,0,0,1,0"));
    MainList->DrawUp(QStringLiteral("r0,l,l,l,l,r0"));
    MainList->TextField = MainListField;
    MainList->ScrollBar = MainListScrollBar;
    MainList->EditMode = 0;
    MainList->GetReady();
    MainList->LastRow = SlipLayout::kRows;
}

void SlipWindow::setUpPanels()
{
    const QString font = QStringLiteral("アニト-Ｌ等幅");
    MainButton->ColCount = 9;
    MainButton->RowCount = 15;
    MainButton->TextFont = font;
    MainButton->TextSize = 18;
    MainButton->ButtonType = 0;
    MainButton->BadName = QStringLiteral("***");
    ReadKamoku();

    SubButton->move(MainButton->pos());
    SubButton->ColCount = 3;
    SubButton->RowCount = 15;
    SubButton->TextFont = font;
    SubButton->TextSize = 18;
    SubButton->ButtonType = 0;
    SubButton->BadName = QString();
    SubButton->PushButtonCol = -1;
    SubButton->PushButtonRow = -1;
    SubButton->ChangeButtonColor();
    SubButton->ChangeButtonColorDark();
    ReadTekiyou();
}
