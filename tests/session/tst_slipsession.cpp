/*
 * Drives SlipSession through script steps and direct calls against a temporary app folder. Each
 * test then checks that the totals, the slip check, the saved state and the month file agree. A
 * session is built on a TempAppFolder, either directly or through OpenSession, alongside a
 * MessageRecorder that collects the session's questions and supplies its answers. openDate loads
 * the month file and takes in a waiting output slip for the date, run and runAll apply edits, and
 * checkAndSave writes back. QSignalSpy watches the savedChanged, cellEdited, refused and
 * messageRaised signals.
 */
#include "SessionScript.h"
#include "SlipFixture.h"
#include "TestSupport.h"

#include "platform/Clock.h"
#include "session/SlipSession.h"
#include "slip/SlipLayout.h"
#include "storage/MonthFile.h"
#include "storage/SettingsFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace SlipLayout;
using SaveOutcome = SlipSession::SaveOutcome;
using namespace SessionScript;

namespace {

const QDate kDate(2001, 9, 3);

} // namespace

class TestSlipSession : public QObject
{
    Q_OBJECT

private slots:
    void totalsCheckAndFileAgreeAfterEverySequence_data();
    void totalsCheckAndFileAgreeAfterEverySequence();
    void anOutputSlipComesAfterTheSavedRowsAndLeavesWithTheSave();
    void anOutputSlipThatCannotBeMovedNeverBlocksTheSaveNorComesTwice();
    void anOutputFolderThatCannotBeReadIsToldOnce();
    void savedStateFollowsUndoBackToTheSave();
    void aPickAsksForTheKeyedCellToBeShown();
    void anUnknownAccountNumberChangesNothing();
    void aDamagedMonthIsOfferedAsideAsSoonAsItIsOpened_data();
    void aDamagedMonthIsOfferedAsideAsSoonAsItIsOpened();
    void aNumberTypedOverAnAccountTakesThatAccount_data();
    void aNumberTypedOverAnAccountTakesThatAccount();
    void aSaveNeverWritesOverRowsAnotherWriterSavedMeanwhile_data();
    void aSaveNeverWritesOverRowsAnotherWriterSavedMeanwhile();
};

// Each row is a step list with the debit and credit totals expected after it, the text of row 1's
// debit amount cell, and the outcome of the last save step; the cell text is always padded to 13
// characters, so 1000 reads as eight spaces then 1,000.
void TestSlipSession::totalsCheckAndFileAgreeAfterEverySequence_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<qint64>("debit");
    QTest::addColumn<qint64>("credit");
    QTest::addColumn<QString>("debitCell"); // row 1's debit amount as the slip holds it
    QTest::addColumn<int>("lastSave");      // SaveOutcome of the last "save" step

    // The stored 1000 goes through undo and redo and must still be 1000 in both the cell and the
    // debit total. The save is refused because credit is 0, and Escape with no cell open changes
    // nothing.
    QTest::newRow("a stored amount undone, redone, a refused save, Escape with no cell: the cell and the totals agree")
        << (QStringList{"cell 1 1", "type 1000", "return", "cell 1 2", "undo", "redo", "save", "escape"})
        << qint64(1000) << qint64(0) << QStringLiteral("        1,000") << int(SaveOutcome::Refused);
    // The same row is completed with account 101, a description picked by typing 1, and account
    // 401. After the space step in column 6 the credit total reads 1000, so the totals balance and
    // the save goes through.
    QTest::newRow("the same, then the row completed and saved")
        << (QStringList{"cell 1 1", "type 1000", "return", "cell 1 2", "undo", "redo", "save", "escape"}
            + QStringList{"cell 1 2", "type 101", "return", "cell 1 3", "type 1", "return", "cell 1 5",
                          "type 401", "return", "cell 1 6", "space", "save"})
        << qint64(1000) << qint64(1000) << QStringLiteral("        1,000") << int(SaveOutcome::Saved);
    // Row 2 is left empty between a full row and a debit-only row 3, giving debit 1000+500=1500
    // against credit 1000; the check calls it unbalanced, just as the totals do.
    QTest::newRow("an empty row before a one-sided one: the totals count it as the check does")
        << (keyedRow(1, "1000")
            + QStringList{"cell 3 1", "type 500", "return", "account 現金 101", "cell 3 3", "type 1", "return",
                          "save"})
        << qint64(1500) << qint64(1000) << QStringLiteral("        1,000") << int(SaveOutcome::Refused);
    // The full-width digits ４８６００ count as 48600 on both sides and are stored as 48,600.
    QTest::newRow("full-width digits from an input method are the amount they show")
        << (keyedRow(1, "４８６００") + QStringList{"save"}) << qint64(48600) << qint64(48600)
        << QStringLiteral("       48,600") << int(SaveOutcome::Saved);
    QTest::newRow("a full-width account number takes its account")
        << (QStringList{"cell 1 1", "type 2000", "return", "cell 1 2", "type １０１", "return", "cell 1 3", "type 1",
                        "return", "cell 1 5", "type ４０１", "return", "cell 1 6", "space", "save"})
        << qint64(2000) << qint64(2000) << QStringLiteral("        2,000") << int(SaveOutcome::Saved);
    // The full-width minus and comma give -1200 on each side, so a negative amount still balances
    // and saves.
    QTest::newRow("full-width commas and a minus sign")
        << (keyedRow(1, "－１，２００") + QStringList{"save"}) << qint64(-1200) << qint64(-1200)
        << QStringLiteral("       -1,200") << int(SaveOutcome::Saved);
    // Leaving a cell by a click, with no Return, still stores the typed 300, so each side counts
    // 300 and the save goes through.
    QTest::newRow("an amount left by a click is stored as typed, and counts while typed")
        << (QStringList{"cell 1 1", "type 300", "cell 1 6", "type 300", "cell 1 2", "account 現金 101", "cell 1 3",
                        "description 売上入金", "cell 1 5", "account 売上 401", "save"})
        << qint64(300) << qint64(300) << QStringLiteral("          300") << int(SaveOutcome::Saved);
    // Escape clears both stored amounts, and the totals drop to 0. The save is still refused,
    // though not as unbalanced, since 0 equals 0.
    QTest::newRow("Escape on a stored amount takes it out of the totals")
        << (keyedRow(1, "1000") + QStringList{"cell 1 1", "escape", "cell 1 6", "escape", "save"}) << qint64(0)
        << qint64(0) << QString() << int(SaveOutcome::Refused);
    // Delete and then undo bring both rows back, so each side holds 700+50=750.
    QTest::newRow("a row deleted and the deletion undone")
        << (keyedRow(1, "700") + keyedRow(2, "50") + QStringList{"cell 1 1", "delete", "undo", "save"})
        << qint64(750) << qint64(750) << QStringLiteral("          700") << int(SaveOutcome::Saved);
}

// Runs the steps, keeping the outcome of the last step that returned one. It then checks that the
// check reports Unbalanced exactly when the totals differ. After a Saved outcome, the month file
// must hold the slip's described rows in order; after a refusal, it must hold nothing.
void TestSlipSession::totalsCheckAndFileAgreeAfterEverySequence()
{
    QFETCH(QStringList, steps);
    QFETCH(qint64, debit);
    QFETCH(qint64, credit);
    QFETCH(QString, debitCell);
    QFETCH(int, lastSave);

    OpenSession open;
    SlipSession &session = open.session;
    const TempAppFolder &folder = open.folder;
    session.openDate(kDate);
    std::optional<SaveOutcome> saved;
    // run returns an outcome only for a save step; other steps return nothing and leave saved as
    // it was.
    for (const QString &step : steps)
        if (const auto outcome = run(session, step))
            saved = outcome;

    QCOMPARE(session.slip().text(1, kDebitAmount), debitCell);
    QCOMPARE(session.totals().debit.yen(), debit);
    QCOMPARE(session.totals().credit.yen(), credit);
    // The check sees the slip as the totals do: equal totals never meet an
    // unbalanced refusal, nor unequal ones a balanced slip.
    const bool unbalanced = SlipCheck::check(session.slip()).kind == SlipCheck::FaultKind::Unbalanced;
    QCOMPARE(unbalanced, debit != credit);
    QVERIFY(saved.has_value());
    QCOMPARE(int(*saved), lastSave);

    // What a save reports is what the month file holds.
    const MonthFile::LoadResult file = MonthFile::load(folder.path(), kDate);
    if (lastSave == int(SaveOutcome::Saved)) {
        QVERIFY(session.isSaved());
        // Rows with a blank description are left out, because the month file is expected to hold
        // only described rows.
        QList<SlipRow> kept;
        for (int row = 1; row <= kRows; ++row)
            if (!isBlank(session.slip().text(row, kDescription)))
                kept.append(session.slip().row(row));
        QCOMPARE(file.rows, kept);
    } else {
        QVERIFY(!session.isSaved());
        // No save ever succeeded in these sequences, so the month file has no rows at all.
        QVERIFY(file.rows.isEmpty());
    }
}

// The month file's record comes first on the slip and the output slip's record after it. The
// imported row leaves the slip unsaved as soon as it is opened, and the save that writes it
// removes the output slip from its folder.
void TestSlipSession::anOutputSlipComesAfterTheSavedRowsAndLeavesWithTheSave()
{
    TempAppFolder folder;
    MessageRecorder recorder;
    folder.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"),
                     SlipFixture::simpleRecord("2001/09/03", "\x93\xfc\x8b\xe0"));
    folder.writeFile(QStringLiteral("出力された振替伝票:振替伝票2001/09/03"),
                     SlipFixture::simpleRecord("2001/09/03", "\x8e\x78\x95\xa5"));
    SlipSession session(folder.path());
    session.openDate(kDate);
    QCOMPARE(session.slip().text(1, kDescription), QStringLiteral("入金"));
    QCOMPARE(session.slip().text(2, kDescription), QStringLiteral("支払"));
    QCOMPARE(session.totals().debit, Amount(2000));
    // The imported row is not in the month file yet.
    QVERIFY(!session.isSaved());
    QCOMPARE(session.checkAndSave(), SaveOutcome::Saved);
    QVERIFY(session.isSaved());
    QVERIFY(!folder.exists(QStringLiteral("出力された振替伝票:振替伝票2001/09/03")));
}

void TestSlipSession::anOutputSlipThatCannotBeMovedNeverBlocksTheSaveNorComesTwice()
{
    TempAppFolder folder;
    MessageRecorder recorder;
    // The clock names the file in the done folder: "-3/957R" for 3rd, 09:05:07.
    Clock::setFixed(QDateTime(kDate, QTime(9, 5, 7)));
    // The guard clears the fixed clock when the test leaves, even when a failed QCOMPARE returns
    // early, so later tests see the real clock.
    const auto realClock = qScopeGuard([] { Clock::setFixed({}); });
    const QString output = QStringLiteral("出力された振替伝票:振替伝票2001/09/03");
    folder.writeFile(output, SlipFixture::simpleRecord("2001/09/03", "\x8e\x78\x95\xa5"));
    SlipSession session(folder.path());
    session.openDate(kDate);
    QCOMPARE(session.slip().text(1, kDescription), QStringLiteral("支払"));
    // Something already holds the name the file would take in the done
    // folder: the move fails, as in a folder that cannot be written.
    const QString blocker = QStringLiteral("出力された振替伝票（済）:振替伝票2001/09/03-3/957R");
    folder.writeFile(blocker, "someone else's");

    QSignalSpy messages(&session, &SlipSession::messageRaised);
    // The save still succeeds and writes the one row. The output file stays where it was, and a
    // single message says it will not be taken in twice.
    QCOMPARE(session.checkAndSave(), SaveOutcome::Saved);
    QCOMPARE(MonthFile::load(folder.path(), kDate).rows.size(), 1);
    QVERIFY(folder.exists(output));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().first().toString().contains(QStringLiteral("二度は取り込みません")),
             qPrintable(messages.first().first().toString()));

    // Opened again: the saved row once, the file not taken a second time.
    session.openDate(kDate);
    QCOMPARE(session.slip().text(1, kDescription), QStringLiteral("支払"));
    QCOMPARE(session.slip().text(2, kDescription), QString());
    QVERIFY(session.isSaved());
    QVERIFY(folder.exists(output));

    // Once the way is free, the next opening (a minute on) moves it.
    QFile::remove(folder.diskPath(blocker));
    // With the clock a minute on, the done-folder name follows the new time, and the move on this
    // opening goes through.
    Clock::setFixed(QDateTime(kDate, QTime(9, 6, 7)));
    session.openDate(kDate);
    // The move happens during opening, yet row 2 stays empty: the file that was already imported
    // is moved but not loaded again.
    QCOMPARE(session.slip().text(2, kDescription), QString());
    QVERIFY(!folder.exists(output));
    QVERIFY(folder.exists(QStringLiteral("出力された振替伝票（済）:振替伝票2001/09/03-3/967R")));
    // No marker file is left in the app folder once the output slip has been moved.
    QVERIFY(!QFile::exists(folder.path() + QStringLiteral("/.ledgerpine.imported")));
}

// A plain file stands where the output folder should be. The first opening raises one message
// saying it cannot be read, and opening the next day raises no second one.
void TestSlipSession::anOutputFolderThatCannotBeReadIsToldOnce()
{
    TempAppFolder folder;
    MessageRecorder recorder;
    // Not a folder at all: nothing in it can be read.
    folder.writeFile(QStringLiteral("出力された振替伝票"), "not a folder");
    SlipSession session(folder.path());
    QSignalSpy messages(&session, &SlipSession::messageRaised);
    session.openDate(kDate);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().first().toString().contains(QStringLiteral("「出力された振替伝票」を読めません")),
             qPrintable(messages.first().first().toString()));
    session.openDate(kDate.addDays(1));
    QCOMPARE(messages.size(), 1);
}

// After a save, typing makes the slip unsaved, undo brings it back to saved, and redo makes it
// unsaved again. After a date change, undo brings back the file's rows, yet they still count as
// unsaved, so the saved state also depends on the working date.
void TestSlipSession::savedStateFollowsUndoBackToTheSave()
{
    OpenSession open;
    SlipSession &session = open.session;
    session.openDate(kDate);
    QSignalSpy savedSignals(&session, &SlipSession::savedChanged);
    for (const QString &step : keyedRow(1, "1000"))
        run(session, step);
    QVERIFY(!session.isSaved());
    QCOMPARE(session.checkAndSave(), SaveOutcome::Saved);
    QVERIFY(session.isSaved());

    run(session, "cell 1 4");
    run(session, "type A");
    QVERIFY(!session.isSaved()); // typing is a change not yet saved
    run(session, "return");
    QVERIFY(!session.isSaved());
    run(session, "undo");
    QVERIFY(session.isSaved()); // back at the state in the file
    run(session, "redo");
    QVERIFY(!session.isSaved());

    session.changeDate(QDate(2001, 9, 4));
    run(session, "undo");
    QVERIFY(!session.isSaved()); // the rows are the file's, but under another date
    // The last announcement carried false, so a window following savedChanged alone agrees with
    // isSaved.
    QCOMPARE(savedSignals.last().first().toBool(), false);
    // The announcements are: unsaved after keying the row, saved, unsaved on typing, saved on undo
    // and unsaved on redo; Return and the date change add none of their own, so there are at least
    // five.
    QVERIFY(savedSignals.count() >= 5);
}

// Each pick on row 120 emits cellEdited once with that row and the picked column, letting a window
// bring the keyed cell into view, whatever part of the slip it shows.
void TestSlipSession::aPickAsksForTheKeyedCellToBeShown()
{
    TempAppFolder folder;
    MessageRecorder recorder;
    SlipSession session(folder.path());
    session.openDate(kDate);
    session.setCurrentCell(120, kCreditTitle);
    QSignalSpy edited(&session, &SlipSession::cellEdited);
    QVERIFY(session.pickAccount(SlipFixture::kSales, QStringLiteral("401")));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().at(0).toInt(), 120);
    QCOMPARE(edited.first().at(1).toInt(), kCreditTitle);
    session.setCurrentCell(120, kDescription);
    QVERIFY(session.pickDescription(QStringLiteral("売上入金")));
    QCOMPARE(edited.count(), 2);
    QCOMPARE(edited.last().at(1).toInt(), kDescription);
}

// 999 names no account, so confirmTyping returns false, refused fires once, and both the title and
// number cells stay empty.
void TestSlipSession::anUnknownAccountNumberChangesNothing()
{
    OpenSession open;
    SlipSession &session = open.session;
    session.openDate(kDate);
    QSignalSpy refusals(&session, &SlipSession::refused);
    run(session, "cell 1 2");
    run(session, "type 999");
    QVERIFY(!session.confirmTyping());
    QCOMPARE(refusals.count(), 1);
    QCOMPARE(session.slip().text(1, kDebitTitle), QString());
    QCOMPARE(session.slip().text(1, kDebitNumber), QString());
}

void TestSlipSession::aDamagedMonthIsOfferedAsideAsSoonAsItIsOpened_data()
{
    QTest::addColumn<bool>("setAside");
    QTest::newRow("yes: the readable records make the new file, the damaged one is kept aside") << true;
    QTest::newRow("no: the file stays as it is") << false;
}

// The month file holds two whole records and a third cut to 70 bytes. Opening asks exactly one
// question, and with either answer the slip loads only the working date's record and counts as
// saved. Yes rewrites the file from the two whole records and keeps the damaged bytes in a file of
// the year folder matching the pattern; no leaves the file as it was.
void TestSlipSession::aDamagedMonthIsOfferedAsideAsSoonAsItIsOpened()
{
    QFETCH(bool, setAside);
    OpenSession open;
    const QString monthFile = QStringLiteral("振替伝票データ:2001:振伝2001/09");
    const QByteArray good = SlipFixture::simpleRecord("2001/09/01", "kept") + SlipFixture::simpleRecord("2001/09/03", "mine");
    const QByteArray damaged = good + SlipFixture::simpleRecord("2001/09/02", "cut").left(70);
    open.folder.writeFile(monthFile, damaged);
    // The recorder answers the single question with setAside.
    open.recorder.answers = {setAside};

    open.session.openDate(kDate);
    QCOMPARE(open.recorder.questions.size(), 1);
    QVERIFY(open.recorder.questions.first().contains(QStringLiteral("別の名前で残し")));
    QCOMPARE(open.session.slip().text(1, kDescription), QStringLiteral("mine"));
    QVERIFY(open.session.isSaved());
    const QDir year(open.folder.diskPath(QStringLiteral("振替伝票データ:2001")));
    const QStringList aside = year.entryList({QStringLiteral("*破損*")}, QDir::Files);
    if (setAside) {
        QCOMPARE(open.folder.readFile(monthFile), good);
        QCOMPARE(aside.size(), 1);
        QFile kept(year.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
    } else {
        QCOMPARE(open.folder.readFile(monthFile), damaged);
        QVERIFY(aside.isEmpty());
    }
    // Leaving the date untouched asks nothing more and writes nothing.
    QCOMPARE(open.session.checkAndSave(), SaveOutcome::Saved);
    QCOMPARE(open.recorder.questions.size(), 1);
}

void TestSlipSession::aNumberTypedOverAnAccountTakesThatAccount_data()
{
    QTest::addColumn<QString>("typing"); // what the field holds: the title it was loaded with, then the keys
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("number");

    // Digits after the loaded title are read as an account number and replace both the title and
    // the number.
    QTest::newRow("401 typed after 現金") << QStringLiteral("現金401") << true << QStringLiteral("売上") << QStringLiteral("401");
    QTest::newRow("full-width ４０１ typed after 現金") << QStringLiteral("現金４０１") << true << QStringLiteral("売上")
                                                   << QStringLiteral("401");
    QTest::newRow("the title selected and 401 typed over it") << QStringLiteral("401") << true << QStringLiteral("売上")
                                                             << QStringLiteral("401");
    // An unknown number is refused with one beep, and the earlier account stays in both cells.
    QTest::newRow("an unknown 999 typed after 現金: beeps, 現金 stays") << QStringLiteral("現金999") << false
                                                                  << QStringLiteral("現金") << QStringLiteral("101");
    // Text equal to the loaded title keeps the account, and confirmTyping still returns true with
    // no refusal.
    QTest::newRow("the title left as it was") << QStringLiteral("現金") << true << QStringLiteral("現金") << QStringLiteral("101");
}

// Sets row 1's debit account to 101 through the script, reopens the cell, puts the whole field
// text in with setTyping, and confirms it.
void TestSlipSession::aNumberTypedOverAnAccountTakesThatAccount()
{
    QFETCH(QString, typing);
    QFETCH(bool, taken);
    QFETCH(QString, title);
    QFETCH(QString, number);
    OpenSession open;
    SlipSession &session = open.session;
    session.openDate(kDate);
    run(session, "cell 1 2");
    run(session, "type 101");
    run(session, "return");
    QCOMPARE(session.slip().text(1, kDebitTitle), QStringLiteral("現金"));
    run(session, "cell 1 2");
    QSignalSpy refusals(&session, &SlipSession::refused);
    session.setTyping(typing);
    QCOMPARE(session.confirmTyping(), taken);
    QCOMPARE(refusals.count(), taken ? 0 : 1);
    QCOMPARE(session.slip().text(1, kDebitTitle), title);
    QCOMPARE(session.slip().text(1, kDebitNumber), number);
}

void TestSlipSession::aSaveNeverWritesOverRowsAnotherWriterSavedMeanwhile_data()
{
    // What another writer does to the month file after this copy's first save.
    QTest::addColumn<QByteArray>("appended"); // a record added behind the file's records
    QTest::addColumn<bool>("replaced");       // the file replaced by the appended record alone
    QTest::addColumn<bool>("saved");

    // A record of the same date added behind the file means it holds rows this copy never loaded,
    // so the second save is refused.
    QTest::newRow("another copy saved the same date: refused, nothing written")
        << SlipFixture::simpleRecord("2001/09/03", "theirs") << false << false;
    // The file replaced by one record of another day has lost the rows this copy saved, so the
    // save is refused.
    QTest::newRow("the file put back from elsewhere without the date's rows: refused")
        << SlipFixture::simpleRecord("2001/09/01", "old") << true << false;
    // A record of another day is kept: the rewritten file lists it first, then this date's three
    // rows.
    QTest::newRow("another copy saved another date of the month: saved, its row kept")
        << SlipFixture::simpleRecord("2001/09/04", "theirs") << false << true;
    QTest::newRow("nobody else wrote: this copy saves twice") << QByteArray() << false << true;
}

// Loads one stored row, keys row 2 and saves, keys row 3, and then lets the data row change the
// file before the second save. A refused save must leave the file's bytes unchanged, raise a
// message naming the date, and leave the slip unsaved. A successful save must hold the original
// row, both keyed rows, and any record of another day.
void TestSlipSession::aSaveNeverWritesOverRowsAnotherWriterSavedMeanwhile()
{
    QFETCH(QByteArray, appended);
    QFETCH(bool, replaced);
    QFETCH(bool, saved);
    const QString month = QStringLiteral("振替伝票データ:2001:振伝2001/09");
    OpenSession open;
    SlipSession &session = open.session;
    const TempAppFolder &folder = open.folder;
    folder.writeFile(month, SlipFixture::simpleRecord("2001/09/03", "mine"));
    QSignalSpy messages(&session, &SlipSession::messageRaised);
    session.openDate(kDate);
    for (const QString &step : keyedRow(2, "500"))
        run(session, step);
    QCOMPARE(session.checkAndSave(), SaveOutcome::Saved);
    for (const QString &step : keyedRow(3, "700"))
        run(session, step);

    // An empty appended value stands for no other writer. replaced drops the file's bytes before
    // appending, so only the appended record remains.
    if (!appended.isEmpty())
        folder.writeFile(month, (replaced ? QByteArray() : folder.readFile(month)) + appended);
    const QByteArray before = folder.readFile(month);
    QCOMPARE(session.checkAndSave() == SaveOutcome::Saved, saved);
    if (!saved) {
        QCOMPARE(folder.readFile(month), before);
        QVERIFY(!messages.isEmpty());
        QVERIFY2(messages.last().first().toString().contains(QStringLiteral("2001/09/03")),
                 qPrintable(messages.last().first().toString()));
        QVERIFY(!session.isSaved());
        return;
    }
    const MonthFile::MonthContent content = MonthFile::readMonth(folder.path(), kDate);
    QStringList descriptions;
    for (const MonthFile::DatedRow &record : content.records)
        descriptions.append(record.date + QLatin1Char(' ') + record.row.description);
    QStringList expected;
    if (appended.contains("2001/09/04"))
        expected.append(QStringLiteral("2001/09/04 theirs"));
    // Rows 2 and 3 both come from keyedRow and carry the same description, so they appear twice in
    // the expected list.
    expected += {QStringLiteral("2001/09/03 mine"), QStringLiteral("2001/09/03 売上入金"),
                 QStringLiteral("2001/09/03 売上入金")};
    QCOMPARE(descriptions, expected);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication and runs each private slot as a test, with its
// data rows.
QTEST_GUILESS_MAIN(TestSlipSession)
#include "tst_slipsession.moc"
