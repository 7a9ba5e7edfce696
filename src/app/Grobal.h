#pragma once

#include <QString>

// Application-wide state shared by the main window and its dialogs.
namespace Grobal {

// Version text shown by the About window.
extern QString gVersionString;
// Disk path of the application folder, ending with "/"; data paths are this
// followed by ":"-joined names (see DataPath).
extern QString gBasicPath;
// Save state of the slip on screen: "保存済" or "未保存".
extern QString gSaveCheak;

inline const QString kSaved = QStringLiteral("保存済");
inline const QString kUnsaved = QStringLiteral("未保存");
inline const QString kVersionText = QStringLiteral("振替伝票 Ver 2.0.4  2001/09/3");

} // namespace Grobal
