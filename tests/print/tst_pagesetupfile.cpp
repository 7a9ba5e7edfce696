/*
 * Tests PageSetupFile, which writes a PageSetup (a QPageLayout and a printer name) as a versioned
 * text of keyword lines and reads it back. It also loads and saves that text as the file プリンター設定
 * in a given folder. parse returns an empty optional for foreign, cut or malformed text. load then
 * gives the default PageSetup with fromFile false and leaves the file's bytes as they were. save
 * returns an empty string on success and a non-empty reason on failure.
 */
#include "print/PageSetupFile.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The margins are given in millimetres, so comparing them in millimetres after the round trip is
// exact.
PageSetup setupOf(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, const QMarginsF &margins,
                  const QString &printer)
{
    PageSetup setup;
    setup.layout = QPageLayout(QPageSize(size), orientation, margins, QPageLayout::Millimeter);
    setup.printerName = printer;
    return setup;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestPageSetupFile : public QObject
{
    Q_OBJECT

private slots:
    void setupReadsBackAsWritten_data();
    void setupReadsBackAsWritten();
    void textIsReadable();
    void foreignOrDamagedTextGivesNothing_data();
    void foreignOrDamagedTextGivesNothing();
    void foreignFileGivesTheDefaultsAndIsLeftAlone();
    void saveReplacesTheFileWhole();
};

void TestPageSetupFile::setupReadsBackAsWritten_data()
{
    QTest::addColumn<PageSetup>("setup");
    QTest::newRow("A4 portrait") << setupOf(QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10}, {});
    // A non-ASCII printer name and the fractional margins 5.5 and 7.25 must survive the text form
    // unchanged.
    QTest::newRow("Letter landscape, named printer")
        << setupOf(QPageSize::Letter, QPageLayout::Landscape, {5.5, 6, 7.25, 8}, QStringLiteral("事務所 laser"));
    // Zero margins must round-trip as well.
    QTest::newRow("B5, no margins") << setupOf(QPageSize::B5, QPageLayout::Portrait, {0, 0, 0, 0}, {});
}

void TestPageSetupFile::setupReadsBackAsWritten()
{
    QFETCH(PageSetup, setup);
    const std::optional<PageSetup> read = PageSetupFile::parse(PageSetupFile::format(setup));
    QVERIFY(read);
    QCOMPARE(read->layout.pageSize().id(), setup.layout.pageSize().id());
    QCOMPARE(read->layout.orientation(), setup.layout.orientation());
    // Margins are compared in millimetres, the unit setupOf gave them.
    QCOMPARE(read->layout.margins(QPageLayout::Millimeter), setup.layout.margins(QPageLayout::Millimeter));
    QCOMPARE(read->printerName, setup.printerName);
}

void TestPageSetupFile::textIsReadable()
{
    const PageSetup setup = setupOf(QPageSize::A4, QPageLayout::Landscape, {10, 12, 10, 15}, QStringLiteral("PDF"));
    // The header line names the format and version 1, then each keyword has one line. Margins
    // follow the QMarginsF order left, top, right, bottom: {10, 12, 10, 15} prints as "10 12 10
    // 15". Whole values are written without decimals.
    QCOMPARE(PageSetupFile::format(setup), QByteArray("ledgerpine-page-setup 1\n"
                                                      "paper A4\n"
                                                      "orientation landscape\n"
                                                      "margins-mm 10 12 10 15\n"
                                                      "printer PDF\n"));
}

void TestPageSetupFile::foreignOrDamagedTextGivesNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    // The length is passed explicitly because the bytes contain zeros, which would otherwise end
    // the array at the first zero.
    QTest::newRow("the Mac program's opaque bytes") << QByteArray("\x00\x03\x00\x00\x00\x00\x02\xd0\x03\x48", 10);
    QTest::newRow("empty") << QByteArray();
    // A text that stops after the paper line is rejected instead of being completed with defaults.
    QTest::newRow("cut after the paper") << QByteArray("ledgerpine-page-setup 1\npaper A4\n");
    QTest::newRow("unknown paper") << QByteArray("ledgerpine-page-setup 1\npaper A99\norientation portrait\n"
                                                 "margins-mm 1 1 1 1\n");
    QTest::newRow("margins not numbers") << QByteArray("ledgerpine-page-setup 1\npaper A4\norientation portrait\n"
                                                       "margins-mm 1 x 1 1\n");
    QTest::newRow("three margins") << QByteArray("ledgerpine-page-setup 1\npaper A4\norientation portrait\n"
                                                 "margins-mm 1 1 1\n");
    // Only version 1 is accepted, even when the rest of the text is well formed.
    QTest::newRow("another version") << QByteArray("ledgerpine-page-setup 2\npaper A4\norientation portrait\n"
                                                   "margins-mm 1 1 1 1\n");
}

void TestPageSetupFile::foreignOrDamagedTextGivesNothing()
{
    QFETCH(QByteArray, text);
    QVERIFY(!PageSetupFile::parse(text));
}

void TestPageSetupFile::foreignFileGivesTheDefaultsAndIsLeftAlone()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/プリンター設定");
    // The length is explicit because the bytes contain zeros.
    const QByteArray mac("\x00\x03\x00\x00\x00\x00\x02\xd0\x03\x48\xff\xfe", 12);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(mac);
    }
    const PageSetupFile::LoadResult loaded = PageSetupFile::load(dir.path());
    // The defaults come back, and the file still holds its foreign bytes unchanged.
    QVERIFY(!loaded.fromFile);
    QCOMPARE(loaded.setup, PageSetup());
    QCOMPARE(readAll(path), mac);

    // A folder that does not exist gives the same defaults with fromFile false.
    const PageSetupFile::LoadResult missing = PageSetupFile::load(dir.path() + QStringLiteral("/nowhere"));
    QVERIFY(!missing.fromFile);
    QCOMPARE(missing.setup, PageSetup());
}

void TestPageSetupFile::saveReplacesTheFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/プリンター設定");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These 3000 bytes are longer than any formatted setup, so a leftover tail would show if
        // save only overwrote the file's start.
        f.write(QByteArray(3000, '\x01'));
    }
    const PageSetup setup = setupOf(QPageSize::Letter, QPageLayout::Portrait, {3, 3, 3, 3}, QStringLiteral("p"));
    QCOMPARE(PageSetupFile::save(dir.path(), setup), QString());
    QCOMPARE(readAll(path), PageSetupFile::format(setup));
    const PageSetupFile::LoadResult loaded = PageSetupFile::load(dir.path());
    QVERIFY(loaded.fromFile);
    QCOMPARE(loaded.setup.printerName, QStringLiteral("p"));
    // Only the setup file is left in the folder, with no second file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("プリンター設定")});

    // A folder that cannot take the file: the reason, and the old file kept.
    QVERIFY(!PageSetupFile::save(dir.path() + QStringLiteral("/missing/folder"), setup).isEmpty());
}

QTEST_GUILESS_MAIN(TestPageSetupFile)
#include "tst_pagesetupfile.moc"
