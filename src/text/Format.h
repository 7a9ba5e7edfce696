#pragma once

#include <QByteArray>
#include <QString>

// Shared helpers for fixed-width text, amounts, dates and folders.
namespace Format {

// x in decimal (shortest plain form, no decimal point for whole numbers),
// padded on the left with "0" and cut to its last n characters.
QString zeroPadded(double x, int n);

// s right-justified in exactly n MacJapanese bytes: blanks in front, or its
// last n bytes when longer. The bytes form is what files store.
QByteArray rightJustifiedBytes(const QString &s, int n);
// The same, decoded again (a cut through a double-byte character decodes to
// U+FFFD for the stray byte).
QString rightJustified(const QString &s, int n);

// A date with a two-digit year given its century: below 60 → 20xx, else 19xx.
QString withCentury(const QString &s);

// s without its leading and trailing half-width blanks: the padding of
// right-justified fields. Other white space (a full-width space) is text.
QString trimBlanks(const QString &s);

// s with every occurrence of sep removed.
QString removeAll(const QString &s, const QString &sep);

// The amount written in s: commas removed, leading blanks skipped, then an
// optional sign, digits and decimals; 0 when s has no number at its start.
double parseAmount(const QString &s);

// The date YYYY/MM/DD one month later, its day clamped to the new month
// (February by divisibility by 4 alone).
QString addMonth(const QString &d);


// Amount formats: "-,#" (decimals 0), "-,#.0" (1), "-,#.00" (2): a minus sign
// for negative values, digits grouped by three with ",", rounded half away
// from zero. Zero is written "0" ("0.0", "0.00").
QString formatAmount(double value, int decimals = 0);
// ",#": as "-,#" without the sign (the absolute value).
QString formatUnsigned(double value);

} // namespace Format
