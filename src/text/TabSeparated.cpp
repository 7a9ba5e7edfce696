/*
 * Splits tab-separated text into lines of fields, and writes one line back with spreadsheet-style
 * quoting. parse walks the text once with one cursor, adding characters to field, fields to the
 * current line and lines to the result. line quotes a field only when it holds a tab, line break
 * or quote, so parse reads what line writes back as the same fields.
 */
#include "text/TabSeparated.h"

namespace TabSeparated {

namespace {
bool isBreak(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

QString quotedIfNeeded(const QString &field)
{
    const bool plain = !field.contains(QLatin1Char('\t')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')) && !field.contains(QLatin1Char('"'));
    if (plain)
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
} // namespace

QList<QStringList> parse(const QString &text)
{
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool lineOpen = false;
    while (i < n) {
        lineOpen = true;
        // A quote opens a quoted field only as the field's first character; a quote later in an
        // unquoted field is kept as text.
        if (field.isEmpty() && text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    // A doubled quote is one literal quote and any other quote closes the field;
                    // with no closing quote, the field takes the rest of the text.
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
            // What follows the closing quote belongs to the same field.
            while (i < n && text.at(i) != QLatin1Char('\t') && !isBreak(text.at(i)))
                field += text.at(i++);
            // Back to the loop so that the tab or line break after the field is handled as a
            // separator there.
            continue;
        }
        const QChar c = text.at(i);
        if (c == QLatin1Char('\t')) {
            fields.append(field);
            field.clear();
            ++i;
        } else if (isBreak(c)) {
            fields.append(field);
            field.clear();
            lines.append(fields);
            fields.clear();
            lineOpen = false;
            // "\r\n" counts as one break; a lone "\r" or "\n" is one too.
            i += (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ? 2 : 1;
        } else {
            field += c;
            ++i;
        }
    }
    // Text with no break at its end still gives its last line, and a final break adds none:
    // "a\n\n" gives [["a"], [""]].
    if (lineOpen) {
        fields.append(field);
        lines.append(fields);
    }
    return lines;
}

QString line(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &field : fields)
        written.append(quotedIfNeeded(field));
    return written.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

} // namespace TabSeparated
