/*
 * Draws a grid of painted buttons and turns presses on them into clicked(column, row). Each cell's
 * caption, colour choice, code, extra text, tip and press state are stored per cell, with cells
 * counted from 1. Every position comes from a ButtonPanelGeometry built for a given size and the
 * current grid counts. Painting goes through Surface: drawPanel draws each cell raised or pressed,
 * and the drawing itself writes the press state back. A mouse press or press() passes through
 * acceptPress, which changes press states by the press mode, then releasePress, which emits
 * clicked.
 */
#include "controls/ButtonPanel.h"

#include "platform/MacJapanese.h"
#include "platform/PainterSurface.h"
#include "platform/Surface.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

using G = ButtonPanelGeometry;

// The colours of choices 0..9; 10 is never given one of its own and stays black.
constexpr int kFixedColours = 10;
// The three tables are read at the same choice index, giving each button its face, bevel shadow
// and bevel highlight.
const QColor kFaces[kFixedColours] = {
    {100, 100, 100}, {192, 192, 255}, {255, 192, 192}, {192, 255, 192}, {192, 255, 255},
    {255, 236, 192}, {255, 192, 255}, {192, 192, 192}, {236, 174, 236}, {212, 212, 212}};
const QColor kShadows[kFixedColours] = {
    {100, 100, 100}, {152, 152, 239}, {239, 152, 152}, {152, 239, 152}, {152, 239, 239},
    {192, 192, 152}, {239, 152, 239}, {160, 160, 160}, {192, 128, 192}, {174, 174, 174}};
const QColor kHighlights[kFixedColours] = {
    {100, 100, 100}, {224, 224, 255}, {255, 224, 224}, {224, 255, 224}, {224, 255, 255},
    {255, 236, 224}, {255, 224, 255}, {208, 208, 208}, {236, 192, 236}, {236, 236, 236}};

QColor colourOf(const QColor (&table)[kFixedColours], int choice)
{
    // A choice outside 0 to kColours-1 (for example -1) is drawn as choice 0.
    if (choice < 0 || choice >= ButtonPanel::kColours)
        choice = 0;
    return choice < kFixedColours ? table[choice] : QColor(0, 0, 0);
}

} // namespace

ButtonPanel::ButtonPanel(QWidget *parent) : QWidget(parent) {}

// Only the counts change; stored cell values stay, and columns or rows past kColumns-1 or kRows-1
// are never drawn.
void ButtonPanel::setGridSize(int columns, int rows)
{
    m_columnCount = columns;
    m_rowCount = rows;
    update();
}

int ButtonPanel::columnCount() const { return m_columnCount; }
int ButtonPanel::rowCount() const { return m_rowCount; }

// Both follow the widget's current size, so they change on every resize.
double ButtonPanel::cellWidth() const { return geometryFor(width(), height()).cellWidth(); }
double ButtonPanel::cellHeight() const { return geometryFor(width(), height()).cellHeight(); }

void ButtonPanel::setTextFont(const QString &family, int pixelSize)
{
    m_fontFamily = family;
    m_fontPixelSize = pixelSize;
    update();
}

void ButtonPanel::setPressMode(PressMode mode) { m_pressMode = mode; }

// Compared in acceptPress and captionedCells; a cell showing this caption takes no press.
void ButtonPanel::setInertCaption(const QString &caption) { m_inertCaption = caption; }

const QString &ButtonPanel::caption(int column, int row) const { return m_captions.at(column, row); }

void ButtonPanel::setCaption(int column, int row, const QString &caption)
{
    m_captions.set(column, row, caption);
    update();
}

int ButtonPanel::colourChoice(int column, int row) const { return m_colourChoices.at(column, row); }

void ButtonPanel::setColourChoice(int column, int row, int choice)
{
    m_colourChoices.set(column, row, choice);
    update();
}

const QString &ButtonPanel::code(int column, int row) const { return m_codes.at(column, row); }
void ButtonPanel::setCode(int column, int row, const QString &code) { m_codes.set(column, row, code); }

const QString &ButtonPanel::extra(int column, int row) const { return m_extras.at(column, row); }
void ButtonPanel::setExtra(int column, int row, const QString &extra) { m_extras.set(column, row, extra); }

const QString &ButtonPanel::cellToolTip(int column, int row) const { return m_toolTips.at(column, row); }
void ButtonPanel::setCellToolTip(int column, int row, const QString &text) { m_toolTips.set(column, row, text); }

// The tip is chosen per cell, from the cell under the pointer at the current geometry.
bool ButtonPanel::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const ButtonPanelGeometry g = geometryFor(width(), height());
    const QPoint cell = g.cellAt(help->pos().x(), help->pos().y());
    const QString text = g.isCell(cell.x(), cell.y()) ? cellToolTip(cell.x(), cell.y()) : QString();
    // With no tip here (outside the cells, or an empty text), any shown tip is hidden. The event
    // still counts as handled, so QWidget's own tooltip handling does not run.
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Given the cell's face, the tip goes as the pointer leaves the cell.
    QToolTip::showText(help->globalPos(), text, this, g.face(cell.x(), cell.y()));
    return true;
}

bool ButtonPanel::isPressed(int column, int row) const { return m_pressStates.at(column, row) != 0; }

// Changes only the state and repaints. m_pressedCell follows when the cell is next drawn pressed.
void ButtonPanel::setPressed(int column, int row, bool pressed)
{
    m_pressStates.set(column, row, pressed ? 1 : 0);
    update();
}

QPoint ButtonPanel::pressedCell() const { return m_pressedCell; }

QColor ButtonPanel::faceColour(int choice) { return colourOf(kFaces, choice); }
QColor ButtonPanel::darkColour(int choice) { return colourOf(kShadows, choice); }
QColor ButtonPanel::lightColour(int choice) { return colourOf(kHighlights, choice); }

// The margins are fixed. The size is the surface's when painting and the widget's for mouse, tips
// and cell rectangles.
ButtonPanelGeometry ButtonPanel::geometryFor(int width, int height) const
{
    return ButtonPanelGeometry(width, height, m_columnCount, m_rowCount, kLeftMargin, kTopMargin);
}

void ButtonPanel::drawPanel(Surface &surface)
{
    // The outline sits one pixel inside the surface's width and height.
    surface.setColor(QColor(0, 0, 0));
    surface.drawRect(0, 0, surface.width() - 1, surface.height() - 1);
    // Columns beyond the arrays have no state to draw.
    const int columns = std::min(m_columnCount, kColumns - 1);
    const int rows = std::min(m_rowCount, kRows - 1);
    // Cells are drawn column by column. drawPressed sets m_pressedCell, so after a paint
    // pressedCell() names the last pressed cell in that order.
    for (int c = 1; c <= columns; ++c) {
        for (int r = 1; r <= rows; ++r) {
            if (!isPressed(c, r))
                drawRaised(surface, c, r);
            else
                drawPressed(surface, c, r);
        }
    }
}

void ButtonPanel::drawRaised(Surface &surface, int column, int row)
{
    const ButtonPanelGeometry g = geometryFor(surface.width(), surface.height());
    const int k = colourChoice(column, row);
    // Cell edges are fractional; each line's end points are truncated to whole pixels.
    const double xl = g.left(column), xr = g.right(column), yt = g.top(row), yb = g.bottom(row);

    surface.setColor(faceColour(k));
    const QRect face = g.face(column, row);
    surface.fillRect(face.x(), face.y(), face.width(), face.height());

    // The raised look puts shadow on the bottom and right and highlight on the top and left. The
    // highlight is drawn last, so it wins where the lines meet.
    surface.setColor(darkColour(k));
    surface.drawLine(G::trunc(xl), G::trunc(yb - 1), G::trunc(xr - 2), G::trunc(yb - 1));
    surface.drawLine(G::trunc(xr - 1), G::trunc(yt - 1), G::trunc(xr - 1), G::trunc(yb - 1));

    surface.setColor(lightColour(k));
    surface.drawLine(G::trunc(xl), G::trunc(yt), G::trunc(xr - 1), G::trunc(yt));
    surface.drawLine(G::trunc(xl), G::trunc(yt), G::trunc(xl), G::trunc(yb - 1));

    drawCaption(surface, g, column, row, 0);
    // Drawing the cell raised records it as up, so the stored state matches what was painted.
    markUp(column, row);
}

void ButtonPanel::drawPressed(Surface &surface, int column, int row)
{
    const ButtonPanelGeometry g = geometryFor(surface.width(), surface.height());
    const int k = colourChoice(column, row);
    const double xl = g.left(column), xr = g.right(column), yt = g.top(row), yb = g.bottom(row);

    surface.setColor(faceColour(k));
    const QRect face = g.face(column, row);
    surface.fillRect(face.x(), face.y(), face.width(), face.height());

    // The pressed look draws only shadow, on the top and left, with no highlight.
    surface.setColor(darkColour(k));
    surface.drawLine(G::trunc(xl), G::trunc(yt), G::trunc(xl), G::trunc(yb - 1));
    surface.drawLine(G::trunc(xl), G::trunc(yt), G::trunc(xr - 1), G::trunc(yt));

    // The pressed look passes shift 1 to captionOrigin where the raised look passes 0.
    drawCaption(surface, g, column, row, 1);
    markDown(column, row);
}

void ButtonPanel::drawCaption(Surface &surface, const ButtonPanelGeometry &geometry, int column,
                             int row, int shift)
{
    const QString &text = caption(column, row);
    if (text.isEmpty())
        return;
    surface.setFont(m_fontFamily, m_fontPixelSize);
    surface.setColor(QColor(0, 0, 0));
    // Widths are truncated to whole pixels before the caption is placed.
    const int textWidth = G::trunc(surface.textWidth(text));
    // The first two bytes are one full-width character or two half-width
    // ones; a double-byte character that starts at the second byte is left
    // out rather than measured as a broken byte.
    const int glyphHeight = G::trunc(surface.textWidth(MacJapanese::leftBytes(text, 2)));
    // The width of the caption's first two bytes is what captionOrigin receives as the glyph
    // height.
    const QPoint origin = geometry.captionOrigin(column, row, shift, textWidth, glyphHeight);
    surface.drawText(text, origin.x(), origin.y());
}

void ButtonPanel::markDown(int column, int row)
{
    m_pressStates.set(column, row, 1);
    // The pressed cell is recorded both when a press is accepted and whenever a cell is drawn
    // pressed.
    m_pressedCell = QPoint(column, row);
}

void ButtonPanel::markUp(int column, int row) { m_pressStates.set(column, row, 0); }

void ButtonPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PainterSurface surface(&painter, width(), height());
    drawPanel(surface);
}

void ButtonPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const ButtonPanelGeometry g = geometryFor(width(), height());
    // Only the left button presses. The pointer position is floored to whole pixels before the
    // cell is found.
    const QPoint cell = g.cellAt(int(std::floor(event->position().x())),
                                 int(std::floor(event->position().y())));
    acceptPress(cell.x(), cell.y());
}

void ButtonPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // No click is emitted for a release without an accepted press, such as a press outside the
    // cells or on an inert caption.
    if (event->button() != Qt::LeftButton || !m_pressAccepted)
        return;
    releasePress();
}

// Shared by the mouse and press(). It checks the cell, changes press states by the mode, and
// remembers the cell for releasePress. It returns false, changing nothing, when refused.
bool ButtonPanel::acceptPress(int c, int r)
{
    const ButtonPanelGeometry g = geometryFor(width(), height());
    // The strip right of the last column and below the last row holds no cell.
    if (!g.isCell(c, r) || c >= kColumns || r >= kRows)
        return false;
    if (caption(c, r) == m_inertCaption)
        return false;

    switch (m_pressMode) {
    // The previously pressed cell, if any ((-1, -1) means none), is raised before the new one goes
    // down. Pressing the same cell again leaves it down.
    case PressMode::OneAtATime:
        if (m_pressedCell.x() != -1 && m_pressedCell.y() != -1)
            markUp(m_pressedCell.x(), m_pressedCell.y());
        markDown(c, r);
        break;
    // Toggle flips the cell when it is pressed; the release only emits.
    case PressMode::Toggle:
        if (isPressed(c, r))
            markUp(c, r);
        else
            markDown(c, r);
        break;
    // Momentary stays down only until releasePress raises it.
    case PressMode::Momentary:
        markDown(c, r);
        break;
    }
    // releasePress reads these, not the pointer, so the click goes to the pressed cell even when
    // the release lands elsewhere.
    m_pressAccepted = true;
    m_pressColumn = c;
    m_pressRow = r;
    update();
    return true;
}

void ButtonPanel::releasePress()
{
    m_pressAccepted = false;
    if (m_pressMode == PressMode::Momentary) {
        markUp(m_pressColumn, m_pressRow);
        update();
    }
    // Emitted for every accepted press in every mode, after the state has changed.
    emit clicked(m_pressColumn, m_pressRow);
}

// Presses and releases in one call. It gives false and emits nothing where a mouse press would be
// refused.
bool ButtonPanel::press(int column, int row)
{
    if (!acceptPress(column, row))
        return false;
    releasePress();
    return true;
}

// Lists the cells that a caption makes pressable (non-empty and not the inert one), column by
// column within the drawn range. acceptPress still checks the geometry.
QList<QPoint> ButtonPanel::captionedCells() const
{
    QList<QPoint> cells;
    const int columns = std::min(m_columnCount, kColumns - 1);
    const int rows = std::min(m_rowCount, kRows - 1);
    for (int c = 1; c <= columns; ++c) {
        for (int r = 1; r <= rows; ++r) {
            const QString &text = caption(c, r);
            if (!text.isEmpty() && text != m_inertCaption)
                cells.append(QPoint(c, r));
        }
    }
    return cells;
}

// The face rectangle at the widget's current size, the same one the tooltip is bound to.
QRect ButtonPanel::cellRect(int column, int row) const { return geometryFor(width(), height()).face(column, row); }
