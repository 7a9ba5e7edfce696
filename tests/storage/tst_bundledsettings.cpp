/*
 * Checks the text sources in data/ for the bundled settings: SettingsSource parses accounts.txt
 * and descriptions.txt into records, the tests check counts, uniqueness and colours, then
 * SettingsFiles writes the records as tables to memory and reads them back unchanged.
 */
#include "storage/SettingsFiles.h"
#include "storage/SettingsSource.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTest>

using namespace SettingsFiles;

namespace {

// LEDGERPINE_SOURCE_DIR comes from the build; a file that cannot be opened gives an empty text.
QString sourceText(const char *name)
{
    QFile file(QStringLiteral(LEDGERPINE_SOURCE_DIR "/data/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

// The readable sources of the settings folder that comes with the program.
class TestBundledSettings : public QObject
{
    Q_OBJECT

private slots:
    void accountsFillEveryCellWithOneColourPerColumn()
    {
        QList<AccountRecord> accounts;
        QString error;
        QVERIFY2(SettingsSource::parseAccounts(sourceText("accounts.txt"), &accounts, &error), qPrintable(error));
        // The source must fill exactly kAccountRecords records.
        QCOMPARE(accounts.size(), kAccountRecords);

        QSet<QString> numbers;
        int titled = 0;
        for (int k = 1; k <= accounts.size(); ++k) {
            const AccountRecord &a = accounts[k - 1];
            const QString where = QStringLiteral("record %1 %2").arg(k).arg(a.title);
            // 0-based index of the first record in the same panel column as record k; every record
            // must share that record's colour choice.
            const int firstOfColumn = (panelCell(k, kPanelRows).x() - 1) * kPanelRows;
            QVERIFY2(a.colourChoice == accounts[firstOfColumn].colourChoice, qPrintable(where));
            // "***" marks a cell with no account, which must carry no number.
            if (a.title == QStringLiteral("***")) {
                QVERIFY2(a.number.isEmpty(), qPrintable(where));
                continue;
            }
            ++titled;
            // Each titled account needs a number not used by any earlier record.
            QVERIFY2(!a.number.isEmpty() && !numbers.contains(a.number), qPrintable(where));
            numbers.insert(a.number);
        }
        // The count of titled accounts must lie between 60 and 100.
        QVERIFY2(titled >= 60 && titled <= 100, qPrintable(QString::number(titled)));
    }

    void descriptionsHaveUniqueCodes()
    {
        QList<DescriptionRecord> descriptions;
        QString error;
        QVERIFY2(SettingsSource::parseDescriptions(sourceText("descriptions.txt"), &descriptions, &error),
                 qPrintable(error));
        QVERIFY(descriptions.size() >= 25);
        QSet<QString> codes;
        for (const DescriptionRecord &d : descriptions) {
            // Each code must be present and unique; a failure names the description text.
            QVERIFY2(!d.code.isEmpty() && !codes.contains(d.code), qPrintable(d.text));
            codes.insert(d.code);
        }
    }

    void writtenSettingsReadBackAsTheSources()
    {
        QList<AccountRecord> accounts;
        QList<DescriptionRecord> descriptions;
        QString error;
        QVERIFY(SettingsSource::parseAccounts(sourceText("accounts.txt"), &accounts, &error));
        QVERIFY(SettingsSource::parseDescriptions(sourceText("descriptions.txt"), &descriptions, &error));

        QBuffer accountFile, descriptionFile;
        // The tables are written to in-memory buffers opened for both writing and reading.
        accountFile.open(QIODevice::ReadWrite);
        descriptionFile.open(QIODevice::ReadWrite);
        QVERIFY(writeAccountTable(accountFile, accounts));
        QVERIFY(writeDescriptionList(descriptionFile, descriptions));
        // Each description record takes 80 bytes in the written list.
        QCOMPARE(descriptionFile.size(), descriptions.size() * 80);
        // Writing leaves the position at the end, so both buffers are rewound before reading.
        accountFile.seek(0);
        descriptionFile.seek(0);

        // Reading asks for kAccountRecords records, the count the source was checked to fill.
        const QList<AccountRecord> accountsBack = readAccountTable(accountFile, kAccountRecords);
        QCOMPARE(accountsBack.size(), accounts.size());
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            QCOMPARE(accountsBack[i].title, accounts[i].title);
            QCOMPARE(accountsBack[i].colourChoice, accounts[i].colourChoice);
            QCOMPARE(accountsBack[i].number, accounts[i].number);
        }
        // Read with the kDescriptionRecords limit, the list must come back with as many records as
        // the source had.
        const QList<DescriptionRecord> descriptionsBack = readDescriptionList(descriptionFile, kDescriptionRecords);
        QCOMPARE(descriptionsBack.size(), descriptions.size());
        for (qsizetype i = 0; i < descriptions.size(); ++i) {
            QCOMPARE(descriptionsBack[i].text, descriptions[i].text);
            QCOMPARE(descriptionsBack[i].colourChoice, descriptions[i].colourChoice);
            QCOMPARE(descriptionsBack[i].code, descriptions[i].code);
        }
    }
};

QTEST_GUILESS_MAIN(TestBundledSettings)
#include "tst_bundledsettings.moc"
