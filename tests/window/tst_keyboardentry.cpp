#include "SlipWindowHarness.h"

#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "dialogs/CalendarDialog.h"
#include "window/SlipWindow.h"

#include <QPushButton>
#include <QTest>

namespace {
// Opens the window with a small account table, today's slip loaded.
SlipWindow &openWithAccounts(SlipWindowHarness &h)
{
    h.writeAccountTable({{1, 1, QStringLiteral("現金"), QStringLiteral("101")},
                         {1, 2, QStringLiteral("普通預金"), QStringLiteral("103")},
                         {1, 3, QStringLiteral("***"), QStringLiteral("199")},
                         {5, 1, QStringLiteral("売上高"), QStringLiteral("501")}});
    SlipWindow &w = h.open();
    QTest::mouseClick(qobject_cast<CalendarDialog *>(h.modals.last().data())->m_okButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w;
}
} // namespace

class TestKeyboardEntry : public QObject
{
    Q_OBJECT

private slots:
    void accountIsTakenByItsNumber_data();
    void accountIsTakenByItsNumber();
};

void TestKeyboardEntry::accountIsTakenByItsNumber_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("beeps");
    QTest::addColumn<int>("columnAfter");
    QTest::newRow("debit 101") << 2 << "101" << "現金" << "101" << false << 3;
    QTest::newRow("credit 501") << 5 << "501" << "売上高" << "501" << false << 6;
    QTest::newRow("debit 103") << 2 << "103" << "普通預金" << "103" << false << 3;
    QTest::newRow("unknown number: beep, cell unchanged") << 2 << "777" << "" << "" << true << 2;
    QTest::newRow("an unused cell's number is unknown") << 5 << "199" << "" << "" << true << 5;
    QTest::newRow("text that is no number: nothing taken") << 2 << "現" << "" << "" << false << 3;
}

void TestKeyboardEntry::accountIsTakenByItsNumber()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, number);
    QFETCH(bool, beeps);
    QFETCH(int, columnAfter);
    SlipWindowHarness h;
    SlipWindow &w = openWithAccounts(h);
    h.clickCell(1, column);
    h.type(typed);
    QCOMPARE(w.m_cellEditor->text(), typed);
    h.key(Qt::Key_Return);
    QCOMPARE(w.slip().text(1, column), title);
    QCOMPARE(w.slip().text(1, column == 2 ? 8 : 9), number);
    QCOMPARE(h.recorder.beeps > 0, beeps);
    QCOMPARE(w.m_grid->currentColumn, columnAfter);
}

QTEST_MAIN(TestKeyboardEntry)
#include "tst_keyboardentry.moc"
