/*
 * Checks the parsing of the two tab-separated settings texts, accounts and descriptions, into
 * record lists. Each test gives parseAccounts or parseDescriptions a text, then reads back the
 * bool result, the records and the error string. A refused text must name its line as "line N: ",
 * where comment and blank lines are counted too, and must leave the caller's list at the size it
 * had. The limits tried are a 12-byte title, a 38-byte description, colour choices 0 to 8, and 135
 * accounts or 45 descriptions.
 */
#include "storage/SettingsSource.h"

#include <QTest>

using namespace SettingsFiles;
using namespace SettingsSource;

namespace {

// n account lines "T1 0 101", "T2 0 102", ...
QString accountLines(int n)
{
    QString text;
    for (int k = 1; k <= n; ++k)
        text += QStringLiteral("T%1\t0\t%2\n").arg(k).arg(100 + k);
    return text;
}

// Description lines of the same shape, where the text 適用k also serves as the code k, with colour
// 4. So 45 lines give codes 1 to 45, each within the 4-byte code limit.
QString descriptionLines(int n)
{
    QString text;
    for (int k = 1; k <= n; ++k)
        text += QStringLiteral("適用%1\t4\t%1\n").arg(k);
    return text;
}

} // namespace

class TestSettingsSource : public QObject
{
    Q_OBJECT

private slots:
    void accountLinesBecomeRecordsSkippingComments()
    {
        // Tries a comment, a blank line, a CRLF ending, an empty number and blanks around fields.
        // Only the three data lines become records, trimmed, and an optional fourth field lands in
        // data2.
        const QString text = QStringLiteral("# title, colour, number\n"
                                            "\n"
                                            "現金\t0\t101\r\n"
                                            "***\t3\t\n"
                                            " 工具器具備品 \t 1 \t 126 \tab\n");
        QList<AccountRecord> records;
        QString error;
        QVERIFY2(parseAccounts(text, &records, &error), qPrintable(error));
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[0].title, QStringLiteral("現金"));
        QCOMPARE(records[0].number, QStringLiteral("101"));
        QCOMPARE(records[1].title, QStringLiteral("***"));
        QCOMPARE(records[1].colourChoice, 3);
        QCOMPARE(records[1].number, QString());
        QCOMPARE(records[2].title, QStringLiteral("工具器具備品"));
        QCOMPARE(records[2].colourChoice, 1);
        QCOMPARE(records[2].data2, QStringLiteral("ab"));
    }

    void faultyAccountLineIsRefusedByNumber_data()
    {
        QTest::addColumn<QString>("badLine");
        QTest::addColumn<QString>("fault");
        // The fault column is only a piece that the error message has to contain. The bad line is
        // always the third line, after a comment and a good line.
        QTest::newRow("title of 7 kanji, 14 bytes") << QStringLiteral("繰越利益剰余金\t3\t404") << QStringLiteral("14 bytes, at most 12");
        QTest::newRow("title MacJapanese cannot hold") << QStringLiteral("現金😀\t0\t101") << QStringLiteral("cannot hold");
        QTest::newRow("colour choice 9") << QStringLiteral("現金\t9\t101") << QStringLiteral("not 0 to 8");
        QTest::newRow("colour choice not a number") << QStringLiteral("現金\tx\t101") << QStringLiteral("not 0 to 8");
        QTest::newRow("number of 5 bytes") << QStringLiteral("現金\t0\t10100") << QStringLiteral("number");
        QTest::newRow("second data of 5 bytes") << QStringLiteral("現金\t0\t101\tabcde") << QStringLiteral("second data");
        QTest::newRow("two fields") << QStringLiteral("現金\t0") << QStringLiteral("2 fields");
    }
    void faultyAccountLineIsRefusedByNumber()
    {
        QFETCH(QString, badLine);
        QFETCH(QString, fault);
        const QString text = QStringLiteral("# comment\n売掛金\t0\t107\n") + badLine + QStringLiteral("\n");
        // Starts with one record so the test can see that a refused text leaves the list at its
        // one record, neither emptied nor partly filled.
        QList<AccountRecord> records = {AccountRecord{}};
        QString error;
        QVERIFY(!parseAccounts(text, &records, &error));
        QVERIFY2(error.startsWith(QStringLiteral("line 3: ")), qPrintable(error));
        QVERIFY2(error.contains(fault), qPrintable(error));
        QCOMPARE(records.size(), 1);
    }

    void moreAccountsThanThePanelHoldsAreRefused()
    {
        QList<AccountRecord> records;
        QString error;
        QVERIFY(parseAccounts(accountLines(135), &records, &error));
        QCOMPARE(records.size(), 135);
        QVERIFY(!parseAccounts(accountLines(136), &records, &error));
        QCOMPARE(error, QStringLiteral("line 136: more than 135 accounts"));
    }

    void faultyDescriptionLineIsRefusedByNumber_data()
    {
        QTest::addColumn<QString>("badLine");
        QTest::addColumn<QString>("fault");
        QTest::newRow("description of 20 kanji, 40 bytes")
            << QStringLiteral("一二三四五六七八九十一二三四五六七八九十\t0\t1") << QStringLiteral("40 bytes, at most 38");
        QTest::newRow("code of 5 bytes") << QStringLiteral("電話代\t0\t12345") << QStringLiteral("code");
        QTest::newRow("colour choice -1") << QStringLiteral("電話代\t-1\t41") << QStringLiteral("not 0 to 8");
        QTest::newRow("four fields") << QStringLiteral("電話代\t0\t41\tx") << QStringLiteral("4 fields");
    }
    void faultyDescriptionLineIsRefusedByNumber()
    {
        QFETCH(QString, badLine);
        QFETCH(QString, fault);
        QList<DescriptionRecord> records;
        QString error;
        // The bad line ends the text with no newline, so the last line is checked even when it is
        // unterminated.
        QVERIFY(!parseDescriptions(QStringLiteral("電気代\t4\t42\n") + badLine, &records, &error));
        QVERIFY2(error.startsWith(QStringLiteral("line 2: ")), qPrintable(error));
        QVERIFY2(error.contains(fault), qPrintable(error));
    }

    void descriptionOfExactlyThirtyEightBytesIsAccepted()
    {
        QList<DescriptionRecord> records;
        QString error;
        // Nineteen kanji make 38 bytes, the most a description holds, against the 40 bytes of the
        // twenty-kanji case above. Colour 8 and code 9999 are the top colour choice and a full
        // 4-byte code.
        QVERIFY2(parseDescriptions(QStringLiteral("一二三四五六七八九十一二三四五六七八九\t8\t9999"), &records, &error),
                 qPrintable(error));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].colourChoice, 8);
        QCOMPARE(records[0].code, QStringLiteral("9999"));
    }

    void moreDescriptionsThanThePanelHoldsAreRefused()
    {
        QList<DescriptionRecord> records;
        QString error;
        // 45 descriptions pass, and a 46th is refused at its own line number, as with accounts.
        QVERIFY(parseDescriptions(descriptionLines(45), &records, &error));
        QVERIFY(!parseDescriptions(descriptionLines(46), &records, &error));
        QCOMPARE(error, QStringLiteral("line 46: more than 45 descriptions"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsSource)
#include "tst_settingssource.moc"
