#include "app/DesktopSeams.h"
#include "app/OpenFolder.h"
#include "app/MenuKeyStyle.h"
#include "app/ProgramIcon.h"
#include "app/TerminationSignals.h"
#include "controls/ControlAccessibility.h"
#include "platform/AppFolders.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QtTranslations.h"
#include "window/SlipWindow.h"
#include "platform/UserSettings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
const QString kRememberedFolder = QStringLiteral("data/applicationFolder");

// The application folder of this start: the command line's, else the one
// last opened with "別のデータフォルダを開く...", else the usual one. A
// remembered folder that is gone (a drive not attached) is not made afresh
// in its place: the user is told, and the usual folder opens.
QString startFolder(const QString &commandLine)
{
    if (!commandLine.isEmpty())
        return QDir(commandLine).absolutePath();
    const QString remembered = UserSettings::open()->value(kRememberedFolder).toString();
    if (!remembered.isEmpty()) {
        if (QFileInfo(remembered).isDir())
            return remembered;
        Messages::show(QStringLiteral("前回開いたデータフォルダ「%1」が見つかりません。\r"
                                      "いつものデータフォルダ「%2」を開きます。")
                           .arg(remembered, AppFolders::applicationFolder()));
    }
    return AppFolders::applicationFolder();
}

struct Options
{
    QCommandLineOption appDir{QStringLiteral("app-dir"),
                              QStringLiteral("Use DIR as the application folder (settings, data, output slips)."),
                              QStringLiteral("DIR")};
    // For tests and for the pictures of the user guide: the program runs as
    // if the clock stood still at this moment (today's date in the calendar,
    // the stamps of imports, the names of kept generations).
    QCommandLineOption now{QStringLiteral("now"),
                           QStringLiteral("Take MOMENT (YYYY-MM-DDThh:mm:ss, local time) as the date and time "
                                          "for the whole run, instead of the clock."),
                           QStringLiteral("MOMENT")};
};

void describe(QCommandLineParser &parser, const Options &options)
{
    parser.setApplicationDescription(QStringLiteral("振替伝票 — transfer vouchers"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.appDir);
    parser.addOption(options.now);
}

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("ledgerpine"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LEDGERPINE_VERSION));
}

// The help and the version are printed without a display, so that a shell
// with none (a remote login, a package's check) can still ask for them.
bool asksOnlyForText(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-h" || argument == "--help" || argument == "--help-all" || argument == "-v"
            || argument == "--version")
            return true;
    }
    return false;
}
} // namespace

int main(int argc, char *argv[])
{
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication textOnly(argc, argv);
        nameTheProgram();
        QCommandLineParser parser;
        const Options options;
        describe(parser, options);
        parser.process(textOnly); // prints and exits
        return 0;
    }

    QApplication app(argc, argv);
    nameTheProgram();
    // No application display name: Qt would add it to every window title
    // that does not end with it, and the main window's "振替伝票*" would then
    // read "振替伝票* — 振替伝票". Each window names itself instead.
    // The launcher's name, by which a Wayland desktop ties the windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("ledgerpine"));
    // Every window and dialog shows it, from the first question on.
    QApplication::setWindowIcon(ProgramIcon::make());
    QtTranslations::install(QLocale());
    QApplication::setStyle(new MenuKeyStyle);
    // The painted controls, read by screen readers.
    ControlAccessibility::install();

    QCommandLineParser parser;
    const Options options;
    describe(parser, options);
    parser.process(app);

    if (parser.isSet(options.now)) {
        const QDateTime moment = QDateTime::fromString(parser.value(options.now), Qt::ISODate);
        if (!moment.isValid()) {
            std::fprintf(stderr, "ledgerpine: --now needs a moment written YYYY-MM-DDThh:mm:ss, not \"%s\"\n",
                         qPrintable(parser.value(options.now)));
            return 2;
        }
        Clock::setFixed(moment);
    }

    DesktopSeams::install();

    const QString bundled = AppFolders::bundledSettingsFolder(QCoreApplication::applicationDirPath());
    auto current = std::make_unique<OpenFolder>();
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::asked, [&current](int signal) {
        if (current)
            current->giveUpForEnd();
        TerminationSignals::endBy(signal);
    });
    if (current->claim(startFolder(parser.isSet(options.appDir) ? parser.value(options.appDir) : QString()), bundled,
                       QStringLiteral("終了"))
        != OpenFolder::Claim::Claimed)
        return 0;
    if (!current->show())
        return 1;

    // Another folder chosen in the window: claimed while this one is still
    // open, so that a folder the user does not open leaves everything as it
    // was; then this folder's window is left as on quitting and the other's
    // opens. The window that asks is deleted here, so the switch waits until
    // every window over it (the folder dialog) has returned.
    std::function<void(const QString &)> switchTo;
    switchTo = [&](const QString &folder) {
        if (QThread::currentThread()->loopLevel() > 1) {
            QTimer::singleShot(0, [&switchTo, folder] { switchTo(folder); });
            return;
        }
        auto next = std::make_unique<OpenFolder>();
        if (next->claim(folder, bundled, QStringLiteral("開かない")) != OpenFolder::Claim::Claimed)
            return;
        current->window()->leaveFolder();
        current.reset();
        if (!next->show()) {
            QCoreApplication::exit(1);
            return;
        }
        UserSettings::open()->setValue(kRememberedFolder, folder);
        current = std::move(next);
        QObject::connect(current->window(), &SlipWindow::anotherFolderChosen, qApp, switchTo,
                         Qt::QueuedConnection);
    };
    QObject::connect(current->window(), &SlipWindow::anotherFolderChosen, qApp, switchTo,
                     Qt::QueuedConnection);

    const int exitCode = QApplication::exec();
    current.reset();
    return exitCode;
}
