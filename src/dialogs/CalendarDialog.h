#pragma once

#include <QDate>
#include <QDialog>

class MonthCalendar;
class DateField;
class QPushButton;

// Picks the working date on a month calendar. "OK" reports the date in the
// field (the main window loads that date's slip) and closes the window;
// there is no other way out. The window deletes itself when closed.
class CalendarDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 396;

    explicit CalendarDialog(QWidget *parent = nullptr);

    DateField *m_dateEdit = nullptr;
    QPushButton *m_okButton = nullptr; // "OK"
    QPushButton *m_previousMonthButton = nullptr; // "＜＜"
    QPushButton *m_nextMonthButton = nullptr; // "＞＞"
    MonthCalendar *m_calendar = nullptr;

    void onDayClicked();
    void onPreviousMonthClicked();
    void onNextMonthClicked();
    void onOkClicked();

    void reject() override;

signals:
    // "OK" was pressed on a date that exists.
    void dateChosen(const QDate &date);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_confirmed = false;
};
