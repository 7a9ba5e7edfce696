// Every writer of this program, interrupted at each of its system calls on
// its files and at random moments, leaves its file with the whole old or the
// whole new content, and the program reads on and saves again.
//
// The writers run in a child process (save-child) under strace: a first run
// lists the calls the save makes on the files of the application folder,
// then one run per call and fault kills the child at that call or fails the
// call with ENOSPC or EIO. The random kills stop, at a random moment, a
// process that saves by turns the writer's two contents; for the month file
// it is a month of 15000 records.

#include "SaveChildCases.h"
#include "SlipFixture.h"
#include "TestSupport.h"

#include "export/CsvExport.h"
#include "platform/FileOps.h"
#include "print/PageSetupFile.h"
#include "print/PrintQueue.h"
#include "storage/DescriptionList.h"
#include "storage/MonthFile.h"
#include "storage/MonthFileNames.h"
#include "storage/MonthHistory.h"
#include "storage/MonthRecords.h"
#include "storage/SlipRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

#include <csignal>

using namespace SlipFixture;
using namespace SaveChildCases;

namespace {

// The calls that touch files, and so the calls a fault may hit.
const QString kTracedCalls = QStringLiteral(
    "write,pwrite64,fdatasync,fsync,openat,rename,renameat,renameat2,unlink,unlinkat,link,linkat");
const QString kKill = QStringLiteral("signal=KILL");
const QString kNoSpace = QStringLiteral("error=ENOSPC");
const QString kIoError = QStringLiteral("error=EIO");

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray repeated(const QByteArray &record, int count)
{
    QByteArray bytes;
    bytes.reserve(record.size() * count);
    for (int i = 0; i < count; ++i)
        bytes += record;
    return bytes;
}

QString dataFolder(const TempAppFolder &app) { return app.diskPath(MonthFileNames::dataFolderName()); }

// What a file holds, for a failure message: its size and which known content it is.
QString described(const QByteArray &bytes, const QByteArray &before, const QByteArray &after)
{
    if (bytes == before)
        return QStringLiteral("the old content");
    if (bytes == after)
        return QStringLiteral("the new content");
    return QStringLiteral("%1 bytes that are neither the old %2 nor the new %3")
        .arg(bytes.size())
        .arg(before.size())
        .arg(after.size());
}

// One writer as the test sees it: the state before its save, the two
// contents its file goes between, and what its reader and its next save make
// of what an interrupted save left. Every check returns its problems, one
// sentence each; none means nothing was lost.
class WriterCase
{
public:
    virtual ~WriterCase() = default;

    // The writer's name for save-child.
    virtual QString child() const = 0;
    // Puts the state before the save into app.
    virtual void prepare(const TempAppFolder &app) const = 0;
    // Disk paths of the file written and of the buffer written before it (empty: none).
    virtual QString target(const TempAppFolder &app) const = 0;
    virtual QString buffer(const TempAppFolder &app) const = 0;
    // The file's bytes before and after the save the child makes ("second").
    virtual QByteArray before(const TempAppFolder &app) const = 0;
    virtual QByteArray after(const TempAppFolder &app) const = 0;
    // What a buffer left by an earlier save holds, when the state before
    // the save has one: a save that fails may leave it where it is.
    virtual std::optional<QByteArray> leftover() const { return std::nullopt; }
    // A file rewritten in place cannot take its old content back once the
    // write is done: a failure reported after it may leave the new one.
    virtual bool inPlace() const { return false; }

    // What the program reads now is the old or the new content.
    virtual QStringList checkReader(const TempAppFolder &app) const = 0;
    // Whatever else the writer keeps is whole (kept generations, a buffer
    // left by an earlier save).
    virtual QStringList checkNothingElseLost(const TempAppFolder &) const { return {}; }
    // The next save, in this process, succeeds and leaves no buffer behind.
    virtual QStringList checkNextSave(const TempAppFolder &app) const = 0;

    // For the random kills: saving by turns the first and the second content.
    virtual bool loops() const { return true; }
    // Puts the first content in place (and whatever the writer needs).
    virtual void prepareLoop(const TempAppFolder &app) const = 0;
    virtual QByteArray saved(const TempAppFolder &app, bool second) const = 0;
    virtual QString saveHere(const TempAppFolder &app, bool second) const = 0;
};

// The month file 振伝2001/09 and the slip of 2001/09/03 in it. Before the
// save the slip of the date (the first one) lies between other dates'
// records; a save of a slip puts it behind them.
class MonthCase : public WriterCase
{
public:
    // otherRecords: the records of other dates the month holds.
    explicit MonthCase(int otherRecords)
    {
        const QByteArray early = repeated(simpleRecord("2001/09/01", "first of the month"), otherRecords / 2);
        const QByteArray late = repeated(simpleRecord("2001/09/05", "after the third"), otherRecords - otherRecords / 2 - 1)
            + simpleRecord("2001/09/30", "end of the month");
        m_before = early + records(false) + late;
        m_first = early + late + records(false);
        m_second = early + late + records(true);
        for (qsizetype at = 0; at < m_before.size(); at += SlipRecord::Size) {
            const QByteArray record = m_before.mid(at, SlipRecord::Size);
            if (record.mid(1, 10) != kDate.toLatin1())
                m_others << record;
        }
        m_leftover = early.left(1000);
    }

    QString target(const TempAppFolder &app) const override { return MonthFileNames::paths(app.path(), kWorkingDate).slipFile; }
    QString buffer(const TempAppFolder &app) const override { return MonthFileNames::paths(app.path(), kWorkingDate).bufferFile; }
    QByteArray before(const TempAppFolder &) const override { return m_before; }
    QByteArray after(const TempAppFolder &) const override { return m_second; }
    QByteArray saved(const TempAppFolder &, bool second) const override { return second ? m_second : m_first; }

    QStringList checkReader(const TempAppFolder &app) const override
    {
        const MonthFile::LoadResult loaded = MonthFile::load(app.path(), kWorkingDate);
        if (!loaded.fileExists || loaded.damaged)
            return {QStringLiteral("the slip of %1 does not load whole: %2").arg(kDate, loaded.message)};
        QStringList descriptions;
        for (const SlipRow &row : loaded.rows)
            descriptions << row.description;
        if (descriptions == descriptionsOf(false) || descriptions == descriptionsOf(true))
            return {};
        return {QStringLiteral("the slip of %1 loads as [%2]").arg(kDate, descriptions.join(QStringLiteral(", ")))};
    }

    QStringList checkNothingElseLost(const TempAppFolder &app) const override
    {
        QStringList problems;
        // Every record of another date is still there, in its order.
        QList<QByteArray> others;
        const MonthFile::MonthContent month = MonthFile::readMonth(app.path(), kWorkingDate);
        for (const MonthFile::DatedRow &record : month.records) {
            if (record.date != kDate)
                others << record.row.source;
        }
        if (others != m_others)
            problems << QStringLiteral("the month holds %1 records of other dates, not the %2 it held")
                            .arg(others.size())
                            .arg(m_others.size());
        // A kept generation is a whole month file the history knows.
        const QList<QByteArray> known = knownGenerations();
        for (const MonthHistory::Generation &generation : MonthHistory::generations(app.path(), kWorkingDate)) {
            if (!known.contains(readBytes(generation.path)))
                problems << QStringLiteral("the kept generation %1 is no whole month file").arg(generation.name());
        }
        // A buffer left by an earlier save stays, where it was or set aside,
        // unless the month file beside it is whole: then it was an
        // unfinished write, and a save removes it.
        if (leftover() && readBytes(buffer(app)) != m_leftover && !leftoversSetAside(app).contains(m_leftover)
            && month.damaged)
            problems << QStringLiteral("the buffer left by an earlier save is gone, and the month is damaged");
        return problems;
    }

    QStringList checkNextSave(const TempAppFolder &app) const override
    {
        QStringList problems;
        const bool bufferLeft = QFileInfo::exists(buffer(app));
        QList<QByteArray> setAside = leftoversSetAside(app);
        std::sort(setAside.begin(), setAside.end());
        const MonthFile::SaveResult result = MonthFile::save(app.path(), kWorkingDate, monthRows(false), accountNumber);
        if (!result.ok)
            return {QStringLiteral("the next save fails: %1").arg(result.message)};
        if (readBytes(target(app)) != m_first)
            problems << QStringLiteral("the next save leaves %1")
                            .arg(described(readBytes(target(app)), m_first, m_second));
        if (QFileInfo::exists(buffer(app)))
            problems << QStringLiteral("the next save leaves its buffer behind");
        // The month file is whole here: a buffer beside it is an unfinished
        // write, removed without a word, never shown as something to inspect.
        if (bufferLeft) {
            if (result.note.contains(MonthFileNames::bufferFileName()))
                problems << QStringLiteral("the next save tells the user about a leftover buffer");
            QList<QByteArray> nowAside = leftoversSetAside(app);
            std::sort(nowAside.begin(), nowAside.end());
            if (nowAside != setAside)
                problems << QStringLiteral("the next save set a leftover buffer aside");
        }
        return problems;
    }

    void prepareLoop(const TempAppFolder &app) const override { writeBytes(target(app), m_first); }

    QString saveHere(const TempAppFolder &app, bool second) const override
    {
        return MonthFile::save(app.path(), kWorkingDate, monthRows(second), accountNumber).message;
    }

protected:
    static QByteArray records(bool second)
    {
        QByteArray bytes;
        for (const SlipRow &row : monthRows(second))
            bytes += simpleRecord(kDate.toLatin1(), row.description.toLatin1());
        return bytes;
    }

    static QStringList descriptionsOf(bool second)
    {
        QStringList descriptions;
        for (const SlipRow &row : monthRows(second))
            descriptions << row.description;
        return descriptions;
    }

    // The contents of the buffers earlier saves left, as the program set them aside.
    QList<QByteArray> leftoversSetAside(const TempAppFolder &app) const
    {
        QList<QByteArray> found;
        const QDir year(QFileInfo(target(app)).absolutePath());
        for (const QString &name : year.entryList(QDir::Files, QDir::Name)) {
            if (name.startsWith(MonthFileNames::bufferFileName() + QStringLiteral("（残り")))
                found << readBytes(year.filePath(name));
        }
        return found;
    }

    virtual QList<QByteArray> knownGenerations() const { return {m_before, m_first, m_second}; }

    static QString historyFolder(const TempAppFolder &app)
    {
        return app.diskPath(MonthHistory::folderName() + QStringLiteral(":2001"));
    }

    QByteArray m_before;
    QByteArray m_first;  // the month after a save of the first slip
    QByteArray m_second; // and of the second
    QList<QByteArray> m_others; // the records of other dates, in order
    QByteArray m_leftover; // what a buffer left by an earlier save holds, for the cases that have one
};

// MonthFile::save of the second slip.
class MonthSaveCase : public MonthCase
{
public:
    // withLeftovers: a buffer left by an earlier save lies beside the month
    // file, and the history holds a full 20 generations, so that the save
    // removes the buffer and the oldest generation.
    MonthSaveCase(int otherRecords, bool withLeftovers) : MonthCase(otherRecords), m_withLeftovers(withLeftovers) {}

    QString child() const override { return QStringLiteral("month-save"); }

    std::optional<QByteArray> leftover() const override
    {
        return m_withLeftovers ? std::optional<QByteArray>(m_leftover) : std::nullopt;
    }

    void prepare(const TempAppFolder &app) const override
    {
        writeBytes(target(app), m_before);
        if (!m_withLeftovers)
            return;
        writeBytes(buffer(app), m_leftover);
        for (int i = 0; i < MonthHistory::KeptPerMonth; ++i)
            writeBytes(historyFolder(app) + QStringLiteral("/振伝2001:09 20000101-0000%1").arg(i, 2, 10, QLatin1Char('0')),
                       generation(i));
    }

protected:
    QList<QByteArray> knownGenerations() const override
    {
        QList<QByteArray> known = MonthCase::knownGenerations();
        for (int i = 0; i < MonthHistory::KeptPerMonth; ++i)
            known << generation(i);
        return known;
    }

private:
    static QByteArray generation(int i)
    {
        return simpleRecord(kDate.toLatin1(), QByteArray("generation ") + QByteArray::number(i));
    }

    bool m_withLeftovers;
};

// MonthFile::restore of the one kept generation, which holds the second
// slip, over the month file that holds the first.
class MonthRestoreCase : public MonthCase
{
public:
    MonthRestoreCase() : MonthCase(2000) {}

    QString child() const override { return QStringLiteral("month-restore"); }
    bool loops() const override { return false; }

    void prepare(const TempAppFolder &app) const override
    {
        writeBytes(target(app), m_before);
        writeBytes(historyFolder(app) + QStringLiteral("/振伝2001:09 20000101-000000"), m_second);
    }
};

// A file replaced through FileOps::AtomicWriter, whose buffer is "<name>.new".
class AtomicWriterCase : public WriterCase
{
public:
    QString buffer(const TempAppFolder &app) const override { return target(app) + QStringLiteral(".new"); }
    QByteArray before(const TempAppFolder &app) const override { return saved(app, false); }
    QByteArray after(const TempAppFolder &app) const override { return saved(app, true); }

    void prepare(const TempAppFolder &app) const override { prepareLoop(app); }

    void prepareLoop(const TempAppFolder &app) const override
    {
        prepareFolder(app);
        writeBytes(target(app), saved(app, false));
    }

    QStringList checkNextSave(const TempAppFolder &app) const override
    {
        const QString message = saveHere(app, false);
        if (!message.isEmpty())
            return {QStringLiteral("the next save fails: %1").arg(message)};
        QStringList problems;
        if (readBytes(target(app)) != saved(app, false))
            problems << QStringLiteral("the next save leaves %1 bytes").arg(readBytes(target(app)).size());
        if (QFileInfo::exists(buffer(app)))
            problems << QStringLiteral("the next save leaves its buffer behind");
        return problems;
    }

protected:
    virtual void prepareFolder(const TempAppFolder &) const {}
};

// One description record, 80 bytes, built here from its fields' bytes.
QByteArray descriptionRecord(const QByteArray &text, const QByteArray &choice, const QByteArray &code)
{
    return counted(justified(text, 38)) + counted(justified(choice, 2)) + counted(justified(code, 4))
        + counted(QByteArray(30, ' ')) + counted("\r");
}

class DescriptionsCase : public AtomicWriterCase
{
public:
    QString child() const override { return QStringLiteral("descriptions"); }
    QString target(const TempAppFolder &app) const override { return app.diskPath(QStringLiteral("設定:適用内容")); }

    QByteArray saved(const TempAppFolder &, bool second) const override
    {
        if (!second)
            return descriptionRecord(kCashBytes, " 2", "1") + descriptionRecord(kSalesBytes, "-1", "22");
        return descriptionRecord(kSalesBytes, " 0", "7") + descriptionRecord("", "-1", "")
            + descriptionRecord(kCashBytes, " 8", "3456");
    }

    QString saveHere(const TempAppFolder &app, bool second) const override
    {
        return DescriptionList::save(app.path(), descriptions(second));
    }

    QStringList checkReader(const TempAppFolder &app) const override
    {
        const QStringList read = shown(DescriptionList::load(app.path(), 45).records());
        if (read == shown(descriptions(false)) || read == shown(descriptions(true)))
            return {};
        return {QStringLiteral("the description list reads as [%1]").arg(read.join(QStringLiteral(", ")))};
    }

private:
    static QStringList shown(const QList<SettingsFiles::DescriptionRecord> &records)
    {
        QStringList texts;
        for (const SettingsFiles::DescriptionRecord &record : records)
            texts << QStringLiteral("%1 %2 %3").arg(record.text).arg(record.colourChoice).arg(record.code);
        return texts;
    }
};

class PageSetupCase : public AtomicWriterCase
{
public:
    QString child() const override { return QStringLiteral("page-setup"); }
    QString target(const TempAppFolder &app) const override
    {
        return dataFolder(app) + QLatin1Char('/') + PageSetupFile::fileName();
    }

    QByteArray saved(const TempAppFolder &, bool second) const override
    {
        if (!second)
            return "ledgerpine-page-setup 1\npaper A4\norientation portrait\nmargins-mm 10 10 10 10\nprinter \n";
        return "ledgerpine-page-setup 1\npaper Letter\norientation landscape\nmargins-mm 5 7 5 7\n"
               "printer Office laser\n";
    }

    QString saveHere(const TempAppFolder &app, bool second) const override
    {
        return PageSetupFile::save(dataFolder(app), pageSetup(second));
    }

    QStringList checkReader(const TempAppFolder &app) const override
    {
        const PageSetupFile::LoadResult loaded = PageSetupFile::load(dataFolder(app));
        if (loaded.fromFile && (loaded.setup == pageSetup(false) || loaded.setup == pageSetup(true)))
            return {};
        return {QStringLiteral("the page setup reads as %1")
                    .arg(loaded.fromFile ? QString::fromUtf8(PageSetupFile::format(loaded.setup))
                                         : QStringLiteral("the defaults"))};
    }

protected:
    void prepareFolder(const TempAppFolder &app) const override { QDir().mkpath(dataFolder(app)); }
};

// The CSV export of 2001/09 over an earlier export; the file is read by
// another program, so its bytes are what counts.
class ExportCase : public AtomicWriterCase
{
public:
    QString child() const override { return QStringLiteral("export"); }
    QString target(const TempAppFolder &app) const override { return exportPath(app.path()); }

    QByteArray saved(const TempAppFolder &app, bool second) const override
    {
        const QDate month(2001, 9, 1);
        return CsvExport::build(app.path(), month, month, exportFormat(second)).bytes;
    }

    QString saveHere(const TempAppFolder &app, bool second) const override
    {
        return CsvExport::writeFile(target(app), saved(app, second));
    }

    QStringList checkReader(const TempAppFolder &) const override { return {}; }

    // The folder is the user's: a buffer an interrupted export left there is
    // never written over (it might be a file of the user's), so the next
    // export takes another name, leaves that one unchanged and no buffer of
    // its own.
    QStringList checkNextSave(const TempAppFolder &app) const override
    {
        const bool bufferLeft = QFileInfo::exists(buffer(app));
        const QByteArray leftBehind = readBytes(buffer(app));
        const QString message = saveHere(app, false);
        if (!message.isEmpty())
            return {QStringLiteral("the next export fails: %1").arg(message)};
        QStringList problems;
        if (readBytes(target(app)) != saved(app, false))
            problems << QStringLiteral("the next export leaves %1 bytes").arg(readBytes(target(app)).size());
        if (bufferLeft && readBytes(buffer(app)) != leftBehind)
            problems << QStringLiteral("the next export wrote over the file left beside it");
        if (!bufferLeft && QFileInfo::exists(buffer(app)))
            problems << QStringLiteral("the next export leaves its buffer behind");
        if (QFileInfo::exists(buffer(app) + QStringLiteral("-2")))
            problems << QStringLiteral("the next export leaves its buffer behind");
        return problems;
    }

protected:
    void prepareFolder(const TempAppFolder &app) const override
    {
        QByteArray month;
        for (int day = 1; day <= 30; ++day) {
            const QByteArray date = QStringLiteral("2001/09/%1").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
            month += simpleRecord(date, "sales of the day") + simpleRecord(date, "cash to the bank");
        }
        writeBytes(MonthFileNames::paths(app.path(), kWorkingDate).slipFile, month);
    }
};

// The same export written into the file as it is made, as the window
// writes it.
class StreamedExportCase : public ExportCase
{
public:
    QString child() const override { return QStringLiteral("export-streamed"); }

    QString saveHere(const TempAppFolder &app, bool second) const override
    {
        const QDate month(2001, 9, 1);
        FileOps::AtomicStream file(target(app), FileOps::AtomicWriter::Buffer::Unused);
        if (!file.open())
            return file.error();
        const CsvExport::Content content = CsvExport::write(app.path(), month, month, exportFormat(second), file);
        if (!content.error.isEmpty())
            return content.error;
        return file.commit() ? QString() : file.error();
    }
};

QByteArray queueRecord(const QByteArray &date) { return char(date.size()) + date + char(1) + '\r'; }

// The print queue, whose record of the date is rewritten in place.
class PrintQueueCase : public WriterCase
{
public:
    QString child() const override { return QStringLiteral("print-queue"); }
    QString target(const TempAppFolder &app) const override
    {
        return dataFolder(app) + QLatin1Char('/') + PrintQueue::fileName();
    }
    QString buffer(const TempAppFolder &) const override { return QString(); }
    bool inPlace() const override { return true; }

    void prepare(const TempAppFolder &app) const override { writeBytes(target(app), before(app)); }
    QByteArray before(const TempAppFolder &) const override
    {
        return queueRecord("2001/09/01") + queueRecord(kDate.toLatin1()) + queueRecord("2001/09/05");
    }
    QByteArray after(const TempAppFolder &) const override
    {
        return queueRecord("2001/09/01") + queueRecord("0000000000") + queueRecord("2001/09/05");
    }

    QStringList checkReader(const TempAppFolder &) const override { return {}; }

    QStringList checkNextSave(const TempAppFolder &app) const override
    {
        const PrintQueue::Result result = PrintQueue::markPrinted(dataFolder(app), kDate);
        QStringList problems;
        if (result.outcome != PrintQueue::Outcome::Marked && result.outcome != PrintQueue::Outcome::NotQueued)
            problems << QStringLiteral("marking the date again fails: %1").arg(result.message);
        if (readBytes(target(app)) != after(app))
            problems << QStringLiteral("marking the date again leaves %1")
                            .arg(described(readBytes(target(app)), before(app), after(app)));
        return problems;
    }

    bool loops() const override { return false; }
    void prepareLoop(const TempAppFolder &) const override {}
    QByteArray saved(const TempAppFolder &, bool) const override { return {}; }
    QString saveHere(const TempAppFolder &, bool) const override { return {}; }
};

std::unique_ptr<WriterCase> writerCase(const QString &name)
{
    if (name == QLatin1String("month file save"))
        return std::make_unique<MonthSaveCase>(2000, false);
    if (name == QLatin1String("month file save over leftovers"))
        return std::make_unique<MonthSaveCase>(2000, true);
    if (name == QLatin1String("month file of 15000 records"))
        return std::make_unique<MonthSaveCase>(MonthRecords::MaxRecords - 3, false);
    if (name == QLatin1String("month file restore"))
        return std::make_unique<MonthRestoreCase>();
    if (name == QLatin1String("description list"))
        return std::make_unique<DescriptionsCase>();
    if (name == QLatin1String("page setup"))
        return std::make_unique<PageSetupCase>();
    if (name == QLatin1String("print queue"))
        return std::make_unique<PrintQueueCase>();
    if (name == QLatin1String("CSV export"))
        return std::make_unique<ExportCase>();
    if (name == QLatin1String("CSV export written as it is made"))
        return std::make_unique<StreamedExportCase>();
    return nullptr;
}

// One call of the traced kinds, as strace shows it.
struct Call
{
    QString pid;
    QString kind;
    QString line;
    bool killed = false; // the process was killed on entering it
};

// The calls of a trace written with -f -y, in order.
QList<Call> callsIn(const QString &traceFile)
{
    static const QRegularExpression callLine(QStringLiteral("^(\\d+) +([a-z0-9_]+)\\((.*)$"));
    static const QRegularExpression killedLine(QStringLiteral("^(\\d+) +\\+\\+\\+ killed by SIGKILL"));
    QList<Call> calls;
    const QList<QByteArray> lines = readBytes(traceFile).split('\n');
    for (const QByteArray &bytes : lines) {
        const QString line = QString::fromUtf8(bytes);
        const QRegularExpressionMatch call = callLine.match(line);
        if (call.hasMatch()) {
            calls.append({call.captured(1), call.captured(2), line});
            continue;
        }
        const QRegularExpressionMatch killed = killedLine.match(line);
        if (killed.hasMatch()) {
            for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
                if (it->pid == killed.captured(1)) {
                    it->killed = true;
                    break;
                }
            }
        }
    }
    return calls;
}

// Whether the call works on a file or folder of the application folder: a
// path argument or a descriptor's path (-y) under it. The data a write
// carries does not count.
bool touches(const Call &call, const QString &appFolder)
{
    QString arguments = call.line;
    if (call.kind == QLatin1String("write") || call.kind == QLatin1String("pwrite64")) {
        const qsizetype dataStart = arguments.indexOf(QStringLiteral(">, "));
        if (dataStart >= 0)
            arguments.truncate(dataStart);
    }
    return arguments.contains(appFolder + QLatin1Char('/')) || arguments.contains(appFolder + QLatin1Char('>'))
        || arguments.contains(appFolder + QLatin1Char('"'));
}

// The faults that make sense for a call: every call may be the last before
// a crash; a disk that is full or failing answers the calls that write.
QStringList faultsFor(const Call &call)
{
    const QString &kind = call.kind;
    QStringList faults{kKill};
    if (kind == QLatin1String("openat")) {
        if (call.line.contains(QStringLiteral("O_CREAT")))
            faults << kNoSpace;
    } else if (kind.startsWith(QLatin1String("unlink"))) {
        faults << kIoError;
    } else {
        faults << kNoSpace << kIoError;
    }
    return faults;
}

// One call on the save's files, and its place among the calls of its kind
// (strace's when=).
struct Point
{
    Call call;
    int occurrence = 0;
};

struct Tally
{
    int tried = 0;
    int lost = 0;
};

} // namespace

class TestInterruptedSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyFaultAtEveryCallLeavesOldOrNewContentWhole_data();
    void everyFaultAtEveryCallLeavesOldOrNewContentWhole();
    void failureAtOneCallLeavesTheOldContentAndNoBuffer_data();
    void failureAtOneCallLeavesTheOldContentAndNoBuffer();
    void savesKilledAtRandomMomentsLeaveOldOrNewContentWhole_data();
    void savesKilledAtRandomMomentsLeaveOldOrNewContentWhole();

private:
    // Runs the child under strace with extra options; the trace goes to
    // traceFile. False when it did not finish.
    bool runTraced(const WriterCase &writer, const TempAppFolder &app, const QStringList &options,
                   const QString &traceFile, QProcess *child) const;

    QString m_strace;
    // Per writer: per fault (signal=KILL...), and per call kind and fault.
    QMap<QString, QMap<QString, Tally>> m_byFault;
    QMap<QString, QMap<QString, Tally>> m_byCall;
    QStringList m_randomSummaries;
};

void TestInterruptedSaves::initTestCase()
{
    m_strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (m_strace.isEmpty())
        QSKIP("strace is not installed (scripts/install-deps installs it)");
    QVERIFY2(QFileInfo(QStringLiteral(SAVE_CHILD)).isExecutable(), SAVE_CHILD);
    // strace must both trace and inject here: ptrace may be forbidden (a
    // container without CAP_SYS_PTRACE, yama) and an old strace cannot inject.
    QProcess probe;
    probe.start(m_strace, {"-f", "-o", "/dev/null", "-e", "trace=getpid", "-e", "inject=getpid:error=EIO",
                           QStandardPaths::findExecutable(QStringLiteral("true"))});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        const QByteArray why = "strace cannot trace or inject faults here: " + probe.readAllStandardError().trimmed();
        QSKIP(why.constData());
    }
}

void TestInterruptedSaves::cleanupTestCase()
{
    for (auto writer = m_byFault.cbegin(); writer != m_byFault.cend(); ++writer) {
        int tried = 0;
        int lost = 0;
        QStringList faults;
        for (auto fault = writer->cbegin(); fault != writer->cend(); ++fault) {
            tried += fault->tried;
            lost += fault->lost;
            faults << QStringLiteral("%1 %2 (%3 lost)").arg(fault.key()).arg(fault->tried).arg(fault->lost);
        }
        QStringList calls;
        const QMap<QString, Tally> &byCall = m_byCall.value(writer.key());
        for (auto call = byCall.cbegin(); call != byCall.cend(); ++call)
            calls << QStringLiteral("%1 %2").arg(call.key()).arg(call->tried);
        qInfo("%s: %d interrupted points, %d lost anything; by fault: %s; by call: %s", qPrintable(writer.key()),
              tried, lost, qPrintable(faults.join(QStringLiteral(", "))), qPrintable(calls.join(QStringLiteral(", "))));
    }
    for (const QString &summary : std::as_const(m_randomSummaries))
        qInfo("%s", qPrintable(summary));
}

bool TestInterruptedSaves::runTraced(const WriterCase &writer, const TempAppFolder &app, const QStringList &options,
                                     const QString &traceFile, QProcess *child) const
{
    // The child works from "/", so that no path relative to its working
    // folder (AT_FDCWD) looks like one of the application folder.
    child->setWorkingDirectory(QStringLiteral("/"));
    // Not --seccomp-bpf: strace 6.1 then never delivers an injected signal.
    child->start(m_strace, QStringList{"-f", "-y", "-o", traceFile, "-e", "trace=" + kTracedCalls}
                               + options
                               + QStringList{QStringLiteral(SAVE_CHILD), writer.child(), app.path(),
                                             QStringLiteral("second")});
    return child->waitForFinished(120000);
}

void TestInterruptedSaves::everyFaultAtEveryCallLeavesOldOrNewContentWhole_data()
{
    QTest::addColumn<QString>("writer");
    // Kinds of call the save must make on its files, or the trace missed them.
    QTest::addColumn<QStringList>("expectedCalls");

    const QStringList replaced{"write", "fdatasync", "rename", "fsync"};
    QTest::newRow("month file save") << "month file save" << replaced + QStringList{"link"};
    QTest::newRow("month file save: a leftover buffer removed, the 21st generation removed")
        << "month file save over leftovers" << replaced + QStringList{"link", "unlink"};
    QTest::newRow("month file restore of a kept generation") << "month file restore" << replaced + QStringList{"link"};
    QTest::newRow("description list") << "description list" << replaced;
    QTest::newRow("page setup") << "page setup" << replaced;
    QTest::newRow("print queue: a record marked in place") << "print queue" << QStringList{"write", "fdatasync"};
    QTest::newRow("CSV export over an earlier export") << "CSV export" << replaced;
    QTest::newRow("CSV export written as it is made, over an earlier export")
        << "CSV export written as it is made" << replaced;
}

void TestInterruptedSaves::everyFaultAtEveryCallLeavesOldOrNewContentWhole()
{
    QFETCH(QString, writer);
    QFETCH(QStringList, expectedCalls);
    const std::unique_ptr<WriterCase> save = writerCase(writer);
    QVERIFY(save);

    // The calls of one undisturbed save on the application folder's files.
    QList<Point> points;
    {
        TempAppFolder app;
        save->prepare(app);
        const QString traceFile = QFileInfo(app.path()).absolutePath() + QStringLiteral("/trace");
        QProcess child;
        QVERIFY(runTraced(*save, app, {}, traceFile, &child));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError())));
        QCOMPARE(readBytes(save->target(app)), save->after(app));

        const QList<Call> calls = callsIn(traceFile);
        QVERIFY2(!calls.isEmpty(), "strace wrote no trace");
        QMap<QString, int> seen;
        QSet<QString> kinds;
        for (const Call &call : calls) {
            // when= counts the calls of each thread apart: the save's calls
            // must all be the first process's.
            if (call.pid != calls.first().pid) {
                QVERIFY2(!touches(call, app.path()), qPrintable("a second thread works on the files: " + call.line));
                continue;
            }
            const int occurrence = ++seen[call.kind];
            if (touches(call, app.path())) {
                points.append({call, occurrence});
                kinds.insert(call.kind);
            }
        }
        for (const QString &kind : expectedCalls)
            QVERIFY2(kinds.contains(kind), qPrintable(QStringLiteral("no %1 call on the files in the trace").arg(kind)));
    }

    QStringList problems;
    QStringList misses;
    for (const Point &point : std::as_const(points)) {
        for (const QString &fault : faultsFor(point.call)) {
            TempAppFolder app;
            save->prepare(app);
            const QByteArray before = save->before(app);
            const QByteArray after = save->after(app);
            const QString traceFile = QFileInfo(app.path()).absolutePath() + QStringLiteral("/trace");
            const QString inject =
                QStringLiteral("inject=%1:%2:when=%3").arg(point.call.kind, fault).arg(point.occurrence);
            QProcess child;
            QVERIFY2(runTraced(*save, app, {QStringLiteral("-e"), inject}, traceFile, &child), qPrintable(inject));
            const QString output = QString::fromUtf8(child.readAllStandardOutput());

            // The fault hit the call it was meant for.
            const QList<Call> calls = callsIn(traceFile);
            bool hit = false;
            for (const Call &call : calls) {
                const bool injected = fault == kKill ? call.killed : call.line.endsWith(QStringLiteral("(INJECTED)"));
                if (injected)
                    hit = call.kind == point.call.kind && touches(call, app.path());
            }
            if (!hit) {
                misses << QStringLiteral("%1 missed %2").arg(inject, point.call.line);
                continue;
            }

            QStringList found;
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            const QByteArray now = readBytes(save->target(app));
            if (now != before && now != after)
                found << QStringLiteral("the file holds %1").arg(described(now, before, after));
            if (!killed && child.exitCode() == 0 && now != after)
                found << QStringLiteral("a save reported as done left %1").arg(described(now, before, after));
            // A failure reported is the old content, unless the message says
            // the file was rewritten (only its folder could not be synced)
            // or the file is written in place and the write was done.
            if (!killed && child.exitCode() != 0 && now != before && !output.contains(QStringLiteral("書き換えました"))
                && !(save->inPlace() && point.call.kind != QLatin1String("write")))
                found << QStringLiteral("a failure reported (%1) left the new content").arg(output);
            if (!killed && !save->buffer(app).isEmpty() && QFileInfo::exists(save->buffer(app))
                && readBytes(save->buffer(app)) != save->leftover())
                found << QStringLiteral("a failure reported left the buffer behind");
            found << save->checkReader(app) << save->checkNothingElseLost(app);
            found << save->checkNextSave(app) << save->checkNothingElseLost(app);

            Tally &byFault = m_byFault[writer][fault];
            Tally &byCall = m_byCall[writer][point.call.kind + QLatin1Char(' ') + fault];
            ++byFault.tried;
            ++byCall.tried;
            if (!found.isEmpty()) {
                ++byFault.lost;
                ++byCall.lost;
                problems << QStringLiteral("%1 at %2: %3").arg(inject, point.call.line, found.join(QStringLiteral("; ")));
            }
        }
    }
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QLatin1Char('\n'))));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestInterruptedSaves::failureAtOneCallLeavesTheOldContentAndNoBuffer_data()
{
    QTest::addColumn<QString>("writer");
    // The fault hits only the calls on the buffer, or else on the file itself.
    QTest::addColumn<bool>("atTheBuffer");
    QTest::addColumn<QString>("inject");

    QTest::newRow("print queue: a write of the mark that fails once leaves the record unmarked")
        << "print queue" << false << "write:error=EIO:when=1";
    QTest::newRow("description list: a buffer that cannot be opened again for the content is removed")
        << "description list" << true << "openat:error=ENOSPC:when=2";
    QTest::newRow("CSV export: the buffer beside the chosen file that cannot be opened again is removed")
        << "CSV export" << true << "openat:error=EMFILE:when=2";
}

void TestInterruptedSaves::failureAtOneCallLeavesTheOldContentAndNoBuffer()
{
    QFETCH(QString, writer);
    QFETCH(bool, atTheBuffer);
    QFETCH(QString, inject);
    const std::unique_ptr<WriterCase> save = writerCase(writer);
    QVERIFY(save);
    TempAppFolder app;
    save->prepare(app);
    const QByteArray before = save->before(app);
    const QString traceFile = QFileInfo(app.path()).absolutePath() + QStringLiteral("/trace");

    QProcess child;
    const QString onlyAt = atTheBuffer ? save->buffer(app) : save->target(app);
    QVERIFY(runTraced(*save, app, {"-P", onlyAt, "-e", "inject=" + inject}, traceFile, &child));

    QVERIFY2(readBytes(traceFile).contains("(INJECTED)"), "the fault hit no call");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 3);
    QCOMPARE(readBytes(save->target(app)), before);
    if (!save->buffer(app).isEmpty())
        QVERIFY(!QFileInfo::exists(save->buffer(app)));
}

void TestInterruptedSaves::savesKilledAtRandomMomentsLeaveOldOrNewContentWhole_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("month file of 15000 records") << "month file of 15000 records";
    QTest::newRow("description list") << "description list";
    QTest::newRow("page setup") << "page setup";
    QTest::newRow("CSV export") << "CSV export";
}

void TestInterruptedSaves::savesKilledAtRandomMomentsLeaveOldOrNewContentWhole()
{
    QFETCH(QString, writer);
    const std::unique_ptr<WriterCase> save = writerCase(writer);
    QVERIFY(save && save->loops());
    bool countGiven = false;
    const int kills = qEnvironmentVariableIntValue("LEDGERPINE_RANDOM_KILLS", &countGiven);
    const int count = countGiven ? kills : 1000;

    TempAppFolder app;
    save->prepareLoop(app);
    const QByteArray first = save->saved(app, false);
    const QByteArray second = save->saved(app, true);
    QCOMPARE(readBytes(save->target(app)), first);

    // The child forks one saver per kill (see save-child.cpp).
    QProcess server;
    server.setWorkingDirectory(QStringLiteral("/"));
    server.start(QStringLiteral(SAVE_CHILD), {save->child(), app.path(), QStringLiteral("serve")});
    QVERIFY2(server.waitForStarted(), qPrintable(server.errorString()));
    const auto readLine = [&server]() -> QByteArray {
        while (!server.canReadLine()) {
            if (!server.waitForReadyRead(30000))
                return QByteArray();
        }
        return server.readLine().trimmed();
    };
    // A saver that begins with the content the file does not hold, so that
    // its first save changes the file; 0 when none starts.
    const auto startSaver = [&](const QByteArray &found) -> pid_t {
        server.write(found == second ? "first\n" : "second\n");
        const QByteArray started = readLine();
        return started.startsWith("saving ") ? pid_t(started.mid(7).toInt()) : 0;
    };
    // How the saver ended, after the lines of the saves it finished.
    const auto ending = [&]() -> QByteArray {
        QByteArray line = readLine();
        while (line == "saved")
            line = readLine();
        return line;
    };

    QStringList problems;
    QByteArray now = first;
    const auto check = [&](const QString &which) {
        now = readBytes(save->target(app));
        QStringList wrong;
        if (now != first && now != second)
            wrong << QStringLiteral("the file holds %1").arg(described(now, first, second));
        wrong << save->checkReader(app);
        if (!wrong.isEmpty())
            problems << which + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
        // A saver may set a leftover buffer of a damaged month aside, and an
        // export leaves one in the user's folder and takes another name; the
        // copies would fill the disk, so they go.
        const QDir folder(QFileInfo(save->target(app)).absolutePath());
        for (const QString &name : folder.entryList({QStringLiteral("*（残り*"), QStringLiteral("*.new-*")}, QDir::Files))
            QFile::remove(folder.filePath(name));
    };

    // The kills fall within the first two saves of a saver: a few savers
    // killed after their second save tell how long two take.
    QList<qint64> twoSaves;
    for (int calibration = 0; calibration < 5; ++calibration) {
        const pid_t saver = startSaver(now);
        QVERIFY2(saver > 0, "no saver started");
        QElapsedTimer timer;
        timer.start();
        for (int saves = 0; saves < 2; ++saves)
            QCOMPARE(readLine(), QByteArray("saved"));
        twoSaves << timer.nsecsElapsed() / 1000;
        ::kill(saver, SIGKILL);
        QCOMPARE(ending(), QByteArray("ended by signal 9"));
        check(QStringLiteral("a saver killed after two saves"));
    }
    std::sort(twoSaves.begin(), twoSaves.end());
    const qint64 longestDelay = qMax<qint64>(100, twoSaves.at(twoSaves.size() / 2));

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int changed = 0;
    int bufferLeft = 0;
    QElapsedTimer total;
    total.start();
    for (int kill = 0; kill < count; ++kill) {
        const QByteArray found = now;
        const pid_t saver = startSaver(found);
        QVERIFY2(saver > 0, "no saver started");
        const qint64 delay = random.bounded(longestDelay);
        QThread::usleep(delay);
        ::kill(saver, SIGKILL);
        const QByteArray ended = ending();
        if (ended != "ended by signal 9") {
            problems << QStringLiteral("kill %1: the saver %2").arg(kill).arg(QString::fromLatin1(ended));
            break;
        }
        if (QFileInfo::exists(save->buffer(app)))
            ++bufferLeft;
        check(QStringLiteral("kill %1 after %2 µs (seed %3)").arg(kill).arg(delay).arg(seed));
        if (now != found)
            ++changed;
    }
    const qint64 seconds = total.elapsed() / 1000;
    server.closeWriteChannel();
    QVERIFY(server.waitForFinished(30000));

    // The kept generations are whole, and whatever the last kill left, the
    // next save goes through.
    problems << save->checkNothingElseLost(app) << save->checkNextSave(app);

    m_randomSummaries << QStringLiteral("random kills, %1: %2 kills in %3 s, each 0 to %4 µs after the saver "
                                        "began (%5 left the content the saver found, %6 the other one, %7 a "
                                        "buffer), %8 lost anything")
                             .arg(writer)
                             .arg(count)
                             .arg(seconds)
                             .arg(longestDelay)
                             .arg(count - changed)
                             .arg(changed)
                             .arg(bufferLeft)
                             .arg(problems.size());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestInterruptedSaves)

#include "tst_interruptedsaves.moc"
