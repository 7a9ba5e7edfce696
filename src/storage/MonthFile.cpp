#include "storage/MonthFile.h"

#include "platform/AtomicReplace.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/FileErrors.h"
#include "platform/FileOps.h"
#include "storage/MonthFileNames.h"
#include "storage/MonthHistory.h"
#include "storage/SlipRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace {

const QString kNotSaved = QStringLiteral("伝票は保存されていません。");
const QString kNotRestored = QStringLiteral("以前の状態には戻していません。");

QString quoted(const QString &name) { return QStringLiteral("「%1」").arg(name); }

QString readReason(int error) { return FileErrors::reason(error, FileErrors::Access::Read); }
QString writeReason(int error) { return FileErrors::reason(error, FileErrors::Access::Write); }

// Whole records, so that none is cut between two blocks of a load; few
// enough reads for a month (each read costs as much as copying tens of
// kilobytes), and a block small enough to stay in the processor's cache
// while its records are looked at.
constexpr qsizetype kLoadBlockSize = 2048 * SlipRecord::Size;

using FileOps::ReadStatus;
using MonthFileNames::Paths;

MonthFile::SaveResult refused(const QString &message)
{
    MonthFile::SaveResult result;
    result.message = message;
    return result;
}

// A free name in yearFolder for a file kept aside: name, then what it is and
// the moment in full-width brackets, numbered when that is taken.
QString asideName(const QString &yearFolder, const QString &name, const QString &what)
{
    const QString base = name + QStringLiteral("（") + what + QLatin1Char(' ')
        + Clock::now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString free = base + QStringLiteral("）");
    for (int n = 2; FileOps::exists(yearFolder + QLatin1Char('/') + free); ++n)
        free = base + QStringLiteral(" %1）").arg(n);
    return free;
}

// notDone is what the failure means for the user: kNotSaved or kNotRestored.
QString replaceFailureMessage(const AtomicReplace::Outcome &outcome, const QString &file, const QString &notDone)
{
    using AtomicReplace::Stage;
    const QString buffer = quoted(MonthFileNames::bufferFileName());
    const QString unchanged = QStringLiteral("%1は元のままです。").arg(quoted(file));
    switch (outcome.stage) {
    case Stage::WriteBuffer:
        return QStringLiteral("%1に書き込めません（%2）。\r%3%4")
            .arg(buffer, writeReason(outcome.error), unchanged, notDone);
    case Stage::Step:
        return outcome.stepMessage + QStringLiteral("\r%1%2").arg(unchanged, notDone);
    case Stage::Rename:
        return QStringLiteral("%1を%2に置き換えられません（%3）。\r%4%5")
            .arg(buffer, quoted(file), writeReason(outcome.error), unchanged, notDone);
    case Stage::SyncFolder:
        return QStringLiteral("%1を書き換えましたが、ディスクへの書き込みを確かめられません（%2）。\r"
                              "もう一度保存してください。")
            .arg(quoted(file), writeReason(outcome.error));
    case Stage::None:
        break;
    }
    return {};
}

// A month file that is a symbolic link (a user's backup or sync scheme) is
// replaced where the link points, in the target's own folder, so that the
// link stays a link and the kept generation is the target's content.
Paths followingLink(Paths where)
{
    const QFileInfo slip(where.slipFile);
    if (!slip.isSymLink())
        return where;
    const QString target = slip.exists() ? slip.canonicalFilePath() : slip.symLinkTarget();
    if (target.isEmpty())
        return where;
    where.slipFile = target;
    where.yearFolder = QFileInfo(target).absolutePath();
    where.bufferFile = where.yearFolder + QLatin1Char('/') + MonthFileNames::bufferFileName();
    return where;
}

// The file at path exists, reads whole, and holds only well-formed records.
bool isWholeMonth(const QString &path)
{
    QByteArray content;
    int error = 0;
    return FileOps::readWhole(path, &content, &error) == ReadStatus::Read
        && !MonthRecords::scan(content, [](QByteArrayView) { return false; }).fault.found();
}

// A buffer file left by a save that never finished is this program's own
// unfinished write, and goes, while the slip file beside it is whole. Where
// that file is missing or damaged, the buffer may hold the only copy of a
// month (a program that deleted the slip file before renaming its buffer):
// it is renamed aside, never written over. False, with *refusal, when it
// cannot be; *note tells the user where it went.
bool setLeftoverBufferAside(const Paths &where, const QString &notDone, QString *note, QString *refusal)
{
    if (!QFileInfo(where.bufferFile).isFile())
        return true;
    if (isWholeMonth(where.slipFile) && FileOps::removeFile(where.bufferFile))
        return true;
    const QString keptName = asideName(where.yearFolder, MonthFileNames::bufferFileName(), QStringLiteral("残り"));
    QString moveError;
    if (!FileOps::moveFile(where.bufferFile, where.yearFolder + QLatin1Char('/') + keptName, &moveError)) {
        *refusal = QStringLiteral("前回の保存で残った%1を別の名前で残せません。\r%2\r%3")
                       .arg(quoted(MonthFileNames::bufferFileName()), moveError, notDone);
        return false;
    }
    *note = QStringLiteral("前回の保存で残った%1を%2として残しました。\r"
                           "中に必要な記録がないか確かめてください。")
                .arg(quoted(MonthFileNames::bufferFileName()), quoted(keptName));
    return true;
}

// How content takes the slip file's place.
struct Replacement
{
    QString appFolder;
    QDate month;
    Paths where;
    QByteArray content;
    // The slip file holds content already: there is nothing to keep.
    bool unchanged = false;
    // A restore, which refuses when the file it replaces cannot be kept.
    bool historyRequired = false;
    QString notDone;
    QString note;
};

// Replaces the slip file by the content, keeping the old file as a
// generation just before the rename, together with the step of options,
// and pruning the month's generations once the new content is in place.
MonthFile::SaveResult replaceKeepingHistory(const Replacement &replacement, const SlipSaveOptions &options)
{
    const QString file = MonthFileNames::slipFileName(replacement.month);
    MonthHistory::Kept kept;
    AtomicReplace::Step together;
    together.run = [&]() -> QString {
        if (!replacement.unchanged) {
            kept = MonthHistory::keep(replacement.appFolder, replacement.month, replacement.where.slipFile);
            if (!kept.ok && replacement.historyRequired)
                return kept.message + QStringLiteral("\r今の状態を残せないと、戻したあとで元に戻せなくなります。");
        }
        if (options.beforeReplace) {
            const QString refusal = options.beforeReplace();
            if (!refusal.isEmpty()) {
                MonthHistory::discard(kept);
                return refusal;
            }
        }
        return QString();
    };
    together.undo = [&] {
        if (options.afterFailedReplace)
            options.afterFailedReplace();
        MonthHistory::discard(kept);
    };
    const AtomicReplace::Outcome outcome = AtomicReplace::replace(
        replacement.where.slipFile, replacement.where.bufferFile, replacement.content, together);

    MonthFile::SaveResult result;
    result.replaced = outcome.ok() || outcome.stage == AtomicReplace::Stage::SyncFolder;
    result.ok = outcome.ok();
    result.message = replaceFailureMessage(outcome, file, replacement.notDone);
    result.note = replacement.note;
    if (result.replaced && !kept.ok) {
        result.historyProblem = kept.message
            + QStringLiteral("\r伝票は保存しましたが、保存する前の状態を残せなかったので、"
                             "「以前の状態に戻す...」ではその状態に戻せません。"
                             "フォルダ%1に書き込めるか確かめてください。")
                  .arg(quoted(MonthHistory::folderName()));
    }
    // Older generations go only once the new content is safely on disk.
    if (result.ok && !kept.path.isEmpty())
        MonthHistory::prune(replacement.appFolder, replacement.month, kept.path);
    return result;
}

// What the save says when compose refuses the new content of file for the
// slip of date.
MonthFile::SaveResult compositionRefused(const MonthRecords::Composition &composition, const QString &file,
                                         const QDate &date, int maxRecords)
{
    using MonthRecords::Refusal;
    switch (composition.refusal) {
    case Refusal::DamagedRecord: {
        MonthFile::SaveResult damaged = refused(composition.fault.message(file)
                                                + QStringLiteral("\rファイルを守るため、伝票は保存していません。"));
        damaged.damagedFile = true;
        return damaged;
    }
    case Refusal::TooManyRowsOfDate:
        return refused(QStringLiteral("%1には%2の記録が%3件あり、伝票の%4行を超えています。\r"
                                      "記録を失わないため、伝票は保存していません。")
                           .arg(quoted(file), MonthRecords::dateText(date))
                           .arg(composition.count)
                           .arg(MonthRecords::MaxRows));
    case Refusal::FieldTooWide:
        return refused(QStringLiteral("%1行目の%2が長すぎて、%3に入りきりません。\r%4")
                           .arg(composition.row)
                           .arg(composition.field, quoted(file), kNotSaved));
    case Refusal::TooManyRecords:
        return refused(QStringLiteral("保存すると%1の記録が%2件になり、1か月の上限%3件を超えます。\r%4")
                           .arg(quoted(file))
                           .arg(composition.count)
                           .arg(maxRecords)
                           .arg(kNotSaved));
    case Refusal::None:
        break;
    }
    return {};
}

} // namespace

MonthFile::SaveResult MonthFile::save(const QString &appFolder, const QDate &date,
                                    const QList<SlipRow> &rows,
                                    const std::function<QString(const QString &)> &accountNumberOf,
                                    const SaveOptions &options)
{
    const QString file = MonthFileNames::slipFileName(date);
    const QString year = MonthFileNames::yearFolderName(date);
    Paths where = MonthFileNames::paths(appFolder, date);
    if (!FileOps::makeFolder(where.dataFolder) || !FileOps::makeFolder(where.yearFolder)) {
        return refused(QStringLiteral("フォルダ%1を作れません。\r%2")
                           .arg(quoted(MonthFileNames::dataFolderName() + QLatin1Char('/') + year), kNotSaved));
    }
    where = followingLink(where);

    // The old content is read with room for the rows behind it: compose
    // makes the new content in the same buffer.
    QByteArray content;
    int error = 0;
    const ReadStatus read = FileOps::readWhole(where.slipFile, &content, &error, rows.size() * SlipRecord::Size);
    if (read == ReadStatus::Failed) {
        return refused(QStringLiteral("%1を読み込めません（%2）。\r%3")
                           .arg(quoted(file), readReason(error), kNotSaved));
    }
    // A slip file the user may not write (a month closed by making it
    // read-only) is not replaced, though its folder would allow the rename.
    if (read == ReadStatus::Read && ::access(QFile::encodeName(where.slipFile).constData(), W_OK) != 0) {
        return refused(QStringLiteral("%1に書き込めません（%2）。\r%3")
                           .arg(quoted(file), writeReason(errno), kNotSaved));
    }

    if (options.expectedDateRecords) {
        QList<QByteArray> now;
        for (const SlipRow &row : MonthRecords::rowsOfDate(content, date).rows)
            now.append(row.source);
        if (now != *options.expectedDateRecords) {
            return refused(QStringLiteral("%1 の伝票は、この画面に開いたあとで%2の中で変わっています"
                                          "（ほかのところで保存されたか、ファイルが戻されました）。\r"
                                          "上書きするとその行が失われるので、%3\r"
                                          "画面の伝票は残っています。印刷するか書き出して控えを取ってから、"
                                          "カレンダーでこの日付を開き直してください。")
                               .arg(MonthRecords::dateText(date), quoted(file), kNotSaved));
        }
    }

    MonthRecords::ComposeOptions composing;
    composing.progress = options.progress;
    composing.dropDamaged = options.setDamagedFileAside;
    composing.maxRecords = options.maxRecords;
    MonthRecords::Composition composition =
        MonthRecords::compose(std::move(content), date, rows, accountNumberOf, composing);
    if (!composition.ok())
        return compositionRefused(composition, file, date, options.maxRecords);

    QString note;
    QString refusal;
    if (!setLeftoverBufferAside(where, kNotSaved, &note, &refusal))
        return refused(refusal);

    if (composition.damagedRecords > 0) {
        // The damaged file is kept aside whole; the new one holds what can be read.
        const QString keptAside =
            asideName(where.yearFolder, MonthFileNames::slipFileDiskName(date), QStringLiteral("破損"));
        QString copyError;
        if (!FileOps::copyFile(where.slipFile, where.yearFolder + QLatin1Char('/') + keptAside, &copyError)) {
            return refused(QStringLiteral("壊れた%1を%2として残せません。\r%3\r%4")
                               .arg(quoted(file), quoted(keptAside), copyError, kNotSaved));
        }
        const QString aside = QStringLiteral("壊れた%1を%2としてそのまま残し、読めなかった%3件の記録を除いて保存しました。")
                                  .arg(quoted(file), quoted(keptAside))
                                  .arg(composition.damagedRecords);
        note = note.isEmpty() ? aside : note + QChar(13) + aside;
    }

    Replacement replacement;
    replacement.appFolder = appFolder;
    replacement.month = date;
    replacement.where = where;
    // A save that changes nothing keeps no generation.
    replacement.unchanged = read == ReadStatus::Read && composition.unchanged;
    replacement.content = std::move(composition.content);
    replacement.notDone = kNotSaved;
    replacement.note = note;
    return replaceKeepingHistory(replacement, options);
}

MonthFile::SaveResult MonthFile::restore(const QString &appFolder, const QDate &month, const QString &source)
{
    const QString file = MonthFileNames::slipFileName(month);
    const QString year = MonthFileNames::yearFolderName(month);
    Replacement replacement;
    int error = 0;
    if (FileOps::readWhole(source, &replacement.content, &error) != ReadStatus::Read) {
        const QString name = QFileInfo(source).fileName().replace(QLatin1Char(':'), QLatin1Char('/'));
        return refused(QStringLiteral("%1を読み込めません（%2）。\r%3")
                           .arg(quoted(name), readReason(error), kNotRestored));
    }
    Paths where = MonthFileNames::paths(appFolder, month);
    if (!FileOps::makeFolder(where.dataFolder) || !FileOps::makeFolder(where.yearFolder)) {
        return refused(QStringLiteral("フォルダ%1を作れません。\r%2")
                           .arg(quoted(MonthFileNames::dataFolderName() + QLatin1Char('/') + year), kNotRestored));
    }
    where = followingLink(where);
    QByteArray current;
    const ReadStatus read = FileOps::readWhole(where.slipFile, &current, &error);
    if (read == ReadStatus::Failed) {
        return refused(QStringLiteral("%1を読み込めません（%2）。\r%3")
                           .arg(quoted(file), readReason(error), kNotRestored));
    }
    // A month closed by making its file read-only stays closed.
    if (read == ReadStatus::Read && ::access(QFile::encodeName(where.slipFile).constData(), W_OK) != 0) {
        return refused(QStringLiteral("%1に書き込めません（%2）。\r%3")
                           .arg(quoted(file), writeReason(errno), kNotRestored));
    }
    QString refusal;
    if (!setLeftoverBufferAside(where, kNotRestored, &replacement.note, &refusal))
        return refused(refusal);

    replacement.appFolder = appFolder;
    replacement.month = month;
    replacement.where = where;
    replacement.unchanged = read == ReadStatus::Read && current == replacement.content;
    replacement.historyRequired = true;
    replacement.notDone = kNotRestored;
    return replaceKeepingHistory(replacement, {});
}

MonthFile::LoadResult MonthFile::load(const QString &appFolder, const QDate &date)
{
    LoadResult result;
    const QString file = MonthFileNames::slipFileName(date);

    // A file found where its names lead as written lies in existing folders,
    // and looking the names up would choose that same path: only a file that
    // cannot be opened there costs the look-ups and the folders.
    int error = 0;
    int fd = FileOps::openForReading(MonthFileNames::writtenSlipFile(appFolder, date), &error);
    if (fd < 0) {
        const QString dataFolder = DataPath::resolve(appFolder, MonthFileNames::dataFolderName());
        FileOps::makeFolder(dataFolder);
        const QString yearFolder = DataPath::resolve(dataFolder, MonthFileNames::yearFolderName(date));
        FileOps::makeFolder(yearFolder);
        fd = FileOps::openForReading(DataPath::resolve(yearFolder, file), &error);
        if (fd < 0 && error == ENOENT)
            return result;
    }
    result.fileExists = true;
    // The month goes through a buffer small enough to stay in the cache while
    // its records are looked at; only the date's records are kept from it.
    MonthRecords::DateGatherer gatherer(date);
    const auto gather = [&gatherer](QByteArrayView block) { gatherer.add(block); };
    if (fd < 0 || !FileOps::readInBlocks(fd, kLoadBlockSize, gather, &error)) {
        result.damaged = true;
        result.message = QStringLiteral("%1を読み込めません（%2）。").arg(quoted(file), readReason(error));
        return result;
    }

    MonthRecords::DateRows slip = gatherer.take();
    result.rows = std::move(slip.rows);
    if (slip.fault.found()) {
        result.damaged = true;
        result.message = slip.fault.message(file)
            + QStringLiteral("\r読めた記録だけを読み込みました。この月の伝票は保存できません。");
    }
    return result;
}

MonthFile::MonthContent MonthFile::readMonth(const QString &appFolder, const QDate &month,
                                             const std::function<bool(QByteArrayView record)> &keep,
                                             MonthRecords::Sources sources)
{
    MonthContent result;
    const MonthBytes read = readMonthBytes(appFolder, month);
    result.fileExists = read.fileExists;
    if (!read.unreadable.isEmpty()) {
        result.damaged = true;
        result.message = read.unreadable;
        return result;
    }
    MonthRecords::Scan scan = MonthRecords::scan(read.bytes, keep, sources);
    result.records = std::move(scan.records);
    result.damaged = scan.fault.found();
    if (result.damaged)
        result.message = scan.fault.message(MonthFileNames::slipFileName(month));
    return result;
}

MonthFile::MonthBytes MonthFile::readMonthBytes(const QString &appFolder, const QDate &month)
{
    MonthBytes result;
    int error = 0;
    const ReadStatus read =
        FileOps::readWhole(MonthFileNames::paths(appFolder, month).slipFile, &result.bytes, &error);
    if (read == ReadStatus::Missing)
        return result;
    result.fileExists = true;
    if (read == ReadStatus::Failed)
        result.unreadable = QStringLiteral("%1を読み込めません（%2）。")
                                .arg(quoted(MonthFileNames::slipFileName(month)), readReason(error));
    return result;
}

MonthFile::MonthRead MonthFile::readMonthInBlocks(const QString &appFolder, const QDate &month,
                                                  const std::function<void(QByteArrayView block)> &take)
{
    MonthRead result;
    int error = 0;
    const int fd = FileOps::openForReading(MonthFileNames::paths(appFolder, month).slipFile, &error);
    if (fd < 0 && error == ENOENT)
        return result;
    result.fileExists = true;
    if (fd < 0 || !FileOps::readInBlocks(fd, kLoadBlockSize, take, &error))
        result.unreadable = QStringLiteral("%1を読み込めません（%2）。")
                                .arg(quoted(MonthFileNames::slipFileName(month)), readReason(error));
    return result;
}

int MonthFile::removeLeftoverBuffers(const QString &appFolder)
{
    int removed = 0;
    const QString dataFolder = MonthFileNames::paths(appFolder, QDate(2000, 1, 1)).dataFolder;
    const QStringList years = QDir(dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &year : years) {
        const QDir yearFolder(dataFolder + QLatin1Char('/') + year);
        const QStringList files = yearFolder.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : files) {
            if (name.normalized(QString::NormalizationForm_C) != MonthFileNames::bufferFileName())
                continue;
            const QString buffer = yearFolder.filePath(name);
            QByteArray content;
            int error = 0;
            if (FileOps::readWhole(buffer, &content, &error) != ReadStatus::Read)
                continue;
            const MonthRecords::Scan scan = MonthRecords::scan(content);
            // A buffer cut before its first record holds nothing of any month.
            bool obsolete = scan.records.isEmpty();
            if (!obsolete) {
                const QDate month = QDate::fromString(scan.records.first().date, QStringLiteral("yyyy/MM/dd"));
                obsolete = month.isValid() && isWholeMonth(MonthFileNames::paths(appFolder, month).slipFile);
            }
            if (obsolete && FileOps::removeFile(buffer))
                ++removed;
        }
    }
    return removed;
}
