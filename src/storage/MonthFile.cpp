#include "storage/MonthFile.h"

#include "text/Format.h"
#include "platform/DataPath.h"
#include "platform/FileErrors.h"
#include "platform/AtomicReplace.h"
#include "platform/FileOps.h"
#include "platform/MacJapanese.h"
#include "slip/SlipLayout.h"
#include "storage/MonthHistory.h"
#include "storage/SlipRecord.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QVarLengthArray>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kNotSaved = QStringLiteral("伝票は保存されていません。");
const QString kNotRestored = QStringLiteral("以前の状態には戻していません。");

QString quoted(const QString &name) { return QStringLiteral("「%1」").arg(name); }

QString readReason(int error) { return FileErrors::reason(error, FileErrors::Access::Read); }
QString writeReason(int error) { return FileErrors::reason(error, FileErrors::Access::Write); }

// The disk path of the ":"-separated names of each of relatives under base,
// as they are written, without looking any of them up: the path
// DataPath::resolve gives when every entry exists under its name as written.
QString writtenPath(const QString &base, std::initializer_list<QString> relatives)
{
    QString path = base;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    for (const QString &relative : relatives) {
        for (const QString &name : relative.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            if (!path.endsWith(QLatin1Char('/')))
                path += QLatin1Char('/');
            path += DataPath::diskName(name);
        }
    }
    return path;
}

// A descriptor to read path from, or -1 with *error set.
int openForReading(const QString &path, int *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        *error = errno;
    return fd;
}

// The whole file open at fd in one buffer; closes fd. A file that grows while
// it is read is read to its new end. extraCapacity bytes are reserved after
// the content for the caller to append. False, with *error set, when the file
// cannot be read (EISDIR for a folder).
bool readWholeFile(int fd, QByteArray *content, int *error, qsizetype extraCapacity = 0)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return false;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size) + 1 + extraCapacity);
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    bytes.truncate(filled);
    *content = std::move(bytes);
    return true;
}

enum class ReadStatus { Read, Missing, Failed };

ReadStatus readWholeFile(const QString &path, QByteArray *content, int *error,
                         qsizetype extraCapacity = 0)
{
    const int fd = openForReading(path, error);
    if (fd < 0)
        return *error == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    return readWholeFile(fd, content, error, extraCapacity) ? ReadStatus::Read : ReadStatus::Failed;
}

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
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString free = base + QStringLiteral("）");
    for (int n = 2; FileOps::exists(yearFolder + QLatin1Char('/') + free); ++n)
        free = base + QStringLiteral(" %1）").arg(n);
    return free;
}

QString cutMessage(const QString &file, int record)
{
    return QStringLiteral("%1は%2件目の記録の途中で終わっています。")
        .arg(quoted(file))
        .arg(record);
}

QString malformedMessage(const QString &file, int record)
{
    return QStringLiteral("%1の%2件目の記録は正しい形をしていません。")
        .arg(quoted(file))
        .arg(record);
}

// notDone is what the failure means for the user: kNotSaved or kNotRestored.
QString replaceFailureMessage(const AtomicReplace::Outcome &outcome, const QString &file, const QString &notDone)
{
    using AtomicReplace::Stage;
    const QString buffer = quoted(MonthFile::bufferFileName());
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

// A buffer file left by a save that never finished may hold the only copy of
// a month: it is renamed aside, never written over. False, with *refusal,
// when it cannot be; *note tells the user where it went.
bool setLeftoverBufferAside(const MonthFile::Paths &where, const QString &notDone, QString *note, QString *refusal)
{
    if (!QFileInfo(where.bufferFile).isFile())
        return true;
    const QString keptName = asideName(where.yearFolder, MonthFile::bufferFileName(), QStringLiteral("残り"));
    QString moveError;
    if (!FileOps::moveFile(where.bufferFile, where.yearFolder + QLatin1Char('/') + keptName, &moveError)) {
        *refusal = QStringLiteral("前回の保存で残った%1を別の名前で残せません。\r%2\r%3")
                       .arg(quoted(MonthFile::bufferFileName()), moveError, notDone);
        return false;
    }
    *note = QStringLiteral("前回の保存で残った%1を%2として残しました。\r"
                           "中に必要な記録がないか確かめてください。")
                .arg(quoted(MonthFile::bufferFileName()), quoted(keptName));
    return true;
}

// How content takes the slip file's place.
struct Replacement
{
    QString appFolder;
    QString date;
    MonthFile::Paths where;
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
    const QString file = MonthFile::slipFileName(replacement.date);
    MonthHistory::Kept kept;
    AtomicReplace::Step together;
    together.run = [&]() -> QString {
        if (!replacement.unchanged) {
            kept = MonthHistory::keep(replacement.appFolder, replacement.date, replacement.where.slipFile);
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
        MonthHistory::prune(replacement.appFolder, replacement.date, kept.path);
    return result;
}

} // namespace

QString MonthFile::dataFolderName() { return QStringLiteral("振替伝票データ"); }

QString MonthFile::bufferFileName() { return QStringLiteral("振伝バッファ"); }

QString MonthFile::slipFileName(const QString &date)
{
    return QStringLiteral("振伝") + date.left(7);
}

MonthFile::Paths MonthFile::paths(const QString &appFolder, const QString &date)
{
    Paths paths;
    paths.dataFolder = DataPath::resolve(appFolder, dataFolderName());
    paths.yearFolder = DataPath::resolve(paths.dataFolder, date.section(QLatin1Char('/'), 0, 0));
    paths.slipFile = DataPath::resolve(paths.yearFolder, slipFileName(date));
    paths.bufferFile = DataPath::resolve(paths.yearFolder, bufferFileName());
    return paths;
}

MonthFile::SaveResult MonthFile::save(const QString &appFolder, const QString &date,
                                    const QList<SlipRow> &rows,
                                    const std::function<QString(const QString &)> &accountNumberOf,
                                    const SaveOptions &options)
{
    const auto &progress = options.progress;
    const QString file = slipFileName(date);
    const QString year = date.section(QLatin1Char('/'), 0, 0);
    const Paths where = paths(appFolder, date);
    if (!FileOps::makeFolder(where.dataFolder) || !FileOps::makeFolder(where.yearFolder)) {
        return refused(QStringLiteral("フォルダ%1を作れません。\r%2")
                           .arg(quoted(dataFolderName() + QLatin1Char(':') + year), kNotSaved));
    }

    // The new content is built in the buffer the old one is read into: the
    // records carried over move forward over the dropped ones, and the rows
    // are appended behind them.
    QByteArray content;
    int error = 0;
    const qsizetype rowsSize = rows.size() * SlipRecord::Size;
    const ReadStatus read = readWholeFile(where.slipFile, &content, &error, rowsSize);
    if (read == ReadStatus::Missing)
        content.reserve(rowsSize);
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

    const int totalSteps = int(content.size() / SlipRecord::Size) + int(rows.size());
    int stepsDone = 0;
    const auto step = [&] {
        ++stepsDone;
        if (progress)
            progress(stepsDone, totalSteps);
    };
    const QString keepsFile = QStringLiteral("\rファイルを守るため、伝票は保存していません。");
    const QByteArray day = Format::rightJustifiedBytes(date, SlipRecord::DateWidth);
    // A save that changes nothing keeps no generation. Without a copy of the
    // old content, which would cost as much as the save: the content is the
    // same when every record carried over stays in its place as it was and the
    // date's records, all behind them, are written again as they were.
    bool sameContent = read == ReadStatus::Read;
    QByteArray oldRecordsOfDate;
    qsizetype kept = 0;
    int carried = 0;
    int dropped = 0;
    int damagedRecords = 0;
    int index = 0;
    char *data = content.data();
    for (qsizetype at = 0; at < content.size(); at += SlipRecord::Size) {
        ++index;
        const QByteArrayView record = QByteArrayView(content).sliced(at);
        const SlipRecord::Shape shape = SlipRecord::shapeAt(record);
        if (shape != SlipRecord::Shape::WellFormed) {
            if (!options.setDamagedFileAside) {
                SaveResult damaged = refused(
                    (shape == SlipRecord::Shape::Cut ? cutMessage(file, index) : malformedMessage(file, index))
                    + keepsFile);
                damaged.damagedFile = true;
                return damaged;
            }
            // The damaged file is kept aside whole; the new one holds what can be read.
            sameContent = false;
            ++damagedRecords;
            step();
            continue;
        }
        if (SlipRecord::hasDate(record, day)) {
            ++dropped;
            if (sameContent && dropped <= MaxRows)
                oldRecordsOfDate.append(record.first(SlipRecord::Size));
        } else {
            if (kept != at) {
                std::memmove(data + kept, data + at, SlipRecord::Size);
                sameContent = false;
            }
            if (SlipRecord::fixTail(data + kept))
                sameContent = false;
            kept += SlipRecord::Size;
            ++carried;
        }
        step();
    }
    content.truncate(kept);
    if (dropped > MaxRows) {
        return refused(QStringLiteral("%1には%2の記録が%3件あり、伝票の%4行を超えています。\r"
                                      "記録を失わないため、伝票は保存していません。")
                           .arg(quoted(file), date)
                           .arg(dropped)
                           .arg(MaxRows));
    }

    int added = 0;
    int rowNumber = 0;
    for (const SlipRow &row : rows) {
        step();
        ++rowNumber;
        if (SlipLayout::isBlank(row.description))
            continue;
        SlipRow numbered = row;
        if (accountNumberOf) {
            numbered.debitNumber = accountNumberOf(row.debitTitle);
            numbered.creditNumber = accountNumberOf(row.creditTitle);
        }
        QString tooWide;
        SlipRecord::fromRow(date, numbered, &tooWide).appendTo(content);
        if (!tooWide.isEmpty()) {
            return refused(QStringLiteral("%1行目の%2が長すぎて、%3に入りきりません。\r%4")
                               .arg(rowNumber)
                               .arg(tooWide, quoted(file), kNotSaved));
        }
        ++added;
    }
    if (carried + added > MaxRecords) {
        return refused(QStringLiteral("保存すると%1の記録が%2件になり、1か月の上限%3件を超えます。\r%4")
                           .arg(quoted(file))
                           .arg(carried + added)
                           .arg(MaxRecords)
                           .arg(kNotSaved));
    }

    QString note;
    QString refusal;
    if (!setLeftoverBufferAside(where, kNotSaved, &note, &refusal))
        return refused(refusal);

    if (damagedRecords > 0) {
        const QString onDisk = QString(file).replace(QLatin1Char('/'), QLatin1Char(':'));
        const QString keptAside = asideName(where.yearFolder, onDisk, QStringLiteral("破損"));
        QString copyError;
        if (!FileOps::copyFile(where.slipFile, where.yearFolder + QLatin1Char('/') + keptAside, &copyError)) {
            return refused(QStringLiteral("壊れた%1を%2として残せません。\r%3\r%4")
                               .arg(quoted(file), quoted(keptAside), copyError, kNotSaved));
        }
        const QString aside = QStringLiteral("壊れた%1を%2としてそのまま残し、読めなかった%3件の記録を除いて保存しました。")
                                  .arg(quoted(file), quoted(keptAside))
                                  .arg(damagedRecords);
        note = note.isEmpty() ? aside : note + QChar(13) + aside;
    }

    Replacement replacement;
    replacement.appFolder = appFolder;
    replacement.date = date;
    replacement.where = where;
    replacement.unchanged = sameContent && QByteArrayView(content).sliced(kept) == oldRecordsOfDate;
    replacement.content = std::move(content);
    replacement.notDone = kNotSaved;
    replacement.note = note;
    return replaceKeepingHistory(replacement, options);
}

MonthFile::SaveResult MonthFile::restore(const QString &appFolder, const QString &date, const QString &source)
{
    const QString file = slipFileName(date);
    const QString year = date.section(QLatin1Char('/'), 0, 0);
    Replacement replacement;
    int error = 0;
    if (readWholeFile(source, &replacement.content, &error) != ReadStatus::Read) {
        const QString name = QFileInfo(source).fileName().replace(QLatin1Char(':'), QLatin1Char('/'));
        return refused(QStringLiteral("%1を読み込めません（%2）。\r%3")
                           .arg(quoted(name), readReason(error), kNotRestored));
    }
    const Paths where = paths(appFolder, date);
    if (!FileOps::makeFolder(where.dataFolder) || !FileOps::makeFolder(where.yearFolder)) {
        return refused(QStringLiteral("フォルダ%1を作れません。\r%2")
                           .arg(quoted(dataFolderName() + QLatin1Char(':') + year), kNotRestored));
    }
    QByteArray current;
    const ReadStatus read = readWholeFile(where.slipFile, &current, &error);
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
    replacement.date = date;
    replacement.where = where;
    replacement.unchanged = read == ReadStatus::Read && current == replacement.content;
    replacement.historyRequired = true;
    replacement.notDone = kNotRestored;
    return replaceKeepingHistory(replacement, {});
}

MonthFile::LoadResult MonthFile::load(const QString &appFolder, const QString &date)
{
    LoadResult result;
    const QString file = slipFileName(date);
    const QString year = date.section(QLatin1Char('/'), 0, 0);

    // A file found where its names lead as written lies in existing folders,
    // and looking the names up would choose that same path: only a file that
    // cannot be opened there costs the look-ups and the folders.
    int error = 0;
    int fd = openForReading(writtenPath(appFolder, {dataFolderName(), year, file}), &error);
    if (fd < 0) {
        const QString dataFolder = DataPath::resolve(appFolder, dataFolderName());
        FileOps::makeFolder(dataFolder);
        const QString yearFolder = DataPath::resolve(dataFolder, year);
        FileOps::makeFolder(yearFolder);
        fd = openForReading(DataPath::resolve(yearFolder, file), &error);
        if (fd < 0 && error == ENOENT)
            return result;
    }
    result.fileExists = true;
    QByteArray bytes;
    if (fd < 0 || !readWholeFile(fd, &bytes, &error)) {
        result.damaged = true;
        result.message = QStringLiteral("%1を読み込めません（%2）。").arg(quoted(file), readReason(error));
        return result;
    }

    // The records are examined first and decoded after, so that the rows are
    // made in a list of their final size.
    const QByteArray day = Format::rightJustifiedBytes(date, SlipRecord::DateWidth);
    QVarLengthArray<qsizetype, MaxRows> ofDate;
    int index = 0;
    for (qsizetype at = 0; at < bytes.size(); at += SlipRecord::Size) {
        ++index;
        const QByteArrayView record = QByteArrayView(bytes).sliced(at);
        const SlipRecord::Shape shape = SlipRecord::shapeAt(record);
        if (shape == SlipRecord::Shape::WellFormed) {
            if (SlipRecord::hasDate(record, day))
                ofDate.append(at);
            continue;
        }
        // Records stay 160 bytes apart, so the next one is still found after
        // a damaged one; the first fault is the one reported.
        if (!result.damaged) {
            result.damaged = true;
            result.message = (shape == SlipRecord::Shape::Cut ? cutMessage(file, index)
                                                              : malformedMessage(file, index))
                + QStringLiteral("\r読めた記録だけを読み込みました。この月の伝票は保存できません。");
        }
    }

    result.rows.reserve(ofDate.size());
    QByteArrayView previous;
    for (const qsizetype at : ofDate) {
        const QByteArrayView record = QByteArrayView(bytes).sliced(at, SlipRecord::Size);
        const SlipRow *previousRow = result.rows.isEmpty() ? nullptr : &result.rows.constLast();
        result.rows.append(SlipRecord::rowAt(record, previous, previousRow));
        result.rows.last().source = record.toByteArray();
        previous = record;
    }
    return result;
}

MonthFile::MonthContent MonthFile::readMonth(const QString &appFolder, const QString &date,
                                             const std::function<bool(QByteArrayView record)> &keep)
{
    return readFile(paths(appFolder, date).slipFile, slipFileName(date), keep);
}

MonthFile::MonthContent MonthFile::readFile(const QString &path, const QString &file,
                                            const std::function<bool(QByteArrayView record)> &keep)
{
    MonthContent result;
    int error = 0;
    QByteArray bytes;
    const ReadStatus read = readWholeFile(path, &bytes, &error);
    if (read == ReadStatus::Missing)
        return result;
    result.fileExists = true;
    if (read == ReadStatus::Failed) {
        result.damaged = true;
        result.message = QStringLiteral("%1を読み込めません（%2）。").arg(quoted(file), readReason(error));
        return result;
    }

    // Keyed by the date's bytes as stored, each with its decoded text.
    struct DateRows
    {
        QString date;
        int rows = 0;
    };
    QHash<QByteArray, DateRows> rowsOfDate;
    // Room for every record even with a filter: the pages of a large block
    // that no record fills are never touched, and growing the list as it
    // fills would copy it again and again.
    result.records.reserve(bytes.size() / SlipRecord::Size);
    QByteArrayView previous;
    int index = 0;
    for (qsizetype at = 0; at < bytes.size(); at += SlipRecord::Size) {
        ++index;
        const QByteArrayView record = QByteArrayView(bytes).sliced(at);
        const SlipRecord::Shape shape = SlipRecord::shapeAt(record);
        if (shape != SlipRecord::Shape::WellFormed) {
            if (!result.damaged) {
                result.damaged = true;
                result.message = shape == SlipRecord::Shape::Cut ? cutMessage(file, index)
                                                                 : malformedMessage(file, index);
            }
            previous = {};
            continue;
        }
        const QByteArrayView whole = record.first(SlipRecord::Size);
        // A month holds a few dozen dates: the key is copied and the date
        // decoded once for each, not once for each record.
        const QByteArray day = QByteArray::fromRawData(whole.data() + 1, SlipRecord::DateWidth);
        auto ofDate = rowsOfDate.find(day);
        if (ofDate == rowsOfDate.end())
            ofDate = rowsOfDate.insert(QByteArray(day.constData(), day.size()),
                                       {MacJapanese::decode(day).trimmed(), 0});
        const int rowNumber = ++ofDate->rows;
        if (keep && !keep(whole))
            continue;
        const SlipRow *previousRow = result.records.isEmpty() ? nullptr : &result.records.constLast().row;
        DatedRow dated{ofDate->date, rowNumber, SlipRecord::rowAt(whole, previous, previousRow)};
        dated.row.source = whole.toByteArray();
        result.records.append(std::move(dated));
        previous = whole;
    }
    return result;
}
