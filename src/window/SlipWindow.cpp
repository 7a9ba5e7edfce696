#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/DateField.h"
#include "controls/GridControl.h"
#include "controls/TotalBox.h"
#include "controls/geometry/TextFit.h"
#include "controls/geometry/TotalsLayout.h"
#include "controls/geometry/WindowFit.h"
#include "platform/AppFolders.h"
#include "platform/Messages.h"
#include "platform/PlatformFonts.h"
#include "session/SlipSession.h"
#include "slip/SlipLayout.h"
#include "window/SlipCells.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {
const QString kGridFont = QStringLiteral("アニト-Ｌ等幅");
const QString kButtonFont = QStringLiteral("Osaka");
// The pixel size of the grid's text and of the totals under it.
constexpr int kTotalSize = 18;
// The controls stand in an area of this size, scrolled on a smaller screen.
constexpr QSize kContentSize(1114, 930);
} // namespace

SlipWindow::SlipWindow(Controls controls) : m_session(new SlipSession(AppFolders::applicationFolder(), this))
{
    // "振替伝票", with the desktop's unsaved mark ("振替伝票*") while the slip
    // on screen differs from what was saved.
    setWindowTitle(QStringLiteral("振替伝票[*]"));
    // A document window without close, minimise or zoom box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (controls == Controls::MadeNow)
        makeControls();
}

void SlipWindow::makeControls()
{
    if (m_content)
        return;
    m_slipCells = std::make_unique<SlipCells>(m_session->slip());
    buildLayout();
    connectSession();
    makeMenuBar();
    connectRows();
    fitToScreen();
    // What the session took on before there were controls to show it.
    m_dateField->setDate(m_session->workingDate());
    if (m_session->isReadOnly())
        m_cellEditor->setReadOnly(true);
    if (m_opened)
        setUpOpenedControls();
}

SlipWindow::~SlipWindow()
{
    // The events of the windows left are no longer this window's to see.
    QCoreApplication::instance()->removeEventFilter(this);
}

void SlipWindow::buildLayout()
{
    m_content = new QWidget;
    m_content->setFixedSize(kContentSize);
    // On a screen too small for the content (a 1366 × 768 laptop) it scrolls:
    // every control keeps its size and place, and nothing is out of reach.
    m_contentArea = new QScrollArea(this);
    m_contentArea->setFrameShape(QFrame::NoFrame);
    // A click on a control that takes no focus (a panel, a push button) would
    // give it to the scroll area, the first widget above that takes one: the
    // keys typed next would scroll the window instead of reaching the cell.
    m_contentArea->setFocusPolicy(Qt::NoFocus);
    m_contentArea->setWidget(m_content);
    setCentralWidget(m_contentArea);

    m_dateField = new DateField(m_content);
    m_dateField->setGeometry(22, 17, 187, 32);
    m_dateField->setFont(PlatformFonts::font(kGridFont, 28));
    m_dateField->setReadOnly(true);
    m_dateField->setAccessibleName(QStringLiteral("作業日"));

    m_calendarButton = new QPushButton(QStringLiteral("カレンダー"), m_content);
    m_calendarButton->setGeometry(221, 17, 80, 32);
    m_calendarButton->setFont(PlatformFonts::font(kButtonFont, 12));
    m_calendarButton->setFocusPolicy(Qt::NoFocus);

    m_saveProgress = new QProgressBar(m_content);
    m_saveProgress->setGeometry(678, 27, 204, 12);
    m_saveProgress->setTextVisible(false);
    m_saveProgress->setAccessibleName(QStringLiteral("保存"));
    m_saveProgress->hide();

    m_printButton = new QPushButton(QStringLiteral("印刷"), m_content);
    m_printButton->setGeometry(901, 17, 85, 32);
    m_printButton->setFont(PlatformFonts::font(kButtonFont, 12));
    m_printButton->setFocusPolicy(Qt::NoFocus);

    m_quitButton = new QPushButton(QStringLiteral("終了"), m_content);
    m_quitButton->setGeometry(1008, 17, 85, 32);
    m_quitButton->setFont(PlatformFonts::font(kButtonFont, 12));
    m_quitButton->setFocusPolicy(Qt::NoFocus);

    m_grid = new GridControl(m_content);
    m_grid->setCells(m_slipCells.get());
    m_grid->setGeometry(22, 61, 1055, 404);
    m_grid->setTextFont(kGridFont, 18);
    m_grid->setAccessibleName(QStringLiteral("振替伝票"));

    m_cellEditor = new CellEditor(m_content);
    m_cellEditor->setFont(PlatformFonts::font(kGridFont, 18));
    m_cellEditor->setGeometry(22, GridControl::kOffViewTop, 100, 22);
    m_cellEditor->setEnabled(false);
    m_cellEditor->setAccessibleName(QStringLiteral("セル"));
    m_cellEditor->hide();

    auto *savePanel = new QFrame(m_content);
    savePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    savePanel->setAutoFillBackground(true);
    savePanel->setGeometry(123, 65, 395, 96);
    savePanel->setEnabled(false);
    savePanel->setAccessibleName(QStringLiteral("保存中"));
    savePanel->hide();
    m_savingCover = savePanel;

    m_gridScrollBar = new QScrollBar(Qt::Vertical, m_content);
    m_gridScrollBar->setGeometry(1077, 61, 16, 404);
    m_gridScrollBar->setRange(0, SlipLayout::kRows);
    m_gridScrollBar->setSingleStep(1);
    m_gridScrollBar->setPageStep(10);
    m_gridScrollBar->setTracking(true);
    m_gridScrollBar->setFocusPolicy(Qt::NoFocus);
    m_gridScrollBar->setAccessibleName(QStringLiteral("伝票の行"));

    m_debitTotalBox = new TotalBox(m_content);
    m_debitTotalBox->setGeometry(22, 463, 141, 24);
    m_totalsCaptionBox = new TotalBox(m_content);
    m_totalsCaptionBox->setGeometry(162, 463, 701, 24);
    m_creditTotalBox = new TotalBox(m_content);
    m_creditTotalBox->setGeometry(862, 463, 141, 24);

    auto makeLabel = [this](const QRect &geometry, Qt::Alignment alignment, const QString &name) {
        auto *label = new QLabel(m_content);
        label->setGeometry(geometry);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setFont(PlatformFonts::font(kGridFont, 18));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAccessibleName(name);
        return label;
    };
    m_debitTotal = makeLabel(QRect(19, 463, 141, 24), Qt::AlignRight, QStringLiteral("借方合計"));
    m_totalsCaption = makeLabel(QRect(162, 465, 701, 22), Qt::AlignHCenter, QString());
    m_totalsCaption->setText(QStringLiteral("合　　　　計"));
    m_creditTotal = makeLabel(QRect(858, 463, 141, 24), Qt::AlignRight, QStringLiteral("貸方合計"));

    m_accountPanel = new ButtonPanel(m_content);
    m_accountPanel->setGeometry(22, 502, 1071, 408);
    m_accountPanel->setAccessibleName(QStringLiteral("勘定科目"));
    m_accountPanel->hide();
    m_descriptionPanel = new ButtonPanel(m_content);
    m_descriptionPanel->setGeometry(22, 522, 1071, 408);
    m_descriptionPanel->setAccessibleName(QStringLiteral("適用内容"));
    m_descriptionPanel->hide();

    m_savingCover->raise();

    connect(m_gridScrollBar, &QScrollBar::valueChanged, this, &SlipWindow::onScrolled);
    connect(m_grid, &GridControl::wheelTurned, this, &SlipWindow::onWheel);
    connect(m_grid, &GridControl::cellChanged, this, &SlipWindow::onGridCellChanged);
    m_cellEditor->keyHandler = [this](const QString &key) { return onEditorKey(key); };
    m_cellEditor->undoHandler = [this](bool again) { again ? redo() : undo(); };
    connect(m_cellEditor, &QLineEdit::textEdited, m_session, &SlipSession::setTyping);
    connect(m_accountPanel, &ButtonPanel::clicked, this, &SlipWindow::onAccountPicked);
    connect(m_descriptionPanel, &ButtonPanel::clicked, this, &SlipWindow::onDescriptionPicked);
    connect(m_quitButton, &QPushButton::clicked, this, &SlipWindow::onQuitClicked);
    connect(m_printButton, &QPushButton::clicked, this, &SlipWindow::print);
    connect(m_calendarButton, &QPushButton::clicked, this, &SlipWindow::onCalendarClicked);
}

void SlipWindow::connectSession()
{
    connect(m_session, &SlipSession::rowsChanged, m_grid, &GridControl::refresh);
    connect(m_session, &SlipSession::totalsChanged, this, &SlipWindow::showTotals);
    connect(m_session, &SlipSession::currentCellChanged, this, &SlipWindow::showCurrentCell);
    connect(m_session, &SlipSession::cellEdited, this, &SlipWindow::bringIntoView);
    connect(m_session, &SlipSession::messageRaised, this, [](const QString &text) { Messages::show(text); });
    connect(m_session, &SlipSession::refused, this, [] { Messages::beep(); });
    connect(m_session, &SlipSession::saveProgress, this, &SlipWindow::showSaveProgress);
    connect(m_session, &SlipSession::savedChanged, this, [this](bool saved) { setWindowModified(!saved); });
    connect(m_session, &SlipSession::workingDateChanged, this,
            [this](const QDate &date) { m_dateField->setDate(date); });
}

void SlipWindow::makeMenuBar()
{
    if (m_saveAction)
        return;
    // The menu bar the commands hang from; its menus are added by the commands.
    setMenuBar(new QMenuBar(this));
    createMenus();
}

WindowFit::Fit SlipWindow::screenFit() const
{
    // What a window manager typically adds around a window: the frame is
    // only known once the window is shown, and the size is fixed before.
    const QSize frame(10, 40);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1920, 1080);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return WindowFit::fit(kContentSize, menuBar()->sizeHint().height(), available, frame, scrollBar);
}

void SlipWindow::fitToScreen()
{
    const WindowFit::Fit fit = screenFit();
    m_contentArea->setHorizontalScrollBarPolicy(fit.horizontalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_contentArea->setVerticalScrollBarPolicy(fit.verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setFixedSize(fit.window);
}

void SlipWindow::showTotals()
{
    const SlipTotals totals = m_session->totals();
    const QString colour = totals.balanced() ? QStringLiteral("color: rgb(0,0,0)") : QStringLiteral("color: rgb(255,0,0)");
    m_debitTotal->setStyleSheet(colour);
    m_creditTotal->setStyleSheet(colour);
    showTotal(m_debitTotal, m_debitTotalBox->geometry(), totals.debit.formatted());
    showTotal(m_creditTotal, m_creditTotalBox->geometry(), totals.credit.formatted());
}

void SlipWindow::showTotal(QLabel *label, const QRect &box, const QString &text)
{
    // A total too long for its box (500 rows can add up to 13 digits) is
    // drawn smaller rather than cut at the box's border; every total that
    // fits keeps the grid's size.
    const double size = TextFit::pixelSize(kTotalSize, TotalsLayout::textRoom(label->geometry(), box),
                                           [&text](double pixels) {
                                               return QFontMetricsF(PlatformFonts::font(kGridFont, pixels))
                                                   .horizontalAdvance(text);
                                           });
    label->setFont(PlatformFonts::font(kGridFont, size));
    label->setText(text);
    // The label's name says which total it is; a screen reader finds the
    // amount beside it.
    label->setAccessibleDescription(text);
}

void SlipWindow::onScrolled(int value)
{
    m_grid->setTopRow(value);
    m_cellEditor->setEnabled(false);
    m_grid->refresh();
}

void SlipWindow::onWheel(int delta) { m_gridScrollBar->setValue(m_gridScrollBar->value() + delta); }

void SlipWindow::keyPressEvent(QKeyEvent *event)
{
    // With the edit field disabled (the grid was scrolled) no control has the
    // keyboard and keys come here: they go to the current cell, brought back
    // into view, or start at the first cell when there is none.
    if (!m_cellEditor->isEnabled() && event->modifiers() == Qt::ShiftModifier) {
        // The rows chosen reach on beyond the rows in view, and the menu
        // opens, without bringing the current cell back.
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            extendRows(event->key() == Qt::Key_Up ? -1 : 1);
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_F10) {
            showGridMenu(QPoint(), true);
            event->accept();
            return;
        }
    }
    const QString key = CellEditor::keyCode(event);
    if (m_cellEditor->isEnabled() || key.isEmpty()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    const int row = m_session->currentRow();
    const int column = m_session->currentColumn();
    if (row < 1 || column < 1) {
        onEditorKey(key);
        // A typed character goes on into the first cell, now current.
        if (key.at(0).unicode() >= 32)
            QCoreApplication::sendEvent(m_cellEditor, event);
        event->accept();
        return;
    }
    if (row < m_grid->topRow() || row > m_grid->topRow() + m_grid->lastScreenRow())
        m_gridScrollBar->setValue(qMax(1, row - m_grid->lastScreenRow() / 2));
    m_grid->moveTo(row, column);
    QCoreApplication::sendEvent(m_cellEditor, event);
}

void SlipWindow::closeEvent(QCloseEvent *event)
{
    if (m_leaving || saveBeforeQuitting()) {
        leave();
        event->accept();
    } else {
        event->ignore();
    }
}
