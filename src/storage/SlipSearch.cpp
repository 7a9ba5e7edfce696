#include "storage/SlipSearch.h"

#include "platform/MacJapanese.h"
#include "storage/MonthFile.h"
#include "storage/SearchFold.h"
#include "storage/SlipRecord.h"
#include "text/Format.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>

namespace {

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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

QByteArrayView trimmed(QByteArrayView field)
{
    // 0x20 is never the second byte of a double-byte character.
    while (!field.isEmpty() && field.front() == ' ')
        field = field.sliced(1);
    while (!field.isEmpty() && field.back() == ' ')
        field.chop(1);
    return field;
}

// A field's text as the slip shows it: trimmed of its blanks, decoded.
QString decodedText(QByteArrayView field)
{
    const QByteArrayView text = trimmed(field);
    return MacJapanese::decode(text.data(), text.size());
}

// What Format::parseAmount reads from the text of an amount field that holds
// only digits, commas, signs and points (every amount this program writes),
// read from its bytes, which in MacJapanese are those characters' own;
// nullopt for a field that holds anything else.
std::optional<double> plainAmount(QByteArrayView amount)
{
    char text[SlipRecord::AmountWidth];
    qsizetype size = 0;
    for (const char c : amount) {
        if (c == ',')
            continue;
        if (!isDigit(c) && c != '-' && c != '+' && c != '.')
            return std::nullopt;
        text[size++] = c;
    }
    qsizetype at = 0;
    const bool negative = size > 0 && text[0] == '-';
    if (size > 0 && (text[0] == '-' || text[0] == '+'))
        ++at;
    const qsizetype digitsFrom = at;
    // At most 14 digits: the whole number is exact in a double.
    qint64 whole = 0;
    while (at < size && isDigit(text[at]))
        whole = whole * 10 + (text[at++] - '0');
    const bool anyDigit = at > digitsFrom;
    if (at + 1 < size && text[at] == '.' && isDigit(text[at + 1])) {
        // Decimals read as Format reads them, from the shortest text.
        char number[SlipRecord::AmountWidth + 1];
        qsizetype length = 0;
        if (negative)
            number[length++] = '-';
        for (qsizetype i = digitsFrom; i < at; ++i)
            number[length++] = text[i];
        number[length++] = text[at++];
        while (at < size && isDigit(text[at]))
            number[length++] = text[at++];
        double value = 0.0;
        if (std::from_chars(number, number + length, value).ec != std::errc())
            return 0.0;
        return value + 0.0;
    }
    if (!anyDigit)
        return 0.0;
    return (negative ? -double(whole) : double(whole)) + 0.0;
}

} // namespace

bool SlipSearch::Criteria::isEmpty() const
{
    return folded(text).isEmpty() && folded(account).isEmpty() && !amountFrom && !amountTo;
}

SlipSearch::SlipSearch(const Criteria &criteria) : m_criteria(criteria)
{
    m_text = folded(criteria.text);
    for (const QChar c : std::as_const(m_text)) {
        if (c == QChar::ReplacementCharacter)
            continue;
        QList<QByteArray> codes = SearchFold::codesFor(c.unicode());
        if (!m_byTextCodes || codes.size() < m_textCodes.size()) {
            m_byTextCodes = true;
            m_textCodes = std::move(codes);
        }
    }
    for (const QByteArray &code : std::as_const(m_textCodes)) {
        if (!m_textCodeStarts[quint8(code.front())])
            m_textCodeFirstBytes.append(code.front());
        m_textCodeStarts[quint8(code.front())] = true;
    }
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
    return SearchFold::text(text);
}

std::optional<double> SlipSearch::typedAmount(const QString &typed)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
    const QString plain = Format::removeAll(folded(typed), QStringLiteral(","));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    return plain.toDouble();
}

bool SlipSearch::amountMatches(QByteArrayView field) const
{
    const char *p = field.data();
    const char *const end = p + field.size();
    while (p < end && *p == ' ')
        ++p;
    // Empty amount cells never match.
    if (p == end)
        return false;
    // The common case: digits and commas to the end of the field.
    qint64 whole = 0;
    const char *q = p;
    for (; q < end; ++q) {
        if (isDigit(*q))
            whole = whole * 10 + (*q - '0');
        else if (*q != ',')
            break;
    }
    double value = double(whole);
    if (q != end) {
        const QByteArrayView amount = trimmed(QByteArrayView(p, end));
        const std::optional<double> plain = plainAmount(amount);
        value = plain ? *plain : Format::parseAmount(decodedText(amount));
    }
    return (!m_criteria.amountFrom || value >= *m_criteria.amountFrom)
        && (!m_criteria.amountTo || value <= *m_criteria.amountTo);
}

bool SlipSearch::numberMatches(QByteArrayView field) const
{
    // Digits and blanks fold to the digits alone.
    char digits[SlipRecord::NumberWidth];
    qsizetype size = 0;
    for (const char c : field) {
        if (isDigit(c)) {
            digits[size++] = c;
        } else if (c != ' ') {
            const QString number = folded(decodedText(field));
            return allDigits(number) && numberDigits(number) == m_accountNumber;
        }
    }
    qsizetype first = 0;
    while (first + 1 < size && digits[first] == '0')
        ++first;
    return size > 0 && QLatin1StringView(digits + first, size - first) == m_accountNumber;
}

bool SlipSearch::titleMatches(QByteArrayView field) const
{
    SearchFold::Units units;
    if (SearchFold::bytes(field, units))
        return QStringView(units.constData(), units.size()) == m_accountTitle;
    return folded(decodedText(field)) == m_accountTitle;
}

bool SlipSearch::mayHoldText(QByteArrayView field) const
{
    // A code found across a character boundary only costs the fold after.
    const auto codeAt = [this, field](qsizetype at) {
        const char b = field[at];
        for (const QByteArray &code : m_textCodes) {
            if (code.front() == b && (code.size() == 1 || (at + 1 < field.size() && field[at + 1] == code[1])))
                return true;
        }
        return false;
    };
    // Mostly one or two first bytes (a kanji, a letter in two widths):
    // memchr finds them faster than a look at every byte.
    if (m_textCodeFirstBytes.size() <= 4) {
        const char *const begin = field.data();
        const char *const end = begin + field.size();
        for (const char first : m_textCodeFirstBytes) {
            for (const char *p = begin; p < end; ++p) {
                p = static_cast<const char *>(std::memchr(p, first, size_t(end - p)));
                if (!p)
                    break;
                if (codeAt(p - begin))
                    return true;
            }
        }
        return false;
    }
    for (qsizetype at = 0; at < field.size(); ++at) {
        if (m_textCodeStarts[quint8(field[at])] && codeAt(at))
            return true;
    }
    return false;
}

bool SlipSearch::textMatches(QByteArrayView field) const
{
    if (m_byTextCodes && !mayHoldText(field))
        return false;
    SearchFold::Units units;
    if (SearchFold::bytes(field, units))
        return QStringView(units.constData(), units.size()).contains(m_text);
    return folded(decodedText(field)).contains(m_text);
}

bool SlipSearch::matches(QByteArrayView record) const
{
    using Field = SlipRecord::Field;
    const auto field = [record](Field field) { return SlipRecord::fieldAt(record, field); };
    // The cheap criteria first: most records fail one of them, and the
    // fields they need are the small ones.
    if (m_byAmount && !amountMatches(field(Field::DebitAmount)) && !amountMatches(field(Field::CreditAmount)))
        return false;
    if (m_byAccount) {
        const bool account = m_accountNumber.isEmpty()
            ? titleMatches(field(Field::DebitTitle)) || titleMatches(field(Field::CreditTitle))
            : numberMatches(field(Field::DebitNumber)) || numberMatches(field(Field::CreditNumber));
        if (!account)
            return false;
    }
    if (!m_text.isEmpty() && !textMatches(field(Field::Description)) && !textMatches(field(Field::Mark)))
        return false;
    return true;
}

SlipSearch::MonthResult SlipSearch::searchMonth(const QString &appFolder, const QDate &month) const
{
    MonthResult result;
    result.month = QDate(month.year(), month.month(), 1);
    // Only the records that match are decoded whole.
    MonthFile::MonthContent content =
        MonthFile::readMonth(appFolder, result.month, [this](QByteArrayView record) { return matches(record); },
                             MonthRecords::Sources::Left);
    result.fileExists = content.fileExists;
    result.damaged = content.damaged;
    result.message = content.message;
    result.matches = inDateOrder(std::move(content.records));
    return result;
}

QList<SlipSearch::Match> SlipSearch::inDateOrder(QList<Match> matches)
{
    // A month file holds its dates in the order they were saved; the rows of
    // one date keep their order, which is their row order.
    const auto byDate = [](const Match &a, const Match &b) { return a.date < b.date; };
    if (std::is_sorted(matches.cbegin(), matches.cend(), byDate))
        return matches;
    // A month holds a few dozen dates and may match a great many rows: the
    // rows go to their date's place in one pass, where sorting them would
    // move the large rows again and again (a cost that grows faster than the
    // month, most of all once the rows no longer fit the caches).
    QHash<QString, int> dateIndex;
    QList<QString> dates;
    QList<int> dateOf;
    dateOf.reserve(matches.size());
    // Rows of one date share their date's text, mostly one after another.
    const QChar *lastText = nullptr;
    qsizetype lastSize = 0;
    int last = 0;
    for (const Match &match : std::as_const(matches)) {
        if (!lastText || match.date.constData() != lastText || match.date.size() != lastSize) {
            auto found = dateIndex.constFind(match.date);
            if (found == dateIndex.constEnd()) {
                found = dateIndex.insert(match.date, int(dates.size()));
                dates.append(match.date);
            }
            lastText = match.date.constData();
            lastSize = match.date.size();
            last = *found;
        }
        dateOf.append(last);
    }
    QList<int> order(dates.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&dates](int a, int b) { return dates.at(a) < dates.at(b); });
    QList<qsizetype> rowsOfDate(dates.size(), 0);
    for (const int date : std::as_const(dateOf))
        ++rowsOfDate[date];
    // Where the next row of each date goes in the result.
    QList<qsizetype> next(dates.size());
    qsizetype at = 0;
    for (const int date : std::as_const(order)) {
        next[date] = at;
        at += rowsOfDate.at(date);
    }
    QList<Match> sorted(matches.size());
    for (qsizetype i = 0; i < matches.size(); ++i)
        sorted[next[dateOf.at(i)]++] = std::move(matches[i]);
    return sorted;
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
