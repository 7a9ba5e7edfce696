#pragma once

#include "import/OutputSlipImport.h"
#include "print/PageSetupFile.h"
#include "slip/Amount.h"
#include "slip/Slip.h"
#include "slip/SlipHistory.h"
#include "storage/AccountTable.h"
#include "storage/DescriptionList.h"
#include "storage/MonthHistory.h"
#include "window/SlipCells.h"

#include <QDate>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class ButtonPanel;
class QAction;
class QPrinter;
class CellEditor;
class DateField;
class GridControl;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QWidget;
class SearchDialog;
class TotalBox;
struct SlipRow;
struct ExportChoice;

// The one main window: the slip of the working date as a grid of journal rows,
// the totals under it, the working date above it and the two quick-pick panels
// below it. Its methods live side by side in window/SlipWindow*.cpp, one file
// per concern (editing, panels, validation, settings, the month file, the
// save, the import, commands, opening); each calls the plain classes of the
// layers below it that hold the logic.
class SlipWindow : public QMainWindow
{
    Q_OBJECT

public:
    SlipWindow();

    // The opening sequence. Returns false when the application folder cannot
    // hold its data folder (the user has been told; the program should end).
    bool open();

    // The controls, children of the content area (1114 × 930 pixels). They
    // are public so that tests drive them as a user would.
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

    // The slip on screen.
    const Slip &slip() const { return m_slip; }
    // Puts value into row of the slip as keying it would: the totals follow
    // and the slip counts as changed.
    void putRow(int row, const SlipRow &value);
    // Empties every row and both totals and forgets the edit in progress (no
    // current cell afterwards).
    void clearSlip();
    // The working date as the date field shows it, YYYY/MM/DD.
    QString workingDate() const;
    // True while the slip on screen is the one last saved or loaded.
    bool slipSaved() const { return m_slipSaved; }
    // The column of the cell that typing in the edit field belongs to.
    int editedColumn() const { return m_editedColumn; }
    // The page setup read at the start, or confirmed since.
    const PageSetup &pageSetupInUse() const { return m_pageSetup; }

    // Scrolling.
    void onScrolled(int value);
    void onWheel(int delta);

    // Editing.
    void onCellChanged(int row, int column);
    bool onEditorKey(const QString &key);
    QString accountNumberOf(const QString &title) const;

    // Panels.
    void onAccountPicked(int column, int row);
    void onDescriptionPicked(int column, int row);

    // The check and the totals. checkSlip shows the first fault and selects
    // its cell; updateTotals shows the totals of a freshly loaded slip.
    bool checkSlip();
    void updateTotals();

    // Settings files.
    void loadAccounts();
    void loadDescriptions();
    void saveDescriptions();
    void writePreferences();

    // The month file and the save cycle. saveSlip returns false when the
    // month file was left as it was (the user has been told why); loadSlip
    // puts the working date's rows after row count and returns the last row.
    bool saveSlip();
    int loadSlip(int count);
    bool checkAndSave();
    // Saves the slip before it leaves the screen. True when it was saved, or
    // when it could not be written and the user, asked question, chose to
    // go on without saving it; false when the slip stays to be corrected.
    bool saveBeforeLeaving(const QString &question);
    // saveBeforeLeaving with the question of quitting without saving.
    bool saveBeforeQuitting();

    // Output slips: their rows go after row rowCount; returns the last row.
    int importOutputSlips(int rowCount);

    // The push buttons.
    void onQuitClicked();
    void onCalendarClicked();
    void onPrintClicked();

    // The menu commands. save checks and saves and leaves the slip on screen;
    // quit saves and quits, asking before it throws away a slip that could
    // not be saved; changeDate and editDescriptions save (whatever comes of
    // it) and open their window.
    void save();
    void quit();
    // Printing: print checks and saves, then prints through the print
    // dialog; printPreview shows the same pages; pageSetup keeps the
    // confirmed setup in the data folder.
    void print();
    void printPreview();
    void pageSetup();
    // 書き出し: checks and saves the slip on screen (a slip that cannot be
    // saved stops it), then asks which months to write into which CSV file.
    void exportMonths();
    // Prints the slip on printer and then marks the working date in the
    // print queue. False (the user told) when the printer cannot be opened.
    bool printAndMark(QPrinter &printer);
    void changeDate();
    void editDescriptions();
    void about();
    // Rows: an empty row before the current one, the current one removed,
    // or the row above copied into the current, empty, row.
    void insertRow();
    void deleteRow();
    void copyRowAbove();
    // Undo and redo of the slip's changes since it was loaded or saved:
    // typing not yet stored comes off first. Files are not touched; the
    // next save writes what is on screen.
    void undo();
    void redo();
    // "以前の状態に戻す...": saves the slip on screen, then lets the user
    // choose a kept generation of a month and puts it back, after asking.
    void restoreEarlierState();

    // Makes date the working date: its slip and the output slips waiting for
    // it replace the slip on screen.
    void openDate(const QDate &date);

    // 検索: shows the search window (one at a time, not modal). A row chosen
    // there is opened by openFoundRow: the slip on screen is saved first, as
    // before opening another date, and stays when that save is refused.
    void search();
    void openFoundRow(const QDate &date, int row);
    // saveBeforeLeaving with the question of opening another date unsaved.
    bool saveBeforeOpeningAnotherDate();

protected:
    // Closing the window by the window manager runs the save cycle like "終了".
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createMenus();
    // The totals, the save state and the field follow a change of rows.
    void afterRowsChanged();
    void applyPageSetup(QPrinter &printer) const;
    // Saves, then true when the slip has rows to print and passes its check
    // (the user has been told otherwise).
    bool readyToPrint();
    // Paints the slip's pages on printer; false when it cannot be opened.
    bool paintSlip(QPrinter &printer);
    // Puts the description editor's 45 cells into the description panel and
    // saves the description list.
    void takeDescriptions(const QList<SettingsFiles::DescriptionCell> &cells);
    // Enables the window's commands while it is the active window.
    void updateCommands();
    // Shows the calendar, at pos when given (else centred on the screen);
    // the date chosen there becomes the working date.
    void showCalendar(std::optional<QPoint> pos);
    void buildLayout();
    // Sizes the window to its content, or to the screen with the content
    // scrolling when the screen is too small for it.
    void fitToScreen();
    void setUpGrid();
    void setUpPanels();
    void showRunningTotals(int row, int column, const QString &text);
    void showTotals(Amount debit, Amount credit);
    void switchPanels(int column);
    // Stores text, the edit field's, into the previous cell (m_editedRow,
    // m_editedColumn) by that cell's column, as leaving the cell does.
    void storePreviousCell(const QString &text);
    // Stores what is typed in the edit field and not yet in its cell (nothing
    // after a Return, which stored it).
    void storePendingEdit();
    // The description whose code is typed, or typed itself when no
    // description on the panel has that code.
    QString describedBy(const QString &typed) const;
    void commitAmount(int row, int column, const QString &text);
    // Return in an account column with an account number typed: the title
    // and number of that account go into the cell, as a panel pick puts
    // them. False for a number no account carries.
    bool takeAccountByNumber(int row, int column);
    // The space bar in an empty amount cell of an unbalanced slip: puts in
    // the amount that balances it. False when there is nothing to fill.
    bool fillDifference(int row, int column);
    void advanceProgress(int done, int total);
    // Records the slip as a state to undo to, once it changed and holds no
    // typing in progress; resetHistory starts the states anew (a load, a save).
    void noteSlipChange();
    void resetHistory();
    // Shows the history's current state; before is the slip it replaces.
    void showHistoryState(const QList<SlipRow> &before);
    // Puts generation back as its month file after the user confirms, then
    // shows the working date's slip from it.
    void restoreGeneration(const MonthHistory::Generation &generation, const MonthHistory::Summary &summary);
    // Shows problem, a save's historyProblem, the first time only.
    void tellHistoryProblem(const QString &problem);
    // Builds the file choice asks for, asks about damaged month files and
    // characters the format cannot hold, then writes it.
    void writeExport(const ExportChoice &choice);

    QWidget *m_content = nullptr;
    QScrollArea *m_contentArea = nullptr;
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
    // The folder of the last file exported (empty until then).
    QString m_exportFolder;
    QAction *m_searchAction = nullptr;
    QPointer<SearchDialog> m_searchDialog;
    // The cell the edit field belongs to: what is typed in the field is
    // stored into this cell and no other.
    int m_editedColumn = 0;
    int m_editedRow = 0;
    // The page setup for printing.
    PageSetup m_pageSetup;
    // The slip on screen; the grid shows and edits it through m_slipCells.
    Slip m_slip;
    SlipCells m_slipCells;
    SlipHistory m_history;
    // The settings the panels show, and that codes typed in the grid are
    // looked up in.
    AccountTable m_accounts;
    DescriptionList m_descriptions;
    // The field holds typing for cell (m_editedRow, m_editedColumn) that is not
    // stored yet.
    bool m_typingPending = false;
    // The output-slip file whose rows are on screen and not saved yet: the
    // save that writes them moves it into the done folder.
    OutputSlipImport::PendingMove m_pendingImport;
    // The last save failed writing the slip file (not its check).
    bool m_slipNotWritten = false;
    // The quit command has saved (or given up saving): closing the window
    // on the way out saves nothing more.
    bool m_leaving = false;
    // The slip on screen has no change since it was loaded or saved.
    bool m_slipSaved = true;
    // The user has been told that the history folder cannot keep generations.
    bool m_historyProblemTold = false;
};
