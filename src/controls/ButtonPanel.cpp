#include "controls/ButtonPanel.h"

#include "platform/MacJapanese.h"
#include "platform/PainterSurface.h"
#include "platform/Surface.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
using G = ButtonPanelGeometry;
}

ButtonPanel::ButtonPanel(QWidget *parent) : QWidget(parent)
{
    // Index 10 is never given a colour of its own and stays black.
    faceColours.fill(QColor(0, 0, 0));
    darkColours.fill(QColor(0, 0, 0));
    lightColours.fill(QColor(0, 0, 0));
    setFaceColours();
    setDarkColours();
    setLightColours();
}

QString &ButtonPanel::caption(int column, int row) { return m_name.at(column, row); }
const QString &ButtonPanel::caption(int column, int row) const { return m_name.at(column, row); }
int &ButtonPanel::colourChoice(int column, int row) { return m_colour.at(column, row); }
int ButtonPanel::colourChoice(int column, int row) const { return m_colour.at(column, row); }
QString &ButtonPanel::code(int column, int row) { return m_data1.at(column, row); }
const QString &ButtonPanel::code(int column, int row) const { return m_data1.at(column, row); }
QString &ButtonPanel::extra(int column, int row) { return m_data2.at(column, row); }
const QString &ButtonPanel::extra(int column, int row) const { return m_data2.at(column, row); }
int &ButtonPanel::pressState(int column, int row) { return m_status.at(column, row); }
int ButtonPanel::pressState(int column, int row) const { return m_status.at(column, row); }

void ButtonPanel::setFaceColours()
{
    static const QColor face[10] = {
        {100, 100, 100}, {192, 192, 255}, {255, 192, 192}, {192, 255, 192}, {192, 255, 255},
        {255, 236, 192}, {255, 192, 255}, {192, 192, 192}, {236, 174, 236}, {212, 212, 212}};
    std::copy(std::begin(face), std::end(face), faceColours.begin());
}

void ButtonPanel::setDarkColours()
{
    static const QColor shadow[10] = {
        {100, 100, 100}, {152, 152, 239}, {239, 152, 152}, {152, 239, 152}, {152, 239, 239},
        {192, 192, 152}, {239, 152, 239}, {160, 160, 160}, {192, 128, 192}, {174, 174, 174}};
    std::copy(std::begin(shadow), std::end(shadow), darkColours.begin());
}

void ButtonPanel::setLightColours()
{
    static const QColor highlight[10] = {
        {100, 100, 100}, {224, 224, 255}, {255, 224, 224}, {224, 255, 224}, {224, 255, 255},
        {255, 236, 224}, {255, 224, 255}, {208, 208, 208}, {236, 192, 236}, {236, 236, 236}};
    std::copy(std::begin(highlight), std::end(highlight), lightColours.begin());
}

ButtonPanelGeometry ButtonPanel::geometryFor(int width, int height)
{
    const ButtonPanelGeometry geometry(width, height, columnCount, rowCount, leftMargin, topMargin);
    cellWidth = geometry.cellWidth();
    cellHeight = geometry.cellHeight();
    return geometry;
}

int ButtonPanel::safeColourIndex(int column, int row) const
{
    const int k = colourChoice(column, row);
    return k >= 0 && k < kColours ? k : 0;
}

void ButtonPanel::drawPanel(Surface &surface)
{
    geometryFor(surface.width(), surface.height());
    surface.setColor(QColor(0, 0, 0));
    surface.drawRect(0, 0, surface.width() - 1, surface.height() - 1);
    // Columns beyond the arrays have no state to draw.
    const int columns = std::min(columnCount, kColumns - 1);
    const int rows = std::min(rowCount, kRows - 1);
    for (int c = 1; c <= columns; ++c) {
        for (int r = 1; r <= rows; ++r) {
            if (pressState(c, r) == 0)
                drawRaised(surface, c, r);
            else
                drawPressed(surface, c, r);
        }
    }
}

void ButtonPanel::drawRaised(Surface &surface, int column, int row)
{
    const ButtonPanelGeometry g = geometryFor(surface.width(), surface.height());
    const int k = safeColourIndex(column, row);
    const double xl = g.left(column), xr = g.right(column), yt = g.top(row), yb = g.bottom(row);

    surface.setColor(faceColours[k]);
    const QRect face = g.face(column, row);
    surface.fillRect(face.x(), face.y(), face.width(), face.height());

    surface.setColor(darkColours[k]);
    surface.drawLine(G::trunc(xl), G::trunc(yb - 1), G::trunc(xr - 2), G::trunc(yb - 1));
    surface.drawLine(G::trunc(xr - 1), G::trunc(yt - 1), G::trunc(xr - 1), G::trunc(yb - 1));

    surface.setColor(lightColours[k]);
    surface.drawLine(G::trunc(xl), G::trunc(yt), G::trunc(xr - 1), G::trunc(yt));
    surface.drawLine(G::trunc(xl), G::trunc(yt), G::trunc(xl), G::trunc(yb - 1));

    drawCaption(surface, g, column, row, 0);
    markUp(column, row);
}

void ButtonPanel::drawPressed(Surface &surface, int column, int row)
{
    const ButtonPanelGeometry g = geometryFor(surface.width(), surface.height());
    const int k = safeColourIndex(column, row);
    const double xl = g.left(column), xr = g.right(column), yt = g.top(row), yb = g.bottom(row);

    surface.setColor(faceColours[k]);
    const QRect face = g.face(column, row);
    surface.fillRect(face.x(), face.y(), face.width(), face.height());

    surface.setColor(darkColours[k]);
    surface.drawLine(G::trunc(xl), G::trunc(yt), G::trunc(xl), G::trunc(yb - 1));
    surface.drawLine(G::trunc(xl), G::trunc(yt), G::trunc(xr - 1), G::trunc(yt));

    drawCaption(surface, g, column, row, 1);
    markDown(column, row);
}

void ButtonPanel::drawCaption(Surface &surface, const ButtonPanelGeometry &geometry, int column,
                             int row, int shift)
{
    const QString &text = caption(column, row);
    if (text.isEmpty())
        return;
    surface.setFont(fontFamily, fontPixelSize);
    surface.setColor(QColor(0, 0, 0));
    const int textWidth = G::trunc(surface.textWidth(text));
    // The first two bytes are one full-width character or two half-width
    // ones; a double-byte character that starts at the second byte is left
    // out rather than measured as a broken byte.
    const int glyphHeight = G::trunc(surface.textWidth(MacJapanese::leftBytes(text, 2)));
    const QPoint origin = geometry.captionOrigin(column, row, shift, textWidth, glyphHeight);
    surface.drawText(text, origin.x(), origin.y());
}

void ButtonPanel::markDown(int column, int row)
{
    pressState(column, row) = 1;
    pressedColumn = column;
    pressedRow = row;
}

void ButtonPanel::markUp(int column, int row) { pressState(column, row) = 0; }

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
    const QPoint cell = g.cellAt(int(std::floor(event->position().x())),
                                 int(std::floor(event->position().y())));
    const int c = cell.x(), r = cell.y();
    // The strip right of the last column and below the last row holds no cell.
    if (!g.isCell(c, r) || c >= kColumns || r >= kRows)
        return;
    if (caption(c, r) == inertCaption)
        return;

    switch (pressMode) {
    case PressMode::OneAtATime:
        if (pressedColumn != -1 && pressedRow != -1)
            markUp(pressedColumn, pressedRow);
        markDown(c, r);
        break;
    case PressMode::Toggle:
        if (pressState(c, r) == 1)
            markUp(c, r);
        else
            markDown(c, r);
        break;
    case PressMode::Momentary:
        markDown(c, r);
        break;
    }
    m_pressed = true;
    m_pressColumn = c;
    m_pressRow = r;
    update();
}

void ButtonPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (pressMode == PressMode::Momentary) {
        markUp(m_pressColumn, m_pressRow);
        update();
    }
    emit clicked(m_pressColumn, m_pressRow);
}
