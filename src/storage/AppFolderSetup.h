#pragma once

#include <QString>

// Prepares the application folder before the main window opens.
namespace AppFolderSetup {

// Creates the folder if missing and checks that files can be written in it.
// Then, when the folder has no settings folder "設定" and bundledSettings (a
// disk path) holds one, copies it in; an existing "設定" is never touched.
// Returns false with *error set when the folder cannot be used.
bool prepare(const QString &appFolder, const QString &bundledSettings, QString *error);

} // namespace AppFolderSetup
