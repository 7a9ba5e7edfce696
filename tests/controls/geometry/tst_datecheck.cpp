/*
 * Checks DateCheck::read, which turns the date field's year/month/day text into a QDate or a
 * refusal message. Each row gives the text, the date expected (null when refused) and the exact
 * message (empty when taken). Both are compared, so a refusal must also leave the date null, and
 * an accepted date must come with no message.
 */
#include "controls/geometry/DateCheck.h"

#include <QTest>

class TestDateCheck : public QObject
{
    Q_OBJECT

private slots:
    void fieldTextIsTakenOrRefused_data();
    void fieldTextIsTakenOrRefused();
};

void TestDateCheck::fieldTextIsTakenOrRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("refusal");

    // Each refusal joins its two sentences with a carriage return (character 13), not a newline.
    const QChar cr(13);
    QTest::newRow("2001/09/03 is taken") << "2001/09/03" << QDate(2001, 9, 3) << QString();
    QTest::newRow("2024/02/29 is taken (leap year)") << "2024/02/29" << QDate(2024, 2, 29) << QString();
    // 1920 and 2100 are the inclusive year bounds, and both ends are taken.
    QTest::newRow("1920/01/01, the first day the steps reach") << "1920/01/01" << QDate(1920, 1, 1) << QString();
    QTest::newRow("2100/12/31, the last") << "2100/12/31" << QDate(2100, 12, 31) << QString();
    QTest::newRow("2001/02/30 does not exist")
        << "2001/02/30" << QDate()
        << QStringLiteral("2001年2月30日という日はありません。") + cr + QStringLiteral("2001年2月は28日までです。");
    QTest::newRow("2023/02/29 does not exist")
        << "2023/02/29" << QDate()
        << QStringLiteral("2023年2月29日という日はありません。") + cr + QStringLiteral("2023年2月は28日までです。");
    QTest::newRow("2001/09/31 does not exist")
        << "2001/09/31" << QDate()
        << QStringLiteral("2001年9月31日という日はありません。") + cr + QStringLiteral("2001年9月は30日までです。");
    // Day 0 gets the same message as a day past the month's end, including the month's last day,
    // here 30.
    QTest::newRow("day 00 does not exist")
        << "2001/09/00" << QDate()
        << QStringLiteral("2001年9月0日という日はありません。") + cr + QStringLiteral("2001年9月は30日までです。");
    // A bad month gets its own message, which names no year.
    QTest::newRow("month 00 does not exist")
        << "2001/00/10" << QDate()
        << QStringLiteral("0月という月はありません。") + cr + QStringLiteral("月は1から12までで入れてください。");
    // The message shows the year as the number 20, not as the four characters typed.
    QTest::newRow("a year typed in part (0020)")
        << "0020/09/03" << QDate()
        << QStringLiteral("20年の日付は選べません。") + cr
            + QStringLiteral("1920年から2100年までの日付を入れてください。");
    QTest::newRow("2101/01/01, after the last year")
        << "2101/01/01" << QDate()
        << QStringLiteral("2101年の日付は選べません。") + cr
            + QStringLiteral("1920年から2100年までの日付を入れてください。");
    // Text that lacks the day part cannot be read at all and gets the format message.
    QTest::newRow("not a date")
        << "2001/09" << QDate()
        << QStringLiteral("日付が読めません。") + cr + QStringLiteral("年/月/日 の形で入れてください。");
}

void TestDateCheck::fieldTextIsTakenOrRefused()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, refusal);

    const DateCheck::Reading reading = DateCheck::read(text);
    QCOMPARE(reading.date, date);
    QCOMPARE(reading.refusal, refusal);
}

QTEST_GUILESS_MAIN(TestDateCheck)
#include "tst_datecheck.moc"
