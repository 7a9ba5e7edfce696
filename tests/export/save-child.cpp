// One save of one of this program's writers, in a process of its own, for
// the test that kills it or fails its system calls (tst_interruptedsaves):
//
//   save-child WRITER APP-FOLDER first|second|serve
//
// WRITER is month-save, month-restore, descriptions, page-setup, print-queue,
// export (made in memory, then written) or export-streamed (written as it is
// made, as the window writes it). "first" and "second" write the writer's first or second content
// (SaveChildCases.h) once: exit code 0 when the writer reports success, 3 when
// it reports a failure, whose message goes to standard output.
//
// "serve" is for killing saves at random moments without paying for a
// program start each time: for each line "first" or "second" read from
// standard input it forks a process that prints "saving PID" and then writes
// that content, the other one, that one... printing "saved" after each, until
// it is killed (exit code 3 as soon as a save fails); once that process has
// ended it prints "ended by signal N" or "ended with exit code N". month-restore (which puts the
// oldest kept generation of the month back) and print-queue (which marks the
// working date printed) do not serve.
//
// The process makes no threads, so that the n-th call of a kind is the same
// call in every run.

#include "SaveChildCases.h"

#include "export/CsvExport.h"
#include "platform/DataPath.h"
#include "platform/FileOps.h"
#include "print/PageSetupFile.h"
#include "print/PrintQueue.h"
#include "storage/DescriptionList.h"
#include "storage/MonthFile.h"
#include "storage/MonthFileNames.h"
#include "storage/MonthHistory.h"

#include <QDate>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace SaveChildCases;

// The empty text when the writer reports success, else its message.
using Save = QString (*)(const QString &appFolder, bool second);

QString dataFolder(const QString &appFolder) { return DataPath::resolve(appFolder, MonthFileNames::dataFolderName()); }

QString saveMonth(const QString &appFolder, bool second)
{
    return MonthFile::save(appFolder, kWorkingDate, monthRows(second), accountNumber).message;
}

QString restoreMonth(const QString &appFolder, bool)
{
    const QList<MonthHistory::Generation> kept = MonthHistory::generations(appFolder, kWorkingDate);
    if (kept.isEmpty())
        return QStringLiteral("no kept generation to restore");
    return MonthFile::restore(appFolder, kWorkingDate, kept.last().path).message;
}

QString saveDescriptions(const QString &appFolder, bool second)
{
    return DescriptionList::save(appFolder, descriptions(second));
}

QString savePageSetup(const QString &appFolder, bool second)
{
    return PageSetupFile::save(dataFolder(appFolder), pageSetup(second));
}

QString markPrinted(const QString &appFolder, bool)
{
    const PrintQueue::Result result = PrintQueue::markPrinted(dataFolder(appFolder), kDate);
    if (result.outcome == PrintQueue::Outcome::Marked)
        return QString();
    return result.message.isEmpty() ? QStringLiteral("not marked") : result.message;
}

// As the window does: a month that cannot be read whole is not exported
// unless the user says so, and here nobody does.
QString exportMonth(const QString &appFolder, bool second)
{
    const QDate month(2001, 9, 1);
    const CsvExport::Content content = CsvExport::build(appFolder, month, month, exportFormat(second));
    if (!content.error.isEmpty())
        return content.error;
    if (!content.damage.isEmpty())
        return content.damage.join(QLatin1Char('\r'));
    return CsvExport::writeFile(exportPath(appFolder), content.bytes);
}

// As the window does: the export goes into the buffer beside the file as it
// is made, and takes the file's place once nobody objects.
QString exportMonthStreamed(const QString &appFolder, bool second)
{
    const QDate month(2001, 9, 1);
    FileOps::AtomicStream file(exportPath(appFolder), FileOps::AtomicWriter::Buffer::Unused);
    if (!file.open())
        return file.error();
    const CsvExport::Content content = CsvExport::write(appFolder, month, month, exportFormat(second), file);
    if (!content.error.isEmpty())
        return content.error;
    if (!content.damage.isEmpty())
        return content.damage.join(QLatin1Char('\r'));
    return file.commit() ? QString() : file.error();
}

struct Writer
{
    const char *name;
    Save save;
    bool serves;
};

const Writer kWriters[] = {
    {"month-save", saveMonth, true},         {"month-restore", restoreMonth, false},
    {"descriptions", saveDescriptions, true}, {"page-setup", savePageSetup, true},
    {"print-queue", markPrinted, false},     {"export", exportMonth, true},
    {"export-streamed", exportMonthStreamed, true},
};

int serve(const Writer &writer, const QString &appFolder)
{
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        bool second = std::strncmp(line, "second", 6) == 0;
        std::fflush(stdout);
        const pid_t saver = ::fork();
        if (saver < 0)
            return 4;
        if (saver == 0) {
            // A saver outlives no test that gave up on its server.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() == 1)
                std::_Exit(5);
            std::printf("saving %d\n", int(::getpid()));
            std::fflush(stdout);
            for (;; second = !second) {
                if (!writer.save(appFolder, second).isEmpty())
                    std::_Exit(3);
                std::puts("saved");
                std::fflush(stdout);
            }
        }
        int status = 0;
        while (::waitpid(saver, &status, 0) < 0) {
            if (errno != EINTR)
                return 4;
        }
        if (WIFSIGNALED(status))
            std::printf("ended by signal %d\n", WTERMSIG(status));
        else
            std::printf("ended with exit code %d\n", WEXITSTATUS(status));
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const Writer *writer = nullptr;
    for (const Writer &candidate : kWriters) {
        if (std::strcmp(argv[1], candidate.name) == 0)
            writer = &candidate;
    }
    const QString appFolder = QString::fromLocal8Bit(argv[2]);
    const bool serving = std::strcmp(argv[3], "serve") == 0;
    if (!writer || (serving && !writer->serves))
        return 2;
    if (serving)
        return serve(*writer, appFolder);
    const QString message = writer->save(appFolder, std::strcmp(argv[3], "second") == 0);
    std::fputs(message.toUtf8().constData(), stdout);
    return message.isEmpty() ? 0 : 3;
}
