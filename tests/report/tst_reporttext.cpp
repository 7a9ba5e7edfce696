/*
 * Builds two reports from a temporary app folder holding three month files: the totals by account
 * for September to October 2001, and the ledger of account 101 over the same months. writeMonths
 * must fill the folder before AccountTotals or AccountLedger compute from it. ReportText then
 * turns those figures into a ReportTable, and the tests compare its title, heading, columns, rows
 * and notes as text.
 */
#include "ReportFixture.h"

#include "report/ReportText.h"
#include "storage/AccountTable.h"

#include <QtTest>

using namespace ReportFixture;

namespace {

// The period runs from this month through kOctober, so the August record counts only as brought
// forward and the October slip falls inside.
const QDate kSeptember(2001, 9, 1);
const QDate kOctober(2001, 10, 1);

// Holds only 101 and 401, so the totals mark 105, which is absent from it, with なし and the
// numberless 雑費 row with 番号なし.
AccountTable todaysTable()
{
    AccountTable table;
    table.setRecords({{kCash, 0, QStringLiteral("101"), {}}, {kSales, 0, QStringLiteral("401"), {}}});
    return table;
}

void writeMonths(const TempAppFolder &app)
{
    app.writeFile(monthPath(2001, 8),
                  records({{"2001/08/31", "20,000", "101", kCash, QStringLiteral("元入れ"), "401", kSales, "20,000"}}));
    // September credits 101 twice: 50,000 against 105, which the table lacks, and -1,000 against
    // 雑費, which has no number, with the mark R.
    app.writeFile(monthPath(2001, 9),
                  records({{"2001/09/03", "50,000", "105", QStringLiteral("旧預金"), QStringLiteral("預け入れ"), "101",
                            kCash, "50,000"},
                           {"2001/09/04", "-1,000", "", QStringLiteral("雑費"), QStringLiteral("戻し"), "101", kCash,
                            "-1,000", QStringLiteral("R")}}));
    // Debit 3,000 against credit 2,000 makes this the one slip whose sides differ, which the
    // totals' note names.
    app.writeFile(monthPath(2001, 10),
                  records({{"2001/10/01", "3,000", "101", kCash, QStringLiteral("入金"), "401", kSales, "2,000"}}));
}

// Each row of the table, its cells joined by "|".
QStringList rowsOf(const ReportTable &table)
{
    QStringList rows;
    for (const QStringList &row : table.rows)
        rows.append(row.join(QLatin1Char('|')));
    return rows;
}

} // namespace

class TestReportText : public QObject
{
    Q_OBJECT

private slots:
    void totalsShowEachBalanceBySizeAndSide();
    void ledgerRowsRunFromBroughtForwardToTheTotals();
};

void TestReportText::totalsShowEachBalanceBySizeAndSide()
{
    TempAppFolder app;
    writeMonths(app);
    const ReportTable table =
        ReportText::totals(AccountTotals::compute(app.path(), kSeptember, kOctober), todaysTable(), kSeptember, kOctober);
    QCOMPARE(table.title, QStringLiteral("勘定科目別集計"));
    QCOMPARE(table.heading, QStringList{QStringLiteral("期間　2001年9月〜2001年10月")});
    QStringList captions;
    for (const ReportTable::Column &c : table.columns)
        captions.append(c.caption);
    QCOMPARE(captions, (QStringList{QStringLiteral("科目番号"), QStringLiteral("勘定科目"), QStringLiteral("前期繰越"),
                                    QStringLiteral("貸借"), QStringLiteral("借方合計"), QStringLiteral("貸方合計"),
                                    QStringLiteral("残高"), QStringLiteral("貸借"), QStringLiteral("科目表")}));
    // Traced for 101: 20,000 is brought forward from August, debits are 3,000 and credits are
    // 50,000 − 1,000 = 49,000, so 20,000 + 3,000 − 49,000 leaves 26,000 on the credit side. The
    // total row's 52,000 and 51,000 differ by the October slip's 1,000.
    QCOMPARE(rowsOf(table), (QStringList{
                       QStringLiteral("101|現金|20,000|借|3,000|49,000|26,000|貸|"),
                       QStringLiteral("105|旧預金|0||50,000|0|50,000|借|なし"),
                       QStringLiteral("401|売上|20,000|貸|0|2,000|22,000|貸|"),
                       QStringLiteral("|雑費|0||-1,000|0|1,000|貸|番号なし"),
                       QStringLiteral("|合計|0||52,000|51,000|1,000|借|"),
                   }));
    QCOMPARE(table.notes,
             QStringList{QStringLiteral("借方と貸方の合計が合いません。貸借の合わない伝票：2001/10/01（借方 3,000、貸方 2,000）")});
}

void TestReportText::ledgerRowsRunFromBroughtForwardToTheTotals()
{
    TempAppFolder app;
    writeMonths(app);
    const AccountLedger ledger = AccountLedger::compute(app.path(), QStringLiteral("101"), QString(), kSeptember, kOctober);
    const ReportTable table = ReportText::ledger(ledger, QStringLiteral("101"), kCash, kSeptember, kOctober);
    QCOMPARE(table.heading, (QStringList{QStringLiteral("期間　2001年9月〜2001年10月"), QStringLiteral("勘定科目　101 現金")}));
    // The running balance starts at 20,000 debit; the 50,000 credit turns it to 30,000 credit, the
    // -1,000 credit makes it 29,000, and the 3,000 debit brings it to 26,000.
    QCOMPARE(rowsOf(table), (QStringList{
                       QStringLiteral("|||前期繰越||||20,000|借"),
                       QStringLiteral("2001/09/03|1|旧預金|預け入れ|||50,000|30,000|貸"),
                       QStringLiteral("2001/09/04|1|雑費|戻し|R||-1,000|29,000|貸"),
                       QStringLiteral("2001/10/01|1|売上|入金||3,000||26,000|貸"),
                       QStringLiteral("|||合計||3,000|49,000|26,000|貸"),
                   }));
    // Printed, a column is two units wider than stated, 5 points a unit:
    // the ledger fits the 540 points an A4 page upright leaves.
    int points = 0;
    for (const ReportTable::Column &c : table.columns)
        points += (c.printUnits + 2) * 5;
    QVERIFY2(points <= 540, qPrintable(QString::number(points)));
}

QTEST_GUILESS_MAIN(TestReportText)
#include "tst_reporttext.moc"
