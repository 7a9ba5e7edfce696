#pragma once

// Month files for the report tests, written byte by byte from rows the
// tests state, independently of the code under test.

#include "SlipFixture.h"
#include "TestSupport.h"

#include "platform/MacJapanese.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace ReportFixture {

struct Row
{
    QByteArray date;
    QByteArray debitAmount;
    QByteArray debitNumber;
    QString debitTitle;
    QString description;
    QByteArray creditNumber;
    QString creditTitle;
    QByteArray creditAmount;
    QString mark = {};
};

inline QByteArray record(const Row &r)
{
    return SlipFixture::departmentRecord({r.date, r.debitAmount, r.debitNumber, MacJapanese::encode(r.debitTitle),
                                          MacJapanese::encode(r.description), MacJapanese::encode(r.mark),
                                          r.creditNumber, MacJapanese::encode(r.creditTitle), r.creditAmount});
}

inline QByteArray records(const QList<Row> &rows)
{
    QByteArray bytes;
    for (const Row &r : rows)
        bytes += record(r);
    return bytes;
}

// The data path of the slip file of year/month.
inline QString monthPath(int year, int month)
{
    return QStringLiteral("振替伝票データ:%1:振伝%1/%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

inline const QString kCash = QStringLiteral("現金");
inline const QString kDeposit = QStringLiteral("普通預金");
inline const QString kSales = QStringLiteral("売上");
inline const QString kTravel = QStringLiteral("旅費交通費");
inline const QString kTaxReceived = QStringLiteral("仮受消費税");
inline const QString kPayable = QStringLiteral("買掛金");

} // namespace ReportFixture
