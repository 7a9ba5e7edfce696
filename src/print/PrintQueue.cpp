#include "print/PrintQueue.h"

#include "platform/DataPath.h"
#include "platform/FileErrors.h"
#include "platform/MacJapanese.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace PrintQueue {

namespace {
constexpr int kTurns = 100;
constexpr int kRecordBytes = 13;
constexpr int kDateBytes = 10;
const QByteArray kMarked("0000000000");

// The counted string at pos, and the position after it. A length byte that
// runs past the end gives what is there and the end of the bytes.
QByteArray countedAt(const QByteArray &bytes, qsizetype *pos)
{
    if (*pos >= bytes.size())
        return QByteArray();
    const qsizetype length = quint8(bytes.at(*pos));
    const QByteArray text = bytes.mid(*pos + 1, length);
    *pos = qMin(bytes.size(), *pos + 1 + length);
    return text;
}

// True when the 13 bytes at start are one whole record of date.
bool wholeRecordAt(const QByteArray &bytes, qsizetype start, const QByteArray &date)
{
    return start >= 0 && start + kRecordBytes <= bytes.size() && quint8(bytes.at(start)) == kDateBytes
        && bytes.mid(start + 1, kDateBytes) == date && quint8(bytes.at(start + 11)) == 1
        && bytes.at(start + 12) == '\r';
}

QString failed(const QString &what, int code, FileErrors::Access access)
{
    return QStringLiteral("印刷待ちのファイル「%1」%2（%3）。").arg(fileName(), what, FileErrors::reason(code, access));
}
} // namespace

QString fileName() { return QStringLiteral("印刷待"); }

Result markPrinted(const QString &dataFolder, const QString &date)
{
    const QString path = DataPath::resolve(dataFolder, fileName());
    QFile file(path);
    if (!file.exists()) {
        // Created empty, for the program that reads the queue.
        if (!file.open(QIODevice::WriteOnly))
            return {Outcome::Failed, failed(QStringLiteral("を作れません"), errno, FileErrors::Access::Write)};
        file.close();
        return {Outcome::Created, {}};
    }
    errno = 0;
    // Unbuffered: a write that fails is not tried again when the file is
    // closed, so the record stays as the failure says.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return {Outcome::Failed, failed(QStringLiteral("を開けません"), errno, FileErrors::Access::Write)};
    const QByteArray bytes = file.readAll();
    const QByteArray wanted = MacJapanese::encode(date);

    qsizetype pos = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        const qsizetype start = pos;
        const QByteArray text = countedAt(bytes, &pos).trimmed();
        if (text.isEmpty() || text == kMarked)
            continue;
        countedAt(bytes, &pos);
        if (text != wanted)
            continue;
        // A record cut short or misshapen is left as it is: writing 13
        // bytes there would overwrite the record that follows.
        if (!wholeRecordAt(bytes, start, wanted) || pos - start != kRecordBytes)
            return {Outcome::Damaged, {}};
        const QByteArray record = char(kDateBytes) + kMarked + char(1) + '\r';
        errno = 0;
        if (!file.seek(start) || file.write(record) != record.size() || !file.flush()
            || ::fdatasync(file.handle()) != 0)
            return {Outcome::Failed, failed(QStringLiteral("に書き込めません"), errno, FileErrors::Access::Write)};
        return {Outcome::Marked, {}};
    }
    return {Outcome::NotQueued, {}};
}

} // namespace PrintQueue
