// The slip on screen survives a crash: while it differs from its month file
// it is kept in the recovery file, and a later run brings it back.

#include "SessionScript.h"
#include "SlipFixture.h"
#include "TestSupport.h"

#include "session/RecoveryFile.h"
#include "session/SlipSession.h"
#include "slip/SlipLayout.h"
#include "storage/MonthFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace SlipLayout;
using namespace SessionScript;
using SaveOutcome = SlipSession::SaveOutcome;

namespace {

const QDate kDate(2001, 9, 3);

// The recovery file sits directly in the app folder under RecoveryFile::fileName(). The tests
// check whether it is on disk through this path rather than through read.
QString recoveryPath(const TempAppFolder &folder) { return folder.path() + QLatin1Char('/') + RecoveryFile::fileName(); }

// Returns the content only when the file exists and decodes. A missing file and a damaged one both
// give nullopt, so a caller cannot tell them apart.
std::optional<RecoveryFile::Content> kept(const TempAppFolder &folder)
{
    const RecoveryFile::ReadResult read = RecoveryFile::read(folder.path());
    if (!read.exists || read.damaged)
        return std::nullopt;
    return read.content;
}

// A row saved, then a second one keyed and kept, not saved; what the
// recovery file holds then.
std::optional<RecoveryFile::Content> keepAnUnsavedRow(SlipSession &session, const TempAppFolder &folder)
{
    // Saving row 1 first puts it in the month file, so the kept content differs from the file only
    // by row 2. Returns nullopt if that save is refused.
    session.openDate(kDate);
    runAll(session, keyedRow(1, "1000"));
    if (session.checkAndSave() != SaveOutcome::Saved)
        return std::nullopt;
    // Keeping is switched on only after the save, so the content read back is taken while row 2 is
    // keyed but unsaved.
    session.keepRecoveryFile();
    runAll(session, keyedRow(2, "2500"));
    return kept(folder);
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void theFileFollowsWhatIsNotSaved_data();
    void theFileFollowsWhatIsNotSaved();
    void aSlipBroughtBackIsUnsavedAndSavesWhole();
    void aSlipBroughtBackStillRefusesToWriteOverAnotherWriter();
    void contentSurvivesEncoding();
    void discardingRemovesTheFileOnlyForTheCopyThatKeepsIt();
};

void TestRecovery::theFileFollowsWhatIsNotSaved_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("keptRows"); // -1: no file

    const QStringList row1 = keyedRow(1, "1000");
    // A stored row that was never saved is kept, with one row.
    QTest::newRow("a stored row is kept") << row1 << 1;
    QTest::newRow("typing not yet stored writes nothing") << QStringList{"cell 1 1", "type 12"} << -1;
    QTest::newRow("saved: the file goes") << row1 + QStringList{"save"} << -1;
    // Undo back to the month file's state removes the recovery file, just as a save does.
    QTest::newRow("undone back to the file: the file goes")
        << QStringList{"cell 1 1", "type 5", "return", "undo"} << -1;
    // 700 typed alone makes a one-sided row, so the save is refused and the file keeps that one
    // row.
    QTest::newRow("a faulty slip refused by the check stays kept")
        << QStringList{"cell 1 1", "type 700", "return", "save"} << 1;
    // After the save, a second row is keyed; the content then holds both rows, the whole slip and
    // not just the change.
    QTest::newRow("saved, then changed again: kept again")
        << row1 + QStringList{"save", "cell 2 1", "type 300", "return"} << 2;
}

// Keeping is turned on right after opening, and then the steps run. Either no file may be on disk,
// or the content must hold exactly keptRows rows, equal to the slip's first keptRows rows, under
// the working date.
void TestRecovery::theFileFollowsWhatIsNotSaved()
{
    QFETCH(QStringList, steps);
    QFETCH(int, keptRows);
    OpenSession open;
    open.session.openDate(kDate);
    open.session.keepRecoveryFile();
    runAll(open.session, steps);

    const std::optional<RecoveryFile::Content> content = kept(open.folder);
    if (keptRows < 0) {
        // The check uses QFile::exists rather than kept(), so a file left damaged still fails
        // here.
        QVERIFY2(!QFile::exists(recoveryPath(open.folder)), "a recovery file was left");
        return;
    }
    QVERIFY2(content, "no recovery file");
    QCOMPARE(content->rows.size(), keptRows);
    QCOMPARE(content->rows, open.session.slip().rows().mid(0, keptRows));
    QCOMPARE(content->workingDate, kDate);
}

// Stands for a restart: a second SlipSession on the same folder recovers the content the first one
// kept and never saved. It must show the same rows, count as unsaved and total 1000+2500=3500 on
// the debit side. It must then undo to the month file's state and save both rows, and that save
// removes the recovery file.
void TestRecovery::aSlipBroughtBackIsUnsavedAndSavesWhole()
{
    OpenSession first;
    const std::optional<RecoveryFile::Content> content = keepAnUnsavedRow(first.session, first.folder);
    QVERIFY(content);
    const QList<SlipRow> onScreen = first.session.slip().rows();

    // The program ends without a save; the next run on the folder brings the slip back.
    SlipSession next(first.folder.path());
    next.loadSettings(135, 45);
    next.keepRecoveryFile();
    // recover is called without openDate, yet the working date comes back from the content.
    next.recover(*content);
    QCOMPARE(next.workingDate(), kDate);
    QCOMPARE(next.slip().rows(), onScreen);
    QVERIFY(!next.isSaved());
    QCOMPARE(next.totals().debit.yen(), 3500);
    // Undo goes back to what the month file holds.
    QVERIFY(next.undo());
    QCOMPARE(next.slip().text(2, kDebitAmount).trimmed(), QString());
    QVERIFY(next.isSaved());
    QVERIFY(next.redo());

    QCOMPARE(next.checkAndSave(), SaveOutcome::Saved);
    const MonthFile::LoadResult inFile = MonthFile::load(first.folder.path(), kDate);
    QCOMPARE(inFile.rows.size(), 2);
    // The month file stores the amount with a thousands separator.
    QCOMPARE(inFile.rows.at(1).debitAmount.trimmed(), QStringLiteral("2,500"));
    QVERIFY2(!QFile::exists(recoveryPath(first.folder)), "the recovery file outlived the save");
}

// Even after recovery, the save is compared with the month file. Another copy saved the same date
// meanwhile, so checkAndSave returns NotWritten, leaves the other copy's bytes untouched, and
// raises one message naming the date.
void TestRecovery::aSlipBroughtBackStillRefusesToWriteOverAnotherWriter()
{
    OpenSession open;
    const std::optional<RecoveryFile::Content> content = keepAnUnsavedRow(open.session, open.folder);
    QVERIFY(content);

    // Meanwhile another writer saved the date.
    QCOMPARE(saveAsAnotherCopy(open.folder.path(), kDate, keyedRow(2, "800")), SaveOutcome::Saved);
    const QByteArray theirs = open.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"));

    SlipSession next(open.folder.path());
    next.loadSettings(135, 45);
    next.recover(*content);
    QSignalSpy messages(&next, &SlipSession::messageRaised);
    QCOMPARE(next.checkAndSave(), SaveOutcome::NotWritten);
    QCOMPARE(open.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/09")), theirs);
    QCOMPARE(messages.size(), 1);
    const QString told = messages.first().first().toString();
    QVERIFY2(told.contains(QStringLiteral("2001/09/03")), qPrintable(told));
}

// Round-trips each field through encode and decode. The fields include records of all 0xff bytes
// and of spaces, a row source with a zero byte, a description with a circled digit and half-width
// kana, and a 32-byte digest.
void TestRecovery::contentSurvivesEncoding()
{
    RecoveryFile::Content content;
    content.writtenAt = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7));
    content.workingDate = QDate(2001, 9, 5);
    content.fileDate = kDate;
    content.fileRecords = QList<QByteArray>{QByteArray(160, '\xff'), QByteArray(160, ' ')};
    SlipRow row;
    row.debitAmount = QStringLiteral("1,000");
    row.debitNumber = QStringLiteral("101");
    row.debitTitle = QStringLiteral("現金");
    row.description = QStringLiteral("①売上（ｶﾅ）");
    row.source = QByteArray("\x00\x81\x40", 3);
    content.rows = {SlipRow(), row};
    content.pendingImport.source = QStringLiteral("/a/出力された振替伝票/振替伝票2001:09:05");
    content.pendingImport.digest = QByteArray(32, '\x01');

    const std::optional<RecoveryFile::Content> back = RecoveryFile::decode(RecoveryFile::encode(content));
    QVERIFY(back);
    QCOMPARE(back->writtenAt, content.writtenAt);
    QCOMPARE(back->workingDate, content.workingDate);
    QCOMPARE(back->fileDate, content.fileDate);
    QCOMPARE(back->fileRecords, content.fileRecords);
    QCOMPARE(back->rows, content.rows);
    QCOMPARE(back->rows.at(1).source, row.source);
    QCOMPARE(back->pendingImport.source, content.pendingImport.source);
    QCOMPARE(back->pendingImport.digest, content.pendingImport.digest);
    // decode refuses an object naming another format, and also an encoding cut to its first 40
    // bytes.
    QVERIFY(!RecoveryFile::decode("{\"format\":\"something else\"}"));
    QVERIFY(!RecoveryFile::decode(RecoveryFile::encode(content).left(40)));
}

// A read-only copy's discardRecovery leaves the writer's file in place. Only the writer's own
// discard removes it, and that discard also stops any further keeping.
void TestRecovery::discardingRemovesTheFileOnlyForTheCopyThatKeepsIt()
{
    OpenSession open;
    open.session.openDate(kDate);
    open.session.keepRecoveryFile();
    runAll(open.session, keyedRow(1, "1000"));
    QVERIFY(QFile::exists(recoveryPath(open.folder)));

    SlipSession readOnly(open.folder.path());
    readOnly.setReadOnly(QStringLiteral("読み取り専用"));
    readOnly.discardRecovery();
    QVERIFY2(QFile::exists(recoveryPath(open.folder)), "a read-only copy took the writer's recovery file");

    open.session.discardRecovery();
    QVERIFY(!QFile::exists(recoveryPath(open.folder)));
    // Nothing more is kept after a discard.
    runAll(open.session, keyedRow(2, "300"));
    QVERIFY(!QFile::exists(recoveryPath(open.folder)));
}

QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_recovery.moc"
