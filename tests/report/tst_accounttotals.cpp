/*
 * Checks the per-account totals over a range of months. It checks the brought-forward balances
 * from earlier months, the debits, credits, balances and row counts in the range, the overall
 * totals, the dates whose slips do not balance, and the problems reported for month files not read
 * in full. The main data-driven test compares each result two ways: with figures written into the
 * case, and with figures worked out from the same rows by expectedLines. The month rows are
 * written with ReportFixture and read back through AccountTotals::compute. A final test checks
 * which months ReportMonths::monthsBefore finds before a date.
 */
#include "ReportFixture.h"

#include "report/AccountTotals.h"
#include "slip/Amount.h"

#include <QDir>
#include <QtTest>

using namespace ReportFixture;

namespace {

// One month file to write: its year and month, which choose the path, and the rows turned into
// records.
struct MonthFile
{
    int year;
    int month;
    QList<Row> rows;
    QByteArray after = {}; // bytes written behind the records (a damaged tail)
};

// One line of the totals as "number title | brought forward | debit | credit | balance | rows".
QString lineText(const AccountTotals::Line &l)
{
    // The six strings fill the first six markers in one pass and the row count the last. An empty
    // number leaves a leading space, so an unnumbered account reads as " title".
    return QStringLiteral("%1 %2 | %3 | %4 | %5 | %6 | %7")
        .arg(l.number, l.title, l.broughtForward.formatted(), l.debit.formatted(), l.credit.formatted(),
             l.balance().formatted())
        .arg(l.rows);
}

// The same figures worked out from the test's own rows, one side at a time:
// what a bookkeeper would add up by hand.
QStringList expectedLines(const QList<MonthFile> &files, const QDate &first, const QDate &last)
{
    // Per-account running sums kept in whole yen, in the order accounts are first met.
    struct Sums
    {
        QString number;
        QString title;
        qint64 broughtForward = 0;
        qint64 debit = 0;
        qint64 credit = 0;
        int rows = 0;
    };
    // Matching rules: a numbered side joins the account of the same number, and its title is
    // overwritten each time, so the last title read wins. A side without a number joins only an
    // unnumbered account of the same title.
    QList<Sums> accounts;
    // The place of the side's account; -1 for a side with no account and no amount.
    const auto accountOf = [&accounts](const QByteArray &number, const QString &title, qint64 amount) {
        const QString n = QString::fromLatin1(number);
        for (int i = 0; i < accounts.size(); ++i) {
            Sums &s = accounts[i];
            if (n.isEmpty() ? (s.number.isEmpty() && s.title == title) : s.number == n) {
                s.title = title;
                return i;
            }
        }
        // This check comes after the search, so a side with an amount but no number or title still
        // opens an account with both empty.
        if (n.isEmpty() && title.isEmpty() && amount == 0)
            return -1;
        accounts.append({n, title});
        return int(accounts.size()) - 1;
    };
    for (const MonthFile &file : files) {
        const QDate month(file.year, file.month, 1);
        // Months after the last month are ignored.
        if (month > QDate(last.year(), last.month(), 1))
            continue;
        // Months before the first month only feed the brought-forward figures; rows there are not
        // counted.
        const bool before = month < QDate(first.year(), first.month(), 1);
        for (const Row &r : file.rows) {
            const qint64 debit = Amount::ofCell(QString::fromLatin1(r.debitAmount)).yen();
            const qint64 credit = Amount::ofCell(QString::fromLatin1(r.creditAmount)).yen();
            const int d = accountOf(r.debitNumber, r.debitTitle, debit);
            const int c = accountOf(r.creditNumber, r.creditTitle, credit);
            if (d >= 0) {
                // Brought forward is signed: debits add and credits subtract, so a balance is
                // brought forward minus nothing, plus debit, minus credit.
                accounts[d].broughtForward += before ? debit : 0;
                accounts[d].debit += before ? 0 : debit;
                accounts[d].rows += before ? 0 : 1;
            }
            if (c >= 0) {
                accounts[c].broughtForward -= before ? credit : 0;
                accounts[c].credit += before ? 0 : credit;
                // When one row names the same account on both sides, it counts as one row of that
                // account, not two.
                accounts[c].rows += before || c == d ? 0 : 1;
            }
        }
    }
    QStringList lines;
    // An account appears only if it has rows in the range or a nonzero balance brought forward. So
    // an account whose earlier months net to zero and that has no rows in range is dropped.
    for (const Sums &s : accounts)
        if (s.rows > 0 || s.broughtForward != 0)
            lines.append(lineText({s.number, s.title, Amount(s.broughtForward), Amount(s.debit), Amount(s.credit),
                                   s.rows}));
    return lines;
}

// Any damaged tail in the after field is appended after the records.
void writeMonths(const TempAppFolder &app, const QList<MonthFile> &files)
{
    for (const MonthFile &file : files)
        app.writeFile(monthPath(file.year, file.month), records(file.rows) + file.after);
}

QStringList linesOf(const AccountTotals &totals)
{
    QStringList lines;
    for (const AccountTotals::Line &l : totals.lines())
        lines.append(lineText(l));
    return lines;
}

const QDate kSeptember(2001, 9, 1);
const QDate kOctober(2001, 10, 1);

} // namespace

class TestAccountTotals : public QObject
{
    Q_OBJECT

private slots:
    void totalsMatchTheRowsAddedByHand_data();
    void totalsMatchTheRowsAddedByHand();
    void accountsAreInNumberOrderWithUnnumberedLast();
    void anAccountKnownByTitleAloneKeepsItsOwnLine();
    void theLatestTitleOfANumberIsShown();
    void anAmountWithoutAnAccountStillCounts();
    void datesWhoseSlipsDoNotBalanceAreNamed();
    void monthsNotReadWholeAreNamedAndTheRestCounted_data();
    void monthsNotReadWholeAreNamedAndTheRestCounted();
    void monthsBeforeTheRangeAreTheFoldersOwn();
};

void TestAccountTotals::totalsMatchTheRowsAddedByHand_data()
{
    QTest::addColumn<QList<MonthFile>>("files");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("debitTotal");
    QTest::addColumn<QString>("broughtForwardTotal");

    // In September, cash is debited 10,000 and credited 1,200; in October it is credited 50,000.
    const QList<MonthFile> twoMonths = {
        {2001, 9, {{"2001/09/03", "10,000", "101", kCash, QStringLiteral("売上入金"), "401", kSales, "10,000"},
                   {"2001/09/03", "1,200", "611", kTravel, QStringLiteral("電車代"), "101", kCash, "1,200"}}},
        {2001, 10, {{"2001/10/01", "50,000", "111", kDeposit, QStringLiteral("預け入れ"), "101", kCash, "50,000"}}},
    };
    // Cash: debit 10,000; credit 1,200 + 50,000 = 51,200; balance -41,200; three rows. Every row
    // debits and credits equal sums, so the debit total is 10,000 + 1,200 + 50,000 = 61,200.
    QTest::newRow("rows across two months")
        << twoMonths << kSeptember << kOctober
        << QStringList{QStringLiteral("101 現金 | 0 | 10,000 | 51,200 | -41,200 | 3"),
                       QStringLiteral("111 普通預金 | 0 | 50,000 | 0 | 50,000 | 1"),
                       QStringLiteral("401 売上 | 0 | 0 | 10,000 | -10,000 | 1"),
                       QStringLiteral("611 旅費交通費 | 0 | 1,200 | 0 | 1,200 | 1")}
        << QStringLiteral("61,200") << QStringLiteral("0");

    // Cash brings 10,000 - 1,200 = 8,800 forward, then is credited 50,000, ending at -41,200.
    // Sales and travel have no October rows but stay listed because their brought-forward figures
    // are nonzero.
    QTest::newRow("the second month alone brings the first forward")
        << twoMonths << kOctober << kOctober
        << QStringList{QStringLiteral("101 現金 | 8,800 | 0 | 50,000 | -41,200 | 1"),
                       QStringLiteral("111 普通預金 | 0 | 50,000 | 0 | 50,000 | 1"),
                       QStringLiteral("401 売上 | -10,000 | 0 | 0 | -10,000 | 0"),
                       QStringLiteral("611 旅費交通費 | 1,200 | 0 | 0 | 1,200 | 0")}
        << QStringLiteral("50,000") << QStringLiteral("0");

    // Only the debit row names cash; the two credit rows have empty debit sides, which open no
    // account. Each side still counts once for its own account.
    QTest::newRow("a compound slip: one debit row, two credit rows")
        << QList<MonthFile>{{2001, 9, {{"2001/09/10", "11,000", "101", kCash, QStringLiteral("売上"), "", {}, ""},
                                       {"2001/09/10", "", "", {}, QStringLiteral("売上"), "401", kSales, "10,000"},
                                       {"2001/09/10", "", "", {}, QStringLiteral("消費税"), "221", kTaxReceived,
                                        "1,000"}}}}
        << kSeptember << kSeptember
        << QStringList{QStringLiteral("101 現金 | 0 | 11,000 | 0 | 11,000 | 1"),
                       QStringLiteral("221 仮受消費税 | 0 | 0 | 1,000 | -1,000 | 1"),
                       QStringLiteral("401 売上 | 0 | 0 | 10,000 | -10,000 | 1")}
        << QStringLiteral("11,000") << QStringLiteral("0");

    // Cash gets 3,000 on each side and one row, so its balance is 0.
    QTest::newRow("an account on both sides of one row is one row of it")
        << QList<MonthFile>{{2001, 9, {{"2001/09/11", "3,000", "101", kCash, QStringLiteral("両替"), "101", kCash,
                                        "3,000"}}}}
        << kSeptember << kSeptember << QStringList{QStringLiteral("101 現金 | 0 | 3,000 | 3,000 | 0 | 1")}
        << QStringLiteral("3,000") << QStringLiteral("0");

    // With nothing in range, each account shows only what is brought forward. Those figures sum to
    // 0 because each row balances.
    QTest::newRow("a range with nothing in it: only balances brought forward")
        << twoMonths << QDate(2001, 11, 1) << QDate(2001, 12, 1)
        << QStringList{QStringLiteral("101 現金 | -41,200 | 0 | 0 | -41,200 | 0"),
                       QStringLiteral("111 普通預金 | 50,000 | 0 | 0 | 50,000 | 0"),
                       QStringLiteral("401 売上 | -10,000 | 0 | 0 | -10,000 | 0"),
                       QStringLiteral("611 旅費交通費 | 1,200 | 0 | 0 | 1,200 | 0")}
        << QStringLiteral("0") << QStringLiteral("0");
    // Every month lies after the range, so nothing is listed and both totals are 0.
    QTest::newRow("a range before every row")
        << twoMonths << QDate(2001, 1, 1) << QDate(2001, 8, 1) << QStringList{} << QStringLiteral("0")
        << QStringLiteral("0");

    // Cash: -100,000 in 1999, then +20,000 in 2000, brings -80,000 forward; the September debit of
    // 5,000 leaves -75,000. Months of different years are summed alike.
    QTest::newRow("rows of earlier years are brought forward")
        << QList<MonthFile>{
               {1999, 12, {{"1999/12/31", "100,000", "111", kDeposit, QStringLiteral("元入れ"), "101", kCash,
                            "100,000"}}},
               {2000, 6, {{"2000/06/15", "20,000", "101", kCash, QStringLiteral("引き出し"), "111", kDeposit,
                           "20,000"}}},
               {2001, 9, {{"2001/09/03", "5,000", "101", kCash, QStringLiteral("引き出し"), "111", kDeposit,
                           "5,000"}}}}
        << kSeptember << kSeptember
        << QStringList{QStringLiteral("101 現金 | -80,000 | 5,000 | 0 | -75,000 | 1"),
                       QStringLiteral("111 普通預金 | 80,000 | 0 | 5,000 | 75,000 | 1")}
        << QStringLiteral("5,000") << QStringLiteral("0");

    // More records than one piece of reading holds (400), dates and
    // accounts changing from record to record.
    QList<Row> many;
    // There are 1,001 rows with amounts 100 to 1,100. Days cycle through 1 to 28, the debit
    // account is cash on every third row, and the credit account alternates between deposit and
    // sales.
    for (int i = 0; i < 1001; ++i) {
        const bool cash = i % 3 == 0;
        many.append({QStringLiteral("2001/09/%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')).toLatin1(),
                     QByteArray::number(100 + i), cash ? "101" : "611", cash ? kCash : kTravel, QStringLiteral("x"),
                     i % 2 ? "111" : "401", i % 2 ? kDeposit : kSales, QByteArray::number(100 + i)});
    }
    // The expected lines here come only from the hand computation, sorted so that they follow
    // number order.
    QStringList manyLines = expectedLines({{2001, 9, many}}, kSeptember, kSeptember);
    manyLines.sort();
    // The debit total is 100 + 101 + … + 1,100 = (100 + 1,100) × 1,001 / 2 = 600,600.
    QTest::newRow("a month longer than one piece of reading")
        << QList<MonthFile>{{2001, 9, many}} << kSeptember << kSeptember << manyLines << Amount((100 + 1100) * 1001 / 2).formatted()
        << QStringLiteral("0");

    // The expected figures read "999.5" as 1,000. Cash's debit is -2,000 + 1,000 = -1,000, which
    // equals sales' credit, so the totals still agree.
    QTest::newRow("negative amounts and a decimal from elsewhere")
        << QList<MonthFile>{{2001, 9, {{"2001/09/03", "-2,000", "101", kCash, QStringLiteral("訂正"), "401", kSales,
                                        "-2,000"},
                                       {"2001/09/04", "999.5", "101", kCash, QStringLiteral("端数"), "401", kSales,
                                        "1,000"}}}}
        << kSeptember << kSeptember
        << QStringList{QStringLiteral("101 現金 | 0 | -1,000 | 0 | -1,000 | 2"),
                       QStringLiteral("401 売上 | 0 | 0 | -1,000 | 1,000 | 2")}
        << QStringLiteral("-1,000") << QStringLiteral("0");
}

void TestAccountTotals::totalsMatchTheRowsAddedByHand()
{
    QFETCH(QList<MonthFile>, files);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QStringList, lines);
    QFETCH(QString, debitTotal);
    QFETCH(QString, broughtForwardTotal);

    TempAppFolder app;
    writeMonths(app, files);
    // compute takes the folder path and the first and last months of the range.
    const AccountTotals totals = AccountTotals::compute(app.path(), first, last);

    // The figures written in the case, and the same worked out from its rows.
    QStringList byNumber = expectedLines(files, first, last);
    // The hand-worked lines come out in the order accounts were met, so they are sorted as text
    // before being compared with the number order of the totals.
    byNumber.sort();
    QCOMPARE(linesOf(totals), lines);
    QCOMPARE(linesOf(totals), byNumber);
    QCOMPARE(totals.debitTotal().formatted(), debitTotal);
    // Every row of these cases debits and credits the same amount, so both totals must match.
    QCOMPARE(totals.creditTotal(), totals.debitTotal());
    // For the same reason, the brought-forward balances of all accounts cancel to 0.
    QCOMPARE(totals.broughtForwardTotal().formatted(), broughtForwardTotal);
    QVERIFY(totals.problems().isEmpty());
}

void TestAccountTotals::accountsAreInNumberOrderWithUnnumberedLast()
{
    TempAppFolder app;
    // The numbers are "1010", "20", the letters "A1" and none. The sides left blank with no amount
    // open no account.
    app.writeFile(monthPath(2001, 9),
                  records({{"2001/09/03", "1", "1010", QStringLiteral("長い番号"), QStringLiteral("a"), "", {}, ""},
                           {"2001/09/03", "1", "", QStringLiteral("番号なし"), QStringLiteral("b"), "", {}, ""},
                           {"2001/09/03", "1", "20", QStringLiteral("短い番号"), QStringLiteral("c"), "", {}, ""},
                           {"2001/09/03", "", "", {}, QStringLiteral("d"), "A1", QStringLiteral("文字の番号"), "3"}}));
    QStringList numbers;
    for (const AccountTotals::Line &l : AccountTotals::compute(app.path(), kSeptember, kSeptember).lines())
        numbers.append(l.number + QLatin1Char(' ') + l.title);
    // "20" comes before "1010", so numbers are not ordered as plain text. The lettered number
    // follows them, and the account without a number is last.
    QCOMPARE(numbers, (QStringList{QStringLiteral("20 短い番号"), QStringLiteral("1010 長い番号"),
                                   QStringLiteral("A1 文字の番号"), QStringLiteral(" 番号なし")}));
}

void TestAccountTotals::anAccountKnownByTitleAloneKeepsItsOwnLine()
{
    // A side without a number is not put under a numbered account of the
    // same title: nothing in the stored rows says they are one.
    TempAppFolder app;
    // Both rows have the cash title, but only the first has number 101.
    app.writeFile(monthPath(2001, 9),
                  records({{"2001/09/03", "100", "101", kCash, QStringLiteral("a"), "401", kSales, "100"},
                           {"2001/09/04", "200", "", kCash, QStringLiteral("b"), "401", kSales, "200"}}));
    // Sales has two rows and 300 in credits. The unnumbered cash line comes after every numbered
    // one.
    QCOMPARE(linesOf(AccountTotals::compute(app.path(), kSeptember, kSeptember)),
             (QStringList{QStringLiteral("101 現金 | 0 | 100 | 0 | 100 | 1"),
                          QStringLiteral("401 売上 | 0 | 0 | 300 | -300 | 2"),
                          QStringLiteral(" 現金 | 0 | 200 | 0 | 200 | 1")}));
}

void TestAccountTotals::theLatestTitleOfANumberIsShown()
{
    TempAppFolder app;
    // Account 611 appears under two titles. In both the file order and the date order of these
    // rows, the last title is kTravel.
    app.writeFile(monthPath(2001, 9),
                  records({{"2001/09/03", "100", "611", QStringLiteral("交通費"), QStringLiteral("a"), "101", kCash,
                            "100"}}));
    app.writeFile(monthPath(2001, 10),
                  records({{"2001/10/03", "300", "611", kTravel, QStringLiteral("b"), "101", kCash, "300"},
                           {"2001/10/04", "200", "611", QStringLiteral("交通費"), QStringLiteral("c"), "101", kCash,
                            "200"},
                           {"2001/10/05", "400", "611", kTravel, QStringLiteral("d"), "101", kCash, "400"}}));
    // Cash (101) comes first, so index 1 is account 611.
    const QList<AccountTotals::Line> lines = AccountTotals::compute(app.path(), kSeptember, kOctober).lines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1).title, kTravel);
    // All four debits go to 611 whatever its title: 100 + 300 + 200 + 400 = 1,000.
    QCOMPARE(lines.at(1).debit, Amount(1000));
}

void TestAccountTotals::anAmountWithoutAnAccountStillCounts()
{
    TempAppFolder app;
    // The first row has a debit amount but no account; the second has neither account nor amount.
    app.writeFile(monthPath(2001, 9),
                  records({{"2001/09/03", "700", "", {}, QStringLiteral("科目を入れ忘れた"), "401", kSales, "700"},
                           {"2001/09/03", "", "", {}, QStringLiteral("金額もない"), "", {}, ""}}));
    const AccountTotals totals = AccountTotals::compute(app.path(), kSeptember, kSeptember);
    // The 700 debit with no account gets a line whose number and title are empty, hence the two
    // leading spaces. The empty second row adds nothing.
    QCOMPARE(linesOf(totals), (QStringList{QStringLiteral("401 売上 | 0 | 0 | 700 | -700 | 1"),
                                           QStringLiteral("  | 0 | 700 | 0 | 700 | 1")}));
    QCOMPARE(totals.debitTotal(), totals.creditTotal());
}

void TestAccountTotals::datesWhoseSlipsDoNotBalanceAreNamed()
{
    TempAppFolder app;
    // The August debit of 500 has no credit side, so that date does not balance. It lies before
    // the range.
    app.writeFile(monthPath(2001, 8),
                  records({{"2001/08/31", "500", "101", kCash, QStringLiteral("a"), "", {}, ""}}));
    // On 09/05, debits are 1,000 and credits are 900 + 50 = 950. The 09/03 slip balances and is
    // not named.
    app.writeFile(monthPath(2001, 9),
                  records({{"2001/09/05", "1,000", "101", kCash, QStringLiteral("a"), "401", kSales, "900"},
                           {"2001/09/03", "100", "101", kCash, QStringLiteral("b"), "401", kSales, "100"},
                           {"2001/09/05", "", "", {}, QStringLiteral("c"), "401", kSales, "50"}}));
    const AccountTotals totals = AccountTotals::compute(app.path(), kSeptember, kSeptember);
    // Debits 1,000 + 100 and credits 900 + 100 + 50. The 500 left from August is all that is
    // brought forward.
    QCOMPARE(totals.debitTotal(), Amount(1100));
    QCOMPARE(totals.creditTotal(), Amount(1050));
    QCOMPARE(totals.broughtForwardTotal(), Amount(500));
    QStringList dates;
    for (const AccountTotals::UnbalancedDate &d : totals.unbalancedDates())
        dates.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(d.date, d.debit.formatted(), d.credit.formatted(), d.inRange ? "in" : "before"));
    // Each unbalanced date lists its debit and credit sums and whether it falls in the range or
    // before it, in date order.
    QCOMPARE(dates, (QStringList{QStringLiteral("2001/08/31 500 0 before"),
                                 QStringLiteral("2001/09/05 1,000 950 in")}));
}

void TestAccountTotals::monthsNotReadWholeAreNamedAndTheRestCounted_data()
{
    QTest::addColumn<QByteArray>("september");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("cashDebit");

    const QByteArray good = record({"2001/09/03", "1,000", "101", kCash, QStringLiteral("a"), "401", kSales, "1,000"});
    QByteArray malformed = good;
    malformed[0] = 9; // a date length the form does not allow
    // Only the middle record is dropped, so the September cash debit is 2,000, and with October's
    // 500 the case expects 2,500.
    QTest::newRow("a malformed record among good ones")
        << good + malformed + good << false
        << QStringLiteral("「振伝2001/09」の2件目の記録は正しい形をしていません。読めなかった記録（1件）は集計に入っていません。")
        << QStringLiteral("2,500");
    // The second record stops after 70 bytes, so only the first counts: 1,000 + 500.
    QTest::newRow("a file cut inside its last record")
        << good + good.left(70) << false
        << QStringLiteral("「振伝2001/09」は2件目の記録の途中で終わっています。読めなかった記録（1件）は集計に入っていません。")
        << QStringLiteral("1,500");
    // Records dated 2001/08/31 and 2001/09/31 are refused even though the file is September's.
    // Only the good record and October's count.
    QTest::newRow("records dated outside the file's month")
        << good + record({"2001/08/31", "5", "101", kCash, QStringLiteral("b"), "401", kSales, "5"})
               + record({"2001/09/31", "7", "101", kCash, QStringLiteral("c"), "401", kSales, "7"})
        << false
        << QStringLiteral("「振伝2001/09」の2件の記録は日付（2001/08/31、2001/09/31）がこの月のものではないので、集計に入っていません。")
        << QStringLiteral("1,500");
    // The file bytes are unused here; the test puts a directory where the September file should
    // be.
    QTest::newRow("a month that cannot be read") << QByteArray() << true
                                                 << QStringLiteral("「振伝2001/09」を読み込めません")
                                                 << QStringLiteral("500");
}

void TestAccountTotals::monthsNotReadWholeAreNamedAndTheRestCounted()
{
    QFETCH(QByteArray, september);
    QFETCH(bool, unreadable);
    QFETCH(QString, problem);
    QFETCH(QString, cashDebit);

    TempAppFolder app;
    app.writeFile(monthPath(2001, 10),
                  records({{"2001/10/01", "500", "101", kCash, QStringLiteral("x"), "401", kSales, "500"}}));
    // mkpath makes a directory at the disk path of the month file, so the month is found but
    // cannot be read.
    if (unreadable)
        QVERIFY(QDir().mkpath(app.diskPath(monthPath(2001, 9))));
    else
        app.writeFile(monthPath(2001, 9), september);

    const AccountTotals totals = AccountTotals::compute(app.path(), kSeptember, kOctober);
    QCOMPARE(totals.problems().size(), 1);
    // Only the start of the message is fixed; the message is printed when the check fails.
    QVERIFY2(totals.problems().first().startsWith(problem), qPrintable(totals.problems().first()));
    QCOMPARE(totals.lines().first().number, QStringLiteral("101"));
    QCOMPARE(totals.lines().first().debit.formatted(), cashDebit);
    // A month that gives a problem still counts as found, alongside October.
    QCOMPARE(totals.monthsFound(), 2);
}

void TestAccountTotals::monthsBeforeTheRangeAreTheFoldersOwn()
{
    TempAppFolder app;
    const QByteArray one = record({"2001/01/01", "1", "101", kCash, QStringLiteral("a"), "401", kSales, "1"});
    // There are months in 1998, January and September 2001, and January 2002, plus two folders
    // whose names the program does not take as years.
    app.writeFile(monthPath(1998, 3), records({{"1998/03/01", "1", "101", kCash, QStringLiteral("a"), "401", kSales, "1"}}));
    app.writeFile(monthPath(2001, 1), one);
    app.writeFile(monthPath(2001, 9), records({{"2001/09/01", "1", "101", kCash, QStringLiteral("a"), "401", kSales, "1"}}));
    app.writeFile(monthPath(2002, 1), records({{"2002/01/01", "1", "101", kCash, QStringLiteral("a"), "401", kSales, "1"}}));
    // Not year folders of this program.
    QVERIFY(QDir().mkpath(app.diskPath(QStringLiteral("振替伝票データ:古い"))));
    QVERIFY(QDir().mkpath(app.diskPath(QStringLiteral("振替伝票データ:0001x"))));

    // Only months before the month of the given date are returned, in date order. September 2001
    // itself and 2002 are excluded, and the odd folders are skipped.
    QCOMPARE(ReportMonths::monthsBefore(app.path(), QDate(2001, 9, 15)),
             (QList<QDate>{QDate(1998, 3, 1), QDate(2001, 1, 1)}));
    // Nothing precedes the earliest month.
    QCOMPARE(ReportMonths::monthsBefore(app.path(), QDate(1998, 3, 1)), QList<QDate>{});
    // From September, cash brings forward one yen each from the 1998 and January 2001 files: 2.
    QCOMPARE(AccountTotals::compute(app.path(), QDate(2001, 9, 1), QDate(2001, 12, 1)).lines().first().broughtForward,
             Amount(2));
}

QTEST_GUILESS_MAIN(TestAccountTotals)
#include "tst_accounttotals.moc"
