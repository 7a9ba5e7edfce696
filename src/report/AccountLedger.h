#pragma once

#include "report/RecordScan.h"
#include "report/ReportMonths.h"
#include "slip/Amount.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// One account's ledger (元帳) over a range of months: every row with the
// account on a side, by date and then by row of its slip, with the running
// balance from what the earlier months of the folder bring forward.
//
// The account is told as the totals tell it (RecordScan::SideAccounts): by
// its number, or by its title when it has none. A row with the account on
// both sides is one line with both amounts.
//
// The other side's account (相手科目) of a line:
// - the row's own other side, when it has an account;
// - otherwise the row is one side of a compound entry, and the other side is
//   found among the rows of the same date that have only that side: the one
//   account they have, or 諸口 when they have several; empty when there is
//   none.
//
// Texts are decoded only when asked for (date(), counterpart(),
// description(), mark()): a busy account has tens of thousands of lines a
// year and a window shows a screenful of them. Each line keeps the bytes of
// its description and mark for this, never the whole month.
//
// Months are handed over as AccountTotals takes them: oldest first, the
// months before the range, then those of the range.
class AccountLedger
{
public:
    // Texts the counterpart column shows beside account titles.
    static QString severalAccounts(); // "諸口"

    struct Line
    {
        int day = 0;
        int row = 0;          // of the slip of its date, from 1
        bool onDebit = false; // the account is on the row's debit side
        bool onCredit = false;
        Amount debit;  // the row's debit amount when onDebit, else 0
        Amount credit; // the row's credit amount when onCredit, else 0
        Amount balance; // after this line: debit minus credit so far, brought forward included
    };

    // number and title as the user chose the account: a number, or a title
    // for an account whose rows carry no number (number empty).
    AccountLedger(const QString &number, const QString &title, const QDate &firstMonth, const QDate &lastMonth);

    // Reads the slip file of month (the first day of a month), before the
    // range or in it; a missing file adds nothing.
    void readMonth(const QString &appFolder, const QDate &month);

    int count() const { return int(m_lines.size()); }
    const Line &line(int index) const { return m_lines[std::size_t(index)].line; }
    QString date(int index) const;        // "2001/09/03"
    QDate dateOf(int index) const;
    QString counterpart(int index) const; // a title, 諸口, or empty
    QString description(int index) const;
    QString mark(int index) const;

    Amount broughtForward() const { return m_broughtForward; }
    Amount debitTotal() const { return m_debitTotal; }
    Amount creditTotal() const { return m_creditTotal; }
    Amount closingBalance() const { return m_broughtForward + m_debitTotal - m_creditTotal; }
    // The title the rows store for the account (the latest read); the
    // number's title is not known until a row of it has been read.
    QString storedTitle() const;
    // One Japanese sentence per month file not read whole, in the order read.
    QStringList problems() const { return m_problems; }

    static AccountLedger compute(const QString &appFolder, const QString &number, const QString &title,
                                 const QDate &firstMonth, const QDate &lastMonth);

private:
    static constexpr int kNoCounterpart = -1;
    static constexpr int kSeveral = -2;

    struct Entry
    {
        Line line;
        int month = 0;      // in m_monthDates
        qsizetype text = 0; // of the description and the mark in m_texts
        int counterpart = kNoCounterpart; // an account, kSeveral or kNoCounterpart
    };

    bool isTheAccount(int account);
    QString text(int index, SlipRecord::Field field) const;

    QString m_number;
    QString m_title;
    QDate m_firstMonth;
    QDate m_lastMonth;
    RecordScan::SideAccounts m_accounts;
    std::vector<signed char> m_isTheAccount; // by account: -1 not yet known
    std::vector<Entry> m_lines;
    QList<QDate> m_monthDates;
    // Per line, the description's bytes and then the mark's, as stored.
    QByteArray m_texts;
    int m_linesOfLastMonth = 0;
    Amount m_broughtForward;
    Amount m_debitTotal;
    Amount m_creditTotal;
    QStringList m_problems;
};
