// A clock set back, end to end: the history already keeps twenty states of
// the month, kept in 2026; the program runs with its clock in 2001 (--now)
// and saves twice. The two states kept first go, the two kept last stay,
// though their times are the oldest of all.

#include "CashSaleRow.h"
#include "EndToEndChecks.h"
#include "ProgramSession.h"
#include "RealProgram.h"
#include "RealProgramMain.h"
#include "SlipFixture.h"
#include "SlipWindowOnScreen.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace RealProgram;

namespace {

QByteArray cashSale(const QByteArray &amount) { return CashSaleRow::record(amount); }

// The name of the number-th state kept, at moment.
QString keptName(int number, const QString &moment)
{
    return QStringLiteral("振伝2001:09 #%1 %2").arg(number, 6, 10, QLatin1Char('0')).arg(moment);
}

} // namespace

class TestClockBack : public QObject
{
    Q_OBJECT

private slots:
    void savesWithTheClockSetBackPruneTheStatesKeptFirst();
};

void TestClockBack::savesWithTheClockSetBackPruneTheStatesKeptFirst()
{
    ProgramSession session;
    QVERIFY(session.prepare(QStringLiteral("clockback")));
    const QString history = session.app(QStringLiteral("振替伝票履歴/2001"));
    QVERIFY(QDir().mkpath(history));
    for (int number = 1; number <= 20; ++number) {
        QFile kept(history + QLatin1Char('/') + keptName(number, QStringLiteral("20261213-1000%1").arg(number, 2, 10, QLatin1Char('0'))));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write(cashSale(QByteArray::number(number)));
    }
    QVERIFY(QDir().mkpath(session.app(QStringLiteral("振替伝票データ/2001"))));
    QFile month(session.app(QStringLiteral("振替伝票データ/2001/振伝2001:09")));
    QVERIFY(month.open(QIODevice::WriteOnly));
    month.write(cashSale("1,000"));
    month.close();

    QString error;
    QVERIFY2(session.startAndChooseDate(QStringLiteral("2001-09-03T09:05:07"), 0, &error), qPrintable(error));
    // Two changes, each saved: a row keyed below the others.
    session.main().focus();
    keyTimes(QStringLiteral("Down"), 2);
    QByteArray saved = cashSale("1,000");
    for (const QString &amount : {QStringLiteral("2000"), QStringLiteral("3000")}) {
        CashSaleRow::key(amount);
        key(QStringLiteral("ctrl+s"));
        saved += cashSale(QLocale(QLocale::English).toString(amount.toInt()).toLatin1());
        const QString monthFile = session.app(QStringLiteral("振替伝票データ/2001/振伝2001:09"));
        QVERIFY2(waitUntil([&] { return fileBytes(monthFile) == saved; }, 20000),
                 qPrintable(recordDifference(fileBytes(monthFile), saved)));
        // The window finishes the save (its cover goes) before the next keys.
        QTest::qWait(500);
    }
    key(QStringLiteral("ctrl+q"));
    QVERIFY(session.run().waitForExit(20000));

    QStringList expected;
    for (int number = 3; number <= 20; ++number)
        expected << keptName(number, QStringLiteral("20261213-1000%1").arg(number, 2, 10, QLatin1Char('0')));
    expected << keptName(21, QStringLiteral("20010903-090507")) << keptName(22, QStringLiteral("20010903-090507"));
    expected.sort();
    QCOMPARE(QDir(history).entryList(QDir::Files, QDir::Name), expected);
    // The states kept last hold what the month held before each save.
    QCOMPARE(fileBytes(history + QLatin1Char('/') + keptName(21, QStringLiteral("20010903-090507"))), cashSale("1,000"));
    QCOMPARE(fileBytes(history + QLatin1Char('/') + keptName(22, QStringLiteral("20010903-090507"))),
             cashSale("1,000") + cashSale("2,000"));
}

REAL_PROGRAM_TEST_MAIN(TestClockBack)
#include "tst_clockback.moc"
