#pragma once

#include <QDate>
#include <QDialog>

class DateField;
class MonthCalendar;
class QLabel;
class QPushButton;

// Gives the slip on screen another date: a month calendar and a date field
// that start on today, "OK" reports the date in the field, "キャンセル"
// closes with nothing changed. The owner puts the date into its date field;
// the rows on screen are saved under it by the next save. The window deletes
// itself when closed.
class ChangeDateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ChangeDateDialog(QWidget *parent = nullptr);

    // Public so that tests drive them as a user would.
    MonthCalendar *m_calendar = nullptr;
    QPushButton *m_previousMonthButton = nullptr; // "＜＜"
    QPushButton *m_nextMonthButton = nullptr;     // "＞＞"
    DateField *m_dateEdit = nullptr;
    QPushButton *m_cancelButton = nullptr; // "キャンセル"
    QPushButton *m_okButton = nullptr;     // "OK"
    QLabel *m_sentenceStart = nullptr;     // "現在表示している振伝の"
    QLabel *m_dateLabel = nullptr;         // "日付を"
    QLabel *m_toLabel = nullptr;           // "に"
    QLabel *m_sentenceEnd = nullptr;       // "変更します。"

    void reject() override;

signals:
    // "OK" was pressed on a date that exists.
    void dateChosen(const QDate &date);

private:
    void onDayClicked();
    void onOkClicked();
};
