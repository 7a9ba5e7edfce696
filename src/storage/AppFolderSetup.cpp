/*
 * Makes the application folder usable before anything reads it: creates it, proves a file can be
 * created in it, and installs the bundled settings once. The settings go in through a staging
 * folder that is renamed into place, so the settings path either does not exist or holds every
 * bundled file.
 */
#include "storage/AppFolderSetup.h"

#include "platform/DataPath.h"
#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace AppFolderSetup {

bool prepare(const QString &appFolder, const QString &bundledSettings, QString *error)
{
    if (!FileOps::makeFolder(appFolder)) {
        *error = QStringLiteral("アプリケーションのフォルダを作ることができません：") + appFolder;
        return false;
    }
    // The probe file is removed when it goes out of scope; opening it is what proves the folder
    // takes new files.
    QTemporaryFile probe(appFolder + QStringLiteral("/.probe-XXXXXX"));
    if (!probe.open()) {
        *error = QStringLiteral("アプリケーションのフォルダに書き込むことができません：") + appFolder;
        return false;
    }
    probe.close();

    const QString settings = DataPath::resolve(appFolder, QStringLiteral("設定"));
    if (QFileInfo::exists(settings) || !QFileInfo(bundledSettings).isDir())
        return true;

    // Copied into a temporary folder and renamed, so that a start cut short
    // never leaves a half-filled settings folder that later starts would keep.
    const QString staging = appFolder + QStringLiteral("/.設定-installing");
    // Clears what an interrupted earlier install may have left, so the copies start from an empty
    // folder.
    QDir(staging).removeRecursively();
    if (!FileOps::makeFolder(staging)) {
        *error = QStringLiteral("設定フォルダを作ることができません：") + staging;
        return false;
    }
    const QStringList files = QDir(bundledSettings).entryList(QDir::Files);
    for (const QString &name : files) {
        QString copyError;
        if (!FileOps::copyFile(bundledSettings + QLatin1Char('/') + name,
                               staging + QLatin1Char('/') + name, &copyError)) {
            QDir(staging).removeRecursively();
            *error = QStringLiteral("設定ファイルを入れることができません：") + copyError;
            return false;
        }
    }
    if (!QDir().rename(staging, settings)) {
        QDir(staging).removeRecursively();
        *error = QStringLiteral("設定フォルダを入れることができません：") + settings;
        return false;
    }
    return true;
}

} // namespace AppFolderSetup
