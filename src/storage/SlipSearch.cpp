#include "storage/SlipSearch.h"

#include "platform/MacJapanese.h"
#include "storage/MonthFile.h"
#include "storage/MonthFileNames.h"
#include "storage/RecordWalk.h"
#include "storage/SearchFold.h"
#include "storage/SlipRecord.h"
#include "storage/SlipRowReader.h"
#include "storage/TextCodes.h"
#include "text/Format.h"

#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <numeric>
#include <string_view>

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

// A byte in each byte of a word.
constexpr quint64 kEachByte = 0x0101010101010101ull;

// A text search looks at the description, the mark's length byte and the
// mark, which lie back to back, as one window (three bytes of the credit
// account number follow them there).
constexpr qsizetype kWindowAt = SlipRecord::fieldOffset(SlipRecord::Field::Description);
constexpr qsizetype kMarkInWindow = SlipRecord::fieldOffset(SlipRecord::Field::Mark) - kWindowAt;
static_assert(kMarkInWindow + SlipRecord::MarkWidth <= TextCodes::WindowBytes
              && kWindowAt + TextCodes::WindowBytes <= SlipRecord::Size);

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

// What an amount field reads as from its first byte that is no blank (at
// text) on, in the cases the common one leaves: apart, so that the common
// one stays small.
Q_NEVER_INLINE double amountOf(QByteArrayView text)
{
    const QByteArrayView amount = trimmed(text);
    const std::optional<double> plain = plainAmount(amount);
    return plain ? *plain : Format::parseAmount(decodedText(amount));
}

} // namespace

bool SlipSearch::Criteria::isEmpty() const
{
    return folded(text).isEmpty() && folded(account).isEmpty() && !amountFrom && !amountTo;
}

SlipSearch::SlipSearch(const Criteria &criteria)
    : m_criteria(criteria), m_text(folded(criteria.text)), m_textCodes(m_text)
{
    const QString account = folded(criteria.account);
    m_byAccount = !account.isEmpty();
    if (allDigits(account))
        m_accountNumber = numberDigits(account);
    else
        m_accountTitle = account;
    m_byAmount = criteria.amountFrom || criteria.amountTo;
    m_amountFrom = criteria.amountFrom.value_or(-std::numeric_limits<double>::infinity());
    m_amountTo = criteria.amountTo.value_or(std::numeric_limits<double>::infinity());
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
    // Amounts stand right-justified behind blanks: the first byte that is
    // no blank is found a word at a time, the field's first eight bytes and
    // then its last eight.
    static_assert(SlipRecord::AmountWidth >= 8 && SlipRecord::AmountWidth <= 16);
    const char *const begin = field.data();
    const char *const end = begin + SlipRecord::AmountWidth;
    constexpr quint64 blanks = kEachByte * ' ';
    const quint64 head = qFromLittleEndian<quint64>(begin) ^ blanks;
    const quint64 tail = qFromLittleEndian<quint64>(end - 8) ^ blanks;
    const char *p = nullptr;
    if (head != 0)
        p = begin + qCountTrailingZeroBits(head) / 8;
    else if (tail != 0)
        p = end - 8 + qCountTrailingZeroBits(tail) / 8;
    else
        return false; // Empty amount cells never match.
    // The common case: digits and commas to the end of the field.
    qint64 whole = 0;
    const char *q = p;
    for (; q < end; ++q) {
        const unsigned digit = unsigned(quint8(*q)) - unsigned('0');
        if (digit < 10)
            whole = whole * 10 + digit;
        else if (*q != ',')
            break;
    }
    const double value = q == end ? double(whole) : amountOf(QByteArrayView(p, end));
    return value >= m_amountFrom && value <= m_amountTo;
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

bool SlipSearch::textMatches(QByteArrayView field) const
{
    SearchFold::Units units;
    if (SearchFold::bytes(field, units)) {
        const std::u16string_view text(reinterpret_cast<const char16_t *>(m_text.constData()), size_t(m_text.size()));
        return std::u16string_view(units.constData(), size_t(units.size())).find(text) != std::u16string_view::npos;
    }
    return folded(decodedText(field)).contains(m_text);
}

bool SlipSearch::descriptionOrMarkHoldsText(const char *record) const
{
    const char *const window = record + kWindowAt;
    const QByteArrayView description(window, SlipRecord::DescriptionWidth);
    const QByteArrayView mark(window + kMarkInWindow, SlipRecord::MarkWidth);
    if (!m_textCodes.any())
        return textMatches(description) || textMatches(mark);
    // Mostly neither field holds a code of the text's rarest character, and
    // neither is folded.
    const quint64 starts = m_textCodes.startsIn(window);
    return (m_textCodes.mayHold(window, 0, SlipRecord::DescriptionWidth, starts) && textMatches(description))
        || (m_textCodes.mayHold(window, kMarkInWindow, SlipRecord::MarkWidth, starts) && textMatches(mark));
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
    return m_text.isEmpty() || descriptionOrMarkHoldsText(record.data());
}

SlipSearch::MonthResult SlipSearch::searchMonth(const QString &appFolder, const QDate &month) const
{
    MonthResult result;
    result.month = QDate(month.year(), month.month(), 1);
    // The month passes through a buffer that stays in the cache; the
    // records that match are kept aside and decoded only once their order
    // is known, each row made once in its place.
    RecordWalk walk;
    QByteArray kept;
    std::vector<Found> found;
    const auto keepMatches = [this, &kept, &found](QByteArrayView record, int date, int rowNumber) {
        if (!matches(record))
            return;
        found.push_back({kept.size(), date, rowNumber});
        kept.append(record);
    };
    const MonthFile::MonthRead read = MonthFile::readMonthInBlocks(
        appFolder, result.month, [&walk, &keepMatches](QByteArrayView block) { walk.walk(block, keepMatches); });
    result.fileExists = read.fileExists;
    if (!read.unreadable.isEmpty()) {
        result.damaged = true;
        result.message = read.unreadable;
        return result;
    }
    result.damaged = walk.fault().found();
    if (result.damaged)
        result.message = walk.fault().message(MonthFileNames::slipFileName(result.month));
    result.matches = rowsInDateOrder(kept, found, walk);
    return result;
}

QList<SlipSearch::Match> SlipSearch::rowsInDateOrder(const QByteArray &kept, const std::vector<Found> &found,
                                                     const RecordWalk &walk)
{
    // A month file holds its dates in the order they were saved, and a few
    // dozen of them: the rows go to their date's place in one pass, where
    // sorting them would cost more than the month as it grows. Dates stored
    // in bytes that differ but read alike share a place.
    const int dates = walk.dateCount();
    std::vector<int> byText(static_cast<size_t>(dates));
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(),
              [&walk](int a, int b) { return walk.dateText(a) < walk.dateText(b); });
    std::vector<int> place(static_cast<size_t>(dates));
    int places = 0;
    for (size_t i = 0; i < byText.size(); ++i) {
        if (i > 0 && walk.dateText(byText[i]) != walk.dateText(byText[i - 1]))
            ++places;
        place[size_t(byText[i])] = places;
    }
    // Where the next row of each place goes.
    std::vector<qsizetype> next(size_t(dates) + 1, 0);
    for (const Found &f : found)
        ++next[size_t(place[size_t(f.date)]) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<const Found *> ordered(found.size());
    for (const Found &f : found)
        ordered[size_t(next[size_t(place[size_t(f.date)])]++)] = &f;

    SlipRowReader reader;
    QList<Match> rows;
    rows.reserve(qsizetype(ordered.size()));
    for (const Found *f : ordered)
        rows.append(Match{walk.dateText(f->date), f->rowNumber,
                          reader.rowAt(QByteArrayView(kept).sliced(f->record, SlipRecord::Size))});
    return rows;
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
