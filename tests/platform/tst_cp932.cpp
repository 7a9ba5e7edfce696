/*
 * Tests Cp932Encoder, which appends the CP932 bytes for a QString to a given array. Each character
 * with no code becomes "?" and is reported in the optional missing string, and append returns
 * false when anything was missing. A table covers ASCII, kana and kanji, characters the encoder
 * maps itself, dropped hint characters and uncodable ones. An exhaustive check then compares every
 * Basic Multilingual Plane character that the encoder passes on to iconv against the C library's
 * own CP932 converter. It runs two passes on one encoder so that both a first lookup and a
 * remembered result are covered.
 */
#include "platform/Cp932.h"

#include <QtTest>

#include <iconv.h>

class TestCp932 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textIsEncoded_data();
    void textIsEncoded();
    void encodingAppendsToWhatIsThere();
    void everyCharacterIsCodedAsIconvCodesItTheFirstTimeAndAfter();
};

void TestCp932::initTestCase()
{
    // A failure in initTestCase stops the remaining cases, all of which need the converter.
    QVERIFY2(Cp932Encoder().isAvailable(), "the C library has no CP932 converter (glibc's gconv modules)");
}

void TestCp932::textIsEncoded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("missing");

    QTest::newRow("ASCII as it is") << QStringLiteral("AZ az 09,\"") << QByteArray("AZ az 09,\"") << QString();
    QTest::newRow("kanji and kana") << QStringLiteral("現金ｱ") << QByteArray("\x8c\xbb\x8b\xe0\xb1") << QString();
    QTest::newRow("U+301C WAVE DASH → 0x8160") << QStringLiteral("\u301C") << QByteArray("\x81\x60") << QString();
    QTest::newRow("U+FF5E FULLWIDTH TILDE → 0x8160") << QStringLiteral("\uFF5E") << QByteArray("\x81\x60") << QString();
    QTest::newRow("U+2212 MINUS SIGN → 0x817C") << QStringLiteral("\u2212") << QByteArray("\x81\x7c") << QString();
    QTest::newRow("U+2016 DOUBLE VERTICAL LINE → 0x8161") << QStringLiteral("\u2016") << QByteArray("\x81\x61") << QString();
    QTest::newRow("U+00A2 CENT SIGN → 0x8191") << QStringLiteral("\u00A2") << QByteArray("\x81\x91") << QString();
    QTest::newRow("U+00A3 POUND SIGN → 0x8192") << QStringLiteral("\u00A3") << QByteArray("\x81\x92") << QString();
    QTest::newRow("U+00AC NOT SIGN → 0x81CA") << QStringLiteral("\u00AC") << QByteArray("\x81\xca") << QString();
    QTest::newRow("U+2014 EM DASH → 0x815C") << QStringLiteral("\u2014") << QByteArray("\x81\x5c") << QString();
    QTest::newRow("U+00A0 NO-BREAK SPACE → space") << QStringLiteral("\u00A0") << QByteArray(" ") << QString();
    QTest::newRow("U+00A5 YEN SIGN → 0x5C") << QStringLiteral("\u00A5") << QByteArray("\x5c") << QString();
    // The hint character is dropped with no "?" and is not reported as missing.
    QTest::newRow("Apple's hint U+F87E left out") << QStringLiteral("\u3001\uF87E") << QByteArray("\x81\x41") << QString();
    QTest::newRow("Apple's prefix hint U+F862 left out") << QStringLiteral("\uF862XIII") << QByteArray("XIII") << QString();
    QTest::newRow("U+2474 PARENTHESIZED DIGIT ONE → ?") << QStringLiteral("a\u2474b") << QByteArray("a?b") << QStringLiteral("\u2474");
    // Private-use characters become "?" whatever iconv would give them.
    QTest::newRow("U+E000 user-defined → ? though iconv has a code") << QStringLiteral("\uE000") << QByteArray("?") << QStringLiteral("\uE000");
    // A surrogate pair counts as one character: one "?", and the whole pair is reported.
    QTest::newRow("emoji beyond the BMP → one ?") << QStringLiteral("x\U0001F600y") << QByteArray("x?y") << QStringLiteral("\U0001F600");
    QTest::newRow("lone surrogate → ?") << QString(QChar(0xD800)) << QByteArray("?") << QString(QChar(0xD800));
    QTest::newRow("each missing one reported in order") << QStringLiteral("\u00A9\u2474\u00A9") << QByteArray("???") << QStringLiteral("\u00A9\u2474\u00A9");
}

void TestCp932::textIsEncoded()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, missing);
    Cp932Encoder encoder;
    QByteArray out;
    QString reported;
    // append returns true only when the missing column is empty, meaning every character had a
    // code.
    QCOMPARE(encoder.append(text, out, &reported), missing.isEmpty());
    QCOMPARE(out, bytes);
    QCOMPARE(reported, missing);
}

void TestCp932::encodingAppendsToWhatIsThere()
{
    Cp932Encoder encoder;
    QByteArray out("head,");
    QVERIFY(encoder.append(QStringLiteral("売上"), out));
    QVERIFY(!encoder.append(QStringLiteral("\u2474"), out));
    QVERIFY(encoder.append(QStringLiteral("!"), out));
    // The failed middle call still appended its "?", and each call adds after what is already in
    // the array.
    QCOMPARE(out, QByteArray("head,\x94\x84\x8f\xe3?!"));
}

// The encoder asks iconv once per character and codes it from memory after:
// each character of the Basic Multilingual Plane that reaches iconv comes
// out as iconv codes it on its own (one byte, two bytes, or "?" reported as
// missing), the first time and the second.
void TestCp932::everyCharacterIsCodedAsIconvCodesItTheFirstTimeAndAfter()
{
    const iconv_t converter = iconv_open("CP932", "UTF-8");
    QVERIFY(converter != iconv_t(-1));
    QList<char16_t> characters;
    QList<QByteArray> codes;
    QList<bool> lackingCodes;
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Surrogates, the user-defined area (with Apple's hints) and the
        // characters written as their Windows equivalents never reach iconv.
        const bool decidedHere = (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xE000 && c <= 0xF8FF)
            || Cp932Encoder::windowsEquivalent(c) != c;
        if (decidedHere)
            continue;
        QByteArray utf8 = QString(QChar(char16_t(c))).toUtf8();
        char *in = utf8.data();
        size_t inLeft = size_t(utf8.size());
        // Sixteen bytes is ample for the output of one character.
        char bytes[16];
        char *out = bytes;
        size_t outLeft = sizeof bytes;
        // Resets the converter's state so each character is converted on its own, unaffected by
        // the previous one.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        const bool coded = iconv(converter, &in, &inLeft, &out, &outLeft) != size_t(-1);
        characters.append(char16_t(c));
        // When iconv fails, its partial output is discarded, and the expected result becomes "?".
        codes.append(coded ? QByteArray(bytes, out - bytes) : QByteArray());
        lackingCodes.append(!coded);
    }
    iconv_close(converter);

    Cp932Encoder encoder;
    // The second pass on the same encoder checks results it has already looked up once.
    for (const char *pass : {"first", "second"}) {
        for (qsizetype i = 0; i < characters.size(); ++i) {
            const QChar c(characters.at(i));
            const bool lacking = lackingCodes.at(i);
            const QByteArray expected = lacking ? QByteArray("?") : codes.at(i);
            // The leading "x" checks that append adds after existing bytes and leaves them intact.
            QByteArray written("x");
            QString missing;
            const bool whole = encoder.append(QStringView(&c, 1), written, &missing);
            // A label such as "U+00a9, first time" for the failure messages.
            const QString where = QStringLiteral("U+%1, %2 time").arg(uint(c.unicode()), 4, 16, QLatin1Char('0')).arg(QLatin1String(pass));
            QVERIFY2(written == "x" + expected,
                     qPrintable(where + QStringLiteral(": ") + QString::fromLatin1(written.mid(1).toHex())
                                + QStringLiteral(" instead of ") + QString::fromLatin1(expected.toHex())));
            QVERIFY2(whole == !lacking, qPrintable(where));
            QVERIFY2(missing == (lacking ? QString(c) : QString()), qPrintable(where));
        }
    }
}

QTEST_GUILESS_MAIN(TestCp932)
#include "tst_cp932.moc"
