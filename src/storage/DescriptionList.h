#pragma once

#include "storage/SettingsFiles.h"

#include <QList>
#include <QString>

#include <optional>

// The description list "設定:適用内容": the descriptions the description panel
// offers, with their codes, in the file's order.
class DescriptionList
{
public:
    // Reads the list of the application folder, at most maxRecords records.
    // A missing or unreadable file is an empty list.
    static DescriptionList load(const QString &appFolder, int maxRecords);

    // Replaces the list file of the application folder with records, whole
    // or not at all. The empty text on success, else why it failed.
    static QString save(const QString &appFolder, const QList<SettingsFiles::DescriptionRecord> &records);

    const QList<SettingsFiles::DescriptionRecord> &records() const { return m_records; }
    void setRecords(const QList<SettingsFiles::DescriptionRecord> &records) { m_records = records; }

    // The text of the first description with this code; nothing when none
    // has it (an empty code names no description).
    std::optional<QString> textOfCode(const QString &code) const;

private:
    QList<SettingsFiles::DescriptionRecord> m_records;
};
