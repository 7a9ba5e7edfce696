#include "controls/TotalBox.h"

#include <QPainter>

TotalBox::TotalBox(QWidget *parent) : QWidget(parent) {}

void TotalBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(204, 255, 204));
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
