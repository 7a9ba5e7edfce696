/*
 * Tests MonthHistory. A save through MonthFile::save that changes any byte of a month file first
 * keeps the file it replaces as a generation in the history year folder, and each month keeps at
 * most KeptPerMonth of them. A generation's name holds the month, a number and the moment it was
 * kept. saveVersion fixes Clock before each save, so names and keptAt values are predictable.
 * MonthHistory::generations lists numbered generations first by number, then older unnumbered
 * names by moment. Further cases cover restore, history folders that cannot be written, history on
 * another file system, summaries, and which names count as generations.
 */
#include "SlipFixture.h"
#include "TestSupport.h"

#include "platform/Clock.h"
#include "storage/MonthFile.h"
#include "storage/MonthHistory.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace SlipFixture;

namespace {

// The month file the saves write; on disk the month's slash appears as a colon, as the entry
// checks below show.
const QString kSlipPath = QStringLiteral("振替伝票データ:2001:振伝2001/09");
const QString kDataYear = QStringLiteral("振替伝票データ:2001");
const QString kHistory = QStringLiteral("振替伝票履歴");
// The history year folder that generations of 2001 are kept in, beside the data tree.
const QString kHistoryYear = QStringLiteral("振替伝票履歴:2001");
const QDate kThird(2001, 9, 3);
// The base moment, 09:05:07 on the 3rd. Tests add seconds to it, so kStart + 120 s appears in a
// name as 20010903-090707.
const QDateTime kStart(QDate(2001, 9, 3), QTime(9, 5, 7));

// Records of other dates, the content of month files the saves do not write.
const QByteArray kOthers = simpleRecord("2001/09/01", "other a") + simpleRecord("2001/09/02", "other b");

SlipRow row(const QString &description)
{
    // The row carries its own account numbers 101 and 401, while saveVersion passes an empty
    // lookup.
    return {QStringLiteral("        1,000"), QStringLiteral("101"), kCash, description, QString(),
            QStringLiteral("401"), kSales, QStringLiteral("        1,000")};
}

// The month file after saving version n of the slip of the 3rd.
QByteArray monthWith(int n)
{
    // The bytes of one record. After saving version n, the file holds only this when nothing else
    // was in it.
    return departmentRecord({"2001/09/03", "1,000", "101", kCashBytes, "version " + QByteArray::number(n), "",
                            "401", kSalesBytes, "1,000"});
}

// Saves version n of the slip of the 3rd at the given moment.
MonthFile::SaveResult saveVersion(const TempAppFolder &app, int n, const QDateTime &at)
{
    // Every moment this save records comes from the fixed clock; cleanup resets it after each
    // test.
    Clock::setFixed(at);
    return MonthFile::save(app.path(), kThird, {row(QStringLiteral("version %1").arg(n))}, {});
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // Empty when the file cannot be opened, so a missing generation fails the comparison instead
    // of reading stale data.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString &folder)
{
    // Includes hidden and system entries, so a temporary file left behind shows up in a count.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The names the generations have, in the order given, without "振伝2001/09 ".
QStringList shortNames(const QList<MonthHistory::Generation> &generations)
{
    QStringList names;
    for (const MonthHistory::Generation &generation : generations)
        names.append(generation.name().mid(QStringLiteral("振伝2001/09 ").size()));
    return names;
}

// What the test puts in the generation it names name: its name, to tell them apart.
QByteArray generationContent(const QString &name)
{
    // Gives each generation different content, so a swapped or lost file is detected.
    return simpleRecord("2001/09/01", name.toLatin1());
}

} // namespace

// QTest runs cleanup after every test function; the remaining slots are tests, and each _data slot
// feeds the test of the same name.
class TestMonthHistory : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void firstSaveOfAMonthKeepsNothing();
    void eachSaveKeepsTheFileItReplacesByteForByte();
    void saveThatChangesNothingKeepsNothing();
    void saveKeepsAGenerationWhenAnyByteOfTheFileChanges_data();
    void saveKeepsAGenerationWhenAnyByteOfTheFileChanges();
    void savesInOneSecondGetNumberedNames();
    void monthKeepsItsTwentyNewestGenerations_data();
    void monthKeepsItsTwentyNewestGenerations();
    void savesKeepTheTwentyMostRecentlyKeptWhicheverWayTheClockMoves_data();
    void savesKeepTheTwentyMostRecentlyKeptWhicheverWayTheClockMoves();
    void namesFromBeforeNumbersCountAsKeptBeforeEveryNumberedOne_data();
    void namesFromBeforeNumbersCountAsKeptBeforeEveryNumberedOne();
    void restoreBringsBackAnOlderMonthAndIsUndoneByRestoringAgain();
    void historyThatCannotBeWrittenLeavesTheSaveWorking_data();
    void historyThatCannotBeWrittenLeavesTheSaveWorking();
    void restoreIsRefusedWhenTheCurrentFileCannotBeKept();
    void historyOnAnotherDiskKeepsSyncedCopies();
    void summaryCountsRecordsAndDates();
    void onlyGenerationsOfTheMonthAreListed();
};

// Passes an invalid QDateTime to Clock::setFixed after each test, so one test's fixed moment is
// not carried into the next.
void TestMonthHistory::cleanup() { Clock::setFixed(QDateTime()); }

void TestMonthHistory::firstSaveOfAMonthKeepsNothing()
{
    TempAppFolder app;
    // The first save of a month has no file to replace, so no generation is kept and no history
    // folder is even created.
    const MonthFile::SaveResult result = saveVersion(app, 1, kStart);
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(result.historyProblem, QString());
    QVERIFY(MonthHistory::generations(app.path(), kThird).isEmpty());
    QVERIFY(!app.exists(kHistory));
}

void TestMonthHistory::eachSaveKeepsTheFileItReplacesByteForByte()
{
    TempAppFolder app;
    QVERIFY(saveVersion(app, 1, kStart).ok);
    // The three saves are one minute apart: kStart, +60 s and +120 s.
    const MonthFile::SaveResult second = saveVersion(app, 2, kStart.addSecs(60));
    QVERIFY2(second.ok, qPrintable(second.message));
    QCOMPARE(second.historyProblem, QString());
    QVERIFY(saveVersion(app, 3, kStart.addSecs(120)).ok);
    QCOMPARE(app.readFile(kSlipPath), monthWith(3));

    const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
    QCOMPARE(kept.size(), 2);
    // Version 2 was kept by the third save, so its name carries that save's moment, 09:07:07, and
    // number 2; month is the first day of the month.
    QCOMPARE(kept.at(0).name(), QStringLiteral("振伝2001/09 #000002 20010903-090707"));
    QCOMPARE(kept.at(0).keptAt, kStart.addSecs(120));
    QCOMPARE(kept.at(0).number, 2);
    QCOMPARE(kept.at(0).month, QDate(2001, 9, 1));
    QCOMPARE(bytesOf(kept.at(0).path), monthWith(2));
    QCOMPARE(kept.at(1).name(), QStringLiteral("振伝2001/09 #000001 20010903-090607"));
    QCOMPARE(kept.at(1).number, 1);
    QCOMPARE(bytesOf(kept.at(1).path), monthWith(1));
    // On disk the slash in the month becomes a colon, and the file sits in the history year
    // folder.
    QCOMPARE(QFileInfo(kept.at(1).path).fileName(), QStringLiteral("振伝2001:09 #000001 20010903-090607"));
    QCOMPARE(QFileInfo(kept.at(1).path).absolutePath(), app.diskPath(kHistoryYear));

    // Whatever reads the data folder finds the month file and nothing more.
    QCOMPARE(entriesOf(app.diskPath(kDataYear)), QStringList{QStringLiteral("振伝2001:09")});
}

void TestMonthHistory::saveThatChangesNothingKeepsNothing()
{
    TempAppFolder app;
    QVERIFY(saveVersion(app, 1, kStart).ok);
    QVERIFY(saveVersion(app, 2, kStart.addSecs(1)).ok);
    // The window saves on every change of date: the same slip again.
    QVERIFY(saveVersion(app, 2, kStart.addSecs(2)).ok);
    // The file after each repeated save is byte-identical to the one it replaces, so no generation
    // is kept; only version 1, replaced by save 2, remains.
    QVERIFY(saveVersion(app, 2, kStart.addSecs(3)).ok);

    const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(bytesOf(kept.at(0).path), monthWith(1));
}

void TestMonthHistory::saveKeepsAGenerationWhenAnyByteOfTheFileChanges_data()
{
    // before is the file present before the save of the given version; after is the file the save
    // must leave.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("after");

    const QByteArray fifth = simpleRecord("2001/09/05", "other c");
    QByteArray strayTail = simpleRecord("2001/09/01", "other a");
    // Sets a byte near the end of another date's record to 'x'; the save writes that byte blank
    // again, which changes the file.
    strayTail[strayTail.size() - 3] = 'x';

    // The only row where after equals before, so the only one that keeps nothing.
    QTest::newRow("same slip behind the other dates: nothing changes")
        << kOthers + monthWith(2) << 2 << kOthers + monthWith(2);
    QTest::newRow("another slip") << kOthers + monthWith(1) << 2 << kOthers + monthWith(2);
    // The records of the 3rd are written after the other dates. The slip itself is unchanged, but
    // the bytes move, so a generation is kept.
    QTest::newRow("same slip, its record before the other dates moves behind them")
        << monthWith(2) + kOthers << 2 << kOthers + monthWith(2);
    // The other dates keep their order, and the 3rd moves past the 5th to the end.
    QTest::newRow("same slip between other dates")
        << kOthers + monthWith(2) + fifth << 2 << kOthers + fifth + monthWith(2);
    QTest::newRow("same slip, another date's stray tail byte made blank")
        << strayTail + monthWith(2) << 2 << simpleRecord("2001/09/01", "other a") + monthWith(2);
    // The duplicate record of the 3rd is dropped, because the save writes one record.
    QTest::newRow("same slip, a second record of the date goes")
        << kOthers + monthWith(2) + monthWith(2) << 2 << kOthers + monthWith(2);
}

void TestMonthHistory::saveKeepsAGenerationWhenAnyByteOfTheFileChanges()
{
    QFETCH(QByteArray, before);
    QFETCH(int, version);
    QFETCH(QByteArray, after);

    TempAppFolder app;
    app.writeFile(kSlipPath, before);
    const MonthFile::SaveResult result = saveVersion(app, version, kStart);
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(app.readFile(kSlipPath), after);

    const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
    // Whenever the save changed the file, exactly one generation holds the exact bytes it
    // replaced.
    if (after == before) {
        QVERIFY(kept.isEmpty());
    } else {
        QCOMPARE(kept.size(), 1);
        QCOMPARE(bytesOf(kept.at(0).path), before);
    }
}

void TestMonthHistory::savesInOneSecondGetNumberedNames()
{
    TempAppFolder app;
    // Four saves in the same second keep versions 1 to 3.
    for (int n = 1; n <= 4; ++n)
        QVERIFY(saveVersion(app, n, kStart).ok);

    const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
    QCOMPARE(kept.size(), 3);
    const QStringList names{kept.at(0).name(), kept.at(1).name(), kept.at(2).name()};
    // All three names carry the same moment, so only the number tells them apart; the highest
    // number is listed first.
    QCOMPARE(names, (QStringList{QStringLiteral("振伝2001/09 #000003 20010903-090507"),
                                 QStringLiteral("振伝2001/09 #000002 20010903-090507"),
                                 QStringLiteral("振伝2001/09 #000001 20010903-090507")}));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(kept.at(i).number, 3 - i);
        QCOMPARE(kept.at(i).keptAt, kStart);
        QCOMPARE(bytesOf(kept.at(i).path), monthWith(3 - i));
    }
}

void TestMonthHistory::monthKeepsItsTwentyNewestGenerations_data()
{
    QTest::addColumn<int>("lastSaveSeconds");
    // 22 saves, one a minute: the first makes the file, the next 21 each keep one.
    QTest::newRow("clock moving on: the 21st generation pushes out the oldest") << 22 * 60;
    // -3600 puts the last save an hour before every earlier one, so the generation it keeps has
    // the earliest moment.
    QTest::newRow("clock set back before the last save: its generation still stays") << -3600;
}

void TestMonthHistory::monthKeepsItsTwentyNewestGenerations()
{
    QFETCH(int, lastSaveSeconds);
    TempAppFolder app;
    // A generation of another month in the same year folder is not the 3rd's to prune.
    app.writeFile(kHistoryYear + QStringLiteral(":振伝2001/08 20010830-120000"), kOthers);
    // 21 saves keep versions 1 to 20, which fills the month's twenty places.
    for (int n = 1; n <= 21; ++n)
        QVERIFY(saveVersion(app, n, kStart.addSecs(n * 60)).ok);
    QCOMPARE(MonthHistory::generations(app.path(), kThird).size(), 20);
    // This save keeps version 21, making 21 generations, and the prune removes one of them.
    QVERIFY(saveVersion(app, 22, kStart.addSecs(lastSaveSeconds)).ok);

    const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
    QCOMPARE(kept.size(), MonthHistory::KeptPerMonth);
    QList<QByteArray> contents;
    for (const MonthHistory::Generation &generation : kept)
        contents.append(bytesOf(generation.path));
    // The one just kept holds version 21 wherever its time sorts it; beside it
    // stay the 19 newest others, and version 1 goes.
    QVERIFY(!contents.contains(monthWith(1)));
    for (int n = 2; n <= 21; ++n)
        QVERIFY2(contents.contains(monthWith(n)), qPrintable(QStringLiteral("version %1 is gone").arg(n)));
    // The August generation in the same folder is left byte for byte.
    QCOMPARE(app.readFile(kHistoryYear + QStringLiteral(":振伝2001/08 20010830-120000")), kOthers);
    QCOMPARE(app.readFile(kSlipPath), monthWith(22));
}

void TestMonthHistory::savesKeepTheTwentyMostRecentlyKeptWhicheverWayTheClockMoves_data()
{
    // The moment of each of 25 saves, in seconds from 2001/09/03 09:05:07:
    // the first makes the file, each later one keeps the version before it.
    QTest::addColumn<QList<int>>("moments");
    // One list per clock pattern; entry n-1 is the offset of save n from kStart.
    QList<int> forward;
    QList<int> setBackBeforeTheFirst;
    QList<int> backEverySave;
    QList<int> backThenPastWhereItWas;
    QList<int> oneSecond;
    for (int n = 1; n <= 25; ++n) {
        forward << n * 60;
        // Saves 11 to 25 run a day earlier than saves 1 to 10.
        setBackBeforeTheFirst << (n <= 10 ? n * 60 : n * 60 - 86400);
        backEverySave << -n * 60;
        // Saves 9 to 16 run two hours back and saves 17 to 25 an hour ahead; save 9 at 540 - 7200
        // = -6660 s falls before save 1 at +60 s.
        backThenPastWhereItWas << (n <= 8 ? n * 60 : n <= 16 ? n * 60 - 7200 : n * 60 + 3600);
        // Every save at kStart itself, so order can only come from numbers.
        oneSecond << 0;
    }
    QTest::newRow("clock moving on") << forward;
    QTest::newRow("clock set back a day before the first save after ten saves") << setBackBeforeTheFirst;
    QTest::newRow("clock set back a minute at every save") << backEverySave;
    QTest::newRow("clock set back, then on past where it was") << backThenPastWhereItWas;
    QTest::newRow("every save in one second") << oneSecond;
}

void TestMonthHistory::savesKeepTheTwentyMostRecentlyKeptWhicheverWayTheClockMoves()
{
    QFETCH(QList<int>, moments);
    TempAppFolder app;
    for (int n = 1; n <= moments.size(); ++n) {
        const MonthFile::SaveResult result = saveVersion(app, n, kStart.addSecs(moments.at(n - 1)));
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.historyProblem, QString());

        // After save n: versions n-1, n-2... down to the twentieth, most
        // recently kept first; version v was kept by save v+1, at its moment.
        const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
        // After save 25, versions 24 down to max(1, 25 - 20) = 5 remain, which is 20. After save
        // 1, newest 0 and oldest 1 give a count of 0.
        const int newestKept = n - 1;
        const int oldestKept = std::max(1, n - MonthHistory::KeptPerMonth);
        QCOMPARE(kept.size(), newestKept - oldestKept + 1);
        for (int i = 0; i < kept.size(); ++i) {
            const int version = newestKept - i;
            const QString where = QStringLiteral("after save %1, place %2").arg(n).arg(i);
            QVERIFY2(bytesOf(kept.at(i).path) == monthWith(version), qPrintable(where));
            QVERIFY2(kept.at(i).number == version, qPrintable(where));
            // moments is indexed from 0, so moments.at(version) is the moment of save version + 1,
            // which kept it.
            QVERIFY2(kept.at(i).keptAt == kStart.addSecs(moments.at(version)), qPrintable(where));
        }
        // The history year folder holds nothing but the listed generations, so no temporary file
        // is left behind.
        QCOMPARE(entriesOf(app.diskPath(kHistoryYear)).size(), kept.size());
    }
    QCOMPARE(app.readFile(kSlipPath), monthWith(int(moments.size())));
}

void TestMonthHistory::namesFromBeforeNumbersCountAsKeptBeforeEveryNumberedOne_data()
{
    // The generations in the folder before a save at 2001/09/03 09:05:07, and
    // all the folder holds after it, most recently kept first (without
    // "振伝2001/09 ").
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // Numbered generations come first by number; then the unnumbered ones by moment, newest first,
    // with "-2" before the plain name of the same moment. The new generation takes #000003, one
    // past the highest.
    QTest::newRow("names from before numbers later than the numbered ones still go after them")
        << QStringList{QStringLiteral("20301231-235959"), QStringLiteral("#000001 20010903-090000"),
                       QStringLiteral("20301231-235959-2"), QStringLiteral("20010101-000000"),
                       QStringLiteral("#000002 20000101-000000")}
        << QStringList{QStringLiteral("#000003 20010903-090507"), QStringLiteral("#000002 20000101-000000"),
                       QStringLiteral("#000001 20010903-090000"), QStringLiteral("20301231-235959-2"),
                       QStringLiteral("20301231-235959"), QStringLiteral("20010101-000000")};
    // With no numbered generation present, the new one is number 1 and sorts before the unnumbered
    // names, even though they carry the year 2030.
    QTest::newRow("names from before numbers only: the first number is 1")
        << QStringList{QStringLiteral("20301231-235959"), QStringLiteral("20010101-000000-3")}
        << QStringList{QStringLiteral("#000001 20010903-090507"), QStringLiteral("20301231-235959"),
                       QStringLiteral("20010101-000000-3")};
    // Numbers compare as numbers, so #1000000 is the highest and the next is #1000001; the gaps at
    // 7 and 12 are not filled.
    QTest::newRow("the next number is one more than the highest, past six digits and gaps")
        << QStringList{QStringLiteral("#000007 20010903-100000"), QStringLiteral("#1000000 20010903-080000"),
                       QStringLiteral("#000012 20010903-070000")}
        << QStringList{QStringLiteral("#1000001 20010903-090507"), QStringLiteral("#1000000 20010903-080000"),
                       QStringLiteral("#000012 20010903-070000"), QStringLiteral("#000007 20010903-100000")};

    // Fifteen numbered ones, kept while the clock went back, and ten from
    // before numbers: the save's prune takes the six oldest of those ten.
    QStringList before;
    QStringList numbered;
    QStringList older;
    for (int n = 1; n <= 15; ++n)
        numbered.prepend(QStringLiteral("#%1 20010902-%2").arg(n, 6, 10, QLatin1Char('0')).arg(240000 - n * 10000, 6, 10, QLatin1Char('0')));
    for (int n = 1; n <= 10; ++n)
        older.prepend(QStringLiteral("20301231-0000%1").arg(n + 10));
    before << older << numbered;
    // 25 generations plus the new one make 26, and the prune leaves 20: the six oldest unnumbered
    // names, 000011 to 000016, go.
    QTest::newRow("twenty-one kept: the oldest names from before numbers go")
        << before << (QStringList{QStringLiteral("#000016 20010903-090507")} + numbered + older.mid(0, 4));
}

void TestMonthHistory::namesFromBeforeNumbersCountAsKeptBeforeEveryNumberedOne()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    TempAppFolder app;
    // Another month's generation with a higher number neither counts nor goes.
    app.writeFile(kHistoryYear + QStringLiteral(":振伝2001/08 #000090 20010830-120000"), kOthers);
    for (const QString &name : before)
        app.writeFile(kHistoryYear + QStringLiteral(":振伝2001/09 ") + name, generationContent(name));
    // The slip holds version 1, so saving version 2 keeps it as the new #-numbered generation.
    app.writeFile(kSlipPath, monthWith(1));

    const MonthFile::SaveResult result = saveVersion(app, 2, kStart);

    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(result.historyProblem, QString());
    const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
    QCOMPARE(shortNames(kept), after);
    QCOMPARE(bytesOf(kept.at(0).path), monthWith(1));
    QCOMPARE(kept.at(0).keptAt, kStart);
    for (int i = 1; i < kept.size(); ++i)
        QCOMPARE(bytesOf(kept.at(i).path), generationContent(after.at(i)));
    // The one extra entry is the August generation, which the prune did not touch.
    QCOMPARE(entriesOf(app.diskPath(kHistoryYear)).size(), after.size() + 1);
    QCOMPARE(app.readFile(kHistoryYear + QStringLiteral(":振伝2001/08 #000090 20010830-120000")), kOthers);
}

void TestMonthHistory::restoreBringsBackAnOlderMonthAndIsUndoneByRestoringAgain()
{
    TempAppFolder app;
    for (int n = 1; n <= 3; ++n)
        QVERIFY(saveVersion(app, n, kStart.addSecs(n)).ok);
    // Saves at kStart + 1, + 2 and + 3 s keep versions 1 and 2, listed as 2 then 1.
    const QList<MonthHistory::Generation> before = MonthHistory::generations(app.path(), kThird);
    QCOMPARE(before.size(), 2);
    const MonthHistory::Generation first = before.at(1);
    QCOMPARE(bytesOf(first.path), monthWith(1));

    Clock::setFixed(kStart.addSecs(100));
    // Restore takes the month and the path of the file to bring back.
    const MonthFile::SaveResult restored = MonthFile::restore(app.path(), first.month, first.path);
    QVERIFY2(restored.ok, qPrintable(restored.message));
    QCOMPARE(app.readFile(kSlipPath), monthWith(1));
    // The generation restored from is left in place, still holding version 1.
    QCOMPARE(bytesOf(first.path), monthWith(1));

    // The state the restore replaced is the newest generation now.
    const QList<MonthHistory::Generation> after = MonthHistory::generations(app.path(), kThird);
    // The restore kept version 3, the file it replaced, as the newest generation, stamped with the
    // restore's moment, kStart + 100 s.
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.at(0).keptAt, kStart.addSecs(100));
    QCOMPARE(bytesOf(after.at(0).path), monthWith(3));

    Clock::setFixed(kStart.addSecs(200));
    // Restoring that new generation brings version 3 back, which undoes the first restore.
    QVERIFY(MonthFile::restore(app.path(), after.at(0).month, after.at(0).path).ok);
    QCOMPARE(app.readFile(kSlipPath), monthWith(3));
    QVERIFY(!app.exists(QStringLiteral("振替伝票データ:2001:振伝バッファ")));
}

void TestMonthHistory::historyThatCannotBeWrittenLeavesTheSaveWorking_data()
{
    // fileInTheWay is a plain file placed where a history folder belongs; readOnly makes the year
    // folder exist but unwritable; named is the folder the problem text must quote.
    QTest::addColumn<QString>("fileInTheWay");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("named");
    QTest::newRow("a file where the history folder belongs") << kHistory << false << QStringLiteral("「振替伝票履歴」");
    QTest::newRow("a file where its year folder belongs") << kHistoryYear << false << QStringLiteral("「振替伝票履歴/2001」");
    QTest::newRow("a year folder that may not be written") << QString() << true << QStringLiteral("「振替伝票履歴/2001」");
}

void TestMonthHistory::historyThatCannotBeWrittenLeavesTheSaveWorking()
{
    QFETCH(QString, fileInTheWay);
    QFETCH(bool, readOnly);
    QFETCH(QString, named);
    // Root can write into a 0500 folder, so that case cannot be tested under root.
    if (readOnly && ::geteuid() == 0)
        QSKIP("root writes into any folder");
    TempAppFolder app;
    if (!fileInTheWay.isEmpty())
        app.writeFile(fileInTheWay, "not a folder");
    if (readOnly) {
        QVERIFY(QDir().mkpath(app.diskPath(kHistoryYear)));
        // 0500: the owner may list and enter the folder but not create files in it.
        QVERIFY(::chmod(QFile::encodeName(app.diskPath(kHistoryYear)).constData(), 0500) == 0);
    }
    // The first save has nothing to keep, so it succeeds whatever the history folders look like.
    QVERIFY(saveVersion(app, 1, kStart).ok);

    const MonthFile::SaveResult result = saveVersion(app, 2, kStart.addSecs(1));

    // Gives the owner write access back before any check can fail and end the test.
    if (readOnly)
        ::chmod(QFile::encodeName(app.diskPath(kHistoryYear)).constData(), 0700);
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(app.readFile(kSlipPath), monthWith(2));
    // The save still succeeds and replaces the slip file; historyProblem names the folder and says
    // the slip was saved, and no generation is listed.
    QVERIFY2(result.historyProblem.contains(named), qPrintable(result.historyProblem));
    QVERIFY2(result.historyProblem.contains(QStringLiteral("伝票は保存しました")), qPrintable(result.historyProblem));
    QVERIFY(MonthHistory::generations(app.path(), kThird).isEmpty());
    if (!fileInTheWay.isEmpty())
        QCOMPARE(app.readFile(fileInTheWay), QByteArray("not a folder"));
}

void TestMonthHistory::restoreIsRefusedWhenTheCurrentFileCannotBeKept()
{
    TempAppFolder app;
    QVERIFY(saveVersion(app, 1, kStart).ok);
    QVERIFY(saveVersion(app, 2, kStart.addSecs(1)).ok);
    // Version 1, the only generation.
    const MonthHistory::Generation first = MonthHistory::generations(app.path(), kThird).at(0);
    // The generation is read from elsewhere: the year folder gives way to a file.
    QTemporaryDir aside;
    const QString moved = aside.path() + QStringLiteral("/generation");
    // The generation is moved out, and the year folder is replaced by a file. The restore source
    // stays readable, but the current file can no longer be kept.
    QVERIFY(QFile::rename(first.path, moved));
    QVERIFY(QDir(app.diskPath(kHistoryYear)).removeRecursively());
    app.writeFile(kHistoryYear, "not a folder");

    const MonthFile::SaveResult result = MonthFile::restore(app.path(), first.month, moved);

    QVERIFY(!result.ok);
    QVERIFY(!result.replaced);
    QVERIFY2(result.message.contains(QStringLiteral("「振替伝票履歴/2001」")), qPrintable(result.message));
    // Restore refuses rather than overwrite a file it could not keep first: replaced is false, and
    // the slip still holds version 2.
    QVERIFY2(result.message.endsWith(QStringLiteral("「振伝2001/09」は元のままです。以前の状態には戻していません。")),
             qPrintable(result.message));
    QCOMPARE(app.readFile(kSlipPath), monthWith(2));
}

void TestMonthHistory::historyOnAnotherDiskKeepsSyncedCopies()
{
    QTemporaryDir otherDisk(QStringLiteral("/dev/shm/ledgerpine-history-XXXXXX"));
    TempAppFolder app;
    struct stat here;
    struct stat there;
    // Compares device ids; the test runs only when /dev/shm is a different file system from the
    // app folder.
    if (!otherDisk.isValid() || ::stat(QFile::encodeName(app.path()).constData(), &here) != 0
        || ::stat(QFile::encodeName(otherDisk.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        QSKIP("no second file system at /dev/shm");
    // A symbolic link makes the history folder live on the other file system.
    QVERIFY(QFile::link(otherDisk.path(), app.path() + QLatin1Char('/') + kHistory));

    QVERIFY(saveVersion(app, 1, kStart).ok);
    const MonthFile::SaveResult result = saveVersion(app, 2, kStart.addSecs(1));

    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(result.historyProblem, QString());
    const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(bytesOf(kept.at(0).path), monthWith(1));
    // The only entry is the generation, stamped kStart + 1 s = 09:05:08, so no temporary file is
    // left beside it.
    QCOMPARE(entriesOf(otherDisk.path() + QStringLiteral("/2001")),
             QStringList{QStringLiteral("振伝2001:09 #000001 20010903-090508")});
}

void TestMonthHistory::summaryCountsRecordsAndDates()
{
    TempAppFolder app;
    // An unnumbered name, which is still listed as a generation.
    const QString path = kHistoryYear + QStringLiteral(":振伝2001/09 20010903-090507");
    app.writeFile(path, kOthers + simpleRecord("2001/09/03", "a") + simpleRecord("2001/09/01", "b")
                            + simpleRecord("2001/09/03", "c"));
    const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
    QCOMPARE(kept.size(), 1);
    MonthHistory::Summary summary = MonthHistory::summarize(kept.at(0));
    // 2 other records plus 3 make 5 records, covering the 1st, 2nd and 3rd, which is 3 dates.
    QCOMPARE(summary.records, 5);
    QCOMPARE(summary.dates, 3);
    QVERIFY(!summary.damaged);

    // A cut last record is not counted, and the generation says it is damaged.
    app.writeFile(path, kOthers + simpleRecord("2001/09/03", "a").left(100));
    // summarize reads the file again from the generation's path, so it sees the rewritten bytes.
    summary = MonthHistory::summarize(kept.at(0));
    QCOMPARE(summary.records, 2);
    QCOMPARE(summary.dates, 2);
    QVERIFY(summary.damaged);
    QVERIFY2(summary.message.contains(QStringLiteral("「振伝2001/09 20010903-090507」")), qPrintable(summary.message));
}

void TestMonthHistory::onlyGenerationsOfTheMonthAreListed()
{
    TempAppFolder app;
    for (const QString &name : {QStringLiteral("振伝2001/09 20010903-090507"), QStringLiteral("振伝2001/09 20010904-000000-12"),
                                QStringLiteral("振伝2001/08 20010830-120000"), QStringLiteral("振伝2001/09 メモ"),
                                QStringLiteral("振伝2001/09 20010903-090507-0"), QStringLiteral(".ledgerpine-copy-ab12cd"),
                                QStringLiteral("振伝2001/09 20010931-090507"), QStringLiteral("振伝2001/09 20010903-250000"),
                                QStringLiteral("振伝2001/09 #000002 20010801-000000"), QStringLiteral("振伝2001/09 #1000000 20010802-000000"),
                                QStringLiteral("振伝2001/09 #000000 20010903-090507"), QStringLiteral("振伝2001/09 #12 20010903-090507"),
                                QStringLiteral("振伝2001/09 #0000012 20010903-090507"), QStringLiteral("振伝2001/09 #000004 20010903-090507-2"),
                                QStringLiteral("振伝2001/09 #000005 20010931-090507"), QStringLiteral("振伝2001/09 #000006"),
                                QStringLiteral("振伝2001/09 #0000x7 20010903-090507"), QStringLiteral("振伝2001/07 #000001 20010903-090507"),
                                QStringLiteral("振伝2001/06 #000000 20010903-090507"), QStringLiteral("振伝2001/05 20010931-090507")})
        app.writeFile(kHistoryYear + QLatin1Char(':') + name, kOthers);
    // A generation in another year folder, which still counts for months.
    app.writeFile(QStringLiteral("振替伝票履歴:2000:振伝2000/12 20001231-235959"), kOthers);

    const QList<MonthHistory::Generation> kept = MonthHistory::generations(app.path(), kThird);
    // Only four names of 2001/09 qualify. The others are rejected: an invalid day or hour, number
    // 000000, a number not of six digits unless above 999999, a "-0" suffix, a suffix on a
    // numbered name, a missing or non-digit part, and the hidden copy name.
    QCOMPARE(kept.size(), 4);
    // Numbered ones first, by number whatever their moments; then the names
    // from before numbers, by their moments.
    QCOMPARE(kept.at(0).name(), QStringLiteral("振伝2001/09 #1000000 20010802-000000"));
    QCOMPARE(kept.at(0).number, 1000000);
    QCOMPARE(kept.at(1).name(), QStringLiteral("振伝2001/09 #000002 20010801-000000"));
    QCOMPARE(kept.at(1).number, 2);
    // keptAt comes from the name even when that moment falls in another month.
    QCOMPARE(kept.at(1).keptAt, QDateTime(QDate(2001, 8, 1), QTime(0, 0)));
    QCOMPARE(kept.at(2).name(), QStringLiteral("振伝2001/09 20010904-000000-12"));
    // Unnumbered generations report number 0, and the "-12" suffix becomes sequence 12.
    QCOMPARE(kept.at(2).number, 0);
    QCOMPARE(kept.at(2).sequence, 12);
    QCOMPARE(kept.at(3).name(), QStringLiteral("振伝2001/09 20010903-090507"));
    for (const MonthHistory::Generation &generation : kept)
        QCOMPARE(QFileInfo(generation.path).fileName(), QString(generation.name()).replace(QLatin1Char('/'), QLatin1Char(':')));
    // A month only names no generation of counts for nothing.
    QCOMPARE(MonthHistory::months(app.path()),
             (QList<QDate>{QDate(2001, 9, 1), QDate(2001, 8, 1), QDate(2001, 7, 1), QDate(2000, 12, 1)}));
}

// Generates a main that builds a QCoreApplication and runs this class's tests.
QTEST_GUILESS_MAIN(TestMonthHistory)
#include "tst_monthhistory.moc"
