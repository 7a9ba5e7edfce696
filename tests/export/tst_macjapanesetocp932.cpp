#include "export/MacJapaneseToCp932.h"
#include "platform/Cp932.h"
#include "platform/MacJapanese.h"

#include <QtTest>

namespace {

bool isLead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Every code the table can meet: each single byte, and each lead byte with
// each byte after it (undefined and cut-looking pairs too).
QList<QByteArray> everyCode()
{
    QList<QByteArray> codes;
    for (int b = 0; b < 0x100; ++b) {
        codes.append(QByteArray(1, char(b)));
        if (!isLead(b))
            continue;
        for (int trail = 0; trail < 0x100; ++trail)
            codes.append(QByteArray(1, char(b)) + char(trail));
    }
    return codes;
}

// What the export wrote for a text field before the table: the field's
// bytes decoded, the text encoded, with the characters CP932 lacks.
struct Encoded
{
    QString text;
    QByteArray bytes;
    QString missing;
};

Encoded byDecoding(Cp932Encoder &encoder, const QByteArray &stored)
{
    Encoded encoded{MacJapanese::decode(stored), {}, {}};
    encoder.append(encoded.text, encoded.bytes, &encoded.missing);
    return encoded;
}

bool quotedInCsv(const QString &text)
{
    return text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r'))
        || text.contains(QLatin1Char('\n'));
}

// The table's bytes for stored, or a null array when it refuses them.
QByteArray byTable(MacJapaneseToCp932 &table, const QByteArray &stored)
{
    QByteArray out(MacJapaneseToCp932::kRoomPerByte * stored.size(), Qt::Uninitialized);
    const char *const end = table.write(stored, out.data());
    if (!end)
        return QByteArray();
    out.truncate(end - out.constData());
    return out.isNull() ? QByteArray("") : out;
}

// Empty when the table's answer for stored is the one decoding gives: the
// same bytes for a field it vouches for, and a refusal only where decoding
// would report characters, quote the field, or meet bytes that are no whole
// code; else what differs.
QString disagreement(MacJapaneseToCp932 &table, Cp932Encoder &encoder, const QByteArray &stored)
{
    const Encoded expected = byDecoding(encoder, stored);
    const QByteArray written = byTable(table, stored);
    const QString where = QString::fromLatin1(stored.toHex(' ')) + QStringLiteral(": ");
    if (written.isNull()) {
        const bool noWholeCode = expected.text.contains(QChar(0xFFFD));
        if (expected.missing.isEmpty() && !quotedInCsv(expected.text) && !noWholeCode
            && expected.bytes.size() <= MacJapaneseToCp932::kRoomPerByte)
            return where + QStringLiteral("refused, though decoding writes %1").arg(QString::fromLatin1(expected.bytes.toHex(' ')));
        return QString();
    }
    if (!expected.missing.isEmpty())
        return where + QStringLiteral("vouched for, though CP932 lacks ") + expected.missing;
    if (quotedInCsv(expected.text))
        return where + QStringLiteral("vouched for, though the field is quoted");
    if (written != expected.bytes)
        return where + QStringLiteral("wrote %1 instead of %2")
                           .arg(QString::fromLatin1(written.toHex(' ')), QString::fromLatin1(expected.bytes.toHex(' ')));
    return QString();
}

} // namespace

class TestMacJapaneseToCp932 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCodeAloneIsWrittenAsDecodingWritesIt();
    void everyCodeAmongNeighboursIsWrittenAsDecodingWritesIt_data();
    void everyCodeAmongNeighboursIsWrittenAsDecodingWritesIt();
    void awkwardCodesAreWrittenOrRefused_data();
    void awkwardCodesAreWrittenOrRefused();
    void aCodeMetAgainIsWrittenTheSame();
};

void TestMacJapaneseToCp932::initTestCase()
{
    QVERIFY2(Cp932Encoder().isAvailable(), "the C library has no CP932 converter (glibc's gconv modules)");
}

// Each code on its own, the first time the table meets it.
void TestMacJapaneseToCp932::everyCodeAloneIsWrittenAsDecodingWritesIt()
{
    Cp932Encoder encoder;
    Cp932Encoder reference;
    MacJapaneseToCp932 table(encoder);
    int vouched = 0;
    for (const QByteArray &code : everyCode()) {
        const QString fault = disagreement(table, reference, code);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        vouched += byTable(table, code).isNull() ? 0 : 1;
    }
    // JIS X 0208's 6879 characters, ASCII and the half-width katakana at
    // least: the common path is the common one.
    QVERIFY2(vouched > 6879 + 95 + 63, qPrintable(QString::number(vouched)));
}

void TestMacJapaneseToCp932::everyCodeAmongNeighboursIsWrittenAsDecodingWritesIt_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("between kanji (現…金)") << QByteArray("\x8c\xbb") << QByteArray("\x8b\xe0");
    QTest::newRow("between ASCII letters") << QByteArray("A") << QByteArray("Z");
    QTest::newRow("after half-width katakana, before a digit") << QByteArray("\xb1") << QByteArray("1");
    QTest::newRow("after a code of several characters (0x85AB XIII), before the yen sign")
        << QByteArray("\x85\xab") << QByteArray("\x5c");
    QTest::newRow("after a lone lead byte") << QByteArray("\x82") << QByteArray("x");
}

// Each code with neighbours on both sides, in a table that has met every
// code alone already and one that meets it here first.
void TestMacJapaneseToCp932::everyCodeAmongNeighboursIsWrittenAsDecodingWritesIt()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    Cp932Encoder encoder;
    Cp932Encoder reference;
    MacJapaneseToCp932 fresh(encoder);
    MacJapaneseToCp932 taught(encoder);
    const QList<QByteArray> codes = everyCode();
    for (const QByteArray &code : codes)
        byTable(taught, code);
    for (const QByteArray &code : codes) {
        const QByteArray field = before + code + after;
        for (MacJapaneseToCp932 *table : {&fresh, &taught}) {
            const QString fault = disagreement(*table, reference, field);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }
}

void TestMacJapaneseToCp932::awkwardCodesAreWrittenOrRefused_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("vouched");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("empty field") << QByteArray("") << true << QByteArray("");
    QTest::newRow("kanji 現金") << QByteArray("\x8c\xbb\x8b\xe0") << true << QByteArray("\x8c\xbb\x8b\xe0");
    QTest::newRow("half-width katakana ｱｲ") << QByteArray("\xb1\xb2") << true << QByteArray("\xb1\xb2");
    QTest::newRow("0x5C YEN SIGN → 0x5C") << QByteArray("\x5c" "1") << true << QByteArray("\x5c" "1");
    QTest::newRow("0x80 REVERSE SOLIDUS → 0x5C") << QByteArray("\x80") << true << QByteArray("\x5c");
    QTest::newRow("0x955C 表: 0x5C as a trail byte") << QByteArray("\x95\x5c") << true << QByteArray("\x95\x5c");
    QTest::newRow("0x8160 WAVE DASH → 0x8160") << QByteArray("\x81\x60") << true << QByteArray("\x81\x60");
    QTest::newRow("0x8540 CIRCLED DIGIT ONE → 0x8740") << QByteArray("\x85\x40") << true << QByteArray("\x87\x40");
    QTest::newRow("0x85AB XIII, a hint and four letters → XIII") << QByteArray("\x85\xab") << true << QByteArray("XIII");
    QTest::newRow("0xEB41 vertical 、, a character and a hint → 0x8141") << QByteArray("\xeb\x41") << true << QByteArray("\x81\x41");
    QTest::newRow("0xA0 NO-BREAK SPACE → a space") << QByteArray("\xa0") << true << QByteArray(" ");
    QTest::newRow("0x855E ⑴, which CP932 lacks") << QByteArray("a\x85\x5e") << false << QByteArray();
    QTest::newRow("0xFD ©, which CP932 lacks") << QByteArray("\xfd") << false << QByteArray();
    QTest::newRow("0xF040 first user-defined character") << QByteArray("\xf0\x40") << false << QByteArray();
    QTest::newRow("0xFCFC last user-defined character") << QByteArray("\xfc\xfc") << false << QByteArray();
    QTest::newRow("a comma") << QByteArray("A,B") << false << QByteArray();
    QTest::newRow("a double quote") << QByteArray("\"") << false << QByteArray();
    QTest::newRow("CR") << QByteArray("\r") << false << QByteArray();
    QTest::newRow("LF") << QByteArray("\n") << false << QByteArray();
    QTest::newRow("a lead byte cut off at the end") << QByteArray("A\x82") << false << QByteArray();
    QTest::newRow("a lead byte before a byte that is no trail") << QByteArray("\x82 A") << false << QByteArray();
}

void TestMacJapaneseToCp932::awkwardCodesAreWrittenOrRefused()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, vouched);
    QFETCH(QByteArray, written);
    Cp932Encoder encoder;
    MacJapaneseToCp932 table(encoder);
    const QByteArray bytes = byTable(table, stored);
    QCOMPARE(!bytes.isNull(), vouched);
    QCOMPARE(bytes, written);
    Cp932Encoder reference;
    const QString fault = disagreement(table, reference, stored);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// A code learnt once is written from memory after: the same bytes, or the
// same refusal, the second time as the first.
void TestMacJapaneseToCp932::aCodeMetAgainIsWrittenTheSame()
{
    Cp932Encoder encoder;
    MacJapaneseToCp932 table(encoder);
    const QList<QByteArray> codes = everyCode();
    QList<QByteArray> first;
    for (const QByteArray &code : codes)
        first.append(byTable(table, code));
    for (qsizetype i = 0; i < codes.size(); ++i)
        QVERIFY2(byTable(table, codes.at(i)) == first.at(i), codes.at(i).toHex(' ').constData());
}

QTEST_GUILESS_MAIN(TestMacJapaneseToCp932)
#include "tst_macjapanesetocp932.moc"
