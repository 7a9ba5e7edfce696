/*
 * Checks a MacJapanese text codec that decodes one- and two-byte codes to Unicode, encodes text
 * back, and works on byte-counted text: measuring it, cutting it and preparing it for display.
 * Most checks are round trips: bytes are decoded and must encode back byte for byte, or text is
 * encoded and must decode to the same code points. Data slots build rows that the matching test
 * slot reads with QFETCH. Comparisons go through hex and codePoints, so a failure prints readable
 * bytes or U+ values. The lead-byte rule decides which first bytes start a two-byte code, and the
 * counts of the whole code space rest on it.
 */
#include "platform/MacJapanese.h"

#include <QTest>

namespace {

// Decode yields this character for bytes that have no code, so the tests treat its presence in
// decoded text as a failed decode.
const QChar replacement(u'\uFFFD');

// Takes unsigned literals so values above 0x7F go into the brace list without narrowing errors;
// each byte is appended as a char.
QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    for (unsigned char b : list)
        out.append(char(b));
    return out;
}

// Space-separated lowercase hex pairs, e.g. {0x85, 0xAB} gives "85 ab", so a failed QCOMPARE shows
// the bytes.
QString hex(const QByteArray &b) { return QString::fromLatin1(b.toHex(' ')); }

// Goes through UCS-4 so a surrogate pair counts as one point; each value is padded to at least
// four hex digits and upper-cased, e.g. "①" gives "U+2460" and an emoji gives "U+1F600".
QString codePoints(const QString &s)
{
    QStringList points;
    for (char32_t c : s.toUcs4())
        points << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return points.join(u' ');
}

// Lead bytes are 0x81-0x9F and 0xE0-0xFC; the gap 0xA0-0xDF holds the one-byte half-width
// katakana, e.g. 0xB1.
bool isLead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

} // namespace

// Each private slot is one test; a slot ending in _data fills the rows that the slot of the same
// name runs once each.
class TestMacJapanese : public QObject
{
    Q_OBJECT

private slots:
    void everyDecodableByteSequenceEncodesBack();
    void wholeTableRoundTripsAsOneText();
    void mixedTextRoundTrips();
    void keyCodesDecodeAndEncode_data();
    void keyCodesDecodeAndEncode();
    void longRunOfManyCodePointCodesDecodesWhole();
    void invalidBytesDecodeToReplacement_data();
    void invalidBytesDecodeToReplacement();
    void decodeOfARangeReadsOnlyItsBytes_data();
    void decodeOfARangeReadsOnlyItsBytes();
    void textWithoutCodeIsLeftOutAndReported_data();
    void textWithoutCodeIsLeftOutAndReported();
    void windowsCodePointsEncodeToAppleBytes_data();
    void windowsCodePointsEncodeToAppleBytes();
    void byteLengthCountsMacJapaneseBytes_data();
    void byteLengthCountsMacJapaneseBytes();
    void leftBytesNeverSplitsACharacter_data();
    void leftBytesNeverSplitsACharacter();
    void byteMidReplacesCutBytes_data();
    void byteMidReplacesCutBytes();
    void shownTextLeavesOutApplesHints_data();
    void shownTextLeavesOutApplesHints();
};

// Every one- and two-byte sequence that decodes without a replacement character
// must come back byte for byte; this walks the whole code space, table included.
void TestMacJapanese::everyDecodableByteSequenceEncodesBack()
{
    // Only pairs whose first byte is a lead are counted as double-byte codes; two non-lead bytes
    // also decode cleanly but are just two single-byte codes.
    int singleByteCodes = 0;
    int doubleByteCodes = 0;
    for (int first = 0; first < 0x100; ++first) {
        const QByteArray single = bytes({static_cast<unsigned char>(first)});
        const QString singleText = MacJapanese::decode(single);
        if (!singleText.contains(replacement)) {
            ++singleByteCodes;
            bool ok = false;
            QCOMPARE(hex(MacJapanese::encode(singleText, &ok)), hex(single));
            QVERIFY2(ok, qPrintable(hex(single)));
        }
        // Every second byte is tried for every first byte, so pairs of two single-byte codes must
        // round-trip too, even though they are not counted.
        for (int second = 0; second < 0x100; ++second) {
            const QByteArray pair = bytes({static_cast<unsigned char>(first), static_cast<unsigned char>(second)});
            const QString text = MacJapanese::decode(pair);
            if (text.contains(replacement))
                continue;
            if (isLead(first))
                ++doubleByteCodes;
            bool ok = false;
            QCOMPARE(hex(MacJapanese::encode(text, &ok)), hex(pair));
            QVERIFY2(ok, qPrintable(hex(pair)));
        }
    }
    // ASCII with DELETE, 0x80, 0xA0-0xDF and 0xFD-0xFF; 7192 double-byte codes from
    // Apple's tables and the 2444 of the user-defined area.
    QCOMPARE(singleByteCodes, 196);
    // 128 ASCII codes with DELETE, plus 0x80, plus 64 in 0xA0-0xDF, plus 3 in 0xFD-0xFF make 196;
    // 7192 plus 2444 make 9636.
    QCOMPARE(doubleByteCodes, 9636);
}

// Neighbouring codes must not run together under longest-match encoding.
void TestMacJapanese::wholeTableRoundTripsAsOneText()
{
    // Trails outside 0x40-0xFC are not tried; rows of the invalid-bytes test show a lead byte
    // before a space, a control character, DELETE or 0xFD decoding to a replacement.
    QByteArray all;
    for (int first = 0; first < 0x100; ++first) {
        if (!isLead(first)) {
            if (!MacJapanese::decode(bytes({static_cast<unsigned char>(first)})).contains(replacement))
                all.append(char(first));
            continue;
        }
        for (int second = 0x40; second <= 0xFC; ++second) {
            const QByteArray pair = bytes({static_cast<unsigned char>(first), static_cast<unsigned char>(second)});
            if (!MacJapanese::decode(pair).contains(replacement))
                all.append(pair);
        }
    }
    // Decoding the whole buffer at once checks that each code is read at the same boundaries when
    // it has neighbours, and encoding it back checks that the longest match never joins the end of
    // one code's text to the start of the next.
    const QString text = MacJapanese::decode(all);
    QVERIFY(!text.contains(replacement));
    bool ok = false;
    QCOMPARE(MacJapanese::encode(text, &ok), all);
    QVERIFY(ok);
    QVERIFY(MacJapanese::canEncode(text));
    // byteLength must agree with the number of bytes encode produces for the same text.
    QCOMPARE(MacJapanese::byteLength(text), all.size());
}

void TestMacJapanese::mixedTextRoundTrips()
{
    // Covers ¥ (0x5C), a backslash (0x80), circled and enclosed characters, half-width katakana, a
    // user-defined character and three multi-point codes, then a plain ellipsis right after the
    // 0xFF sequence, which also starts with U+2026.
    const QString text = QStringLiteral("2001/09/03 売掛金 ¥1,500 C:\\ ①ｱｲｳ ㈱ファイル") + QChar(0xE000)
                         + MacJapanese::decode(bytes({0x85, 0xAB, 0xEB, 0x41, 0xFF})) + QStringLiteral("…完了");
    bool ok = false;
    const QByteArray encoded = MacJapanese::encode(text, &ok);
    QVERIFY(ok);
    // The expected bytes are not written out, so the check is that encoding then decoding gives
    // back every code point.
    QCOMPARE(codePoints(MacJapanese::decode(encoded)), codePoints(text));
}

void TestMacJapanese::keyCodesDecodeAndEncode_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("text");

    // Because 0x5C is the yen sign, a backslash in text has to encode to 0x80, as the next row
    // shows.
    QTest::newRow("0x5C is YEN SIGN") << bytes({0x5C}) << QStringLiteral("¥");
    QTest::newRow("0x80 is REVERSE SOLIDUS") << bytes({0x80}) << QStringLiteral("\\");
    QTest::newRow("0x7E is TILDE") << bytes({0x7E}) << QStringLiteral("~");
    QTest::newRow("0x7F is DELETE") << bytes({0x7F}) << QString(QChar(0x7F));
    QTest::newRow("0xA0 is NO-BREAK SPACE") << bytes({0xA0}) << QString(QChar(0xA0));
    QTest::newRow("0xFD is COPYRIGHT SIGN") << bytes({0xFD}) << QStringLiteral("©");
    QTest::newRow("0xFE is TRADE MARK SIGN") << bytes({0xFE}) << QStringLiteral("™");
    // The trailing U+F87F is what separates this code from 0x8163, which decodes to the same
    // ellipsis alone.
    QTest::newRow("0xFF is a sequence of ellipsis and U+F87F")
        << bytes({0xFF}) << QString(QChar(0x2026)) + QChar(0xF87F);
    QTest::newRow("0x8163 is the plain ellipsis") << bytes({0x81, 0x63}) << QStringLiteral("…");
    QTest::newRow("0xB1 is half-width katakana A") << bytes({0xB1}) << QStringLiteral("ｱ");
    QTest::newRow("0x8540 is CIRCLED DIGIT ONE") << bytes({0x85, 0x40}) << QStringLiteral("①");
    QTest::newRow("0x874D is PARENTHESIZED IDEOGRAPH STOCK") << bytes({0x87, 0x4D}) << QStringLiteral("㈱");
    // Two bytes decode to five UTF-16 units, a hint character followed by the letters.
    QTest::newRow("0x85AB is roman numeral XIII as five code points")
        << bytes({0x85, 0xAB}) << QString(QChar(0xF862)) + QStringLiteral("XIII");
    QTest::newRow("0xEB41 is the vertical ideographic comma")
        << bytes({0xEB, 0x41}) << QString(QChar(0x3001)) + QChar(0xF87E);
    QTest::newRow("0x8791 is an enclosed ideograph")
        << bytes({0x87, 0x91}) << QString(QChar(0x5927)) + QChar(0x20DD);
    QTest::newRow("0xF040 is the first user-defined character")
        << bytes({0xF0, 0x40}) << QString(QChar(0xE000));
    // Trails run 0x40-0xFC but skip 0x7F, giving 188 per lead byte, so 0xF0FC is index 187 and
    // 0xF140 starts the next lead at index 188.
    QTest::newRow("0xF0FC is the 188th user-defined character")
        << bytes({0xF0, 0xFC}) << QString(QChar(0xE000 + 187));
    QTest::newRow("0xF140 follows 0xF0FC in the user-defined area")
        << bytes({0xF1, 0x40}) << QString(QChar(0xE000 + 188));
    // 13 lead bytes 0xF0-0xFC times 188 trails make 2444 codes; the last index, 2443 or 0x98B,
    // gives U+E98B.
    QTest::newRow("0xFCFC is the last user-defined character")
        << bytes({0xFC, 0xFC}) << QString(QChar(0xE98B));
    QTest::newRow("kanji 売掛金") << bytes({0x94, 0x84, 0x8A, 0x7C, 0x8B, 0xE0}) << QStringLiteral("売掛金");
    QTest::newRow("hiragana and katakana") << bytes({0x82, 0xA0, 0x83, 0x41}) << QStringLiteral("あア");
    QTest::newRow("ideographic space") << bytes({0x81, 0x40}) << QStringLiteral("　");
    QTest::newRow("ASCII around a kanji") << QByteArray("1,500 ") + bytes({0x89, 0x7E}) << QStringLiteral("1,500 円");
}

void TestMacJapanese::keyCodesDecodeAndEncode()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, text);

    // Each row is checked both ways, and the byte length must match even where one code decodes to
    // several code points.
    QCOMPARE(codePoints(MacJapanese::decode(code)), codePoints(text));
    bool ok = false;
    QCOMPARE(hex(MacJapanese::encode(text, &ok)), hex(code));
    QVERIFY(ok);
    QVERIFY(MacJapanese::canEncode(text));
    QCOMPARE(MacJapanese::byteLength(text), code.size());
}

void TestMacJapanese::longRunOfManyCodePointCodesDecodesWhole()
{
    const QByteArray xiii = bytes({0x85, 0xAB});
    const QString xiiiText = QString(QChar(0xF862)) + QStringLiteral("XIII");
    const QByteArray ellipsis = bytes({0xFF});
    const QString ellipsisText = QString(QChar(0x2026)) + QChar(0xF87F);

    // Runs of a thousand and more multi-point codes must decode whole, with no code cut short or
    // dropped along the run.
    QCOMPARE(MacJapanese::decode(xiii.repeated(1000)), xiiiText.repeated(1000));
    QCOMPARE(MacJapanese::decode(ellipsis.repeated(1001)), ellipsisText.repeated(1001));
    // The ok pointer can be left out of encode.
    QCOMPARE(MacJapanese::encode(xiiiText.repeated(1000)), xiii.repeated(1000));
}

void TestMacJapanese::invalidBytesDecodeToReplacement_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");

    const QString r(replacement);
    // No bytes decode to empty text.
    QTest::newRow("empty input") << QByteArray() << QString();
    QTest::newRow("lone lead byte at the end") << QByteArray("AB") + bytes({0x82}) << QStringLiteral("AB") + r;
    QTest::newRow("lone lead byte 0xFC at the end") << bytes({0xFC}) << r;
    // The lone lead byte becomes one replacement, the control character is kept, and decoding
    // resumes so 0x82A0 still gives あ.
    QTest::newRow("lead byte before a control character")
        << bytes({0x82, 0x0D, 0x82, 0xA0}) << r + QChar(0x0D) + QStringLiteral("あ");
    QTest::newRow("lead byte before a space") << bytes({0x93, 0x20}) << r + QStringLiteral(" ");
    QTest::newRow("lead byte before DELETE") << bytes({0x93, 0x7F}) << r + QChar(0x7F);
    QTest::newRow("lead byte before 0xFD") << bytes({0x93, 0xFD}) << r + QStringLiteral("©");
    // With a trail of 0x80 or above, the pair becomes two replacements and decoding resumes after
    // it.
    QTest::newRow("undefined code with a high trail replaces both bytes")
        << bytes({0x81, 0xAD, 0x82, 0xA0}) << r + r + QStringLiteral("あ");
    // With an ASCII trail, only the lead is replaced and the trail is decoded as itself.
    QTest::newRow("undefined code with an ASCII trail keeps the ASCII")
        << bytes({0xEB, 0x40}) << r + QStringLiteral("@");
    // 0x80 alone is a reverse solidus, but as the high trail of a lead with no codes it is
    // replaced too, leaving the A after it.
    QTest::newRow("lead byte without any code") << bytes({0xEE, 0x80, 0x41}) << r + r + QStringLiteral("A");
}

void TestMacJapanese::invalidBytesDecodeToReplacement()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);

    QCOMPARE(codePoints(MacJapanese::decode(input)), codePoints(text));
}

void TestMacJapanese::decodeOfARangeReadsOnlyItsBytes_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");

    const QString r(replacement);
    const QByteArray cash = bytes({0x8C, 0xBB, 0x8B, 0xE0});
    const QByteArray xiii = bytes({0x85, 0xAB});
    const QString xiiiText = QString(QChar(0xF862)) + QStringLiteral("XIII");
    QTest::newRow("ASCII digits, comma and blanks")
        << QByteArray("    1,234,567") << 13 << QStringLiteral("    1,234,567");
    QTest::newRow("only the first bytes of ASCII") << QByteArray("101 401") << 3 << QStringLiteral("101");
    QTest::newRow("0x5C among ASCII is YEN SIGN") << QByteArray("12\\34") << 5 << QStringLiteral("12¥34");
    QTest::newRow("0x80 after ASCII is REVERSE SOLIDUS")
        << QByteArray("C:") + bytes({0x80}) << 3 << QStringLiteral("C:\\");
    QTest::newRow("control characters and DELETE")
        << bytes({0x09, 0x41, 0x0D, 0x7F}) << 4 << QString(QChar(0x09)) + u'A' + QChar(0x0D) + QChar(0x7F);
    QTest::newRow("ASCII then kanji") << QByteArray("No.") + cash << 7 << QStringLiteral("No.現金");
    QTest::newRow("kanji then ASCII") << cash + QByteArray(" 1") << 6 << QStringLiteral("現金 1");
    // Size 2 ends on the lead 0x8C; the trail that follows in the buffer must not be read, so the
    // lead becomes a replacement.
    QTest::newRow("lead byte cut off by the size although its trail follows")
        << QByteArray("A") + cash << 2 << QStringLiteral("A") + r;
    QTest::newRow("undefined code after ASCII")
        << QByteArray("1") + bytes({0x81, 0xAD}) << 3 << QStringLiteral("1") + r + r;
    // 5 ASCII bytes plus 300 two-byte codes make 605.
    QTest::newRow("ASCII then a long run of many-code-point codes")
        << QByteArray("XIII:") + xiii.repeated(300) << 605 << QStringLiteral("XIII:") + xiiiText.repeated(300);
    // A size of zero gives empty text although the buffer holds bytes.
    QTest::newRow("no bytes of a buffer") << QByteArray("101") << 0 << QString();
}

void TestMacJapanese::decodeOfARangeReadsOnlyItsBytes()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, size);
    QFETCH(QString, text);

    // The pointer-and-size overload must match decoding a copy that has nothing past the range.
    QCOMPARE(codePoints(MacJapanese::decode(buffer.constData(), size)), codePoints(text));
    QCOMPARE(codePoints(MacJapanese::decode(buffer.left(size))), codePoints(text));
}

void TestMacJapanese::textWithoutCodeIsLeftOutAndReported_data()
{
    QTest::addColumn<QString>("character");

    QTest::newRow("emoji") << QStringLiteral("😀");
    QTest::newRow("ideograph outside JIS X 0208 (U+20B9F)") << QString::fromUcs4(U"\U00020B9F");
    QTest::newRow("e with acute accent") << QStringLiteral("é");
    QTest::newRow("hangul") << QStringLiteral("한");
    QTest::newRow("replacement character") << QString(replacement);
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D));
    // U+F87E has a code only after a base character, as with the vertical comma 0xEB41, so alone
    // it has none.
    QTest::newRow("variation selector alone") << QString(QChar(0xF87E));
}

void TestMacJapanese::textWithoutCodeIsLeftOutAndReported()
{
    QFETCH(QString, character);

    // Encode leaves the character out and goes on, giving 8CBB 8BE0 41; byteLength counts those 5
    // bytes and nothing for it.
    const QString text = QStringLiteral("現金") + character + QStringLiteral("A");
    // ok starts true so the test shows that encode sets it to false.
    bool ok = true;
    QCOMPARE(hex(MacJapanese::encode(text, &ok)), hex(bytes({0x8C, 0xBB, 0x8B, 0xE0, 0x41})));
    QVERIFY(!ok);
    QVERIFY(!MacJapanese::canEncode(character));
    QVERIFY(!MacJapanese::canEncode(text));
    QCOMPARE(MacJapanese::byteLength(text), 5);
}

void TestMacJapanese::windowsCodePointsEncodeToAppleBytes_data()
{
    QTest::addColumn<QChar>("windows");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QChar>("apple");

    // Each Windows code point encodes to the same bytes as its Apple counterpart, but decoding
    // gives the Apple one, so the Windows form is not returned.
    QTest::newRow("FULLWIDTH HYPHEN-MINUS to MINUS SIGN") << QChar(0xFF0D) << bytes({0x81, 0x7C}) << QChar(0x2212);
    QTest::newRow("FULLWIDTH TILDE to WAVE DASH") << QChar(0xFF5E) << bytes({0x81, 0x60}) << QChar(0x301C);
    QTest::newRow("PARALLEL TO to DOUBLE VERTICAL LINE") << QChar(0x2225) << bytes({0x81, 0x61}) << QChar(0x2016);
    QTest::newRow("FULLWIDTH CENT SIGN to CENT SIGN") << QChar(0xFFE0) << bytes({0x81, 0x91}) << QChar(0x00A2);
    QTest::newRow("FULLWIDTH POUND SIGN to POUND SIGN") << QChar(0xFFE1) << bytes({0x81, 0x92}) << QChar(0x00A3);
    QTest::newRow("FULLWIDTH NOT SIGN to NOT SIGN") << QChar(0xFFE2) << bytes({0x81, 0xCA}) << QChar(0x00AC);
    QTest::newRow("HORIZONTAL BAR to EM DASH") << QChar(0x2015) << bytes({0x81, 0x5C}) << QChar(0x2014);
}

void TestMacJapanese::windowsCodePointsEncodeToAppleBytes()
{
    QFETCH(QChar, windows);
    QFETCH(QByteArray, code);
    QFETCH(QChar, apple);

    bool ok = false;
    QCOMPARE(hex(MacJapanese::encode(QString(windows), &ok)), hex(code));
    QVERIFY(ok);
    QVERIFY(MacJapanese::canEncode(QString(windows)));
    QCOMPARE(hex(MacJapanese::encode(QString(apple))), hex(code));
    QCOMPARE(MacJapanese::decode(code), QString(apple));
}

void TestMacJapanese::byteLengthCountsMacJapaneseBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ASCII amount") << QStringLiteral("1,234") << 5;
    QTest::newRow("four-character title") << QStringLiteral("売掛金額") << 8;
    QTest::newRow("half-width katakana is one byte each") << QStringLiteral("ｳﾘｶｹ") << 4;
    // ¥ takes one byte, "100 " four and the two kanji four, making 9.
    QTest::newRow("mixed ASCII, yen and kanji") << QStringLiteral("¥100 現金") << 9;
    QTest::newRow("five code points of one code count two bytes")
        << QString(QChar(0xF862)) + QStringLiteral("XIII") << 2;
    QTest::newRow("ellipsis sequence counts one byte") << QString(QChar(0x2026)) + QChar(0xF87F) << 1;
    // The emoji has no code and adds nothing; A and B make 2.
    QTest::newRow("emoji counts nothing") << QStringLiteral("A😀B") << 2;
}

void TestMacJapanese::byteLengthCountsMacJapaneseBytes()
{
    QFETCH(QString, text);
    QFETCH(int, length);

    QCOMPARE(MacJapanese::byteLength(text), length);
}

void TestMacJapanese::leftBytesNeverSplitsACharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("left");

    const QString xiii = QString(QChar(0xF862)) + QStringLiteral("XIII");
    QTest::newRow("whole text fits") << QStringLiteral("AB現金") << 6 << QStringLiteral("AB現金");
    QTest::newRow("room for more than the text") << QStringLiteral("AB") << 38 << QStringLiteral("AB");
    QTest::newRow("cut at a character boundary") << QStringLiteral("AB現金") << 4 << QStringLiteral("AB現");
    // AB takes 2 bytes and 現 brings it to 4; 金 would end at byte 6, past 5, so it is dropped
    // rather than cut.
    QTest::newRow("cut through a kanji drops it") << QStringLiteral("AB現金") << 5 << QStringLiteral("AB現");
    QTest::newRow("one byte cannot hold a kanji") << QStringLiteral("現金") << 1 << QString();
    QTest::newRow("zero bytes") << QStringLiteral("ABC") << 0 << QString();
    QTest::newRow("half-width katakana fit one per byte") << QStringLiteral("ｱｲｳｴ") << 3 << QStringLiteral("ｱｲｳ");
    // A takes 1 byte and the five-point code 2, filling 3 exactly, so B is left out.
    QTest::newRow("a many-code-point code is kept whole")
        << QStringLiteral("A") + xiii + QStringLiteral("B") << 3 << QStringLiteral("A") + xiii;
    // A fills 1 of the 2 bytes and the code needs 2 more, so all five of its code points go.
    QTest::newRow("a many-code-point code is dropped whole")
        << QStringLiteral("A") + xiii << 2 << QStringLiteral("A");
}

void TestMacJapanese::leftBytesNeverSplitsACharacter()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, left);

    QCOMPARE(codePoints(MacJapanese::leftBytes(text, maxBytes)), codePoints(left));
}

void TestMacJapanese::byteMidReplacesCutBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("mid");

    const QString r(replacement);
    // A count of -1 takes everything from the start byte to the end.
    QTest::newRow("whole text") << QStringLiteral("AB現金") << 0 << -1 << QStringLiteral("AB現金");
    QTest::newRow("to the end from a boundary") << QStringLiteral("AB現金") << 2 << -1 << QStringLiteral("現金");
    QTest::newRow("kanji at boundaries") << QStringLiteral("AB現金C") << 4 << 2 << QStringLiteral("金");
    // AB takes bytes 0-1 and 現 bytes 2-3, so byte 3 is the trail of 現 and becomes one replacement.
    QTest::newRow("start cuts a kanji") << QStringLiteral("AB現金") << 3 << -1 << r + QStringLiteral("金");
    QTest::newRow("end cuts a kanji") << QStringLiteral("AB現金") << 0 << 5 << QStringLiteral("AB現") + r;
    // Bytes 1-6 cover the trail of 現, all of 金 and 預, and the lead of the last 金, so a replacement
    // stands at each end.
    QTest::newRow("both ends cut") << QStringLiteral("現金預金") << 1 << 6 << r + QStringLiteral("金預") + r;
    QTest::newRow("inside one kanji") << QStringLiteral("現金") << 1 << 1 << r;
    // Three blanks then 売 at bytes 3-4; bytes 4-8 start with the trail of 売, giving one
    // replacement, then 掛 and 金.
    QTest::newRow("last bytes of a right-justified field")
        << QStringLiteral("   売掛金") << 4 << 5 << r + QStringLiteral("掛金");
    // A count past the end stops at the last byte.
    QTest::newRow("count past the end") << QStringLiteral("ABC") << 1 << 10 << QStringLiteral("BC");
    // A start beyond the 3 bytes gives empty text.
    QTest::newRow("from past the end") << QStringLiteral("ABC") << 5 << 2 << QString();
    QTest::newRow("zero count") << QStringLiteral("ABC") << 1 << 0 << QString();
    // Bytes 0-1 hold A and the first byte of 0x85AB; the cut code becomes one replacement in place
    // of its five points.
    QTest::newRow("cut through a many-code-point code")
        << QStringLiteral("A") + QChar(0xF862) + QStringLiteral("XIII") << 0 << 2 << QStringLiteral("A") + r;
    // The emoji takes no bytes, so byte 1 is B.
    QTest::newRow("characters without a code take no bytes") << QStringLiteral("A😀B") << 1 << 1 << QStringLiteral("B");
    QTest::newRow("characters without a code are left out") << QStringLiteral("A😀B") << 0 << 2 << QStringLiteral("AB");
}

void TestMacJapanese::byteMidReplacesCutBytes()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, count);
    QFETCH(QString, mid);

    QCOMPARE(codePoints(MacJapanese::byteMid(text, from, count)), codePoints(mid));
}

void TestMacJapanese::shownTextLeavesOutApplesHints_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    // shownText drops the U+F862 hint, leaving XIII, and the kanji after it are unchanged.
    QTest::newRow("0x85AB, hint U+F862 before XIII") << QByteArray("\x85\xab\x89\xef\x8b\x63") << QStringLiteral("XIII会議");
    QTest::newRow("0x8591, hint U+F860 before 0.") << QByteArray("\x85\x91") << QStringLiteral("0.");
    QTest::newRow("0x86D3, variant tag U+F87A after the arrow") << QByteArray("\x86\xd3") << QStringLiteral("\u21E8");
    QTest::newRow("0xEB41, variant tag U+F87E after the comma") << QByteArray("\xeb\x41") << QStringLiteral("、");
    QTest::newRow("0x8540, circled one, no hint") << QByteArray("\x85\x40") << QStringLiteral("①");
    // The user-defined character U+E000 stays, so not every private-use character is removed.
    QTest::newRow("0xF040, a user-defined character, kept") << QByteArray("\xf0\x40") << QStringLiteral("\uE000");
}

void TestMacJapanese::shownTextLeavesOutApplesHints()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString text = MacJapanese::decode(bytes);
    // shownText works on decoded text, and the decoded text itself keeps the hints.
    QCOMPARE(MacJapanese::shownText(text), shown);
    // Only what is drawn changes: the text still encodes to its bytes.
    QCOMPARE(MacJapanese::encode(text), bytes);
}

// Creates a core application without a GUI and runs each slot; the moc include supplies the
// meta-object for the class declared in this source.
QTEST_GUILESS_MAIN(TestMacJapanese)
#include "tst_macjapanese.moc"
