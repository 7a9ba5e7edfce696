// A copy that opened the folder read-only (another copy writes it): it shows
// and reads everything, and refuses every edit and every write.

#include "SessionScript.h"
#include "SlipFixture.h"
#include "TestSupport.h"

#include "session/SlipSession.h"
#include "slip/SlipLayout.h"

#include <QSignalSpy>
#include <QTest>

using namespace SlipLayout;
using namespace SessionScript;
using SaveOutcome = SlipSession::SaveOutcome;

namespace {

const QDate kDate(2001, 9, 3);
// The month file that holds the working date, named relative to the app folder with colons between
// folder levels.
const QString kMonthFile = QStringLiteral("振替伝票データ:2001:振伝2001/09");
const QString kOutputSlip = QStringLiteral("出力された振替伝票:振替伝票2001/09/03");
// The reason handed to setReadOnly; a refused write must raise exactly this text through
// messageRaised.
const QString kReason = QStringLiteral("データフォルダは 田中 さんが使っているため、読み取り専用で開いています。");

} // namespace

class TestReadOnly : public QObject
{
    Q_OBJECT

private slots:
    void editsAreRefusedWithABeep_data();
    void editsAreRefusedWithABeep();
    void writesAreRefusedWithTheReason_data();
    void writesAreRefusedWithTheReason();
    void theSlipAsSavedNeedsNoSaveAndNoCheck();
};

// Each row places the cursor on a cell and then tries one kind of edit: typing, Escape, a pick on
// either panel, or a row command. Row 1 holds a stored record, so any of these would change the
// rows if it were let through.
void TestReadOnly::editsAreRefusedWithABeep_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("typing an amount") << QStringList{"cell 1 1", "type 500", "return"};
    QTest::newRow("Escape on a filled cell") << QStringList{"cell 1 1", "escape"};
    QTest::newRow("a pick on the account panel") << QStringList{"cell 1 2", "account 売上 401"};
    QTest::newRow("a pick on the description panel") << QStringList{"cell 1 3", "description 振込"};
    QTest::newRow("a row inserted") << QStringList{"cell 1 1", "insert"};
    QTest::newRow("a row deleted") << QStringList{"cell 1 1", "delete"};
    QTest::newRow("the row above copied") << QStringList{"cell 2 1", "copy"};
    QTest::newRow("rows cut") << QStringList{"cell 1 1", "extend 2", "cut"};
    QTest::newRow("rows pasted") << QStringList{"cell 2 1", "paste 500\\t現金\\n"};
}

// The month file gets one record so the slip has something to change. After the steps, the rows
// must equal the snapshot and the session must still count as saved. refused must fire at least
// once, since a list may hold more than one step that is turned away.
void TestReadOnly::editsAreRefusedWithABeep()
{
    QFETCH(QStringList, steps);
    OpenSession open;
    open.folder.writeFile(kMonthFile, SlipFixture::simpleRecord("2001/09/03", "\x93\xfc\x8b\xe0"));
    open.session.setReadOnly(kReason);
    open.session.openDate(kDate);
    const QList<SlipRow> before = open.session.slip().rows();
    QSignalSpy beeps(&open.session, &SlipSession::refused);

    runAll(open.session, steps);
    QCOMPARE(open.session.slip().rows(), before);
    QVERIFY(open.session.isSaved());
    QVERIFY(beeps.size() >= 1);
}

void TestReadOnly::writesAreRefusedWithTheReason_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("日付けの変更") << QStringLiteral("changeDate");
    QTest::newRow("以前の状態に戻す") << QStringLiteral("restore");
    QTest::newRow("適用内容の編集") << QStringLiteral("descriptions");
}

// Each command is a write outside cell editing. Under read-only each must fail, raise one message
// equal to kReason, and leave the output slip and the month file as they were.
void TestReadOnly::writesAreRefusedWithTheReason()
{
    QFETCH(QString, command);
    OpenSession open;
    open.folder.writeFile(kMonthFile, SlipFixture::simpleRecord("2001/09/03", "\x93\xfc\x8b\xe0"));
    // An output slip waits for the date: importing it would move its file.
    open.folder.writeFile(kOutputSlip, SlipFixture::simpleRecord("2001/09/03", "\x8e\x78\x95\xa5"));
    const QByteArray descriptions = open.folder.readFile(QStringLiteral("設定:適用内容"));
    open.session.setReadOnly(kReason);
    open.session.openDate(kDate);
    // A writer would import the waiting output slip when the date opens. The file still being
    // there, with row 2 empty, shows that the read-only opening skipped that import.
    QVERIFY(open.folder.exists(kOutputSlip));
    QCOMPARE(open.session.slip().text(2, kDescription), QString());
    QSignalSpy messages(&open.session, &SlipSession::messageRaised);

    if (command == u"changeDate") {
        open.session.changeDate(kDate.addDays(1));
        // changeDate returns no result, so the refusal shows as the working date staying where it
        // was.
        QCOMPARE(open.session.workingDate(), kDate);
    } else if (command == u"restore") {
        QVERIFY(!open.session.restoreMonth(kDate, open.folder.diskPath(kMonthFile)));
    } else {
        QVERIFY(!open.session.replaceDescriptions({{QStringLiteral("新しい"), -1, QStringLiteral("9")}}));
        // The settings file is compared with its bytes as they were read before the session turned
        // read-only.
        QCOMPARE(open.folder.readFile(QStringLiteral("設定:適用内容")), descriptions);
    }
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().first().toString(), kReason);
    QVERIFY(open.folder.exists(kOutputSlip));
    QCOMPARE(open.folder.readFile(kMonthFile), SlipFixture::simpleRecord("2001/09/03", "\x93\xfc\x8b\xe0"));
}

void TestReadOnly::theSlipAsSavedNeedsNoSaveAndNoCheck()
{
    OpenSession open;
    // Unbalanced as stored: a writer's check would refuse it.
    const QByteArray unbalanced = SlipFixture::departmentRecord(
        {"2001/09/03", "2,000", "101", SlipFixture::kCashBytes, "", "", "401", SlipFixture::kSalesBytes, "1,000"});
    open.folder.writeFile(kMonthFile, unbalanced);
    open.session.setReadOnly(kReason);
    open.session.openDate(kDate);
    QSignalSpy messages(&open.session, &SlipSession::messageRaised);
    // The slip on screen equals what is stored, so checkAndSave reports Saved with no message, and
    // the unbalanced bytes stay untouched.
    QCOMPARE(open.session.checkAndSave(), SaveOutcome::Saved);
    QCOMPARE(messages.size(), 0);
    QCOMPARE(open.folder.readFile(kMonthFile), unbalanced);
}

QTEST_GUILESS_MAIN(TestReadOnly)
#include "tst_readonly.moc"
