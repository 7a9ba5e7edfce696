#pragma once

#include "storage/MonthHistory.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// "以前の状態に戻す...": the kept generations of a month, most recently kept
// first (MonthHistory::generations), each with the moment it was kept as this
// program's clock gave it (after a clock was set back these moments are out
// of order, and the list still goes by the keeping order), its records and
// its dates. The month starts on
// the one given and may be changed to any month that has generations.
// "戻す..." reports the chosen generation and closes; "キャンセル" closes
// with nothing chosen. The owner asks before it restores anything. The
// window deletes itself when closed.
class RestoreDialog : public QDialog
{
    Q_OBJECT

public:
    // appFolder is the disk path of the application folder; month YYYY/MM.
    RestoreDialog(const QString &appFolder, const QString &month, QWidget *parent = nullptr);

    // Public so that tests drive them as a user would.
    QComboBox *m_monthBox = nullptr;
    QTreeWidget *m_list = nullptr;      // one row per generation, most recently kept first
    QLabel *m_emptyLabel = nullptr;     // shown when the month has none
    QPushButton *m_cancelButton = nullptr;  // "キャンセル"
    QPushButton *m_restoreButton = nullptr; // "戻す..."

    // The month shown, YYYY/MM, and its generations in the list's order.
    QString month() const;
    const QList<MonthHistory::Generation> &generations() const { return m_generations; }

    // "2026/12/13 14:25:30（23番目）" for the month's 23rd generation; a name
    // from before keeping numbers gives "2026/12/13 14:25:30", with "（2）"...
    // for a later one in the same second.
    static QString keptAtText(const MonthHistory::Generation &generation);

signals:
    void generationChosen(const MonthHistory::Generation &generation, const MonthHistory::Summary &summary);

private:
    void showMonth(const QString &month);
    void onRestoreClicked();

    QString m_appFolder;
    QList<MonthHistory::Generation> m_generations;
    QList<MonthHistory::Summary> m_summaries;
};
