/*
 * Watches a widget's events, emits happened at its first paint, then removes itself, never
 * blocking the paint.
 */
#include "window/FirstPaint.h"

#include <QEvent>
#include <QWidget>

FirstPaint::FirstPaint(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }

bool FirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        emit happened();
    }
    return false;
}
