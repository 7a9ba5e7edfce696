/*
 * Builds one account's ledger from the monthly slip files through RecordScan::MonthWalker. For a
 * month before the range readMonth only sums the account's debit minus credit into the
 * brought-forward amount; for a month of the range it keeps a line per matching row with the raw
 * bytes of its description and mark, then fills in counterparts from the date's one-sided rows,
 * sorts the month by day and runs the balance on from closingBalance(). The text accessors decode
 * those bytes only when asked.
 */
#include "report/AccountLedger.h"

#include "storage/SlipSearch.h"

#include <algorithm>

using RecordScan::Side;

QString AccountLedger::severalAccounts() { return QStringLiteral("諸口"); }

// Both months drop to their first day, so month comparisons in readMonth ignore the day.
AccountLedger::AccountLedger(const QString &number, const QString &title, const QDate &firstMonth,
                             const QDate &lastMonth)
    : m_number(number.trimmed()), m_title(title.trimmed()), m_firstMonth(firstMonth.year(), firstMonth.month(), 1),
      m_lastMonth(lastMonth.year(), lastMonth.month(), 1)
{
}

bool AccountLedger::isTheAccount(int account)
{
    // A side without an account (negative) never matches.
    if (account < 0)
        return false;
    if (std::size_t(account) >= m_isTheAccount.size())
        m_isTheAccount.resize(std::size_t(account) + 1, -1);
    signed char &known = m_isTheAccount[std::size_t(account)];
    // Each account is judged once: without a number only number-less accounts of the same title
    // match, with one only that number.
    if (known < 0) {
        const RecordScan::SideAccounts::Account &a = m_accounts.account(account);
        known = m_number.isEmpty() ? (a.number.isEmpty() && a.title == m_title) : a.number == m_number;
    }
    return known;
}

namespace {
// Description, one byte between, and mark lie together in a record, as the assertion checks, so
// one copy takes both.
constexpr int kTextBytes = SlipRecord::DescriptionWidth + 1 + SlipRecord::MarkWidth;
static_assert(RecordScan::kDescriptionAt + SlipRecord::DescriptionWidth + 1 == RecordScan::kMarkAt);
} // namespace

void AccountLedger::readMonth(const QString &appFolder, const QDate &month)
{
    const bool inRange = month >= m_firstMonth;

    // Per date of the month: the one account found on rows that have only a
    // debit (or only a credit) side, kSeveral when there are more.
    struct OneSided
    {
        int debitOnly = kNoCounterpart;
        int creditOnly = kNoCounterpart;
    };
    QList<OneSided> dates;
    // The first account seen is kept and a different one makes kSeveral: A then A stays A, A then
    // B gives kSeveral.
    const auto note = [](int &seen, int account) {
        if (seen == kNoCounterpart)
            seen = account;
        else if (seen != account)
            seen = kSeveral;
    };

    // This month's entries start at firstLine, and monthIndex is the place m_monthDates will give
    // the month at the end.
    const std::size_t firstLine = m_lines.size();
    const int monthIndex = int(m_monthDates.size());
    // Room for as many lines as the month before brought, so that the lines
    // and their texts are not copied again and again as they grow.
    if (inRange && m_linesOfLastMonth > 0) {
        // A 25% headroom: 400 lines last month reserves room for 500 more.
        m_lines.reserve(m_lines.size() + std::size_t(m_linesOfLastMonth) * 5 / 4);
        m_texts.reserve(m_texts.size() + qsizetype(m_linesOfLastMonth) * 5 / 4 * kTextBytes);
    }
    qint64 broughtForward = 0;
    auto visit = [&](const char *record, const RecordScan::RecordPlace &place) {
        const int debitAccount = m_accounts.accountOf(record, Side::Debit);
        const int creditAccount = m_accounts.accountOf(record, Side::Credit);
        if (inRange) {
            if (place.dateIndex == dates.size())
                dates.append(OneSided{});
            if (creditAccount < 0 && debitAccount >= 0)
                note(dates[place.dateIndex].debitOnly, debitAccount);
            if (debitAccount < 0 && creditAccount >= 0)
                note(dates[place.dateIndex].creditOnly, creditAccount);
        }
        const bool onDebit = isTheAccount(debitAccount);
        const bool onCredit = isTheAccount(creditAccount);
        if (!onDebit && !onCredit)
            return;
        // Only the sides the account is on carry an amount, so a row with it on both keeps both.
        const Amount debit = onDebit ? RecordScan::amountAt(record + RecordScan::kDebitAmountAt) : Amount();
        const Amount credit = onCredit ? RecordScan::amountAt(record + RecordScan::kCreditAmountAt) : Amount();
        if (!inRange) {
            // Before the range only debit minus credit, in yen, is summed.
            broughtForward += debit.yen() - credit.yen();
            return;
        }
        Entry entry;
        entry.line = Line{place.day, place.row, onDebit, onCredit, debit, credit, Amount()};
        entry.month = monthIndex;
        entry.text = m_texts.size();
        m_texts.append(record + RecordScan::kDescriptionAt, kTextBytes);
        // The date's one-sided rows are known only at the end of the month:
        // until then the entry keeps its date's place, below -2.
        if (onDebit && creditAccount >= 0)
            entry.counterpart = creditAccount;
        else if (onCredit && debitAccount >= 0)
            entry.counterpart = debitAccount;
        else
            entry.counterpart = -3 - place.dateIndex;
        m_lines.push_back(entry);
    };
    RecordScan::MonthWalker walker(month, visit);
    const ReportMonths::Reading reading =
        ReportMonths::readInPieces(appFolder, month, [&walker](QByteArrayView piece) { walker.walk(piece); });
    // A missing file leaves no entries and does not record the month.
    if (!reading.fileExists)
        return;
    if (!reading.unreadable.isEmpty())
        m_problems.append(reading.unreadable + RecordScan::notCounted());
    m_problems.append(walker.result().problems(month));
    // Months before the range are not added to m_monthDates, so no entry refers to them.
    if (!inRange) {
        m_broughtForward += Amount(broughtForward);
        return;
    }

    for (std::size_t i = firstLine; i < m_lines.size(); ++i) {
        Entry &entry = m_lines[i];
        // Only date-coded entries are resolved: a debit-side line takes its date's credit-only
        // account, a credit-side one the debit-only, possibly kSeveral or kNoCounterpart.
        if (entry.counterpart > -3)
            continue;
        const OneSided &date = dates[-3 - entry.counterpart];
        entry.counterpart = entry.line.onDebit ? date.creditOnly : date.debitOnly;
    }
    // By date; the rows of a date keep file order, which is their order in the slip.
    std::stable_sort(m_lines.begin() + qsizetype(firstLine), m_lines.end(),
                     [](const Entry &a, const Entry &b) { return a.line.day < b.line.day; });
    // Read before the loop raises the totals it depends on: brought forward 1000, a debit of 200
    // gives 1200, then a credit of 500 gives 700.
    Amount balance = closingBalance();
    for (std::size_t i = firstLine; i < m_lines.size(); ++i) {
        Line &line = m_lines[i].line;
        balance = balance + line.debit - line.credit;
        line.balance = balance;
        m_debitTotal += line.debit;
        m_creditTotal += line.credit;
    }
    // Appended only now, at monthIndex, after its entries were made.
    m_monthDates.append(month);
    m_linesOfLastMonth = int(m_lines.size() - firstLine);
}

QString AccountLedger::text(int index, SlipRecord::Field field) const
{
    // A record of only these two fields, so that they are read as every
    // record's fields are (blanks trimmed, MacJapanese decoded).
    QByteArray record(SlipRecord::Size, ' ');
    // Every other field of this record is blank; the stored bytes go back to where the description
    // starts.
    std::memcpy(record.data() + RecordScan::kDescriptionAt, m_texts.constData() + m_lines[std::size_t(index)].text,
                kTextBytes);
    return SlipRecord::textAt(record, field);
}

QString AccountLedger::date(int index) const { return dateOf(index).toString(QStringLiteral("yyyy/MM/dd")); }

QDate AccountLedger::dateOf(int index) const
{
    const QDate month = m_monthDates.at(m_lines[std::size_t(index)].month);
    return QDate(month.year(), month.month(), m_lines[std::size_t(index)].line.day);
}

QString AccountLedger::counterpart(int index) const
{
    const int account = m_lines[std::size_t(index)].counterpart;
    // kSeveral shows 諸口, and kNoCounterpart shows nothing.
    if (account == kSeveral)
        return severalAccounts();
    if (account < 0)
        return {};
    const RecordScan::SideAccounts::Account &a = m_accounts.account(account);
    // An account shows its title, or its number when it has no title.
    return a.title.isEmpty() ? a.number : a.title;
}

QString AccountLedger::description(int index) const
{
    return text(index, SlipRecord::Field::Description);
}

QString AccountLedger::mark(int index) const { return text(index, SlipRecord::Field::Mark); }

QString AccountLedger::storedTitle() const
{
    const int account = m_accounts.find(m_number, m_title);
    return account < 0 ? QString() : m_accounts.account(account).title;
}

AccountLedger AccountLedger::compute(const QString &appFolder, const QString &number, const QString &title,
                                     const QDate &firstMonth, const QDate &lastMonth)
{
    AccountLedger ledger(number, title, firstMonth, lastMonth);
    // Order matters: the months before the range bring the balance forward before any line of the
    // range is read.
    for (const QDate &month : ReportMonths::monthsBefore(appFolder, firstMonth))
        ledger.readMonth(appFolder, month);
    for (const QDate &month : SlipSearch::monthsBetween(firstMonth, lastMonth))
        ledger.readMonth(appFolder, month);
    return ledger;
}
