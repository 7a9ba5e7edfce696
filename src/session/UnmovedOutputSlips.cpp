/*
 * Keeps a list of output slips in a file of the application folder, as a JSON array of objects
 * holding each file's source path and its digest in hex. Every call reads the whole file afresh,
 * and add and remove write it back whole, so nothing is kept between calls. An entry matches only
 * when both its path and its digest are equal, so the same path with other content counts as
 * another slip.
 */
#include "session/UnmovedOutputSlips.h"

#include "platform/FileOps.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString pathIn(const QString &appFolder) { return appFolder + QLatin1Char('/') + UnmovedOutputSlips::fileName(); }

QJsonArray listIn(const QString &appFolder)
{
    QFile file(pathIn(appFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing or unreadable file, or text that is not a JSON array, gives an empty list.
    return QJsonDocument::fromJson(file.readAll()).array();
}

QJsonObject entryOf(const OutputSlipImport::PendingMove &pending)
{
    return QJsonObject{{QStringLiteral("source"), pending.source},
                       {QStringLiteral("digest"), QString::fromLatin1(pending.digest.toHex())}};
}

QString write(const QString &appFolder, const QJsonArray &list)
{
    // An empty list removes the file instead of writing an empty array, so the file exists only
    // while it holds an entry.
    if (list.isEmpty()) {
        FileOps::removeFile(pathIn(appFolder));
        return QString();
    }
    FileOps::AtomicWriter writer(pathIn(appFolder));
    if (!writer.open())
        return writer.error();
    writer.device()->write(QJsonDocument(list).toJson());
    return writer.commit() ? QString() : writer.error();
}

} // namespace

namespace UnmovedOutputSlips {

QString fileName() { return QStringLiteral(".ledgerpine.imported"); }

bool contains(const QString &appFolder, const OutputSlipImport::PendingMove &pending)
{
    return listIn(appFolder).contains(entryOf(pending));
}

QString add(const QString &appFolder, const OutputSlipImport::PendingMove &pending)
{
    QJsonArray list = listIn(appFolder);
    // An entry already listed is not added twice, and this counts as success.
    if (list.contains(entryOf(pending)))
        return QString();
    list.append(entryOf(pending));
    return write(appFolder, list);
}

void remove(const QString &appFolder, const OutputSlipImport::PendingMove &pending)
{
    QJsonArray list = listIn(appFolder);
    // Walks from the end so that removeAt never shifts an entry not yet visited; every equal entry
    // goes.
    for (qsizetype at = list.size() - 1; at >= 0; --at) {
        if (list.at(at) == QJsonValue(entryOf(pending)))
            list.removeAt(at);
    }
    // A write that fails here goes unreported.
    write(appFolder, list);
}

} // namespace UnmovedOutputSlips
