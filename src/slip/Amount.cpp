/*
 * Converts between whole-yen amounts and the text of amount cells. Typed input goes through
 * halfWidth and scanTyped, which parseTyped and isTypingOf share. fitsCell then bounds the result
 * by the width of its formatted text. Stored cell text is read separately, and more leniently, by
 * ofCell, which does no full-width mapping and ignores anything after the number. formatted groups
 * digits with commas, and cellText pads that text to the cell width.
 */
#include "slip/Amount.h"

#include "slip/SlipLayout.h"
#include "text/Format.h"

namespace {

// The half-width form of a character a Japanese input method types in
// place of an ASCII one: full-width digits, comma, minus, blank; the minus
// sign and the Japanese long vowel mark that stand for a minus too.
QChar halfWidth(QChar c)
{
    const char16_t u = c.unicode();
    // Full-width digits map by their offset from U+FF10: U+FF13 gives '3'.
    if (u >= 0xFF10 && u <= 0xFF19)
        return QChar(u - 0xFF10 + '0');
    switch (u) {
    case 0xFF0C: // ，
    case 0x3001: // 、
        return QLatin1Char(',');
    case 0xFF0D: // －
    case 0x2212: // −
        return QLatin1Char('-');
    case 0x3000:
        return QLatin1Char(' ');
    default:
        return c;
    }
}

// The raw result of one pass over typed text. parseTyped and isTypingOf each decide from these
// flags what they accept, so a lone minus can pass one and fail the other.
struct Scan
{
    bool ok = false;       // sign, digits and commas only, with blanks around
    bool negative = false;
    bool anyDigit = false;
    bool tooLarge = false;
    qint64 magnitude = 0;
};

Scan scanTyped(QStringView text)
{
    Scan scan;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && halfWidth(text[i]) == QLatin1Char(' '))
        ++i;
    // Only one leading minus is taken. A second one stops the digit loop, and the leftover text
    // makes ok false.
    if (i < n && halfWidth(text[i]) == QLatin1Char('-')) {
        scan.negative = true;
        ++i;
    }
    for (; i < n; ++i) {
        const QChar c = halfWidth(text[i]);
        if (c == QLatin1Char(','))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        scan.anyDigit = true;
        // Once magnitude holds more than 15 digits, further digits only set tooLarge, so magnitude
        // * 10 never overflows qint64. Sixteen nines are still added; a seventeenth digit sets the
        // flag.
        if (scan.magnitude > 999'999'999'999'999LL)
            scan.tooLarge = true;
        else
            scan.magnitude = scan.magnitude * 10 + (c.unicode() - '0');
    }
    while (i < n && halfWidth(text[i]) == QLatin1Char(' '))
        ++i;
    // ok needs the scan to reach the end. "12a" stops at 'a' and fails, while empty or all-blank
    // text passes with magnitude 0.
    scan.ok = i == n;
    return scan;
}

} // namespace

bool Amount::fitsCell(Amount amount) { return amount.formatted().size() <= SlipLayout::kAmountBytes; }

std::optional<Amount> Amount::parseTyped(QStringView text)
{
    const Scan scan = scanTyped(text);
    // A lone "-" passes the scan with no digit. It is refused here but accepted by isTypingOf as
    // the start of an amount.
    if (!scan.ok || scan.tooLarge || (scan.negative && !scan.anyDigit))
        return std::nullopt;
    const Amount amount(scan.negative ? -scan.magnitude : scan.magnitude);
    if (!fitsCell(amount))
        return std::nullopt;
    return amount;
}

bool Amount::isTypingOf(QStringView text)
{
    const Scan scan = scanTyped(text);
    if (!scan.ok || scan.tooLarge)
        return false;
    return fitsCell(Amount(scan.negative ? -scan.magnitude : scan.magnitude));
}

Amount Amount::ofCell(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only half-width blanks and commas are skipped here. A full-width blank stops the read, and
    // the cell counts as 0.
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char(',')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(','))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Digits past the limit are consumed but dropped, so an overlong cell keeps its leading
        // digits instead of overflowing.
        if (magnitude <= 999'999'999'999'999LL)
            magnitude = magnitude * 10 + (c.unicode() - '0');
    }
    // A decimal part rounds the whole yen half away from zero.
    if (i + 1 < n && text[i] == QLatin1Char('.') && text[i + 1] >= QLatin1Char('5') && text[i + 1] <= QLatin1Char('9'))
        ++magnitude;
    // The sign is applied after rounding, so "12.5" gives 13, "-12.5" gives -13 and "12.4" gives
    // 12.
    return Amount(negative ? -magnitude : magnitude);
}

QString Amount::formatted() const
{
    const bool negative = m_yen < 0;
    QString digits = QString::number(negative ? -m_yen : m_yen);
    // The insert positions count back from the end in threes. For 1234567 (7 digits) commas go in
    // at 4, then 1, giving "1,234,567". "123456" stops when at reaches 0, so it gets no leading
    // comma.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString Amount::cellText() const { return Format::rightJustified(formatted(), SlipLayout::kAmountBytes); }
