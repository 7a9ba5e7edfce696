#pragma once

#include "report/RecordScan.h"
#include "report/ReportMonths.h"
#include "slip/Amount.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The totals of every account over a range of months (a 試算表): for each
// account that has rows in the range or a balance from before it, what was brought forward from every
// earlier month of the folder, its debit and credit totals in the range, and
// its balance.
//
// Accounts are those the rows store: a side is told by its account number,
// or by its title when it carries no number (see RecordScan::SideAccounts);
// the title shown is the one of the latest record read. A side with an
// amount but neither number nor title counts under an account of its own
// with no number and no title, so that the grand totals still hold every
// amount stored. Records of a month file dated outside its month, and
// records that are not well-formed, are left out and told (problems()).
//
// Months are handed over one at a time, oldest first, so that a window can
// read them a few at a time and show its progress: first every month before
// the range (the folder's earlier months, for what is brought forward), then
// the months of the range.
class AccountTotals
{
public:
    struct Line
    {
        QString number; // trimmed; empty when the rows carry none
        QString title;
        Amount broughtForward; // debit minus credit of the rows before the range
        Amount debit;          // in the range
        Amount credit;
        // Rows of the range with this account on a side.
        int rows = 0;
        // broughtForward + debit - credit: positive on the debit side.
        Amount balance() const { return broughtForward + debit - credit; }
    };

    // A date whose slip's debit and credit totals differ.
    struct UnbalancedDate
    {
        QString date; // YYYY/MM/DD
        Amount debit;
        Amount credit;
        bool inRange = true;
    };

    AccountTotals(const QDate &firstMonth, const QDate &lastMonth);

    // Reads the slip file of month (the first day of a month), before the
    // range or in it; a missing file adds nothing.
    void readMonth(const QString &appFolder, const QDate &month);

    // Every account with a row in the range or a balance brought forward
    // into it, in account-number order (numbers by their value, then as
    // text), accounts without a number last by title.
    QList<Line> lines() const;

    Amount debitTotal() const { return m_debitTotal; }
    Amount creditTotal() const { return m_creditTotal; }
    // What all accounts bring forward together: zero when every earlier slip balances.
    Amount broughtForwardTotal() const { return m_broughtForwardTotal; }
    // By date.
    QList<UnbalancedDate> unbalancedDates() const;
    // One Japanese sentence per month file not read whole, in the order read.
    QStringList problems() const { return m_problems; }
    // Month files of the range that exist.
    int monthsFound() const { return m_monthsFound; }

    // Reads the whole range from the folder at once (tests, benchmarks).
    static AccountTotals compute(const QString &appFolder, const QDate &firstMonth, const QDate &lastMonth);

private:
    struct Sums
    {
        qint64 broughtForward = 0;
        qint64 debit = 0;
        qint64 credit = 0;
        int rows = 0;
    };

    QDate m_firstMonth;
    QDate m_lastMonth;
    RecordScan::SideAccounts m_accounts;
    std::vector<Sums> m_sums; // by account
    Sums m_noAccount;   // amounts on sides with neither number nor title
    Amount m_debitTotal;
    Amount m_creditTotal;
    Amount m_broughtForwardTotal;
    QList<UnbalancedDate> m_unbalanced;
    QStringList m_problems;
    int m_monthsFound = 0;
};
