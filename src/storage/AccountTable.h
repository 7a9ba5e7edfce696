#pragma once

#include "storage/SettingsFiles.h"

#include <QList>
#include <QString>

// The account table "設定:勘定科目": the titles the account panel offers, with
// their numbers, in the file's order.
class AccountTable
{
public:
    struct LoadResult;

    // Reads the table of the application folder, at most maxRecords records.
    // A missing file is an empty table and no message; a file that cannot be
    // opened or read whole gives what could be read and a message for the user.
    static LoadResult load(const QString &appFolder, int maxRecords);

    const QList<SettingsFiles::AccountRecord> &records() const { return m_records; }
    void setRecords(const QList<SettingsFiles::AccountRecord> &records) { m_records = records; }

    // The number of the first account with this title; empty when none has it.
    QString numberOf(const QString &title) const;
    // The title of the first account with this number; empty when none has
    // it, or when it names an unused cell ("***").
    QString titleOf(const QString &number) const;

private:
    QList<SettingsFiles::AccountRecord> m_records;
};

struct AccountTable::LoadResult
{
    AccountTable table;
    QString message;
};
