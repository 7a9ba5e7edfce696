#pragma once

#include "TestSupport.h"

#include "slip/SlipRow.h"
#include "window/SlipWindow.h"

#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QPointer>

#include <memory>

class SlipWindow;
class ButtonPanel;
class CellEditor;
class DateField;
class GridControl;
class QAction;
class QLabel;
class QObject;
class QProgressBar;
class QPushButton;
class QScrollBar;
class TotalBox;
struct SlipRow;

// The parts of the main window as a user finds them: by their kind, their
// accessible name or their caption.
namespace SlipWindowParts {
GridControl *grid(SlipWindow &w);
CellEditor *editor(SlipWindow &w);
QScrollBar *gridScrollBar(SlipWindow &w);
ButtonPanel *accountPanel(SlipWindow &w);
ButtonPanel *descriptionPanel(SlipWindow &w);
QLabel *debitTotal(SlipWindow &w);
QLabel *creditTotal(SlipWindow &w);
QLabel *totalsCaption(SlipWindow &w);
// The boxes under the totals, left to right: debit, caption, credit.
TotalBox *debitTotalBox(SlipWindow &w);
TotalBox *totalsCaptionBox(SlipWindow &w);
TotalBox *creditTotalBox(SlipWindow &w);
DateField *dateField(SlipWindow &w);
QProgressBar *saveProgress(SlipWindow &w);
QWidget *savingCover(SlipWindow &w);
QPushButton *button(SlipWindow &w, const QString &caption);
// The working date as YYYY/MM/DD.
QString workingDate(const SlipWindow &w);
// Keys value into row as a user would, through the session's commands: each
// text typed into its cell and stored with Return, the accounts picked with
// their numbers.
void putRow(SlipWindow &w, int row, const SlipRow &value);
} // namespace SlipWindowParts
using namespace SlipWindowParts;

// The main window opened in a temporary application folder, with a fixed
// clock, recorded messages and modal windows that do not block (they stay
// open for the test to drive).
class SlipWindowHarness
{
public:
    explicit SlipWindowHarness(const QDateTime &now = QDateTime(QDate(2001, 9, 3), QTime(9, 5, 7)));
    ~SlipWindowHarness();

    // A panel cell that a settings file written by the harness fills.
    struct PanelCell
    {
        int column;
        int row;
        QString text;
        QString code;
    };
    // Write the account table and the description list of the application
    // folder so that the panels show these cells (the others empty). Called
    // before open().
    void writeAccountTable(const QList<PanelCell> &cells);
    void writeDescriptionList(const QList<PanelCell> &cells);

    // Runs the opening sequence. Files the test wants read at start must be
    // written into folder before. controls: as the program's start makes
    // the window (MadeBehindStartCalendar), or with its controls at once.
    SlipWindow &open(SlipWindow::Controls controls = SlipWindow::Controls::MadeNow);
    // open, then "OK" on the start's calendar (today's slip loaded) and the
    // window brought to the front: its own commands work only then.
    SlipWindow &openInFront();
    SlipWindow &window();

    // Modal windows opened so far, newest last (null once deleted).
    QList<QPointer<QObject>> modals;

    // The centre of grid cell (row, column) as the grid shows it now, in the grid's coordinates.
    QPoint cellCentre(int row, int column) const;
    void clickCell(int row, int column);
    // Types text into the edit field key by key.
    void type(const QString &text);
    void key(int qtKey);
    // Clicks the centre of cell (column, row) of a button panel.
    static void clickPanel(ButtonPanel *panel, int column, int row);
    // The item of the window's menus captioned caption; null when none is.
    // The menu item whose caption, without its mnemonic ("保存" for "保存(&S)"), is caption.
    static QAction *menuItem(SlipWindow &w, const QString &caption);
    static QString plainCaption(QString caption);
    // One complete, balanced row of 1,000 yen from cash (101) to sales (401).
    static void putBalancedRow(SlipWindow &w, int row = 1);
    // A row the check refuses: a debit amount without its title.
    static void putFaultyRow(SlipWindow &w);

    TempAppFolder folder;
    MessageRecorder recorder;

private:
    std::unique_ptr<SlipWindow> m_window;
};
