#pragma once

#include "storage/SlipSearch.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

class QDateEdit;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class SearchResults;

// Finds rows over a range of months: by text in the description or the mark,
// by account (title or number, either side) and by amount (one amount, or
// from–to), the criteria given all holding. The rows found fill the table
// month by month, by date and row; the months are read one per turn of the
// event loop, so the window stays usable while a long range is read. A double
// click or Return on a row reports it by rowChosen; the dialog stays open for
// the next one. Not modal: the user goes from a found row to the slip and back.
class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    // appFolder is the disk path of the application folder; the months
    // searched first are the twelve up to the month of workingDate.
    SearchDialog(const QString &appFolder, const QDate &workingDate, QWidget *parent = nullptr);

    // Public so that tests drive them as a user would.
    QDateEdit *m_fromMonth = nullptr;
    QDateEdit *m_toMonth = nullptr;
    QLineEdit *m_textEdit = nullptr;       // 適用・記号
    QLineEdit *m_accountEdit = nullptr;    // 勘定科目: title or number
    QLineEdit *m_amountFromEdit = nullptr; // 金額: alone, that amount
    QLineEdit *m_amountToEdit = nullptr;
    QPushButton *m_searchButton = nullptr; // "検索"
    QPushButton *m_closeButton = nullptr;  // "閉じる"
    QLabel *m_status = nullptr;
    QLabel *m_damagedMonths = nullptr;
    QTableView *m_results = nullptr;

    // Starts a search with what the fields hold; one still running stops.
    // Fields that make no search (no criterion, an amount that is no
    // number) are told to the user and start nothing.
    void search();
    // True while months of the last search are still to be read.
    bool searching() const { return m_searchTimer.isActive(); }
    const SearchResults &results() const { return *m_model; }

signals:
    // The user chose the found row row (from 1) of the slip of date.
    void rowChosen(const QDate &date, int row);
    // Every month of a search has been read.
    void searchFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readNextMonth();
    void showProgress();
    void choose(const QModelIndex &index);

    QString m_appFolder;
    SearchResults *m_model = nullptr;
    QTimer m_searchTimer;
    SlipSearch m_search{{}};
    QList<QDate> m_monthsToRead;
    QString m_rangeText;
    QStringList m_damaged;
    QStringList m_damageMessages;
};
