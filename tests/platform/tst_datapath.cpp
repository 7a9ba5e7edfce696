/*
 * Tests DataPath, which turns colon-separated relative names into paths under a base folder. A "/"
 * inside a name is stored on disk as ":". Lookups compare names by their composed form, so folders
 * and files stored decomposed (NFD), as copied from a Mac, are still found. An entry with exactly
 * the asked name wins over one that only matches after normalization. Resolving never creates
 * anything, and parts that don't exist are joined in composed form.
 */
#include "platform/DataPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the decomposed form used to name the fixtures as they would be stored on disk.
QString nfd(const QString &s)
{
    return s.normalized(QString::NormalizationForm_D);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), qint64(content.size()));
}

// Returns an empty array when the file can't be opened.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace

class TestDataPath : public QObject
{
    Q_OBJECT

private slots:
    void decomposedNamesDifferFromComposed();

    void diskNameStoresSlashAsColon_data();
    void diskNameStoresSlashAsColon();

    void resolveJoinsNamesUnderBase_data();
    void resolveJoinsNamesUnderBase();
    void resolveNeverCreatesAnything();

    void resolveFindsDecomposedFolderAndFile();
    void resolveFindsADecomposedNameContainingASlash();
    void resolveUsesComposedFormForMissingNames();
    void resolvePrefersTheExactName();

    void findEntryMatchesByComposedForm();
    void findEntryInAMissingFolderJoinsTheComposedName();
};

void TestDataPath::decomposedNamesDifferFromComposed()
{
    // The fixtures below rely on the decomposed names being other strings.
    QVERIFY(nfd(QStringLiteral("振替伝票データ")) != QStringLiteral("振替伝票データ"));
    QVERIFY(nfd(QStringLiteral("振伝バッファ")) != QStringLiteral("振伝バッファ"));
}

void TestDataPath::diskNameStoresSlashAsColon_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // Every "/" in the name becomes ":".
    QTest::newRow("a slip file name") << "振伝2001/09" << "振伝2001:09";
    QTest::newRow("an output-slip file name") << "振替伝票2008/04/01" << "振替伝票2008:04:01";
    QTest::newRow("a name without a slash") << "印刷待" << "印刷待";
    QTest::newRow("empty") << "" << "";
}

void TestDataPath::diskNameStoresSlashAsColon()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(DataPath::diskName(name), expected);
}

void TestDataPath::resolveJoinsNamesUnderBase_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");

    // In the relative path, ":" separates the folders and the file.
    QTest::newRow("a settings file") << "設定:勘定科目" << "設定/勘定科目";
    // The last part keeps its slash, stored on disk as a colon.
    QTest::newRow("a slip file in a year folder")
        << "振替伝票データ:2001:振伝2001/09" << "振替伝票データ/2001/振伝2001:09";
    // A trailing colon adds no empty last component.
    QTest::newRow("a folder path ending with a colon") << "振替伝票データ:" << "振替伝票データ";
    QTest::newRow("an empty relative path is the base") << "" << "";
}

void TestDataPath::resolveJoinsNamesUnderBase()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const QString base = dir.path();
    const QString want = expected.isEmpty() ? base : base + QLatin1Char('/') + expected;
    QCOMPARE(DataPath::resolve(base, relative), want);
    // A base with a trailing slash must give the same path, without a doubled separator.
    QCOMPARE(DataPath::resolve(base + QLatin1Char('/'), relative), want);
}

void TestDataPath::resolveNeverCreatesAnything()
{
    QTemporaryDir dir;
    const QString path = DataPath::resolve(dir.path(), QStringLiteral("振替伝票データ:2001:振伝2001/09"));
    QVERIFY(!QFileInfo::exists(path));
    // The base folder stays empty after the resolve.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestDataPath::resolveFindsDecomposedFolderAndFile()
{
    // A data folder copied from a Mac: folder and file names stored decomposed.
    QTemporaryDir dir;
    const QString dataFolder = nfd(QStringLiteral("振替伝票データ"));
    const QString buffer = nfd(QStringLiteral("振伝バッファ"));
    QVERIFY(QDir(dir.path()).mkpath(dataFolder + QStringLiteral("/2001")));
    const QString onDisk = dir.path() + QLatin1Char('/') + dataFolder + QStringLiteral("/2001/") + buffer;
    writeFile(onDisk, "migrated");

    // The relative path uses composed names; each level resolves to the decomposed name actually
    // on disk.
    const QString path = DataPath::resolve(dir.path(), QStringLiteral("振替伝票データ:2001:振伝バッファ"));
    QCOMPARE(path, onDisk);
    QCOMPARE(readFile(path), QByteArray("migrated"));
}

void TestDataPath::resolveFindsADecomposedNameContainingASlash()
{
    QTemporaryDir dir;
    const QString folder = nfd(QStringLiteral("出力された振替伝票（コピー）"));
    QVERIFY(QDir(dir.path()).mkpath(folder));
    // On disk, the slashes of the file name are stored as colons.
    const QString onDisk = dir.path() + QLatin1Char('/') + folder + QStringLiteral("/振替伝票2008:04:01");
    writeFile(onDisk, "x");

    QCOMPARE(DataPath::resolve(dir.path(), QStringLiteral("出力された振替伝票（コピー）:振替伝票2008/04/01")),
             onDisk);
}

void TestDataPath::resolveUsesComposedFormForMissingNames()
{
    // A new file under a migrated folder gets a composed name of its own.
    QTemporaryDir dir;
    const QString dataFolder = nfd(QStringLiteral("振替伝票データ"));
    QVERIFY(QDir(dir.path()).mkpath(dataFolder));

    // The relative path is passed decomposed. The existing folder is matched as stored, and the
    // missing last part is joined in composed form.
    const QString path = DataPath::resolve(dir.path(), nfd(QStringLiteral("振替伝票データ:プリンター設定")));
    QCOMPARE(path, dir.path() + QLatin1Char('/') + dataFolder + QStringLiteral("/プリンター設定"));
}

void TestDataPath::resolvePrefersTheExactName()
{
    QTemporaryDir dir;
    const QString composed = QStringLiteral("振伝バッファ");
    // Both spellings exist, so each lookup must pick the file with exactly its own name.
    writeFile(dir.path() + QLatin1Char('/') + nfd(composed), "decomposed");
    writeFile(dir.path() + QLatin1Char('/') + composed, "composed");

    QCOMPARE(readFile(DataPath::resolve(dir.path(), composed)), QByteArray("composed"));
    QCOMPARE(readFile(DataPath::resolve(dir.path(), nfd(composed))), QByteArray("decomposed"));
}

void TestDataPath::findEntryMatchesByComposedForm()
{
    QTemporaryDir dir;
    const QString decomposed = nfd(QStringLiteral("印刷待データ"));
    writeFile(dir.path() + QLatin1Char('/') + decomposed, "queue");

    QCOMPARE(DataPath::findEntry(dir.path(), QStringLiteral("印刷待データ")),
             dir.path() + QLatin1Char('/') + decomposed);
}

void TestDataPath::findEntryInAMissingFolderJoinsTheComposedName()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/missing");
    // In a folder that does not exist, the name is still joined, composed.
    QCOMPARE(DataPath::findEntry(folder, nfd(QStringLiteral("データ"))),
             folder + QStringLiteral("/データ"));
}

QTEST_GUILESS_MAIN(TestDataPath)
#include "tst_datapath.moc"
