/*
 * Checks the AccessibleNames helpers that build the names a screen reader speaks: a column's name
 * from its header text with the blanks removed, unless a given name is set; the edit field's name
 * from its column name and row; and full day and month names from a date. Each slot is
 * data-driven: its _data function fills the rows, and the slot fetches one row and compares a
 * single call's result with it. The test needs no widgets, so it runs without a GUI.
 */
#include "controls/geometry/AccessibleNames.h"

#include <QTest>

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void columnsAreNamedWithoutTheirSpacing_data();
    void columnsAreNamedWithoutTheirSpacing();
    void theEditFieldNamesItsColumnAndRow_data();
    void theEditFieldNamesItsColumnAndRow();
    void daysAndMonthsAreNamedInFull_data();
    void daysAndMonthsAreNamedInFull();
};

void TestAccessibleNames::columnsAreNamedWithoutTheirSpacing_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("name");
    // Leading blanks and the blanks between characters both go. An empty given name leaves the
    // choice to the header.
    QTest::newRow("\" 借 方 金 額\" is 借方金額") << QStringLiteral(" 借 方 金 額") << QString() << QStringLiteral("借方金額");
    QTest::newRow("the description's wide spacing") << QStringLiteral("           適           用") << QString()
                                                    << QStringLiteral("適用");
    // Full-width blanks (U+3000) are stripped just as ASCII spaces are.
    QTest::newRow("full-width blanks go too") << QStringLiteral("合　　　　計") << QString() << QStringLiteral("合計");
    // A non-empty given name is returned as it is, even when the header has text of its own.
    QTest::newRow("a given name wins over the header") << QStringLiteral(" 借 方 金 額") << QStringLiteral("金額")
                                                       << QStringLiteral("金額");
    QTest::newRow("a column without a header takes its given name") << QString() << QStringLiteral("記号")
                                                                    << QStringLiteral("記号");
    // With both inputs empty, the expected value is an empty string. QString's == treats a null
    // string and an empty one as equal, so either result passes.
    QTest::newRow("neither: no name") << QString() << QString() << QString();
}

void TestAccessibleNames::columnsAreNamedWithoutTheirSpacing()
{
    QFETCH(QString, header);
    QFETCH(QString, given);
    QFETCH(QString, name);
    QCOMPARE(AccessibleNames::columnName(header, given), name);
}

void TestAccessibleNames::theEditFieldNamesItsColumnAndRow_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    // The name is the column name, one space, then the row number and a fixed suffix. A
    // three-digit row such as 500 is written in full.
    QTest::newRow("debit amount, row 3") << QStringLiteral("借方金額") << 3 << QStringLiteral("借方金額 3行目");
    QTest::newRow("mark, row 500") << QStringLiteral("記号") << 500 << QStringLiteral("記号 500行目");
    // An empty column name drops the separating space as well, so only the row part is left.
    QTest::newRow("a column without a name: the row alone") << QString() << 1 << QStringLiteral("1行目");
}

void TestAccessibleNames::theEditFieldNamesItsColumnAndRow()
{
    QFETCH(QString, column);
    QFETCH(int, row);
    QFETCH(QString, name);
    QCOMPARE(AccessibleNames::editedCell(column, row), name);
}

void TestAccessibleNames::daysAndMonthsAreNamedInFull_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    // Month and day carry no leading zeros: 9 and 3, not 09 and 03.
    QTest::newRow("2001/09/03, without leading zeros") << QDate(2001, 9, 3) << QStringLiteral("2001年9月3日")
                                                       << QStringLiteral("2001年9月");
    QTest::newRow("2024/12/31") << QDate(2024, 12, 31) << QStringLiteral("2024年12月31日")
                                << QStringLiteral("2024年12月");
    // QDate(2001, 2, 30) is invalid, so day() must return an empty string. The month is not
    // checked for this row.
    QTest::newRow("a day that does not exist has no name") << QDate(2001, 2, 30) << QString() << QString();
}

void TestAccessibleNames::daysAndMonthsAreNamedInFull()
{
    QFETCH(QDate, date);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QCOMPARE(AccessibleNames::day(date), day);
    // month() takes the year and month as plain numbers, so it is checked only when the date
    // actually has them.
    if (date.isValid())
        QCOMPARE(AccessibleNames::month(date.year(), date.month()), month);
}

QTEST_GUILESS_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
