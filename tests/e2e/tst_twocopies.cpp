// Two people on one application folder, and a copy killed while keying or
// ended by a logout, end to end. The first person's copy runs on an X server
// of its own (as on another desk), with a home of its own; the second
// person's runs on the test's display, where the test reads its messages.
// The files on disk are compared record by record with what each step must
// leave.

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

const QString kMoment = QStringLiteral("2001-09-03T09:05:07");
// A row of amount from 現金 to 売上高, described "sale", and its keys.
QByteArray cashSale(const QByteArray &amount) { return CashSaleRow::record(amount); }
void keyCashSale(const QString &amount) { CashSaleRow::key(amount); }

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPersonSavesARowAndKeysAnother();
    void secondPersonIsToldWhoHasTheFolderAndOpensItReadOnly();
    void readOnlyCopyWritesNothing();
    void firstPersonsSaveKeepsEveryRow();
    void aSecondStartOnTheSameDesktopBringsTheRunningCopyForward();
    void aCopyKilledWhileKeyingOffersTheSlipBackAtTheNextStart();
    void aCopyEndedByALogoutGivesUpTheFolderAndOffersTheSlipBack();

private:
    QString app(const QString &relative) const { return m_session.app(relative); }
    QString picture(const QString &name) const { return m_session.picture(name); }
    QByteArray monthFile() const { return fileBytes(app(QStringLiteral("振替伝票データ/2001/振伝2001:09"))); }

    ProgramSession m_session;
    XServer m_otherDesk{QSize(1280, 1024)};
    QString m_otherHome;
    Run m_first;
    quint64 m_firstWindow = 0;
    Run m_second;
    quint64 m_secondWindow = 0;
};

void TestTwoCopies::initTestCase()
{
    QVERIFY(m_session.prepare(QStringLiteral("twocopies")));
    QString error;
    QVERIFY2(m_otherDesk.start(&error), qPrintable(error));
    m_otherHome = m_session.home() + QStringLiteral("-first");
    QVERIFY(QDir().mkpath(m_otherHome));
}

void TestTwoCopies::init()
{
    if (m_session.broken())
        QSKIP("an earlier step failed");
}

void TestTwoCopies::cleanup() { m_session.afterStep(); }

void TestTwoCopies::firstPersonSavesARowAndKeysAnother()
{
    OnDisplay desk(m_otherDesk.display());
    QString error;
    QVERIFY2(m_first.start(m_session.appFolder(), m_otherHome, kMoment, &error), qPrintable(error));
    QVERIFY2(confirmCalendar(0), "the first copy's calendar did not come or close");
    const std::optional<Window> main = waitForWindow(QStringLiteral("^振替伝票$"), 20000);
    QVERIFY(main);
    m_firstWindow = main->id;
    focus(m_firstWindow);
    keyCashSale(QStringLiteral("1000"));
    key(QStringLiteral("ctrl+s"));
    QVERIFY(screenshot(m_firstWindow, picture(QStringLiteral("00-first-copy-saved"))));
    QVERIFY2(waitUntil([this] { return monthFile() == cashSale("1,000"); }, 20000),
             qPrintable(recordDifference(monthFile(), cashSale("1,000"))));
    // A second row, not saved yet.
    keyCashSale(QStringLiteral("2000"));
    QVERIFY(QFile::exists(app(QStringLiteral(".ledgerpine.lock"))));
}

void TestTwoCopies::secondPersonIsToldWhoHasTheFolderAndOpensItReadOnly()
{
    const QString secondHome = m_session.home();
    QString error;
    QVERIFY2(m_second.start(m_session.appFolder(), secondHome, QStringLiteral("2001-09-03T10:00:00"), &error),
             qPrintable(error));
    const std::optional<QString> told = takeMessage(0, picture(QStringLiteral("01-folder-in-use")));
    QVERIFY2(told, "the second copy said nothing");
    QVERIFY2(told->contains(QStringLiteral("2001/09/03 09:05 から")) && told->contains(QStringLiteral("使っています"))
                 && told->contains(QStringLiteral("読み取り専用で開く")),
             qPrintable(*told));
    // Return took the offered answer: read-only.
    QVERIFY2(confirmCalendar(0), "the read-only copy's calendar did not come or close");
    const std::optional<Window> main = waitForWindow(QStringLiteral("^読み取り専用"), 20000);
    QVERIFY2(main, "no read-only main window");
    m_secondWindow = main->id;
    QVERIFY(screenshot(m_secondWindow, picture(QStringLiteral("02-read-only"))));
}

void TestTwoCopies::readOnlyCopyWritesNothing()
{
    const QByteArray before = monthFile();
    focus(m_secondWindow);
    keyCashSale(QStringLiteral("999"));
    key(QStringLiteral("ctrl+s"));
    QTest::qWait(1000);
    // Quitting asks nothing: there is nothing of this copy's to save.
    key(QStringLiteral("ctrl+q"));
    QVERIFY2(m_second.waitForExit(20000), "the read-only copy did not quit");
    COMPARE_RECORDS(monthFile(), before);
    // The writer's lock and its recovery file are still there.
    QVERIFY(QFile::exists(app(QStringLiteral(".ledgerpine.lock"))));
    QVERIFY(QFile::exists(app(QStringLiteral(".ledgerpine.recovery"))));
}

void TestTwoCopies::firstPersonsSaveKeepsEveryRow()
{
    OnDisplay desk(m_otherDesk.display());
    focus(m_firstWindow);
    key(QStringLiteral("ctrl+s"));
    const QByteArray both = cashSale("1,000") + cashSale("2,000");
    QVERIFY2(waitUntil([&] { return monthFile() == both; }, 20000), qPrintable(recordDifference(monthFile(), both)));
    QVERIFY(!QFile::exists(app(QStringLiteral(".ledgerpine.recovery"))));
    key(QStringLiteral("ctrl+q"));
    QVERIFY2(m_first.waitForExit(20000), "the first copy did not quit");
    QVERIFY2(!QFile::exists(app(QStringLiteral(".ledgerpine.lock"))), "the lock outlived its copy");
}

void TestTwoCopies::aSecondStartOnTheSameDesktopBringsTheRunningCopyForward()
{
    QString error;
    QVERIFY2(m_session.startAndChooseDate(kMoment, 0, &error), qPrintable(error));
    Run again;
    QVERIFY2(again.start(m_session.appFolder(), m_session.home(), kMoment, &error), qPrintable(error));
    QVERIFY2(again.waitForExit(20000), "the second start on the same desktop kept running");
    QCOMPARE(again.exitCode(), 0);
    QCOMPARE(visibleProgramWindows().size(), 1);
}

void TestTwoCopies::aCopyKilledWhileKeyingOffersTheSlipBackAtTheNextStart()
{
    m_session.main().focus();
    // The slip holds both saved rows; a third is keyed below them (the
    // first Down makes the first cell current, two more reach row 3).
    keyTimes(QStringLiteral("Down"), 3);
    keyCashSale(QStringLiteral("3000"));
    QVERIFY2(waitUntil([this] { return QFile::exists(app(QStringLiteral(".ledgerpine.recovery"))); }, 10000),
             "no recovery file while keying");
    m_session.run().kill();
    const QByteArray saved = cashSale("1,000") + cashSale("2,000");
    COMPARE_RECORDS(monthFile(), saved);

    Run next;
    QString error;
    QVERIFY2(next.start(m_session.appFolder(), m_session.home(), QStringLiteral("2001-09-03T11:00:00"), &error),
             qPrintable(error));
    const std::optional<QString> lockLeft = takeMessage(0, picture(QStringLiteral("03-lock-left-behind")));
    QVERIFY2(lockLeft && lockLeft->contains(QStringLiteral("もう動いていません")), qPrintable(orNothing(lockLeft)));
    const std::optional<QString> offer = takeMessage(0, picture(QStringLiteral("04-slip-offered-back")));
    QVERIFY2(offer && offer->contains(QStringLiteral("2001/09/03 の伝票（3 行")), qPrintable(orNothing(offer)));
    const std::optional<Window> main = waitForWindow(QStringLiteral("^振替伝票\\*$"), 20000);
    QVERIFY2(main, "the main window did not come back");
    QVERIFY(screenshot(main->id, picture(QStringLiteral("05-slip-back"))));
    focus(main->id);
    key(QStringLiteral("ctrl+s"));
    const QByteArray all = saved + cashSale("3,000");
    QVERIFY2(waitUntil([&] { return monthFile() == all; }, 20000), qPrintable(recordDifference(monthFile(), all)));
    key(QStringLiteral("ctrl+q"));
    QVERIFY2(next.waitForExit(20000), "the program did not quit");
    QVERIFY(!QFile::exists(app(QStringLiteral(".ledgerpine.recovery"))));
}

void TestTwoCopies::aCopyEndedByALogoutGivesUpTheFolderAndOffersTheSlipBack()
{
    // The 4th, empty: a row keyed and stored, not saved.
    Run run;
    QString error;
    QVERIFY2(run.start(m_session.appFolder(), m_session.home(), QStringLiteral("2001-09-03T12:00:00"), &error),
             qPrintable(error));
    QVERIFY2(confirmCalendar(1), "the calendar did not come or close");
    const std::optional<Window> main = waitForWindow(QStringLiteral("^振替伝票$"), 20000);
    QVERIFY(main);
    focus(main->id);
    const QByteArray saved = monthFile();
    keyCashSale(QStringLiteral("4000"));
    QVERIFY2(waitUntil([this] { return QFile::exists(app(QStringLiteral(".ledgerpine.recovery"))); }, 10000),
             "no recovery file while keying");

    // A desktop ends its programs with SIGTERM at logout and shutdown.
    run.askToEnd();
    QVERIFY2(run.waitForExit(20000), "SIGTERM did not end the program");
    QCOMPARE(run.exitStatus(), QProcess::CrashExit); // ended by the signal, as its sender expects
    QVERIFY2(!QFile::exists(app(QStringLiteral(".ledgerpine.lock"))), "the lock outlived the logout");
    QVERIFY(QFile::exists(app(QStringLiteral(".ledgerpine.recovery"))));
    COMPARE_RECORDS(monthFile(), saved);

    // The next start asks nothing about an interrupted run, and offers the
    // slip back.
    Run next;
    QVERIFY2(next.start(m_session.appFolder(), m_session.home(), QStringLiteral("2001-09-03T13:00:00"), &error),
             qPrintable(error));
    const std::optional<QString> offer = takeMessage(0, picture(QStringLiteral("06-slip-offered-back-after-logout")));
    QVERIFY2(offer && offer->contains(QStringLiteral("2001/09/04 の伝票（1 行")), qPrintable(orNothing(offer)));
    const std::optional<Window> back = waitForWindow(QStringLiteral("^振替伝票\\*$"), 20000);
    QVERIFY2(back, "the main window did not come back");
    focus(back->id);
    key(QStringLiteral("ctrl+s"));
    QVERIFY2(waitUntil([&] { return monthFile().size() == saved.size() + 160; }, 20000),
             qPrintable(recordDifference(monthFile(), saved)));
    key(QStringLiteral("ctrl+q"));
    QVERIFY2(next.waitForExit(20000), "the program did not quit");
    QVERIFY(!QFile::exists(app(QStringLiteral(".ledgerpine.recovery"))));
}

REAL_PROGRAM_TEST_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"
