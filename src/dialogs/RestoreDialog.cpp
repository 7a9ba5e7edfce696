/*
 * Shows the earlier states MonthHistory has kept for one month's slip file and lets the user pick
 * one to go back to. showMonth refills the list together with two parallel lists, m_generations
 * and m_summaries, in the same order, so a row's index finds its generation and summary. The
 * restore button, a double click or Return on the list (through the default button) accepts the
 * dialog and emits generationChosen. The restoring itself is left to whoever receives that signal,
 * and the dialog deletes itself when it closes.
 */
#include "dialogs/RestoreDialog.h"

#include "platform/PlatformFonts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kFont = QStringLiteral("Osaka");

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setFont(PlatformFonts::font(kFont, 12));
    return b;
}
} // namespace

RestoreDialog::RestoreDialog(const QString &appFolder, const QString &month, QWidget *parent)
    : QDialog(parent), m_appFolder(appFolder)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("以前の状態に戻す"));
    setModal(true);
    setFont(PlatformFonts::font(kFont, 12));

    auto *monthLabel = new QLabel(QStringLiteral("月の伝票ファイル:"), this);
    m_monthBox = new QComboBox(this);
    QStringList months;
    for (const QDate &kept : MonthHistory::months(appFolder))
        months.append(kept.toString(QStringLiteral("yyyy/MM")));
    // A month with no kept states is still offered. It is added and the list is sorted in
    // descending order: zero-padded yyyy/MM strings sort like dates, so "2024/03" comes before
    // "2023/12".
    if (!months.contains(month)) {
        months.append(month);
        std::sort(months.begin(), months.end(), std::greater<QString>());
    }
    m_monthBox->addItems(months);
    // The list is filled here before currentTextChanged is connected, so the first month is shown
    // by the explicit showMonth call below.
    m_monthBox->setCurrentText(month);

    auto *explanation = new QLabel(QStringLiteral("保存するたびに、保存する前の状態を月ごとに%1件まで残しています。\n"
                                                  "戻すと今の状態も残るので、あとで元に戻せます。")
                                       .arg(MonthHistory::KeptPerMonth),
                                   this);

    m_list = new QTreeWidget(this);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("残した日時"), QStringLiteral("記録"), QStringLiteral("日付")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(460, 300);
    // Only the first column stretches. The record and day counts keep their own widths.
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    m_emptyLabel = new QLabel(this);

    m_cancelButton = button(QStringLiteral("キャンセル"), this);
    m_restoreButton = button(QStringLiteral("戻す..."), this);
    // Return on the list takes the chosen state: the owner asks before it
    // restores anything, so a Return pressed by accident still changes
    // nothing. Return on a button presses that button; Escape cancels.
    m_restoreButton->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(monthLabel);
    top->addWidget(m_monthBox);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_restoreButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(explanation);
    layout->addWidget(m_list);
    layout->addWidget(m_emptyLabel);
    layout->addLayout(buttons);

    connect(m_monthBox, &QComboBox::currentTextChanged, this, &RestoreDialog::showMonth);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_restoreButton->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &RestoreDialog::onRestoreClicked);
    connect(m_restoreButton, &QPushButton::clicked, this, &RestoreDialog::onRestoreClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    showMonth(month);
    // The keys start on the list, at the state kept last.
    m_list->setFocus();
}

QString RestoreDialog::month() const { return m_monthBox->currentText(); }

QString RestoreDialog::keptAtText(const MonthHistory::Generation &generation)
{
    QString text = generation.keptAt.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    // The number tells apart two kept in one second, and shows the keeping
    // order where a clock set back makes the moments run backwards.
    if (generation.number > 0)
        text += QStringLiteral("（%1番目）").arg(generation.number);
    else if (generation.sequence > 1)
        text += QStringLiteral("（%1）").arg(generation.sequence);
    return text;
}

void RestoreDialog::showMonth(const QString &month)
{
    m_list->clear();
    // The combo's yyyy/MM text is turned back into the first day of that month for MonthHistory.
    m_generations = MonthHistory::generations(m_appFolder, QDate::fromString(month, QStringLiteral("yyyy/MM")));
    m_summaries.clear();
    for (const MonthHistory::Generation &generation : m_generations) {
        // Each generation is summarized once here, and the summary is kept for onRestoreClicked,
        // which hands it on with the generation.
        const MonthHistory::Summary summary = MonthHistory::summarize(generation);
        m_summaries.append(summary);
        QString records = QStringLiteral("%1件").arg(summary.records);
        if (summary.damaged)
            records += QStringLiteral("（読めない記録あり）");
        auto *item = new QTreeWidgetItem(
            m_list, {keptAtText(generation), records, QStringLiteral("%1日分").arg(summary.dates)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // A damaged state is marked in the records column, and the tooltip carries the summary's
        // message.
        if (summary.damaged)
            item->setToolTip(1, summary.message);
    }
    m_emptyLabel->setText(m_generations.isEmpty()
                              ? QStringLiteral("%1の伝票ファイルには、戻せる以前の状態が残っていません。").arg(month)
                              : QString());
    m_emptyLabel->setVisible(m_generations.isEmpty());
    // The newest is the one a user who just saved by mistake wants back.
    if (!m_generations.isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // A month with nothing kept has no selection, so 戻す... stays disabled.
    m_restoreButton->setEnabled(!m_list->selectedItems().isEmpty());
}

void RestoreDialog::onRestoreClicked()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = m_list->indexOfTopLevelItem(selected.first());
    // The row is checked against m_generations. m_summaries was filled in the same loop and has
    // the same size.
    if (row < 0 || row >= m_generations.size())
        return;
    const MonthHistory::Generation generation = m_generations.at(row);
    const MonthHistory::Summary summary = m_summaries.at(row);
    // The generation and its summary are copied before accept(), and the copies are what
    // generationChosen carries.
    accept();
    emit generationChosen(generation, summary);
}
