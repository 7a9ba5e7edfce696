#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "controls/DateField.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/PlatformFonts.h"
#include "slip/SlipLayout.h"
#include "controls/TotalBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

namespace {
SlipWindow *&theWindow()
{
    static SlipWindow *window = nullptr;
    return window;
}

const QString kGridFont = QStringLiteral("アニト-Ｌ等幅");
const QString kButtonFont = QStringLiteral("Osaka");
} // namespace

SlipWindow &SlipWindow::instance()
{
    if (!theWindow())
        theWindow() = new SlipWindow;
    return *theWindow();
}

void SlipWindow::destroyInstance()
{
    delete theWindow();
    theWindow() = nullptr;
}

SlipWindow::SlipWindow() : m_rowSources(SlipLayout::kRows + 1)
{
    setWindowTitle(QStringLiteral("振替伝票"));
    // A document window without close, minimise or zoom box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The menu bar the commands hang from; its menus are added by the commands.
    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("Menu"));
    setMenuBar(menu);
    buildLayout();
}

void SlipWindow::buildLayout()
{
    m_content = new QWidget(this);
    m_content->setFixedSize(1114, 930);
    setCentralWidget(m_content);

    m_dateField = new DateField(m_content);
    m_dateField->setGeometry(22, 17, 187, 32);
    m_dateField->setFont(PlatformFonts::font(kGridFont, 28));
    m_dateField->setReadOnly(true);

    PushButton4 = new QPushButton(QStringLiteral("カレンダー"), m_content);
    PushButton4->setGeometry(221, 17, 80, 32);
    PushButton4->setFont(PlatformFonts::font(kButtonFont, 12));
    PushButton4->setFocusPolicy(Qt::NoFocus);

    ProgressBar1 = new QProgressBar(m_content);
    ProgressBar1->setGeometry(678, 27, 204, 12);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    PushButton2 = new QPushButton(QStringLiteral("印刷"), m_content);
    PushButton2->setGeometry(901, 17, 85, 32);
    PushButton2->setFont(PlatformFonts::font(kButtonFont, 12));
    PushButton2->setFocusPolicy(Qt::NoFocus);

    PushButton3 = new QPushButton(QStringLiteral("終了"), m_content);
    PushButton3->setGeometry(1008, 17, 85, 32);
    PushButton3->setFont(PlatformFonts::font(kButtonFont, 12));
    PushButton3->setFocusPolicy(Qt::NoFocus);

    MainList = new GridControl(m_content);
    MainList->setGeometry(22, 61, 1055, 404);
    MainList->TextFont = kGridFont;
    MainList->TextSize = 18;
    MainList->headerheight = 18;

    MainListField = new CellEditor(m_content);
    MainListField->setFont(PlatformFonts::font(kGridFont, 18));
    MainListField->setGeometry(22, -100, 100, 22);
    MainListField->setEnabled(false);
    MainListField->hide();

    auto *savePanel = new QFrame(m_content);
    savePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    savePanel->setAutoFillBackground(true);
    savePanel->setGeometry(123, 65, 395, 96);
    savePanel->setEnabled(false);
    savePanel->hide();
    Canvas1 = savePanel;

    MainListScrollBar = new QScrollBar(Qt::Vertical, m_content);
    MainListScrollBar->setGeometry(1077, 61, 16, 404);
    MainListScrollBar->setRange(0, 500);
    MainListScrollBar->setSingleStep(1);
    MainListScrollBar->setPageStep(10);
    MainListScrollBar->setTracking(true);
    MainListScrollBar->setFocusPolicy(Qt::NoFocus);

    Rectangle2 = new TotalBox(m_content);
    Rectangle2->setGeometry(22, 463, 141, 24);
    Rectangle1 = new TotalBox(m_content);
    Rectangle1->setGeometry(162, 463, 701, 24);
    Rectangle3 = new TotalBox(m_content);
    Rectangle3->setGeometry(862, 463, 141, 24);

    auto makeLabel = [this](const QRect &geometry, Qt::Alignment alignment) {
        auto *label = new QLabel(m_content);
        label->setGeometry(geometry);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setFont(PlatformFonts::font(kGridFont, 18));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    KariTotal = makeLabel(QRect(19, 463, 141, 24), Qt::AlignRight);
    StaticText1 = makeLabel(QRect(162, 465, 701, 22), Qt::AlignHCenter);
    StaticText1->setText(QStringLiteral("合　　　　計"));
    KasiTotal = makeLabel(QRect(858, 463, 141, 24), Qt::AlignRight);

    MainButton = new ButtonPanel(m_content);
    MainButton->setGeometry(22, 502, 1071, 408);
    MainButton->hide();
    SubButton = new ButtonPanel(m_content);
    SubButton->setGeometry(22, 522, 1071, 408);
    SubButton->hide();

    Canvas1->raise();

    connect(MainListScrollBar, &QScrollBar::valueChanged, this,
            &SlipWindow::MainListScrollBar_ValueChanged);
    connect(MainList, &GridControl::MouseWheel, this, &SlipWindow::MainList_MouseWheel);
    connect(MainList, &GridControl::CellChange, this, &SlipWindow::MainList_CellChange);
    MainListField->KeyDown = [this](const QString &key) { return MainListField_KeyDown(key); };
    connect(MainListField, &QLineEdit::textEdited, this, [this] { m_typingPending = true; });
    connect(MainButton, &ButtonPanel::MouseClick, this, &SlipWindow::MainButton_MouseClick);
    connect(SubButton, &ButtonPanel::MouseClick, this, &SlipWindow::SubButton_MouseClick);
    connect(PushButton3, &QPushButton::clicked, this, &SlipWindow::PushButton3_Action);
    connect(PushButton4, &QPushButton::clicked, this, &SlipWindow::PushButton4_Action);

    setFixedSize(sizeHint());
}

QString SlipWindow::workingDate() const { return m_dateField->text(); }

void SlipWindow::MainListClear()
{
    for (int row = 1; row <= SlipLayout::kRows; ++row)
        for (int column = 1; column <= 9; ++column)
            MainList->Cell(row, column).clear();
    for (QByteArray &source : m_rowSources)
        source.clear();
    // An output slip whose rows were not saved stays in the output folder.
    m_pendingImport = {};
    // What the edit field holds belongs to the slip being replaced: editing
    // starts again as after opening, with no current cell and no cell to
    // store into when the next one is chosen.
    MainList->ClickPosX = 0;
    MainList->ClickPosY = 0;
    CellCheck = 0;
    CellCheck2 = 0;
    m_typingPending = false;
    MainListField->clear();
    MainListField->move(MainListField->x(), GridControl::kOffViewTop);
    MainList->aListRefresh();
    KariTotal->clear();
    KasiTotal->clear();
}

void SlipWindow::MainListScrollBar_ValueChanged(int value)
{
    MainList->TopIndex = value;
    MainListField->setEnabled(false);
    MainList->aListRefresh();
}

void SlipWindow::MainList_MouseWheel(int delta)
{
    MainListScrollBar->setValue(MainListScrollBar->value() + delta);
}

void SlipWindow::keyPressEvent(QKeyEvent *event)
{
    // With the edit field disabled (the grid was scrolled) no control has the
    // keyboard and keys come here: they go to the current cell, brought back
    // into view, or start at the first cell when there is none.
    const QString key = CellEditor::keyCode(event);
    if (MainListField->isEnabled() || key.isEmpty()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    const int row = MainList->ClickPosY;
    const int column = MainList->ClickPosX;
    if (row < 1 || column < 1) {
        MainListField_KeyDown(key);
        // A typed character goes on into the first cell, now current.
        if (key.at(0).unicode() >= 32)
            QCoreApplication::sendEvent(MainListField, event);
        event->accept();
        return;
    }
    if (row < MainList->TopIndex || row > MainList->TopIndex + MainList->RowCount)
        MainListScrollBar->setValue(qMax(1, row - MainList->RowCount / 2));
    MainList->MoveCell(row, column);
    QCoreApplication::sendEvent(MainListField, event);
}

void SlipWindow::closeEvent(QCloseEvent *event)
{
    if (m_leaving || saveBeforeQuitting()) {
        m_leaving = true;
        event->accept();
    } else {
        event->ignore();
    }
}
