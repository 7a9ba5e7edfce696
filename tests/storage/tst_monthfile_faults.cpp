/*
 * Checks how MonthFile::save and MonthFile::load handle damaged, oversized, unwritable and
 * unreadable month files, and saves that fail or die part way. Each time, the slip file must hold
 * its old bytes or its new bytes whole, and no buffer file may be left behind. The same executable
 * also serves as the child process: main passes "--save-child" runs to runSaveChild. The
 * permission tests start that child under setpriv, and the crash tests start it under strace or
 * kill it outright. The parent reads the result from exit codes 0, 3 and 4 and from what the child
 * printed to standard output.
 */
#include "MessageTexts.h"
#include "SlipFixture.h"
#include "TestSupport.h"

#include "storage/MonthFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace MessageTexts;
using namespace SlipFixture;

namespace {

// The September 2001 slip file that every test here writes and compares byte for byte; colons
// separate folders in these test paths.
const QString kSlipPath = QStringLiteral("振替伝票データ:2001:振伝2001/09");
// The buffer file in the same year folder; every test that checks it expects it to be gone after a
// save returns, whether the save succeeded or was refused.
const QString kBufferPath = QStringLiteral("振替伝票データ:2001:振伝バッファ");
// The date all saves and loads target: records dated 2001/09/03 are the ones a save replaces,
// while records of other dates are carried over.
const QDate kThird(2001, 9, 3);
// Marker main looks for in argv[1] to run a single save or load instead of the test suite.
const char kChildMode[] = "--save-child";

// Account-number lookup passed to save: the two titles used in rows map to 101 and 401, and any
// other title maps to an empty string.
QString accountNumber(const QString &title)
{
    return title == kCash ? QStringLiteral("101") : title == kSales ? QStringLiteral("401") : QString();
}

// One balanced 1,000 row from cash to sales that differs only in its description, so saving
// row("x") writes the same bytes as recordOf("x").
SlipRow row(const QString &description)
{
    return {QStringLiteral("        1,000"), QString(), kCash, description, QString(), QString(),
            kSales, QStringLiteral("        1,000")};
}

QByteArray recordOf(const QString &description)
{
    // toLatin1 is enough because every description used in this file is plain ASCII.
    return simpleRecord("2001/09/03", description.toLatin1());
}

QByteArray repeated(const QByteArray &record, int count)
{
    // Concatenates count copies of one record; a count of 0 gives an empty array, which the limit
    // test relies on for a date with no old records.
    QByteArray bytes;
    bytes.reserve(record.size() * count);
    for (int i = 0; i < count; ++i)
        bytes += record;
    return bytes;
}

// Two slips of 2001/09/03 that saves alternate between, among other dates' records.
const QByteArray kOthers = repeated(simpleRecord("2001/09/01", "other date"), 2000);
// A and B differ in row count as well as text, so their files differ in size: 2002 records of 160
// bytes give 320,320 bytes, and 2003 records give 320,480.
const QList<SlipRow> kRowsA{row("slip A one"), row("slip A two")};
const QList<SlipRow> kRowsB{row("slip B one"), row("slip B two"), row("slip B three")};
// Expected file after saving kRowsA: the other dates' records stay first, and the records of the
// 3rd follow at the end in row order.
const QByteArray kContentA = kOthers + recordOf("slip A one") + recordOf("slip A two");
const QByteArray kContentB =
    kOthers + recordOf("slip B one") + recordOf("slip B two") + recordOf("slip B three");

// The save that runs in a child process: "once" saves slip B, "loop" saves
// slips A and B by turns until it is killed. Exit code 0 when saved, 3 when
// refused. "load" loads the slip of the 3rd instead: exit code 0 when read
// whole, 4 when the file is reported damaged. A refusal's message goes to
// standard output.
int runSaveChild(const QString &appFolder, const QString &mode)
{
    // The load mode prints the message even when it is empty, so the parent can compare it whole.
    if (mode == QLatin1String("load")) {
        const MonthFile::LoadResult result = MonthFile::load(appFolder, kThird);
        std::fputs(result.message.toUtf8().constData(), stdout);
        return result.damaged ? 4 : 0;
    }
    if (mode == QLatin1String("once")) {
        // Saves kRowsB once; on refusal the message is printed, so a parent running this as
        // another user can still check its exact text.
        const MonthFile::SaveResult result = MonthFile::save(appFolder, kThird, kRowsB, accountNumber);
        if (!result.ok)
            std::fputs(result.message.toUtf8().constData(), stdout);
        return result.ok ? 0 : 3;
    }
    // a starts false, so the first save writes B over the A file the test prepared, and then saves
    // alternate A, B, A. Only a refused save ends the loop with 3; otherwise the loop runs until
    // the process is killed.
    for (bool a = false;; a = !a) {
        if (!MonthFile::save(appFolder, kThird, a ? kRowsA : kRowsB, accountNumber).ok)
            return 3;
    }
}

// Runs this same executable again; the app folder and the mode become argv[2] and argv[3], which
// matches main's argc == 4 check.
QStringList childArguments(const TempAppFolder &app, const QString &mode)
{
    return {QCoreApplication::applicationFilePath(), QString::fromLatin1(kChildMode), app.path(), mode};
}

// Empty when setpriv is not on the search path; callers skip their test in that case.
QString setprivPath() { return QStandardPaths::findExecutable(QStringLiteral("setpriv")); }

// Root may read and write any file, so a test of refused permissions runs
// the child as an ordinary user, who may enter and write every folder on the
// way to the slip file. Returns the child's exit code, -1 when it did not
// finish normally; *output gets what it printed.
int runChildAsOrdinaryUser(const TempAppFolder &app, const QString &mode, QString *output)
{
    // All nine permission bits, that is mode 0777 on each folder.
    const QFileDevice::Permissions everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // top is the folder that holds the app folder. The loop opens every folder from the slip's
    // year folder upward until it reaches top, then opens top itself, so the unprivileged child
    // can reach the slip and create files beside it. Any chmod that fails returns -1.
    const QString top = QFileInfo(app.path()).absolutePath();
    for (QString folder = QFileInfo(app.diskPath(kSlipPath)).absolutePath(); folder != top;
         folder = QFileInfo(folder).absolutePath()) {
        if (!QFile::setPermissions(folder, everyone))
            return -1;
    }
    if (!QFile::setPermissions(top, everyone))
        return -1;

    QProcess child;
    // setpriv switches the real and effective user and group to fixed unprivileged ids and drops
    // all supplementary groups, then runs the child's normal command line.
    child.start(setprivPath(), QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"}
                                   + childArguments(app, mode));
    // After a 60-second wait, a timeout or a crash both give -1, which cannot be confused with the
    // child's own codes 0, 3 and 4.
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    *output = QString::fromUtf8(child.readAllStandardOutput());
    return child.exitCode();
}

} // namespace

// QTest::qExec runs each private slot in declaration order, and each _data slot supplies the rows
// for the test of the same name.
class TestMonthFileFaults : public QObject
{
    Q_OBJECT

private slots:
    void damagedFileIsNotSavedIntoAndStaysIntact_data();
    void damagedFileIsNotSavedIntoAndStaysIntact();
    void damagedFileLoadsItsWellFormedRecords_data();
    void damagedFileLoadsItsWellFormedRecords();
    void monthIsLimitedTo15000RecordsAfterTheSave_data();
    void monthIsLimitedTo15000RecordsAfterTheSave();
    void dateWithMoreThan500RecordsLoadsWholeAndIsNotSavedOver();
    void unwritablePlacesAreReportedAndChangeNothing_data();
    void unwritablePlacesAreReportedAndChangeNothing();
    void readOnlySlipFileIsReportedAndKept();
    void unreadableSlipFileIsReportedAsNotReadable_data();
    void unreadableSlipFileIsReportedAsNotReadable();
    void injectedFileFaultsLeaveOldOrNewContentWhole_data();
    void injectedFileFaultsLeaveOldOrNewContentWhole();
    void saveKilledAtRandomPointsLeavesOldOrNewContentWhole();
};

void TestMonthFileFaults::damagedFileIsNotSavedIntoAndStaysIntact_data()
{
    // content is written as the slip file; fault is a phrase the refusal message must contain,
    // saying where in the file the damage lies.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fault");
    // good is two whole 160-byte records; each case below corrupts it or appends to it.
    const QByteArray good = simpleRecord("2001/09/01", "kept") + simpleRecord("2001/09/03", "old");
    QTest::newRow("ends inside its last record")
        << good + simpleRecord("2001/09/01", "cut").left(100) << QStringLiteral("3件目の記録の途中");
    QTest::newRow("ten stray bytes after the last record")
        << good + QByteArray(10, ' ') << QStringLiteral("3件目の記録は正しい形");
    QByteArray shifted = good;
    // Overwrites one byte inside the first record so that its field widths no longer line up.
    shifted[11 + 15 + 5 + 13] = 37;
    QTest::newRow("second field widths shifted in the first record")
        << shifted << QStringLiteral("1件目の記録は正しい形");
    // 160 zero bytes fill a whole record slot at position 3 that is not well formed, and whole
    // records follow it.
    QTest::newRow("a record of zero bytes in the middle")
        << good + QByteArray(160, '\0') + good << QStringLiteral("3件目の記録は正しい形");
}

void TestMonthFileFaults::damagedFileIsNotSavedIntoAndStaysIntact()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);
    TempAppFolder app;
    app.writeFile(kSlipPath, content);

    // A damaged file must be refused before anything is written: the file is compared byte for
    // byte afterwards, and no buffer may exist.
    const MonthFile::SaveResult result = MonthFile::save(app.path(), kThird, kRowsB, accountNumber);

    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(QStringLiteral("「振伝2001/09」")), qPrintable(result.message));
    QVERIFY2(result.message.contains(fault), qPrintable(result.message));
    QCOMPARE(app.readFile(kSlipPath), content);
    QVERIFY(!app.exists(kBufferPath));
}

void TestMonthFileFaults::damagedFileLoadsItsWellFormedRecords_data()
{
    // content is written as the slip file; descriptions lists the rows load must return from it,
    // in file order.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("descriptions");
    const QByteArray one = simpleRecord("2001/09/03", "one");
    const QByteArray two = simpleRecord("2001/09/03", "two");
    // 60 bytes of a third record are dropped, while the two whole records before it still load.
    QTest::newRow("last record cut inside its description")
        << one + two + simpleRecord("2001/09/03", "cut").left(60) << QStringList{"one", "two"};
    // Removing the last byte of record two leaves only "one" whole.
    QTest::newRow("last record missing its final byte")
        << one + two.left(159) << QStringList{"one"};
    QByteArray malformed = simpleRecord("2001/09/03", "bad");
    // Sets one byte so this record is not well formed; load skips it and goes on to read "two"
    // after it.
    malformed[123] = 5;
    QTest::newRow("malformed record between good ones")
        << one + malformed + two << QStringList{"one", "two"};
    // 400 bytes of 0xff fill two and a half record slots, none of which is a well-formed record.
    QTest::newRow("length bytes of 255 everywhere")
        << one + QByteArray(400, '\xff') << QStringList{"one"};
}

void TestMonthFileFaults::damagedFileLoadsItsWellFormedRecords()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, descriptions);
    TempAppFolder app;
    app.writeFile(kSlipPath, content);

    // A damaged file still loads: fileExists and damaged are both set, the message names the file,
    // and rows holds every well-formed record of the 3rd.
    const MonthFile::LoadResult result = MonthFile::load(app.path(), kThird);

    QVERIFY(result.fileExists);
    QVERIFY(result.damaged);
    QVERIFY(result.message.contains(QStringLiteral("「振伝2001/09」")));
    QStringList loaded;
    for (const SlipRow &r : result.rows)
        loaded.append(r.description);
    QCOMPARE(loaded, descriptions);
}

void TestMonthFileFaults::monthIsLimitedTo15000RecordsAfterTheSave_data()
{
    QTest::addColumn<int>("otherRecords");
    QTest::addColumn<int>("recordsOfTheDate");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("saved");
    // The limit applies to the month as it would be after the save: other dates' records plus the
    // new rows, with the date's old records dropped.
    QTest::newRow("14999 others + 1 row = 15000: saved") << 14999 << 0 << 1 << true;
    QTest::newRow("15000 others + 1 row = 15001: refused") << 15000 << 0 << 1 << false;
    // 14998 others plus 3 new rows make 15001; the 2 old records of the 3rd do not count, because
    // the save replaces them.
    QTest::newRow("14998 others + 3 rows over 2 old = 15001: refused") << 14998 << 2 << 3 << false;
    // The file already holds 15001 records before this save, yet it is accepted, because the
    // result is 14999 + 1 = 15000.
    QTest::newRow("14999 others + 1 row replacing 2 of 15001: saved") << 14999 << 2 << 1 << true;
}

void TestMonthFileFaults::monthIsLimitedTo15000RecordsAfterTheSave()
{
    QFETCH(int, otherRecords);
    QFETCH(int, recordsOfTheDate);
    QFETCH(int, rows);
    QFETCH(bool, saved);
    TempAppFolder app;
    // Other dates' records come first and the old records of the 3rd come last, matching the
    // layout a save produces.
    const QByteArray content = repeated(simpleRecord("2001/09/01", "other"), otherRecords)
        + repeated(simpleRecord("2001/09/03", "old"), recordsOfTheDate);
    app.writeFile(kSlipPath, content);

    const MonthFile::SaveResult result =
        MonthFile::save(app.path(), kThird, QList<SlipRow>(rows, row("new")), accountNumber);

    QCOMPARE(result.ok, saved);
    const QByteArray after = app.readFile(kSlipPath);
    if (saved) {
        // 15000 × 160 = 2,400,000 bytes, with the new record of the 3rd last.
        QCOMPARE(after.size(), 15000 * 160);
        QCOMPARE(after.right(160), recordOf("new"));
    } else {
        // The refusal cites the limit and leaves the file byte for byte as it was.
        QVERIFY2(result.message.contains(QStringLiteral("15000")), qPrintable(result.message));
        QCOMPARE(after, content);
    }
    QVERIFY(!app.exists(kBufferPath));
}

void TestMonthFileFaults::dateWithMoreThan500RecordsLoadsWholeAndIsNotSavedOver()
{
    TempAppFolder app;
    // 501 records of the 3rd behind one record of another date.
    const QByteArray content =
        simpleRecord("2001/09/01", "other") + repeated(recordOf("long import"), 501);
    app.writeFile(kSlipPath, content);

    // Load returns all 501 records whole and does not report the file as damaged.
    const MonthFile::LoadResult loaded = MonthFile::load(app.path(), kThird);
    QCOMPARE(loaded.rows.size(), 501);
    QVERIFY(!loaded.damaged);

    const MonthFile::SaveResult result =
        MonthFile::save(app.path(), kThird, QList<SlipRow>(500, row("long import")), accountNumber);
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(QStringLiteral("501件")), qPrintable(result.message));
    QCOMPARE(app.readFile(kSlipPath), content);
}

void TestMonthFileFaults::unwritablePlacesAreReportedAndChangeNothing_data()
{
    // fileInTheWay is a plain file placed where a folder belongs, folderInTheWay is a folder
    // placed where a file belongs, and named is the name the message must quote, with a slash
    // between folders.
    QTest::addColumn<QString>("fileInTheWay");
    QTest::addColumn<QString>("folderInTheWay");
    QTest::addColumn<QString>("named");
    QTest::newRow("a file named like the data folder")
        << QStringLiteral("振替伝票データ") << QString() << QStringLiteral("振替伝票データ/2001");
    QTest::newRow("a file named like the year folder")
        << QStringLiteral("振替伝票データ:2001") << QString() << QStringLiteral("振替伝票データ/2001");
    QTest::newRow("a folder where the slip file belongs")
        << QString() << kSlipPath << QStringLiteral("振伝2001/09");
    QTest::newRow("a folder where the buffer file belongs")
        << QString() << kBufferPath << QStringLiteral("振伝バッファ");
}

void TestMonthFileFaults::unwritablePlacesAreReportedAndChangeNothing()
{
    QFETCH(QString, fileInTheWay);
    QFETCH(QString, folderInTheWay);
    QFETCH(QString, named);
    TempAppFolder app;
    const QByteArray old = simpleRecord("2001/09/01", "kept");
    if (!fileInTheWay.isEmpty())
        app.writeFile(fileInTheWay, "not a folder");
    // The slip file is written only when its path is free: not when a file stands in place of a
    // folder on the way to it, and not when a folder sits at the slip path itself.
    if (folderInTheWay.isEmpty()) {
        if (fileInTheWay.isEmpty())
            app.writeFile(kSlipPath, old);
    } else {
        QVERIFY(QDir().mkpath(app.diskPath(folderInTheWay)));
        if (folderInTheWay != kSlipPath)
            app.writeFile(kSlipPath, old);
    }

    const MonthFile::SaveResult result = MonthFile::save(app.path(), kThird, kRowsB, accountNumber);

    QVERIFY(!result.ok);
    // quoted wraps the name the same way the message quotes file names, such as 「振伝2001/09」.
    QVERIFY2(result.message.contains(quoted(named)), qPrintable(result.message));
    if (!fileInTheWay.isEmpty())
        QCOMPARE(app.readFile(fileInTheWay), QByteArray("not a folder"));
    if (!folderInTheWay.isEmpty())
        QVERIFY(QFileInfo(app.diskPath(folderInTheWay)).isDir());
    // Compared only in the cases where the test wrote the slip file.
    if (folderInTheWay != kSlipPath && fileInTheWay.isEmpty())
        QCOMPARE(app.readFile(kSlipPath), old);
    // In the buffer case the folder at the buffer path exists on purpose, so the absence check is
    // skipped there.
    if (folderInTheWay != kBufferPath)
        QVERIFY(!app.exists(kBufferPath));
}

void TestMonthFileFaults::readOnlySlipFileIsReportedAndKept()
{
    TempAppFolder app;
    const QByteArray old = simpleRecord("2001/09/01", "kept");
    app.writeFile(kSlipPath, old);
    const QString slip = app.diskPath(kSlipPath);
    // r--r--r--: no one may write the slip file.
    QVERIFY(QFile::setPermissions(slip, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther));

    QString message;
    // Root ignores permission bits. Under root the save therefore runs in a setpriv child as an
    // unprivileged user; otherwise it runs directly in this process.
    if (::geteuid() != 0) {
        const MonthFile::SaveResult result = MonthFile::save(app.path(), kThird, kRowsB, accountNumber);
        QVERIFY(!result.ok);
        message = result.message;
    } else {
        if (setprivPath().isEmpty())
            QSKIP("setpriv is not installed");
        // Exit code 3 means the child's save was refused, and its message comes back through
        // standard output.
        QCOMPARE(runChildAsOrdinaryUser(app, QStringLiteral("once"), &message), 3);
    }

    QVERIFY2(message.contains(QStringLiteral("「振伝2001/09」")), qPrintable(message));
    // The message must match exactly: the file name, the permission reason, then the not-saved
    // line, joined by \r.
    QCOMPARE(message, QStringLiteral("「振伝2001/09」に書き込めません（%1）。\r伝票は保存されていません。")
                          .arg(kWriteNotPermitted));
    QCOMPARE(app.readFile(kSlipPath), old);
    // The refusal leaves the read-only bits as they were; the save does not chmod its way around
    // them.
    QVERIFY(!(QFile::permissions(slip) & QFileDevice::WriteOwner));
    QVERIFY(!app.exists(kBufferPath));
}

void TestMonthFileFaults::unreadableSlipFileIsReportedAsNotReadable_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Load's expected message; the save case appends the not-saved line to the same text.
    const QString notReadable = kCannotRead.arg(QStringLiteral("振伝2001/09"), kReadNotPermitted);
    QTest::newRow("loading the slip") << QStringLiteral("load") << 4 << notReadable;
    QTest::newRow("saving the slip") << QStringLiteral("once") << 3
                                     << notReadable + QStringLiteral("\r伝票は保存されていません。");
}

void TestMonthFileFaults::unreadableSlipFileIsReportedAsNotReadable()
{
    QFETCH(QString, mode);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    TempAppFolder app;
    const QByteArray old = simpleRecord("2001/09/03", "kept");
    app.writeFile(kSlipPath, old);
    const QString slip = app.diskPath(kSlipPath);
    // Owner write only: no one can read the file.
    QVERIFY(QFile::setPermissions(slip, QFileDevice::WriteOwner));

    QString shown;
    if (::geteuid() != 0) {
        shown = mode == QLatin1String("load")
            ? MonthFile::load(app.path(), kThird).message
            : MonthFile::save(app.path(), kThird, kRowsB, accountNumber).message;
    } else {
        if (setprivPath().isEmpty())
            QSKIP("setpriv is not installed");
        QCOMPARE(runChildAsOrdinaryUser(app, mode, &shown), exitCode);
    }

    QCOMPARE(shown, message);
    // Gives the owner read access back so the test can compare the bytes the refused call left.
    QVERIFY(QFile::setPermissions(slip, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(app.readFile(kSlipPath), old);
    QVERIFY(!app.exists(kBufferPath));
}

void TestMonthFileFaults::injectedFileFaultsLeaveOldOrNewContentWhole_data()
{
    QTest::addColumn<QString>("inject");
    // The data path whose calls alone get the fault; empty for every call.
    // The folders are synced twice: the history folder before the rename (a
    // generation of the old file is kept there), the data folder after it.
    QTest::addColumn<QString>("onlyAt");
    // killed means strace sends SIGKILL instead of returning an error; newContent tells whether
    // the file should then hold B rather than A.
    QTest::addColumn<bool>("killed");
    QTest::addColumn<bool>("newContent");
    // All three rename system calls are listed, so the injection hits whichever one the save
    // makes.
    const QString renames = QStringLiteral("rename,renameat,renameat2");
    const QString dataFolder = QStringLiteral("振替伝票データ:2001");
    const QString historyFolder = QStringLiteral("振替伝票履歴:2001");
    // Errors before the rename leave the A file in place and end with a refusal, exit code 3.
    QTest::newRow("buffer write fails: disk full") << "write:error=ENOSPC" << QString() << false << false;
    QTest::newRow("buffer fdatasync fails") << "fdatasync:error=EIO" << QString() << false << false;
    QTest::newRow("rename over the slip file fails") << renames + ":error=EIO" << QString() << false << false;
    // Only fsyncs on the data folder fail. The rename has already put B in place, yet the save
    // still reports failure.
    QTest::newRow("folder fsync fails after the rename") << "fsync:error=EIO" << dataFolder << false << true;
    // strace delivers the signal on entering the call, before it runs.
    QTest::newRow("killed at the buffer write") << "write:signal=KILL" << QString() << true << false;
    QTest::newRow("killed at the buffer fdatasync") << "fdatasync:signal=KILL" << QString() << true << false;
    // -P narrows the kill to the fsync of the history year folder, which happens before the
    // rename, so A stays.
    QTest::newRow("killed at the history folder fsync") << "fsync:signal=KILL" << historyFolder << true << false;
    QTest::newRow("killed at the rename") << renames + ":signal=KILL" << QString() << true << false;
    // Killed after the rename but before the data folder is synced, so the file already holds B.
    QTest::newRow("killed at the folder fsync") << "fsync:signal=KILL" << dataFolder << true << true;
}

void TestMonthFileFaults::injectedFileFaultsLeaveOldOrNewContentWhole()
{
    QFETCH(QString, inject);
    QFETCH(QString, onlyAt);
    QFETCH(bool, killed);
    QFETCH(bool, newContent);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    TempAppFolder app;
    app.writeFile(kSlipPath, kContentA);

    // -f follows every thread and child process, -qq and -o /dev/null silence strace, and inject=
    // applies the row's error or signal.
    QStringList options{"-f", "-qq", "-o", "/dev/null", "-e", "inject=" + inject};
    if (!onlyAt.isEmpty())
        options << QStringLiteral("-P") << app.diskPath(onlyAt);
    QProcess child;
    child.start(strace, options + childArguments(app, QStringLiteral("once")));
    QVERIFY(child.waitForFinished(60000));

    if (killed) {
        // A killed save may leave a buffer behind, so it is not checked here; the next save below
        // must cope with it.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // A refused save removes its buffer before it exits.
        QCOMPARE(child.exitCode(), 3);
        QVERIFY(!app.exists(kBufferPath));
    }
    QCOMPARE(app.readFile(kSlipPath), newContent ? kContentB : kContentA);

    // Whatever a failed save left behind, the next one succeeds and cleans up.
    QVERIFY(MonthFile::save(app.path(), kThird, kRowsA, accountNumber).ok);
    QCOMPARE(app.readFile(kSlipPath), kContentA);
    QVERIFY(!app.exists(kBufferPath));
}

void TestMonthFileFaults::saveKilledAtRandomPointsLeavesOldOrNewContentWhole()
{
    TempAppFolder app;
    app.writeFile(kSlipPath, kContentA);
    const QStringList arguments = childArguments(app, QStringLiteral("loop"));
    // The seed appears in the failure message, so a run that fails can be repeated with the same
    // delays.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);

    // Each run starts from whatever the previous kill left, which the check accepts only when it
    // is A or B whole.
    for (int run = 0; run < 25; ++run) {
        QProcess child;
        child.start(arguments.first(), arguments.mid(1));
        QVERIFY(child.waitForStarted());
        // bounded(10, 150) gives a delay of 10 to 149 ms before the kill.
        QThread::msleep(random.bounded(10, 150));
        // On Unix this sends SIGKILL, so the save gets no chance to tidy up.
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QByteArray content = app.readFile(kSlipPath);
        // A file that is neither A nor B fails the test, and the message gives the run, the seed
        // and the size left.
        QVERIFY2(content == kContentA || content == kContentB,
                 qPrintable(QStringLiteral("run %1 of seed %2 left %3 bytes")
                                .arg(run)
                                .arg(seed)
                                .arg(content.size())));
    }
}

int main(int argc, char **argv)
{
    // A child run returns before any QCoreApplication is built; runSaveChild needs none.
    if (argc == 4 && qstrcmp(argv[1], kChildMode) == 0)
        return runSaveChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    // In test mode the process runs the whole suite through QTest::qExec with the arguments it was
    // given.
    QCoreApplication app(argc, argv);
    TestMonthFileFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monthfile_faults.moc"
