#include "window/SlipWindow.h"

#include "controls/DateField.h"
#include "dialogs/ExportDialog.h"
#include "export/CsvExport.h"
#include "platform/AppFolders.h"
#include "platform/Messages.h"
#include "platform/Modal.h"

#include <QFileInfo>
#include <QProgressDialog>

namespace {

// Rows a question names one by one; the rest it counts.
constexpr int kListedRows = 10;

QString monthText(const QDate &month) { return month.toString(QStringLiteral("yyyy/MM")); }

QString rangeText(const ExportChoice &choice)
{
    if (choice.firstMonth == choice.lastMonth)
        return monthText(choice.firstMonth);
    return monthText(choice.firstMonth) + QStringLiteral("〜") + monthText(choice.lastMonth);
}

QString damageQuestion(const QStringList &damage)
{
    return damage.join(QChar(13)) + QChar(13) + QChar(13)
        + QStringLiteral("読めた記録だけを書き出しますか？（「いいえ」を選ぶと何も書き出しません。）");
}

// Each character with its code point: a user-defined character, or one the
// font lacks, shows as an empty box, and the code still tells which it is.
QString namedCharacters(const QString &characters)
{
    QStringList named;
    for (const uint code : characters.toUcs4()) {
        const char32_t c = code;
        named.append(QStringLiteral("「%1」（U+%2）")
                         .arg(QString::fromUcs4(&c, 1), QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'))));
    }
    return named.join(QStringLiteral("、"));
}

QString unrepresentableQuestion(const QList<CsvExport::Unrepresentable> &rows)
{
    QString text = QStringLiteral("次の%1行には、弥生インポート形式（Shift_JIS）で書けない文字があります。")
                       .arg(rows.size());
    for (int i = 0; i < rows.size() && i < kListedRows; ++i) {
        const CsvExport::Unrepresentable &row = rows.at(i);
        text += QChar(13) + QStringLiteral("%1 の%2行目：%3").arg(row.date).arg(row.row).arg(namedCharacters(row.characters));
    }
    if (rows.size() > kListedRows)
        text += QChar(13) + QStringLiteral("ほか%1行").arg(rows.size() - kListedRows);
    return text + QChar(13) + QChar(13)
        + QStringLiteral("これらの文字を「?」にして書き出しますか？（「いいえ」を選ぶと何も書き出しません。）");
}

} // namespace

void SlipWindow::exportMonths()
{
    // What is exported includes the slip on screen; a slip that fails its
    // check or cannot be written is not exported (the user has been told why).
    if (!checkAndSave())
        return;
    auto *dialog = new ExportDialog(m_dateField->date(), m_exportFolder, this);
    connect(dialog, &ExportDialog::exportChosen, this, [this](const ExportChoice &choice) { writeExport(choice); });
    Modal::run(dialog);
    updateCommands();
}

void SlipWindow::writeExport(const ExportChoice &choice)
{
    CsvExport::Content content;
    {
        QProgressDialog progress(QStringLiteral("%1 の伝票を書き出しています...").arg(rangeText(choice)),
                                 QStringLiteral("キャンセル"), 0, 1, this);
        progress.setWindowTitle(QStringLiteral("書き出し"));
        progress.setWindowModality(Qt::WindowModal);
        // A month goes by too fast to show a bar; a year does not.
        progress.setMinimumDuration(200);
        content = CsvExport::build(AppFolders::applicationFolder(), choice.firstMonth, choice.lastMonth,
                                   choice.format, [&progress](int done, int total) {
                                       progress.setMaximum(total);
                                       progress.setValue(done);
                                       return !progress.wasCanceled();
                                   });
    }
    updateCommands();
    // Cancelling is the user's choice: nothing was written, nothing to say.
    if (content.cancelled)
        return;
    if (!content.error.isEmpty()) {
        Messages::show(content.error);
        return;
    }
    if (!content.damage.isEmpty() && !Messages::ask(damageQuestion(content.damage)))
        return;
    if (content.rows == 0) {
        Messages::show(QStringLiteral("%1 の伝票はありません。").arg(rangeText(choice)) + QChar(13)
                       + QStringLiteral("書き出すものがないので、ファイルは作りませんでした。"));
        return;
    }
    if (!content.unrepresentable.isEmpty() && !Messages::ask(unrepresentableQuestion(content.unrepresentable)))
        return;
    const QString error = CsvExport::writeFile(choice.path, content.bytes);
    if (!error.isEmpty()) {
        Messages::show(error);
        return;
    }
    m_exportFolder = QFileInfo(choice.path).absolutePath();
}
