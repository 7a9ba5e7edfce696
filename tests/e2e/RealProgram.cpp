/*
 * Runs the real program under test on a virtual X display and drives it from outside with
 * command-line X tools. XServer starts Xvfb and learns its display number, WindowManager can start
 * openbox on it, and Run launches the program with its own home and a fixed clock moment. The free
 * functions find the program's windows by class and title, send keys, clicks and text through
 * xdotool, read geometry, pictures and the clipboard, and poll with waitUntil, which keeps the
 * test's own event loop turning. XServer, WindowManager and Run each tie their child to the test's
 * life and stop it when they are destroyed.
 */
#include "RealProgram.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <set>
#include <vector>
#include <xcb/xcb.h>
#include <sys/prctl.h>

namespace RealProgram {

namespace {
// A child ends with the test even when the test itself is killed (a crash,
// CTest's timeout): the kernel sends it SIGTERM when its parent dies.
void endWithParent(QProcess &process)
{
    // The modifier runs in the child between fork and exec, so the death signal is set on the
    // started program itself.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Ends a child that is still running: asked first, then killed.
void stop(QProcess &process)
{
    // terminate sends SIGTERM; a child still running after five seconds gets SIGKILL and five more
    // seconds to end.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
} // namespace

// Lists the tools the basic tests need that are not found on PATH; empty when all are found.
QStringList missingTools()
{
    QStringList missing;
    for (const QString &tool : {QStringLiteral("Xvfb"), QStringLiteral("xdotool")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing.append(tool);
    }
    return missing;
}

// Adds the tools a test with a window manager also needs, openbox and xprop.
QStringList missingDesktopTools()
{
    QStringList missing = missingTools();
    for (const QString &tool : {QStringLiteral("openbox"), QStringLiteral("xprop")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing.append(tool);
    }
    return missing;
}

XServer::XServer(QSize screen) : m_screen(screen) {}

XServer::~XServer() { stop(m_process); }

bool XServer::start(QString *error)
{
    // Xvfb writes the number of the display it chose to file descriptor 1
    // once it takes connections.
    endWithParent(m_process);
    m_process.setProgram(QStringLiteral("Xvfb"));
    // -displayfd 1 lets Xvfb pick a free display, the screen is 24-bit at m_screen's size (for
    // example 1280x1024x24), no TCP listener is opened, and -noreset keeps the server from
    // resetting when its last client leaves.
    m_process.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"),
                            QStringLiteral("%1x%2x24").arg(m_screen.width()).arg(m_screen.height()),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        *error = QStringLiteral("Xvfb does not start: ") + m_process.errorString();
        return false;
    }
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    // Stdout is read in waits of 200 ms until a whole line arrives, Xvfb exits, or 30 seconds
    // pass.
    while (!out.contains('\n') && timer.elapsed() < 30000) {
        if (m_process.state() == QProcess::NotRunning)
            break;
        m_process.waitForReadyRead(200);
        out += m_process.readAllStandardOutput();
    }
    bool ok = false;
    // An output of "99\n" trims to 99 and gives the display ":99"; empty or partial output fails,
    // with Xvfb's stderr as the reason.
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    m_display = QStringLiteral(":%1").arg(number);
    return true;
}

WindowManager::WindowManager() = default;

WindowManager::~WindowManager() { stop(m_process); }

bool WindowManager::start(const QString &display, const QString &home, QString *error)
{
    // openbox gets the same home and environment as the program, plus the display.
    QProcessEnvironment env = desktopSessionIn(home);
    env.insert(QStringLiteral("DISPLAY"), display);
    m_process.setProcessEnvironment(env);
    endWithParent(m_process);
    m_process.setProgram(QStringLiteral("openbox"));
    // --sm-disable keeps openbox from connecting to a session manager.
    m_process.setArguments({QStringLiteral("--sm-disable")});
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        *error = QStringLiteral("openbox does not start: ") + m_process.errorString();
        return false;
    }
    // A running process is not yet managing the screen, so xprop polls the root window's
    // _NET_SUPPORTING_WM_CHECK property for up to 20 seconds, until it prints a window id.
    const bool managing = waitUntil(
        [&] {
            bool ok = false;
            const QString out = runTool(QStringLiteral("xprop"),
                                        {QStringLiteral("-display"), display, QStringLiteral("-root"),
                                         QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                                        &ok);
            return ok && out.contains(QStringLiteral("window id"));
        },
        20000);
    if (!managing) {
        *error = QStringLiteral("openbox does not manage the screen: ") +
                 QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    return true;
}

// Points DISPLAY at display for this object's lifetime and restores the earlier value on
// destruction; a DISPLAY that was unset is put back as empty rather than removed.
OnDisplay::OnDisplay(const QString &display) : m_before(qgetenv("DISPLAY"))
{
    qputenv("DISPLAY", display.toLocal8Bit());
}

OnDisplay::~OnDisplay() { qputenv("DISPLAY", m_before); }

// Builds the environment for the program and openbox from the test's own. The platform theme and
// Wayland display are removed, and HOME and the XDG folders all point under home.
QProcessEnvironment desktopSessionIn(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // The runtime folder is made owner-only, as the XDG base directory rules require for
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // The print dialog then offers printing into a PDF file only, never a
    // printer of the machine the tests run on.
    env.insert(QStringLiteral("CUPS_SERVER"), home + QStringLiteral("/no-print-server"));
    return env;
}

QString programPath() { return QStringLiteral(LEDGERPINE_PROGRAM); }

// The settings folder is looked for beside the program's binary, under the name 設定.
QString bundledSettingsFolder() { return QFileInfo(programPath()).absolutePath() + QStringLiteral("/設定"); }

Run::Run() = default;

Run::~Run() { stop(m_process); }

bool Run::start(const QString &appFolder, const QString &home, const QString &moment, QString *error)
{
    QProcessEnvironment env = desktopSessionIn(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(home);
    endWithParent(m_process);
    // The command line: [tracer, its arguments,] program, the program's arguments.
    QStringList arguments = m_leadingArguments;
    arguments << (m_program.isEmpty() ? programPath() : m_program);
    m_process.setProgram(arguments.takeFirst());
    arguments << QStringLiteral("--now") << moment;
    // An empty appFolder leaves --app-dir off.
    if (!appFolder.isEmpty())
        arguments << QStringLiteral("--app-dir") << appFolder;
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    // Only the start is awaited; waiting for a window is left to the caller.
    if (!m_process.waitForStarted(10000)) {
        *error = QStringLiteral("the program does not start: ") + m_process.errorString();
        return false;
    }
    return true;
}

void Run::setCommand(const QString &program, const QStringList &leadingArguments)
{
    m_program = program;
    m_leadingArguments = leadingArguments;
}

bool Run::isRunning() const { return m_process.state() != QProcess::NotRunning; }

bool Run::waitForExit(int ms)
{
    // Polls the state every 50 ms with events processed, up to ms.
    return waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, ms);
}

void Run::kill()
{
    // SIGKILL, then up to 10 seconds for the process to end.
    m_process.kill();
    m_process.waitForFinished(10000);
}

// Sends SIGTERM and returns at once; waitForExit then waits for the end.
void Run::askToEnd() { m_process.terminate(); }

int Run::exitCode() const { return m_process.exitCode(); }

QProcess::ExitStatus Run::exitStatus() const { return m_process.exitStatus(); }

// Takes whatever stderr has collected since the last read.
QString Run::errorOutput() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

QString runTool(const QString &program, const QStringList &args, bool *ok, int timeoutMs)
{
    // Runs a tool to its end. A null ok is allowed. ok is true only when the tool started within
    // 10 seconds, finished within timeoutMs, exited normally and returned 0; one that overruns is
    // killed. Stdout is returned whatever ok says, so it may be partial or empty on failure.
    QProcess process;
    process.start(program, args);
    const bool finished = process.waitForStarted(10000) && process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

namespace {
QRect geometryOf(quint64 id)
{
    // Under a window manager that frames windows (openbox), xdotool adds the
    // window's offset inside its frame to its place on the screen a second
    // time; xwininfo's absolute corner is right with a frame and without.
    bool ok = false;
    const QString info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)}, &ok);
    if (ok) {
        // Reads an integer field from xwininfo's output: a line "  Width: 800" gives 800, and a
        // missing field gives nullopt.
        const auto field = [&info](const QString &name) {
            const QRegularExpression line(QStringLiteral("^\\s*%1:\\s*(-?\\d+)").arg(QRegularExpression::escape(name)),
                                          QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match = line.match(info);
            return match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt;
        };
        const std::optional<int> x = field(QStringLiteral("Absolute upper-left X"));
        const std::optional<int> y = field(QStringLiteral("Absolute upper-left Y"));
        const std::optional<int> width = field(QStringLiteral("Width"));
        const std::optional<int> height = field(QStringLiteral("Height"));
        // xwininfo's answer is used only with all four fields; otherwise xdotool's shell output,
        // lines like X=10, is parsed, and any missing value stays 0.
        if (x && y && width && height)
            return QRect(*x, *y, *width, *height);
    }
    const QString shell =
        runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(id)});
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString &line : shell.split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("X=")))
            x = value.toInt();
        else if (line.startsWith(QLatin1String("Y=")))
            y = value.toInt();
        else if (line.startsWith(QLatin1String("WIDTH=")))
            width = value.toInt();
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            height = value.toInt();
    }
    return QRect(x, y, width, height);
}
} // namespace

QList<quint64> visibleProgramWindows()
{
    // xdotool prints one id per line for visible windows whose class matches exactly; lines that
    // are not numbers are skipped.
    const QString out = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                            QStringLiteral("--class"), QStringLiteral("^ledgerpine$")});
    QList<quint64> ids;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint64 id = line.trimmed().toULongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QList<Window> visibleWindows(const QString &pattern)
{
    // The program's windows by their class, their names read one by one: a
    // window's old-style name (WM_NAME) may be left empty, and xdotool's
    // search by name goes by it.
    const QRegularExpression name(pattern);
    QList<Window> windows;
    for (const quint64 id : visibleProgramWindows()) {
        const QString title =
            runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(id)}).trimmed();
        if (name.match(title).hasMatch())
            windows.append({id, geometryOf(id)});
    }
    return windows;
}

std::optional<Window> waitForWindow(const QString &pattern, int ms, const QList<quint64> &except)
{
    // Returns the first matching window whose id is not in except, so a caller can wait for a new
    // window with a title already shown; nullopt once ms has passed.
    std::optional<Window> found;
    waitUntil(
        [&] {
            for (const Window &w : visibleWindows(pattern)) {
                if (!except.contains(w.id)) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        ms);
    return found;
}

bool waitForWindowGone(quint64 id, int ms)
{
    // True once the id is no longer among the visible program windows, whether the window closed
    // or was hidden.
    return waitUntil([id] { return !visibleProgramWindows().contains(id); }, ms);
}

void focus(quint64 id)
{
    // --sync makes xdotool wait until the window has the focus.
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(id)});
}

void click(QPoint onScreen)
{
    // The server takes the move and the click in order; no --sync, which
    // waits for a move that never comes when the pointer is there already.
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(onScreen.x()),
                                        QString::number(onScreen.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void movePointer(QPoint onScreen)
{
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(onScreen.x()), QString::number(onScreen.y())});
}

void keys(const QStringList &names)
{
    // All names go in one xdotool call, 40 ms apart; they are xdotool key names such as ctrl+p.
    runTool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + names);
}

void key(const QString &name) { keys({name}); }

void keyTimes(const QString &name, int count)
{
    // keyTimes("Tab", 3) sends Tab Tab Tab in one call.
    QStringList names;
    for (int k = 0; k < count; ++k)
        names.append(name);
    keys(names);
}

namespace {
// xdotool types a character that no key carries by binding it to a spare key
// for that one key press. The program reads the new key map only when it
// gets to the notice of the change, so when it is slow, xdotool has already
// bound the next character and a character is lost. Every character of text
// is bound to a key of its own here first, and stays bound: the program
// reads the map once, and xdotool then finds each character on its key.
void bindToSpareKeys(const QString &text)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Does nothing when the test application is not running on X11.
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    // Fetches the whole key map, in which every key has perKey keysym slots.
    xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, quint8(count)), nullptr);
    if (!reply)
        return;
    const int perKey = reply->keysyms_per_keycode;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(reply);
    // present holds every keysym on the map, so a character already on a key is not bound again.
    std::set<xcb_keysym_t> present(symbols, symbols + count * perKey);
    std::vector<int> spare;
    // A key whose slots are all zero is unused; scanning from the top keycode down leaves the
    // lowest spare key at the back, where it is taken first.
    for (int k = count - 1; k >= 0; --k) {
        if (std::all_of(symbols + k * perKey, symbols + (k + 1) * perKey, [](xcb_keysym_t s) { return s == 0; }))
            spare.push_back(first + k);
    }
    free(reply);
    bool changed = false;
    for (const uint code : text.toUcs4()) {
        // Keysyms of Unicode characters beyond Latin-1, as X11 defines them.
        const xcb_keysym_t symbol = code < 0x100 ? code : 0x1000000 + code;
        // ASCII needs no binding, and once the spare keys run out, the remaining characters are
        // left to xdotool's own binding.
        if (code < 0x80 || present.count(symbol) || spare.empty())
            continue;
        std::vector<xcb_keysym_t> row(size_t(perKey), 0);
        row[0] = symbol;
        // The symbol fills both the unshifted and the shifted slot, so the key gives the character
        // whatever the Shift state.
        if (perKey > 1)
            row[1] = symbol;
        xcb_change_keyboard_mapping(connection, 1, xcb_keycode_t(spare.back()), quint8(perKey), row.data());
        spare.pop_back();
        present.insert(symbol);
        changed = true;
    }
    if (changed)
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
} // namespace

void type(const QString &text)
{
    bindToSpareKeys(text);
    // -- ends xdotool's options, so a text beginning with a dash is typed rather than parsed;
    // characters go 60 ms apart.
    runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                                        QStringLiteral("--"), text});
}

void typeAndReturn(const QString &text)
{
    // An empty text sends Return alone, which leaves the field empty and moves on.
    if (!text.isEmpty())
        type(text);
    key(QStringLiteral("Return"));
}

bool screenshot(quint64 id, const QString &pngPath)
{
    // The folder of pngPath is made first, and the result tells whether import exited with 0.
    QDir().mkpath(QFileInfo(pngPath).absolutePath());
    bool ok = false;
    runTool(QStringLiteral("import"), {QStringLiteral("-window"), QString::number(id), pngPath}, &ok);
    return ok;
}

QString clipboardText()
{
    // Events are processed first, so a change the program made to the clipboard is seen here.
    QCoreApplication::processEvents();
    return QGuiApplication::clipboard()->text();
}

void setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QCoreApplication::processEvents();
}

std::optional<QString> copyWithKeys(const QStringList &keysThatCopy, int ms)
{
    // The marker goes onto the clipboard first, so any change shows that the keys copied. Copying
    // exactly the marker text, or copying nothing within ms, gives nullopt.
    const QString marker = QStringLiteral("(nothing copied yet)");
    setClipboardText(marker);
    keys(keysThatCopy);
    QString copied;
    const bool changed = waitUntil(
        [&] {
            copied = clipboardText();
            return copied != marker;
        },
        ms);
    if (!changed)
        return std::nullopt;
    return copied;
}

bool waitUntil(const std::function<bool()> &condition, int ms)
{
    // The condition is checked at least once, even with ms 0, and again after each 50 ms sleep,
    // with events processed before each check. Returns false once more than ms has passed and the
    // condition is still false.
    QElapsedTimer timer;
    timer.start();
    while (true) {
        QCoreApplication::processEvents();
        if (condition())
            return true;
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace RealProgram
