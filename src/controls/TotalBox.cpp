#include "controls/TotalBox.h"

#include "platform/PainterSurface.h"

#include <QPainter>

TotalBox::TotalBox(QWidget *parent) : QWidget(parent) {}

void TotalBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Through the surface, so that at a scale of 1.5 the border lies on
    // device pixels as the grid's lines do.
    PainterSurface surface(&painter, width(), height());
    surface.setColor(QColor(204, 255, 204));
    surface.fillRect(0, 0, width(), height());
    surface.setColor(QColor(0, 0, 0));
    surface.drawRect(0, 0, width(), height());
}
