#pragma once

#include <QDateTime>
#include <QLineEdit>
#include <QString>

// A one-line field that shows a date as YYYY/MM/DD and is stepped with the
// arrow keys: left and right choose the year, month or day part, up and down
// step it with carries (see DateSteps). Owners set year, month and day and
// call redraw(); after every redraw the text is exactly ten characters (for
// years 0..9999) with the chosen part selected.
//
// Every key that is not a digit leaves the text as redraw makes it and is
// consumed, except Return and Enter, which go on to the window (its default
// button). Digits reach the line edit, but the insertion changes the
// selection, and each selection change redraws from the numbers: the text
// therefore always shows year, month and day. A read-only field (setReadOnly,
// the owner's choice) never steps its numbers.
class DateField : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateField(QWidget *parent = nullptr);

    int year = 0;
    int month = 0; // 1..12
    int day = 0;
    int selectedPart = 3; // the selected part: 1 year, 2 month, 3 day

    // Sets the numbers and redraws.
    void setDate(int year, int month, int day);

    // Rewrites the text from the numbers and selects the part named by selectedPart.
    void redraw();
    // Step the selected part up or down, then redraw.
    void stepUp();
    void stepDown();

    bool isLeapYear() const;
    // Days of month in year; 0 when month is outside 1..12.
    int daysInMonth() const;

    // Single steps with carries, without redraw.
    void previousMonth();
    void previousDay();
    void nextMonth();
    void nextDay();
    void nextYear();
    void previousYear();

signals:
    // Raised each time the field gains the keyboard focus, after its redraw.
    void entered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void selectionChange();

    // True while the line edit's own focus handling selects or deselects text,
    // which is not the user choosing a part.
    bool m_focusChanging = false;
    // True while redraw rewrites the text.
    bool m_redrawing = false;
};
