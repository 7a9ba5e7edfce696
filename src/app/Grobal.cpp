/*
 * Storage for the application-wide strings declared in Grobal.h, empty until set.
 */
#include "app/Grobal.h"

namespace Grobal {
QString gVersionString;
QString gBasicPath;
QString gSaveCheak;
} // namespace Grobal
