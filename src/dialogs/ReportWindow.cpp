/*
 * Runs one report, either per-account totals or one account's ledger, over a range of months in a
 * non-modal window, reading the months in short time slices between event-loop turns. run() checks
 * the fields and builds the list of months to read: the months ReportMonths::monthsBefore gives
 * ahead of the range, then the range itself. It then clears the table and creates a fresh
 * AccountTotals or AccountLedger. step() feeds months to whichever of the two exists and re-arms a
 * zero-interval timer until the list is used up, and finish() turns the result into the
 * ReportTable held by the model. That table is the one state that printing, copying, CSV export
 * and choosing a line all read, and each of them beeps while the table has no columns.
 */
#include "dialogs/ReportWindow.h"

#include "controls/geometry/DateSteps.h"
#include "dialogs/ReportTableModel.h"
#include "export/CsvExport.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/PlatformFonts.h"
#include "platform/UserSettings.h"
#include "report/ReportCsv.h"
#include "report/ReportMonths.h"
#include "report/ReportText.h"
#include "storage/SlipSearch.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kFont = QStringLiteral("Osaka");
const QString kTableFont = QStringLiteral("アニト-Ｌ等幅");
// Settings key under which writeCsv stores the folder of the last file it wrote, and from which
// exportFolder reads it back.
const QString kExportFolderKey = QStringLiteral("export/folder");
// Months are read for at most this long between two turns of the event
// loop, so that the window answers while a long range is read.
constexpr int kStepMilliseconds = 30;

// A month picker shown as yyyy/MM, limited to the years DateSteps allows. Callers pass its date
// through firstOfMonth, so the day it holds never matters.
QDateEdit *monthField(const QDate &month, QWidget *parent)
{
    auto *f = new QDateEdit(month, parent);
    f->setDisplayFormat(QStringLiteral("yyyy/MM"));
    f->setDateRange(QDate(DateSteps::kFirstYear, 1, 1), QDate(DateSteps::kLastYear, 12, 31));
    f->setFont(PlatformFonts::font(kFont, 12));
    return f;
}

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(PlatformFonts::font(kFont, 12));
    return l;
}

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setFont(PlatformFonts::font(kFont, 12));
    // Only the run button is made default, so a focused button here never takes Return away from
    // it.
    b->setAutoDefault(false);
    return b;
}

// Drops the day so that months can be compared and swapped as dates: 2024-03-17 becomes
// 2024-03-01.
QDate firstOfMonth(const QDate &date) { return QDate(date.year(), date.month(), 1); }

// The save dialog starts in the remembered folder if it is still an existing directory, otherwise
// in the Documents location, and falls back to the home folder if that is not a directory either.
QString exportFolder()
{
    const QString remembered = UserSettings::open()->value(kExportFolderKey).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
} // namespace

ReportWindow::ReportWindow(Kind kind, const QString &appFolder, const AccountTable &accounts,
                           const QDate &workingDate, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_appFolder(appFolder), m_accounts(accounts)
{
    setWindowTitle(kind == Kind::Totals ? QStringLiteral("勘定科目別集計") : QStringLiteral("元帳"));
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(kind == Kind::Totals ? 900 : 1100, 640);

    m_fromMonth = monthField(QDate(workingDate.year(), 1, 1), this);
    m_toMonth = monthField(firstOfMonth(workingDate), this);
    m_account = new QComboBox(this);
    m_account->setEditable(true);
    m_account->setInsertPolicy(QComboBox::NoInsert);
    m_account->setFont(PlatformFonts::font(kFont, 12));
    m_account->setMinimumContentsLength(16);
    // Only accounts with a non-empty title other than "***" are offered. Each item carries
    // [number, title] as its data, and chosenAccount reads that data back when the typed text
    // matches the item's text.
    for (const SettingsFiles::AccountRecord &record : m_accounts.records()) {
        const QString title = record.title.trimmed();
        if (title.isEmpty() || title == QStringLiteral("***"))
            continue;
        m_account->addItem(ReportText::accountName(record.number.trimmed(), title),
                           QStringList{record.number.trimmed(), title});
    }
    // No account is selected at first, so the placeholder shows and a ledger run asks for an
    // account instead of reading the first one in the list.
    m_account->setCurrentIndex(-1);
    m_account->lineEdit()->setPlaceholderText(QStringLiteral("科目番号または科目名"));

    m_runButton = button(QStringLiteral("集計"), this);
    // As the default button, 集計 takes Return pressed in the month fields. The account field keeps
    // its Return for m_runSoon.
    m_runButton->setDefault(true);
    m_runButton->setAutoDefault(true);
    m_cancelButton = button(QStringLiteral("中止"), this);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_status = label(QString(), this);
    m_notes = label(QString(), this);
    m_notes->setWordWrap(true);
    // The notes stay hidden until a finished report brings notes of its own.
    m_notes->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notes->hide();

    m_model = new ReportTableModel(this);
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setFont(PlatformFonts::font(kTableFont, 14));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has a fixed height: the table font's line height plus 6 pixels.
    m_view->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_view->font()).height() + 6);
    m_view->horizontalHeader()->setFont(PlatformFonts::font(kFont, 12));
    // eventFilter takes Return and the copy keys on the table before the view and the dialog see
    // them.
    m_view->installEventFilter(this);

    m_printButton = button(QStringLiteral("印刷..."), this);
    m_previewButton = button(QStringLiteral("印刷プレビュー..."), this);
    m_exportButton = button(QStringLiteral("CSV で書き出し..."), this);
    m_closeButton = button(QStringLiteral("閉じる"), this);

    m_menuBar = new QMenuBar(this);
    QMenu *file = m_menuBar->addMenu(QStringLiteral("ファイル(&F)"));
    QAction *print = file->addAction(QStringLiteral("印刷(&P)..."));
    print->setShortcut(QKeySequence::Print);
    QAction *preview = file->addAction(QStringLiteral("印刷プレビュー(&V)..."));
    QAction *utf8 = file->addAction(QStringLiteral("CSV（UTF-8）で書き出し(&E)..."));
    QAction *shiftJis = file->addAction(QStringLiteral("CSV（Shift_JIS）で書き出し(&J)..."));
    file->addSeparator();
    QAction *close = file->addAction(QStringLiteral("閉じる(&C)"));
    close->setShortcut(QKeySequence::Close);
    QMenu *edit = m_menuBar->addMenu(QStringLiteral("編集(&E)"));
    QAction *copy = edit->addAction(QStringLiteral("表をコピー(&C)"));
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &ReportWindow::copyTable);
    // The export button opens the same two encodings as the ファイル menu, and both lead to exportCsv.
    auto *exportMenu = new QMenu(this);
    exportMenu->addAction(QStringLiteral("UTF-8（表計算ソフト用）"), this, [this] { exportCsv(false); });
    exportMenu->addAction(QStringLiteral("Shift_JIS（古いソフト用）"), this, [this] { exportCsv(true); });
    m_exportButton->setMenu(exportMenu);

    auto *criteria = new QHBoxLayout;
    criteria->addWidget(label(QStringLiteral("期間"), this));
    criteria->addWidget(m_fromMonth);
    criteria->addWidget(label(QStringLiteral("〜"), this));
    criteria->addWidget(m_toMonth);
    // The totals still build the account field but hide it. run() asks chosenAccount only for a
    // ledger.
    if (m_kind == Kind::Ledger) {
        criteria->addSpacing(16);
        criteria->addWidget(label(QStringLiteral("勘定科目"), this));
        criteria->addWidget(m_account);
    } else {
        m_account->hide();
    }
    criteria->addStretch();
    criteria->addWidget(m_runButton);

    auto *progress = new QHBoxLayout;
    progress->addWidget(m_status, 1);
    progress->addWidget(m_progress);
    progress->addWidget(m_cancelButton);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_previewButton);
    buttons->addWidget(m_exportButton);
    buttons->addStretch();
    buttons->addWidget(m_closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addLayout(criteria);
    layout->addLayout(progress);
    layout->addWidget(m_notes);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    setTabOrder(m_fromMonth, m_toMonth);
    // For the totals, the tab order skips the hidden account field and goes from the last month
    // straight to 集計.
    setTabOrder(m_toMonth, m_kind == Kind::Ledger ? static_cast<QWidget *>(m_account) : m_runButton);
    if (m_kind == Kind::Ledger)
        setTabOrder(m_account, m_runButton);
    setTabOrder(m_runButton, m_view);
    setTabOrder(m_view, m_printButton);
    setTabOrder(m_printButton, m_previewButton);
    setTabOrder(m_previewButton, m_exportButton);
    setTabOrder(m_exportButton, m_closeButton);

    // step() re-arms this zero-interval single-shot timer after each slice, so pending events are
    // handled between slices. running() is true exactly while a slice is pending.
    m_stepTimer.setSingleShot(true);
    m_stepTimer.setInterval(0);
    connect(&m_stepTimer, &QTimer::timeout, this, &ReportWindow::step);
    connect(m_runButton, &QPushButton::clicked, this, &ReportWindow::run);
    // An account chosen from the list, or typed and ended with Return (which
    // the field keeps from the default button), reads its ledger. Both may
    // come of one Return: the run waits for the end of the event, once.
    m_runSoon.setSingleShot(true);
    m_runSoon.setInterval(0);
    connect(&m_runSoon, &QTimer::timeout, this, &ReportWindow::run);
    // Starting an active single-shot timer again restarts it, so a Return that also activates an
    // item still yields one timeout and one run().
    connect(m_account, &QComboBox::activated, &m_runSoon, qOverload<>(&QTimer::start));
    connect(m_account->lineEdit(), &QLineEdit::returnPressed, &m_runSoon, qOverload<>(&QTimer::start));
    connect(m_cancelButton, &QPushButton::clicked, this, &ReportWindow::cancel);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(close, &QAction::triggered, this, &QDialog::close);
    connect(m_view, &QTableView::doubleClicked, this, &ReportWindow::choose);
    // Printing needs a finished report, so an empty table beeps. The owner of printRequested does
    // the printing itself.
    const auto printIt = [this](bool preview) {
        if (table().columns.isEmpty()) {
            Messages::beep();
            return;
        }
        emit printRequested(table(), preview);
    };
    connect(m_printButton, &QPushButton::clicked, this, [printIt] { printIt(false); });
    connect(print, &QAction::triggered, this, [printIt] { printIt(false); });
    connect(m_previewButton, &QPushButton::clicked, this, [printIt] { printIt(true); });
    connect(preview, &QAction::triggered, this, [printIt] { printIt(true); });
    connect(utf8, &QAction::triggered, this, [this] { exportCsv(false); });
    connect(shiftJis, &QAction::triggered, this, [this] { exportCsv(true); });

    // Hides the progress bar and 中止 and enables the action buttons. They beep until a run has
    // finished, because the table is still empty.
    setRunning(false);
    m_status->setText(m_kind == Kind::Ledger ? QStringLiteral("勘定科目と期間を選んで「集計」を押してください。")
                                             : QString());
    (m_kind == Kind::Ledger ? static_cast<QWidget *>(m_account) : m_runButton)->setFocus();
}

// The model's table is the single source for printing, copying, export and choose().
const ReportTable &ReportWindow::table() const { return m_model->table(); }

// The months are set to their first day. For a ledger, the account is selected if its displayed
// name is in the list, otherwise it is put into the field as text. m_given remembers that text, so
// chosenAccount returns the number and title exactly as given while the field still shows them.
void ReportWindow::showReport(const QDate &firstMonth, const QDate &lastMonth, const QString &number,
                              const QString &title)
{
    m_fromMonth->setDate(firstOfMonth(firstMonth));
    m_toMonth->setDate(firstOfMonth(lastMonth));
    if (m_kind == Kind::Ledger) {
        const QString shown = ReportText::accountName(number, title);
        const int item = m_account->findText(shown);
        if (item >= 0)
            m_account->setCurrentIndex(item);
        else
            m_account->setEditText(shown);
        // The account exactly as given (a line of the totals may name one by
        // its title alone, though today's table gives that title a number),
        // for as long as the field shows it.
        m_given = {m_account->currentText().trimmed(), number, title};
    }
    // Reads at once, not through m_runSoon.
    run();
}

// Tries, in order: an empty field (false); the text m_given recorded (the given pair); an exact
// list item (its stored data); a number; and last, a title. Every case after the empty one returns
// true, and in the last one the number may be empty.
bool ReportWindow::chosenAccount(QString *number, QString *title) const
{
    const QString typed = m_account->currentText().trimmed();
    if (typed.isEmpty())
        return false;
    if (typed == m_given.shown) {
        *number = m_given.number;
        *title = m_given.title;
        return true;
    }
    const int item = m_account->findText(typed);
    if (item >= 0) {
        const QStringList account = m_account->itemData(item).toStringList();
        *number = account.value(0);
        *title = account.value(1);
        return true;
    }
    // A number as the panel shows it or as an input method types it.
    const QString folded = typed.normalized(QString::NormalizationForm_KC);
    bool isNumber = false;
    folded.toLongLong(&isNumber);
    if (isNumber) {
        *number = folded;
        *title = m_accounts.titleOf(folded);
        return true;
    }
    // Any other text is taken as a title as typed, and the number is whatever the account table
    // gives for it, trimmed.
    const QString known = m_accounts.numberOf(typed);
    *number = known.trimmed();
    *title = typed;
    return true;
}

void ReportWindow::run()
{
    QDate first = firstOfMonth(m_fromMonth->date());
    QDate last = firstOfMonth(m_toMonth->date());
    // The fields may be set in reverse: 2024/06 to 2024/02 reads 2024/02 to 2024/06.
    if (last < first)
        std::swap(first, last);
    // Without an account, a ledger run stops here and leaves the shown table and the running state
    // as they were.
    if (m_kind == Kind::Ledger && !chosenAccount(&m_number, &m_title)) {
        Messages::beep();
        Messages::show(QStringLiteral("元帳を見る勘定科目を選んでください（科目番号か科目名）。"));
        m_account->setFocus();
        return;
    }
    m_first = first;
    m_last = last;
    // The months ahead of the range come first, and m_beforeRange counts them so that step() can
    // mark them in the status text. The progress bar counts every month in the list.
    const QList<QDate> before = ReportMonths::monthsBefore(m_appFolder, first);
    m_months = before + SlipSearch::monthsBetween(first, last);
    m_beforeRange = int(before.size());
    m_next = 0;
    // Both accumulators are dropped and only the one for this kind is created. step() and finish()
    // pick whichever one is set.
    m_totals.reset();
    m_ledger.reset();
    if (m_kind == Kind::Totals)
        m_totals.emplace(first, last);
    else
        m_ledger.emplace(m_number, m_title, first, last);
    // Clearing the table first means no part of an older report stays visible while this run
    // reads.
    m_model->setTable({});
    m_notes->hide();
    m_progress->setRange(0, int(m_months.size()));
    m_progress->setValue(0);
    setRunning(true);
    // The first slice runs within run() itself, and later slices run from m_stepTimer.
    step();
}

void ReportWindow::step()
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The time is checked before each month, so every call reads at least one month while any
    // remain. Later months wait once 30 ms have passed.
    while (m_next < m_months.size() && elapsed.elapsed() < kStepMilliseconds) {
        const QDate month = m_months.at(m_next++);
        if (m_totals)
            m_totals->readMonth(m_appFolder, month);
        else
            m_ledger->readMonth(m_appFolder, month);
    }
    m_progress->setValue(m_next);
    // The status names the next month to read, counted from 1: after 5 of 12 months it shows "6 /
    // 12".
    if (m_next < m_months.size()) {
        const QDate month = m_months.at(m_next);
        m_status->setText(QStringLiteral("%1 を読んでいます…（%2 / %3 か月%4）")
                              .arg(month.toString(QStringLiteral("yyyy/MM")))
                              .arg(m_next + 1)
                              .arg(m_months.size())
                              .arg(m_next < m_beforeRange ? QStringLiteral("、前期繰越の分") : QString()));
        m_stepTimer.start();
        return;
    }
    finish();
}

void ReportWindow::finish()
{
    setRunning(false);
    const QString range = ReportMonths::rangeText(m_first, m_last);
    ReportTable table;
    if (m_totals) {
        table = ReportText::totals(*m_totals, m_accounts, m_first, m_last);
        // The last row is the grand total, so a table of one row means no accounts and gives the
        // "no rows" text.
        const int accounts = int(table.rows.size()) - 1;
        m_status->setText(accounts == 0 ? QStringLiteral("%1 には行がありません。").arg(range)
                                        : QStringLiteral("%1：%2科目").arg(range).arg(accounts));
    } else {
        QString title = m_title;
        // A known account keeps the chosen title. If the title is empty, or the account table has
        // no title for the number, the title stored with the ledger's records is used when there
        // is one, else the chosen title.
        if (title.isEmpty() || m_accounts.titleOf(m_number).isEmpty())
            title = m_ledger->storedTitle().isEmpty() ? m_title : m_ledger->storedTitle();
        table = ReportText::ledger(*m_ledger, m_number, title, m_first, m_last);
        m_status->setText(QStringLiteral("%1 %2：%3行")
                              .arg(ReportText::accountName(m_number, title), range)
                              .arg(m_ledger->count()));
    }
    m_model->setTable(table);
    m_view->resizeColumnsToContents();
    if (!table.notes.isEmpty()) {
        // When the accumulator lists problems, a line is added saying the figures come only from
        // the records that could be read.
        const bool notAllRead = !(m_totals ? m_totals->problems() : m_ledger->problems()).isEmpty();
        m_notes->setText(table.notes.join(QLatin1Char('\n'))
                         + (notAllRead ? QStringLiteral("\n表の数字は、読めた記録だけから出したものです。") : QString()));
        m_notes->show();
    }
    // The keys go to the lines: arrows, Return to open one, Ctrl+C to copy.
    if (m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(0, 0));
    m_view->setFocus();
    emit reportShown();
}

// Stopping the timer ends the loop, because step() runs only from it. Dropping the accumulators
// leaves the table empty, as run() cleared it, so nothing partial is ever shown.
void ReportWindow::cancel()
{
    if (!running())
        return;
    m_stepTimer.stop();
    m_totals.reset();
    m_ledger.reset();
    setRunning(false);
    m_status->setText(QStringLiteral("中止しました。「集計」を押すと、初めから読み直します。"));
}

// During a run, the progress bar and 中止 show, and 集計, the print buttons and export are disabled.
// The menu actions stay enabled, but they beep because the table is empty.
void ReportWindow::setRunning(bool running)
{
    m_progress->setVisible(running);
    m_cancelButton->setVisible(running);
    m_cancelButton->setEnabled(running);
    m_runButton->setEnabled(!running);
    for (QWidget *w : {static_cast<QWidget *>(m_printButton), static_cast<QWidget *>(m_previewButton),
                       static_cast<QWidget *>(m_exportButton)})
        w->setEnabled(!running);
}

void ReportWindow::choose(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    // For the totals, a chosen account line asks for that account's ledger over the same range,
    // taking the number and title from its first two cells.
    if (m_kind == Kind::Totals) {
        const ReportTable &shown = table();
        // The last row is the grand total, no account.
        if (row >= shown.rows.size() - 1)
            return;
        const QStringList &cells = shown.rows.at(row);
        emit ledgerRequested(cells.value(0), cells.value(1), m_first, m_last);
        return;
    }
    // Ledger lines start at view row 1, so row r is ledger line r - 1. Row 0, and any row past the
    // ledger's count, chooses nothing.
    if (!m_ledger || row < 1 || row > m_ledger->count())
        return;
    emit rowChosen(m_ledger->dateOf(row - 1), m_ledger->line(row - 1).row);
}

void ReportWindow::copyTable()
{
    if (table().columns.isEmpty()) {
        Messages::beep();
        return;
    }
    // Copies the whole report as tab-separated text, not the selected cell.
    QGuiApplication::clipboard()->setText(ReportCsv::tabSeparated(table()));
}

bool ReportWindow::writeCsv(const QString &path, bool shiftJis)
{
    const ReportCsv::Content content =
        ReportCsv::build(table(), shiftJis ? ReportCsv::Encoding::ShiftJis : ReportCsv::Encoding::Utf8);
    if (!content.error.isEmpty()) {
        Messages::show(content.error);
        return false;
    }
    // For Shift_JIS, build lists the characters it could not encode, and the user decides whether
    // to write them as "?". Declining writes nothing.
    if (!content.missing.isEmpty()
        && !Messages::ask(QStringLiteral("「%1」は Shift_JIS にない文字なので、ファイルでは「?」になります。"
                                         "書き出しますか？（UTF-8 ならそのまま書き出せます。）")
                              .arg(content.missing)))
        return false;
    const QString error = CsvExport::writeFile(path, content.bytes);
    if (!error.isEmpty()) {
        Messages::show(error);
        return false;
    }
    // The folder is remembered only after a successful write.
    UserSettings::open()->setValue(kExportFolderKey, QFileInfo(path).absolutePath());
    return true;
}

void ReportWindow::exportCsv(bool shiftJis)
{
    if (table().columns.isEmpty()) {
        Messages::beep();
        return;
    }
    // The default name is the title, the range and, for a ledger, the account. Any "/" becomes "-"
    // so that the name stays a single file name inside the folder.
    const QString name = table().title + QLatin1Char(' ') + ReportMonths::rangeText(m_first, m_last)
        + (m_kind == Kind::Ledger ? QLatin1Char(' ') + ReportText::accountName(m_number, m_title) : QString())
        + QStringLiteral(".csv");
    auto *files = new QFileDialog(this, shiftJis ? QStringLiteral("CSV（Shift_JIS）で書き出し")
                                                 : QStringLiteral("CSV（UTF-8）で書き出し"),
                                  QDir(exportFolder()).filePath(QString(name).replace(QLatin1Char('/'), QLatin1Char('-'))));
    files->setAttribute(Qt::WA_DeleteOnClose);
    files->setAcceptMode(QFileDialog::AcceptSave);
    files->setNameFilters({QStringLiteral("CSV (*.csv)"), QStringLiteral("すべてのファイル (*)")});
    files->setDefaultSuffix(QStringLiteral("csv"));
    // The file is written from fileSelected, and the dialog deletes itself when it closes.
    connect(files, &QFileDialog::fileSelected, this, [this, shiftJis](const QString &path) { writeCsv(path, shiftJis); });
    Modal::run(files);
}

bool ReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Return on a line chooses it; it must not reach the default button.
    // Copy takes the whole report, not the one cell the table would copy.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
            copyTable();
            return true;
        }
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both Return and keypad Enter choose the current line, and the event is consumed so it
        // never reaches 集計.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(m_view->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
