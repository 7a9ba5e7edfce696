#include "storage/MonthHistory.h"

#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/FileErrors.h"
#include "platform/FileOps.h"
#include "storage/MonthFileNames.h"
#include "storage/MonthRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kStampFormat = QStringLiteral("yyyyMMdd-hhmmss");
// Digits a keeping number is padded to; the highest one a name may carry (it
// stays within an int).
constexpr int kNumberDigits = 6;
constexpr int kHighestNumber = 999999999;

QString quoted(const QString &name) { return QStringLiteral("「%1」").arg(name); }

QString readReason(int error) { return FileErrors::reason(error, FileErrors::Access::Read); }
QString writeReason(int error) { return FileErrors::reason(error, FileErrors::Access::Write); }

// The disk name of the month file of month, then a blank: every generation
// of the month starts with it.
QString generationPrefix(const QDate &month)
{
    return MonthFileNames::slipFileDiskName(month) + QLatin1Char(' ');
}

QString historyFolder(const QString &appFolder)
{
    return DataPath::resolve(appFolder, MonthHistory::folderName());
}

// The disk name of a generation of the month of month: numbered, or (number
// 0) in the form from before keeping numbers.
QString generationName(const QDate &month, int number, const QDateTime &keptAt, int sequence)
{
    if (number > 0)
        return generationPrefix(month)
            + QStringLiteral("#%1 ").arg(number, kNumberDigits, 10, QLatin1Char('0'))
            + keptAt.toString(kStampFormat);
    QString name = generationPrefix(month) + keptAt.toString(kStampFormat);
    if (sequence > 1)
        name += QStringLiteral("-%1").arg(sequence);
    return name;
}

// The generation a disk name stands for, given the prefix of its month;
// false when the name is not one of a generation of that month.
bool parseGeneration(const QString &diskName, const QString &prefix, MonthHistory::Generation *generation)
{
    // "#000023 20261213-142530" (a number past six digits has no leading
    // zero), or from before keeping numbers "20261213-142530" with "-2"... for
    // the same second: only the names this program writes, so that name()
    // gives each back as it is.
    static const QRegularExpression stamp(QStringLiteral(
        "^(?:#(\\d{6}|[1-9]\\d{6,8}) (\\d{8}-\\d{6})|(\\d{8}-\\d{6})(?:-([1-9]\\d{0,3}))?)$"));
    const QString name = diskName.normalized(QString::NormalizationForm_C);
    if (!name.startsWith(prefix))
        return false;
    const QRegularExpressionMatch match = stamp.match(QStringView(name).mid(prefix.size()));
    if (!match.hasMatch())
        return false;
    const bool numbered = match.hasCaptured(1);
    if (numbered) {
        generation->number = match.capturedView(1).toInt();
        if (generation->number < 1)
            return false;
        generation->sequence = 1;
    } else {
        generation->number = 0;
        generation->sequence = match.hasCaptured(4) ? match.capturedView(4).toInt() : 1;
    }
    // Read digit by digit: QDateTime's own parser asks the C library for the
    // time zone several times a name, and a save reads every name of its month.
    const QStringView digits = match.capturedView(numbered ? 2 : 3);
    const auto number = [&digits](int from, int count) { return digits.mid(from, count).toInt(); };
    const QDate day(number(0, 4), number(4, 2), number(6, 2));
    const QTime time(number(9, 2), number(11, 2), number(13, 2));
    if (!day.isValid() || !time.isValid())
        return false;
    generation->keptAt = QDateTime(day, time);
    return true;
}

// Most recently kept first: by keeping number (the names from before numbers
// have 0), then by the moment the names show. Date and time are compared
// apart: comparing local QDateTimes asks the C library for the time zone each
// time, which a save's pruning did a hundred times.
bool newerFirst(const MonthHistory::Generation &a, const MonthHistory::Generation &b)
{
    if (a.number != b.number)
        return a.number > b.number;
    const QDate aDate = a.keptAt.date();
    const QDate bDate = b.keptAt.date();
    if (aDate != bDate)
        return aDate > bDate;
    const QTime aTime = a.keptAt.time();
    const QTime bTime = b.keptAt.time();
    if (aTime != bTime)
        return aTime > bTime;
    if (a.sequence != b.sequence)
        return a.sequence > b.sequence;
    // One number twice (two copies of this program kept at once): still one order.
    return a.path > b.path;
}

// Makes the name of the newest entry of folder durable. 0, or the errno.
int syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // A file system with nothing to sync for folders answers EINVAL.
    int error = 0;
    if (::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    ::close(fd);
    return error;
}

// Makes folder, whose parent exists, when it is missing; a new one's name is
// synced in the parent, so that the generations put in it are found after a
// crash. 0, or the errno (ENOTDIR for a file in its place).
int makeFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat info;
    if (::stat(name.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
        return errno;
    if (::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return ENOTDIR;
    return syncFolder(QFileInfo(folder).absolutePath());
}

// The file systems that refuse a hard link where a copy still works.
bool linkUnsupported(int error)
{
    return error == EXDEV || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK
        || error == ENOSYS;
}

} // namespace

QString MonthHistory::folderName() { return QStringLiteral("振替伝票履歴"); }

QString MonthHistory::Generation::name() const
{
    QString shown = generationName(month, number, keptAt, sequence);
    return shown.replace(QLatin1Char(':'), QLatin1Char('/'));
}

QList<MonthHistory::Generation> MonthHistory::generations(const QString &appFolder, const QDate &month)
{
    QList<Generation> found;
    const QString yearFolder = DataPath::resolve(historyFolder(appFolder), MonthFileNames::yearFolderName(month));
    const QString prefix = generationPrefix(month);
    const QStringList entries = QDir(yearFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &entry : entries) {
        Generation generation;
        if (!parseGeneration(entry, prefix, &generation))
            continue;
        generation.month = QDate(month.year(), month.month(), 1);
        generation.path = yearFolder + QLatin1Char('/') + entry;
        found.append(generation);
    }
    std::sort(found.begin(), found.end(), newerFirst);
    return found;
}

QList<QDate> MonthHistory::months(const QString &appFolder)
{
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    static const QRegularExpression month(QStringLiteral("^振伝(\\d{4}):(\\d{2}) "));
    QSet<QDate> found;
    const QDir history(historyFolder(appFolder));
    for (const QString &yearName : history.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (!year.match(yearName).hasMatch())
            continue;
        const QDir folder(history.filePath(yearName));
        for (const QString &entry : folder.entryList(QDir::Files, QDir::NoSort)) {
            const QRegularExpressionMatch match = month.match(entry.normalized(QString::NormalizationForm_C));
            if (!match.hasMatch() || match.captured(1) != yearName)
                continue;
            // A month that no date has ("振伝2001:13") is none this program kept.
            const QDate first(yearName.toInt(), match.captured(2).toInt(), 1);
            // A month counts for the names generations() lists, and for no other.
            Generation generation;
            if (first.isValid() && !found.contains(first) && parseGeneration(entry, generationPrefix(first), &generation))
                found.insert(first);
        }
    }
    QList<QDate> sorted(found.begin(), found.end());
    std::sort(sorted.begin(), sorted.end(), std::greater<QDate>());
    return sorted;
}

MonthHistory::Kept MonthHistory::keep(const QString &appFolder, const QDate &month, const QString &file)
{
    Kept kept;
    const QByteArray source = QFile::encodeName(file);
    struct stat info;
    if (::lstat(source.constData(), &info) != 0 && errno == ENOENT)
        return kept;

    const auto failed = [&kept](const QString &message) {
        kept.ok = false;
        kept.path.clear();
        kept.message = message;
        return kept;
    };
    const QString year = MonthFileNames::yearFolderName(month);
    const QString history = historyFolder(appFolder);
    const QString yearFolder = DataPath::resolve(history, year);
    if (const int error = makeFolder(history))
        return failed(QStringLiteral("フォルダ%1を作れません（%2）。").arg(quoted(folderName()), writeReason(error)));
    const QString shownFolder = quoted(folderName() + QLatin1Char('/') + year);
    if (const int error = makeFolder(yearFolder))
        return failed(QStringLiteral("フォルダ%1を作れません（%2）。").arg(shownFolder, writeReason(error)));

    const QString shownFile = quoted(MonthFileNames::slipFileName(month));
    const QDateTime now = Clock::now();
    int number = 1;
    for (const Generation &generation : generations(appFolder, month))
        number = std::max(number, generation.number + 1);
    // A name taken meanwhile (another copy of this program keeping the same
    // month in the same second) moves on to the next number.
    for (;; ++number) {
        if (number > kHighestNumber)
            return failed(QStringLiteral("%1をフォルダ%2に残せません（%3）。").arg(shownFile, shownFolder, writeReason(EEXIST)));
        const QString path = yearFolder + QLatin1Char('/') + generationName(month, number, now, 1);
        const QByteArray target = QFile::encodeName(path);
        if (::link(source.constData(), target.constData()) == 0) {
            kept.path = path;
            break;
        }
        const int error = errno;
        if (error == EEXIST)
            continue;
        if (!linkUnsupported(error))
            return failed(QStringLiteral("%1をフォルダ%2に残せません（%3）。").arg(shownFile, shownFolder, writeReason(error)));
        if (FileOps::exists(path))
            continue;
        QString copyError;
        if (!FileOps::copyFile(file, path, &copyError))
            return failed(copyError);
        kept.path = path;
        break;
    }
    if (const int error = syncFolder(yearFolder)) {
        FileOps::removeFile(kept.path);
        return failed(QStringLiteral("%1をフォルダ%2に残せません（%3）。").arg(shownFile, shownFolder, writeReason(error)));
    }
    return kept;
}

void MonthHistory::discard(const Kept &kept)
{
    if (!kept.path.isEmpty())
        FileOps::removeFile(kept.path);
}

void MonthHistory::prune(const QString &appFolder, const QDate &month, const QString &newest)
{
    int left = newest.isEmpty() ? KeptPerMonth : KeptPerMonth - 1;
    for (const Generation &generation : generations(appFolder, month)) {
        if (generation.path == newest)
            continue;
        if (left > 0) {
            --left;
            continue;
        }
        FileOps::removeFile(generation.path);
    }
}

MonthHistory::Summary MonthHistory::summarize(const Generation &generation)
{
    Summary summary;
    const QString shown = quoted(generation.name());
    QByteArray bytes;
    int error = 0;
    switch (FileOps::readWhole(generation.path, &bytes, &error)) {
    case FileOps::ReadStatus::Missing:
        summary.damaged = true;
        summary.message = QStringLiteral("%1が見つかりません。").arg(shown);
        return summary;
    case FileOps::ReadStatus::Failed:
        summary.damaged = true;
        summary.message = QStringLiteral("%1を読み込めません（%2）。").arg(shown, readReason(error));
        return summary;
    case FileOps::ReadStatus::Read:
        break;
    }
    const MonthRecords::Scan scan = MonthRecords::scan(bytes);
    summary.records = int(scan.records.size());
    QSet<QString> dates;
    for (const MonthRecords::DatedRow &record : scan.records)
        dates.insert(record.date);
    summary.dates = int(dates.size());
    summary.damaged = scan.fault.found();
    if (summary.damaged)
        summary.message = scan.fault.message(generation.name());
    return summary;
}
