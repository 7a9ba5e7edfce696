#pragma once

#include <QObject>

#include <functional>

// Runs a window modally. The desktop installs a runner that blocks in the
// window's own event loop until it closes (app/DesktopSeams); tests install one
// that returns at once, leaving the window open to be driven.
namespace Modal {

using Runner = std::function<void(QObject *window)>;

void run(QObject *window);
void setRunner(Runner runner);

} // namespace Modal
