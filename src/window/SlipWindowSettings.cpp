#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "platform/AppFolders.h"
#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "storage/SettingsFiles.h"

#include <QFile>

using SettingsFiles::AccountRecord;
using SettingsFiles::DescriptionCell;
using SettingsFiles::DescriptionRecord;

namespace {
const QString kPreferencesFile = QStringLiteral("振替伝票初期設定ファイル");
} // namespace

void SlipWindow::loadAccounts()
{
    AccountTable::LoadResult loaded =
        AccountTable::load(AppFolders::applicationFolder(), m_accountPanel->columnCount() * m_accountPanel->rowCount());
    if (!loaded.message.isEmpty())
        Messages::show(loaded.message);
    m_accounts = loaded.table;
    const QList<AccountRecord> &records = m_accounts.records();
    for (int k = 1; k <= records.size(); ++k) {
        const QPoint cell = SettingsFiles::panelCell(k, m_accountPanel->rowCount());
        const AccountRecord &record = records.at(k - 1);
        m_accountPanel->setCaption(cell.x(), cell.y(), record.title);
        m_accountPanel->setColourChoice(cell.x(), cell.y(), record.colourChoice + 1);
        m_accountPanel->setCode(cell.x(), cell.y(), record.number);
        m_accountPanel->setExtra(cell.x(), cell.y(), record.data2);
    }
    m_accountPanel->update();
}

void SlipWindow::loadDescriptions()
{
    m_descriptions = DescriptionList::load(AppFolders::applicationFolder(),
                                           m_descriptionPanel->columnCount() * m_descriptionPanel->rowCount());
    const QList<DescriptionRecord> &records = m_descriptions.records();
    for (int k = 1; k <= records.size(); ++k) {
        const QPoint cell = SettingsFiles::panelCell(k, m_descriptionPanel->rowCount());
        const DescriptionRecord &record = records.at(k - 1);
        m_descriptionPanel->setCaption(cell.x(), cell.y(), record.text);
        m_descriptionPanel->setColourChoice(cell.x(), cell.y(), record.colourChoice + 1);
        m_descriptionPanel->setCode(cell.x(), cell.y(), record.code);
    }
    m_descriptionPanel->update();
}

void SlipWindow::saveDescriptions()
{
    const QList<DescriptionRecord> records = SettingsFiles::descriptionRecordsForSave(
        m_descriptionPanel->columnCount(), m_descriptionPanel->rowCount(), [this](int column, int row) {
            return DescriptionCell{m_descriptionPanel->caption(column, row), m_descriptionPanel->colourChoice(column, row),
                                   m_descriptionPanel->code(column, row)};
        });
    m_descriptions.setRecords(records);
    const QString error = DescriptionList::save(AppFolders::applicationFolder(), records);
    if (!error.isEmpty())
        Messages::show(QStringLiteral("適用内容を保存できませんでした。") + QChar(13) + error);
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
