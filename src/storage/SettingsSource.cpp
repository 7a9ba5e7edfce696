/*
 * Turns the tab-separated text of the account and description sources into settings records,
 * stopping at the first bad line. recordLines drops blank and comment lines but keeps each
 * remaining line's number in the whole text. parse runs each line's fields through accountFault or
 * descriptionFault, which check field count, MacJapanese width and colour choice in a fixed order
 * and fill a record. parse also caps the count at the file's capacity and hands the records back
 * only when every line passes.
 */
#include "storage/SettingsSource.h"

#include "platform/MacJapanese.h"

#include <QStringList>

namespace SettingsSource {

namespace {

// A record line with its number in the whole text, skipped lines included, so an error names the
// line a text editor shows.
struct Line
{
    int number = 0;
    QStringList fields;
};

QList<Line> recordLines(const QString &text)
{
    QList<Line> lines;
    const QStringList all = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < all.size(); ++i) {
        QString line = all[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The "#" must be the very first character, since the check runs on the untrimmed line:
        // blanks followed by "#" are read as a record.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        for (QString &f : fields)
            f = f.trimmed();
        lines.append(Line{int(i + 1), fields});
    }
    return lines;
}

// Empty when text fits width MacJapanese bytes, else the fault.
QString widthFault(const QString &what, const QString &text, int width)
{
    if (!MacJapanese::canEncode(text))
        return QStringLiteral("%1 \"%2\" has characters that MacJapanese cannot hold").arg(what, text);
    const int bytes = MacJapanese::byteLength(text);
    if (bytes > width)
        return QStringLiteral("%1 \"%2\" is %3 bytes, at most %4").arg(what, text).arg(bytes).arg(width);
    return QString();
}

// *choice is written only for a whole number from 0 to 8; "9", "" or "2x" leave it as it was and
// return the fault.
QString choiceFault(const QString &field, int *choice)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    if (!ok || value < 0 || value > 8)
        return QStringLiteral("colour choice \"%1\" is not 0 to 8").arg(field);
    *choice = value;
    return QString();
}

QString lineError(int line, const QString &fault)
{
    return QStringLiteral("line %1: %2").arg(line).arg(fault);
}

// Empty and *r filled when the fields make an account record, else the fault.
QString accountFault(const QStringList &f, SettingsFiles::AccountRecord *r)
{
    using namespace SettingsFiles;
    if (f.size() < 3 || f.size() > 4)
        return QStringLiteral("%1 fields, expected title, colour choice, number and optional second data")
            .arg(f.size());
    // With three fields the second data is empty, which passes its width check as zero bytes.
    const QString data2 = f.size() == 4 ? f[3] : QString();
    // Checks run in the order title, colour choice, number, second data. Each later check runs
    // only while no fault has been found, so only the first fault is reported.
    QString fault = widthFault(QStringLiteral("title"), f[0], kTitleWidth);
    if (fault.isEmpty())
        fault = choiceFault(f[1], &r->colourChoice);
    if (fault.isEmpty())
        fault = widthFault(QStringLiteral("number"), f[2], kNumberWidth);
    if (fault.isEmpty())
        fault = widthFault(QStringLiteral("second data"), data2, kData2Width);
    // The texts are copied even when a fault was found; parse drops the record in that case.
    r->title = f[0];
    r->number = f[2];
    r->data2 = data2;
    return fault;
}

// Empty and *r filled when the fields make a description record, else the fault.
QString descriptionFault(const QStringList &f, SettingsFiles::DescriptionRecord *r)
{
    using namespace SettingsFiles;
    if (f.size() != 3)
        return QStringLiteral("%1 fields, expected description, colour choice and code").arg(f.size());
    QString fault = widthFault(QStringLiteral("description"), f[0], kDescriptionWidth);
    if (fault.isEmpty())
        fault = choiceFault(f[1], &r->colourChoice);
    if (fault.isEmpty())
        fault = widthFault(QStringLiteral("code"), f[2], kCodeWidth);
    r->text = f[0];
    r->code = f[2];
    return fault;
}

template <typename Record, typename Fault>
bool parse(const QString &text, int capacity, const QString &what, Fault fault, QList<Record> *records,
           QString *error)
{
    QList<Record> parsed;
    for (const Line &line : recordLines(text)) {
        Record r;
        QString problem = fault(line.fields, &r);
        // The capacity check applies only to a line that is itself sound. A faulty 136th account
        // line reports its own fault, while a sound one gives "more than 135 accounts" with its
        // line number.
        if (problem.isEmpty() && parsed.size() == capacity)
            problem = QStringLiteral("more than %1 %2").arg(capacity).arg(what);
        if (!problem.isEmpty()) {
            *error = lineError(line.number, problem);
            return false;
        }
        parsed.append(r);
    }
    *records = parsed;
    // Reached only when every line passed and *records was replaced; an empty or all-comment text
    // ends here with an empty list.
    return true;
}

} // namespace

bool parseAccounts(const QString &text, QList<SettingsFiles::AccountRecord> *records, QString *error)
{
    return parse(text, SettingsFiles::kAccountRecords, QStringLiteral("accounts"), accountFault, records,
                 error);
}

bool parseDescriptions(const QString &text, QList<SettingsFiles::DescriptionRecord> *records,
                       QString *error)
{
    return parse(text, SettingsFiles::kDescriptionRecords, QStringLiteral("descriptions"),
                 descriptionFault, records, error);
}

} // namespace SettingsSource
