#pragma once

#include "controls/geometry/WindowFit.h"
#include "print/PageSetupFile.h"
#include "slip/SlipCheck.h"
#include "storage/MonthHistory.h"
#include "storage/SettingsFiles.h"
#include "text/UserGuide.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class ButtonPanel;
class CalendarDialog;
class CellEditor;
class DateField;
class GridControl;
class GuideWindow;
class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QProgressBar;
class QPushButton;
class QScrollArea;
class CalendarDialog;
class QScrollBar;
class ReportWindow;
class SearchDialog;
struct ReportTable;
class SlipCells;
class SlipSession;
class TotalBox;
struct ExportChoice;

// The one main window: the slip of the working date as a grid of journal rows,
// the totals under it, the working date above it and the two quick-pick panels
// below it. The slip itself belongs to the session (SlipSession): the window
// draws what the session holds, turns keys, clicks and menu commands into the
// session's commands, and asks the user what the session cannot decide. Its
// methods live side by side in window/SlipWindow*.cpp, one file per concern.
class SlipWindow : public QMainWindow
{
    Q_OBJECT

public:
    // When the window's controls are made. A start makes them behind the
    // calendar, which is what the user waits for and covers this window:
    // the calendar is then painted before any of them is made.
    enum class Controls { MadeNow, MadeBehindStartCalendar };

    explicit SlipWindow(Controls controls = Controls::MadeNow);
    ~SlipWindow() override;

    // The opening sequence. Returns false when the application folder cannot
    // hold its data folder (the user has been told; the program should end).
    bool open();
    // Before open: this copy only reads the folder (another copy writes it);
    // reason is what every refused write says.
    void setReadOnly(const QString &reason);
    // A later start on the folder asked this copy to come to the front: the
    // window, or the window over it that waits for the user.
    void comeForward();

    // The slip being edited.
    SlipSession &session() { return *m_session; }
    const SlipSession &session() const { return *m_session; }
    // The page setup read at the start, or confirmed since.
    const PageSetup &pageSetupInUse() const { return m_pageSetup; }

    // The menu commands. save checks and saves and leaves the slip on screen
    // (true when the slip is in its month file); quit saves and quits, asking
    // before it throws away a slip that could not be saved; changeDate and
    // editDescriptions save (whatever comes of it) and open their window.
    bool save();
    void quit();
    // Printing: print checks and saves, then prints through the print
    // dialog; printPreview shows the same pages; pageSetup keeps the
    // confirmed setup in the data folder.
    void print();
    void printPreview();
    void pageSetup();
    // Prints the slip on printer and then marks the working date in the
    // print queue. False (the user told) when the printer cannot be opened.
    bool printAndMark(QPrinter &printer);
    // 書き出し: checks and saves the slip on screen (a slip that cannot be
    // saved stops it), then asks which months to write into which CSV file.
    void exportMonths();
    void changeDate();
    void editDescriptions();
    void about();
    void insertRow();
    void deleteRow();
    void copyRowAbove();
    // Undo and redo of the slip's changes since it was loaded or saved:
    // typing not yet stored comes off first, a step at a time as the field
    // took it. Files are not touched; the next save writes what is on screen.
    void undo();
    void redo();
    // カット, コピー, ペースト: with text chosen in a field (the cell's
    // field included), on that text; otherwise cut and copy take the rows
    // chosen in the grid (or the current row) to the clipboard as
    // tab-separated text, and paste puts in the clipboard's rows when its
    // text has a tab or more than one line, else pastes into the field.
    void cut();
    void copy();
    void paste();
    // "以前の状態に戻す...": saves the slip on screen, then lets the user
    // choose a kept generation of a month and puts it back, after asking.
    void restoreEarlierState();
    // 検索: shows the search window (one at a time, not modal). A row chosen
    // there is opened by openFoundRow: the slip on screen is saved first, as
    // before opening another date, and stays when that save is refused.
    void search();
    void openFoundRow(const QDate &date, int row);
    // 集計: the totals of every account, and one account's ledger, each in
    // a window of its own (one of each, not modal) over a range of months.
    // The slip on screen is saved first, so that the reports hold it.
    void openTotals();
    void openLedger(const QString &number = {}, const QString &title = {}, const QDate &firstMonth = {},
                    const QDate &lastMonth = {});
    // Prints a report with the page setup of the slips, or shows its pages.
    void printReport(const ReportTable &table, bool preview);
    // Makes date the working date: its slip and the output slips waiting for
    // it replace the slip on screen.
    void openDate(const QDate &date);
    // "別のデータフォルダを開く...": saves the slip on screen, lets the user
    // choose a folder and hands it on by anotherFolderChosen (the start of
    // the program takes it, as it takes the folder of the command line).
    void openAnotherFolder();
    // The folder chosen there: it must be a folder (not this one); one that
    // holds no slips is taken only after the user agrees to make it one.
    void takeAnotherFolder(const QString &path);
    // Another folder takes this window's place: it is left as on quitting.
    void leaveFolder();

    // 使い方 (F1): the user guide at the section for place, over owner's
    // window (this window when null), where it can be used even while that
    // window is modal. One guide window at a time goes from window to window.
    void showGuide(UserGuide::Place place, QWidget *owner = nullptr);
    // The guide's section for a user whose keyboard is at widget (null: no
    // control has it, and keys go to the grid's current cell).
    UserGuide::Place guidePlaceOf(const QWidget *widget) const;

signals:
    void anotherFolderChosen(const QString &folder);

protected:
    // Closing the window by the window manager runs the save cycle like "終了".
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The Menu key while no control has the keyboard (the grid scrolled)
    // opens the grid's context menu.
    void contextMenuEvent(QContextMenuEvent *event) override;
    // F1 in every other window of this program (a dialog, modal or not),
    // where the window's own F1 does not reach; and the guide kept when the
    // window it stood over closes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, the menus and everything the opening sequence sets up in
    // them, made once; a window whose controls wait for the start calendar
    // makes them when something first needs them.
    void makeControls();
    void buildLayout();
    void connectSession();
    void createMenus();
    // The grid's context menu, of the window's own items.
    void createGridMenu();
    // The keys, clicks and menus of the rows chosen in the grid.
    void connectRows();
    // Shift with an arrow: the rows chosen reach one further up or down,
    // scrolled into view; Shift with a click: they reach to row.
    void extendRows(int step);
    void extendRowsTo(int row);
    // The rows the session has chosen, drawn.
    void showChosenRows();
    // The grid's context menu at globalPos; asked for by a key, it opens at
    // the current cell.
    void showGridMenu(const QPoint &globalPos, bool byKeyboard);
    // Sizes the window to its content, or to the screen with the content
    // scrolling when the screen is too small for it.
    void fitToScreen();
    WindowFit::Fit screenFit() const;
    // The menu bar and its menus, made once.
    void makeMenuBar();
    // The opening sequence's part in the controls: the save progress, the grid, the panels.
    void setUpOpenedControls();
    void setUpGrid();
    void setUpPanels();
    // The panels show the session's account table and description list.
    void showAccounts();
    void showDescriptions();

    // What the session announces, drawn.
    void showTotals();
    // Shows text in label, at a size at which it stays within box.
    static void showTotal(QLabel *label, const QRect &box, const QString &text);
    void showCurrentCell(int row, int column);
    void bringIntoView(int row, int column);
    void showSaveProgress(int done, int total);

    // The session's current cell becomes the grid's, where a key moved the
    // grid without a word (Return).
    void followGrid();
    // The session's current cell becomes (row, column), the grid's already.
    void moveSessionTo(int row, int column);
    // Keys and clicks of the grid and its edit field.
    void onGridCellChanged(int row, int column);
    bool onEditorKey(const QString &key);
    void onScrolled(int value);
    void onWheel(int delta);
    void onAccountPicked(int column, int row);
    void onDescriptionPicked(int column, int row);
    // The panel that serves column, the other one hidden.
    void switchPanels(int column);
    // After undo or redo: the cell that changed, with the field over it.
    void showChangedCell();
    // After a row command: the field over the current cell shows what it now holds.
    void showChangedCellAfterRows();
    // The edit field shows the current cell's text afresh (commas dropped
    // from an amount), with nothing typed.
    void reloadEditor();

    // The session's check, with the faulty row scrolled into view.
    SlipCheck::Fault checkSlip();
    // The save with its progress bar and cover; true when saved.
    bool checkAndSave();
    // Saves the slip before it leaves the screen. True when it was saved, or
    // when it could not be written and the user, asked question, chose to
    // go on without saving it; false when the slip stays to be corrected.
    bool saveBeforeLeaving(const QString &question);
    bool saveBeforeQuitting();
    bool saveBeforeOpeningAnotherDate();
    void onQuitClicked();
    void onCalendarClicked();
    // Shows the calendar, at pos when given (else centred on the screen),
    // moved as far as it takes to stand whole on this window's screen; the
    // date chosen there becomes the working date.
    void showCalendar(std::optional<QPoint> pos);
    // The calendar of the start. It is what the user waits for, so it is
    // shown and painted first; this window, which it covers, makes its
    // controls (when they wait for it) and comes up under it right after,
    // without taking the keyboard from it.
    void showStartCalendar();
    CalendarDialog *makeCalendar(std::optional<QPoint> pos);
    // The frame the window manager puts around this program's windows, in
    // pixels: this window's once known, else a typical one.
    QMargins windowFrame() const;

    void applyPageSetup(QPrinter &printer) const;
    // Saves, then true when the slip has rows to print and passes its check
    // (the user has been told otherwise).
    bool readyToPrint();
    // Paints the slip's pages on printer; false when it cannot be opened.
    bool paintSlip(QPrinter &printer);
    // Puts the description editor's 45 cells into the description list and
    // saves it.
    void takeDescriptions(const QList<SettingsFiles::DescriptionCell> &cells);
    // Enables the window's commands while it is the active window.
    void updateCommands();
    // Puts generation back as its month file after the user confirms, then
    // shows the working date's slip from it.
    void restoreGeneration(const MonthHistory::Generation &generation, const MonthHistory::Summary &summary);
    // Builds the file choice asks for, asks about damaged month files and
    // characters the format cannot hold, then writes it.
    void writeExport(const ExportChoice &choice);
    void writePreferences();
    // Where the window stood and the last export folder, from the last run
    // and for the next one.
    void takeRememberedPlaces();
    // The window's place at start: centred on the screen, or where it was left.
    void placeWindow();
    void rememberPlaces();
    // At start, a slip that a run which never finished left unsaved: the
    // user brings it back or discards it. True when it is on screen.
    bool offerRecoveredSlip();
    // The window is about to close for good: an unsaved slip is left on purpose.
    void leave();
    // The guide window stands over owner from now on, where it was, shown
    // again when it was shown.
    void moveGuideTo(QWidget *owner);

    SlipSession *m_session = nullptr;
    std::unique_ptr<SlipCells> m_slipCells;
    // The opening sequence has run as far as the controls (open).
    bool m_opened = false;

    // The controls, children of the content area (1114 × 930 pixels).
    QWidget *m_content = nullptr;
    QScrollArea *m_contentArea = nullptr;
    DateField *m_dateField = nullptr;
    QPushButton *m_calendarButton = nullptr; // "カレンダー"
    QProgressBar *m_saveProgress = nullptr;
    QPushButton *m_printButton = nullptr; // "印刷"
    QPushButton *m_quitButton = nullptr; // "終了"
    GridControl *m_grid = nullptr;
    CellEditor *m_cellEditor = nullptr;
    QWidget *m_savingCover = nullptr;
    QScrollBar *m_gridScrollBar = nullptr;
    TotalBox *m_totalsCaptionBox = nullptr;
    TotalBox *m_debitTotalBox = nullptr;
    TotalBox *m_creditTotalBox = nullptr;
    QLabel *m_debitTotal = nullptr;
    QLabel *m_creditTotal = nullptr;
    QLabel *m_totalsCaption = nullptr;
    ButtonPanel *m_accountPanel = nullptr;
    ButtonPanel *m_descriptionPanel = nullptr;

    QAction *m_saveAction = nullptr;
    QAction *m_pageSetupAction = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_printPreviewAction = nullptr;
    QAction *m_quitAction = nullptr;
    QAction *m_changeDateAction = nullptr;
    QAction *m_editDescriptionsAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_insertRowAction = nullptr;
    QAction *m_deleteRowAction = nullptr;
    QAction *m_copyRowAboveAction = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_restoreAction = nullptr;
    QAction *m_exportAction = nullptr;
    QAction *m_searchAction = nullptr;
    QAction *m_openFolderAction = nullptr;
    QAction *m_cutAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QMenu *m_gridMenu = nullptr;
    QPointer<SearchDialog> m_searchDialog;
    QPointer<ReportWindow> m_totalsWindow;
    QPointer<ReportWindow> m_ledgerWindow;
    QAction *m_totalsAction = nullptr;
    QAction *m_ledgerAction = nullptr;
    QAction *m_guideAction = nullptr;
    QAction *m_keysAction = nullptr;
    QPointer<GuideWindow> m_guideWindow;

    // The folder of the last file exported (empty until then).
    QString m_exportFolder;
    // The page setup for printing.
    PageSetup m_pageSetup;
    // The last save failed writing the slip file (not its check).
    bool m_slipNotWritten = false;
    // The quit command has saved (or given up saving): closing the window
    // on the way out saves nothing more.
    bool m_leaving = false;
    // The grid's move of the current cell is being passed to the session:
    // the session's announcement of it is not drawn back onto the grid.
    bool m_syncingCell = false;
};
