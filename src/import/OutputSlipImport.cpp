/*
 * Imports a day's slip file from the output folder under the application folder, checking every
 * record and the room left in the slip before any file is touched. readForDate reads and checks
 * the file, copies it into the copy folder, and hands back the rows with a PendingMove: the
 * source, its time-stamped path in the done folder and a SHA-256 digest of the bytes read.
 * moveToDone then moves the file and compares its digest afterwards, and moveBack undoes such a
 * move. importForDate chains the two and drops the rows when the move does not report moved().
 * Messages are Japanese, their lines separated by "\r".
 */
#include "import/OutputSlipImport.h"

#include "platform/DataPath.h"
#include "platform/FileOps.h"
#include "platform/MacJapanese.h"
#include "storage/SlipRecord.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// What reading a file's records gives: the rows dated on the wanted day, or the number of the
// first record that is not well formed.
struct ReadRows
{
    QList<SlipRow> rows;
    // Number (from 1) of the first record that is not well formed; 0 when
    // every record is. rows is then empty.
    int faultyRecord = 0;
    bool cut = false; // that record is cut short by the end of the file
};

// The records are read at 160-byte steps and their length bytes decide their
// shape, as in the month files: whatever a tail holds, the next record starts
// 160 bytes on.
ReadRows readRows(QByteArrayView bytes, QByteArrayView day,
                  const std::function<QString(const QString &)> &accountNumberOf)
{
    ReadRows read;
    int index = 0;
    // record runs to the end of the file, so a short last piece still reaches shapeAt, which
    // decides whether it is cut; only rowAt is handed exactly one record's bytes.
    for (qsizetype at = 0; at < bytes.size(); at += SlipRecord::Size) {
        ++index;
        const QByteArrayView record = bytes.sliced(at);
        const SlipRecord::Shape shape = SlipRecord::shapeAt(record);
        if (shape != SlipRecord::Shape::WellFormed) {
            // One bad record refuses the whole file, so rows already read are dropped; for example
            // a file of 3 records whose second is cut gives faultyRecord 2, cut true and no rows.
            read.rows.clear();
            read.faultyRecord = index;
            read.cut = shape == SlipRecord::Shape::Cut;
            return read;
        }
        // Skipped records still count in index, so faultyRecord numbers records in the file, not
        // rows imported.
        if (!SlipRecord::hasDate(record, day))
            continue;
        // Each row is decoded on its own: a code filled in from a title below
        // must not pass to the next row through shared texts.
        SlipRow row = SlipRecord::rowAt(record.first(SlipRecord::Size));
        // Only numbers left blank in the file are filled from the titles, and only when a lookup
        // was given.
        if (accountNumberOf) {
            if (row.debitNumber.isEmpty())
                row.debitNumber = accountNumberOf(row.debitTitle);
            if (row.creditNumber.isEmpty())
                row.creditNumber = accountNumberOf(row.creditTitle);
        }
        // The row keeps the bytes it came with; in the month file it takes
        // department code "1", as a row keyed here does.
        std::optional<SlipRecord> source = SlipRecord::parse(record);
        source->tail = SlipRecord::Tail::Department;
        source->department = QByteArrayLiteral("1");
        row.source = source->toBytes();
        read.rows.append(row);
    }
    return read;
}

// Kept in PendingMove, and compared after the move with the digest of the moved file.
QByteArray digestOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The digest of the file at path; empty when it cannot be read.
QByteArray digestOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // A file read only in part gives an empty digest, which never equals a SHA-256 digest, so
    // moveToDone takes it for a changed file.
    if (file.error() != QFileDevice::NoError)
        return {};
    return digestOf(bytes);
}

// The name a disk path has for the user: its "/" back from ":", composed.
QString shownName(const QString &diskPath)
{
    return QFileInfo(diskPath)
        .fileName()
        .replace(QLatin1Char(':'), QLatin1Char('/'))
        .normalized(QString::NormalizationForm_C);
}

// Wraps a name in Japanese corner brackets for the messages.
QString quoted(const QString &name) { return QStringLiteral("「%1」").arg(name); }

// The line ending a refusal: the file was not imported and stays in the output folder; it starts
// with "\r" to begin a new line.
QString leftInPlace()
{
    return QStringLiteral("\r読み込まずに%1に残しました。")
        .arg(quoted(OutputSlipImport::outputFolderName()));
}

// A cut record points to another program still writing the file and asks the user to choose the
// date again; any other bad shape says the record is malformed.
QString faultyRecordMessage(const QString &file, const ReadRows &read)
{
    if (read.cut) {
        return QStringLiteral("%1は%2件目の記録の途中で終わっています。\r"
                              "ほかのプログラムがまだ書き込んでいるのかもしれません。"
                              "しばらくしてから日付を選び直してください。")
                   .arg(quoted(file))
                   .arg(read.faultyRecord)
            + leftInPlace();
    }
    return QStringLiteral("%1の%2件目の記録は正しい形をしていません。")
               .arg(quoted(file))
               .arg(read.faultyRecord)
        + leftInPlace();
}

// The line saying that name still lies in folder after a failed move.
QString remainsIn(const QString &name, const QString &folder)
{
    return QStringLiteral("\r%1は%2に残っています。").arg(quoted(name), quoted(folder));
}

} // namespace

QString OutputSlipImport::outputFolderName() { return QStringLiteral("出力された振替伝票"); }

QString OutputSlipImport::doneFolderName() { return QStringLiteral("出力された振替伝票（済）"); }

QString OutputSlipImport::copyFolderName() { return QStringLiteral("出力された振替伝票（コピー）"); }

// The file of a date in the output folder, and the start of its stamped name in the copy and done
// folders.
QString OutputSlipImport::fileName(const QString &date) { return QStringLiteral("振替伝票") + date; }

// Numbers are not padded: the 5th at 9:07:03 gives "-5/973R".
QString OutputSlipImport::stamp(const QDateTime &moment)
{
    const QTime time = moment.time();
    return QStringLiteral("-%1/%2%3%4R")
        .arg(moment.date().day())
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second());
}

// Shown when the copy folder cannot be made, while the import still goes ahead.
QString OutputSlipImport::copyFolderMissingMessage()
{
    return QStringLiteral("出力された振替伝票（コピー）のフォルダアイテムが見つかりません");
}

OutputSlipImport::Result OutputSlipImport::readForDate(
    const QString &appFolder, const QString &date, int rowCount, int capacity,
    const QDateTime &moment, const std::function<QString(const QString &)> &accountNumberOf)
{
    Result result;
    const QString stamped = fileName(date) + stamp(moment);

    const QString doneFolder = DataPath::resolve(appFolder, doneFolderName());
    const QString copyFolder = DataPath::resolve(appFolder, copyFolderName());
    const QString outputFolder = DataPath::resolve(appFolder, outputFolderName());
    // Each folder is made when missing; the done folder is checked later, before anything is
    // copied, and a missing copy folder only skips the copy.
    FileOps::makeFolder(doneFolder);
    const bool haveCopyFolder = FileOps::makeFolder(copyFolder);
    FileOps::makeFolder(outputFolder);
    // Listing the folder needs read and search permission, so both are asked of the system.
    if (!QFileInfo(outputFolder).isDir()
        || ::access(QFile::encodeName(outputFolder).constData(), R_OK | X_OK) != 0) {
        result.folderUnreadable = true;
        result.message = QStringLiteral("出力された振替伝票のフォルダ%1を読めません。\r"
                                        "そこにある伝票は取り込んでいません。")
                             .arg(quoted(outputFolderName()));
        return result;
    }

    const QString source = DataPath::resolve(outputFolder, fileName(date));
    // No file for the date is no error: nothing imported and no message.
    if (!QFileInfo::exists(source))
        return result;
    QFile file(source);
    if (!QFileInfo(source).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("%1を開けません。\r出力された振替伝票は読み込んでいません。")
                             .arg(quoted(fileName(date)));
        return result;
    }
    const QByteArray bytes = file.readAll();
    // A read that fails part way refuses the file rather than importing what was read.
    const bool readWhole = file.error() == QFileDevice::NoError;
    file.close();
    if (!readWhole) {
        result.message = QStringLiteral("%1を読み込めません。\r出力された振替伝票は読み込んでいません。")
                             .arg(quoted(fileName(date)));
        return result;
    }

    // Everything is checked before the file is copied, so that a refused
    // import leaves it where it is, to be imported later.
    result.lastRow = rowCount;
    // Record dates are compared as stored bytes, so the date is encoded to MacJapanese first.
    ReadRows read = readRows(bytes, MacJapanese::encode(date), accountNumberOf);
    if (read.faultyRecord > 0) {
        result.message = faultyRecordMessage(fileName(date), read);
        return result;
    }
    // For example 20 rows already in the slip, 5 in the file and capacity 24 gives 25, which is
    // refused.
    if (rowCount + read.rows.size() > capacity) {
        result.message = QStringLiteral("%1の%2行を加えると伝票が%3行を超えます。")
                             .arg(quoted(fileName(date)))
                             .arg(read.rows.size())
                             .arg(capacity)
            + leftInPlace();
        return result;
    }
    // The file is moved here after the import, so the import is refused while the folder is
    // missing.
    if (!QFileInfo(doneFolder).isDir()) {
        result.message = QStringLiteral("フォルダ%1を作れません。").arg(quoted(doneFolderName()))
            + leftInPlace();
        return result;
    }
    const QString copyTarget = DataPath::resolve(copyFolder, stamped);
    const QString doneTarget = DataPath::resolve(doneFolder, stamped);
    // A stamped name already used in either folder refuses the import rather than overwrite the
    // earlier copy.
    const bool copyTaken = haveCopyFolder && QFileInfo::exists(copyTarget);
    if (copyTaken || QFileInfo::exists(doneTarget)) {
        result.message = QStringLiteral("%1はすでに%2にあります。")
                             .arg(quoted(stamped), quoted(copyTaken ? copyFolderName() : doneFolderName()))
            + leftInPlace();
        return result;
    }

    // The copy is made before the rows are returned; a failed copy refuses the import.
    if (haveCopyFolder) {
        if (!FileOps::copyFile(source, copyTarget)) {
            result.message = QStringLiteral("%1を%2にコピーできません。")
                                 .arg(quoted(fileName(date)), quoted(copyFolderName()))
                + leftInPlace();
            return result;
        }
    } else {
        result.message = copyFolderMissingMessage();
    }

    // The file itself is not moved here: pending holds where it goes and the digest of the bytes
    // read.
    result.rows = std::move(read.rows);
    result.lastRow = rowCount + int(result.rows.size());
    result.imported = true;
    result.pending = {source, doneTarget, digestOf(bytes)};
    return result;
}

OutputSlipImport::MoveResult OutputSlipImport::moveToDone(const PendingMove &pending)
{
    // An empty pending has nothing to move and counts as moved.
    if (pending.isEmpty())
        return {MoveStatus::Moved, {}};
    const QString name = shownName(pending.source);
    const QString stamped = shownName(pending.destination);
    const auto missing = [&name] {
        return MoveResult{MoveStatus::Missing,
                          QStringLiteral("%1が%2に見つかりません。\r読み込んだ後で移されたか削除されています。")
                              .arg(quoted(name), quoted(outputFolderName()))};
    };
    if (!FileOps::exists(pending.source))
        return missing();

    // A failed move is judged by where the file ends up: gone from the source and present at the
    // destination means moved but unconfirmed; gone from both means missing; a destination already
    // taken leaves the file in place.
    if (!FileOps::moveFile(pending.source, pending.destination)) {
        const bool atSource = FileOps::exists(pending.source);
        if (!atSource && FileOps::exists(pending.destination)) {
            return {MoveStatus::Failed,
                    QStringLiteral("%1を%2に%3として移しましたが、ディスクへの書き込みを確かめられません。")
                        .arg(quoted(name), quoted(doneFolderName()), quoted(stamped))};
        }
        if (!atSource)
            return missing();
        if (FileOps::exists(pending.destination)) {
            return {MoveStatus::Failed, QStringLiteral("%1はすでに%2にあります。")
                                                .arg(quoted(stamped), quoted(doneFolderName()))
                                            + remainsIn(name, outputFolderName())};
        }
        return {MoveStatus::Failed,
                QStringLiteral("%1を%2に移せません。").arg(quoted(name), quoted(doneFolderName()))
                    + remainsIn(name, outputFolderName())};
    }

    // Checked after the move, so that a write the other program makes up to
    // the rename is seen: records it added after the read would otherwise go
    // into the done folder without ever being imported.
    if (pending.digest.isEmpty() || digestOfFile(pending.destination) == pending.digest)
        return {MoveStatus::Moved, {}};
    const QString changed = QStringLiteral("%1は読み込んだ後で書き換えられています。").arg(quoted(name));
    // A changed file is moved back so it can be imported again; should that fail it stays in the
    // done folder under its stamped name, reported as Failed.
    if (!FileOps::moveFile(pending.destination, pending.source)) {
        return {MoveStatus::Failed, changed
                    + QStringLiteral("\r%1に戻せないため、%2に%3として置いてあります。")
                          .arg(quoted(outputFolderName()), quoted(doneFolderName()), quoted(stamped))};
    }
    return {MoveStatus::Changed,
            changed + QStringLiteral("\r%1には移さず、%2に残しました。")
                          .arg(quoted(doneFolderName()), quoted(outputFolderName()))};
}

// Moves the file from the done folder back to the output folder, with the checks of moveToDone
// mirrored and no digest comparison.
OutputSlipImport::MoveResult OutputSlipImport::moveBack(const PendingMove &pending)
{
    if (pending.isEmpty())
        return {MoveStatus::Moved, {}};
    const QString name = shownName(pending.source);
    const QString stamped = shownName(pending.destination);
    const auto missing = [&stamped] {
        return MoveResult{MoveStatus::Missing, QStringLiteral("%1が%2に見つかりません。")
                                                   .arg(quoted(stamped), quoted(doneFolderName()))};
    };
    if (!FileOps::exists(pending.destination))
        return missing();

    if (!FileOps::moveFile(pending.destination, pending.source)) {
        const bool atDestination = FileOps::exists(pending.destination);
        if (!atDestination && FileOps::exists(pending.source)) {
            return {MoveStatus::Failed,
                    QStringLiteral("%1を%2に%3として戻しましたが、ディスクへの書き込みを確かめられません。")
                        .arg(quoted(stamped), quoted(outputFolderName()), quoted(name))};
        }
        if (!atDestination)
            return missing();
        if (FileOps::exists(pending.source)) {
            return {MoveStatus::Failed, QStringLiteral("%1にはすでに%2があるため、%3を戻せません。")
                                                .arg(quoted(outputFolderName()), quoted(name), quoted(stamped))
                                            + remainsIn(stamped, doneFolderName())};
        }
        return {MoveStatus::Failed,
                QStringLiteral("%1を%2に戻せません。").arg(quoted(stamped), quoted(outputFolderName()))
                    + remainsIn(stamped, doneFolderName())};
    }
    return {MoveStatus::Moved, {}};
}

OutputSlipImport::Result OutputSlipImport::importForDate(
    const QString &appFolder, const QString &date, int rowCount, int capacity,
    const QDateTime &moment, const std::function<QString(const QString &)> &accountNumberOf)
{
    Result result = readForDate(appFolder, date, rowCount, capacity, moment, accountNumberOf);
    if (!result.imported)
        return result;
    const MoveResult move = moveToDone(result.pending);
    // The move has been tried, so nothing is left pending for the caller.
    result.pending = {};
    if (move.moved())
        return result;
    // Rows are dropped when the file was not moved, so the grid takes none from a file that stays
    // to be imported again.
    result.rows.clear();
    result.lastRow = rowCount;
    result.imported = false;
    QStringList messages{result.message, move.message};
    // Empty messages are removed so the joined text has no blank line, for example when only the
    // move failed.
    messages.removeAll(QString());
    result.message = messages.join(QLatin1Char('\r'));
    return result;
}
