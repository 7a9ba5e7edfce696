/*
 * Checks DateTyping::typeDigit, which decides whether one more digit may join the digits already
 * typed in a year, month or day part. For a digit it accepts, it returns the joined digits, their
 * number, and whether the part is full. A digit that cannot lead to any value in the part's range
 * is refused with an empty optional. The cases pin the ranges as years 1920 to 2100, months 1 to
 * 12 and days 1 to 31, and they mark a part full once no further digit could still give a valid
 * value.
 */
#include "controls/geometry/DateTyping.h"

#include <QTest>

namespace {

// Indexes the data table; rangeOf maps each part to one of DateTyping's range constants.
enum Part { Year, Month, Day };

const DateTyping::Range &rangeOf(int part)
{
    return part == Year ? DateTyping::kYear : part == Month ? DateTyping::kMonth : DateTyping::kDay;
}

} // namespace

class TestDateTyping : public QObject
{
    Q_OBJECT

private slots:
    void digitsGatherInThePart_data();
    void digitsGatherInThePart();
};

void TestDateTyping::digitsGatherInThePart_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("digit");
    // The part's number after the digit, -1 when the digit is refused.
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("full");

    // A year's first digit must be 1 or 2, the only lead digits in 1920 to 2100. The year is full
    // at four digits.
    QTest::newRow("year: 2 waits for more") << int(Year) << "" << 2 << 2 << false;
    QTest::newRow("year: 1 waits for more (19xx)") << int(Year) << "" << 1 << 1 << false;
    QTest::newRow("year: 200 waits for more") << int(Year) << "20" << 0 << 200 << false;
    // 21 is kept because 2100 can still be reached, while 22 below is refused because 22xx is past
    // 2100.
    QTest::newRow("year: 210 waits for 2100") << int(Year) << "21" << 0 << 210 << false;
    QTest::newRow("year: 2001 is full") << int(Year) << "200" << 1 << 2001 << true;
    QTest::newRow("year: 1920 is full") << int(Year) << "192" << 0 << 1920 << true;
    QTest::newRow("year: 2100 is full") << int(Year) << "210" << 0 << 2100 << true;
    QTest::newRow("year: 0 first is refused (no year 0xxx)") << int(Year) << "" << 0 << -1 << false;
    QTest::newRow("year: 3 first is refused (no year 3xxx)") << int(Year) << "" << 3 << -1 << false;
    // Refusal looks ahead: after 18 no digits can reach 1920, so the digit 8 is refused as soon as
    // it is typed.
    QTest::newRow("year: 18 is refused (before 1920)") << int(Year) << "1" << 8 << -1 << false;
    QTest::newRow("year: 1919 is refused") << int(Year) << "191" << 9 << -1 << false;
    QTest::newRow("year: 2101 is refused") << int(Year) << "210" << 1 << -1 << false;
    QTest::newRow("year: 22 is refused") << int(Year) << "2" << 2 << -1 << false;

    QTest::newRow("month: 1 waits for 10, 11 or 12") << int(Month) << "" << 1 << 1 << false;
    QTest::newRow("month: 0 waits for the second digit") << int(Month) << "" << 0 << 0 << false;
    // With a first month digit of 2 to 9, no second digit keeps the month at 12 or below, so the
    // part is full at once. A 1 or a 0 waits for another digit.
    QTest::newRow("month: 2 alone is full (no month 2x)") << int(Month) << "" << 2 << 2 << true;
    QTest::newRow("month: 9 alone is full") << int(Month) << "" << 9 << 9 << true;
    QTest::newRow("month: 12 is full") << int(Month) << "1" << 2 << 12 << true;
    QTest::newRow("month: 10 is full") << int(Month) << "1" << 0 << 10 << true;
    QTest::newRow("month: 02 is full") << int(Month) << "0" << 2 << 2 << true;
    QTest::newRow("month: 13 is refused") << int(Month) << "1" << 3 << -1 << false;
    QTest::newRow("month: 00 is refused") << int(Month) << "0" << 0 << -1 << false;

    // The day range ignores the month, so 30 is full even in February. A 3 waits because 30 and 31
    // are still possible.
    QTest::newRow("day: 3 waits for 30 or 31") << int(Day) << "" << 3 << 3 << false;
    QTest::newRow("day: 2 waits for 2x") << int(Day) << "" << 2 << 2 << false;
    // A first day digit of 4 to 9 is full, since 40 and above exceed 31.
    QTest::newRow("day: 4 alone is full") << int(Day) << "" << 4 << 4 << true;
    QTest::newRow("day: 31 is full") << int(Day) << "3" << 1 << 31 << true;
    QTest::newRow("day: 30 is full, whatever the month") << int(Day) << "3" << 0 << 30 << true;
    QTest::newRow("day: 09 is full") << int(Day) << "0" << 9 << 9 << true;
    QTest::newRow("day: 32 is refused") << int(Day) << "3" << 2 << -1 << false;
    // 00 is refused even though 0 alone was accepted, because the value zero lies outside the
    // range.
    QTest::newRow("day: 00 is refused") << int(Day) << "0" << 0 << -1 << false;
}

void TestDateTyping::digitsGatherInThePart()
{
    QFETCH(int, part);
    QFETCH(QString, before);
    QFETCH(int, digit);
    QFETCH(int, value);
    QFETCH(bool, full);

    // before holds the part's earlier digits as text, and the new digit is appended to them.
    const std::optional<DateTyping::Typed> typed = DateTyping::typeDigit(rangeOf(part), before, digit);
    if (value < 0) {
        QVERIFY(!typed);
        return;
    }
    QVERIFY(typed);
    // The digits keep a leading zero while the value drops it: 0 then 2 gives digits 02 and value
    // 2.
    QCOMPARE(typed->digits, before + QString::number(digit));
    QCOMPARE(typed->value, value);
    QCOMPARE(typed->full, full);
}

QTEST_GUILESS_MAIN(TestDateTyping)
#include "tst_datetyping.moc"
