// The Debian package as a user meets it. Unpacked into a folder of its own
// (dpkg -x), its program starts with a fresh home: the calendar opens, a row
// is keyed and saved, and the data lies in that home, the template copied
// from the package's /usr/share; the program (traced by strace) writes
// nowhere else, and a second user gets a folder of their own. Where this test
// may install packages (root, apt), the package is installed for real, found
// by GIO among the menu's applications, started from its desktop file, and
// removed again without a file left under /usr.
//
// The package comes from the test package.build (CPack on this build).

#include "CashSaleRow.h"
#include "EndToEndChecks.h"
#include "RealProgram.h"
#include "RealProgramMain.h"
#include "SlipWindowOnScreen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <signal.h>
#include <unistd.h>

using namespace RealProgram;

namespace {

const QString kMoment = QStringLiteral("2001-09-03T10:00:00");
const QString kMonthFile = QStringLiteral("/.local/share/ledgerpine/振替伝票データ/2001/振伝2001:09");
const QString kSettings = QStringLiteral("/.local/share/ledgerpine/設定/");

QString packageFile()
{
    const QStringList found =
        QDir(QStringLiteral(LEDGERPINE_PACKAGE_DIR)).entryList({QStringLiteral("ledgerpine_*.deb")}, QDir::Files);
    return found.size() == 1 ? QStringLiteral(LEDGERPINE_PACKAGE_DIR "/") + found.first() : QString();
}

struct Outcome
{
    bool ok = false;
    QString output;
};

Outcome run(const QString &program, const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
            int ms = 300000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    const bool finished = process.waitForFinished(ms);
    return {finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromLocal8Bit(process.readAll())};
}

// Every file and folder under root with its size and time of change: what
// a write anywhere under it would alter.
QStringList treeState(const QString &root)
{
    QStringList state;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        state << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(
                     info.lastModified().toMSecsSinceEpoch());
    }
    state.sort();
    return state;
}

// A string as strace prints it, escapes undone: octal and hexadecimal bytes
// (every byte of a non-ASCII name) and the C escapes.
QString unescaped(const QString &quoted)
{
    QByteArray bytes;
    const QByteArray text = quoted.toUtf8();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 'x') {
            bytes += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else if (next >= '0' && next <= '7') {
            qsizetype end = i;
            while (end < text.size() && end < i + 3 && text[end] >= '0' && text[end] <= '7')
                ++end;
            bytes += char(text.mid(i, end - i).toInt(nullptr, 8));
            i = end - 1;
        } else {
            bytes += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        }
    }
    return QFile::decodeName(bytes);
}

// The paths that the traced program changed (created, wrote, renamed,
// removed, changed the mode or times of), from a log of strace -f -y -z.
// A relative path is taken from the folder the call names (-y prints a
// descriptor's path) or from the working folder.
QStringList changedPaths(const QString &traceLog, const QString &workingFolder)
{
    static const QRegularExpression call(QStringLiteral("^(?:\\d+\\s+)?(\\w+)\\((.*)\\)\\s+=\\s+\\d"));
    static const QRegularExpression quotedString(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    static const QRegularExpression folderDescriptor(QStringLiteral("^\\d+<([^>]*)>"));
    static const QStringList opening{QStringLiteral("open"), QStringLiteral("openat"), QStringLiteral("openat2")};
    static const QStringList changing{
        QStringLiteral("creat"),     QStringLiteral("mkdir"),      QStringLiteral("mkdirat"),   QStringLiteral("rename"),
        QStringLiteral("renameat"),  QStringLiteral("renameat2"),  QStringLiteral("unlink"),    QStringLiteral("unlinkat"),
        QStringLiteral("rmdir"),     QStringLiteral("link"),       QStringLiteral("linkat"),    QStringLiteral("symlink"),
        QStringLiteral("symlinkat"), QStringLiteral("truncate"),   QStringLiteral("chmod"),     QStringLiteral("fchmodat"),
        QStringLiteral("chown"),     QStringLiteral("lchown"),     QStringLiteral("fchownat"),  QStringLiteral("utime"),
        QStringLiteral("utimes"),    QStringLiteral("utimensat"),  QStringLiteral("mknod"),     QStringLiteral("mknodat"),
        QStringLiteral("setxattr"),  QStringLiteral("lsetxattr"),  QStringLiteral("removexattr")};
    QFile log(traceLog);
    if (!log.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no trace: %1)").arg(traceLog)};
    QStringList changed;
    for (const QByteArray &rawLine : log.readAll().split('\n')) {
        const QRegularExpressionMatch match = call.match(QString::fromLatin1(rawLine));
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1);
        const QString args = match.captured(2);
        const bool writes = opening.contains(name)
                            ? args.contains(QRegularExpression(QStringLiteral("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC")))
                            : changing.contains(name);
        if (!writes)
            continue;
        const QRegularExpressionMatch folder = folderDescriptor.match(args);
        const QString base = folder.hasMatch() ? unescaped(folder.captured(1)) : workingFolder;
        QRegularExpressionMatchIterator strings = quotedString.globalMatch(args);
        while (strings.hasNext()) {
            const QString path = unescaped(strings.next().captured(1));
            changed << QDir::cleanPath(QDir::isAbsolutePath(path) ? path : base + QLatin1Char('/') + path);
        }
    }
    return changed;
}

// apt-get without questions; another install on the machine is waited for.
Outcome aptGet(const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    return run(QStringLiteral("apt-get"),
               QStringList{QStringLiteral("-y"), QStringLiteral("-o"), QStringLiteral("DPkg::Lock::Timeout=300")} + args, env);
}

bool isUnder(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unpackedProgramKeepsItsDataInTheHome();
    void secondUserGetsAFolderOfTheirOwn();
    void installedPackageStartsFromTheMenuAndGoesWhole();
    void cleanupTestCase();

private:
    QString picture(const QString &name) const { return m_pictures + QLatin1Char('/') + name + QStringLiteral(".png"); }
    // Starts the unpacked program in home (under strace writing traceLog when
    // one is given) and confirms the calendar's date.
    bool startUnpacked(Run &run, const QString &home, const QString &traceLog, SlipWindowOnScreen &main);

    QString m_package;
    QTemporaryDir m_root;
    QString m_unpacked;
    QString m_firstHome;
    QString m_pictures;
    bool m_installedHere = false;
};

void TestPackage::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
        QSKIP("dpkg-deb is not installed: no package to try (scripts/install-deps installs it)");
    m_package = packageFile();
    QVERIFY2(!m_package.isEmpty(), "package.build left no single ledgerpine_*.deb in " LEDGERPINE_PACKAGE_DIR);
    QVERIFY(m_root.isValid());
    m_unpacked = QFileInfo(m_root.path()).canonicalFilePath() + QStringLiteral("/unpacked");
    const Outcome unpacked = run(QStringLiteral("dpkg"), {QStringLiteral("-x"), m_package, m_unpacked});
    QVERIFY2(unpacked.ok, qPrintable(unpacked.output));
    m_pictures = QStringLiteral(LEDGERPINE_E2E_PICTURES "/package");
    QDir(m_pictures).removeRecursively();
    QVERIFY(QDir().mkpath(m_pictures));
}

bool TestPackage::startUnpacked(Run &run, const QString &home, const QString &traceLog, SlipWindowOnScreen &main)
{
    QStringList tracer;
    if (!traceLog.isEmpty())
        tracer = {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"),
                  QStringLiteral("-z"), QStringLiteral("-s"), QStringLiteral("4096"), QStringLiteral("-e"),
                  QStringLiteral("trace=%file"), QStringLiteral("-o"), traceLog};
    run.setCommand(m_unpacked + QStringLiteral("/usr/bin/ledgerpine"), tracer);
    QString error;
    if (!run.start(QString(), home, kMoment, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    if (!main.find(60000) || !confirmCalendar(0, picture(QStringLiteral("calendar-") + QFileInfo(home).fileName()), 60000))
        return false;
    main.focus();
    return true;
}

void TestPackage::unpackedProgramKeepsItsDataInTheHome()
{
    m_firstHome = QFileInfo(m_root.path()).canonicalFilePath() + QStringLiteral("/first-home");
    QVERIFY(QDir().mkpath(m_firstHome));
    const QStringList packageBefore = treeState(m_unpacked);
    // strace cannot trace where ptrace is forbidden (a container without
    // CAP_SYS_PTRACE): the files are still checked, the trace is left out.
    const bool canTrace = !QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()
                          && run(QStringLiteral("strace"), {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")}).ok;
    const QString traceLog = canTrace ? m_root.path() + QStringLiteral("/first-run.trace") : QString();

    Run program;
    SlipWindowOnScreen main;
    QVERIFY2(startUnpacked(program, m_firstHome, traceLog, main), "the unpacked program did not show its calendar and window");
    CashSaleRow::key(QStringLiteral("1000"));
    keys({QStringLiteral("ctrl+s")});
    const QString month = m_firstHome + kMonthFile;
    QVERIFY2(waitUntil([&] { return QFileInfo::exists(month); }, 20000), "no month file in the home after the save");
    QVERIFY(main.savePicture(picture(QStringLiteral("saved-row"))));
    keys({QStringLiteral("ctrl+q")});
    QVERIFY2(program.waitForExit(30000), "Ctrl+Q did not end the program");
    QCOMPARE(program.exitCode(), 0);
    COMPARE_RECORDS(fileBytes(month), CashSaleRow::record("1,000"));

    // The application folder's settings are the package's template.
    for (const QString &name : {QStringLiteral("勘定科目"), QStringLiteral("適用内容")}) {
        const QByteArray bundled = fileBytes(m_unpacked + QStringLiteral("/usr/share/ledgerpine/設定/") + name);
        QVERIFY(!bundled.isEmpty());
        QCOMPARE(fileBytes(m_firstHome + kSettings + name), bundled);
    }
    // Nothing in the package's tree changed: no settings folder made beside
    // the program, no file of the run.
    QCOMPARE(treeState(m_unpacked), packageBefore);
    if (!canTrace)
        QSKIP("strace cannot trace here: the writes outside the home were not checked");
    const QStringList changed = changedPaths(traceLog, m_firstHome);
    // The save itself is in the trace: it was read right.
    QVERIFY2(std::any_of(changed.cbegin(), changed.cend(),
                         [&](const QString &path) { return isUnder(path, QFileInfo(m_firstHome + kMonthFile).path()); }),
             qPrintable(QStringLiteral("no write of the save in the trace:\n") + changed.join(QLatin1Char('\n'))));
    QStringList outside;
    for (const QString &path : changed) {
        // /proc/self/fd/N names a file opened before (Qt links a nameless
        // temporary file into its folder through it): that open was checked.
        if (!isUnder(path, m_firstHome) && !isUnder(path, QStringLiteral("/dev"))
            && !path.contains(QRegularExpression(QStringLiteral("^/proc/(self|\\d+)/fd/\\d+$"))))
            outside << path;
    }
    outside.removeDuplicates();
    QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("written outside the home:\n") + outside.join(QLatin1Char('\n'))));
}

void TestPackage::secondUserGetsAFolderOfTheirOwn()
{
    if (m_firstHome.isEmpty() || !QFileInfo::exists(m_firstHome + kMonthFile))
        QSKIP("the first user's run failed");
    const QStringList firstBefore = treeState(m_firstHome + QStringLiteral("/.local/share/ledgerpine"));
    const QString secondHome = QFileInfo(m_root.path()).canonicalFilePath() + QStringLiteral("/second-home");
    QVERIFY(QDir().mkpath(secondHome));
    Run program;
    SlipWindowOnScreen main;
    QVERIFY2(startUnpacked(program, secondHome, QString(), main), "the second user's program did not start");
    // The second user's slip of the same day is empty: the first one's row is
    // in the first one's folder only.
    QVERIFY(QFileInfo::exists(secondHome + kSettings + QStringLiteral("勘定科目")));
    QVERIFY(main.savePicture(picture(QStringLiteral("second-user"))));
    keys({QStringLiteral("ctrl+q")});
    QVERIFY2(program.waitForExit(30000), "Ctrl+Q did not end the program");
    QVERIFY(!QFileInfo::exists(secondHome + kMonthFile));
    QCOMPARE(treeState(m_firstHome + QStringLiteral("/.local/share/ledgerpine")), firstBefore);
}

void TestPackage::installedPackageStartsFromTheMenuAndGoesWhole()
{
    // Installing for real changes the machine: only as root, with apt, where
    // no ledgerpine package is installed already (a user's own is left
    // alone), and not when LEDGERPINE_TEST_NO_INSTALL is set.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("apt-get")).isEmpty())
        QSKIP("installing the package needs root and apt-get");
    if (qEnvironmentVariableIsSet("LEDGERPINE_TEST_NO_INSTALL"))
        QSKIP("LEDGERPINE_TEST_NO_INSTALL is set");
    const auto installedStatus = [] {
        return run(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Status}"), QStringLiteral("ledgerpine")}).output;
    };
    if (installedStatus().contains(QStringLiteral("installed")) && !installedStatus().contains(QStringLiteral("not-installed")))
        QSKIP("a ledgerpine package is installed on this machine already; it is left alone");
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        QSKIP("gio is not installed (scripts/install-deps installs it)");

    m_installedHere = true;
    const Outcome installed = aptGet({QStringLiteral("install"), m_package});
    QVERIFY2(installed.ok, qPrintable(installed.output));
    QVERIFY2(installedStatus() == QStringLiteral("install ok installed"), qPrintable(installedStatus()));
    QStringList files;
    for (const QString &path : run(QStringLiteral("dpkg"), {QStringLiteral("-L"), QStringLiteral("ledgerpine")}).output.split(QLatin1Char('\n'))) {
        if (QFileInfo(path).isFile())
            files << path;
    }
    QVERIFY2(files.contains(QStringLiteral("/usr/bin/ledgerpine")), qPrintable(files.join(QLatin1Char('\n'))));

    // A desktop's menu lists what GIO lists: the entry is shown, under its
    // Japanese name in a Japanese session, with the program's icon.
    const QString home = QFileInfo(m_root.path()).canonicalFilePath() + QStringLiteral("/installed-home");
    QVERIFY(QDir().mkpath(home));
    QProcessEnvironment session = desktopSessionIn(home);
    session.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcessEnvironment japanese = session;
    japanese.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
    const Outcome listed = run(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import gi\ngi.require_version('Gio', '2.0')\nfrom gi.repository import Gio\n"
                        "for app in Gio.AppInfo.get_all():\n"
                        "    if app.get_id() == 'ledgerpine.desktop' and app.should_show():\n"
                        "        print(app.get_name(), app.get_icon().to_string(), sep='|')\n")},
        japanese);
    QVERIFY2(listed.ok, qPrintable(listed.output));
    QCOMPARE(listed.output.trimmed(), QStringLiteral("Ledgerpine 振替伝票|ledgerpine"));
    for (const QString &size : {QStringLiteral("16x16"), QStringLiteral("48x48"), QStringLiteral("256x256")})
        QVERIFY(QFileInfo::exists(QStringLiteral("/usr/share/icons/hicolor/%1/apps/ledgerpine.png").arg(size)));

    const QList<quint64> before = visibleProgramWindows();
    const Outcome launched =
        run(gio, {QStringLiteral("launch"), QStringLiteral("/usr/share/applications/ledgerpine.desktop")}, session, 60000);
    QVERIFY2(launched.ok, qPrintable(launched.output));
    const std::optional<Window> calendar = waitForWindow(QStringLiteral("^カレンダー"), 60000, before);
    QVERIFY2(calendar, "no calendar after the menu's entry started the installed program");
    QVERIFY(screenshot(calendar->id, picture(QStringLiteral("installed-calendar"))));
    const qint64 pid = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), QString::number(calendar->id)})
                           .trimmed()
                           .toLongLong();
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath(), QStringLiteral("/usr/bin/ledgerpine"));
    QVERIFY(QFileInfo::exists(home + kSettings + QStringLiteral("勘定科目")));
    // Ended as a logout ends it.
    ::kill(pid_t(pid), SIGTERM);
    QVERIFY(waitUntil([pid] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }, 20000));

    const Outcome removed = aptGet({QStringLiteral("remove"), QStringLiteral("ledgerpine")});
    QVERIFY2(removed.ok, qPrintable(removed.output));
    m_installedHere = false;
    QVERIFY2(!installedStatus().contains(QStringLiteral("ok installed")), qPrintable(installedStatus()));
    QStringList left;
    for (const QString &file : files) {
        if (QFileInfo::exists(file))
            left << file;
    }
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left after apt remove:\n") + left.join(QLatin1Char('\n'))));
    // The user's data is the user's: removing the program keeps it.
    QVERIFY(QFileInfo::exists(home + kSettings + QStringLiteral("勘定科目")));
}

void TestPackage::cleanupTestCase()
{
    if (m_installedHere)
        aptGet({QStringLiteral("remove"), QStringLiteral("ledgerpine")});
}

REAL_PROGRAM_TEST_MAIN(TestPackage)
#include "tst_package.moc"
