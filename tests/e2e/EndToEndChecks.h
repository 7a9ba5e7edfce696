#pragma once

// Checks the end-to-end tests share: files of 160-byte records compared
// record by record, the text of a printed PDF, texts read from the screen.

#include "RealProgram.h"

#include <QByteArray>
#include <QString>
#include <QTest>

#include <optional>

// The text of a PDF as pdftotext gives it, blanks (half- and full-width)
// removed, so that the checks do not depend on how it spaces the columns;
// empty when there is no PDF or it cannot be read.
inline QString pdfText(const QString &pdf)
{
    bool ok = false;
    QString text = RealProgram::runTool(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &ok);
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x3000));
    return ok ? text : QString();
}

// Where two files of records (160 bytes for slips, 80 for the description
// list) first differ, for a failure message; empty when they are the same.
inline QString recordDifference(const QByteArray &actual, const QByteArray &expected, qsizetype recordSize = 160)
{
    if (actual == expected)
        return {};
    const qsizetype records = qMax(actual.size(), expected.size()) / recordSize + 1;
    for (qsizetype k = 0; k < records; ++k) {
        const QByteArray a = actual.mid(k * recordSize, recordSize);
        const QByteArray e = expected.mid(k * recordSize, recordSize);
        if (a != e)
            return QStringLiteral("%1 bytes, %2 expected; record %3 differs:\n  actual   %4\n  expected %5")
                .arg(actual.size())
                .arg(expected.size())
                .arg(k + 1)
                .arg(QString::fromLatin1(a.toHex(' ')), QString::fromLatin1(e.toHex(' ')));
    }
    return QStringLiteral("the files differ");
}

// QCOMPARE for files of records, naming the first record that differs.
#define COMPARE_RECORDS(actual, expected)                                                                       \
    do {                                                                                                       \
        const QString difference = recordDifference(actual, expected);                                        \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                                \
    } while (false)
#define COMPARE_DESCRIPTION_RECORDS(actual, expected)                                                           \
    do {                                                                                                       \
        const QString difference = recordDifference(actual, expected, 80);                                    \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                                \
    } while (false)

// What was read, or a text that says nothing was, for the comparisons.
inline QString orNothing(const std::optional<QString> &text) { return text.value_or(QStringLiteral("(nothing)")); }
