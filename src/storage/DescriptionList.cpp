/*
 * Reads and writes the description list file that DataPath finds in the application folder, and
 * looks descriptions up by code.
 */
#include "storage/DescriptionList.h"

#include "platform/DataPath.h"
#include "platform/FileOps.h"

#include <QFile>

namespace {
const QString kDescriptionList = QStringLiteral("設定:適用内容");
} // namespace

DescriptionList DescriptionList::load(const QString &appFolder, int maxRecords)
{
    DescriptionList list;
    QFile file(DataPath::resolve(appFolder, kDescriptionList));
    if (file.open(QIODevice::ReadOnly))
        list.m_records = SettingsFiles::readDescriptionList(file, maxRecords);
    return list;
}

QString DescriptionList::save(const QString &appFolder, const QList<SettingsFiles::DescriptionRecord> &records)
{
    FileOps::AtomicWriter writer(DataPath::resolve(appFolder, kDescriptionList));
    // Short-circuits: commit runs only after open and the full write succeed, and any failing step
    // returns the writer's error text.
    if (!writer.open() || !SettingsFiles::writeDescriptionList(*writer.device(), records) || !writer.commit())
        return writer.error();
    return QString();
}

std::optional<QString> DescriptionList::textOfCode(const QString &code) const
{
    // Checked first so that a record with an empty code is never returned.
    if (code.isEmpty())
        return std::nullopt;
    for (const SettingsFiles::DescriptionRecord &record : m_records)
        if (record.code == code)
            return record.text;
    return std::nullopt;
}
