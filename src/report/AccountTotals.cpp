/*
 * Builds the account totals report from month files fed one at a time through readMonth. readMonth
 * walks each file's records, adds each side's amount into a per-account Sums entry indexed by the
 * id that SideAccounts gives, and keeps per-date debit and credit sums to find dates that do not
 * balance. Months before the range add only to brought-forward figures; months in the range add to
 * debit, credit and row counts. lines() and unbalancedDates() copy and sort what has built up, and
 * compute() calls readMonth on the earlier months first, then on the range's months.
 */
#include "report/AccountTotals.h"

#include "storage/SlipSearch.h"

#include <algorithm>

using RecordScan::Side;

namespace {

// Account numbers by their value where they are numbers ("20" before "101"),
// else as text; accounts without a number after all others, by title.
bool numberOrder(const AccountTotals::Line &a, const AccountTotals::Line &b)
{
    // When exactly one number is empty, a comes first only if b's number is the empty one, so
    // accounts without a number sort after all others.
    if (a.number.isEmpty() != b.number.isEmpty())
        return b.number.isEmpty();
    if (a.number.isEmpty())
        return a.title < b.title;
    bool aIsNumber = false;
    bool bIsNumber = false;
    const qlonglong aValue = a.number.toLongLong(&aIsNumber);
    const qlonglong bValue = b.number.toLongLong(&bIsNumber);
    // "20" and "101" both parse, and 20 < 101 puts "20" first, although text order would put "101"
    // first.
    if (aIsNumber && bIsNumber && aValue != bValue)
        return aValue < bValue;
    // A number that parses goes before one that does not, e.g. "20" before "A1".
    if (aIsNumber != bIsNumber)
        return aIsNumber;
    if (a.number != b.number)
        return a.number < b.number;
    return a.title < b.title;
}

} // namespace

// Both bounds are kept as the first of their month, so readMonth's comparison with m_firstMonth
// depends only on year and month.
AccountTotals::AccountTotals(const QDate &firstMonth, const QDate &lastMonth)
    : m_firstMonth(firstMonth.year(), firstMonth.month(), 1), m_lastMonth(lastMonth.year(), lastMonth.month(), 1)
{
}

void AccountTotals::readMonth(const QString &appFolder, const QDate &month)
{
    // Months earlier than the first month only add to brought-forward figures.
    const bool inRange = month >= m_firstMonth;

    struct DateSums
    {
        QString date;
        qint64 debit = 0;
        qint64 credit = 0;
    };
    std::vector<DateSums> dates;
    qint64 debitTotal = 0;
    qint64 creditTotal = 0;
    // Account -1 (neither number nor title) goes to m_noAccount, but a zero amount there is
    // dropped so blank sides add no row. m_sums grows on demand because ids come in order of first
    // appearance. Before the range, a debit adds to broughtForward and a credit subtracts from it,
    // and no row is counted.
    const auto addSide = [this, inRange](int account, qint64 amount, bool debit, bool countRow) {
        Sums *sums = &m_noAccount;
        if (account >= 0) {
            if (std::size_t(account) >= m_sums.size())
                m_sums.resize(std::size_t(account) + 1);
            sums = &m_sums[std::size_t(account)];
        } else if (amount == 0) {
            return;
        }
        if (!inRange) {
            sums->broughtForward += debit ? amount : -amount;
            return;
        }
        (debit ? sums->debit : sums->credit) += amount;
        if (countRow)
            ++sums->rows;
    };
    auto visit = [&](const char *record, const RecordScan::RecordPlace &place) {
        // MonthWalker hands out date indices in order of first appearance, so an index equal to
        // dates.size() is a new date, and its text is decoded only once.
        if (std::size_t(place.dateIndex) == dates.size())
            dates.push_back({SlipRecord::textAt(QByteArrayView(record, SlipRecord::Size), SlipRecord::Field::Date)});
        const qint64 debit = RecordScan::amountAt(record + RecordScan::kDebitAmountAt).yen();
        // A row's credit amount is mostly its debit amount, byte for byte.
        const qint64 credit = std::memcmp(record + RecordScan::kDebitAmountAt, record + RecordScan::kCreditAmountAt,
                                          SlipRecord::AmountWidth) == 0
            ? debit
            : RecordScan::amountAt(record + RecordScan::kCreditAmountAt).yen();
        DateSums &sums = dates[std::size_t(place.dateIndex)];
        sums.debit += debit;
        sums.credit += credit;
        debitTotal += debit;
        creditTotal += credit;
        const int debitAccount = m_accounts.accountOf(record, Side::Debit);
        const int creditAccount = m_accounts.accountOf(record, Side::Credit);
        addSide(debitAccount, debit, true, true);
        // A row with one account on both sides is one row of it.
        addSide(creditAccount, credit, false, creditAccount != debitAccount || creditAccount < 0);
    };
    RecordScan::MonthWalker walker(month, visit);
    const ReportMonths::Reading reading =
        ReportMonths::readInPieces(appFolder, month, [&walker](QByteArrayView piece) { walker.walk(piece); });
    // A missing file makes readInPieces return before any piece is walked, so nothing has been
    // added to the month's sums.
    if (!reading.fileExists)
        return;
    if (inRange)
        ++m_monthsFound;

    if (inRange) {
        m_debitTotal += Amount(debitTotal);
        m_creditTotal += Amount(creditTotal);
    } else {
        // Before the range only the difference counts: a month with debit 5,000 and credit 4,000
        // brings forward 1,000.
        m_broughtForwardTotal += Amount(debitTotal - creditTotal);
    }
    for (const DateSums &date : dates) {
        // Unbalanced dates of earlier months are kept too, marked with inRange false.
        if (date.debit != date.credit)
            m_unbalanced.append({date.date, Amount(date.debit), Amount(date.credit), inRange});
    }
    if (!reading.unreadable.isEmpty())
        m_problems.append(reading.unreadable + RecordScan::notCounted());
    m_problems.append(walker.result().problems(month));
}

QList<AccountTotals::Line> AccountTotals::lines() const
{
    QList<Line> lines;
    for (std::size_t i = 0; i < m_sums.size(); ++i) {
        const Sums &sums = m_sums[i];
        // An account with no row in the range and a brought-forward total of zero is left out,
        // even when earlier months had rows for it.
        if (sums.rows == 0 && sums.broughtForward == 0)
            continue;
        const RecordScan::SideAccounts::Account &account = m_accounts.account(int(i));
        lines.append({account.number, account.title, Amount(sums.broughtForward), Amount(sums.debit),
                      Amount(sums.credit), sums.rows});
    }
    // stable_sort keeps id order, which is first appearance, among lines that numberOrder finds
    // equal.
    std::stable_sort(lines.begin(), lines.end(), numberOrder);
    // The no-account line is appended after sorting, so it always ends the list, with an empty
    // number and title.
    if (m_noAccount.rows > 0 || m_noAccount.broughtForward != 0)
        lines.append({QString(), QString(), Amount(m_noAccount.broughtForward), Amount(m_noAccount.debit),
                      Amount(m_noAccount.credit), m_noAccount.rows});
    return lines;
}

QList<AccountTotals::UnbalancedDate> AccountTotals::unbalancedDates() const
{
    QList<UnbalancedDate> dates = m_unbalanced;
    // YYYY/MM/DD text sorts in date order, and equal dates keep the order in which they were read.
    std::stable_sort(dates.begin(), dates.end(),
                     [](const UnbalancedDate &a, const UnbalancedDate &b) { return a.date < b.date; });
    return dates;
}

AccountTotals AccountTotals::compute(const QString &appFolder, const QDate &firstMonth, const QDate &lastMonth)
{
    AccountTotals totals(firstMonth, lastMonth);
    // Earlier months are read first so that the brought-forward sums are complete before the
    // range's months add to them.
    for (const QDate &month : ReportMonths::monthsBefore(appFolder, firstMonth))
        totals.readMonth(appFolder, month);
    for (const QDate &month : SlipSearch::monthsBetween(firstMonth, lastMonth))
        totals.readMonth(appFolder, month);
    return totals;
}
