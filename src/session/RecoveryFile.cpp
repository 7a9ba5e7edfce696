/*
 * Saves a session's unsaved state in a hidden file in the application folder and reads it back.
 * encode builds an indented JSON object tagged with a format string, storing byte fields as base64
 * text and leaving out optional parts that are absent. decode is its inverse and rejects anything
 * with another format tag or without valid working and file dates. write goes through
 * FileOps::AtomicWriter. read tells a missing file apart from a damaged one, and remove deletes
 * the file together with the same name with ".new" appended.
 */
#include "session/RecoveryFile.h"

#include "platform/FileOps.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// decode rejects any file whose "format" value differs from this string exactly.
const QString kFormat = QStringLiteral("ledgerpine-recovery 1");

QString pathIn(const QString &appFolder) { return appFolder + QLatin1Char('/') + RecoveryFile::fileName(); }

// Byte data is kept as base64 because a JSON string holds text. A missing value decodes to empty
// bytes.
QString base64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }
QByteArray fromBase64(const QJsonValue &value) { return QByteArray::fromBase64(value.toString().toLatin1()); }

QJsonObject rowObject(const SlipRow &row)
{
    return QJsonObject{
        {QStringLiteral("debitAmount"), row.debitAmount},
        {QStringLiteral("debitNumber"), row.debitNumber},
        {QStringLiteral("debitTitle"), row.debitTitle},
        {QStringLiteral("description"), row.description},
        {QStringLiteral("mark"), row.mark},
        {QStringLiteral("creditNumber"), row.creditNumber},
        {QStringLiteral("creditTitle"), row.creditTitle},
        {QStringLiteral("creditAmount"), row.creditAmount},
        {QStringLiteral("source"), base64(row.source)},
    };
}

// Any key that is absent or not a string reads as an empty string.
SlipRow rowOf(const QJsonObject &object)
{
    SlipRow row;
    row.debitAmount = object.value(QStringLiteral("debitAmount")).toString();
    row.debitNumber = object.value(QStringLiteral("debitNumber")).toString();
    row.debitTitle = object.value(QStringLiteral("debitTitle")).toString();
    row.description = object.value(QStringLiteral("description")).toString();
    row.mark = object.value(QStringLiteral("mark")).toString();
    row.creditNumber = object.value(QStringLiteral("creditNumber")).toString();
    row.creditTitle = object.value(QStringLiteral("creditTitle")).toString();
    row.creditAmount = object.value(QStringLiteral("creditAmount")).toString();
    row.source = fromBase64(object.value(QStringLiteral("source")));
    return row;
}

} // namespace

namespace RecoveryFile {

QString fileName() { return QStringLiteral(".ledgerpine.recovery"); }

QByteArray encode(const Content &content)
{
    QJsonObject object{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("writtenAt"), content.writtenAt.toString(Qt::ISODate)},
        {QStringLiteral("workingDate"), content.workingDate.toString(Qt::ISODate)},
        {QStringLiteral("fileDate"), content.fileDate.toString(Qt::ISODate)},
    };
    // The key is written only when the records are present, so decode can tell "no records" apart
    // from an empty list by checking whether the key exists.
    if (content.fileRecords) {
        QJsonArray records;
        for (const QByteArray &record : *content.fileRecords)
            records.append(base64(record));
        object.insert(QStringLiteral("fileRecords"), records);
    }
    // Written only when true; decode reads an absent key as false.
    if (content.moveWritten)
        object.insert(QStringLiteral("moveWritten"), true);
    QJsonArray rows;
    for (const SlipRow &row : content.rows)
        rows.append(rowObject(row));
    object.insert(QStringLiteral("rows"), rows);
    // When the pending import is empty it is left out. decode then reads an empty object and fills
    // in empty fields.
    if (!content.pendingImport.isEmpty())
        object.insert(QStringLiteral("pendingImport"),
                      QJsonObject{{QStringLiteral("source"), content.pendingImport.source},
                                  {QStringLiteral("destination"), content.pendingImport.destination},
                                  {QStringLiteral("digest"), base64(content.pendingImport.digest)}});
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<Content> decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Bytes that are not JSON, or JSON whose top level is not an object, count as damaged.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("format")).toString() != kFormat)
        return std::nullopt;
    Content content;
    content.writtenAt = QDateTime::fromString(object.value(QStringLiteral("writtenAt")).toString(), Qt::ISODate);
    content.workingDate = QDate::fromString(object.value(QStringLiteral("workingDate")).toString(), Qt::ISODate);
    content.fileDate = QDate::fromString(object.value(QStringLiteral("fileDate")).toString(), Qt::ISODate);
    // writtenAt is not checked, but both dates must parse; otherwise the content is rejected.
    if (!content.workingDate.isValid() || !content.fileDate.isValid())
        return std::nullopt;
    if (object.contains(QStringLiteral("fileRecords"))) {
        QList<QByteArray> records;
        for (const QJsonValue &record : object.value(QStringLiteral("fileRecords")).toArray())
            records.append(fromBase64(record));
        content.fileRecords = records;
    }
    content.moveWritten = object.value(QStringLiteral("moveWritten")).toBool();
    // An entry in "rows" that is not an object becomes a row of empty fields.
    for (const QJsonValue &row : object.value(QStringLiteral("rows")).toArray())
        content.rows.append(rowOf(row.toObject()));
    const QJsonObject pending = object.value(QStringLiteral("pendingImport")).toObject();
    content.pendingImport.source = pending.value(QStringLiteral("source")).toString();
    content.pendingImport.destination = pending.value(QStringLiteral("destination")).toString();
    content.pendingImport.digest = fromBase64(pending.value(QStringLiteral("digest")));
    return content;
}

// Returns an empty string on success and the error text otherwise. The steps are to open, write
// everything, then commit.
QString write(const QString &appFolder, const Content &content)
{
    FileOps::AtomicWriter writer(pathIn(appFolder));
    if (!writer.open())
        return writer.error();
    const QByteArray bytes = encode(content);
    // A short write returns before commit is called.
    if (writer.device()->write(bytes) != bytes.size())
        return writer.device()->errorString();
    if (!writer.commit())
        return writer.error();
    return QString();
}

// The result has three outcomes: exists is false when there is no file; damaged is set when the
// file cannot be opened or decoded; otherwise content is filled.
ReadResult read(const QString &appFolder)
{
    ReadResult result;
    QFile file(pathIn(appFolder));
    if (!file.exists())
        return result;
    result.exists = true;
    if (!file.open(QIODevice::ReadOnly)) {
        result.damaged = true;
        return result;
    }
    const std::optional<Content> content = decode(file.readAll());
    if (!content) {
        result.damaged = true;
        return result;
    }
    result.content = *content;
    return result;
}

void remove(const QString &appFolder)
{
    FileOps::removeFile(pathIn(appFolder));
    // Also removes the file of the same name with ".new" appended.
    FileOps::removeFile(pathIn(appFolder) + QStringLiteral(".new"));
}

} // namespace RecoveryFile
