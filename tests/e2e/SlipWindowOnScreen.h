#pragma once

// The program's windows as a user sees them on the test's screen: where the
// controls of the main window lie, how its menus open, how a message box is
// read and closed. Positions come from the window's fixed layout (a content
// area of 1114 × 930 pixels under the menu bar) and from what the screen shows.

#include "RealProgram.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class SlipWindowOnScreen
{
public:
    // Waits up to ms for the main window, titled exactly "振替伝票".
    bool find(int ms = 20000);
    quint64 id() const { return m_window.id; }
    const RealProgram::Window &window() const { return m_window; }

    // A point of the content area (its own coordinates) on the screen.
    QPoint at(int x, int y) const;
    // Gives the main window the keyboard focus.
    void focus() const;
    void click(int x, int y) const;

    void clickCalendarButton() const; // "カレンダー"
    void clickPrintButton() const;    // "印刷"
    void clickQuitButton() const;     // "終了"
    // A pick on the account panel (9 columns of 15) or the description
    // panel (3 of 15), cells counted from 1.
    void pickAccount(int column, int row) const;
    void pickDescription(int column, int row) const;

    // Clicks the centre of grid cell (row, column), rows counted from the
    // top of the grid as it shows now. The rows and columns are found in a
    // picture of the grid: its striped rows and its column lines.
    void clickCell(int row, int column) const;

    // Opens the menu whose title is the index-th of the menu bar (0 ファイル,
    // 1 編集, 2 ヘルプ) with a click, and chooses its item-th command (from
    // 1, separators not counted) with the arrow keys and Return.
    void chooseMenuItem(int menuIndex, int item) const;

    // The text of the edit field over the current cell, taken as a user
    // would: select all, copy. nullopt when nothing was copied.
    std::optional<QString> editedText() const;

    // A picture of the main window as it is now.
    QImage picture() const;
    bool savePicture(const QString &path) const;

private:
    // The grid's screen rows: the top of row 1 and the row height, and the
    // column lines (content coordinates); empty when the picture shows no grid.
    struct GridLines
    {
        int firstRowTop = 0;
        int rowHeight = 0;
        QList<int> columnLines; // the left frame, then the right edge of each column
    };
    GridLines gridLines() const;
    // The centres of the menu titles, found in a picture of the menu bar.
    QList<int> menuTitleCentres() const;
    int menuBarHeight() const;

    RealProgram::Window m_window;
};

// A message box of the program (titled "振替伝票" like the main window):
// waits up to ms for one in front of mainWindow, takes its text through
// copy, saves its picture to picturePath (unless empty) and closes it with
// Return. The text with its line breaks; nullopt when none came.
// Waits up to ms for the calendar, saves its picture to picturePath (unless
// empty), steps its date daysLater days on with the Up key and confirms it
// with Return. False when it did not come or did not close.
bool confirmCalendar(int daysLater, const QString &picturePath = {}, int ms = 20000);

// The rows of a grid of this program (striped green and white) in a
// picture: the top of the first row and the row height, in the picture's
// pixels; a height of 0 when the picture shows no stripes inside grid.
struct RowBands
{
    int firstRowTop = 0;
    int rowHeight = 0;
};
RowBands rowBands(const QImage &picture, const QRect &grid);

// A click at (x, y) of a window of the program (a dialog), in its own coordinates.
void clickInWindow(const RealProgram::Window &window, int x, int y);

std::optional<QString> takeMessage(quint64 mainWindow, const QString &picturePath = {}, int ms = 20000);
