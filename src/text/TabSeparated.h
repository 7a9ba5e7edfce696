#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Tab-separated text, as spreadsheets and text editors put rows on the
// clipboard: one line a row, its fields separated by tabs. A field holding a
// tab, a line break or a double quote is written in double quotes, a quote
// inside doubled, which is how spreadsheets write such a cell and read it back.
namespace TabSeparated {

// The lines of text, each split into its fields. Line breaks may be "\n",
// "\r\n" or "\r"; one line break at the end closes the last line and adds no
// empty line. A field that starts with a double quote runs to the matching
// quote ("" inside is one quote), tabs and line breaks included; text after
// that quote, up to the next tab or line break, is kept as it stands. An
// empty line is a line of one empty field; empty text has no lines.
QList<QStringList> parse(const QString &text);

// One line of fields joined by tabs, quoted where they need it, ending "\n".
QString line(const QStringList &fields);

} // namespace TabSeparated
