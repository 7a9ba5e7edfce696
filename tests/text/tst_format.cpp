/*
 * Pins down the text helpers of Format with table-driven Qt tests. Each _data slot lists named
 * cases, and its partner fetches them and compares one call's result. The cases fix the rules
 * callers rely on: how values are padded, cut and grouped, how two-digit years get a century, how
 * amounts are read from grid text and rounded for display, and how dates step a month. Two tests
 * chain formatAmount, rightJustified and parseAmount to show that an amount shown in a grid field
 * reads back unchanged. No widgets are needed.
 */
#include "text/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace Format;

class TestFormat : public QObject
{
    Q_OBJECT

private slots:
    void zeroPaddedPadsOrKeepsLastDigits_data();
    void zeroPaddedPadsOrKeepsLastDigits();

    void rightJustifiedBytesCountsMacJapaneseBytes_data();
    void rightJustifiedBytesCountsMacJapaneseBytes();
    void rightJustifiedIsTheDecodedField();

    void withCenturyAddsTheCentury_data();
    void withCenturyAddsTheCentury();

    void removeAllDropsEverySeparator_data();
    void removeAllDropsEverySeparator();

    void parseAmountReadsTheLeadingAmount_data();
    void parseAmountReadsTheLeadingAmount();
    void parseAmountOfMinusZeroIsPlainZero();

    void addMonthStepsAndClampsTheDay_data();
    void addMonthStepsAndClampsTheDay();


    void formatAmountGroupsAndRounds_data();
    void formatAmountGroupsAndRounds();
    void formatAmountReadsBackThroughParseAmount_data();
    void formatAmountReadsBackThroughParseAmount();
    void gridAmountFitsAndReadsBack();

    void formatUnsignedDropsTheSign_data();
    void formatUnsignedDropsTheSign();
};

void TestFormat::zeroPaddedPadsOrKeepsLastDigits_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("7 in 2 = 07") << 7.0 << 2 << "07";
    QTest::newRow("12 in 2 = 12") << 12.0 << 2 << "12";
    // Longer numbers keep their last n characters. A fraction counts its point, so "1.5" is three
    // characters and gets one zero to reach 4.
    QTest::newRow("123 in 2 loses its leading digit") << 123.0 << 2 << "23";
    QTest::newRow("0 in 2 = 00") << 0.0 << 2 << "00";
    QTest::newRow("2001 in 4 = 2001") << 2001.0 << 4 << "2001";
    QTest::newRow("5 in 6 = 000005") << 5.0 << 6 << "000005";
    QTest::newRow("a fraction keeps its point: 1.5 in 4 = 01.5") << 1.5 << 4 << "01.5";
    QTest::newRow("a large whole number has no exponent") << 1e15 << 16 << "1000000000000000";
    QTest::newRow("width 0 is empty") << 7.0 << 0 << "";
}

void TestFormat::zeroPaddedPadsOrKeepsLastDigits()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(zeroPadded(x, n), expected);
}

void TestFormat::rightJustifiedBytesCountsMacJapaneseBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("expected");

    const QString genkinYokin = QStringLiteral("現金預金");
    // Eight bytes, two for each of the title's four characters.
    const QByteArray genkinYokinBytes("\x8c\xbb\x8b\xe0\x97\x61\x8b\xe0", 8);

    QTest::newRow("1,234 in 13 has eight blanks in front")
        << "1,234" << 13 << QByteArray("        1,234");
    // 8 bytes of text in a width of 12 leave 4 blanks in front.
    QTest::newRow("a four-character title takes 8 of 12 bytes")
        << genkinYokin << 12 << QByteArray("    ") + genkinYokinBytes;
    QTest::newRow("empty text in 31 is 31 blanks") << "" << 31 << QByteArray(31, ' ');
    QTest::newRow("text of exactly the width is unchanged") << "abcd" << 4 << QByteArray("abcd");
    QTest::newRow("longer text keeps its last bytes") << "1234567890" << 4 << QByteArray("7890");
    // A width of 5 keeps bytes 4 to 8 of the 8. These start with the second byte of the second
    // character, so the result is not made of whole characters.
    QTest::newRow("a cut through a double-byte character keeps the stray byte")
        << genkinYokin << 5 << QByteArray("\xe0\x97\x61\x8b\xe0", 5);
    QTest::newRow("width 0 is empty") << "abc" << 0 << QByteArray();
    QTest::newRow("width beyond 150 still pads to the width")
        << "x" << 200 << QByteArray(199, ' ') + "x";
}

void TestFormat::rightJustifiedBytesCountsMacJapaneseBytes()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QByteArray, expected);

    const QByteArray actual = rightJustifiedBytes(text, width);
    QCOMPARE(actual, expected);
    // For every row the result is exactly width bytes long, whatever the text's length.
    QCOMPARE(actual.size(), std::max(width, 0));
}

void TestFormat::rightJustifiedIsTheDecodedField()
{
    QCOMPARE(rightJustified(QStringLiteral("1,234"), 13), QStringLiteral("        1,234"));
    QCOMPARE(rightJustified(QStringLiteral("現金預金"), 12), QStringLiteral("    現金預金"));
    // The decoded form is cut by bytes too: 6 of the 8 bytes are the last three characters.
    QCOMPARE(rightJustified(QStringLiteral("普通預金"), 6), QStringLiteral("通預金"));
}

void TestFormat::withCenturyAddsTheCentury_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");

    // Years 00 to 59 take 20 and 60 to 99 take 19; the rows at 59 and 60 fix the boundary.
    QTest::newRow("01 is 2001") << "01/09/03" << "2001/09/03";
    QTest::newRow("99 is 1999") << "99/12/31" << "1999/12/31";
    QTest::newRow("59 is the last year of 20xx") << "59/01/01" << "2059/01/01";
    QTest::newRow("60 is the first year of 19xx") << "60/01/01" << "1960/01/01";
    QTest::newRow("00 is 2000") << "00/01/01" << "2000/01/01";
}

void TestFormat::withCenturyAddsTheCentury()
{
    QFETCH(QString, date);
    QFETCH(QString, expected);
    QCOMPARE(withCentury(date), expected);
}

void TestFormat::removeAllDropsEverySeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("commas of 1,234,567") << "1,234,567" << "," << "1234567";
    QTest::newRow("a separator of several characters") << "a--b--c" << "--" << "abc";
    QTest::newRow("separator at both ends") << ",12," << "," << "12";
    QTest::newRow("no occurrence") << "1234" << "," << "1234";
    // An empty separator changes nothing; it is not matched at every position.
    QTest::newRow("empty separator leaves the text") << "1,234" << "" << "1,234";
}

void TestFormat::removeAllDropsEverySeparator()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(removeAll(text, separator), expected);
}

void TestFormat::parseAmountReadsTheLeadingAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("blanks then 12,345") << "        12,345" << 12345.0;
    QTest::newRow("-1,000") << "-1,000" << -1000.0;
    QTest::newRow("empty text") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("a blank then 1,234,567") << " 1,234,567" << 1234567.0;
    // parseAmount skips leading blanks and takes an optional sign, then digits with commas and at
    // most one point. It stops at the first other character, and no digits give 0.
    QTest::newRow("12a stops at the letter") << "12a" << 12.0;
    QTest::newRow("a right-justified grid amount") << "    1,234,567" << 1234567.0;
    QTest::newRow("decimals") << "1,234.56" << 1234.56;
    QTest::newRow("negative decimals") << "-0.25" << -0.25;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("a point without digits before it") << ".5" << 0.5;
    QTest::newRow("a point without digits after it") << "12." << 12.0;
    QTest::newRow("a second point ends the number") << "1.2.3" << 1.2;
    QTest::newRow("an exponent is not read") << "1e3" << 1.0;
    QTest::newRow("a sign alone") << "-" << 0.0;
    QTest::newRow("a blank between sign and digits") << "- 5" << 0.0;
    QTest::newRow("trailing blanks") << "42   " << 42.0;
    // Only ASCII digits count.
    QTest::newRow("full-width digits are no number") << "１２" << 0.0;
    QTest::newRow("a thirteen-digit amount is exact")
        << "9,999,999,999,999" << 9999999999999.0;
    // Overflow gives 0, not infinity, so an absurd field reads as no amount.
    QTest::newRow("more digits than a double holds") << QString(400, QLatin1Char('9')) << 0.0;
}

void TestFormat::parseAmountReadsTheLeadingAmount()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(parseAmount(text), expected);
}

void TestFormat::parseAmountOfMinusZeroIsPlainZero()
{
    const double value = parseAmount(QStringLiteral("-0"));
    // QCOMPARE treats -0.0 and 0.0 as equal, so the sign bit is checked on its own.
    QCOMPARE(value, 0.0);
    QVERIFY(!std::signbit(value));
}

void TestFormat::addMonthStepsAndClampsTheDay_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");

    // The day is clamped to the new month's length, and December carries into January of the next
    // year. The clamped day is kept, not restored, in later months.
    QTest::newRow("2001/01/31 + 1 month = 2001/02/28") << "2001/01/31" << "2001/02/28";
    QTest::newRow("2004/01/31 + 1 month = 2004/02/29") << "2004/01/31" << "2004/02/29";
    QTest::newRow("2001/12/15 + 1 month = 2002/01/15") << "2001/12/15" << "2002/01/15";
    QTest::newRow("2001/03/31 + 1 month = 2001/04/30") << "2001/03/31" << "2001/04/30";
    QTest::newRow("a clamped day is not restored: 2001/04/30 -> 2001/05/30")
        << "2001/04/30" << "2001/05/30";
    QTest::newRow("2000/01/30 + 1 month = 2000/02/29") << "2000/01/30" << "2000/02/29";
    // Under the leap-year rule pinned here, 1900 has a February 29th, as a year divisible by four
    // would.
    QTest::newRow("1900 counts as a leap year: 1900/01/30 -> 1900/02/29")
        << "1900/01/30" << "1900/02/29";
    QTest::newRow("2001/01/29 + 1 month = 2001/02/28") << "2001/01/29" << "2001/02/28";
    QTest::newRow("2001/01/28 stays 28") << "2001/01/28" << "2001/02/28";
    QTest::newRow("2004/01/29 stays 29") << "2004/01/29" << "2004/02/29";
    QTest::newRow("2001/12/31 + 1 month = 2002/01/31") << "2001/12/31" << "2002/01/31";
    QTest::newRow("2001/05/31 + 1 month = 2001/06/30") << "2001/05/31" << "2001/06/30";
    QTest::newRow("2001/08/31 + 1 month = 2001/09/30") << "2001/08/31" << "2001/09/30";
    QTest::newRow("2001/10/31 + 1 month = 2001/11/30") << "2001/10/31" << "2001/11/30";
    QTest::newRow("2001/06/30 + 1 month = 2001/07/30") << "2001/06/30" << "2001/07/30";
    // Input without leading zeros is read, and the output always has them.
    QTest::newRow("single digits get a leading zero") << "2001/8/5" << "2001/09/05";
}

void TestFormat::addMonthStepsAndClampsTheDay()
{
    QFETCH(QString, date);
    QFETCH(QString, expected);
    QCOMPARE(addMonth(date), expected);
}

void TestFormat::formatAmountGroupsAndRounds_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0 is 0") << 0.0 << 0 << "0";
    QTest::newRow("0 with one decimal is 0.0") << 0.0 << 1 << "0.0";
    QTest::newRow("0 with two decimals is 0.00") << 0.0 << 2 << "0.00";
    QTest::newRow("-0 is 0") << -0.0 << 0 << "0";
    // A value that rounds to zero is written without a sign, whatever its own sign.
    QTest::newRow("-0.4 rounds to 0 without a sign") << -0.4 << 0 << "0";
    QTest::newRow("-0.004 with two decimals is 0.00") << -0.004 << 2 << "0.00";
    QTest::newRow("999 has no separator") << 999.0 << 0 << "999";
    QTest::newRow("1000") << 1000.0 << 0 << "1,000";
    QTest::newRow("123456") << 123456.0 << 0 << "123,456";
    QTest::newRow("1234567") << 1234567.0 << 0 << "1,234,567";
    QTest::newRow("-1000") << -1000.0 << 0 << "-1,000";
    QTest::newRow("-1234567") << -1234567.0 << 0 << "-1,234,567";
    QTest::newRow("999.5 rounds up to 1,000") << 999.5 << 0 << "1,000";
    QTest::newRow("-999.5 rounds away from zero") << -999.5 << 0 << "-1,000";
    // Halves round away from zero, not to even: 2.5 gives 3 and -999.5 gives -1,000.
    QTest::newRow("2.5 rounds up, not to even") << 2.5 << 0 << "3";
    QTest::newRow("0.5 rounds up to 1") << 0.5 << 0 << "1";
    QTest::newRow("999.4 rounds down") << 999.4 << 0 << "999";
    QTest::newRow("1234.5 with two decimals") << 1234.5 << 2 << "1,234.50";
    QTest::newRow("1234.5 with one decimal") << 1234.5 << 1 << "1,234.5";
    QTest::newRow("0.05 with one decimal rounds up") << 0.05 << 1 << "0.1";
    // The double nearest 1.005 lies just below it, so rounding the binary value would give 1.00.
    // The expected 1.01 needs rounding on the decimal digits as written.
    QTest::newRow("1.005 with two decimals rounds as written") << 1.005 << 2 << "1.01";
    QTest::newRow("9.995 with two decimals carries into the whole part") << 9.995 << 2 << "10.00";
    QTest::newRow("-1234.567 with two decimals") << -1234.567 << 2 << "-1,234.57";
    // Thirteen zeros group into four separators, 18 characters in all.
    QTest::newRow("1e13") << 1e13 << 0 << "10,000,000,000,000";
    QTest::newRow("9999999999999.5 carries to 1e13") << 9999999999999.5 << 0 << "10,000,000,000,000";
    QTest::newRow("12345678901234") << 12345678901234.0 << 0 << "12,345,678,901,234";
    QTest::newRow("-12345678901234.56 with two decimals")
        << -12345678901234.56 << 2 << "-12,345,678,901,234.56";
    QTest::newRow("1e15") << 1e15 << 0 << "1,000,000,000,000,000";
}

void TestFormat::formatAmountGroupsAndRounds()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(formatAmount(value, decimals), expected);
}

void TestFormat::formatAmountReadsBackThroughParseAmount_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");

    QTest::newRow("1") << 1.0 << 0;
    QTest::newRow("-1") << -1.0 << 0;
    QTest::newRow("1500") << 1500.0 << 0;
    QTest::newRow("-9876543") << -9876543.0 << 0;
    QTest::newRow("9999999999999") << 9999999999999.0 << 0;
    QTest::newRow("-9999999999999") << -9999999999999.0 << 0;
    QTest::newRow("1234.5 with two decimals") << 1234.5 << 2;
    QTest::newRow("-1234567.8 with one decimal") << -1234567.8 << 1;
}

void TestFormat::formatAmountReadsBackThroughParseAmount()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    // Four leading blanks mimic a right-justified field, and parseAmount must skip them.
    const QString shown = QStringLiteral("    ") + formatAmount(value, decimals);
    QCOMPARE(parseAmount(shown), value);
}

// "9,999,999,999" is exactly 13 characters. With its sign, "-999,999,999" is 12, and one more
// digit would need 14.
void TestFormat::gridAmountFitsAndReadsBack()
{
    // The widest amounts the grid's 13 bytes hold.
    QCOMPARE(parseAmount(rightJustified(formatAmount(9999999999.0), 13)), 9999999999.0);
    QCOMPARE(parseAmount(rightJustified(formatAmount(-999999999.0), 13)), -999999999.0);
}

void TestFormat::formatUnsignedDropsTheSign_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1234567") << 1234567.0 << "1,234,567";
    QTest::newRow("-1234") << -1234.0 << "1,234";
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("-0.4 is 0") << -0.4 << "0";
    // Rounding happens before the sign is dropped: -999.5 gives 1,000 and -0.4 gives 0.
    QTest::newRow("-999.5 rounds away from zero") << -999.5 << "1,000";
}

void TestFormat::formatUnsignedDropsTheSign()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatUnsigned(value), expected);
}

// The tests run under a core application, with no widgets.
QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
