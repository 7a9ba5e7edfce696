#pragma once

#include "controls/geometry/ButtonPanelGeometry.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class Surface;

// A grid of push buttons that the control draws itself: the account panel and
// the description panel of the main window. Cells are addressed (column, row),
// both counted from 1; every per-cell array holds columns 0..96 and rows
// 0..32, index 0 unused. The owner sets columnCount, rowCount, fontFamily,
// fontPixelSize, pressMode and inertCaption, fills the cells, and reads a cell's data
// when clicked reports it. The control never changes captions, data or
// colour indexes; pressState is the record of which cells look pressed and
// every paint draws the cells in that recorded state.
class ButtonPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColumns = 97; // column indexes 0..96
    static constexpr int kRows = 33;    // row indexes 0..32
    static constexpr int kColours = 11; // colour indexes 0..10

    explicit ButtonPanel(QWidget *parent = nullptr);

    // Per-cell state. An index outside 0..96 × 0..32 addresses a scratch cell
    // that reads as a never-filled cell and forgets what is written to it.
    QString &caption(int column, int row);            // caption
    const QString &caption(int column, int row) const;
    int &colourChoice(int column, int row);                // colour index, 0..10
    int colourChoice(int column, int row) const;
    QString &code(int column, int row);           // owner's first data string
    const QString &code(int column, int row) const;
    QString &extra(int column, int row);           // owner's second data string
    const QString &extra(int column, int row) const;
    int &pressState(int column, int row);               // 0 raised, 1 pressed
    int pressState(int column, int row) const;

    int columnCount = 0;
    int rowCount = 0;
    // Size of one cell in pixels, recomputed whenever the grid is drawn or pressed.
    double cellWidth = 0;
    double cellHeight = 0;
    // Caption font by platform name, and its size in pixels.
    QString fontFamily = QStringLiteral("アニト-Ｌ等幅");
    int fontPixelSize = 18;
    enum class PressMode {
        Momentary,   // a cell looks pressed while the button is down
        OneAtATime,  // the last cell pressed stays pressed
        Toggle,      // each press turns a cell's pressed look on or off
    };
    PressMode pressMode = PressMode::Momentary;
    // The cell last drawn pressed; -1 for none.
    int pressedColumn = -1;
    int pressedRow = -1;
    // A cell whose caption equals inertCaption does not react to the mouse.
    QString inertCaption;
    // Face, shadow and highlight colour by colour index. A cell whose colour
    // index lies outside 0..10 is drawn with the colours of index 0.
    std::array<QColor, kColours> faceColours;
    std::array<QColor, kColours> darkColours;
    std::array<QColor, kColours> lightColours;
    // Pixel position of the grid's left and top edges.
    int leftMargin = 1;
    int topMargin = 1;

    // Draws the frame and every cell in its recorded state on surface, the
    // control's own surface (its size is the control's size).
    void drawPanel(Surface &surface);
    // Draws cell (column, row) raised and records it as raised.
    void drawRaised(Surface &surface, int column, int row);
    // Draws cell (column, row) pressed, records it as pressed and makes it
    // the pressed cell (pressedColumn, pressedRow).
    void drawPressed(Surface &surface, int column, int row);
    // Write the fixed colours of indexes 0..9 into the three tables.
    void setFaceColours();
    void setDarkColours();
    void setLightColours();

signals:
    // Raised on the release that follows an accepted press, wherever the
    // pointer then is, with the pressed cell counted from 1.
    void clicked(int column, int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    template <typename T>
    class CellArray
    {
    public:
        T &at(int column, int row)
        {
            if (!inside(column, row)) {
                m_scratch = T();
                return m_scratch;
            }
            return m_cells[std::size_t(column) * kRows + std::size_t(row)];
        }
        const T &at(int column, int row) const
        {
            static const T neverFilled{};
            if (!inside(column, row))
                return neverFilled;
            return m_cells[std::size_t(column) * kRows + std::size_t(row)];
        }

    private:
        static bool inside(int column, int row)
        {
            return column >= 0 && column < kColumns && row >= 0 && row < kRows;
        }
        std::vector<T> m_cells = std::vector<T>(std::size_t(kColumns) * kRows);
        T m_scratch{};
    };

    ButtonPanelGeometry geometryFor(int width, int height);
    int safeColourIndex(int column, int row) const;
    void drawCaption(Surface &surface, const ButtonPanelGeometry &geometry, int column, int row,
                     int shift);
    void markDown(int column, int row);
    void markUp(int column, int row);

    CellArray<QString> m_name;
    CellArray<int> m_colour;
    CellArray<QString> m_data1;
    CellArray<QString> m_data2;
    CellArray<int> m_status;

    // The accepted press waiting for its release.
    bool m_pressed = false;
    int m_pressColumn = 0;
    int m_pressRow = 0;
};
