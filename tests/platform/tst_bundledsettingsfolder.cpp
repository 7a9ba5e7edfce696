#include "platform/AppFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Where a new application folder's settings come from: beside the program
// as the build leaves it, or in the share folder of an installed program.
class TestBundledSettingsFolder : public QObject
{
    Q_OBJECT

private slots:
    void theFolderBesideTheProgramComesFirst_data();
    void theFolderBesideTheProgramComesFirst();
};

void TestBundledSettingsFolder::theFolderBesideTheProgramComesFirst_data()
{
    QTest::addColumn<QString>("program");     // the program's folder, under the root
    QTest::addColumn<QStringList>("folders"); // made under the root
    QTest::addColumn<QString>("expected");    // under the root

    QTest::newRow("a build folder: beside the program")
        << QStringLiteral("build") << QStringList{QStringLiteral("build/設定")} << QStringLiteral("build/設定");
    QTest::newRow("installed: <prefix>/share/ledgerpine for <prefix>/bin")
        << QStringLiteral("usr/bin") << QStringList{QStringLiteral("usr/bin"), QStringLiteral("usr/share/ledgerpine/設定")}
        << QStringLiteral("usr/share/ledgerpine/設定");
    QTest::newRow("both: the one beside the program")
        << QStringLiteral("usr/bin")
        << QStringList{QStringLiteral("usr/bin/設定"), QStringLiteral("usr/share/ledgerpine/設定")}
        << QStringLiteral("usr/bin/設定");
    QTest::newRow("neither: beside the program, which is not there")
        << QStringLiteral("usr/bin") << QStringList{QStringLiteral("usr/bin")} << QStringLiteral("usr/bin/設定");
}

void TestBundledSettingsFolder::theFolderBesideTheProgramComesFirst()
{
    QFETCH(QString, program);
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QTemporaryDir root;
    for (const QString &folder : folders)
        QVERIFY(QDir(root.path()).mkpath(folder));
    QCOMPARE(AppFolders::bundledSettingsFolder(root.filePath(program)), root.filePath(expected));
}

QTEST_GUILESS_MAIN(TestBundledSettingsFolder)
#include "tst_bundledsettingsfolder.moc"
