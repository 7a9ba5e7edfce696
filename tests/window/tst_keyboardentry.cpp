/*
 * Drives the slip window through a test harness to check keyboard entry. It covers typing an
 * account number into a title column, inserting, deleting and copying rows, refusing an insert
 * into a full slip, row keys pressed while a field is being edited, and a space in an amount cell
 * filling the slip's difference. Each test builds a fresh harness and opens the window through
 * openWithAccounts, which also accepts the start calendar. It then acts by clicks, typed text,
 * keys or direct window calls. Results are read back from the session's slip, the grid, the editor
 * and the harness recorder's beep and message counts.
 */
#include "SlipWindowHarness.h"

#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "dialogs/CalendarDialog.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Opens the window with a small account table, today's slip loaded.
SlipWindow &openWithAccounts(SlipWindowHarness &h)
{
    // The "***" entry marks an unused cell: the data row "an unused cell's number is unknown"
    // expects its number 199 to be rejected like a number that is not in the table.
    h.writeAccountTable({{1, 1, QStringLiteral("現金"), QStringLiteral("101")},
                         {1, 2, QStringLiteral("普通預金"), QStringLiteral("103")},
                         {1, 3, QStringLiteral("***"), QStringLiteral("199")},
                         {5, 1, QStringLiteral("売上高"), QStringLiteral("501")}});
    SlipWindow &w = h.open();
    // Opening leaves the start calendar as the latest modal; clicking its OK button loads the slip
    // that every test here then edits.
    QTest::mouseClick(qobject_cast<CalendarDialog *>(h.modals.last().data())->m_okButton, Qt::LeftButton);
    // Runs pending deferred deletions now, so anything the click scheduled for deletion is gone
    // before the test acts on the window.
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
    void rowsAreInsertedDeletedAndCopied_data();
    void rowsAreInsertedDeletedAndCopied();
    void fullSlipRefusesAnInsert();
    void rowKeysWorkWhileTyping();
    void spaceFillsTheDifference_data();
    void spaceFillsTheDifference();
};

void TestKeyboardEntry::accountIsTakenByItsNumber_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("beeps");
    QTest::addColumn<int>("columnAfter");
    // Column 2 is the debit title and 5 the credit title; a taken number puts the title in that
    // column, the number in code column 8 for debit or 9 for credit, and moves the cursor one
    // column right.
    QTest::newRow("debit 101") << 2 << "101" << "現金" << "101" << false << 3;
    QTest::newRow("credit 501") << 5 << "501" << "売上高" << "501" << false << 6;
    QTest::newRow("debit 103") << 2 << "103" << "普通預金" << "103" << false << 3;
    // An unknown number beeps, writes nothing and leaves the cursor in place; text that is no
    // number at all is not looked up, so nothing beeps, nothing is taken, and the cursor still
    // moves on.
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
    // Until Return is pressed, the typing lives only in the editor.
    QCOMPARE(editor(w)->text(), typed);
    h.key(Qt::Key_Return);
    QCOMPARE(w.session().slip().text(1, column), title);
    QCOMPARE(w.session().slip().text(1, column == 2 ? 8 : 9), number);
    // Any number of beeps counts as a beep.
    QCOMPARE(h.recorder.beeps > 0, beeps);
    QCOMPARE(grid(w)->currentColumn(), columnAfter);
}

namespace {
// Rows 1..count described "r1".."r<count>", each 100 yen on both sides.
void putRows(SlipWindow &w, int count)
{
    // Rows are numbered from 1, so a count of 0 writes nothing, which the "copy into row 1" case
    // relies on.
    for (int row = 1; row <= count; ++row)
        putRow(w, row, {.debitAmount = QStringLiteral("          100"), .debitTitle = QStringLiteral("現金"),
                       .description = QStringLiteral("r%1").arg(row), .creditTitle = QStringLiteral("売上高"),
                       .creditAmount = QStringLiteral("          100")});
}

// The descriptions of rows 1..count, an empty row as "-".
QString descriptions(const SlipWindow &w, int count)
{
    QStringList texts;
    for (int row = 1; row <= count; ++row)
        texts << (w.session().slip().isEmptyRow(row) ? QStringLiteral("-") : w.session().slip().row(row).description);
    // For example, count 4 with rows 1 and 3 filled gives "r1 - r3 -".
    return texts.join(QLatin1Char(' '));
}
} // namespace

void TestKeyboardEntry::rowsAreInsertedDeletedAndCopied_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("debitTotal");
    QTest::addColumn<bool>("beeps");
    // Each case starts from `rows` filled rows of 100 per side, so the debit total is 100 times
    // the rows left filled. Insert shifts rows down from the current one. Delete shifts them up
    // and leaves an empty row at the end.
    QTest::newRow("insert at row 1") << 3 << 1 << "insert" << "- r1 r2 r3" << "300" << false;
    QTest::newRow("insert in the middle") << 3 << 2 << "insert" << "r1 - r2 r3" << "300" << false;
    QTest::newRow("delete the last row") << 3 << 3 << "delete" << "r1 r2 - -" << "200" << false;
    QTest::newRow("delete in the middle") << 3 << 2 << "delete" << "r1 r3 - -" << "200" << false;
    QTest::newRow("copy into an empty row") << 2 << 3 << "copy" << "r1 r2 r2 -" << "300" << false;
    // Copy takes the row above only into an empty row below row 1; a refused copy beeps and leaves
    // the rows and total as they were.
    QTest::newRow("copy into a filled row: refused") << 3 << 3 << "copy" << "r1 r2 r3 -" << "300" << true;
    QTest::newRow("copy into row 1: refused") << 0 << 1 << "copy" << "- - - -" << "0" << true;
}

void TestKeyboardEntry::rowsAreInsertedDeletedAndCopied()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(QString, command);
    QFETCH(QString, after);
    QFETCH(QString, debitTotal);
    QFETCH(bool, beeps);
    SlipWindowHarness h;
    SlipWindow &w = openWithAccounts(h);
    putRows(w, rows);
    h.clickCell(current, 3);
    // Saving first lets the last check tell whether the command changed the slip at all.
    QVERIFY(w.save());
    // The current row is chosen again after the save so the command acts on row `current`.
    h.clickCell(current, 3);
    if (command == QLatin1String("insert"))
        w.insertRow();
    else if (command == QLatin1String("delete"))
        w.deleteRow();
    else
        w.copyRowAbove();
    QCOMPARE(descriptions(w, 4), after);
    QCOMPARE(SlipWindowParts::debitTotal(w)->text(), debitTotal);
    QCOMPARE(h.recorder.beeps > 0, beeps);
    // The slip stays saved exactly when the command was refused with a beep; any applied command
    // marks it changed.
    QCOMPARE(w.session().isSaved(), beeps);
}

void TestKeyboardEntry::fullSlipRefusesAnInsert()
{
    SlipWindowHarness h;
    SlipWindow &w = openWithAccounts(h);
    // With row 500 holding data the slip is full, so inserting at row 1 would have to push that
    // row off the end.
    putRow(w, 500, {.debitAmount = QStringLiteral("          100"), .description = QStringLiteral("last")});
    putRow(w, 1, {.description = QStringLiteral("first")});
    h.clickCell(1, 3);
    w.insertRow();
    // The refusal gives one message naming the 500-row limit, and neither the first nor the last
    // row moves.
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.recorder.messages.first().contains(QStringLiteral("500行")));
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("first"));
    QCOMPARE(w.session().slip().row(500).description, QStringLiteral("last"));
}

void TestKeyboardEntry::rowKeysWorkWhileTyping()
{
    SlipWindowHarness h;
    SlipWindow &w = openWithAccounts(h);
    w.activateWindow();
    // Waits until the window is active so the Ctrl key combinations below are delivered to the
    // editor as in real use.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    putRows(w, 1);
    h.clickCell(2, 3);
    h.type(QStringLiteral("typed"));
    // Ctrl+D in a field: the typing is stored, then the row is not empty.
    QTest::keyClick(editor(w), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(w.session().slip().row(2).description, QStringLiteral("typed"));
    h.clickCell(3, 3);
    // Ctrl+D on the empty row 3 copies row 2, which holds the typing stored by the first Ctrl+D.
    QTest::keyClick(editor(w), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(w.session().slip().row(3).description, QStringLiteral("typed"));
    // Ctrl+Minus deletes row 3 again, leaving it empty.
    QTest::keyClick(editor(w), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(w.session().slip().isEmptyRow(3));
    h.clickCell(1, 3);
    QTest::keyClick(editor(w), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(w.session().slip().row(2).description, QStringLiteral("r1"));
    QVERIFY(w.session().slip().isEmptyRow(1));
}

void TestKeyboardEntry::spaceFillsTheDifference_data()
{
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("filled");
    // Column 1 is the debit amount and 6 the credit amount. A space typed into row 2 on the short
    // side fills the amount that balances the slip, right-aligned in 13 characters: debit 1,000
    // against credit 300 fills 700 on the credit side. When the sides are balanced, or the chosen
    // side is already the larger, the cell stays empty.
    QTest::newRow("credit short by 700") << "        1,000" << "          300" << 6 << "          700";
    QTest::newRow("debit short by 1,234,000") << "" << "    1,234,000" << 1 << "    1,234,000";
    QTest::newRow("balanced: a plain blank") << "          300" << "          300" << 6 << "";
    QTest::newRow("the other side is short: nothing") << "          100" << "          300" << 6 << "";
}

void TestKeyboardEntry::spaceFillsTheDifference()
{
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(int, column);
    QFETCH(QString, filled);
    SlipWindowHarness h;
    SlipWindow &w = openWithAccounts(h);
    putRow(w, 1, {.debitAmount = debit, .debitTitle = QStringLiteral("現金"), .description = QStringLiteral("a"),
                 .creditTitle = QStringLiteral("売上高"), .creditAmount = credit});
    h.clickCell(2, column);
    h.type(QStringLiteral(" "));
    h.key(Qt::Key_Return);
    QCOMPARE(w.session().slip().text(2, column), filled);
    if (!filled.isEmpty())
        QCOMPARE(debitTotal(w)->text(), creditTotal(w)->text());
}

QTEST_MAIN(TestKeyboardEntry)
#include "tst_keyboardentry.moc"
