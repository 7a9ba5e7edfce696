// The launcher as a desktop menu uses it: installed into a fresh home's
// applications folder, checked by the freedesktop validator, and started by
// GIO, the library through which GNOME's menu (and others built on GLib)
// start an application's desktop entry. The program must come up with its
// calendar, as from ./run.sh.

#include "RealProgramMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>

using namespace RealProgram;

namespace {

QString sourcePath(const QString &relative) { return QStringLiteral(LEDGERPINE_SOURCE_DIR "/") + relative; }

// The session in home as a desktop menu starts programs: no platform chosen
// for Qt.
QProcessEnvironment sessionIn(const QString &home)
{
    QProcessEnvironment env = desktopSessionIn(home);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

struct Outcome
{
    bool ok = false;
    QString output;
};

Outcome runIn(const QProcessEnvironment &env, const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    const bool finished = process.waitForFinished(60000);
    return {finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromLocal8Bit(process.readAll())};
}

// The running processes of this build's program whose home is home: those a
// launcher started for this test, and no other test's.
QList<qint64> programsWithHome(const QString &home)
{
    const QString program = QFileInfo(programPath()).canonicalFilePath();
    const QByteArray homeEntry = "HOME=" + QFile::encodeName(home);
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(homeEntry))
            found.append(pid);
    }
    return found;
}

} // namespace

class LauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void installsWhereMenusLook();
    void menuStartsTheProgram();
    void refusesPathItCannotName();

private:
    QString home() const { return m_home->path(); }
    QString applicationsFile() const { return home() + QStringLiteral("/.local/share/applications/ledgerpine.desktop"); }
    Outcome install(const QString &program);

    // A fresh home for each test.
    std::unique_ptr<QTemporaryDir> m_home;
};

void LauncherTest::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
}

void LauncherTest::cleanup()
{
    // A program a launcher starts is nobody's child here: end it by its pid.
    for (const qint64 pid : programsWithHome(home()))
        ::kill(pid_t(pid), SIGKILL);
}

Outcome LauncherTest::install(const QString &program)
{
    return runIn(sessionIn(home()), sourcePath(QStringLiteral("scripts/install-launcher")), {program});
}

void LauncherTest::installsWhereMenusLook()
{
    const Outcome installed = install(programPath());
    QVERIFY2(installed.ok, qPrintable(installed.output));

    QFile entry(applicationsFile());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    const QString program = QFileInfo(programPath()).canonicalFilePath();
    QVERIFY2(text.contains(QStringLiteral("\nExec=\"%1\"\n").arg(program)), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\nIcon=ledgerpine\n")));
    QVERIFY(text.contains(QStringLiteral("\nStartupWMClass=ledgerpine\n")));
    QVERIFY(!text.contains(QStringLiteral("@PROGRAM@")));

    const QString icon = home() + QStringLiteral("/.local/share/icons/hicolor/scalable/apps/ledgerpine.svg");
    QCOMPARE(fileBytes(icon), fileBytes(sourcePath(QStringLiteral("desktop/ledgerpine.svg"))));
    // The hand-drawn sizes, where the icon theme's lookup finds them.
    for (const int size : {16, 24, 32, 48}) {
        const QString png = home() + QStringLiteral("/.local/share/icons/hicolor/%1x%1/apps/ledgerpine.png").arg(size);
        QVERIFY2(QFileInfo::exists(png), qPrintable(png));
        QCOMPARE(fileBytes(png), fileBytes(sourcePath(QStringLiteral("desktop/ledgerpine-%1.png").arg(size))));
    }

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (scripts/install-deps installs it)");
    const Outcome valid = runIn(sessionIn(home()), validator, {applicationsFile()});
    QVERIFY2(valid.ok && valid.output.trimmed().isEmpty(), qPrintable(valid.output));
}

void LauncherTest::menuStartsTheProgram()
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        QSKIP("gio is not installed (scripts/install-deps installs it)");
    const Outcome installed = install(programPath());
    QVERIFY2(installed.ok, qPrintable(installed.output));

    const QList<quint64> before = visibleProgramWindows();
    const Outcome launched = runIn(sessionIn(home()), gio, {QStringLiteral("launch"), applicationsFile()});
    QVERIFY2(launched.ok, qPrintable(launched.output));

    // The first start of a fresh home: the calendar asks for the working date.
    const std::optional<Window> calendar = waitForWindow(QStringLiteral("^カレンダー"), 30000, before);
    QVERIFY2(calendar, "no calendar window after the launcher started the program");
    // The window belongs to this build's program, started in this home; its
    // class is the one the launcher names (visibleProgramWindows looks for
    // it), so that the desktop groups the window with the launcher.
    const qint64 pid =
        runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), QString::number(calendar->id)}).trimmed().toLongLong();
    QCOMPARE(programsWithHome(home()), QList<qint64>{pid});
    // The program made its application folder in that home, with its settings.
    QVERIFY(QFileInfo::exists(home() + QStringLiteral("/.local/share/ledgerpine/設定")));
}

void LauncherTest::refusesPathItCannotName()
{
    // A program path with "$" would need escaping twice in an Exec line: the
    // install refuses it and writes no launcher.
    QTemporaryDir odd(QDir::tempPath() + QStringLiteral("/price$XXXXXX"));
    QVERIFY(odd.isValid());
    const QString program = odd.path() + QStringLiteral("/ledgerpine");
    QVERIFY(QFile::copy(programPath(), program));
    const Outcome installed = install(program);
    QVERIFY(!installed.ok);
    QVERIFY2(installed.output.contains(QStringLiteral("cannot name")), qPrintable(installed.output));
    QVERIFY(!QFileInfo::exists(applicationsFile()));
}

REAL_PROGRAM_TEST_MAIN(LauncherTest)
#include "tst_launcher.moc"
