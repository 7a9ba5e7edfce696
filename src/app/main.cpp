#include "app/DesktopSeams.h"
#include "app/FolderClaim.h"
#include "app/RunningCopy.h"
#include "controls/ControlAccessibility.h"
#include "platform/AppFolders.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QtTranslations.h"
#include "window/SlipWindow.h"
#include "storage/AppFolderSetup.h"
#include "storage/MonthFile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QLocale>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledgerpine"));
    QApplication::setApplicationDisplayName(QStringLiteral("振替伝票"));
    // The launcher's name, by which a Wayland desktop ties the windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("ledgerpine"));
    QtTranslations::install(QLocale());
    // The painted controls, read by screen readers.
    ControlAccessibility::install();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("振替伝票 — transfer vouchers"));
    parser.addHelpOption();
    QCommandLineOption appDir(QStringLiteral("app-dir"),
                              QStringLiteral("Use DIR as the application folder (settings, data, output slips)."),
                              QStringLiteral("DIR"));
    parser.addOption(appDir);
    // For tests and for the pictures of the user guide: the program runs as
    // if the clock stood still at this moment (today's date in the calendar,
    // the stamps of imports, the names of kept generations).
    QCommandLineOption now(QStringLiteral("now"),
                           QStringLiteral("Take MOMENT (YYYY-MM-DDThh:mm:ss, local time) as the date and time "
                                          "for the whole run, instead of the clock."),
                           QStringLiteral("MOMENT"));
    parser.addOption(now);
    parser.process(app);

    if (parser.isSet(now)) {
        const QDateTime moment = QDateTime::fromString(parser.value(now), Qt::ISODate);
        if (!moment.isValid()) {
            std::fprintf(stderr, "ledgerpine: --now needs a moment written YYYY-MM-DDThh:mm:ss, not \"%s\"\n",
                         qPrintable(parser.value(now)));
            return 2;
        }
        Clock::setFixed(moment);
    }

    DesktopSeams::install();

    if (parser.isSet(appDir))
        AppFolders::setApplicationFolder(QDir(parser.value(appDir)).absolutePath());

    QString error;
    const QString bundled = QCoreApplication::applicationDirPath() + QStringLiteral("/設定");
    if (!AppFolderSetup::prepare(AppFolders::applicationFolder(), bundled, &error)) {
        Messages::show(error);
        return 1;
    }

    const QString folder = AppFolders::applicationFolder();
    FolderClaim claim;
    const FolderClaim::Outcome outcome = claim.claim(folder);
    if (outcome == FolderClaim::Outcome::Forwarded || outcome == FolderClaim::Outcome::Quit)
        return 0;

    SlipWindow window;
    RunningCopy running;
    if (outcome == FolderClaim::Outcome::Writer) {
        // A later start on this folder, on this desktop, brings this copy forward.
        running.listen(folder);
        QObject::connect(&running, &RunningCopy::comeForwardAsked, &window, &SlipWindow::comeForward);
        MonthFile::removeLeftoverBuffers(folder);
    } else {
        window.setReadOnly(claim.readOnlyReason());
    }
    if (!window.open())
        return 1;
    const int exitCode = QApplication::exec();
    claim.release();
    return exitCode;
}
