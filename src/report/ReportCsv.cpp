/*
 * Turns a ReportTable into CSV bytes or into tab-separated clipboard text. Both paths use the same
 * cell rule: amount columns lose their blanks and commas, other cells pass unchanged, and each row
 * is padded or cut to the column count. build first collects the header and row lines as text,
 * then encodes them as UTF-8 with a byte-order mark or through Cp932Encoder, ending every line
 * with CRLF.
 */
#include "report/ReportCsv.h"

#include "platform/Cp932.h"
#include "report/ReportTable.h"
#include "text/TabSeparated.h"

#include <QStringList>

#include <algorithm>

namespace {

// A CSV field: quoted, inner quotes doubled, only when it holds a comma, a
// quote or a line break.
QString field(const QString &text)
{
    // A field with none of these characters is returned untouched.
    const bool quote = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    if (!quote)
        return text;
    QString quoted = QStringLiteral("\"");
    // Example: say "hi" becomes "say ""hi""" with its outer quotes.
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted.append(QLatin1Char('"'));
        quoted.append(c);
    }
    quoted.append(QLatin1Char('"'));
    return quoted;
}

// An amount as shown, in plain digits: a spreadsheet reads "1,234" as text.
QString plainAmount(const QString &shown)
{
    // Example: " -1,234" gives "-1234"; the sign and any other characters stay.
    QString digits;
    digits.reserve(shown.size());
    for (const QChar c : shown) {
        if (c != QLatin1Char(' ') && c != QLatin1Char(','))
            digits.append(c);
    }
    return digits;
}

QString headerLine(const ReportTable &table)
{
    QStringList fields;
    for (const ReportTable::Column &column : table.columns)
        fields.append(field(column.caption));
    return fields.join(QLatin1Char(','));
}

QString rowLine(const ReportTable &table, const QStringList &row)
{
    QStringList fields;
    for (int i = 0; i < int(table.columns.size()); ++i) {
        // Missing cells become empty fields, and cells beyond the last column are never read
        // because the loop is bounded by the column count.
        const QString cell = i < row.size() ? row.at(i) : QString();
        fields.append(field(table.columns.at(i).amount ? plainAmount(cell) : cell));
    }
    return fields.join(QLatin1Char(','));
}

} // namespace

namespace ReportCsv {

Content build(const ReportTable &table, Encoding encoding)
{
    QStringList lines{headerLine(table)};
    for (const QStringList &row : table.rows)
        lines.append(rowLine(table, row));

    Content content;
    if (encoding == Encoding::Utf8) {
        // The byte-order mark is written once, before the header line.
        content.bytes.append("\xEF\xBB\xBF");
        for (const QString &line : lines) {
            content.bytes.append(line.toUtf8());
            content.bytes.append("\r\n");
        }
        return content;
    }

    Cp932Encoder encoder;
    // Without a converter the content holds only the error, with empty bytes, so no partial file
    // is made.
    if (!encoder.isAvailable()) {
        content.error = QStringLiteral("Shift_JIS（CP932）に変換できないため、Shift_JIS では書き出せません。")
            + QChar(13) + QStringLiteral("UTF-8 を選んでください。");
        return content;
    }
    for (const QString &line : lines) {
        // The encoder adds the characters it cannot convert to content.missing, across all lines
        // in order.
        encoder.append(line, content.bytes, &content.missing);
        content.bytes.append("\r\n");
    }
    return content;
}

QString tabSeparated(const ReportTable &table)
{
    QStringList captions;
    for (const ReportTable::Column &column : table.columns)
        captions.append(column.caption);
    QString text = TabSeparated::line(captions);
    for (const QStringList &row : table.rows) {
        QStringList fields;
        for (int i = 0; i < int(table.columns.size()); ++i) {
            const QString cell = i < row.size() ? row.at(i) : QString();
            // The clipboard text uses the same amount rule as the file, so both carry the same
            // figures.
            fields.append(table.columns.at(i).amount ? plainAmount(cell) : cell);
        }
        text += TabSeparated::line(fields);
    }
    return text;
}

} // namespace ReportCsv
