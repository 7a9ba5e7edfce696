/*
 * Checks the ledger of one account, chosen by number or by title, over a range of months. It
 * checks the brought-forward balance from earlier months, the lines in date and row order with a
 * running balance, the closing balance and the debit and credit totals. Each test writes month
 * files into a TempAppFolder and calls AccountLedger::compute with the folder, number, title and
 * first and last months. It then reads the ledger back as text through linesOf. The data-driven
 * test runs four accounts over the files from writeCashMonths; the other two cover a title-only
 * account and a damaged record.
 */
#include "ReportFixture.h"

#include "report/AccountLedger.h"

#include <QtTest>

using namespace ReportFixture;

namespace {

// Each line as "date row | counterpart | description mark | debit | credit | balance".
QStringList linesOf(const AccountLedger &ledger)
{
    // The first two arg calls fill the date and row; the multi-argument arg then fills the
    // remaining six markers in one pass. A side the line is not on gives an empty cell, and an
    // empty mark leaves two spaces before the next bar, as the expected strings show.
    QStringList lines;
    for (int i = 0; i < ledger.count(); ++i) {
        const AccountLedger::Line &l = ledger.line(i);
        lines.append(QStringLiteral("%1 %2 | %3 | %4 %5 | %6 | %7 | %8")
                         .arg(ledger.date(i))
                         .arg(l.row)
                         .arg(ledger.counterpart(i), ledger.description(i), ledger.mark(i),
                              l.onDebit ? l.debit.formatted() : QString(),
                              l.onCredit ? l.credit.formatted() : QString(), l.balance.formatted()));
    }
    return lines;
}

// Only the year and month of these dates matter to the ranges passed to compute; the day is always
// the first.
const QDate kSeptember(2001, 9, 1);
const QDate kOctober(2001, 10, 1);

// Two months whose files hold their dates out of order, as saves of several
// dates leave them, with rows of cash on either side, a compound slip whose
// other side is one account, and one whose other side is two.
void writeCashMonths(const TempAppFolder &app)
{
    // August lies before every range used, so its one cash debit of 30,000 is what the
    // September-to-October case brings forward.
    app.writeFile(monthPath(2001, 8),
                  records({{"2001/08/20", "30,000", "101", kCash, QStringLiteral("元入れ"), "111", kDeposit, "30,000"}}));
    // The September records are written out of date order. The 09/10 records are that date's rows
    // 1 to 3, so the cash credit of 8,000 is row 2, and its counterpart comes from the following
    // debit-only record of the payable account.
    app.writeFile(monthPath(2001, 9),
                  records({
                      {"2001/09/10", "5,000", "101", kCash, QStringLiteral("売上入金"), "401", kSales, "5,000"},
                      {"2001/09/03", "1,200", "611", kTravel, QStringLiteral("電車代"), "101", kCash, "1,200",
                       QStringLiteral("A1")},
                      {"2001/09/10", "", "", {}, QStringLiteral("仕入支払"), "101", kCash, "8,000"},
                      {"2001/09/10", "8,000", "211", kPayable, QStringLiteral("仕入支払"), "", {}, ""},
                  }));
    // The first three records form one compound slip with cash debited 11,000 against two credit
    // accounts. The 10/01 record has cash on both sides, so its line carries both amounts and
    // leaves the balance unchanged.
    app.writeFile(monthPath(2001, 10),
                  records({
                      {"2001/10/02", "11,000", "101", kCash, QStringLiteral("売上"), "", {}, ""},
                      {"2001/10/02", "", "", {}, QStringLiteral("売上"), "401", kSales, "10,000"},
                      {"2001/10/02", "", "", {}, QStringLiteral("消費税"), "221", kTaxReceived, "1,000"},
                      {"2001/10/01", "2,000", "101", kCash, QStringLiteral("両替"), "101", kCash, "2,000"},
                  }));
}

} // namespace

class TestAccountLedger : public QObject
{
    Q_OBJECT

private slots:
    void linesRunByDateAndRowFromWhatIsBroughtForward_data();
    void linesRunByDateAndRowFromWhatIsBroughtForward();
    void anAccountWithoutANumberIsFoundByItsTitle();
    void aMonthNotReadWholeIsNamed();
};

// Each row gives an account number, the first and last months, the expected brought-forward
// figure, the expected lines and the expected closing balance, all as formatted text.
void TestAccountLedger::linesRunByDateAndRowFromWhatIsBroughtForward_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("broughtForward");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("closing");

    // Traced: 30,000 brought forward, less 1,200 is 28,800; plus 5,000 is 33,800; less 8,000 is
    // 25,800. The 2,000 on both sides leaves 25,800, and the 11,000 debit, whose other side is two
    // accounts, gives 36,800.
    QTest::newRow("cash over two months: own row, one-sided rows, both sides")
        << QStringLiteral("101") << kSeptember << kOctober << QStringLiteral("30,000")
        << QStringList{
               QStringLiteral("2001/09/03 1 | 旅費交通費 | 電車代 A1 |  | 1,200 | 28,800"),
               QStringLiteral("2001/09/10 1 | 売上 | 売上入金  | 5,000 |  | 33,800"),
               QStringLiteral("2001/09/10 2 | 買掛金 | 仕入支払  |  | 8,000 | 25,800"),
               QStringLiteral("2001/10/01 1 | 現金 | 両替  | 2,000 | 2,000 | 25,800"),
               QStringLiteral("2001/10/02 1 | 諸口 | 売上  | 11,000 |  | 36,800"),
           }
        << QStringLiteral("36,800");
    // September's 5,000 credit to sales is brought forward as -5,000, and the 10,000 credit makes
    // -15,000. The counterpart is cash because that slip has one debit account.
    QTest::newRow("a credit row of a compound slip has the one debit account")
        << QStringLiteral("401") << kOctober << kOctober << QStringLiteral("-5,000")
        << QStringList{QStringLiteral("2001/10/02 2 | 現金 | 売上  |  | 10,000 | -15,000")}
        << QStringLiteral("-15,000");
    // Travel's September debit of 1,200 is brought forward; with no October line, the closing
    // balance equals it.
    QTest::newRow("a range with no row of the account")
        << QStringLiteral("611") << kOctober << kOctober << QStringLiteral("1,200") << QStringList{}
        << QStringLiteral("1,200");
    // A number that no row carries gives zero figures and no lines, not a problem.
    QTest::newRow("an account no row has") << QStringLiteral("999") << kSeptember << kOctober
                                           << QStringLiteral("0") << QStringList{} << QStringLiteral("0");
}

void TestAccountLedger::linesRunByDateAndRowFromWhatIsBroughtForward()
{
    QFETCH(QString, number);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, broughtForward);
    QFETCH(QStringList, lines);
    QFETCH(QString, closing);

    TempAppFolder app;
    writeCashMonths(app);
    // The title is left empty so the account is found by number alone.
    const AccountLedger ledger = AccountLedger::compute(app.path(), number, QString(), first, last);
    QCOMPARE(ledger.broughtForward().formatted(), broughtForward);
    QCOMPARE(linesOf(ledger), lines);
    QCOMPARE(ledger.closingBalance().formatted(), closing);
    // The totals are cross-checked against the sum of the line amounts, and each line's date value
    // against its date text.
    Amount debit;
    Amount credit;
    for (int i = 0; i < ledger.count(); ++i) {
        debit += ledger.line(i).debit;
        credit += ledger.line(i).credit;
        QCOMPARE(ledger.dateOf(i).toString(QStringLiteral("yyyy/MM/dd")), ledger.date(i));
    }
    QCOMPARE(ledger.debitTotal(), debit);
    QCOMPARE(ledger.creditTotal(), credit);
    // Every case reads whole files, so no problem may be reported.
    QVERIFY(ledger.problems().isEmpty());
}

void TestAccountLedger::anAccountWithoutANumberIsFoundByItsTitle()
{
    TempAppFolder app;
    // Both records carry the same title, one without a number and one with 699, so the two lookups
    // must keep them apart.
    app.writeFile(monthPath(2001, 9),
                  records({{"2001/09/03", "100", "", QStringLiteral("雑費"), QStringLiteral("a"), "101", kCash, "100"},
                           {"2001/09/04", "200", "699", QStringLiteral("雑費"), QStringLiteral("b"), "101", kCash, "200"}}));
    // An empty number with a title matches only the side that has no number; the numbered record
    // of the same title is left out.
    const AccountLedger byTitle = AccountLedger::compute(app.path(), QString(), QStringLiteral("雑費"), kSeptember, kSeptember);
    QCOMPARE(linesOf(byTitle), QStringList{QStringLiteral("2001/09/03 1 | 現金 | a  | 100 |  | 100")});
    // By number, the line is row 1 of its date because it is that date's only record.
    const AccountLedger byNumber = AccountLedger::compute(app.path(), QStringLiteral("699"), QString(), kSeptember, kSeptember);
    QCOMPARE(linesOf(byNumber), QStringList{QStringLiteral("2001/09/04 1 | 現金 | b  | 200 |  | 200")});
    // The numbered lookup still reports the title stored in the rows.
    QCOMPARE(byNumber.storedTitle(), QStringLiteral("雑費"));
}

void TestAccountLedger::aMonthNotReadWholeIsNamed()
{
    TempAppFolder app;
    const QByteArray good = record({"2001/09/03", "1,000", "101", kCash, QStringLiteral("a"), "401", kSales, "1,000"});
    QByteArray malformed = good;
    // Changing this one byte of the first copy is what stops that record from being read; the
    // second copy stays whole.
    malformed[11] = 3;
    app.writeFile(monthPath(2001, 9), malformed + good);
    const AccountLedger ledger = AccountLedger::compute(app.path(), QStringLiteral("101"), QString(), kSeptember, kSeptember);
    // The message names the month file and the first record, and says that one unread record is
    // left out of the figures.
    QCOMPARE(ledger.problems(),
             QStringList{QStringLiteral("「振伝2001/09」の1件目の記録は正しい形をしていません。読めなかった記録（1件）は集計に入っていません。")});
    // The row keeps its place in the slip: the damaged record was the date's
    // first, but not one a slip could show, so the good one is row 1.
    QCOMPARE(linesOf(ledger), QStringList{QStringLiteral("2001/09/03 1 | 売上 | a  | 1,000 |  | 1,000")});
}

QTEST_GUILESS_MAIN(TestAccountLedger)
#include "tst_accountledger.moc"
