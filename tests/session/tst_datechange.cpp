// A change of date moves the slip: at the next save its rows leave the date
// they were read from and join the rows the new date holds, after them.

#include "SessionScript.h"
#include "SlipFixture.h"
#include "TestSupport.h"

#include "session/SlipSession.h"
#include "slip/SlipLayout.h"
#include "storage/MonthFile.h"

#include <QSignalSpy>
#include <QTest>

using namespace SlipLayout;
using namespace SessionScript;
using SaveOutcome = SlipSession::SaveOutcome;

namespace {

const QDate kFrom(2001, 9, 3);
const QString kSeptember = QStringLiteral("振替伝票データ:2001:振伝2001/09");

// The descriptions of date's rows in the month file, in order.
QStringList descriptionsOf(const TempAppFolder &folder, const QDate &date)
{
    QStringList descriptions;
    for (const SlipRow &row : MonthFile::load(folder.path(), date).rows)
        descriptions << row.description;
    return descriptions;
}

} // namespace

class TestDateChange : public QObject
{
    Q_OBJECT

private slots:
    void theSlipMovesToTheNewDate_data();
    void theSlipMovesToTheNewDate();
    void aSaveOfTheNewDateMeanwhileRefusesTheMove();
    void anOldDateChangedMeanwhileKeepsACopyAndSaysSo();
};

void TestDateChange::theSlipMovesToTheNewDate_data()
{
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QByteArray>("targetHolds"); // records of other dates already in the target's month
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("targetAfter");
    QTest::addColumn<QStringList>("fromAfter");

    const QByteArray targetRow = SlipFixture::simpleRecord("2001/09/10", "there");
    QTest::newRow("onto an empty date of the month")
        << QDate(2001, 9, 10) << QByteArray() << QList<bool>{} << QStringList{"here", "moved"} << QStringList{};
    QTest::newRow("onto a date with rows, added after them")
        << QDate(2001, 9, 10) << targetRow << QList<bool>{true} << QStringList{"there", "here", "moved"}
        << QStringList{};
    QTest::newRow("onto a date with rows, the user says no: nothing moves")
        << QDate(2001, 9, 10) << targetRow << QList<bool>{false} << QStringList{"there"}
        << QStringList{"here", "moved"};
    QTest::newRow("onto another month and year")
        << QDate(2002, 1, 7) << QByteArray() << QList<bool>{} << QStringList{"here", "moved"} << QStringList{};
}

void TestDateChange::theSlipMovesToTheNewDate()
{
    QFETCH(QDate, to);
    QFETCH(QByteArray, targetHolds);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, targetAfter);
    QFETCH(QStringList, fromAfter);
    OpenSession open;
    const QByteArray other = SlipFixture::simpleRecord("2001/09/01", "other day");
    open.folder.writeFile(kSeptember, other + SlipFixture::simpleRecord("2001/09/03", "here") + targetHolds);
    open.session.openDate(kFrom);
    runAll(open.session, {"cell 2 1", "type 500", "return", "cell 2 2", "type 101", "return", "cell 2 3",
                          "type moved", "return", "cell 2 5", "type 401", "return", "cell 2 6", "type 500",
                          "return"});
    open.recorder.answers = answers;

    const bool changed = open.session.changeDate(to);
    QCOMPARE(changed, answers.isEmpty() || answers.first());
    QCOMPARE(open.recorder.questions.size(), answers.size());
    if (changed) {
        QCOMPARE(open.session.checkAndSave(), SaveOutcome::Saved);
        QVERIFY(open.session.isSaved());
        QCOMPARE(open.session.workingDate(), to);
        // On screen: what the new date holds now.
        QCOMPARE(open.session.slip().text(targetAfter.size(), kDescription), targetAfter.last());
    }
    QCOMPARE(descriptionsOf(open.folder, to), targetAfter);
    QCOMPARE(descriptionsOf(open.folder, kFrom), changed ? fromAfter : QStringList{"here"});
    // Other dates keep their records, first, byte for byte.
    QVERIFY(open.folder.readFile(kSeptember).startsWith(other));
}

void TestDateChange::aSaveOfTheNewDateMeanwhileRefusesTheMove()
{
    OpenSession open;
    open.folder.writeFile(kSeptember, SlipFixture::simpleRecord("2001/09/03", "here"));
    open.session.openDate(kFrom);
    QVERIFY(open.session.changeDate(QDate(2001, 9, 10)));
    // Another writer saves the 10th after the change.
    QCOMPARE(saveAsAnotherCopy(open.folder.path(), QDate(2001, 9, 10), keyedRow(1, "700")), SaveOutcome::Saved);
    const QByteArray theirs = open.folder.readFile(kSeptember);

    QSignalSpy messages(&open.session, &SlipSession::messageRaised);
    QCOMPARE(open.session.checkAndSave(), SaveOutcome::NotWritten);
    QCOMPARE(open.folder.readFile(kSeptember), theirs);
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().first().toString().contains(QStringLiteral("2001/09/10")));
    QVERIFY(!open.session.isSaved());
}

void TestDateChange::anOldDateChangedMeanwhileKeepsACopyAndSaysSo()
{
    OpenSession open;
    open.folder.writeFile(kSeptember, SlipFixture::simpleRecord("2001/09/03", "here"));
    open.session.openDate(kFrom);
    QVERIFY(open.session.changeDate(QDate(2001, 9, 10)));
    // Another writer saves the 3rd after this copy read it.
    QCOMPARE(saveAsAnotherCopy(open.folder.path(), kFrom, keyedRow(2, "700")), SaveOutcome::Saved);

    QSignalSpy messages(&open.session, &SlipSession::messageRaised);
    QCOMPARE(open.session.checkAndSave(), SaveOutcome::Saved);
    // Never a loss: the 10th has the slip, the 3rd keeps what the other
    // writer saved, and the user is told to look.
    QCOMPARE(descriptionsOf(open.folder, QDate(2001, 9, 10)), QStringList{"here"});
    QCOMPARE(descriptionsOf(open.folder, kFrom), (QStringList{"here", "売上入金"}));
    const QString told = messages.last().first().toString();
    QVERIFY2(told.contains(QStringLiteral("2001/09/03")) && told.contains(QStringLiteral("2001/09/10")), qPrintable(told));
}

QTEST_GUILESS_MAIN(TestDateChange)
#include "tst_datechange.moc"
