#pragma once

#include <QString>

// The application folder (where the settings folder, the data folder and the
// output-slip folders lie) and the user's preferences folder, as disk paths
// without a trailing "/". By default the application's folder in the user's
// data location and the user's configuration folder; --app-dir and tests
// choose others.
namespace AppFolders {

QString applicationFolder();
void setApplicationFolder(const QString &diskPath);

QString preferencesFolder();
void setPreferencesFolder(const QString &diskPath);

// The bundled settings folder "設定" that a new application folder is given,
// for the program in programFolder (a disk path): beside the program as the
// build leaves it, else where an installed program keeps its data,
// <prefix>/share/ledgerpine/設定 for a program in <prefix>/bin. The folder
// beside the program when neither exists (nothing is installed then).
QString bundledSettingsFolder(const QString &programFolder);

} // namespace AppFolders
