/*
 * Fills the account and description button panels from the session's records, mapping record k
 * (counting from 1) to a panel cell through panelCell and giving each button a tip with its number
 * or code. takeDescriptions goes the other way: the description editor's cells are written into
 * the panel, then the session's description records are rebuilt from every cell of the panel.
 * writePreferences writes a settings file into the preferences folder.
 */
#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "platform/AppFolders.h"
#include "platform/FileOps.h"
#include "session/SlipSession.h"
#include "storage/SettingsFiles.h"

#include <QFile>

using SettingsFiles::AccountRecord;
using SettingsFiles::DescriptionCell;
using SettingsFiles::DescriptionRecord;

namespace {
const QString kPreferencesFile = QStringLiteral("振替伝票初期設定ファイル");

// What the pointer resting on a panel button tells: the number or code that
// keys the same pick, so that the user learns them. None for a button
// without one, or for an unused account cell.
QString accountTip(const QString &title, const QString &number)
{
    // An empty title, a title of three asterisks or a blank number gives no tip; the number is
    // trimmed, so " 12 " shows as 12.
    if (title.isEmpty() || title == QStringLiteral("***") || number.trimmed().isEmpty())
        return QString();
    return QStringLiteral("%1（科目番号 %2）").arg(title, number.trimmed());
}

QString descriptionTip(const QString &text, const QString &code)
{
    if (text.isEmpty() || code.trimmed().isEmpty())
        return QString();
    return QStringLiteral("%1（コード %2）").arg(text, code.trimmed());
}
} // namespace

void SlipWindow::showAccounts()
{
    const QList<AccountRecord> &records = m_session->accounts().records();
    // k counts from 1 because panelCell takes the record's position that way; the record itself is
    // at k - 1.
    for (int k = 1; k <= records.size(); ++k) {
        const QPoint cell = SettingsFiles::panelCell(k, m_accountPanel->rowCount());
        const AccountRecord &record = records.at(k - 1);
        m_accountPanel->setCaption(cell.x(), cell.y(), record.title);
        // The panel's colour numbers run one above the records'; the DescriptionCell values in
        // takeDescriptions are already in the panel's numbering and are set unchanged.
        m_accountPanel->setColourChoice(cell.x(), cell.y(), record.colourChoice + 1);
        m_accountPanel->setCode(cell.x(), cell.y(), record.number);
        m_accountPanel->setExtra(cell.x(), cell.y(), record.data2);
        m_accountPanel->setCellToolTip(cell.x(), cell.y(), accountTip(record.title, record.number));
    }
    m_accountPanel->update();
}

void SlipWindow::showDescriptions()
{
    const QList<DescriptionRecord> &records = m_session->descriptions().records();
    for (int k = 1; k <= records.size(); ++k) {
        const QPoint cell = SettingsFiles::panelCell(k, m_descriptionPanel->rowCount());
        const DescriptionRecord &record = records.at(k - 1);
        m_descriptionPanel->setCaption(cell.x(), cell.y(), record.text);
        m_descriptionPanel->setColourChoice(cell.x(), cell.y(), record.colourChoice + 1);
        m_descriptionPanel->setCode(cell.x(), cell.y(), record.code);
        m_descriptionPanel->setCellToolTip(cell.x(), cell.y(), descriptionTip(record.text, record.code));
    }
    m_descriptionPanel->update();
}

void SlipWindow::takeDescriptions(const QList<DescriptionCell> &cells)
{
    // Every cell takes what the editor gives back, an emptied one too: a
    // description deleted there leaves the panel.
    for (int k = 1; k <= cells.size(); ++k) {
        const QPoint at = SettingsFiles::panelCell(k, m_descriptionPanel->rowCount());
        const DescriptionCell &cell = cells.at(k - 1);
        m_descriptionPanel->setCaption(at.x(), at.y(), cell.text);
        m_descriptionPanel->setColourChoice(at.x(), at.y(), cell.colourIndex);
        m_descriptionPanel->setCode(at.x(), at.y(), cell.code);
        m_descriptionPanel->setCellToolTip(at.x(), at.y(), descriptionTip(cell.text, cell.code));
    }
    // Only a panel that is shown is repainted here.
    if (m_descriptionPanel->isVisible())
        m_descriptionPanel->update();
    // The records are rebuilt from the whole panel, not from cells, so panel cells past the end of
    // cells keep what they held before and are saved with it.
    m_session->replaceDescriptions(SettingsFiles::descriptionRecordsForSave(
        m_descriptionPanel->columnCount(), m_descriptionPanel->rowCount(), [this](int column, int row) {
            return DescriptionCell{m_descriptionPanel->caption(column, row), m_descriptionPanel->colourChoice(column, row),
                                   m_descriptionPanel->code(column, row)};
        }));
}

void SlipWindow::writePreferences()
{
    const QString folder = AppFolders::preferencesFolder();
    // The folder is made first, since opening a file for writing does not create its folder;
    // Truncate makes a shorter write replace the old contents completely.
    FileOps::makeFolder(folder);
    QFile file(folder + QLatin1Char('/') + kPreferencesFile);
    // The file is only a record for other tools; a start goes on without it.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        SettingsFiles::writePreferences(file, AppFolders::applicationFolder() + QLatin1Char('/'));
}
