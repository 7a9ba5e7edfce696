/*
 * Drives the slip window through keyboard and panel edits and checks undo and redo against a text
 * picture of rows 1 to 3 and the two totals. Each test builds a harness, opens the window (mostly
 * through openWithFirstRow), applies named edits with change() and compares picture() snapshots
 * taken along the way. Undo is Ctrl+Z and redo is Ctrl+Y or Ctrl+Shift+Z, all sent to the cell
 * editor by press(). The harness recorder counts beeps, which these tests expect when an undo or
 * redo has nothing left to do, and keeps messages; saved files are read back from the harness
 * folder.
 */
#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "dialogs/CalendarDialog.h"
#include "platform/MacJapanese.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// The slip before each change: one row, saved.
const SlipRow kFirstRow{.debitAmount = QStringLiteral("        1,000"), .debitNumber = QStringLiteral("101"),
                        .debitTitle = QStringLiteral("現金"), .description = QStringLiteral("r1"),
                        .creditNumber = QStringLiteral("501"), .creditTitle = QStringLiteral("売上高"),
                        .creditAmount = QStringLiteral("        1,000")};

// Opens the window in front with small panels and kFirstRow saved as row 1.
SlipWindow &openWithFirstRow(SlipWindowHarness &h)
{
    // Gives account numbers 101 and 501 their titles, so typing 501 into an account cell in
    // change() can resolve to a title.
    h.writeAccountTable({{1, 1, QStringLiteral("現金"), QStringLiteral("101")},
                         {5, 1, QStringLiteral("売上高"), QStringLiteral("501")}});
    // The only description, with code 12, which "description by code" types in place of the text.
    h.writeDescriptionList({{1, 1, QStringLiteral("入金"), QStringLiteral("12")}});
    SlipWindow &w = h.open();
    // open() leaves the start-up calendar as the last modal; pressing its OK loads the working
    // date before any row is put.
    QTest::mouseClick(qobject_cast<CalendarDialog *>(h.modals.last().data())->m_okButton, Qt::LeftButton);
    // Processes pending deferred deletions, so the closed calendar is destroyed before the main
    // window is activated.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.activateWindow();
    // Key clicks go to the cell editor, so the window must be active; a failure only warns,
    // because this helper returns the window rather than a test result.
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("the main window did not become active");
    putRow(w, 1, kFirstRow);
    h.clickCell(1, 3);
    // Saving makes kFirstRow the saved state, which is why undoing back to it reports isSaved() in
    // eachChangeIsUndoneAndRedone.
    if (!w.save())
        qWarning("the first row was not saved");
    return w;
}

// Rows 1..3 as "debit amount|debit title debit number|description|mark|credit
// title credit number|credit amount", blanks trimmed, then the two totals.
QString picture(SlipWindow &w)
{
    QStringList rows;
    for (int row = 1; row <= 3; ++row) {
        const SlipRow &r = w.session().slip().row(row);
        // Amounts are padded on the left and titles may be blank, so trimming keeps the picture
        // independent of padding; an empty row becomes five bars, "|||||".
        rows << QStringList{r.debitAmount.trimmed(), (r.debitTitle + QLatin1Char(' ') + r.debitNumber).trimmed(),
                            r.description, r.mark, (r.creditTitle + QLatin1Char(' ') + r.creditNumber).trimmed(),
                            r.creditAmount.trimmed()}
                    .join(QLatin1Char('|'));
    }
    // Example for the opened slip: "1,000|現金 101|r1||売上高 501|1,000 / ||||| / ||||| = 1,000 :
    // 1,000".
    return rows.join(QLatin1String(" / ")) + QStringLiteral(" = %1 : %2").arg(debitTotal(w)->text(), creditTotal(w)->text());
}

void press(SlipWindow &w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sends the key straight to the cell editor widget, so shortcuts such as Ctrl+Z reach the
    // field that has the cursor.
    QTest::keyClick(editor(w), key, modifiers);
}

void undoKey(SlipWindow &w) { press(w, Qt::Key_Z, Qt::ControlModifier); }

// One change of the slip made from the keyboard (and a panel pick).
void change(SlipWindowHarness &h, SlipWindow &w, const QString &name)
{
    // Each name maps to clicks, typing and keys; an unknown name does nothing, which would make
    // the after != before check fail.
    if (name == QLatin1String("amount")) {
        // Row 2 starts empty, so 300 in its debit amount is a new value; Return stores it.
        h.clickCell(2, 1);
        h.type(QStringLiteral("300"));
        h.key(Qt::Key_Return);
    } else if (name == QLatin1String("panel pick")) {
        // With the cursor in row 2's debit title, clicking the account panel's first cell picks
        // that account; moving to column 3 ends the cell.
        h.clickCell(2, 2);
        SlipWindowHarness::clickPanel(accountPanel(w), 1, 1);
        h.clickCell(2, 3);
    } else if (name == QLatin1String("account by number")) {
        h.clickCell(2, 5);
        h.type(QStringLiteral("501"));
        h.key(Qt::Key_Return);
    } else if (name == QLatin1String("description by code")) {
        h.clickCell(2, 3);
        h.type(QStringLiteral("12"));
        h.key(Qt::Key_Return);
    } else if (name == QLatin1String("mark left by a click")) {
        // The mark typed in row 1 is stored by clicking another cell rather than by Return.
        h.clickCell(1, 4);
        h.type(QStringLiteral("*"));
        h.clickCell(2, 4);
    } else if (name == QLatin1String("insert")) {
        h.clickCell(1, 3);
        press(w, Qt::Key_I, Qt::ControlModifier);
    } else if (name == QLatin1String("delete")) {
        h.clickCell(1, 3);
        // Ctrl+Minus removes row 1, so the picture loses kFirstRow.
        press(w, Qt::Key_Minus, Qt::ControlModifier);
    } else if (name == QLatin1String("copy")) {
        h.clickCell(2, 3);
        // Ctrl+D in row 2 copies the row above into it, doubling both totals.
        press(w, Qt::Key_D, Qt::ControlModifier);
    } else if (name == QLatin1String("fill")) {
        h.clickCell(2, 6);
        // Space in row 2's credit amount fills in the difference between the totals.
        press(w, Qt::Key_Space);
    }
}
} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void eachChangeIsUndoneAndRedone_data();
    void eachChangeIsUndoneAndRedone();
    void undoGoesBackThroughFiveChangesAndRedoForward();
    void typingNotYetStoredIsUndoneFirst();
    void aSaveStartsANewHistoryAndUndoWritesNoFile();
    void anotherDateStartsANewHistory();
    void aSlipKeyedWithEveryKeySavesTheExpectedFile();
};

void TestUndo::eachChangeIsUndoneAndRedone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("redoKey");
    // Every change except "fill" is run with both redo shortcuts, giving sixteen rows.
    for (const char *name : {"amount", "panel pick", "account by number", "description by code",
                             "mark left by a click", "insert", "delete", "copy"}) {
        QTest::addRow("%s, redone with Ctrl+Shift+Z", name) << QString::fromLatin1(name) << QStringLiteral("Ctrl+Shift+Z");
        QTest::addRow("%s, redone with Ctrl+Y", name) << QString::fromLatin1(name) << QStringLiteral("Ctrl+Y");
    }
}

void TestUndo::eachChangeIsUndoneAndRedone()
{
    QFETCH(QString, name);
    QFETCH(QString, redoKey);
    SlipWindowHarness h;
    SlipWindow &w = openWithFirstRow(h);
    const QString before = picture(w);
    change(h, w, name);
    const QString after = picture(w);
    // The change must show in the picture, or the undo comparison would pass without undoing
    // anything.
    QVERIFY2(after != before, qPrintable(after));

    undoKey(w);
    QCOMPARE(picture(w), before);
    // Back at the slip the month file holds, and away from it again by redo.
    QVERIFY(w.session().isSaved());
    if (redoKey == QLatin1String("Ctrl+Y"))
        press(w, Qt::Key_Y, Qt::ControlModifier);
    else
        press(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(picture(w), after);
    QVERIFY(!w.session().isSaved());
    // No undo or redo here has an empty history, so none may beep.
    QCOMPARE(h.recorder.beeps, 0);
}

void TestUndo::undoGoesBackThroughFiveChangesAndRedoForward()
{
    SlipWindowHarness h;
    SlipWindow &w = openWithFirstRow(h);
    // states holds the opened slip, then one picture after each of the five changes.
    QStringList states{picture(w)};
    for (const QString &name : {QStringLiteral("amount"), QStringLiteral("account by number"),
                                QStringLiteral("description by code"), QStringLiteral("fill"),
                                QStringLiteral("insert")}) {
        change(h, w, name);
        states << picture(w);
    }
    QCOMPARE(states.size(), 6);
    // The 300 typed in row 2 plus the filled credit amount add 300 to each side: 1,000 + 300 =
    // 1,300.
    QVERIFY2(states.at(5).contains(QStringLiteral("1,300 : 1,300")), qPrintable(states.at(5)));

    // Five undos walk back through states 4 to 0 in order.
    for (int i = 4; i >= 0; --i) {
        undoKey(w);
        QCOMPARE(picture(w), states.at(i));
    }
    // A sixth undo has nothing left: it beeps once and leaves the picture at state 0.
    undoKey(w);
    QCOMPARE(h.recorder.beeps, 1);
    QCOMPARE(picture(w), states.at(0));
    // Ctrl+Y then replays the five changes forward to state 5.
    for (int i = 1; i <= 5; ++i) {
        press(w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(picture(w), states.at(i));
    }
    // A change after undoing forgets what was undone.
    undoKey(w);
    // Two undos reach state 3; the new change that follows drops the two undone changes, so the
    // redo beeps and changes nothing.
    undoKey(w);
    change(h, w, QStringLiteral("mark left by a click"));
    const QString branched = picture(w);
    press(w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(picture(w), branched);
    QCOMPARE(h.recorder.beeps, 2);
}

void TestUndo::typingNotYetStoredIsUndoneFirst()
{
    SlipWindowHarness h;
    SlipWindow &w = openWithFirstRow(h);
    change(h, w, QStringLiteral("amount"));
    const QString stored = picture(w);
    // Clicking row 1's description puts "r1" in the field; two backspaces clear it before "xy" is
    // typed.
    h.clickCell(1, 3);
    press(w, Qt::Key_Backspace);
    press(w, Qt::Key_Backspace);
    h.type(QStringLiteral("xy"));
    QCOMPARE(editor(w)->text(), QStringLiteral("xy"));

    // The typing comes off as the field took it, then the cell is as before.
    while (editor(w)->text() != QStringLiteral("r1") && editor(w)->isUndoAvailable())
        undoKey(w);
    QCOMPARE(editor(w)->text(), QStringLiteral("r1"));
    // The field's typing never reached the slip, so the stored picture is unchanged.
    QCOMPARE(picture(w), stored);
    h.clickCell(2, 3);
    // Leaving the cell stores "r1", the value it already held.
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("r1"));
    // Then the stored amount.
    undoKey(w);
    QCOMPARE(w.session().slip().row(2).debitAmount, QString());
}

void TestUndo::aSaveStartsANewHistoryAndUndoWritesNoFile()
{
    SlipWindowHarness h;
    SlipWindow &w = openWithFirstRow(h);
    change(h, w, QStringLiteral("mark left by a click"));
    QVERIFY(w.save());
    const QString saved = picture(w);
    // The month file as saved, compared later to show that undo writes nothing.
    const QByteArray file = h.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"));

    // The save started a new history, so this undo beeps and changes nothing.
    undoKey(w);
    QCOMPARE(picture(w), saved);
    QCOMPARE(h.recorder.beeps, 1);

    change(h, w, QStringLiteral("insert"));
    undoKey(w);
    QCOMPARE(picture(w), saved);
    QCOMPARE(h.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/09")), file);
}

void TestUndo::anotherDateStartsANewHistory()
{
    SlipWindowHarness h;
    SlipWindow &w = openWithFirstRow(h);
    change(h, w, QStringLiteral("insert"));
    // Opening another date starts a new history; the insert made on the earlier date is not in it.
    w.openDate(QDate(2001, 9, 4));
    change(h, w, QStringLiteral("amount"));
    undoKey(w);
    // The first undo removes the amount typed into row 2 of the new date's slip.
    QVERIFY(w.session().slip().isEmptyRow(2));
    undoKey(w);
    // The second undo beeps because the earlier insert is gone from the history; row 1 stays
    // empty.
    QCOMPARE(h.recorder.beeps, 1);
    QVERIFY(w.session().slip().isEmptyRow(1));
}

void TestUndo::aSlipKeyedWithEveryKeySavesTheExpectedFile()
{
    SlipWindowHarness h;
    h.writeAccountTable({{1, 1, QStringLiteral("現金"), QStringLiteral("101")},
                         {5, 1, QStringLiteral("売上高"), QStringLiteral("501")}});
    h.writeDescriptionList({{1, 1, QStringLiteral("入金"), QStringLiteral("12")}});
    SlipWindow &w = h.open();
    QTest::mouseClick(qobject_cast<CalendarDialog *>(h.modals.last().data())->m_okButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Row 1 from the keyboard alone: amount, account number, description
    // code, no mark, account number, the difference filled in.
    for (const QString &keys : {QStringLiteral("1000"), QStringLiteral("101"), QStringLiteral("12"), QString(),
                                QStringLiteral("501")}) {
        h.type(keys);
        h.key(Qt::Key_Return);
    }
    // Space fills the credit amount with the difference, 1,000, and Return moves to row 2.
    press(w, Qt::Key_Space);
    h.key(Qt::Key_Return);
    QCOMPARE(grid(w)->currentRow(), 2);
    // Row 2 a copy of row 1; a row inserted before row 1, deleted, the
    // delete undone and redone; a mark typed and undone.
    press(w, Qt::Key_D, Qt::ControlModifier);
    h.key(Qt::Key_Up);
    press(w, Qt::Key_I, Qt::ControlModifier);
    press(w, Qt::Key_Minus, Qt::ControlModifier);
    undoKey(w);
    // Undoing the delete brings the blank row back as row 1, above the two keyed rows.
    QVERIFY(w.session().slip().isEmptyRow(1));
    // Redo deletes the blank row again, so the keyed rows are rows 1 and 2 once more.
    press(w, Qt::Key_Y, Qt::ControlModifier);
    h.clickCell(2, 4);
    h.type(QStringLiteral("x"));
    h.key(Qt::Key_Return);
    // The undo removes the stored mark "x" from row 2; the totals stay at two rows of 1,000.
    undoKey(w);
    QCOMPARE(debitTotal(w)->text(), QStringLiteral("2,000"));
    QCOMPARE(creditTotal(w)->text(), QStringLiteral("2,000"));
    press(w, Qt::Key_S, Qt::ControlModifier);

    QVERIFY(w.session().isSaved());
    // One record with the date, amounts, account numbers, titles and description (text encoded
    // with MacJapanese) and an empty mark.
    const QByteArray row = SlipFixture::departmentRecord(
        {"2001/09/03", "1,000", "101", MacJapanese::encode(QStringLiteral("現金")), MacJapanese::encode(QStringLiteral("入金")),
         "", "501", MacJapanese::encode(QStringLiteral("売上高")), "1,000"});
    // Row 2 is a copy of row 1, so the file holds the same record twice.
    QCOMPARE(h.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/09")), row + row);
    QCOMPARE(h.recorder.messages, QStringList());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
