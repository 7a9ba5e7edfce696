/*
 * Checks the two lookup tables built from settings records: AccountTable gives the number of a
 * title and DescriptionList gives the text of a code. The records are either handed over with
 * setRecords or read by load from an application folder, after the SettingsFiles writers have
 * written the files there. A missing file gives an empty table, and for accounts an empty message.
 */
#include "storage/AccountTable.h"
#include "storage/DescriptionList.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QTest>

using SettingsFiles::AccountRecord;
using SettingsFiles::DescriptionRecord;

// The account table and the description list as the slip window looks codes
// up in them.
class TestSettingsTables : public QObject
{
    Q_OBJECT

private slots:
    void accountNumberIsTheFirstWithTheTitle_data();
    void accountNumberIsTheFirstWithTheTitle();
    void descriptionOfACode_data();
    void descriptionOfACode();
    void listsAreReadFromTheApplicationFolder();
    void missingFilesAreEmptyTablesWithoutAMessage();
};

void TestSettingsTables::accountNumberIsTheFirstWithTheTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("number");
    QTest::newRow("known title") << QStringLiteral("売上") << QStringLiteral("501");
    QTest::newRow("a title twice: the first") << QStringLiteral("現金") << QStringLiteral("101");
    QTest::newRow("unknown title") << QStringLiteral("未登録") << QString();
    QTest::newRow("the empty title of a gap") << QString() << QString();
}

void TestSettingsTables::accountNumberIsTheFirstWithTheTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, number);
    AccountTable table;
    // The empty second record is a gap, and 現金 appears twice with different numbers. So a lookup
    // has to stop at its first match: 現金 gives 101, never 199.
    table.setRecords({{QStringLiteral("現金"), 0, QStringLiteral("101"), {}},
                      {{}, 0, {}, {}},
                      {QStringLiteral("売上"), 4, QStringLiteral("501"), {}},
                      {QStringLiteral("現金"), 0, QStringLiteral("199"), {}}});
    // An unknown title and the empty title both give an empty string. An empty result therefore
    // can't tell a title that isn't there from a record that has no number.
    QCOMPARE(table.numberOf(title), number);
}

void TestSettingsTables::descriptionOfACode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");
    QTest::newRow("known code") << QStringLiteral("12") << true << QStringLiteral("家賃");
    QTest::newRow("a code twice: the first") << QStringLiteral("11") << true << QStringLiteral("現金売上");
    // The optional separates a code that is found but has an empty text from a code that isn't
    // there at all.
    QTest::newRow("a code with an empty text is found") << QStringLiteral("13") << true << QString();
    QTest::newRow("unknown code") << QStringLiteral("99") << false << QString();
    // A blank record of a gap has no code: typing nothing names nothing.
    QTest::newRow("empty code names no description") << QString() << false << QString();
}

void TestSettingsTables::descriptionOfACode()
{
    QFETCH(QString, code);
    QFETCH(bool, found);
    QFETCH(QString, text);
    DescriptionList list;
    // Two records share code 11, and the first one wins. Record two is a gap with colour -1 and no
    // code, and record five has code 13 but no text.
    list.setRecords({{QStringLiteral("現金売上"), 0, QStringLiteral("11")},
                     {QString(), -1, QString()},
                     {QStringLiteral("家賃"), 1, QStringLiteral("12")},
                     {QStringLiteral("別の売上"), 0, QStringLiteral("11")},
                     {QString(), 2, QStringLiteral("13")}});
    const std::optional<QString> description = list.textOfCode(code);
    QCOMPARE(description.has_value(), found);
    if (found)
        QCOMPARE(*description, text);
}

void TestSettingsTables::listsAreReadFromTheApplicationFolder()
{
    TempAppFolder app;
    QBuffer accounts;
    accounts.open(QIODevice::WriteOnly);
    // The files are written into memory through the same writers the program uses. They are then
    // copied under their file names into the temporary folder, so load reads real file bytes.
    QVERIFY(SettingsFiles::writeAccountTable(accounts, {{QStringLiteral("現金"), 0, QStringLiteral("101"), {}}}));
    app.writeFile(QStringLiteral("設定:勘定科目"), accounts.data());
    QBuffer descriptions;
    descriptions.open(QIODevice::WriteOnly);
    QVERIFY(SettingsFiles::writeDescriptionList(descriptions, {{QStringLiteral("家賃"), 1, QStringLiteral("12")}}));
    app.writeFile(QStringLiteral("設定:適用内容"), descriptions.data());

    // The 135 and 45 passed to load match the account and description limits that the parser
    // enforces.
    const AccountTable::LoadResult table = AccountTable::load(app.path(), 135);
    QCOMPARE(table.message, QString());
    QCOMPARE(table.table.numberOf(QStringLiteral("現金")), QStringLiteral("101"));
    const DescriptionList list = DescriptionList::load(app.path(), 45);
    QCOMPARE(list.textOfCode(QStringLiteral("12")), std::optional<QString>(QStringLiteral("家賃")));
}

void TestSettingsTables::missingFilesAreEmptyTablesWithoutAMessage()
{
    TempAppFolder app;
    // The folder is empty, yet load must still succeed, with no records and no message.
    const AccountTable::LoadResult table = AccountTable::load(app.path(), 135);
    QCOMPARE(table.message, QString());
    QVERIFY(table.table.records().isEmpty());
    QVERIFY(DescriptionList::load(app.path(), 45).records().isEmpty());
}

QTEST_GUILESS_MAIN(TestSettingsTables)
#include "tst_settingstables.moc"
