#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "platform/AppFolders.h"
#include "platform/DataPath.h"
#include "platform/FileErrors.h"
#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "storage/SettingsFiles.h"

#include <QFile>

#include <cerrno>

using SettingsFiles::AccountRecord;
using SettingsFiles::DescriptionCell;
using SettingsFiles::DescriptionRecord;

namespace {
const QString kAccountTable = QStringLiteral("設定:勘定科目");
const QString kDescriptionList = QStringLiteral("設定:適用内容");
const QString kPreferencesFile = QStringLiteral("振替伝票初期設定ファイル");
} // namespace

void SlipWindow::loadAccounts()
{
    QFile file(DataPath::resolve(AppFolders::applicationFolder(), kAccountTable));
    // A missing table is an empty panel; one that is there but cannot be
    // read whole leaves titles without their numbers, which the user must know.
    const QString shown = QStringLiteral("「設定:勘定科目」");
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists()) {
            Messages::show(QStringLiteral("勘定科目の設定ファイル%1を読み込めません（%2）。")
                               .arg(shown, FileErrors::reason(errno, FileErrors::Access::Read))
                           + QChar(13) + QStringLiteral("勘定科目のボタンは空のままです。"));
        }
        return;
    }
    bool cut = false;
    const QList<AccountRecord> records =
        SettingsFiles::readAccountTable(file, m_accountPanel->columnCount * m_accountPanel->rowCount, &cut);
    if (cut || file.error() != QFileDevice::NoError) {
        Messages::show(QStringLiteral("勘定科目の設定ファイル%1は途中で切れているか、読み込めない所があります。").arg(shown)
                       + QChar(13)
                       + QStringLiteral("読めた%1件の勘定科目だけを表示しています。").arg(records.size()));
    }
    for (int k = 1; k <= records.size(); ++k) {
        const QPoint cell = SettingsFiles::panelCell(k, m_accountPanel->rowCount);
        const AccountRecord &record = records.at(k - 1);
        m_accountPanel->caption(cell.x(), cell.y()) = record.title;
        m_accountPanel->colourChoice(cell.x(), cell.y()) = record.colourChoice + 1;
        m_accountPanel->code(cell.x(), cell.y()) = record.number;
        m_accountPanel->extra(cell.x(), cell.y()) = record.data2;
    }
    m_accountPanel->update();
}

void SlipWindow::loadDescriptions()
{
    QFile file(DataPath::resolve(AppFolders::applicationFolder(), kDescriptionList));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<DescriptionRecord> records =
        SettingsFiles::readDescriptionList(file, m_descriptionPanel->columnCount * m_descriptionPanel->rowCount);
    for (int k = 1; k <= records.size(); ++k) {
        const QPoint cell = SettingsFiles::panelCell(k, m_descriptionPanel->rowCount);
        const DescriptionRecord &record = records.at(k - 1);
        m_descriptionPanel->caption(cell.x(), cell.y()) = record.text;
        m_descriptionPanel->colourChoice(cell.x(), cell.y()) = record.colourChoice + 1;
        m_descriptionPanel->code(cell.x(), cell.y()) = record.code;
    }
    m_descriptionPanel->update();
}

void SlipWindow::saveDescriptions()
{
    const QList<DescriptionRecord> records = SettingsFiles::descriptionRecordsForSave(
        m_descriptionPanel->columnCount, m_descriptionPanel->rowCount, [this](int column, int row) {
            return DescriptionCell{m_descriptionPanel->caption(column, row), m_descriptionPanel->colourChoice(column, row),
                                   m_descriptionPanel->code(column, row)};
        });

    FileOps::AtomicWriter writer(DataPath::resolve(AppFolders::applicationFolder(), kDescriptionList));
    if (!writer.open() || !SettingsFiles::writeDescriptionList(*writer.device(), records)
        || !writer.commit()) {
        Messages::show(QStringLiteral("適用内容を保存できませんでした。") + QChar(13) + writer.error());
    }
}

void SlipWindow::writePreferences()
{
    const QString folder = AppFolders::preferencesFolder();
    FileOps::makeFolder(folder);
    QFile file(folder + QLatin1Char('/') + kPreferencesFile);
    // The file is only a record for other tools; a start goes on without it.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        SettingsFiles::writePreferences(file, AppFolders::applicationFolder() + QLatin1Char('/'));
}
