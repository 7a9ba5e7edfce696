#include "report/AccountLedger.h"

#include <algorithm>

using RecordScan::Side;

QString AccountLedger::severalAccounts() { return QStringLiteral("諸口"); }

AccountLedger::AccountLedger(const QString &number, const QString &title, const QDate &firstMonth,
                             const QDate &lastMonth)
    : m_number(number.trimmed()), m_title(title.trimmed()), m_firstMonth(firstMonth.year(), firstMonth.month(), 1),
      m_lastMonth(lastMonth.year(), lastMonth.month(), 1)
{
}

bool AccountLedger::isTheAccount(int account)
{
    if (account < 0)
        return false;
    if (std::size_t(account) >= m_isTheAccount.size())
        m_isTheAccount.resize(std::size_t(account) + 1, -1);
    signed char &known = m_isTheAccount[std::size_t(account)];
    if (known < 0) {
        const RecordScan::SideAccounts::Account &a = m_accounts.account(account);
        known = m_number.isEmpty() ? (a.number.isEmpty() && a.title == m_title) : a.number == m_number;
    }
    return known;
}

void AccountLedger::addMonth(const ReportMonths::MonthBytes &month)
{
    if (!month.fileExists)
        return;
    if (!month.unreadable.isEmpty()) {
        m_problems.append(month.unreadable + QStringLiteral("この月の記録は元帳に入っていません。"));
        return;
    }
    const bool inRange = month.month >= m_firstMonth;

    // Per date of the month: the one account found on rows that have only a
    // debit (or only a credit) side, kSeveral when there are more.
    struct OneSided
    {
        int debitOnly = kNoCounterpart;
        int creditOnly = kNoCounterpart;
    };
    QList<OneSided> dates;
    const auto note = [](int &seen, int account) {
        if (seen == kNoCounterpart)
            seen = account;
        else if (seen != account)
            seen = kSeveral;
    };

    const std::size_t firstLine = m_lines.size();
    const int monthIndex = int(m_months.size());
    const char *base = month.bytes.constData();
    qint64 broughtForward = 0;
    const RecordScan::MonthWalk walk =
        RecordScan::walkMonth(month.bytes, month.month, [&](const char *record, const RecordScan::RecordPlace &place) {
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
            const Amount debit = onDebit ? RecordScan::amountAt(record + RecordScan::kDebitAmountAt) : Amount();
            const Amount credit = onCredit ? RecordScan::amountAt(record + RecordScan::kCreditAmountAt) : Amount();
            if (!inRange) {
                broughtForward += debit.yen() - credit.yen();
                return;
            }
            Entry entry;
            entry.line = Line{place.day, place.row, onDebit, onCredit, debit, credit, Amount()};
            entry.month = monthIndex;
            entry.at = record - base;
            // The date's one-sided rows are known only at the end of the
            // month: until then the entry keeps its date's place, negated.
            if (onDebit && creditAccount >= 0)
                entry.counterpart = creditAccount;
            else if (onCredit && debitAccount >= 0)
                entry.counterpart = debitAccount;
            else
                entry.counterpart = -3 - place.dateIndex;
            m_lines.push_back(entry);
        });
    m_problems.append(walk.problems(month.month));
    if (!inRange) {
        m_broughtForward += Amount(broughtForward);
        return;
    }

    for (std::size_t i = firstLine; i < m_lines.size(); ++i) {
        Entry &entry = m_lines[i];
        if (entry.counterpart > -3)
            continue;
        const OneSided &date = dates[-3 - entry.counterpart];
        entry.counterpart = entry.line.onDebit ? date.creditOnly : date.debitOnly;
    }
    // By date; the rows of a date keep file order, which is their order in the slip.
    std::stable_sort(m_lines.begin() + qsizetype(firstLine), m_lines.end(),
                     [](const Entry &a, const Entry &b) { return a.line.day < b.line.day; });
    Amount balance = closingBalance();
    for (std::size_t i = firstLine; i < m_lines.size(); ++i) {
        Line &line = m_lines[i].line;
        balance = balance + line.debit - line.credit;
        line.balance = balance;
        m_debitTotal += line.debit;
        m_creditTotal += line.credit;
    }
    if (m_lines.size() > firstLine) {
        m_months.append(month.bytes);
        m_monthDates.append(month.month);
    }
}

QByteArrayView AccountLedger::record(int index) const
{
    const Entry &entry = m_lines[std::size_t(index)];
    return QByteArrayView(m_months.at(entry.month).constData() + entry.at, SlipRecord::Size);
}

QString AccountLedger::date(int index) const { return SlipRecord::textAt(record(index), SlipRecord::Field::Date); }

QDate AccountLedger::dateOf(int index) const
{
    const QDate month = m_monthDates.at(m_lines[std::size_t(index)].month);
    return QDate(month.year(), month.month(), m_lines[std::size_t(index)].line.day);
}

QString AccountLedger::counterpart(int index) const
{
    const int account = m_lines[std::size_t(index)].counterpart;
    if (account == kSeveral)
        return severalAccounts();
    if (account < 0)
        return {};
    const RecordScan::SideAccounts::Account &a = m_accounts.account(account);
    return a.title.isEmpty() ? a.number : a.title;
}

QString AccountLedger::description(int index) const
{
    return SlipRecord::textAt(record(index), SlipRecord::Field::Description);
}

QString AccountLedger::mark(int index) const { return SlipRecord::textAt(record(index), SlipRecord::Field::Mark); }

QString AccountLedger::storedTitle() const
{
    const int account = m_accounts.find(m_number, m_title);
    return account < 0 ? QString() : m_accounts.account(account).title;
}

AccountLedger AccountLedger::compute(const QString &appFolder, const QString &number, const QString &title,
                                     const QDate &firstMonth, const QDate &lastMonth)
{
    AccountLedger ledger(number, title, firstMonth, lastMonth);
    for (const QDate &month : ReportMonths::monthsBefore(appFolder, firstMonth))
        ledger.addMonth(ReportMonths::read(appFolder, month));
    for (const QDate &month : ReportMonths::monthsBetween(firstMonth, lastMonth))
        ledger.addMonth(ReportMonths::read(appFolder, month));
    return ledger;
}
