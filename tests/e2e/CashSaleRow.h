#pragma once

// One row the end-to-end tests key by the keyboard alone and find in the
// month file: an amount from 現金 (101) to 売上高 (501), described "sale".

#include "RealProgram.h"
#include "SlipFixture.h"

#include <QByteArray>
#include <QString>

namespace CashSaleRow {

inline const QByteArray kSalesRevenue("\x94\x84\x8f\xe3\x8d\x82"); // 売上高

// The record a save writes for the row of amount ("1,000") on 2001/09/03.
inline QByteArray record(const QByteArray &amount)
{
    return SlipFixture::departmentRecord(
        {"2001/09/03", amount, "101", SlipFixture::kCashBytes, "sale", "", "501", kSalesRevenue, amount});
}

// Keys the row of amount ("1000") into the current empty row.
inline void key(const QString &amount)
{
    RealProgram::typeAndReturn(amount);
    RealProgram::typeAndReturn(QStringLiteral("101"));
    RealProgram::typeAndReturn(QStringLiteral("sale"));
    RealProgram::typeAndReturn(QString());
    RealProgram::typeAndReturn(QStringLiteral("501"));
    RealProgram::typeAndReturn(amount);
}

} // namespace CashSaleRow
