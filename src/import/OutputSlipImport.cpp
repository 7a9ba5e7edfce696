#include "import/OutputSlipImport.h"

#include "platform/CountedStream.h"
#include "platform/DataPath.h"
#include "platform/FileOps.h"
#include "platform/MacJapanese.h"
#include "storage/SlipRecord.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Reads counted strings and skips bytes the way the import walks a file:
// whatever each length byte says, so a file that breaks the 160-byte rule is
// read out of step but never past its end. Once a read runs past the end,
// cut() is true and the rest reads empty.
class FieldCursor
{
public:
    explicit FieldCursor(QByteArrayView bytes) : m_bytes(bytes) {}

    QByteArray field()
    {
        if (m_at >= m_bytes.size()) {
            m_cut = true;
            return {};
        }
        const qsizetype length = quint8(m_bytes[m_at]);
        if (m_at + 1 + length > m_bytes.size()) {
            m_cut = true;
            m_at = m_bytes.size();
            return {};
        }
        const QByteArray text = m_bytes.sliced(m_at + 1, length).toByteArray();
        m_at += 1 + length;
        return text;
    }

    void skip(qsizetype count)
    {
        if (m_at + count > m_bytes.size()) {
            m_cut = true;
            m_at = m_bytes.size();
            return;
        }
        m_at += count;
    }

    bool atEnd() const { return m_at >= m_bytes.size(); }
    bool cut() const { return m_cut; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_cut = false;
};

struct ReadRows
{
    QList<SlipRow> rows;
    bool cut = false; // the file ends inside its last record
};

// Bytes after the tenth counted string: filler and record end of the
// department tail, or the record end of the blank tail.
constexpr qsizetype kAfterDepartment = SlipRecord::FillerWidth + 1 + 2;
constexpr qsizetype kAfterBlankFiller = 2;

ReadRows readRows(QByteArrayView bytes, const QByteArray &day,
                  const std::function<QString(const QString &)> &kamokuNumber)
{
    ReadRows read;
    FieldCursor cursor(bytes);
    while (!cursor.atEnd()) {
        const QByteArray date = cursor.field();
        if (cursor.cut())
            break;
        if (date != day) {
            cursor.skip(SlipRecord::RestSize);
            continue;
        }
        SlipRecord record;
        record.date = date;
        for (QByteArray *field : {&record.debitAmount, &record.debitNumber, &record.debitTitle,
                                  &record.description, &record.mark, &record.creditNumber,
                                  &record.creditTitle, &record.creditAmount})
            *field = cursor.field();
        const bool blankTail = CountedBytes::trimmed(cursor.field()).isEmpty();
        cursor.skip(blankTail ? kAfterBlankFiller : kAfterDepartment);
        // A record cut short by the end of the file adds no half row.
        if (cursor.cut())
            break;
        SlipRow row = record.toRow();
        if (kamokuNumber) {
            if (row.debitCode.isEmpty())
                row.debitCode = kamokuNumber(row.debitTitle);
            if (row.creditCode.isEmpty())
                row.creditCode = kamokuNumber(row.creditTitle);
        }
        read.rows.append(row);
    }
    read.cut = cursor.cut();
    return read;
}

QString quoted(const QString &name) { return QStringLiteral("「%1」").arg(name); }

QString leftInPlace()
{
    return QStringLiteral("\r読み込まずに%1に残しました。")
        .arg(quoted(OutputSlipImport::outputFolderName()));
}

} // namespace

QString OutputSlipImport::outputFolderName() { return QStringLiteral("出力された振替伝票"); }

QString OutputSlipImport::doneFolderName() { return QStringLiteral("出力された振替伝票（済）"); }

QString OutputSlipImport::copyFolderName() { return QStringLiteral("出力された振替伝票（コピー）"); }

QString OutputSlipImport::fileName(const QString &date) { return QStringLiteral("振替伝票") + date; }

QString OutputSlipImport::stamp(const QDateTime &moment)
{
    const QTime time = moment.time();
    return QStringLiteral("-%1/%2%3%4R")
        .arg(moment.date().day())
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second());
}

QString OutputSlipImport::copyFolderMissingMessage()
{
    return QStringLiteral("出力された振替伝票（コピー）のフォルダアイテムが見つかりません");
}

OutputSlipImport::Result OutputSlipImport::importForDate(
    const QString &appFolder, const QString &date, int rowCount, int capacity,
    const QDateTime &moment, const std::function<QString(const QString &)> &kamokuNumber)
{
    Result result;
    const QString stamped = fileName(date) + stamp(moment);

    const QString doneFolder = DataPath::resolve(appFolder, doneFolderName());
    const QString copyFolder = DataPath::resolve(appFolder, copyFolderName());
    const QString outputFolder = DataPath::resolve(appFolder, outputFolderName());
    FileOps::makeFolder(doneFolder);
    const bool haveCopyFolder = FileOps::makeFolder(copyFolder);
    FileOps::makeFolder(outputFolder);

    const QString source = DataPath::resolve(outputFolder, fileName(date));
    if (!QFileInfo::exists(source))
        return result;
    QFile file(source);
    if (!QFileInfo(source).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("%1を開けません。\r出力された振替伝票は読み込んでいません。")
                             .arg(quoted(fileName(date)));
        return result;
    }
    const QByteArray bytes = file.readAll();
    const bool readWhole = file.error() == QFileDevice::NoError;
    file.close();
    if (!readWhole) {
        result.message = QStringLiteral("%1を読み込めません。\r出力された振替伝票は読み込んでいません。")
                             .arg(quoted(fileName(date)));
        return result;
    }

    // Everything is checked before the file is copied or moved, so that a
    // refused import leaves it where it is, to be imported later.
    result.lastRow = rowCount;
    ReadRows read = readRows(bytes, MacJapanese::encode(date), kamokuNumber);
    if (rowCount + read.rows.size() > capacity) {
        result.message = QStringLiteral("%1の%2行を加えると伝票が%3行を超えます。")
                             .arg(quoted(fileName(date)))
                             .arg(read.rows.size())
                             .arg(capacity)
            + leftInPlace();
        return result;
    }
    if (!QFileInfo(doneFolder).isDir()) {
        result.message = QStringLiteral("フォルダ%1を作れません。").arg(quoted(doneFolderName()))
            + leftInPlace();
        return result;
    }
    const QString copyTarget = DataPath::resolve(copyFolder, stamped);
    const QString doneTarget = DataPath::resolve(doneFolder, stamped);
    const bool copyTaken = haveCopyFolder && QFileInfo::exists(copyTarget);
    if (copyTaken || QFileInfo::exists(doneTarget)) {
        result.message = QStringLiteral("%1はすでに%2にあります。")
                             .arg(quoted(stamped), quoted(copyTaken ? copyFolderName() : doneFolderName()))
            + leftInPlace();
        return result;
    }

    QStringList remarks;
    if (haveCopyFolder) {
        if (!FileOps::copyFile(source, copyTarget)) {
            result.message = QStringLiteral("%1を%2にコピーできません。")
                                 .arg(quoted(fileName(date)), quoted(copyFolderName()))
                + leftInPlace();
            return result;
        }
    } else {
        remarks.append(copyFolderMissingMessage());
    }
    if (!FileOps::moveFile(source, doneTarget)) {
        if (haveCopyFolder)
            FileOps::removeFile(copyTarget);
        result.message = QStringLiteral("%1を%2に移せません。")
                             .arg(quoted(fileName(date)), quoted(doneFolderName()))
            + leftInPlace();
        return result;
    }

    if (read.cut) {
        remarks.append(QStringLiteral("%1は最後の記録が途中で切れています。\r切れた記録は読み込んでいません。")
                           .arg(quoted(fileName(date))));
    }
    result.rows = std::move(read.rows);
    result.lastRow = rowCount + int(result.rows.size());
    result.imported = true;
    result.message = remarks.join(QLatin1Char('\r'));
    return result;
}
