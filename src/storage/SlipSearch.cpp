#include "storage/SlipSearch.h"

#include "storage/MonthFile.h"
#include "storage/SlipRecord.h"
#include "text/Format.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Digits of an account number without the zeros in front ("0" stays "0").
QString numberDigits(const QString &number)
{
    qsizetype first = 0;
    while (first + 1 < number.size() && number.at(first) == QLatin1Char('0'))
        ++first;
    return number.mid(first);
}

bool allDigits(const QString &text)
{
    return !text.isEmpty()
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

bool SlipSearch::Criteria::isEmpty() const
{
    return folded(text).isEmpty() && folded(account).isEmpty() && !amountFrom && !amountTo;
}

SlipSearch::SlipSearch(const Criteria &criteria) : m_criteria(criteria)
{
    m_text = folded(criteria.text);
    const QString account = folded(criteria.account);
    m_byAccount = !account.isEmpty();
    if (allDigits(account))
        m_accountNumber = numberDigits(account);
    else
        m_accountTitle = account;
    m_byAmount = criteria.amountFrom || criteria.amountTo;
}

QString SlipSearch::folded(const QString &text)
{
    // Text read from slip files is mostly already in NFKC and has nothing to
    // fold; Qt hands such strings back shared, so the common case copies nothing.
    QString out = isAscii(text) ? text : text.normalized(QString::NormalizationForm_KC);
    out = std::move(out).toCaseFolded();
    if (std::any_of(out.cbegin(), out.cend(), [](QChar c) { return c.isSpace(); }))
        out.removeIf([](QChar c) { return c.isSpace(); });
    return out;
}

std::optional<double> SlipSearch::typedAmount(const QString &typed)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
    const QString plain = Format::removeAll(folded(typed), QStringLiteral(","));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    return plain.toDouble();
}

bool SlipSearch::amountMatches(const QString &amount) const
{
    if (amount.isEmpty())
        return false;
    const double value = Format::parseAmount(amount);
    return (!m_criteria.amountFrom || value >= *m_criteria.amountFrom)
        && (!m_criteria.amountTo || value <= *m_criteria.amountTo);
}

bool SlipSearch::numberMatches(const QString &number) const
{
    const QString digits = folded(number);
    return allDigits(digits) && numberDigits(digits) == m_accountNumber;
}

bool SlipSearch::titleMatches(const QString &title) const
{
    // Titles are mostly typed as they are stored: the plain comparison first.
    return title == m_criteria.account || folded(title) == m_accountTitle;
}

bool SlipSearch::matches(QByteArrayView record) const
{
    using Field = SlipRecord::Field;
    const auto text = [record](Field field) { return SlipRecord::textAt(record, field); };
    // The cheap criteria first: most records fail one of them, and the
    // fields they need are the small ones.
    if (m_byAmount && !amountMatches(text(Field::DebitAmount)) && !amountMatches(text(Field::CreditAmount)))
        return false;
    if (m_byAccount) {
        const bool account = m_accountNumber.isEmpty()
            ? titleMatches(text(Field::DebitTitle)) || titleMatches(text(Field::CreditTitle))
            : numberMatches(text(Field::DebitNumber)) || numberMatches(text(Field::CreditNumber));
        if (!account)
            return false;
    }
    if (!m_text.isEmpty() && !folded(text(Field::Description)).contains(m_text)
        && !folded(text(Field::Mark)).contains(m_text))
        return false;
    return true;
}

SlipSearch::MonthResult SlipSearch::searchMonth(const QString &appFolder, const QDate &month) const
{
    MonthResult result;
    result.month = QDate(month.year(), month.month(), 1);
    // Only the records that match are decoded whole.
    MonthFile::MonthContent content =
        MonthFile::readMonth(appFolder, result.month, [this](QByteArrayView record) { return matches(record); });
    result.fileExists = content.fileExists;
    result.damaged = content.damaged;
    result.message = content.message;
    result.matches = std::move(content.records);
    for (Match &match : result.matches)
        match.row.source = {};
    // A month file holds its dates in the order they were saved; the rows of
    // one date keep their order, which is their row order.
    const auto byDate = [](const Match &a, const Match &b) { return a.date < b.date; };
    if (!std::is_sorted(result.matches.cbegin(), result.matches.cend(), byDate))
        std::stable_sort(result.matches.begin(), result.matches.end(), byDate);
    return result;
}

QList<QDate> SlipSearch::monthsBetween(const QDate &from, const QDate &to)
{
    QList<QDate> months;
    if (!from.isValid() || !to.isValid())
        return months;
    const QDate last(to.year(), to.month(), 1);
    for (QDate month(from.year(), from.month(), 1); month <= last; month = month.addMonths(1))
        months.append(month);
    return months;
}

void SlipSearch::searchRange(const QString &appFolder, const QDate &from, const QDate &to,
                             const std::function<bool(const MonthResult &)> &onMonth) const
{
    for (const QDate &month : monthsBetween(from, to)) {
        if (!onMonth(searchMonth(appFolder, month)))
            return;
    }
}
