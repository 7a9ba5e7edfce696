/*
 * Gives the names of a month's data folder, year folder, slip file and buffer file, and their disk
 * paths. paths() resolves each level with DataPath::resolve under the path found for the level
 * above. writtenSlipFile() joins the names as written, with the slip name in its disk form.
 */
#include "storage/MonthFileNames.h"

#include "platform/DataPath.h"

namespace MonthFileNames {

QString dataFolderName() { return QStringLiteral("振替伝票データ"); }

QString bufferFileName() { return QStringLiteral("振伝バッファ"); }

QString yearFolderName(const QDate &month) { return month.toString(QStringLiteral("yyyy")); }

QString slipFileName(const QDate &month)
{
    return QStringLiteral("振伝") + month.toString(QStringLiteral("yyyy/MM"));
}

QString slipFileDiskName(const QDate &month) { return DataPath::diskName(slipFileName(month)); }

Paths paths(const QString &appFolder, const QDate &month)
{
    Paths paths;
    paths.dataFolder = DataPath::resolve(appFolder, dataFolderName());
    paths.yearFolder = DataPath::resolve(paths.dataFolder, yearFolderName(month));
    paths.slipFile = DataPath::resolve(paths.yearFolder, slipFileName(month));
    paths.bufferFile = DataPath::resolve(paths.yearFolder, bufferFileName());
    return paths;
}

QString writtenSlipFile(const QString &appFolder, const QDate &month)
{
    QString path = appFolder;
    // Trailing slashes are dropped, but a lone "/" stays. The loop then adds "/" only where it is
    // missing, so "/app//" gives "/app/振替伝票データ/…" and "/" gives "/振替伝票データ/…".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    for (const QString &name : {dataFolderName(), yearFolderName(month), slipFileDiskName(month)}) {
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += name;
    }
    return path;
}

} // namespace MonthFileNames
