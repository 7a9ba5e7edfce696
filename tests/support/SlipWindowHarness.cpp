/*
 * Drives the main window in tests as a user would. For the harness's lifetime it installs a fixed
 * clock and a modal runner that only records each modal window. Settings files go into its
 * temporary folder before open(), and the window's parts are found by kind, accessible name or
 * caption. Input goes through QTest mouse and key events aimed at the edit field or the window, or
 * through the session's commands for whole rows. The window is owned here, made lazily by window()
 * or anew by open(). The destructor removes modal windows, then the window, then the hooks.
 */
#include "SlipWindowHarness.h"

#include "SlipFixture.h"

#include "controls/geometry/ButtonPanelGeometry.h"
#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "storage/SettingsFiles.h"
#include "session/SlipSession.h"
#include "controls/DateField.h"
#include "controls/TotalBox.h"
#include "dialogs/CalendarDialog.h"
#include "slip/SlipLayout.h"
#include "window/SlipWindow.h"

#include <QRegularExpression>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QApplication>
#include <QBuffer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

SlipWindowHarness::SlipWindowHarness(const QDateTime &now)
{
    Clock::setFixed(now);
    // The runner only records the window and returns at once, so the modal window stays open and
    // the caller carries on; the test drives it through modals.
    Modal::setRunner([this](QObject *window) { modals.append(window); });
}

SlipWindowHarness::~SlipWindowHarness()
{
    // QPointer is null for a modal already deleted, and deleting null does nothing, so each entry
    // may be in either state.
    for (const QPointer<QObject> &modal : modals)
        delete modal.data();
    m_window.reset();
    Modal::setRunner({});
    Clock::setFixed(QDateTime());
}

namespace {
// Record k (from 1) of a panel's settings file for each cell; the cells not
// named are records left empty.
template <typename Record, typename Fill>
QList<Record> recordsFor(const QList<SlipWindowHarness::PanelCell> &cells, const Record &empty, Fill fill)
{
    QList<Record> records;
    for (const SlipWindowHarness::PanelCell &cell : cells) {
        // Records run down each panel column first: cell (column, row) is record (column - 1) *
        // kPanelRows + row, counted from 1, so column 2, row 3 is record kPanelRows + 3. Empty
        // records pad the list up to it. Cells may come in any order, a repeated cell overwrites
        // the earlier one, and nothing is written past the highest named cell.
        const int k = (cell.column - 1) * SettingsFiles::kPanelRows + cell.row;
        while (records.size() < k)
            records.append(empty);
        fill(records[k - 1], cell);
    }
    return records;
}
} // namespace

void SlipWindowHarness::writeAccountTable(const QList<PanelCell> &cells)
{
    const QList<SettingsFiles::AccountRecord> records =
        recordsFor(cells, SettingsFiles::AccountRecord{}, [](SettingsFiles::AccountRecord &r, const PanelCell &c) {
            r.title = c.text;
            r.number = c.code;
        });
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SettingsFiles::writeAccountTable(buffer, records);
    folder.writeFile(QStringLiteral("設定:勘定科目"), buffer.data());
}

void SlipWindowHarness::writeDescriptionList(const QList<PanelCell> &cells)
{
    const QList<SettingsFiles::DescriptionRecord> records = recordsFor(
        cells, SettingsFiles::DescriptionRecord{}, [](SettingsFiles::DescriptionRecord &r, const PanelCell &c) {
            r.text = c.text;
            r.code = c.code;
        });
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SettingsFiles::writeDescriptionList(buffer, records);
    folder.writeFile(QStringLiteral("設定:適用内容"), buffer.data());
}

SlipWindow &SlipWindowHarness::openInFront()
{
    SlipWindow &w = open();
    // The newest modal window is taken to be the calendar that the start showed during open().
    auto *calendar = qobject_cast<CalendarDialog *>(modals.last().data());
    QTest::mouseClick(calendar->m_okButton, Qt::LeftButton);
    // Runs pending deferred deletions now instead of on a later event-loop pass, so whatever the
    // click scheduled for deletion is gone before activation.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.activateWindow();
    // An inactive window only warns; the test goes on and fails on whatever then does not work.
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("the main window did not become active");
    return w;
}

SlipWindow &SlipWindowHarness::open(SlipWindow::Controls controls)
{
    // Assigning a new window deletes any earlier one this harness owned.
    m_window = std::make_unique<SlipWindow>(controls);
    m_window->open();
    return *m_window;
}

SlipWindow &SlipWindowHarness::window()
{
    // Made without open(), so the opening sequence has not run on it.
    if (!m_window)
        m_window = std::make_unique<SlipWindow>();
    return *m_window;
}

namespace SlipWindowParts {

template <typename T>
T *named(SlipWindow &w, const QString &name)
{
    // The first child with a matching accessible name wins. With none, qFatal ends the run, unlike
    // totalsCaption and button, which return null.
    for (T *part : w.findChildren<T *>())
        if (part->accessibleName() == name)
            return part;
    qFatal("no part named %s", qPrintable(name));
}

GridControl *grid(SlipWindow &w) { return w.findChild<GridControl *>(); }
CellEditor *editor(SlipWindow &w) { return w.findChild<CellEditor *>(); }
QScrollBar *gridScrollBar(SlipWindow &w) { return named<QScrollBar>(w, QStringLiteral("伝票の行")); }
ButtonPanel *accountPanel(SlipWindow &w) { return named<ButtonPanel>(w, QStringLiteral("勘定科目")); }
ButtonPanel *descriptionPanel(SlipWindow &w) { return named<ButtonPanel>(w, QStringLiteral("適用内容")); }
QLabel *debitTotal(SlipWindow &w) { return named<QLabel>(w, QStringLiteral("借方合計")); }
QLabel *creditTotal(SlipWindow &w) { return named<QLabel>(w, QStringLiteral("貸方合計")); }
QLabel *totalsCaption(SlipWindow &w)
{
    for (QLabel *label : w.findChildren<QLabel *>())
        if (label->text() == QStringLiteral("合　　　　計"))
            return label;
    return nullptr;
}
TotalBox *debitTotalBox(SlipWindow &w) { return w.findChildren<TotalBox *>().at(0); }
TotalBox *totalsCaptionBox(SlipWindow &w) { return w.findChildren<TotalBox *>().at(1); }
TotalBox *creditTotalBox(SlipWindow &w) { return w.findChildren<TotalBox *>().at(2); }
DateField *dateField(SlipWindow &w) { return w.findChild<DateField *>(); }
QProgressBar *saveProgress(SlipWindow &w) { return w.findChild<QProgressBar *>(); }
QWidget *savingCover(SlipWindow &w) { return named<QWidget>(w, QStringLiteral("保存中")); }
QPushButton *button(SlipWindow &w, const QString &caption)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}
QString workingDate(const SlipWindow &w) { return w.session().workingDate().toString(QStringLiteral("yyyy/MM/dd")); }

void putRow(SlipWindow &w, int row, const SlipRow &value)
{
    using namespace SlipLayout;
    SlipSession &session = w.session();
    // The current cell is saved here and restored at the end, so keying a row leaves the position
    // where it was.
    const int currentRow = session.currentRow();
    const int currentColumn = session.currentColumn();
    const auto type = [&](int column, const QString &text) {
        session.setCurrentCell(row, column);
        // setTyping replaces the text typed so far rather than adding to it, and confirmTyping
        // then stores it as Return would.
        session.setTyping(text);
        session.confirmTyping();
    };
    const auto pick = [&](int column, const QString &title, const QString &number) {
        session.setCurrentCell(row, column);
        // An empty title empties the cell, as the script's Escape does. Otherwise the title is
        // picked together with its number, so the number columns are never typed.
        if (title.isEmpty())
            session.emptyCurrentCell();
        else
            session.pickAccount(title, number);
    };
    type(kDebitAmount, value.debitAmount);
    pick(kDebitTitle, value.debitTitle, value.debitNumber);
    type(kDescription, value.description);
    type(kMark, value.mark);
    pick(kCreditTitle, value.creditTitle, value.creditNumber);
    type(kCreditAmount, value.creditAmount);
    session.setCurrentCell(currentRow, currentColumn);
}

} // namespace SlipWindowParts

QPoint SlipWindowHarness::cellCentre(int row, int column) const
{
    const GridControl *grid = SlipWindowParts::grid(*m_window);
    // Read from the grid's geometry at call time, so the point follows scrolling and resizing.
    return grid->gridGeometry().fieldRect(row, column).center();
}

void SlipWindowHarness::clickCell(int row, int column)
{
    QTest::mouseClick(grid(window()), Qt::LeftButton, Qt::NoModifier, cellCentre(row, column));
}

void SlipWindowHarness::type(const QString &text)
{
    for (const QChar ch : text) {
        // Chosen again for each character, because an earlier key may have enabled or disabled the
        // edit field.
        QWidget *field = editor(window())->isEnabled() ? static_cast<QWidget *>(editor(window())) : &window();
        if (ch.unicode() < 0x80) {
            QTest::keyClick(field, ch.toLatin1());
        } else {
            // Text a keyboard layout or an input method delivers without a key of its own.
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

void SlipWindowHarness::key(int qtKey)
{
    // A disabled field has no keyboard focus: its keys reach the window.
    QWidget *field = editor(window());
    QTest::keyClick(field->isEnabled() ? field : &window(), Qt::Key(qtKey));
}

void SlipWindowHarness::clickPanel(ButtonPanel *panel, int column, int row)
{
    // The geometry is rebuilt from the panel's current size and counts, so the click lands on the
    // face the panel draws.
    const ButtonPanelGeometry g(panel->width(), panel->height(), panel->columnCount(), panel->rowCount());
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, g.face(column, row).center());
}

QString SlipWindowHarness::plainCaption(QString caption)
{
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    // The mnemonic in brackets goes first, then any ampersand left: "&Open" becomes "Open".
    return caption.remove(mnemonic).remove(QLatin1Char('&'));
}

QAction *SlipWindowHarness::menuItem(SlipWindow &w, const QString &caption)
{
    // Looks one level deep, in each menu of the menu bar, and returns the first item whose plain
    // caption matches.
    for (QAction *menu : w.menuBar()->actions())
        for (QAction *action : menu->menu()->actions())
            if (plainCaption(action->text()) == caption)
                return action;
    return nullptr;
}

void SlipWindowHarness::putBalancedRow(SlipWindow &w, int row)
{
    // Each amount is 13 characters, eight blanks and "1,000", the width of the grid's amount
    // columns.
    putRow(w, row, {.debitAmount = QStringLiteral("        1,000"), .debitNumber = QStringLiteral("101"),
                   .debitTitle = SlipFixture::kCash, .description = QStringLiteral("売上入金"),
                   .creditNumber = QStringLiteral("401"), .creditTitle = SlipFixture::kSales,
                   .creditAmount = QStringLiteral("        1,000")});
}

void SlipWindowHarness::putFaultyRow(SlipWindow &w)
{
    // No debit title and no account numbers are given, so the debit title cell is emptied; the row
    // is always row 1.
    putRow(w, 1, {.debitAmount = QStringLiteral("        1,000"), .description = QStringLiteral("入金"),
                 .creditTitle = SlipFixture::kSales, .creditAmount = QStringLiteral("        1,000")});
}
