#pragma once

#include "report/AccountLedger.h"
#include "report/AccountTotals.h"
#include "report/ReportTable.h"
#include "slip/Amount.h"

#include <QDate>
#include <QString>

class AccountTable;

// The two reports as tables of text, the same for the screen, the page and
// the CSV file.
//
// A balance is shown as its size with its side: "41,200" and "貸" for a
// credit balance, "50,000" and "借" for a debit one, "0" and no side for
// none; the debit and credit columns show amounts as stored, a correction
// below zero with its minus sign.
namespace ReportText {

// "借", "貸", or empty for zero.
QString side(Amount balance);
// The balance's size: "41,200" for -41,200.
QString size(Amount balance);

// Columns: 科目番号, 勘定科目, 前期繰越 and its 貸借, 借方合計, 貸方合計,
// 残高 and its 貸借, 科目表 ("なし" for a number today's account table does
// not hold, "番号なし" for an account the rows name by title alone). The
// last row is the grand total. The notes say which months could not be
// read whole and which dates' slips do not balance.
ReportTable totals(const AccountTotals &totals, const AccountTable &accounts, const QDate &firstMonth,
                   const QDate &lastMonth);

// The account as the heading names it: "101 現金", or the title alone.
QString accountName(const QString &number, const QString &title);

// Columns: 日付, 行, 相手科目, 適用, 記号, 借方, 貸方, 残高, 貸借. The first
// row is 前期繰越, the last the totals with the closing balance; row k in
// between is ledger line k - 1. Printed, the columns fill the width of an A4
// page upright; a description of more than 17 full-width characters is cut
// there (it is whole on screen and in the CSV file).
ReportTable ledger(const AccountLedger &ledger, const QString &number, const QString &title,
                   const QDate &firstMonth, const QDate &lastMonth);

} // namespace ReportText
