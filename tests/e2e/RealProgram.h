#pragma once

// The real program under test, as a user meets it: the built ledgerpine
// binary on an X server of its own (Xvfb), driven with real X events by
// xdotool, looked at through screenshots (ImageMagick's import) and the X
// clipboard. Nothing here reaches into the program: what a test learns, it
// learns from windows, the clipboard and files on disk.

#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace RealProgram {

// The exit code by which an end-to-end test tells CTest that it was skipped.
inline constexpr int kSkipped = 77;

// The X tools these tests need that are not installed: empty when all are.
QStringList missingTools();
// Those a test under a window manager needs besides (openbox, xprop).
QStringList missingDesktopTools();

// An Xvfb server on a display number it picks itself (-displayfd), so that
// tests running side by side never meet. Stopped by the destructor.
class XServer
{
public:
    explicit XServer(QSize screen);
    ~XServer();

    // Starts the server and waits until it takes connections. False (error
    // says why) when it does not start.
    bool start(QString *error);
    // ":N", empty before start.
    QString display() const { return m_display; }

private:
    QSize m_screen;
    QProcess m_process;
    QString m_display;
};

// A window manager (openbox) on a test's X server, as on a user's desktop:
// it frames, places and activates windows, and keeps _NET_ACTIVE_WINDOW.
// Its configuration and session files go under home. Stopped by the destructor.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();

    // Starts openbox on display and waits until it manages the screen
    // (_NET_SUPPORTING_WM_CHECK on the root window). False (error says why)
    // when it does not.
    bool start(const QString &display, const QString &home, QString *error);

private:
    QProcess m_process;
};

// One run of the ledgerpine binary. The destructor ends a run that is still
// going (terminate, then kill), so no process outlives the test.
class Run
{
public:
    Run();
    ~Run();

    // Starts the program on the test's display with --app-dir appFolder and
    // --now moment (YYYY-MM-DDThh:mm:ss). home is the user's home for the
    // run: preferences and the desktop's runtime folder go under it. An empty
    // appFolder starts it without --app-dir, as a desktop's menu does.
    bool start(const QString &appFolder, const QString &home, const QString &moment, QString *error);
    // Starts program (another copy than this build's: an unpacked package)
    // instead, with leadingArguments before it: a tracer such as strace. Call
    // before start.
    void setCommand(const QString &program, const QStringList &leadingArguments = {});
    bool isRunning() const;
    // Waits up to ms for the program to end by itself.
    bool waitForExit(int ms);
    // Ends the program at once (SIGKILL), as a crash or a power cut would.
    void kill();
    // Asks the program to end (SIGTERM), as a desktop's logout does.
    void askToEnd();
    int exitCode() const;
    QProcess::ExitStatus exitStatus() const;
    // What the program wrote to its standard error so far.
    QString errorOutput();

private:
    QProcess m_process;
    QString m_program;
    QStringList m_leadingArguments;
};

// While it lives, the X tools and the programs started run on display
// (":N") instead of the test's own: a second person's screen.
class OnDisplay
{
public:
    explicit OnDisplay(const QString &display);
    ~OnDisplay();

private:
    QByteArray m_before;
};

// The environment of a desktop session on the test's display whose home is
// home: every per-user folder (and a private runtime folder, made here) inside
// home, so that nothing of the user's own desktop is read or written; no
// Wayland, no platform theme, and no print server, so that printing goes
// into a PDF file only. Qt's platform is left for the caller to choose.
QProcessEnvironment desktopSessionIn(const QString &home);

// The built program and the bundled settings folder beside it.
QString programPath();
QString bundledSettingsFolder();

// A top-level window as xdotool reports it.
struct Window
{
    quint64 id = 0;
    // Position on the screen and size, in pixels.
    QRect frame;
};

// Runs program (xdotool, import, pdftotext...) with args and returns its
// standard output; ok tells whether it ran and exited with 0.
QString runTool(const QString &program, const QStringList &args, bool *ok = nullptr, int timeoutMs = 30000);

// The visible top-level windows of the program (class "ledgerpine").
QList<quint64> visibleProgramWindows();
// Those whose name matches the regular expression pattern.
QList<Window> visibleWindows(const QString &pattern);
// Waits up to ms for a visible window matching pattern that is not one of
// except; the first found.
std::optional<Window> waitForWindow(const QString &pattern, int ms, const QList<quint64> &except = {});
// Waits up to ms until the window is no longer visible.
bool waitForWindowGone(quint64 id, int ms);

// Gives the window the keyboard focus. With no window manager, Qt has no
// active window until a window gets the focus: menu shortcuts need it.
void focus(quint64 id);
// A click of the left button at a point of the screen.
void click(QPoint onScreen);
// Moves the pointer there, without a click.
void movePointer(QPoint onScreen);
// Keys in xdotool's names, one after another: "Return", "ctrl+s", "Up".
void keys(const QStringList &names);
void key(const QString &name);
// The key of that name count times.
void keyTimes(const QString &name, int count);
// Types text as a keyboard would, Japanese included (xdotool type).
void type(const QString &text);
// Types text (when there is any), then presses Return: how a cell is keyed.
void typeAndReturn(const QString &text);

// Saves a picture of the window (only the window) to pngPath.
bool screenshot(quint64 id, const QString &pngPath);

// The text on the X clipboard; empty when there is none.
QString clipboardText();
// Puts text on the X clipboard (owned by the test).
void setClipboardText(const QString &text);
// Presses the copy key and waits up to ms for the clipboard to change from
// the marker the test puts there first; what was copied, or nullopt.
std::optional<QString> copyWithKeys(const QStringList &keysThatCopy, int ms = 10000);

// Waits up to ms for condition to hold, letting the test's own events run.
bool waitUntil(const std::function<bool()> &condition, int ms);

// The bytes of a file; empty when it is missing.
QByteArray fileBytes(const QString &path);

} // namespace RealProgram
