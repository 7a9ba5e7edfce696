/*
 * Collects an export choice: a range of months, one of two CSV formats and a target file. The
 * month fields, the format buttons and the "whole year" button all go through followChoice, which
 * rewrites the proposed path until the user types or picks a file (m_pathChosen). onExportClicked
 * resolves and checks the path against m_folder, asks before replacing an existing file, and only
 * then closes the window and emits an ExportChoice.
 */
#include "dialogs/ExportDialog.h"

#include "controls/geometry/DateSteps.h"
#include "platform/Messages.h"
#include "platform/Modal.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The display shows only year and month, but the date keeps its day, so readers normalise it with
// firstOfMonth. The range is limited to DateSteps' first and last years.
QDateEdit *monthEdit(const QDate &month, QWidget *parent)
{
    auto *edit = new QDateEdit(month, parent);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM"));
    edit->setDateRange(QDate(DateSteps::kFirstYear, 1, 1), QDate(DateSteps::kLastYear, 12, 31));
    return edit;
}

QDate firstOfMonth(const QDate &date) { return QDate(date.year(), date.month(), 1); }

QString defaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is not an existing folder.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

ExportDialog::ExportDialog(const QDate &workingDate, const QString &folder, QWidget *parent)
    : QDialog(parent), m_year(workingDate.year()), m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("書き出し"));
    setModal(true);

    // Both fields start on the first day of the working date's month, so the default export is
    // that one month.
    const QDate month = firstOfMonth(workingDate);
    m_firstMonthEdit = monthEdit(month, this);
    m_lastMonthEdit = monthEdit(month, this);
    m_wholeYearButton = new QPushButton(QStringLiteral("%1年の1月から12月まで").arg(m_year), this);

    m_yayoiButton = new QRadioButton(QStringLiteral("弥生インポート形式（Shift_JIS）"), this);
    m_spreadsheetButton = new QRadioButton(QStringLiteral("表計算用 CSV（UTF-8）"), this);
    m_yayoiButton->setChecked(true);
    auto *formats = new QButtonGroup(this);
    formats->addButton(m_yayoiButton);
    formats->addButton(m_spreadsheetButton);

    m_pathEdit = new QLineEdit(this);
    m_pathEdit->setMinimumWidth(360);
    m_browseButton = new QPushButton(QStringLiteral("参照..."), this);

    m_cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    m_exportButton = new QPushButton(QStringLiteral("書き出す"), this);
    // Return presses the button that holds the focus, else "書き出す";
    // Escape cancels.
    m_exportButton->setDefault(true);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("月:"), this), 0, 0);
    auto *months = new QHBoxLayout;
    months->addWidget(m_firstMonthEdit);
    months->addWidget(new QLabel(QStringLiteral("から"), this));
    months->addWidget(m_lastMonthEdit);
    months->addWidget(new QLabel(QStringLiteral("まで"), this));
    months->addStretch();
    grid->addLayout(months, 0, 1);
    grid->addWidget(m_wholeYearButton, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("形式:"), this), 2, 0);
    grid->addWidget(m_yayoiButton, 2, 1);
    grid->addWidget(m_spreadsheetButton, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("ファイル:"), this), 4, 0);
    auto *file = new QHBoxLayout;
    file->addWidget(m_pathEdit);
    file->addWidget(m_browseButton);
    grid->addLayout(file, 4, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_exportButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // Called once before the connections, so the field shows a proposed path from the start.
    followChoice();

    connect(m_firstMonthEdit, &QDateEdit::dateChanged, this, &ExportDialog::followChoice);
    connect(m_lastMonthEdit, &QDateEdit::dateChanged, this, &ExportDialog::followChoice);
    connect(m_wholeYearButton, &QPushButton::clicked, this, [this] {
        m_firstMonthEdit->setDate(QDate(m_year, 1, 1));
        // Each setDate that changes a date emits dateChanged, so followChoice may run twice here.
        m_lastMonthEdit->setDate(QDate(m_year, 12, 1));
    });
    // A switch toggles both buttons, so followChoice runs once for each. The second run writes the
    // same name again.
    connect(formats, &QButtonGroup::buttonToggled, this, &ExportDialog::followChoice);
    // textEdited fires only for the user's typing, not for setText, so followChoice's own updates
    // never mark the path as chosen.
    connect(m_pathEdit, &QLineEdit::textEdited, this, [this] { m_pathChosen = true; });
    connect(m_browseButton, &QPushButton::clicked, this, &ExportDialog::browse);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_exportButton, &QPushButton::clicked, this, &ExportDialog::onExportClicked);
}

CsvExport::Format ExportDialog::format() const
{
    return m_spreadsheetButton->isChecked() ? CsvExport::Format::SpreadsheetUtf8 : CsvExport::Format::YayoiImport;
}

QString ExportDialog::suggestedFileName() const
{
    // Example: equal months in the spreadsheet format give 振伝_<first>.csv. Different months in the
    // import format give 振伝_<first>_<last>_弥生.csv.
    const QString first = m_firstMonthEdit->date().toString(QStringLiteral("yyyy-MM"));
    const QString last = m_lastMonthEdit->date().toString(QStringLiteral("yyyy-MM"));
    QString name = QStringLiteral("振伝_") + first;
    if (last != first)
        name += QStringLiteral("_") + last;
    if (format() == CsvExport::Format::YayoiImport)
        name += QStringLiteral("_弥生");
    return name + QStringLiteral(".csv");
}

void ExportDialog::followChoice()
{
    if (!m_pathChosen)
        m_pathEdit->setText(QDir(m_folder).filePath(suggestedFileName()));
}

void ExportDialog::browse()
{
    // The file window starts from whatever the path field holds now.
    auto *files = new QFileDialog(this, QStringLiteral("書き出すファイル"), m_pathEdit->text().trimmed());
    files->setAttribute(Qt::WA_DeleteOnClose);
    files->setAcceptMode(QFileDialog::AcceptSave);
    files->setNameFilters({QStringLiteral("CSV (*.csv)"), QStringLiteral("すべてのファイル (*)")});
    files->setDefaultSuffix(QStringLiteral("csv"));
    // "書き出す" asks before it replaces a file, typed or picked.
    files->setOption(QFileDialog::DontConfirmOverwrite);
    // Picking a file marks it as chosen, so later month or format changes no longer overwrite it.
    connect(files, &QFileDialog::fileSelected, this, [this](const QString &path) {
        m_pathEdit->setText(path);
        m_pathChosen = true;
    });
    Modal::run(files);
}

void ExportDialog::onExportClicked()
{
    // Days are normalised, so only the months are compared.
    const QDate first = firstOfMonth(m_firstMonthEdit->date());
    const QDate last = firstOfMonth(m_lastMonthEdit->date());
    if (last < first) {
        Messages::beep();
        Messages::show(QStringLiteral("終わりの月が始めの月より前になっています。") + QChar(13)
                       + QStringLiteral("もう一度確認してください。"));
        return;
    }
    const QString typed = m_pathEdit->text().trimmed();
    if (typed.isEmpty()) {
        Messages::show(QStringLiteral("書き出すファイルの名前を入れてください。"));
        return;
    }
    // A bare name goes into the folder the dialog proposed.
    const QFileInfo file(QDir(m_folder).absoluteFilePath(QDir::fromNativeSeparators(typed)));
    if (file.isDir()) {
        Messages::show(QStringLiteral("「%1」はフォルダです。").arg(file.absoluteFilePath()) + QChar(13)
                       + QStringLiteral("書き出すファイルの名前を入れてください。"));
        return;
    }
    // The file's folder must already exist; the dialog does not create it.
    if (!QFileInfo(file.absolutePath()).isDir()) {
        Messages::show(QStringLiteral("フォルダ「%1」がありません。").arg(file.absolutePath()) + QChar(13)
                       + QStringLiteral("あるフォルダを選んでください。"));
        return;
    }
    // Declining to replace the file returns with the window open.
    if (file.exists()
        && !Messages::ask(QStringLiteral("「%1」はすでにあります。").arg(file.fileName()) + QChar(13)
                          + QStringLiteral("書き出す内容で置き換えますか？")))
        return;

    const ExportChoice choice{first, last, format(), file.absoluteFilePath()};
    // Closed first: what the export shows (its progress, its questions)
    // comes over the main window, not over this one.
    accept();
    emit exportChosen(choice);
}
