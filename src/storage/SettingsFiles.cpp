#include "storage/SettingsFiles.h"

#include "text/Format.h"
#include "platform/CountedStream.h"
#include "platform/MacJapanese.h"

#include <QIODevice>

namespace SettingsFiles {

namespace {

// Reads one record of fieldCount fields and tailBytes skipped bytes. False,
// with nothing appended, when the device ends inside one of the fields. The
// skipped bytes hold no data (filler and record end), so a record whose
// fields are whole is kept even when the device ends among them: dropping it
// would lose a description at the next save of the list.
bool readRecord(QIODevice &in, int fieldCount, qint64 tailBytes, QStringList *fields)
{
    CountedReader reader(&in);
    QStringList read;
    for (int i = 0; i < fieldCount; ++i) {
        const QByteArray length = in.peek(1);
        if (length.isEmpty() || in.bytesAvailable() < 1 + qint64(quint8(length.at(0))))
            return false;
        read.append(reader.readTrimmed());
    }
    reader.skip(tailBytes);
    *fields = read;
    return true;
}

QByteArray field(const QString &text, int width)
{
    return Format::rightJustifiedBytes(MacJapanese::leftBytes(text, width), width);
}

} // namespace

QPoint panelCell(int k, int rowCount)
{
    if (k < 1 || rowCount < 1)
        return QPoint(0, 0);
    return QPoint((k - 1) / rowCount + 1, (k - 1) % rowCount + 1);
}

int leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    // Saturates well inside int: a colour choice of any size reads without overflow.
    qint64 value = 0;
    for (; i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); ++i)
        value = qMin<qint64>(value * 10 + (t.at(i).unicode() - '0'), 1000000000);
    return int(negative ? -value : value);
}

QList<AccountRecord> readAccountTable(QIODevice &in, int maxRecords, bool *cut)
{
    QList<AccountRecord> records;
    QStringList f;
    bool ended = false;
    while (records.size() < maxRecords && !in.atEnd()) {
        if (!readRecord(in, 4, kAccountTailBytes, &f)) {
            ended = true;
            break;
        }
        records.append(AccountRecord{f[0], leadingNumber(f[1]), f[2], f[3]});
    }
    if (cut)
        *cut = ended;
    return records;
}

bool writeAccountTable(QIODevice &out, const QList<AccountRecord> &records)
{
    CountedWriter writer(&out);
    for (const AccountRecord &r : records) {
        writer.writeBytes(field(r.title, kTitleWidth));
        writer.writeBytes(Format::rightJustifiedBytes(QString::number(r.colourChoice), kChoiceWidth));
        writer.writeBytes(field(r.number, kNumberWidth));
        writer.writeBytes(field(r.data2, kData2Width));
        writer.writeBytes(QByteArray(kAccountTailBytes - 3, ' '));
        writer.writeBytes(QByteArray(1, '\r'));
    }
    return writer.ok();
}

QList<DescriptionRecord> readDescriptionList(QIODevice &in, int maxRecords)
{
    QList<DescriptionRecord> records;
    QStringList f;
    while (records.size() < maxRecords && !in.atEnd() && readRecord(in, 3, kDescriptionTailBytes, &f))
        records.append(DescriptionRecord{f[0], leadingNumber(f[1]), f[2]});
    return records;
}

bool writeDescriptionList(QIODevice &out, const QList<DescriptionRecord> &records)
{
    CountedWriter writer(&out);
    for (const DescriptionRecord &r : records) {
        writer.writeBytes(field(r.text, kDescriptionWidth));
        writer.writeBytes(Format::rightJustifiedBytes(QString::number(r.colourChoice), kChoiceWidth));
        writer.writeBytes(field(r.code, kCodeWidth));
        writer.writeBytes(QByteArray(kFillerWidth, ' '));
        writer.writeBytes(QByteArray(1, '\r'));
    }
    return writer.ok();
}

QList<DescriptionRecord> descriptionRecordsForSave(
    int colCount, int rowCount, const std::function<DescriptionCell(int column, int row)> &cellAt)
{
    QList<DescriptionRecord> records;
    qsizetype kept = 0;
    for (int c = 1; c <= colCount; ++c) {
        for (int r = 1; r <= rowCount; ++r) {
            const DescriptionCell cell = cellAt(c, r);
            records.append(DescriptionRecord{cell.text, cell.colourIndex - 1, cell.code});
            if (!cell.text.isEmpty() || cell.colourIndex != 0 || !cell.code.isEmpty())
                kept = records.size();
        }
    }
    records.resize(kept);
    return records;
}

bool writePreferences(QIODevice &out, const QString &basicPath)
{
    QByteArray bytes = basicPath.toUtf8();
    if (bytes.size() > 255) {
        qsizetype cut = 255;
        // Back up over continuation bytes (10xxxxxx) to the start of the cut character.
        while (cut > 0 && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    CountedWriter writer(&out);
    writer.writeBytes(bytes);
    return writer.ok();
}

} // namespace SettingsFiles
