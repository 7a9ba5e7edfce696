// At start, a slip that a run which never finished left unsaved: offered
// back in place of the calendar, or discarded; a slip caught halfway through
// a move to another date is never offered (it would be saved twice).

#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "controls/DateField.h"
#include "dialogs/CalendarDialog.h"
#include "session/RecoveryFile.h"
#include "session/SlipSession.h"
#include "slip/SlipLayout.h"
#include "window/SlipWindow.h"

#include <QFile>
#include <QTest>

using namespace SlipLayout;

namespace {

const QDate kDate(2001, 9, 3);

RecoveryFile::Content keptSlip(bool moveWritten)
{
    RecoveryFile::Content content;
    content.writtenAt = QDateTime(kDate, QTime(9, 0));
    content.workingDate = moveWritten ? QDate(2001, 9, 5) : kDate;
    content.fileDate = kDate;
    content.fileRecords = QList<QByteArray>{};
    SlipRow row;
    row.debitAmount = QStringLiteral("        1,000");
    row.debitNumber = QStringLiteral("101");
    row.debitTitle = QStringLiteral("現金");
    row.description = QStringLiteral("kept");
    content.rows = {row};
    content.moveWritten = moveWritten;
    return content;
}

} // namespace

class TestRecoveryAtStart : public QObject
{
    Q_OBJECT

private slots:
    void aKeptSlipIsOfferedBack_data();
    void aKeptSlipIsOfferedBack();
    void aSlipHalfwayThroughAMoveIsToldNotOffered();
};

void TestRecoveryAtStart::aKeptSlipIsOfferedBack_data()
{
    QTest::addColumn<int>("choice"); // 0 画面に戻す, 1 破棄する
    // The program's start makes the window's controls behind its calendar,
    // which a slip brought back takes the place of.
    QTest::addColumn<SlipWindow::Controls>("controls");
    QTest::newRow("brought back") << 0 << SlipWindow::Controls::MadeNow;
    QTest::newRow("discarded") << 1 << SlipWindow::Controls::MadeNow;
    QTest::newRow("brought back, controls of a start") << 0 << SlipWindow::Controls::MadeBehindStartCalendar;
    QTest::newRow("discarded, controls of a start") << 1 << SlipWindow::Controls::MadeBehindStartCalendar;
}

void TestRecoveryAtStart::aKeptSlipIsOfferedBack()
{
    QFETCH(int, choice);
    QFETCH(SlipWindow::Controls, controls);
    SlipWindowHarness h;
    QCOMPARE(RecoveryFile::write(h.folder.path(), keptSlip(false)), QString());
    h.recorder.choices = {choice};
    SlipWindow &w = h.open(controls);

    QCOMPARE(h.recorder.questions.size(), 1);
    QVERIFY2(h.recorder.questions.first().contains(QStringLiteral("2001/09/03 の伝票（1 行")),
             qPrintable(h.recorder.questions.first()));
    if (choice == 0) {
        // On screen, not saved, and no calendar over it.
        QCOMPARE(w.session().slip().text(1, kDescription), QStringLiteral("kept"));
        QCOMPARE(dateField(w)->text(), QStringLiteral("2001/09/03"));
        QVERIFY(w.isVisible());
        QVERIFY(!w.session().isSaved());
        QVERIFY(h.modals.isEmpty());
        QVERIFY(QFile::exists(h.folder.path() + QLatin1Char('/') + RecoveryFile::fileName()));
    } else {
        QCOMPARE(w.session().slip().text(1, kDescription), QString());
        QVERIFY(qobject_cast<CalendarDialog *>(h.modals.value(0).data()));
        QVERIFY(!QFile::exists(h.folder.path() + QLatin1Char('/') + RecoveryFile::fileName()));
    }
}

void TestRecoveryAtStart::aSlipHalfwayThroughAMoveIsToldNotOffered()
{
    SlipWindowHarness h;
    QCOMPARE(RecoveryFile::write(h.folder.path(), keptSlip(true)), QString());
    SlipWindow &w = h.open();
    QVERIFY(h.recorder.questions.isEmpty());
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY2(h.recorder.messages.first().contains(QStringLiteral("2001/09/03 の伝票を 2001/09/05 に移す途中")),
             qPrintable(h.recorder.messages.first()));
    QCOMPARE(w.session().slip().text(1, kDescription), QString());
    QVERIFY(!QFile::exists(h.folder.path() + QLatin1Char('/') + RecoveryFile::fileName()));
}

QTEST_MAIN(TestRecoveryAtStart)
#include "tst_recoveryatstart.moc"
