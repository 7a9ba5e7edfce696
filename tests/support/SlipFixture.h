#pragma once

// Slip records written out byte by byte for the tests of slip files and of the
// output-slip import, independently of the code under test.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "slip/SlipRow.h"

namespace SlipFixture {

// MacJapanese bytes of the titles the tests use.
inline const QByteArray kCashBytes("\x8c\xbb\x8b\xe0");              // 現金
inline const QByteArray kSalesBytes("\x94\x84\x8f\xe3");             // 売上
inline const QByteArray kDepositBytes("\x95\x81\x92\xca\x97\x61\x8b\xe0"); // 普通預金
inline const QString kCash = QStringLiteral("現金");
inline const QString kSales = QStringLiteral("売上");
inline const QString kDeposit = QStringLiteral("普通預金");

// One length byte, then the bytes.
inline QByteArray counted(const QByteArray &text)
{
    return char(text.size()) + text;
}

// text with blanks in front to width bytes (text is never longer here).
inline QByteArray justified(const QByteArray &text, int width)
{
    return QByteArray(width - int(text.size()), ' ') + text;
}

struct Fields
{
    QByteArray date;
    QByteArray debitAmount;
    QByteArray debitNumber;
    QByteArray debitTitle;
    QByteArray description;
    QByteArray mark;
    QByteArray creditNumber;
    QByteArray creditTitle;
    QByteArray creditAmount;
};

// The first 123 bytes of a record: date and the eight row fields at their widths.
inline QByteArray head(const Fields &f)
{
    return counted(justified(f.date, 10)) + counted(justified(f.debitAmount, 14))
        + counted(justified(f.debitNumber, 4)) + counted(justified(f.debitTitle, 12))
        + counted(justified(f.description, 38)) + counted(justified(f.mark, 6))
        + counted(justified(f.creditNumber, 4)) + counted(justified(f.creditTitle, 12))
        + counted(justified(f.creditAmount, 14));
}

inline QByteArray departmentTail(const QByteArray &code = "1")
{
    return counted(justified(code, 2)) + counted(QByteArray(31, ' ')) + counted("\r");
}

inline QByteArray blankTail()
{
    return counted(QByteArray(34, ' ')) + counted("\r");
}

inline QByteArray departmentRecord(const Fields &f, const QByteArray &code = "1")
{
    return head(f) + departmentTail(code);
}

inline QByteArray blankTailRecord(const Fields &f)
{
    return head(f) + blankTail();
}

// A plain record of date whose description tells it apart from others.
inline QByteArray simpleRecord(const QByteArray &date, const QByteArray &description)
{
    return departmentRecord({date, "1,000", "101", kCashBytes, description, "", "401",
                             kSalesBytes, "1,000"});
}

// The texts of a row in its field order, so that a failure shows the column.
inline QStringList columns(const SlipRow &row)
{
    return {row.debitAmount, row.debitNumber,   row.debitTitle,  row.description,
            row.mark,        row.creditNumber, row.creditTitle, row.creditAmount};
}

} // namespace SlipFixture
