/*
 * Tests SlipSearch against month files written into a temporary app folder. The helpers turn
 * Unicode rows into MacJapanese department records, write three months across a year end, and
 * collect each match as "date row description" through the per-month callback of searchRange.
 * Table-driven tests check text, account and amount criteria, including how full-width,
 * half-width, blank and voiced-mark forms compare, and how bytes read straight from a record are
 * judged. Other tests cover damaged or unreadable files, a month larger than one read, dates
 * stored justified apart, the list of months, and parsing of a typed amount. Each test that
 * touches files builds its own TempAppFolder, so no file carries over between tests.
 */
#include "SlipFixture.h"
#include "TestSupport.h"

#include "platform/MacJapanese.h"
#include "storage/SlipSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QtTest>

using namespace SlipFixture;

namespace {

// These are month-file paths in the form TempAppFolder takes, with ':' between folders. The month
// name keeps its '/'. The on-disk absence check in
// rangeReportsEveryMonthOldestFirstAndStopsWhenAsked writes that name with ':' in place of the
// '/'.
const QString kNovember = QStringLiteral("振替伝票データ:2001:振伝2001/11");
const QString kDecember = QStringLiteral("振替伝票データ:2001:振伝2001/12");
const QString kJanuary = QStringLiteral("振替伝票データ:2002:振伝2002/01");

// One slip row as a test writes it. Dates, numbers and amounts are stored as given bytes, and the
// texts are encoded by record().
struct Row
{
    const char *date;
    // record() writes this one value as both the debit and the credit amount, so every fixture row
    // balances.
    const char *amount; // both sides
    const char *debitNumber;
    QString debitTitle;
    QString description;
    QString mark;
    const char *creditNumber;
    QString creditTitle;
};

QByteArray record(const Row &r)
{
    // The field order given to departmentRecord is: date, debit amount, debit number, debit title,
    // description, mark, credit number, credit title, credit amount.
    return departmentRecord({r.date, r.amount, r.debitNumber, MacJapanese::encode(r.debitTitle),
                             MacJapanese::encode(r.description), MacJapanese::encode(r.mark), r.creditNumber,
                             MacJapanese::encode(r.creditTitle), r.amount});
}

// Records are appended in list order, so the file keeps the order the test gives rather than date
// order.
QByteArray records(const QList<Row> &rows)
{
    QByteArray bytes;
    for (const Row &r : rows)
        bytes += record(r);
    return bytes;
}

const QString kSupplies = QStringLiteral("消耗品費");
const QString kPayable = QStringLiteral("買掛金");

// Three months across a year end. Each file holds its dates out of order,
// as saves of several dates leave them; the texts mix full-width and
// half-width forms.
void writeThreeMonths(const TempAppFolder &app)
{
    // The November dates are stored as 30, 02, 30. The search must report 11/02 first, then number
    // the two 11/30 rows 1 and 2 in file order, as in "2001/11/30 2 コピー用紙".
    app.writeFile(kNovember, records({
        {"2001/11/30", "3,000", "101", kCash, QStringLiteral("売上入金"), {}, "401", kSales},
        {"2001/11/02", "12,000", "111", kDeposit, QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ 北町 入金"), {}, "101", kCash},
        {"2001/11/30", "800", "601", kSupplies, QStringLiteral("コピー用紙"), QStringLiteral("A1"), "101", kCash},
    }));
    // In December, 12/05 comes out as row 1 of its date, and the two 12/20 rows as 1 and 2. The
    // mark ａ１ is the full-width form of November's A1.
    app.writeFile(kDecember, records({
        {"2001/12/20", "45,000", "111", kDeposit, QStringLiteral("ＡＢＣ商事　入金"), {}, "401", kSales},
        {"2001/12/05", "12,000", "601", kSupplies, QStringLiteral("事務用品"), QStringLiteral("ａ１"), "111", kDeposit},
        {"2001/12/20", "1,200", "101", kCash, QStringLiteral("売上　入金"), {}, "401", kSales},
    }));
    // Both January rows share one date and are numbered 1 and 2. Row 2 writes its company name in
    // kanji, so a katakana search does not find it.
    app.writeFile(kJanuary, records({
        {"2002/01/10", "12,000", "201", kPayable, QStringLiteral("abc商事 支払"), {}, "111", kDeposit},
        {"2002/01/10", "99,999", "101", kCash, QStringLiteral("株式会社北町"), {}, "401", kSales},
    }));
}

// Each match as "date row description".
QStringList found(const QString &appFolder, const SlipSearch::Criteria &criteria)
{
    QStringList seen;
    // The range from Nov 1 to Jan 31 covers exactly the three written months. Returning true asks
    // for the next month, so the matches arrive month by month, oldest first.
    SlipSearch(criteria).searchRange(appFolder, QDate(2001, 11, 1), QDate(2002, 1, 31),
                                     [&seen](const SlipSearch::MonthResult &month) {
                                         for (const SlipSearch::Match &m : month.matches)
                                             seen << QStringLiteral("%1 %2 %3").arg(m.date).arg(m.rowNumber).arg(m.row.description);
                                         return true;
                                     });
    return seen;
}

// An empty field means no bound. Typed text that typedAmount rejects also yields nullopt, so it
// too leaves that side of the range open.
std::optional<double> bound(const QString &typed)
{
    return typed.isEmpty() ? std::nullopt : SlipSearch::typedAmount(typed);
}

} // namespace

class TestSlipSearch : public QObject
{
    Q_OBJECT

private slots:
    void findsTheRowsThatMatchInDateOrder_data();
    void findsTheRowsThatMatchInDateOrder();
    void findsWhatTheDecodedTextFinds_data();
    void findsWhatTheDecodedTextFinds();
    void emptyCriteriaAskNothing_data();
    void emptyCriteriaAskNothing();
    void rangeReportsEveryMonthOldestFirstAndStopsWhenAsked();
    void damagedMonthIsSearchedInWhatCouldBeRead();
    void monthOfMoreRecordsThanOneReadTakesIsSearchedWhole();
    void datesStoredApartThatReadAlikeShowTogetherInFileOrder();
    void monthThatCannotBeReadIsReportedWithNoRows();
    void monthsBetweenCrossTheYearEnd_data();
    void monthsBetweenCrossTheYearEnd();
    void typedAmountTakesNumbersOnly_data();
    void typedAmountTakesNumbersOnly();
};

void TestSlipSearch::findsTheRowsThatMatchInDateOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");

    const QString none;
    // Results come in date order, not file order: 11/02 precedes 11/30 even though November stores
    // the 11/30 row first.
    QTest::newRow("text inside descriptions, over three months")
        << QStringLiteral("入金") << none << none << none
        << QStringList{"2001/11/02 1 ｶﾌﾞｼｷｶﾞｲｼｬ 北町 入金", "2001/11/30 1 売上入金",
                       "2001/12/20 1 ＡＢＣ商事　入金", "2001/12/20 2 売上　入金"};
    // A1 also finds the full-width ａ１, so the mark is compared with width and case folded.
    QTest::newRow("text in the mark") << QStringLiteral("A1") << none << none << none
                                      << QStringList{"2001/11/30 2 コピー用紙", "2001/12/05 1 事務用品"};
    QTest::newRow("full-width letters find half-width ones, case aside")
        << QStringLiteral("ａｂｃ") << none << none << none
        << QStringList{"2001/12/20 1 ＡＢＣ商事　入金", "2002/01/10 1 abc商事 支払"};
    QTest::newRow("half-width letters find full-width ones")
        << QStringLiteral("ABC商事") << none << none << none
        << QStringList{"2001/12/20 1 ＡＢＣ商事　入金", "2002/01/10 1 abc商事 支払"};
    QTest::newRow("full-width katakana find half-width katakana")
        << QStringLiteral("カブシキガイシャ") << none << none << none
        << QStringList{"2001/11/02 1 ｶﾌﾞｼｷｶﾞｲｼｬ 北町 入金"};
    // The half-width blank in the search matches both the row without a blank and the row with a
    // full-width blank, because blanks are dropped on both sides.
    QTest::newRow("blanks do not count") << QStringLiteral("売上 入金") << none << none << none
                                         << QStringList{"2001/11/30 1 売上入金", "2001/12/20 2 売上　入金"};
    QTest::newRow("text found nowhere") << QStringLiteral("家賃") << none << none << none << QStringList{};
    QTest::newRow("account title on either side")
        << none << kSupplies << none << none
        << QStringList{"2001/11/30 2 コピー用紙", "2001/12/05 1 事務用品"};
    // The account is compared with whole titles, so text that is only part of a title finds no
    // row.
    QTest::newRow("account title is the whole title, not a part of it")
        << none << QStringLiteral("預金") << none << none << QStringList{};
    // kDeposit is the debit title on 11/02 and 12/20 and the credit title on 12/05 and 01/10. All
    // four rows come back.
    QTest::newRow("account title, debit and credit side")
        << none << kDeposit << none << none
        << QStringList{"2001/11/02 1 ｶﾌﾞｼｷｶﾞｲｼｬ 北町 入金", "2001/12/05 1 事務用品",
                       "2001/12/20 1 ＡＢＣ商事　入金", "2002/01/10 1 abc商事 支払"};
    // Number 111 appears on exactly the rows that carry kDeposit, so this row expects the same
    // four matches as the row above.
    QTest::newRow("account number on either side")
        << none << QStringLiteral("111") << none << none
        << QStringList{"2001/11/02 1 ｶﾌﾞｼｷｶﾞｲｼｬ 北町 入金", "2001/12/05 1 事務用品",
                       "2001/12/20 1 ＡＢＣ商事　入金", "2002/01/10 1 abc商事 支払"};
    // The digits are folded to half-width and the leading zero does not count, so ０２０１ finds the
    // row stored with 201.
    QTest::newRow("account number in full-width digits with a leading zero")
        << none << QStringLiteral("０２０１") << none << none << QStringList{"2002/01/10 1 abc商事 支払"};
    // Stored amounts carry commas: "12,000" reads as 12000 and meets from = to = 12000 on three
    // rows.
    QTest::newRow("exact amount") << none << none << QStringLiteral("12000") << QStringLiteral("12000")
                                  << QStringList{"2001/11/02 1 ｶﾌﾞｼｷｶﾞｲｼｬ 北町 入金",
                                                 "2001/12/05 1 事務用品", "2002/01/10 1 abc商事 支払"};
    // The bounds 1200 and 12000 keep 1,200, 3,000 and the three 12,000 rows. They drop 800, 45,000
    // and 99,999. The full-width upper bound parses like the half-width one.
    QTest::newRow("amount range, both bounds included")
        << none << none << QStringLiteral("1,200") << QStringLiteral("１２，０００")
        << QStringList{"2001/11/02 1 ｶﾌﾞｼｷｶﾞｲｼｬ 北町 入金", "2001/11/30 1 売上入金",
                       "2001/12/05 1 事務用品", "2001/12/20 2 売上　入金", "2002/01/10 1 abc商事 支払"};
    QTest::newRow("amount from a bound up") << none << none << QStringLiteral("45000") << none
                                            << QStringList{"2001/12/20 1 ＡＢＣ商事　入金",
                                                           "2002/01/10 2 株式会社北町"};
    QTest::newRow("amount up to a bound") << none << none << none << QStringLiteral("1000")
                                          << QStringList{"2001/11/30 2 コピー用紙"};
    // All given criteria must hold together. 11/02 contains 入金, but neither side is kSales, so it
    // is dropped.
    QTest::newRow("text and account together")
        << QStringLiteral("入金") << kSales << none << none
        << QStringList{"2001/11/30 1 売上入金", "2001/12/20 1 ＡＢＣ商事　入金", "2001/12/20 2 売上　入金"};
    // 12/20 row 2 has 入金 and account 401, but its 1,200 is below the 2000 bound.
    QTest::newRow("text, account number and amount together")
        << QStringLiteral("入金") << QStringLiteral("401") << QStringLiteral("2000") << QStringLiteral("50000")
        << QStringList{"2001/11/30 1 売上入金", "2001/12/20 1 ＡＢＣ商事　入金"};
    // Blank text and a blank account count as no criterion at all, leaving only the 99999 amount
    // to select.
    QTest::newRow("blank text and account beside an amount: the amount alone")
        << QStringLiteral(" 　") << QStringLiteral("　") << QStringLiteral("99999") << QStringLiteral("99999")
        << QStringList{"2002/01/10 2 株式会社北町"};
    // 支払 occurs only on a January row whose accounts are 201 and 111, so with kCash required
    // nothing is left.
    QTest::newRow("criteria that no row meets together")
        << QStringLiteral("支払") << kCash << none << none << QStringList{};
}

void TestSlipSearch::findsTheRowsThatMatchInDateOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, account);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    TempAppFolder app;
    writeThreeMonths(app);

    // The Criteria braces run text, account, lower bound, upper bound, the same order searchMonth
    // uses below.
    QCOMPARE(found(app.path(), {text, account, bound(from), bound(to)}), expected);
}

void TestSlipSearch::findsWhatTheDecodedTextFinds_data()
{
    // One record, its fields as stored bytes; the criteria; whether it is found.
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("found");

    // qFatal stops the run if a fixture text has no MacJapanese code, so no row can silently store
    // the wrong bytes.
    const auto bytes = [](const QString &text) {
        bool ok = false;
        const QByteArray encoded = MacJapanese::encode(text, &ok);
        if (!ok)
            qFatal("no MacJapanese code for a fixture text");
        return encoded;
    };
    const QByteArray plain = bytes(QStringLiteral("売上"));
    const QByteArray none;
    const QString any;
    // A text row fixes account 101 with kCashBytes and amount 1,000. Only the description, mark
    // and searched text vary.
    const auto textRow = [&](const char *name, const QByteArray &description, const QByteArray &mark,
                             const QString &text, bool found) {
        QTest::newRow(name) << description << mark << QByteArray("101") << kCashBytes << QByteArray("1,000")
                            << text << any << any << any << found;
    };
    // An account row fixes the description 売上 and the amount, and varies the debit number and
    // title that the account is matched against.
    const auto accountRow = [&](const char *name, const QByteArray &number, const QByteArray &title,
                                const QString &account, bool found) {
        QTest::newRow(name) << plain << none << number << title << QByteArray("1,000") << any << account << any
                            << any << found;
    };
    // The amount is written on both sides, as the value read for the range.
    const auto amountRow = [&](const char *name, const QByteArray &amount, const QString &from,
                               const QString &to, bool found) {
        QTest::newRow(name) << plain << none << QByteArray("101") << kCashBytes << amount << any << any << from
                            << to << found;
    };

    // Matching works on decoded characters. A byte that belongs to a double-byte code never counts
    // as a character on its own.
    textRow("the trail byte of ア (0x83 0x41) is no letter A", bytes(QStringLiteral("アイウ")), none,
            QStringLiteral("A"), false);
    textRow("a letter A between katakana is", bytes(QStringLiteral("アAイ")), none, QStringLiteral("a"), true);
    textRow("the trail byte of 表 (0x95 0x5C) is no yen sign", bytes(QStringLiteral("表示")), none,
            QStringLiteral("¥"), false);
    textRow("a yen sign stored as 0x5C is found", QByteArray("\x5C" "100"), none, QStringLiteral("¥100"), true);
    // The width folding works both ways. A half-width kana followed by its half-width voiced mark
    // reads as the one full-width kana.
    textRow("half-width katakana with voiced marks find full-width katakana", bytes(QStringLiteral("ガイシャ")),
            none, QStringLiteral("ｶﾞｲｼｬ"), true);
    textRow("full-width katakana find half-width katakana whose mark merges", bytes(QStringLiteral("ﾊﾟｰﾄ代")), none,
            QStringLiteral("パート"), true);
    // The mark joins only the kana directly before it. Once the blank is dropped, the mark stays a
    // separate character.
    textRow("a half-width voiced mark after a blank stays apart from its kana", bytes(QStringLiteral("ｶ ﾞ")), none,
            QStringLiteral("ガ"), false);
    textRow("a full-width voiced mark stays apart from its kana", bytes(QStringLiteral("カ゛")), none,
            QStringLiteral("ガ"), false);
    textRow("full-width capitals find half-width small letters", bytes(QStringLiteral("ＡＢＣ商事")), none,
            QStringLiteral("abc"), true);
    // Raw bytes are used so that each kind of blank is stored exactly as a file may hold it. The
    // row expects all three to be skipped.
    textRow("half-width, full-width and no-break blanks do not count",
            QByteArray("\x94\x84" " " "\x81\x40" "\xA0" "\x8f\xe3"), none, QStringLiteral("売上"), true);
    textRow("a circled digit is its digit", bytes(QStringLiteral("①番")), none, QStringLiteral("1番"), true);
    // Each field is searched on its own. 上入 would only match across the end of the description and
    // the start of the mark.
    textRow("a match across the description and the mark does not count", plain, bytes(QStringLiteral("入金")),
            QStringLiteral("上入"), false);
    // The description ends in one stray byte. The row is still searched, and the month is not
    // marked damaged, as the QVERIFY on damaged in findsWhatTheDecodedTextFinds requires.
    textRow("a description cut inside a double-byte character is still searched", plain + "\x88", none,
            QStringLiteral("売上"), true);
    // The text's rarest character (金) at either end of a field that fills its width.
    const QByteArray gold = bytes(QStringLiteral("金"));
    // 36 single bytes plus the two-byte character make 38 bytes. The match must be checked right
    // up to the field's last byte.
    textRow("the text in a full description's last two bytes", QByteArray(36, 'x') + gold, none,
            QStringLiteral("x金"), true);
    textRow("the text in a full description's first two bytes", gold + QByteArray(36, 'x'), none,
            QStringLiteral("金x"), true);
    // "abcd" plus the two-byte character make 6 bytes, filling the mark.
    textRow("the text in a full mark's last two bytes", plain, "abcd" + gold, QStringLiteral("d金"), true);
    // 金 is present but the x before it is not y. A hit on one character must still be checked
    // against the whole text.
    textRow("the text's rarest character found, the text not", QByteArray(36, 'x') + gold, none,
            QStringLiteral("y金"), false);

    accountRow("a title in half-width katakana is its full-width title", "101", bytes(QStringLiteral("ｹﾞﾝｷﾝ")),
               QStringLiteral("ゲンキン"), true);
    accountRow("a title in full-width capitals is its half-width title", "101", bytes(QStringLiteral("ＡＢＣ")),
               QStringLiteral("abc"), true);
    // The voiced mark counts: ｹﾞ folds to ゲ, never to ケ.
    accountRow("a title is not its half-width katakana without the mark", "101", bytes(QStringLiteral("ｹﾞﾝｷﾝ")),
               QStringLiteral("ケンキン"), false);
    accountRow("an account number in full-width digits", bytes(QStringLiteral("１０")), kCashBytes,
               QStringLiteral("10"), true);
    // A blank inside a stored account number is skipped, so "1 0" reads as 10. A letter, as in the
    // next row, leaves no number to match.
    accountRow("an account number with a blank inside", "1 0", kCashBytes, QStringLiteral("10"), true);
    accountRow("an account number with a letter in it", "10A", kCashBytes, QStringLiteral("10"), false);

    // Decimals are compared exactly. 1,200.5 is not cut down to 1200, as the next row checks.
    amountRow("an amount with decimals", "1,200.5", QStringLiteral("1200.5"), QStringLiteral("1200.5"), true);
    amountRow("an amount with decimals is not its whole part", "1,200.5", QStringLiteral("1200"),
              QStringLiteral("1200"), false);
    amountRow("a negative amount", "-500", QStringLiteral("-500"), QStringLiteral("-500"), true);
    // A stored amount is read only up to a blank: "12 000" is 12. A typed amount is trimmed
    // instead, as " 12,000 " in typedAmountTakesNumbersOnly_data shows.
    amountRow("an amount with a blank inside reads up to the blank", "12 000", QStringLiteral("12"),
              QStringLiteral("12"), true);
    // Full-width digits are read from a typed amount but not from a stored one. Here the record's
    // amount reads as no number and matches no bound.
    amountRow("an amount in full-width digits reads as no number", bytes(QStringLiteral("１２０")),
              QStringLiteral("120"), QStringLiteral("120"), false);
}

void TestSlipSearch::findsWhatTheDecodedTextFinds()
{
    QFETCH(QByteArray, description);
    QFETCH(QByteArray, mark);
    QFETCH(QByteArray, number);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, amount);
    QFETCH(QString, text);
    QFETCH(QString, account);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, found);
    TempAppFolder app;
    // One record on 2001/12/03, credited to 401 kSalesBytes, with the same amount on both sides.
    app.writeFile(kDecember, departmentRecord({"2001/12/03", amount, number, title, description, mark, "401",
                                               kSalesBytes, amount}));

    const SlipSearch::MonthResult month =
        SlipSearch({text, account, bound(from), bound(to)}).searchMonth(app.path(), QDate(2001, 12, 1));

    QVERIFY(!month.damaged);
    QCOMPARE(month.matches.size(), found ? 1 : 0);
}

void TestSlipSearch::emptyCriteriaAskNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("empty");

    QTest::newRow("nothing given") << QString() << QString() << true;
    QTest::newRow("blanks only, half- and full-width") << QStringLiteral(" 　") << QStringLiteral("　") << true;
    QTest::newRow("a text") << QStringLiteral("入金") << QString() << false;
    QTest::newRow("an account") << QString() << QStringLiteral("101") << false;
}

void TestSlipSearch::emptyCriteriaAskNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, account);
    QFETCH(bool, empty);
    // Text and account made only of blanks, or missing, leave the criteria empty.
    QCOMPARE((SlipSearch::Criteria{text, account, std::nullopt, std::nullopt}.isEmpty()), empty);
    // Any amount bound, even 0.0, makes the criteria non-empty, so zero is a real bound and not an
    // unset one.
    QCOMPARE((SlipSearch::Criteria{text, account, 0.0, std::nullopt}.isEmpty()), false);
}

void TestSlipSearch::rangeReportsEveryMonthOldestFirstAndStopsWhenAsked()
{
    TempAppFolder app;
    writeThreeMonths(app);
    const SlipSearch search({QStringLiteral("入金"), {}, {}, {}});

    QStringList months;
    // Days are ignored: Oct 15 to Feb 3 reports October through February. Months without a file
    // are still reported, with fileExists false and no matches.
    search.searchRange(app.path(), QDate(2001, 10, 15), QDate(2002, 2, 3), [&months](const SlipSearch::MonthResult &m) {
        months << QStringLiteral("%1 %2 %3").arg(m.month.toString(QStringLiteral("yyyy/MM")),
                                                m.fileExists ? QStringLiteral("file") : QStringLiteral("none"))
                      .arg(m.matches.size());
        return true;
    });
    // November has 2 matches (11/02 and 11/30 row 1) and December has 2. January has 0, since
    // neither January description contains 入金.
    QCOMPARE(months, (QStringList{"2001/10 none 0", "2001/11 file 2", "2001/12 file 2", "2002/01 file 0",
                                  "2002/02 none 0"}));
    // Reading creates nothing where no month file is.
    QVERIFY(!QFileInfo::exists(app.path() + QStringLiteral("/振替伝票データ/2001/振伝2001:10")));

    int calls = 0;
    // Returning false from the first call ends the range, so the callback runs once even though
    // three months are asked for.
    search.searchRange(app.path(), QDate(2001, 11, 1), QDate(2002, 1, 1), [&calls](const SlipSearch::MonthResult &) {
        ++calls;
        return false;
    });
    QCOMPARE(calls, 1);
}

void TestSlipSearch::damagedMonthIsSearchedInWhatCouldBeRead()
{
    TempAppFolder app;
    writeThreeMonths(app);
    QByteArray broken = record({"2001/12/01", "1,000", "101", kCash, QStringLiteral("壊れた入金"), {}, "401", kSales});
    // Byte 0 of a record holds the date's length. Setting it to 99 marks this record as damaged.
    broken[0] = char(99); // a date length the record form does not allow
    const QByteArray december = app.readFile(kDecember);
    // A damaged record between the others, and a last record cut short.
    app.writeFile(kDecember, december.left(160) + broken + december.mid(160) + december.left(100));

    const SlipSearch::MonthResult month =
        SlipSearch({QStringLiteral("入金"), {}, {}, {}}).searchMonth(app.path(), QDate(2001, 12, 31));

    QVERIFY(month.fileExists);
    QVERIFY(month.damaged);
    QVERIFY2(month.message.contains(QStringLiteral("振伝2001/12")), qPrintable(month.message));
    QCOMPARE(month.month, QDate(2001, 12, 1));
    QCOMPARE(month.matches.size(), 2);
    QCOMPARE(month.matches.at(0).row.description, QStringLiteral("ＡＢＣ商事　入金"));
    QCOMPARE(month.matches.at(1).row.description, QStringLiteral("売上　入金"));
    // The second 12/20 row is still numbered 2. The damaged record does not end the reading, so
    // later rows keep their place in the numbering.
    QCOMPARE(month.matches.at(1).rowNumber, 2);
    QVERIFY(month.matches.at(1).row.source.isEmpty());
}

void TestSlipSearch::monthOfMoreRecordsThanOneReadTakesIsSearchedWhole()
{
    // A month is read a few thousand records at a time: rows to find on
    // both sides of where one read ends, a damaged record in the second.
    const QByteArray dates[] = {"2001/12/20", "2001/12/05", "2001/12/12"};
    QMap<QByteArray, int> rowsOfDate;
    QMap<QByteArray, QStringList> expectedOfDate;
    QByteArray month;
    QByteArray broken = record({"2001/12/01", "1,000", "101", kCash, QStringLiteral("目印 壊れた"), {}, "401", kSales});
    broken[0] = char(99); // a date length the record form does not allow
    // The dates cycle through three values, and each date numbers its own rows in file order
    // through rowsOfDate.
    for (int i = 0; i < 5000; ++i) {
        // The damaged record is inserted before i = 3000, after 3000 good records, which makes it
        // the 3001st. The message checked below counts it that way.
        if (i == 3000)
            month += broken;
        const QByteArray &date = dates[i % 3];
        const int row = ++rowsOfDate[date];
        // i % 700 == 7 marks i = 7, 707, …, 4907, eight rows. The four fixed indices add marked
        // pairs side by side.
        const bool marked = i % 700 == 7 || i == 2047 || i == 2048 || i == 4095 || i == 4096;
        const QString description = (marked ? QStringLiteral("目印 %1") : QStringLiteral("ただの行 %1")).arg(i);
        month += record({date.constData(), "1,000", "101", kCash, description, {}, "401", kSales});
        if (marked)
            expectedOfDate[date].append(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(date)).arg(row).arg(description));
    }
    QStringList expected;
    // QMap iterates in key order, "2001/12/05" < "2001/12/12" < "2001/12/20". The expected list
    // therefore runs by date, then by file order within each date.
    for (const QStringList &rows : std::as_const(expectedOfDate))
        expected += rows;
    TempAppFolder app;
    app.writeFile(kDecember, month);

    const SlipSearch::MonthResult result =
        SlipSearch({QStringLiteral("目印"), {}, {}, {}}).searchMonth(app.path(), QDate(2001, 12, 1));

    QVERIFY(result.damaged);
    QVERIFY2(result.message.contains(QStringLiteral("3001件目")), qPrintable(result.message));
    QStringList seen;
    for (const SlipSearch::Match &m : result.matches)
        seen << QStringLiteral("%1 %2 %3").arg(m.date).arg(m.rowNumber).arg(m.row.description);
    QCOMPARE(seen, expected);
}

void TestSlipSearch::datesStoredApartThatReadAlikeShowTogetherInFileOrder()
{
    // A file from elsewhere may store a date left- or right-justified: each
    // way numbers its own rows, and the search shows them under one date.
    TempAppFolder app;
    // "2001/12/5 " and " 2001/12/5" are two stored forms. a and d share one form and become rows 1
    // and 2, while c, alone in its form, is row 1.
    app.writeFile(kDecember, records({
        {"2001/12/5 ", "1,000", "101", kCash, QStringLiteral("入金 a"), {}, "401", kSales},
        {"2001/12/03", "1,000", "101", kCash, QStringLiteral("入金 b"), {}, "401", kSales},
        {" 2001/12/5", "1,000", "101", kCash, QStringLiteral("入金 c"), {}, "401", kSales},
        {"2001/12/5 ", "1,000", "101", kCash, QStringLiteral("入金 d"), {}, "401", kSales},
    }));

    const SlipSearch::MonthResult month =
        SlipSearch({QStringLiteral("入金"), {}, {}, {}}).searchMonth(app.path(), QDate(2001, 12, 1));

    QStringList seen;
    for (const SlipSearch::Match &m : month.matches)
        seen << QStringLiteral("%1 %2 %3").arg(m.date).arg(m.rowNumber).arg(m.row.description);
    // 12/03 comes first. The three 12/5 rows follow in file order, shown under one date whatever
    // their stored form.
    QCOMPARE(seen, (QStringList{"2001/12/03 1 入金 b", "2001/12/5 1 入金 a", "2001/12/5 1 入金 c",
                                "2001/12/5 2 入金 d"}));
}

void TestSlipSearch::monthThatCannotBeReadIsReportedWithNoRows()
{
    TempAppFolder app;
    writeThreeMonths(app);
    // A folder where the month file should be: it exists and cannot be read.
    const QString december = app.diskPath(kDecember);
    QVERIFY(QFile::remove(december));
    QVERIFY(QDir().mkpath(december));

    const SlipSearch::MonthResult month =
        SlipSearch({QStringLiteral("入金"), {}, {}, {}}).searchMonth(app.path(), QDate(2001, 12, 1));

    QVERIFY(month.fileExists);
    QVERIFY(month.damaged);
    QVERIFY(!month.message.isEmpty());
    // The search passes on the reader's own unreadable text rather than writing a message of its
    // own.
    QCOMPARE(month.message, MonthFile::readMonthBytes(app.path(), QDate(2001, 12, 1)).unreadable);
    QVERIFY(month.matches.isEmpty());
}

void TestSlipSearch::monthsBetweenCrossTheYearEnd_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QList<QDate>>("months");

    // Only the months count: from Nov 30 to Feb 1 spans four months, each given as its first day.
    QTest::newRow("2001/11/30 to 2002/02/01: four months")
        << QDate(2001, 11, 30) << QDate(2002, 2, 1)
        << QList<QDate>{QDate(2001, 11, 1), QDate(2001, 12, 1), QDate(2002, 1, 1), QDate(2002, 2, 1)};
    QTest::newRow("one month") << QDate(2001, 9, 3) << QDate(2001, 9, 30) << QList<QDate>{QDate(2001, 9, 1)};
    // to's month falls before from's, so the list is empty.
    QTest::newRow("to before from: none") << QDate(2001, 9, 3) << QDate(2001, 8, 31) << QList<QDate>{};
}

void TestSlipSearch::monthsBetweenCrossTheYearEnd()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QList<QDate>, months);
    QCOMPARE(SlipSearch::monthsBetween(from, to), months);
}

void TestSlipSearch::typedAmountTakesNumbersOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    // Typed amounts accept blanks around the number, commas and full-width digits. Anything else
    // after the digits, a yen sign, or empty text gives no number.
    QTest::newRow("digits") << QStringLiteral("12000") << true << 12000.0;
    QTest::newRow("with commas and blanks") << QStringLiteral(" 12,000 ") << true << 12000.0;
    QTest::newRow("full-width digits and comma") << QStringLiteral("１２，０００") << true << 12000.0;
    QTest::newRow("negative") << QStringLiteral("-500") << true << -500.0;
    QTest::newRow("decimals") << QStringLiteral("1.5") << true << 1.5;
    QTest::newRow("letters after the digits") << QStringLiteral("12a") << false << 0.0;
    QTest::newRow("a yen sign") << QStringLiteral("¥100") << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
}

void TestSlipSearch::typedAmountTakesNumbersOnly()
{
    QFETCH(QString, typed);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> amount = SlipSearch::typedAmount(typed);
    QCOMPARE(amount.has_value(), isNumber);
    // value is checked only for numbers, since a rejected text has no value to compare.
    if (isNumber)
        QCOMPARE(*amount, value);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestSlipSearch)
#include "tst_slipsearch.moc"
