#pragma once

// Installs the real message box, beep and modal run loop.
namespace DesktopSeams {
void install();
}
