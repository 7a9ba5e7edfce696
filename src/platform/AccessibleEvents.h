#pragma once

#include <functional>

class QAccessibleEvent;

// What this program's own controls tell assistive technology (a screen
// reader) goes through here: to Qt's bridge while it is on, or to the
// recorder a test installs (Qt passes nothing on without a bridge, and the
// offscreen platform has none).
namespace AccessibleEvents {

// True while someone hears the events: a bridge is on, or a test records.
bool heard();
// Passes event on to whoever hears it.
void send(QAccessibleEvent *event);

// Events go to recorder instead of Qt's bridge; empty restores the bridge.
void setRecorder(std::function<void(QAccessibleEvent *)> recorder);

} // namespace AccessibleEvents
