/*
 * Loads the account-title table from the application folder and looks titles and numbers up in it.
 * A missing file gives an empty table with no message. A file that exists but cannot be opened, or
 * is read only in part, gives a message, and whatever records were read are kept. titleOf and
 * numberOf search the records in order and return the first match.
 */
#include "storage/AccountTable.h"

#include "platform/DataPath.h"
#include "platform/FileErrors.h"

#include <QFile>

#include <cerrno>

namespace {
const QString kAccountTable = QStringLiteral("設定:勘定科目");
} // namespace

AccountTable::LoadResult AccountTable::load(const QString &appFolder, int maxRecords)
{
    LoadResult result;
    QFile file(DataPath::resolve(appFolder, kAccountTable));
    // A missing table is an empty panel; one that is there but cannot be
    // read whole leaves titles without their numbers, which the user must know.
    const QString shown = QStringLiteral("「設定:勘定科目」");
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists()) {
            // errno is read right after the failed open, before any other call can change it.
            result.message = QStringLiteral("勘定科目の設定ファイル%1を読み込めません（%2）。")
                                 .arg(shown, FileErrors::reason(errno, FileErrors::Access::Read))
                + QChar(13) + QStringLiteral("勘定科目のボタンは空のままです。");
        }
        return result;
    }
    bool cut = false;
    result.table.m_records = SettingsFiles::readAccountTable(file, maxRecords, &cut);
    // A cut reported by the reader and a device error give the same message, with the count of
    // records actually read.
    if (cut || file.error() != QFileDevice::NoError) {
        result.message =
            QStringLiteral("勘定科目の設定ファイル%1は途中で切れているか、読み込めない所があります。").arg(shown)
            + QChar(13)
            + QStringLiteral("読めた%1件の勘定科目だけを表示しています。").arg(result.table.m_records.size());
    }
    return result;
}

QString AccountTable::titleOf(const QString &number) const
{
    // The stored number is trimmed but the argument is not, and an empty number never matches. A
    // title of "***" gives the empty title.
    for (const SettingsFiles::AccountRecord &record : m_records)
        if (!number.isEmpty() && record.number.trimmed() == number)
            return record.title == QStringLiteral("***") ? QString() : record.title;
    return QString();
}

QString AccountTable::numberOf(const QString &title) const
{
    // The title must match exactly, and the stored number is returned untrimmed.
    for (const SettingsFiles::AccountRecord &record : m_records)
        if (record.title == title)
            return record.number;
    return QString();
}
