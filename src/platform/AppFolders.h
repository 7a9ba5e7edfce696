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

} // namespace AppFolders
