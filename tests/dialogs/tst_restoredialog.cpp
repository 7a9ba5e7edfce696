/*
 * Checks that the restore dialog lists a month's kept states in the order they were kept, not by
 * the moments written on them, and that its restore button hands back the state kept last. Each
 * data row fixes the program's clock before each MonthHistory::keep, so kept moments can run
 * backwards, repeat, or sit beside files named in an older form already in the folder. The dialog
 * is then opened on the month, its list is read top first, and a lambda collects what
 * generationChosen reports when restore is clicked.
 */
#include "SlipFixture.h"
#include "TestSupport.h"

#include "dialogs/RestoreDialog.h"
#include "platform/Clock.h"
#include "storage/MonthHistory.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace SlipFixture;

namespace {
// kMonth is the month every keep is made for; kStart is the base moment that each row's offsets in
// seconds are added to.
const QDate kMonth(2001, 9, 1);
const QDateTime kStart(QDate(2001, 9, 3), QTime(9, 5, 7));

// The month file as it stood at the n-th keep: n records of the 1st.
QByteArray stateNumber(int n)
{
    // All n records carry the text "state n", so both the record count and the contents tell one
    // state from another; n = 0 gives an empty file.
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += simpleRecord("2001/09/01", "state " + QByteArray::number(n));
    return bytes;
}

// Reads the first column, the moment text, of each top-level item in list order, top first.
QStringList shownMoments(const QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(0));
    return texts;
}
} // namespace

class TestRestoreDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void listShowsTheKeepingOrderWithTheMomentsAsKept_data();
    void listShowsTheKeepingOrderWithTheMomentsAsKept();
};

// Clock::setFixed gets an empty QDateTime after each row, so the moment fixed for the row's last
// keep is not left in place for the next row.
void TestRestoreDialog::cleanup() { Clock::setFixed(QDateTime()); }

void TestRestoreDialog::listShowsTheKeepingOrderWithTheMomentsAsKept_data()
{
    // Names from before keeping numbers already in the folder, then the
    // moments of this program's clock, in seconds from 2001/09/03 09:05:07,
    // at which states 1, 2... of the month were kept; and the list's
    // moments, top first.
    QTest::addColumn<QStringList>("oldNames");
    // Offsets are seconds from kStart: 60 gives 2001/09/03 09:06:07, and -86400 gives 2001/09/02
    // 09:05:07.
    QTest::addColumn<QList<int>>("moments");
    QTest::addColumn<QStringList>("shown");

    // Keeps at +0 s and +60 s, then a day back: the two later states carry 2001/09/02 yet stay
    // above the earlier ones as numbers 4 and 3.
    QTest::newRow("clock set back a day after two keeps")
        << QStringList() << QList<int>{0, 60, -86400, -86340}
        << QStringList{QStringLiteral("2001/09/02 09:06:07（4番目）"), QStringLiteral("2001/09/02 09:05:07（3番目）"),
                       QStringLiteral("2001/09/03 09:06:07（2番目）"), QStringLiteral("2001/09/03 09:05:07（1番目）")};
    // Two keeps in the same second still get the separate numbers 1 and 2, and the third, an hour
    // earlier at 08:05:07, is still listed first.
    QTest::newRow("two kept in one second, the clock then set back an hour")
        << QStringList() << QList<int>{0, 0, -3600}
        << QStringList{QStringLiteral("2001/09/03 08:05:07（3番目）"), QStringLiteral("2001/09/03 09:05:07（2番目）"),
                       QStringLiteral("2001/09/03 09:05:07（1番目）")};
    // The old-form names carry no keeping number; the -2 suffix shows as （2）, and both come below
    // the one numbered state although their moment in 2030 is later.
    QTest::newRow("names from before numbers, later by their moments, below the numbered")
        << QStringList{QStringLiteral("20301231-235959"), QStringLiteral("20301231-235959-2")}
        << QList<int>{0}
        << QStringList{QStringLiteral("2001/09/03 09:05:07（1番目）"), QStringLiteral("2030/12/31 23:59:59（2）"),
                       QStringLiteral("2030/12/31 23:59:59")};
}

void TestRestoreDialog::listShowsTheKeepingOrderWithTheMomentsAsKept()
{
    QFETCH(QStringList, oldNames);
    QFETCH(QList<int>, moments);
    QFETCH(QStringList, shown);

    TempAppFolder app;
    for (const QString &name : oldNames)
        app.writeFile(QStringLiteral("振替伝票履歴:2001:振伝2001/09 ") + name, stateNumber(9));
    // State n is written to its own source file, and the clock is fixed at kStart plus the row's
    // n-th offset before it is kept, so the keeping order is the order of n.
    for (int n = 1; n <= moments.size(); ++n) {
        const QString source = QStringLiteral("state %1").arg(n);
        app.writeFile(source, stateNumber(n));
        Clock::setFixed(kStart.addSecs(moments.at(n - 1)));
        const MonthHistory::Kept kept = MonthHistory::keep(app.path(), kMonth, app.diskPath(source));
        QVERIFY2(kept.ok, qPrintable(kept.message));
    }

    QPointer<RestoreDialog> dialog = new RestoreDialog(app.path(), QStringLiteral("2001/09"));
    dialog->show();
    QCOMPARE(shownMoments(dialog->m_list), shown);
    // generations() holds one entry per listed row, old-form names included.
    QCOMPARE(dialog->generations().size(), shown.size());
    // The state kept last is the one chosen at first, whatever its moment.
    QCOMPARE(dialog->m_list->currentItem(), dialog->m_list->topLevelItem(0));
    // The last state kept is number moments.size() and holds that many records, which the second
    // column shows as, for example, 4件 in the first row.
    const int lastKept = int(moments.size());
    QCOMPARE(dialog->m_list->topLevelItem(0)->text(1), QStringLiteral("%1件").arg(lastKept));

    QList<MonthHistory::Generation> chosen;
    connect(dialog, &RestoreDialog::generationChosen, this,
            [&chosen](const MonthHistory::Generation &generation, const MonthHistory::Summary &) { chosen.append(generation); });
    // Clicking restore with the preselected top item emits generationChosen once, for that
    // generation, and its file holds exactly the last state's bytes.
    QTest::mouseClick(dialog->m_restoreButton, Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().number, lastKept);
    QFile file(chosen.first().path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), stateNumber(lastKept));
    // Delivering deferred deletes must destroy the dialog, which the QPointer then reports as
    // null, so the dialog scheduled its own deletion after the choice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

QTEST_MAIN(TestRestoreDialog)
#include "tst_restoredialog.moc"
