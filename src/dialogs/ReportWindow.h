#pragma once

#include "report/AccountLedger.h"
#include "report/AccountTotals.h"
#include "report/ReportTable.h"
#include "storage/AccountTable.h"

#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QMenuBar;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTableView;
class ReportTableModel;

// The window of one report over a range of months: 勘定科目別集計 (the
// totals of every account) or 元帳 (one account's rows with the running
// balance). Not modal: the user goes between it and the slip.
//
// The months are read a few at a time, between the window's events, with a
// progress bar and 中止; the table shows the report once every month has
// been read, never a part of it. Its buttons and its ファイル menu print
// it (printRequested: the main window holds the page setup) and write it
// as CSV, UTF-8 or Shift_JIS, into a file the user chooses; its 編集 menu
// copies it to the clipboard.
class ReportWindow : public QDialog
{
    Q_OBJECT

public:
    enum class Kind { Totals, Ledger };

    // appFolder is the disk path of the application folder; accounts is
    // today's account table (the ledger's choice, and the totals' mark for
    // numbers it lacks). The range starts as January of workingDate's year
    // up to its month.
    ReportWindow(Kind kind, const QString &appFolder, const AccountTable &accounts, const QDate &workingDate,
                 QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // Sets the range (and, for a ledger, the account: a number, or a title
    // with no number) and reads the report anew.
    void showReport(const QDate &firstMonth, const QDate &lastMonth, const QString &number = {},
                    const QString &title = {});
    // Reads the report for what the fields hold.
    void run();
    bool running() const { return m_stepTimer.isActive(); }
    // The report shown; empty (no columns) before one has been read whole.
    const ReportTable &table() const;

    // Public so that tests drive them as a user would.
    QDateEdit *m_fromMonth = nullptr;
    QDateEdit *m_toMonth = nullptr;
    QComboBox *m_account = nullptr; // the ledger's account; hidden for the totals
    QPushButton *m_runButton = nullptr; // "集計"
    QPushButton *m_cancelButton = nullptr; // "中止"
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_notes = nullptr;
    QTableView *m_view = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    QPushButton *m_closeButton = nullptr;

    // 編集 → 表をコピー (Ctrl+C): the report shown on the clipboard as
    // tab-separated lines, for a spreadsheet.
    void copyTable();
    // Writes the report shown into path as CSV, UTF-8 (shiftJis false) or
    // Shift_JIS; tells the user what went wrong. True when written.
    bool writeCsv(const QString &path, bool shiftJis);

signals:
    // The user asked to print the report shown, or to see its pages first.
    void printRequested(const ReportTable &table, bool preview);
    // 元帳: a line was chosen (double click or Return): row (from 1) of the slip of date.
    void rowChosen(const QDate &date, int row);
    // 勘定科目別集計: an account's line was chosen; its ledger over the same range.
    void ledgerRequested(const QString &number, const QString &title, const QDate &firstMonth,
                         const QDate &lastMonth);
    // Every month of a run has been read and the table shows the report.
    void reportShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step();
    void finish();
    void cancel();
    void choose(const QModelIndex &index);
    void exportCsv(bool shiftJis);
    void setRunning(bool running);
    // The ledger's account from the field: number and title; false when empty.
    bool chosenAccount(QString *number, QString *title) const;

    Kind m_kind;
    QString m_appFolder;
    AccountTable m_accounts;
    QMenuBar *m_menuBar = nullptr;
    ReportTableModel *m_model = nullptr;

    QTimer m_stepTimer;
    QTimer m_runSoon;
    QList<QDate> m_months;
    int m_beforeRange = 0; // of m_months, the months before the range
    int m_next = 0;
    QDate m_first;
    QDate m_last;
    QString m_number;
    QString m_title;
    struct GivenAccount
    {
        QString shown; // the field's text when it was given
        QString number;
        QString title;
    } m_given;
    std::optional<AccountTotals> m_totals;
    std::optional<AccountLedger> m_ledger;
};
