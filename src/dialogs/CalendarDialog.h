#pragma once

#include <QDialog>

class MonthCalendar;
class DateField;
class QPushButton;

// Picks the working date on a month calendar. "OK" makes the date in the
// field the main window's working date, loads that date's slip and the
// output slips waiting for it, and closes the window; there is no other way
// out. The window deletes itself when closed.
class CalendarDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CalendarDialog(QWidget *parent = nullptr);

    DateField *DateBufferField = nullptr;
    QPushButton *PushButton3 = nullptr; // "OK"
    QPushButton *PushButton1 = nullptr; // "＜＜"
    QPushButton *PushButton2 = nullptr; // "＞＞"
    MonthCalendar *Calendar = nullptr;

    void Calendar_MouseClick();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_confirmed = false;
};
