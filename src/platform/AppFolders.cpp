#include "platform/AppFolders.h"

#include <QDir>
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

} // namespace AppFolders
