#pragma once

#include "import/OutputSlipImport.h"
#include "session/RecoveryFile.h"
#include "slip/Slip.h"
#include "slip/SlipCheck.h"
#include "slip/SlipHistory.h"
#include "slip/SlipTotals.h"
#include "storage/AccountTable.h"
#include "storage/DescriptionList.h"
#include "storage/MonthFile.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The slip being edited, and the one owner of it: the working date, the rows,
// the current cell and the typing not yet stored there, what typing becomes
// in each column, undo and redo, the totals, the check, the load and the save
// through the month file, the output slip being imported, and whether the
// slip differs from what the month file holds.
//
// Windows and controls draw what it holds and change it only through its
// commands; every change is announced by a signal. Rows and columns are the
// grid's (SlipLayout, from 1); a current cell of row 0 or column 0 means none.
class SlipSession : public QObject
{
    Q_OBJECT

public:
    // appFolder: the disk path of the application folder.
    explicit SlipSession(const QString &appFolder, QObject *parent = nullptr);

    // The account table and the description list, read from the application
    // folder (at most so many records each); a problem is announced.
    void loadSettings(int accountCapacity, int descriptionCapacity);
    const AccountTable &accounts() const { return m_accounts; }
    const DescriptionList &descriptions() const { return m_descriptions; }
    // Replaces the description list and writes it; false (announced) when the
    // file could not be written; the list in use is the new one either way.
    bool replaceDescriptions(const QList<SettingsFiles::DescriptionRecord> &records);

    QDate workingDate() const { return m_date; }
    const Slip &slip() const { return m_slip; }
    // The totals of the rows, with the typing in an amount cell counted as
    // what it would store.
    SlipTotals totals() const;
    // True while the slip, its date and its rows are those of the month file:
    // nothing typed, no change since the load or the save (or undone back to
    // it), no output slip waiting to be saved.
    bool isSaved() const;

    // The current cell and the typing in it.
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }
    bool hasTyping() const { return m_typingPending; }
    const QString &typing() const { return m_typing; }

    // Makes (row, column) current; typing in the cell left is stored there
    // first, as leaving a cell stores it.
    void setCurrentCell(int row, int column);
    // The text the user has typed into the current cell, not yet stored.
    void setTyping(const QString &text);
    // Forgets the typing: the cell keeps what it held.
    void dropTyping();
    // Return in the current cell: the typing becomes the cell's text (an
    // amount its formatted amount, an account number its account, a
    // description code its description). False when an account number names
    // no account: nothing changes.
    bool confirmTyping();
    // Escape or Backspace: the current cell (and its account number) emptied.
    void emptyCurrentCell();
    // The space bar in an empty amount cell of an unbalanced slip: the amount
    // that balances it, when it belongs on this cell's side. False otherwise.
    bool fillDifference();
    // A pick on the account panel: the title and number go into the current
    // account cell. False when the current cell is no account cell.
    bool pickAccount(const QString &title, const QString &number);
    // A pick on the description panel: appended to the current row's stored
    // description (typing there is replaced), cut at 38 bytes on a whole character.
    bool pickDescription(const QString &text);

    // Rows: an empty row before the current one, the current one removed, the
    // row above copied into the current, empty row. False (refused, the slip
    // unchanged; a full slip is announced) when they cannot be done.
    // With rows chosen, an insertion puts as many empty rows before them
    // (and chooses those), a deletion removes them all.
    bool insertRow();
    bool deleteRow();
    bool copyRowAbove();

    // Rows chosen for the row commands, as in a spreadsheet: from the
    // current row (the anchor, where the current cell stays) to the row the
    // user extended them to (Shift with an arrow or a click). A move of the
    // current cell, typing and every change of the rows let them go; a paste
    // and an insertion choose the rows they put in.
    struct RowRange
    {
        int first = 0;
        int count = 0;
    };
    // The rows the row commands act on: the rows chosen, else the current
    // row alone; a count of 0 when no row is current.
    RowRange selectedRows() const;
    // True while rows are chosen (not merely the current row).
    bool hasRowSelection() const { return m_selectionEnd > 0; }
    // The row the chosen rows reach to, from the current row; 0 for none.
    int selectionEnd() const { return m_selectionEnd; }
    // The chosen rows reach from the current row to row (kept within the
    // slip); typing in the current cell is stored first, as leaving it
    // stores it. Nothing happens while no cell is current.
    void extendRowSelection(int row);
    void clearRowSelection();

    // Rows first..first+count-1 as tab-separated text for the clipboard: a
    // line a row, ending "\n", of the six columns in the grid's order. An
    // amount is written as its digits with its sign and no thousands
    // separators (what every spreadsheet reads as a number, in any locale),
    // the other columns as the cells hold them; a field with a tab, a line
    // break or a double quote is quoted as spreadsheets quote it.
    QString rowsAsText(int first, int count) const;
    // Copy and cut of selectedRows(), the typing stored first as Return
    // stores it: the rows' text (rowsAsText), empty when no row is current.
    // A cut removes the rows as one undo step; refused (empty text, a beep)
    // when read-only or when the typing cannot be stored.
    QString copyRows();
    QString cutRows();
    // Rows from tab-separated text (TabSeparated::parse), put in before
    // the first of selectedRows() as one undo step, as rows keyed here, and
    // then chosen. Each line is a row of up to six fields in the grid's
    // order (missing ones empty, more only when empty). Every cell is taken
    // only as typing could fill it: an amount as the amount columns take
    // it, an account by a title or a number of the account table, a
    // description or a mark as MacJapanese text that fits its bytes. The
    // first cell that is not is announced with its line and column and
    // nothing changes (false); so when the rows do not fit into the slip.
    bool pasteRows(const QString &text);

    // Undo and redo of the slip's changes since it was loaded or saved: the
    // typing in progress comes off first. The cell that changed becomes
    // current. False when there is nothing to undo or redo.
    bool undo();
    bool redo();

    // The check before a save or a print: the typing is stored as Return
    // would, then the first fault is announced and its cell made current
    // (none for an unbalanced slip).
    SlipCheck::Fault check();

    enum class SaveOutcome {
        Saved,     // the slip is in its month file
        Refused,   // the check found a fault; nothing written
        NotWritten // the month file could not be written; it is as it was
    };
    // The check, then the save of the working date's rows; a slip that is
    // saved already is neither checked nor written (Saved).
    SaveOutcome checkAndSave();

    // Before any date is opened: the empty slip belongs to date, which is
    // neither read nor written yet.
    void startAt(const QDate &date);
    // Makes date the working date: its saved rows, then the rows of an
    // output slip waiting for it, replace the slip; no cell is current.
    void openDate(const QDate &date);
    // The working date changes and the slip moves with it: at the next save
    // the rows go from the date they were read from and join the rows the
    // new date holds, after them (the new date written first). When the new
    // date holds rows, the user is asked first. False when the date stayed
    // (read-only, the user said no, the new date's file is damaged).
    bool changeDate(const QDate &date);
    // The slip of the working date is read again from its month file.
    void reload();
    // Puts the kept file source back as the month file of month (its day
    // does not count); when that is the working date's month, its slip is
    // read again from it. False (announced) when the month file stayed as it was.
    bool restoreMonth(const QDate &month, const QString &source);

    // Read-only: another copy of this program writes the folder. Every
    // command that would write (a save of a changed slip, a change of date,
    // a restore, the description list) is refused with reason; every edit
    // of the slip is refused with a beep; output slips are not imported.
    // Reading, printing, searching and export work as ever.
    void setReadOnly(const QString &reason);
    bool isReadOnly() const { return !m_readOnlyReason.isEmpty(); }
    QString readOnlyReason() const { return m_readOnlyReason; }
    // False, announcing readOnlyReason(), when read-only: for a command
    // about to write the folder.
    bool mayWrite();

    // From now on, whenever the slip differs from its month file, what is
    // stored of it is kept in the application folder's recovery file
    // (RecoveryFile), written at each change of a stored cell, the rows or
    // the date (not at each key); the file goes once the slip is saved or
    // replaced by a saved one. A file that cannot be written is announced
    // once.
    void keepRecoveryFile();
    // The slip a recovery file kept comes back on screen, not saved: its
    // dates, its rows, the records its save must find unchanged, and its
    // output slip (when that is still waiting). No cell is current.
    void recover(const RecoveryFile::Content &content);
    // The user leaves the slip on screen unsaved on purpose: the recovery
    // file goes.
    void discardRecovery();

signals:
    void rowsChanged();
    void currentCellChanged(int row, int column);
    // A command stored something into the cell (row, column) the user is
    // keying (typing stored, a pick, a filled amount): whoever shows the slip
    // brings that cell into view.
    void cellEdited(int row, int column);
    void totalsChanged();
    void savedChanged(bool saved);
    void workingDateChanged(const QDate &date);
    // A text the user should read; refused: a key or a command that did nothing.
    void messageRaised(const QString &text);
    void refused();
    // The save's progress, in steps done of total.
    void saveProgress(int done, int total);
    // The rows chosen for the row commands changed (selectedRows()).
    void rowSelectionChanged();

private:
    // What leaving the cell, or Return in it, makes of typing there.
    enum class StoreBy { Leaving, Return };
    // Stores text into (row, column) by rule; false for an account number
    // that names no account.
    bool store(int row, int column, const QString &text, StoreBy rule);
    // Stores the pending typing by rule and forgets it.
    bool storeTyping(StoreBy rule);
    bool save();
    // Writes rows as the slip of date, refusing when date's records are no
    // longer expected; withImport: the output slip waiting goes with it,
    // and the date becomes the one the file holds the slip under.
    bool writeDate(const QDate &date, const QList<SlipRow> &rows,
                   const std::optional<QList<QByteArray>> &expected, bool withImport);
    // One step of the history (undo or redo) taken and shown.
    void showHistoryStep(const std::function<void()> &step);
    // Puts the working date's saved rows into the slip; returns how many.
    // A month file found damaged is offered to be set aside at once.
    int load();
    // Asks whether the damaged month file of result is to be kept aside whole
    // and replaced by its readable records; on yes, result is read again.
    void offerToSetDamageAside(MonthFile::LoadResult &result);
    // The slip becomes rows, as far as the grid goes; returns how many it shows.
    int putRows(const QList<SlipRow> &rows);
    // The working date's records as its month file holds them now.
    void noteFileRecords(const QList<SlipRow> &rows);
    // Puts the rows of the output slip waiting for the working date after
    // row rowCount.
    void importOutputSlips(int rowCount);
    QString dateText() const;
    // After every command: a new undo state when the rows changed, and the
    // signals for whatever changed.
    void settle();
    void clear();
    // False, with a beep, when read-only: the command would edit the slip.
    bool mayEdit();
    void setSelectionEnd(int row);
    // Rows put in before row first, the rows from it moving down; false
    // (announced, nothing changed) when the slip has no room for them.
    bool insertRowsAt(int first, const QList<SlipRow> &rows, const QString &refusal);
    void removeRows(int first, int count);
    // The row of a line of pasted fields; the empty text, or why a cell
    // cannot take its field (the column and the text named).
    QString rowOfFields(const QStringList &fields, SlipRow *row) const;
    // Writes or removes the recovery file as the slip now stands.
    void updateRecovery();
    RecoveryFile::Content recoveryContent() const;

    QString m_appFolder;
    AccountTable m_accounts;
    DescriptionList m_descriptions;

    QDate m_date;
    // The date whose rows the month file holds as the slip was loaded or saved.
    QDate m_fileDate;
    // That date's records as the file held them then: a save refuses to
    // write over them once another writer changed them. Unknown before the
    // first load.
    std::optional<QList<QByteArray>> m_fileRecords;
    // After a change of date: the records the new date held then, which the
    // save of the moved slip must find unchanged.
    std::optional<QList<QByteArray>> m_moveTargetRecords;
    // The moved slip is in its new date, and not yet gone from the old one.
    bool m_moveWritten = false;
    Slip m_slip;
    SlipHistory m_history;
    int m_row = 0;
    int m_column = 0;
    QString m_typing;
    bool m_typingPending = false;
    // The far end of the rows chosen from the current row; 0 for none.
    int m_selectionEnd = 0;
    // The output slip whose rows are on screen and not saved yet: the save
    // that writes them moves it into the done folder.
    OutputSlipImport::PendingMove m_pendingImport;
    bool m_historyProblemTold = false;
    bool m_outputFolderProblemTold = false;
    QString m_readOnlyReason;

    bool m_keepRecovery = false;
    bool m_recoveryWritten = false;
    bool m_recoveryProblemTold = false;
    // What the recovery file holds now, so that only changes are written.
    QList<SlipRow> m_recoveredRows;
    QDate m_recoveredDate;

    // What the last signals told, so that settle() announces only changes.
    QList<SlipRow> m_shownRows;
    SlipTotals m_shownTotals;
    bool m_shownSaved = true;
};
