/*
 * Tests AppFolderSetup::prepare, which makes an application folder and copies the bundled settings
 * files 勘定科目 and 適用内容 into its 設定 subfolder, leaving ones already there as they are; when the
 * folder cannot be made it returns false with an error naming it.
 */
#include "storage/AppFolderSetup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Makes the parent folders first; a failed open ends only this helper through QVERIFY, which still
// marks the test failed.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    // An unreadable file reads as empty, which no expected content equals.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestAppFolderSetup : public QObject
{
    Q_OBJECT

private slots:
    void newFolderGetsTheBundledSettings();
    void existingSettingsAreNeverReplaced();
    void folderThatCannotBeMadeIsRefused();
};

void TestAppFolderSetup::newFolderGetsTheBundledSettings()
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("bundle/勘定科目")), "accounts");
    write(dir.filePath(QStringLiteral("bundle/適用内容")), "descriptions");
    QString error;
    QVERIFY(AppFolderSetup::prepare(dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("bundle")), &error));
    QCOMPARE(read(dir.filePath(QStringLiteral("app/設定/勘定科目"))), QByteArray("accounts"));
    QCOMPARE(read(dir.filePath(QStringLiteral("app/設定/適用内容"))), QByteArray("descriptions"));
    // The application folder holds nothing but 設定 afterwards, not even hidden entries.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("app"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("設定")});
}

void TestAppFolderSetup::existingSettingsAreNeverReplaced()
{
    QTemporaryDir dir;
    // The bundle here has no 勘定科目, and none is made.
    write(dir.filePath(QStringLiteral("bundle/適用内容")), "bundled");
    write(dir.filePath(QStringLiteral("app/設定/適用内容")), "the user's own");
    QString error;
    QVERIFY(AppFolderSetup::prepare(dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("bundle")), &error));
    // The user's own file is kept, not replaced by the bundled one.
    QCOMPARE(read(dir.filePath(QStringLiteral("app/設定/適用内容"))), QByteArray("the user's own"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("app/設定/勘定科目"))));
}

void TestAppFolderSetup::folderThatCannotBeMadeIsRefused()
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("file")), "x");
    QString error;
    // The path lies under a regular file, so the folder cannot be made; no bundle path is given.
    QVERIFY(!AppFolderSetup::prepare(dir.filePath(QStringLiteral("file/app")), QString(), &error));
    QVERIFY(error.contains(dir.filePath(QStringLiteral("file/app"))));
}

QTEST_GUILESS_MAIN(TestAppFolderSetup)
#include "tst_appfoldersetup.moc"
