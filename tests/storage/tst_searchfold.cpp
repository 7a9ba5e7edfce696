/*
 * Checks SearchFold's byte table against the slower path it must agree with: decoding MacJapanese
 * bytes to text, then folding that text. SearchFold::bytes either fills Units with the folded
 * result and returns true, or returns false to leave those bytes to the caller. Only a true result
 * is compared with the text path. The tests range from hand-picked rows, through every single code
 * and every code followed by kana marks, to seeded random fields. The last test checks the reverse
 * direction: each folded character must have one of the codes SearchFold::codesFor lists for it
 * among the field's bytes.
 */
#include "platform/MacJapanese.h"
#include "storage/SearchFold.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// What the table must agree with: the bytes decoded, then folded as text.
QString foldedText(const QByteArray &bytes)
{
    return SearchFold::text(MacJapanese::decode(bytes));
}

QString units(const SearchFold::Units &u)
{
    // Reads the Units as QChar, so each unit must be one 16-bit code unit; the QString copies
    // them.
    return QString(reinterpret_cast<const QChar *>(u.constData()), u.size());
}

// Every code: the single bytes and every lead byte with every second byte
// (a pair that is no code comes out of decode with a replacement character).
QList<QByteArray> everyCode()
{
    QList<QByteArray> codes;
    for (int b = 0; b < 0x100; ++b) {
        const QByteArray single(1, char(b));
        // A byte that decodes alone is a one-byte code. Any other byte is tried as a lead byte
        // with all 256 second bytes.
        if (MacJapanese::decode(single) != QString(QChar::ReplacementCharacter)) {
            codes << single;
            continue;
        }
        for (int trail = 0; trail < 0x100; ++trail) {
            const QByteArray pair = single + char(trail);
            // A pair is kept only if its decoding holds no replacement character.
            if (!MacJapanese::decode(pair).contains(QChar::ReplacementCharacter))
                codes << pair;
        }
    }
    return codes;
}

// Checks that bytes fold as their text, or are left to the caller.
// Returns a failure message, empty when all is well.
QString disagreement(const QByteArray &bytes)
{
    SearchFold::Units out;
    // Bytes the table declines are not a disagreement here, because the caller folds them by text.
    if (!SearchFold::bytes(bytes, out))
        return {};
    const QString expected = foldedText(bytes);
    if (units(out) == expected)
        return {};
    // Spaced hex keeps the failing input readable in the test log.
    return QStringLiteral("bytes %1: table gives \"%2\", the text folds to \"%3\"")
        .arg(QString::fromLatin1(bytes.toHex(' ')), units(out), expected);
}

} // namespace

class TestSearchFold : public QObject
{
    Q_OBJECT

private slots:
    void foldsTheseBytesAsTheirText_data();
    void foldsTheseBytesAsTheirText();
    void everyCodeFoldsAsItsText();
    void kanaMarksAfterEveryCodeFoldAsTheText_data();
    void kanaMarksAfterEveryCodeFoldAsTheText();
    void randomFieldsFoldAsTheirText();
    void everyFoldedCharacterComesFromCodesTheFieldHolds();
};

void TestSearchFold::foldsTheseBytesAsTheirText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("byTable");
    QTest::addColumn<QString>("folded");

    QTest::newRow("ASCII capitals to small letters") << QByteArray("AbC1") << true << QStringLiteral("abc1");
    QTest::newRow("blanks in front, behind and inside") << QByteArray("   a b  ") << true << QStringLiteral("ab");
    QTest::newRow("0x5C is the yen sign") << QByteArray("\x5C" "1") << true << QStringLiteral("¥1");
    QTest::newRow("full-width capitals and digits")
        << MacJapanese::encode(QStringLiteral("ＡＢ１")) << true << QStringLiteral("ab1");
    QTest::newRow("full-width blank") << MacJapanese::encode(QStringLiteral("売　上")) << true
                                      << QStringLiteral("売上");
    QTest::newRow("no-break blank (0xA0)") << QByteArray("a\xA0" "b") << true << QStringLiteral("ab");
    QTest::newRow("half-width katakana with marks merge")
        << MacJapanese::encode(QStringLiteral("ｶﾞｲｼｬ ﾊﾟﾊﾟ")) << true << QStringLiteral("ガイシャパパ");
    // Marks merge only with the kana right before them. This row and the next two leave a
    // combining U+3099 after a blank, after a merged pair, and after a kana that takes no mark.
    QTest::newRow("a half-width mark after a blank stays a mark")
        << MacJapanese::encode(QStringLiteral("ｶ ﾞ")) << true << QStringLiteral("カ\u3099");
    QTest::newRow("a half-width mark after a merged one stays a mark")
        << MacJapanese::encode(QStringLiteral("ｶﾞﾞ")) << true << QStringLiteral("ガ\u3099");
    QTest::newRow("a half-width mark after a kana that takes none stays a mark")
        << MacJapanese::encode(QStringLiteral("ｱﾞ")) << true << QStringLiteral("ア\u3099");
    QTest::newRow("a full-width mark never merges")
        << MacJapanese::encode(QStringLiteral("カ゛")) << true << QStringLiteral("カ\u3099");
    QTest::newRow("circled digit") << MacJapanese::encode(QStringLiteral("①")) << true << QStringLiteral("1");
    QTest::newRow("kanji") << MacJapanese::encode(QStringLiteral("旅費交通費")) << true
                           << QStringLiteral("旅費交通費");
    QTest::newRow("user-defined area") << QByteArray("\xF0\x40") << true << QStringLiteral("\uE000");
    // These two rows expect false, so their folded text is never compared.
    QTest::newRow("a lead byte cut off at the end is left to the caller")
        << QByteArray("a\x88") << false << QString();
    QTest::newRow("a lead byte before a byte that is no second byte is left to the caller")
        << QByteArray("\x88" "\x20" "a") << false << QString();
}

void TestSearchFold::foldsTheseBytesAsTheirText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, byTable);
    QFETCH(QString, folded);
    SearchFold::Units out;
    QCOMPARE(SearchFold::bytes(bytes, out), byTable);
    if (byTable) {
        QCOMPARE(units(out), folded);
        // Each row is checked against both its written text and foldedText, so a wrong row fails
        // as surely as a wrong table.
        QCOMPARE(units(out), foldedText(bytes));
    }
}

void TestSearchFold::everyCodeFoldsAsItsText()
{
    const QList<QByteArray> codes = everyCode();
    // More than 9000 codes guards against an enumeration that finds too few codes and so checks
    // little.
    QVERIFY(codes.size() > 9000);
    int byTable = 0;
    for (const QByteArray &code : codes) {
        const QString problem = disagreement(code);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        SearchFold::Units out;
        // Counts the codes the table folds itself. The check after the loop allows at most 19
        // codes to be left to the caller.
        if (SearchFold::bytes(code, out))
            ++byTable;
    }
    // The few left to the caller are the marks the table does not follow.
    QVERIFY2(byTable > codes.size() - 20, qPrintable(QStringLiteral("%1 of %2").arg(byTable).arg(codes.size())));
}

void TestSearchFold::kanaMarksAfterEveryCodeFoldAsTheText_data()
{
    QTest::addColumn<QByteArray>("between");
    QTest::addColumn<QByteArray>("mark");

    // The marks are taken from the encoder, so the rows hold the encoded bytes.
    const QByteArray voiced = MacJapanese::encode(QStringLiteral("ﾞ"));
    const QByteArray semiVoiced = MacJapanese::encode(QStringLiteral("ﾟ"));
    QTest::newRow("code then half-width voiced mark") << QByteArray() << voiced;
    QTest::newRow("code then half-width semi-voiced mark") << QByteArray() << semiVoiced;
    // between goes after the code and before mark, so this row gives code, mark, mark.
    QTest::newRow("code then two half-width voiced marks") << voiced << voiced;
    QTest::newRow("code, blank, half-width voiced mark") << QByteArray(" ") << voiced;
    QTest::newRow("code, full-width blank, half-width semi-voiced mark")
        << MacJapanese::encode(QStringLiteral("　")) << semiVoiced;
    QTest::newRow("code then full-width voiced mark") << QByteArray() << MacJapanese::encode(QStringLiteral("゛"));
    QTest::newRow("code then full-width semi-voiced mark") << QByteArray()
                                                           << MacJapanese::encode(QStringLiteral("゜"));
}

void TestSearchFold::kanaMarksAfterEveryCodeFoldAsTheText()
{
    QFETCH(QByteArray, between);
    QFETCH(QByteArray, mark);
    // Each data row runs over every code, which is over 9000 fold checks per row.
    for (const QByteArray &code : everyCode()) {
        const QString problem = disagreement(code + between + mark);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

void TestSearchFold::randomFieldsFoldAsTheirText()
{
    // Fields of up to 38 bytes drawn from every code, half of the draws from
    // the codes that most often fold into something else: kana and their
    // marks, blanks, letters, compatibility characters. Cut and stray bytes too.
    const QList<QByteArray> codes = everyCode();
    QList<QByteArray> folding;
    for (const QString &text : {QStringLiteral("ｶ"), QStringLiteral("ﾊ"), QStringLiteral("ｳ"), QStringLiteral("ﾞ"),
                                QStringLiteral("ﾟ"), QStringLiteral("゛"), QStringLiteral("゜"), QStringLiteral("か"),
                                QStringLiteral("ハ"), QStringLiteral("ゝ"), QStringLiteral("ヽ"), QStringLiteral("ワ"),
                                QStringLiteral(" "), QStringLiteral("　"), QStringLiteral("Ａ"), QStringLiteral("a"),
                                QStringLiteral("①"), QStringLiteral("㌀"), QStringLiteral("㍻"), QStringLiteral("Ⅻ")}) {
        bool ok = false;
        // Only texts the encoder can write join the list; ok is false for the others.
        const QByteArray bytes = MacJapanese::encode(text, &ok);
        if (ok)
            folding << bytes;
    }
    // 0xA0 is the no-break blank from the rows above, and 0x88 alone is a lead byte with nothing
    // after it.
    folding << QByteArray("\xA0") << QByteArray("\x85\xAB") << QByteArray("\x88");
    // A fixed seed makes every run draw the same 100000 fields, so a failure repeats.
    QRandomGenerator random(28);
    for (int field = 0; field < 100000; ++field) {
        QByteArray bytes;
        const int codesInField = random.bounded(1, 20);
        // The size is checked before each draw, so a field that has reached 37 bytes can still
        // take a two-byte code and end at 39.
        for (int i = 0; i < codesInField && bytes.size() < 38; ++i) {
            // About half the draws come from the short folding list, so its codes meet each other
            // and their marks far more often than uniform draws would allow.
            const QList<QByteArray> &from = random.bounded(2) == 0 ? folding : codes;
            bytes += from.at(random.bounded(int(from.size())));
        }
        const QString problem = disagreement(bytes);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

void TestSearchFold::everyFoldedCharacterComesFromCodesTheFieldHolds()
{
    // Random fields as above, cut and stray bytes and marks among them: each
    // character of a field's folded text must come with one of its codes in
    // the field's bytes, or a search that looks for those codes first would
    // miss the field.
    QList<QByteArray> draws = everyCode();
    for (const QString &text : {QStringLiteral("ｶ"), QStringLiteral("ﾞ"), QStringLiteral("ﾟ"), QStringLiteral("ﾊ"),
                                QStringLiteral("㌀"), QStringLiteral("①"), QStringLiteral("Ａ")}) {
        // 7 × 500 = 3500 extra draws weigh the fields toward these kana, marks and compatibility
        // characters against the 9000-odd codes.
        for (int i = 0; i < 500; ++i)
            draws << MacJapanese::encode(text);
    }
    draws << QByteArray("") << QByteArray("" "A");
    QHash<char16_t, QList<QByteArray>> codesOf;
    QRandomGenerator random(2028);
    for (int field = 0; field < 20000; ++field) {
        QByteArray bytes;
        const int codesInField = random.bounded(1, 12);
        for (int i = 0; i < codesInField; ++i)
            bytes += draws.at(random.bounded(int(draws.size())));
        for (const QChar c : foldedText(bytes)) {
            // Replacement characters come from cut or stray bytes and have no code to look for.
            if (c == QChar::ReplacementCharacter)
                continue;
            auto codes = codesOf.find(c.unicode());
            // codesFor is asked once per character and cached in codesOf across all fields.
            if (codes == codesOf.end())
                codes = codesOf.insert(c.unicode(), SearchFold::codesFor(c.unicode()));
            // A code counts as held if it occurs anywhere in the field's bytes.
            const bool held = std::any_of(codes->cbegin(), codes->cend(),
                                          [&bytes](const QByteArray &code) { return bytes.contains(code); });
            QVERIFY2(held, qPrintable(QStringLiteral("bytes %1 fold to \"%2\" without a code for %3")
                                          .arg(QString::fromLatin1(bytes.toHex(' ')), foldedText(bytes), QString(c))));
        }
    }
}

QTEST_GUILESS_MAIN(TestSearchFold)
#include "tst_searchfold.moc"
