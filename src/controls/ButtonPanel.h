#pragma once

#include "controls/geometry/ButtonPanelGeometry.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class Surface;

// A grid of push buttons that the control draws itself: the account panel and
// the description panel of the main window. Cells are addressed (column, row),
// both counted from 1, up to column 96 and row 32; a cell outside columns
// 0..96 and rows 0..32 reads as a never-filled cell and ignores what is
// written to it. The owner
// sets the grid size, the font, the press mode and the inert caption, fills
// the cells, and reads a cell's data when clicked reports it. The control
// never changes captions, data or colour choices; the press state is the
// record of which cells look pressed, and every paint draws the cells in that
// recorded state.
class ButtonPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColumns = 97; // column indexes 0..96
    static constexpr int kRows = 33;    // row indexes 0..32
    static constexpr int kColours = 11; // colour choices 0..10
    // Pixels between the control's left and top edges and the grid.
    static constexpr int kLeftMargin = 1;
    static constexpr int kTopMargin = 1;

    enum class PressMode {
        Momentary,   // a cell looks pressed while the button is down
        OneAtATime,  // the last cell pressed stays pressed
        Toggle,      // each press turns a cell's pressed look on or off
    };

    explicit ButtonPanel(QWidget *parent = nullptr);

    // Columns and rows of cells; none until set.
    void setGridSize(int columns, int rows);
    int columnCount() const;
    int rowCount() const;
    // The size of one cell on the control, in pixels.
    double cellWidth() const;
    double cellHeight() const;

    // The caption font by platform name, its size in pixels; アニト-Ｌ等幅 at 18 until set.
    void setTextFont(const QString &family, int pixelSize);

    void setPressMode(PressMode mode);
    // A cell whose caption equals the inert caption does not react to the
    // mouse; empty until set, which makes empty cells inert.
    void setInertCaption(const QString &caption);

    // Per cell: the caption drawn on it, its colour choice (0..10; another
    // choice draws as 0), the owner's code and extra data strings, and
    // whether it looks pressed.
    const QString &caption(int column, int row) const;
    void setCaption(int column, int row, const QString &caption);
    int colourChoice(int column, int row) const;
    void setColourChoice(int column, int row, int choice);
    const QString &code(int column, int row) const;
    void setCode(int column, int row, const QString &code);
    const QString &extra(int column, int row) const;
    void setExtra(int column, int row, const QString &extra);
    // The text shown while the pointer rests on the cell; empty for none.
    const QString &cellToolTip(int column, int row) const;
    void setCellToolTip(int column, int row, const QString &text);
    bool isPressed(int column, int row) const;
    void setPressed(int column, int row, bool pressed);

    // The cell last drawn pressed, (-1, -1) for none: the cell a press in
    // OneAtATime mode raises.
    QPoint pressedCell() const;

    // The cells that are buttons to a user: those with a caption that is not
    // the inert caption, column by column (column 1 from the top, then
    // column 2...), the order in which the settings files fill them.
    QList<QPoint> captionedCells() const;
    // Does what a click on cell (column, row) does (its look, then clicked);
    // false, and nothing done, for a cell that does not react to the mouse.
    bool press(int column, int row);
    // The face of cell (column, row) in the control's pixels.
    QRect cellRect(int column, int row) const;

    // Face, shadow and highlight colour of a colour choice: grey for 0 (never
    // filled), a colour each for 1..9, black for 10; a choice outside 0..10
    // gives the colours of 0.
    static QColor faceColour(int choice);
    static QColor darkColour(int choice);
    static QColor lightColour(int choice);

    // Draws the frame and every cell in its recorded state on surface, the
    // control's own surface (its size is the control's size).
    void drawPanel(Surface &surface);
    // Draws cell (column, row) raised and records it as raised.
    void drawRaised(Surface &surface, int column, int row);
    // Draws cell (column, row) pressed, records it as pressed and makes it
    // the pressed cell.
    void drawPressed(Surface &surface, int column, int row);

signals:
    // Raised on the release that follows an accepted press, wherever the
    // pointer then is, with the pressed cell counted from 1.
    void clicked(int column, int row);

protected:
    // A tooltip is the one of the cell under the pointer.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    template <typename T>
    class CellArray
    {
    public:
        const T &at(int column, int row) const
        {
            static const T neverFilled{};
            if (!inside(column, row))
                return neverFilled;
            return m_cells[std::size_t(column) * kRows + std::size_t(row)];
        }
        void set(int column, int row, const T &value)
        {
            if (inside(column, row))
                m_cells[std::size_t(column) * kRows + std::size_t(row)] = value;
        }

    private:
        static bool inside(int column, int row)
        {
            return column >= 0 && column < kColumns && row >= 0 && row < kRows;
        }
        std::vector<T> m_cells = std::vector<T>(std::size_t(kColumns) * kRows);
    };

    ButtonPanelGeometry geometryFor(int width, int height) const;
    void drawCaption(Surface &surface, const ButtonPanelGeometry &geometry, int column, int row,
                     int shift);
    void markDown(int column, int row);
    void markUp(int column, int row);
    // The two halves of a click: the press records the cell and its look
    // (false for a cell that does not react), the release raises clicked.
    bool acceptPress(int column, int row);
    void releasePress();

    CellArray<QString> m_captions;
    CellArray<int> m_colourChoices;
    CellArray<QString> m_codes;
    CellArray<QString> m_extras;
    CellArray<QString> m_toolTips;
    CellArray<int> m_pressStates; // 1 pressed, 0 raised

    int m_columnCount = 0;
    int m_rowCount = 0;
    QString m_fontFamily = QStringLiteral("アニト-Ｌ等幅");
    int m_fontPixelSize = 18;
    PressMode m_pressMode = PressMode::Momentary;
    QString m_inertCaption;
    QPoint m_pressedCell{-1, -1};

    // The accepted press waiting for its release.
    bool m_pressAccepted = false;
    int m_pressColumn = 0;
    int m_pressRow = 0;
};
