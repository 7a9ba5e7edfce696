/*
 * Turns account totals and an account's ledger into ReportTable text for the screen, the page and
 * the CSV file. side and size split a signed balance into a side marker and a size, and every
 * balance column is filled through that pair. totals sets its notes before its rows: the read
 * problems from AccountTotals come first, then up to two unbalanced-date notes. Both reports end
 * with a totals row built after the loop over the lines, so it can use the sums gathered there.
 */
#include "report/ReportText.h"

#include "storage/AccountTable.h"

namespace ReportText {

namespace {

using Align = ReportTable::Align;

QString period(const QDate &firstMonth, const QDate &lastMonth)
{
    return QStringLiteral("期間　") + ReportMonths::rangeText(firstMonth, lastMonth);
}

// Keeps only the dates on the requested side of the period and names each as "date（借方 x、貸方 y）",
// joined by "、". It returns an empty string when no date matches, so the caller adds no note.
QString unbalancedNote(const QList<AccountTotals::UnbalancedDate> &dates, bool inRange)
{
    QStringList named;
    for (const AccountTotals::UnbalancedDate &d : dates)
        if (d.inRange == inRange)
            named.append(QStringLiteral("%1（借方 %2、貸方 %3）").arg(d.date, d.debit.formatted(), d.credit.formatted()));
    if (named.isEmpty())
        return {};
    return (inRange ? QStringLiteral("借方と貸方の合計が合いません。貸借の合わない伝票：")
                    : QStringLiteral("前期繰越の合計が0になりません。貸借の合わない伝票（期間より前）："))
        + named.join(QStringLiteral("、"));
}

} // namespace

QString side(Amount balance)
{
    // A zero balance has no side, and size then shows "0".
    if (balance.isZero())
        return {};
    // A positive balance is a debit: 50,000 gives "借" and -41,200 gives "貸".
    return balance.yen() > 0 ? QStringLiteral("借") : QStringLiteral("貸");
}

// Drops the sign, since side carries it: -41,200 becomes "41,200".
QString size(Amount balance) { return Amount(balance.yen() < 0 ? -balance.yen() : balance.yen()).formatted(); }

QString accountName(const QString &number, const QString &title)
{
    if (number.isEmpty())
        return title;
    return title.isEmpty() ? number : number + QLatin1Char(' ') + title;
}

ReportTable totals(const AccountTotals &totals, const AccountTable &accounts, const QDate &firstMonth,
                   const QDate &lastMonth)
{
    ReportTable table;
    table.title = QStringLiteral("勘定科目別集計");
    table.heading = {period(firstMonth, lastMonth)};
    table.notes = totals.problems();
    // The in-range note is added before the note for dates before the period, and each is added
    // only when it names at least one date.
    for (const bool inRange : {true, false}) {
        const QString note = unbalancedNote(totals.unbalancedDates(), inRange);
        if (!note.isEmpty())
            table.notes.append(note);
    }
    table.columns = {
        {QStringLiteral("科目番号"), Align::Left, false, 4},
        {QStringLiteral("勘定科目"), Align::Left, false, 12},
        {QStringLiteral("前期繰越"), Align::Right, true, 11},
        {QStringLiteral("貸借"), Align::Left, false, 2},
        {QStringLiteral("借方合計"), Align::Right, true, 11},
        {QStringLiteral("貸方合計"), Align::Right, true, 11},
        {QStringLiteral("残高"), Align::Right, true, 11},
        {QStringLiteral("貸借"), Align::Left, false, 2},
        {QStringLiteral("科目表"), Align::Left, false, 7},
    };
    Amount broughtForward;
    for (const AccountTotals::Line &line : totals.lines()) {
        // Fills the 科目表 column: "科目なし" when the line has neither number nor title, "番号なし" when it
        // has a title alone, "なし" when the number is missing from the account table, and empty
        // otherwise.
        QString known;
        if (line.number.isEmpty())
            known = line.title.isEmpty() ? QStringLiteral("科目なし") : QStringLiteral("番号なし");
        else if (accounts.titleOf(line.number).isEmpty())
            known = QStringLiteral("なし");
        table.rows.append({line.number, line.title, size(line.broughtForward), side(line.broughtForward),
                           line.debit.formatted(), line.credit.formatted(), size(line.balance()),
                           side(line.balance()), known});
        // The brought-forward sum for the totals row is built here, one line at a time; debit and
        // credit totals come from totals itself.
        broughtForward += line.broughtForward;
    }
    // For example, brought forward 50,000 plus debit 10,000 minus credit 101,200 gives -41,200,
    // which the totals row shows as "41,200" and "貸".
    const Amount balance = broughtForward + totals.debitTotal() - totals.creditTotal();
    table.rows.append({QString(), QStringLiteral("合計"), size(broughtForward), side(broughtForward),
                       totals.debitTotal().formatted(), totals.creditTotal().formatted(), size(balance), side(balance),
                       QString()});
    return table;
}

ReportTable ledger(const AccountLedger &ledger, const QString &number, const QString &title,
                   const QDate &firstMonth, const QDate &lastMonth)
{
    ReportTable table;
    table.title = QStringLiteral("元帳");
    table.heading = {period(firstMonth, lastMonth), QStringLiteral("勘定科目　") + accountName(number, title)};
    table.notes = ledger.problems();
    table.columns = {
        {QStringLiteral("日付"), Align::Left, false, 9},
        {QStringLiteral("行"), Align::Right, false, 3},
        {QStringLiteral("相手科目"), Align::Left, false, 10},
        {QStringLiteral("適用"), Align::Left, false, 28},
        {QStringLiteral("記号"), Align::Left, false, 5},
        {QStringLiteral("借方"), Align::Right, true, 11},
        {QStringLiteral("貸方"), Align::Right, true, 11},
        {QStringLiteral("残高"), Align::Right, true, 11},
        {QStringLiteral("貸借"), Align::Left, false, 2},
    };
    // Two rows beyond the ledger lines: the opening 前期繰越 row and the closing totals row.
    table.rows.reserve(ledger.count() + 2);
    // The opening row puts its label in the 適用 column and the brought-forward balance in 残高,
    // leaving every other cell empty.
    table.rows.append({QString(), QString(), QString(), QStringLiteral("前期繰越"), QString(), QString(), QString(),
                       size(ledger.broughtForward()), side(ledger.broughtForward())});
    for (int i = 0; i < ledger.count(); ++i) {
        const AccountLedger::Line &line = ledger.line(i);
        // A line shows an amount only on the side it is on, so the other amount cell stays empty.
        // The running balance is shown as a size and a side.
        table.rows.append({ledger.date(i), QString::number(line.row), ledger.counterpart(i), ledger.description(i),
                           ledger.mark(i), line.onDebit ? line.debit.formatted() : QString(),
                           line.onCredit ? line.credit.formatted() : QString(), size(line.balance),
                           side(line.balance)});
    }
    table.rows.append({QString(), QString(), QString(), QStringLiteral("合計"), QString(),
                       ledger.debitTotal().formatted(), ledger.creditTotal().formatted(),
                       size(ledger.closingBalance()), side(ledger.closingBalance())});
    return table;
}

} // namespace ReportText
