#pragma once

#include <QDate>
#include <QLineEdit>

// A one-line field that shows a date as YYYY/MM/DD and is stepped with the
// arrow keys: left and right choose the year, month or day part, up and down
// step it with carries (see DateSteps). The field opens on today with the day
// chosen; after every redraw the text is exactly ten characters (for years
// 0..9999) with the chosen part selected.
//
// Digits set the chosen part as they are typed (see DateTyping): 2, 0, 0, 1
// make the year 2001, and a part that can take no further digit hands on to
// the next (year, then month, then day; the day stays chosen, and a digit
// typed after a full day begins it again). A digit the part cannot take
// beeps and changes nothing. Choosing a part, by arrow or click, begins its
// typing afresh. The day is checked only against 31, so 2001/02/30 can be
// typed: whoever takes the date refuses it (DateCheck).
//
// Every key that is not a digit leaves the text as redraw makes it and is
// consumed, except Return and Enter, which go on to the window (its default
// button). The text therefore always shows year, month and day. A read-only
// field (setReadOnly, the owner's choice) never changes its numbers. The
// field takes no input method: with a Japanese one switched on, the digit
// keys still reach it as digits.
class DateField : public QLineEdit
{
    Q_OBJECT

public:
    // The part of the date the arrow keys step.
    enum class Part { Year, Month, Day };
    Q_ENUM(Part)

    explicit DateField(QWidget *parent = nullptr);

    // The date shown; invalid while the numbers name a day that does not exist.
    QDate date() const;
    // Shows date (which must be valid).
    void setDate(const QDate &date);
    // Shows the numbers as they are, also a day that does not exist
    // (2001/09/31): the owner that reads the text refuses it.
    void setDate(int year, int month, int day);

    Part selectedPart() const;
    // Chooses the part to step and selects it.
    void setSelectedPart(Part part);

    // Step the chosen part up or down, then redraw.
    void stepUp();
    void stepDown();

    // Says the field takes no input method.
    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // Raised each time the field gains the keyboard focus, after its redraw.
    void entered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Rewrites the text from the numbers and selects the chosen part.
    void redraw();
    void selectionChange();
    // Chooses part with nothing typed into it yet.
    void choosePart(Part part);
    void typeDigit(int digit);

    int m_year = 0;
    int m_month = 0; // 1..12
    int m_day = 0;
    Part m_selectedPart = Part::Day;
    // The digits typed into the chosen part since it was chosen or filled.
    QString m_typed;
    // True while the line edit's own focus handling selects or deselects text,
    // which is not the user choosing a part.
    bool m_focusChanging = false;
    // True while redraw rewrites the text.
    bool m_redrawing = false;
};
