/*
 * Builds the search window and runs each search in steps, one month per turn of the event loop.
 * search() reads the fields into criteria, puts both amounts and both months in order, clears the
 * table and the damage notice, and starts a zero-interval single-shot timer. On each timeout,
 * readNextMonth reads one month through SlipSearch and appends its matches to the SearchResults
 * model. It notes any month it could not fully read and restarts the timer until no month is left,
 * then emits searchFinished. choose turns a found row's stored date into a QDate and emits
 * rowChosen, and eventFilter sends Return on the table there.
 */
#include "dialogs/SearchDialog.h"

#include "controls/geometry/DateSteps.h"
#include "dialogs/SearchResults.h"
#include "platform/Messages.h"
#include "platform/PlatformFonts.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kFont = QStringLiteral("Osaka");
const QString kTableFont = QStringLiteral("アニト-Ｌ等幅");
// Used for the month fields, the range in the status line and the names of damaged months, so all
// three read alike.
const QString kMonthFormat = QStringLiteral("yyyy/MM");

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(PlatformFonts::font(kFont, 12));
    return l;
}

QLineEdit *field(int width, QWidget *parent)
{
    auto *f = new QLineEdit(parent);
    f->setFont(PlatformFonts::font(kFont, 12));
    f->setFixedWidth(width);
    return f;
}

// The field holds a whole date but shows only year and month, and picks nothing outside DateSteps'
// first and last years.
QDateEdit *monthField(const QDate &month, QWidget *parent)
{
    auto *f = new QDateEdit(month, parent);
    f->setDisplayFormat(kMonthFormat);
    f->setDateRange(QDate(DateSteps::kFirstYear, 1, 1), QDate(DateSteps::kLastYear, 12, 31));
    f->setFont(PlatformFonts::font(kFont, 12));
    return f;
}

// The date of a found row as stored, YYYY/MM/DD; invalid when no such day exists.
QDate dateOf(const QString &stored)
{
    // Any text without exactly two slashes, such as a blank date, gives an invalid date. So does a
    // day that does not exist: "2026/02/30" becomes QDate(2026, 2, 30), which is invalid.
    const QStringList parts = stored.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    return QDate(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
}
} // namespace

SearchDialog::SearchDialog(const QString &appFolder, const QDate &workingDate, QWidget *parent)
    : QDialog(parent), m_appFolder(appFolder)
{
    setWindowTitle(QStringLiteral("検索"));
    setModal(false);
    resize(1000, 600);

    // Twelve months including the working one: a working date of 2026/03/15 gives 2025/04 to
    // 2026/03, because 2026/03/01 less eleven months is 2025/04/01.
    const QDate lastMonth(workingDate.year(), workingDate.month(), 1);
    m_fromMonth = monthField(lastMonth.addMonths(-11), this);
    m_toMonth = monthField(lastMonth, this);
    m_textEdit = field(320, this);
    m_accountEdit = field(160, this);
    m_amountFromEdit = field(130, this);
    m_amountToEdit = field(130, this);
    m_amountFromEdit->setAlignment(Qt::AlignRight);
    m_amountToEdit->setAlignment(Qt::AlignRight);

    m_searchButton = new QPushButton(QStringLiteral("検索"), this);
    m_closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    for (QPushButton *button : {m_searchButton, m_closeButton})
        button->setFont(PlatformFonts::font(kFont, 12));
    // Return in a field searches; on a button it presses that button, and
    // Escape closes the window.
    m_searchButton->setDefault(true);

    m_status = label(QString(), this);
    m_damagedMonths = label(QString(), this);
    m_damagedMonths->setWordWrap(true);
    m_damagedMonths->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_damagedMonths->hide();

    m_model = new SearchResults(this);
    m_results = new QTableView(this);
    m_results->setModel(m_model);
    m_results->setFont(PlatformFonts::font(kTableFont, 14));
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setTabKeyNavigation(false);
    m_results->verticalHeader()->hide();
    m_results->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep a fixed height of the table font's line height plus 6, whatever their text.
    m_results->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_results->font()).height() + 6);
    m_results->horizontalHeader()->setFont(PlatformFonts::font(kFont, 12));
    m_results->horizontalHeader()->setStretchLastSection(false);
    // Widths in the order of SearchResults::Column; the array has ColumnCount entries, so an added
    // column needs a width here.
    const int widths[SearchResults::ColumnCount] = {100, 44, 120, 110, 300, 60, 110, 120};
    for (int column = 0; column < SearchResults::ColumnCount; ++column)
        m_results->setColumnWidth(column, widths[column]);
    // The description takes the room the window is given.
    m_results->horizontalHeader()->setSectionResizeMode(SearchResults::Description, QHeaderView::Stretch);
    // Lets eventFilter see the table's key presses before the dialog handles them.
    m_results->installEventFilter(this);

    auto *criteria = new QGridLayout;
    criteria->addWidget(label(QStringLiteral("期間"), this), 0, 0);
    auto *months = new QHBoxLayout;
    months->addWidget(m_fromMonth);
    months->addWidget(label(QStringLiteral("〜"), this));
    months->addWidget(m_toMonth);
    months->addStretch();
    criteria->addLayout(months, 0, 1);
    criteria->addWidget(label(QStringLiteral("適用・記号"), this), 1, 0);
    auto *text = new QHBoxLayout;
    text->addWidget(m_textEdit);
    text->addWidget(label(QStringLiteral("（一部分でよい。全角と半角、大文字と小文字、空白は区別しません）"), this));
    text->addStretch();
    criteria->addLayout(text, 1, 1);
    criteria->addWidget(label(QStringLiteral("勘定科目"), this), 2, 0);
    auto *account = new QHBoxLayout;
    account->addWidget(m_accountEdit);
    account->addWidget(label(QStringLiteral("（科目名または科目番号。借方・貸方のどちらでも）"), this));
    account->addStretch();
    criteria->addLayout(account, 2, 1);
    criteria->addWidget(label(QStringLiteral("金額"), this), 3, 0);
    auto *amounts = new QHBoxLayout;
    amounts->addWidget(m_amountFromEdit);
    amounts->addWidget(label(QStringLiteral("〜"), this));
    amounts->addWidget(m_amountToEdit);
    amounts->addWidget(label(QStringLiteral("（左だけならその金額ちょうど。借方・貸方のどちらでも）"), this));
    amounts->addStretch();
    criteria->addLayout(amounts, 3, 1);
    criteria->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_closeButton);
    buttons->addWidget(m_searchButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addLayout(buttons);
    layout->addWidget(m_damagedMonths);
    layout->addWidget(m_results, 1);

    // Tab follows the layout: the buttons as they stand, then the table.
    setTabOrder(m_amountToEdit, m_closeButton);
    setTabOrder(m_closeButton, m_searchButton);
    setTabOrder(m_searchButton, m_results);

    // A single shot with no delay: each month is read in its own turn of the event loop, and
    // searching() is true only while the timer waits.
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(0);
    connect(&m_searchTimer, &QTimer::timeout, this, &SearchDialog::readNextMonth);
    connect(m_searchButton, &QPushButton::clicked, this, &SearchDialog::search);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_results, &QTableView::doubleClicked, this, &SearchDialog::choose);

    m_textEdit->setFocus();
}

void SearchDialog::search()
{
    SlipSearch::Criteria criteria;
    criteria.text = m_textEdit->text();
    criteria.account = m_accountEdit->text();
    const QString from = m_amountFromEdit->text().trimmed();
    const QString to = m_amountToEdit->text().trimmed();
    // An amount counts as given when its folded text is not empty. A given amount that typedAmount
    // cannot read leaves its criterion empty, and the check below reports it.
    const bool hasFrom = !SlipSearch::folded(from).isEmpty();
    const bool hasTo = !SlipSearch::folded(to).isEmpty();
    if (hasFrom)
        criteria.amountFrom = SlipSearch::typedAmount(from);
    if (hasTo)
        criteria.amountTo = SlipSearch::typedAmount(to);
    if ((hasFrom && !criteria.amountFrom) || (hasTo && !criteria.amountTo)) {
        Messages::beep();
        Messages::show(QStringLiteral("金額が正しくありません。") + QChar(13)
                       + QStringLiteral("数字で入れてください（例：12,000）。"));
        (hasFrom && !criteria.amountFrom ? m_amountFromEdit : m_amountToEdit)->setFocus();
        return;
    }
    // One amount alone is that amount; two in the wrong order are still the range between them.
    if (hasFrom && !hasTo)
        criteria.amountTo = criteria.amountFrom;
    // From 5,000 to 1,000 is searched as 1,000 to 5,000.
    if (criteria.amountFrom && criteria.amountTo && *criteria.amountFrom > *criteria.amountTo)
        std::swap(criteria.amountFrom, criteria.amountTo);
    if (criteria.isEmpty()) {
        Messages::beep();
        Messages::show(QStringLiteral("検索する条件がありません。") + QChar(13)
                       + QStringLiteral("適用・記号、勘定科目、金額のどれかを入れてください。"));
        m_textEdit->setFocus();
        return;
    }

    QDate first = m_fromMonth->date();
    QDate last = m_toMonth->date();
    // Months given backwards are swapped the same way, and the range text shows them in the
    // swapped order.
    if (first > last)
        std::swap(first, last);
    // Replacing the search and its month list while a search runs drops that search's remaining
    // months; the next timeout reads the new list.
    m_search = SlipSearch(criteria);
    m_monthsToRead = SlipSearch::monthsBetween(first, last);
    m_rangeText = first.toString(kMonthFormat) + QStringLiteral("〜") + last.toString(kMonthFormat);
    m_damaged.clear();
    m_damageMessages.clear();
    m_damagedMonths->clear();
    m_damagedMonths->setToolTip(QString());
    m_damagedMonths->hide();
    // Clearing the model also leaves no current index, so readNextMonth selects the first row the
    // new search finds.
    m_model->clear();
    showProgress();
    m_searchTimer.start();
}

void SearchDialog::readNextMonth()
{
    if (m_monthsToRead.isEmpty())
        return;
    // takeFirst shortens the list by one each turn, so first() in showProgress then names the
    // month to be read next.
    const SlipSearch::MonthResult month = m_search.searchMonth(m_appFolder, m_monthsToRead.takeFirst());
    m_model->append(month.matches);
    if (month.damaged) {
        m_damaged.append(month.month.toString(kMonthFormat));
        m_damageMessages.append(month.message);
        // The label names every damaged month so far, joined by "、". The tooltip holds their
        // messages, one per line.
        m_damagedMonths->setText(QStringLiteral("全部は読めなかった月があります：%1。読めた記録だけを検索しました。"
                                                "その日付を開くと、読めなかったわけが表示されます。")
                                     .arg(m_damaged.join(QStringLiteral("、"))));
        m_damagedMonths->setToolTip(m_damageMessages.join(QLatin1Char('\n')));
        m_damagedMonths->show();
    }
    // Only the first row found is selected, so a row the user picked while later months are read
    // stays current.
    if (!m_results->currentIndex().isValid() && m_model->rowCount() > 0)
        m_results->setCurrentIndex(m_model->index(0, SearchResults::Date));
    // The timer is restarted before the status is shown, so searching() stays true until the last
    // month is read.
    if (!m_monthsToRead.isEmpty())
        m_searchTimer.start();
    showProgress();
    // Emitted after the status line shows the final count.
    if (m_monthsToRead.isEmpty())
        emit searchFinished();
}

void SearchDialog::showProgress()
{
    const int found = m_model->rowCount();
    // While months remain, the text reads, for example, "2025/04〜2026/03 を検索しています…（2025/06
    // を読んでいます。12件）", with the count found so far.
    if (!m_monthsToRead.isEmpty()) {
        m_status->setText(QStringLiteral("%1 を検索しています…（%2 を読んでいます。%3件）")
                              .arg(m_rangeText, m_monthsToRead.first().toString(kMonthFormat))
                              .arg(found));
        return;
    }
    m_status->setText(found == 0 ? QStringLiteral("%1 に見つかりませんでした。").arg(m_rangeText)
                                 : QStringLiteral("%1 に %2件見つかりました。").arg(m_rangeText).arg(found));
}

void SearchDialog::choose(const QModelIndex &index)
{
    // Also refuses a row past the model's end, since match() requires a row below rowCount().
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return;
    const SlipSearch::Match &match = m_model->match(index.row());
    // A stored date that names no real day is reported to the user, and nothing is emitted.
    const QDate date = dateOf(match.date);
    if (!date.isValid()) {
        Messages::beep();
        Messages::show(QStringLiteral("この行の日付「%1」はない日付なので、開けません。").arg(match.date));
        return;
    }
    emit rowChosen(date, match.rowNumber);
}

bool SearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Return on a found row chooses it; it must not reach the default button.
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true consumes the key, so the default search button never sees it; other keys,
        // and Return elsewhere, go on to QDialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(m_results->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
