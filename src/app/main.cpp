#include "app/DesktopSeams.h"
#include "platform/AppFolders.h"
#include "platform/Messages.h"
#include "window/SlipWindow.h"
#include "storage/AppFolderSetup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledgerpine"));
    QApplication::setApplicationDisplayName(QStringLiteral("振替伝票"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("振替伝票 — transfer vouchers"));
    parser.addHelpOption();
    QCommandLineOption appDir(QStringLiteral("app-dir"),
                              QStringLiteral("Use DIR as the application folder (settings, data, output slips)."),
                              QStringLiteral("DIR"));
    parser.addOption(appDir);
    parser.process(app);

    DesktopSeams::install();

    if (parser.isSet(appDir))
        AppFolders::setApplicationFolder(QDir(parser.value(appDir)).absolutePath());

    QString error;
    const QString bundled = QCoreApplication::applicationDirPath() + QStringLiteral("/設定");
    if (!AppFolderSetup::prepare(AppFolders::applicationFolder(), bundled, &error)) {
        Messages::show(error);
        return 1;
    }

    SlipWindow window;
    if (!window.open())
        return 1;
    return QApplication::exec();
}
