#pragma once

#include "import/OutputSlipImport.h"
#include "slip/Slip.h"
#include "storage/AccountTable.h"
#include "storage/DescriptionList.h"
#include "window/SlipCells.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <optional>

class GridControl;
class CalendarDialog;
class ButtonPanel;
class DateField;
class CellEditor;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QWidget;
class TotalBox;
struct SlipRow;

// The one main window: the slip of the working date as a grid of journal rows,
// the totals under it, the working date above it and the two quick-pick panels
// below it. Its methods are spread over the subsystems they belong to
// (editing, panels, validation here; settings, slip files and the save cycle
// in storage/; the import in import/).
class SlipWindow : public QMainWindow
{
    Q_OBJECT

public:
    SlipWindow();

    // The opening sequence. Returns false when the application folder cannot
    // hold its data folder (the user has been told; the program should end).
    bool open();

    // Properties with behaviour.
    // The cell the edit field belongs to: what is typed in the field is
    // stored into this cell and no other.
    int m_editedColumn = 0;     // its column
    int m_editedRow = 0;    // its row
    QString m_pageSetup;      // the printer-settings text

    // Controls, children of the content area (1114 × 930 pixels).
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

    // The slip on screen. clearSlip empties every cell and both totals
    // and forgets the edit in progress (no current cell afterwards).
    void clearSlip();
    void onScrolled(int value);
    void onWheel(int delta);

    // Editing.
    void onCellChanged(int row, int column);
    bool onEditorKey(const QString &key);
    QString accountNumberOf(const QString &title) const;

    // Panels.
    void onAccountPicked(int column, int row);
    void onDescriptionPicked(int column, int row);

    // Validation and totals.
    bool checkSlip();
    void updateTotals();

    // m_pageSetup files.
    void loadAccounts();
    void loadDescriptions();
    void saveDescriptions();
    void writePreferences();

    // Slip files and the save cycle. saveSlip returns false when the slip
    // file was left as it was (the user has been told why).
    bool saveSlip();
    int loadSlip(int count);
    bool checkAndSave();
    // Saves the slip before it leaves the screen. True when it was saved, or
    // when it could not be written and the user, asked question, chose to
    // go on without saving it; false when the slip stays to be corrected.
    bool saveBeforeLeaving(const QString &question);
    // saveBeforeLeaving with the question of quitting without saving.
    bool saveBeforeQuitting();

    // Output slips.
    int importOutputSlips(int rowCount);

    // Commands.
    void onQuitClicked();
    void onCalendarClicked();

    // Makes date the working date: its slip and the output slips waiting for
    // it replace the slip on screen.
    void openDate(const QDate &date);

    // The slip on screen.
    const Slip &slip() const { return m_slip; }
    // Puts value into row of the slip as keying it would: the totals follow
    // and the slip counts as changed.
    void putRow(int row, const SlipRow &value);

    // The working date as the date field shows it, YYYY/MM/DD.
    QString workingDate() const;
    // True while the slip on screen is the one last saved or loaded.
    bool slipSaved() const { return m_slipSaved; }

protected:
    // Closing the window by the window manager runs the save cycle like "終了".
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shows the calendar, at pos when given (else centred on the screen); the date chosen there becomes the working date.
    void showCalendar(std::optional<QPoint> pos);
    void buildLayout();
    void setUpGrid();
    void setUpPanels();
    void showRunningTotals(int row, int column, const QString &text);
    void showTotals(double debit, double credit);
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
    void advanceProgress(int done, int total);

    QWidget *m_content = nullptr;
    // The slip on screen; the grid shows and edits it through m_slipCells.
    Slip m_slip;
    SlipCells m_slipCells;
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
};
