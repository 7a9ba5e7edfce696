#include "text/Format.h"

#include "platform/CountedStream.h"
#include "platform/MacJapanese.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace Format {

namespace {

// Room for any double in plain fixed notation (309 integer digits, or up to
// 324 decimals for the smallest subnormal) with sign and point.
constexpr int kFixedBufferSize = 400;

// The shortest plain decimal text that reads back as x: "7", "0.1", "1234.5".
std::string shortestFixed(double x)
{
    char buffer[kFixedBufferSize];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

bool isBlank(QChar c)
{
    return c.isSpace();
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number at the start of s: leading blanks, an optional sign, digits and
// an optional decimal part. Anything after it is ignored; no number reads as 0.
// Parsed without a locale so that "1.5" means the same everywhere.
double leadingNumber(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;

    std::string text;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        if (s[i] == QLatin1Char('-'))
            text += '-';
        ++i;
    }
    bool anyDigit = false;
    while (i < s.size() && isDigit(s[i])) {
        text += char(s[i].unicode());
        anyDigit = true;
        ++i;
    }
    if (i + 1 < s.size() && s[i] == QLatin1Char('.') && isDigit(s[i + 1])) {
        text += '.';
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            text += char(s[i].unicode());
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit)
        return 0.0;

    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc())
        return 0.0; // too large or too small for a double
    return value + 0.0; // "-0" reads as plain 0
}

int leadingWholeNumber(QStringView s)
{
    const double v = std::trunc(leadingNumber(s));
    constexpr double limit = 1e9;
    return int(std::clamp(v, -limit, limit));
}

// digits with "," between groups of three, counted from the right.
std::string groupThousands(const std::string &digits)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// |value| rounded half away from zero to the given decimals, as integer digits
// and decimal digits. Rounds the shortest decimal text of the value, so that an
// amount typed as 1.005 rounds as the 1.005 the user sees, not as the binary
// value just below it.
void roundedDigits(double value, int decimals, std::string *whole, std::string *fraction)
{
    const std::string text = shortestFixed(std::fabs(value));
    const size_t point = text.find('.');
    std::string intPart = point == std::string::npos ? text : text.substr(0, point);
    std::string fracPart = point == std::string::npos ? std::string() : text.substr(point + 1);

    bool roundUp = false;
    if (fracPart.size() > size_t(decimals)) {
        roundUp = fracPart[size_t(decimals)] >= '5';
        fracPart.resize(size_t(decimals));
    }
    fracPart.append(size_t(decimals) - fracPart.size(), '0');

    if (roundUp) {
        std::string all = intPart + fracPart;
        int i = int(all.size()) - 1;
        while (i >= 0 && all[size_t(i)] == '9') {
            all[size_t(i)] = '0';
            --i;
        }
        if (i >= 0)
            ++all[size_t(i)];
        else
            all.insert(all.begin(), '1');
        intPart = all.substr(0, all.size() - size_t(decimals));
        fracPart = all.substr(all.size() - size_t(decimals));
    }

    const size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? std::string("0") : intPart.substr(firstNonZero);
    *whole = intPart;
    *fraction = fracPart;
}

} // namespace

QString zeroPadded(double x, int n)
{
    if (n <= 0)
        return QString();
    const QString text = QString::fromStdString(shortestFixed(x));
    if (text.size() >= n)
        return text.right(n);
    return QString(n - text.size(), QLatin1Char('0')) + text;
}

QByteArray rightJustifiedBytes(const QString &s, int n)
{
    return CountedBytes::rightJustified(MacJapanese::encode(s), n);
}

QString rightJustified(const QString &s, int n)
{
    return MacJapanese::decode(rightJustifiedBytes(s, n));
}

QString withCentury(const QString &s)
{
    const double century = leadingNumber(QStringView(s).left(2));
    return (century < 60 ? QStringLiteral("20") : QStringLiteral("19")) + s;
}

QString trimBlanks(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

QString removeAll(const QString &s, const QString &sep)
{
    if (sep.isEmpty())
        return s;
    QString out = s;
    out.remove(sep);
    return out;
}

double parseAmount(const QString &s)
{
    return leadingNumber(removeAll(s, QStringLiteral(",")));
}

QString addMonth(const QString &d)
{
    const QStringList fields = d.split(QLatin1Char('/'));
    const auto field = [&fields](int i) {
        return i < fields.size() ? leadingWholeNumber(fields.at(i)) : 0;
    };
    int year = field(0);
    int month = field(1);
    int day = field(2);

    if (month == 12) {
        ++year;
        month = 1;
    } else {
        ++month;
    }

    if (month == 2) {
        if (year % 4 == 0) {
            if (day >= 30)
                day = 29;
        } else if (day >= 29) {
            day = 28;
        }
    } else if (month == 4 || month == 6 || month == 9 || month == 11) {
        if (day == 31)
            day = 30;
    }

    return QString::number(year) + QLatin1Char('/') + zeroPadded(month, 2) + QLatin1Char('/')
        + zeroPadded(day, 2);
}

QString formatAmount(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0.0;
    decimals = std::max(decimals, 0);

    std::string whole;
    std::string fraction;
    roundedDigits(value, decimals, &whole, &fraction);

    const bool isZero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (value < 0 && !isZero)
        out += '-';
    out += groupThousands(whole);
    if (decimals > 0) {
        out += '.';
        out += fraction;
    }
    return QString::fromStdString(out);
}

QString formatUnsigned(double value)
{
    return formatAmount(std::fabs(value), 0);
}

} // namespace Format
