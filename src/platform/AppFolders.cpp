/*
 * Keeps the application and preferences folder paths in function-local statics, filled from Qt's
 * standard locations on first read unless a setter ran first; every stored path is made absolute
 * and cleaned.
 */
#include "platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &appFolder()
{
    static QString folder;
    return folder;
}
QString &prefsFolder()
{
    static QString folder;
    return folder;
}
// QDir::cleanPath drops a trailing slash and resolves ".." parts; a relative path is first taken
// against the current directory.
QString withoutTrailingSlash(const QString &path)
{
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    return p;
}
} // namespace

namespace AppFolders {

QString applicationFolder()
{
    if (appFolder().isEmpty())
        appFolder() = withoutTrailingSlash(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return appFolder();
}

void setApplicationFolder(const QString &diskPath) { appFolder() = withoutTrailingSlash(diskPath); }

QString preferencesFolder()
{
    if (prefsFolder().isEmpty())
        prefsFolder() = withoutTrailingSlash(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return prefsFolder();
}

void setPreferencesFolder(const QString &diskPath) { prefsFolder() = withoutTrailingSlash(diskPath); }

QString bundledSettingsFolder(const QString &programFolder)
{
    const QString beside = programFolder + QStringLiteral("/設定");
    if (QFileInfo(beside).isDir())
        return beside;
    // For a program in /usr/bin this gives /usr/share/ledgerpine/設定.
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/ledgerpine/設定"));
    return QFileInfo(installed).isDir() ? installed : beside;
}

} // namespace AppFolders
