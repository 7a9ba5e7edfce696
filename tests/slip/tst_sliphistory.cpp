/*
 * Tests SlipHistory, an undo and redo record of whole slips held as lists of SlipRow. reset sets
 * the starting state and clears both directions; record adds a state only when its texts differ
 * from the current one and drops any states undone before it; undo and redo move through the
 * states, current reads the state reached, and at most kDepth states are kept. firstDifference
 * compares two slips and names the first cell that differs.
 */
#include "slip/Slip.h"
#include "slip/SlipHistory.h"
#include "slip/SlipLayout.h"

#include <QtTest>

using namespace SlipLayout;

namespace {
// Returns a copy of rows with one description changed, going through Slip so the rows keep the
// slip's form.
QList<SlipRow> withDescription(const QList<SlipRow> &rows, int row, const QString &text)
{
    Slip slip;
    slip.assign(rows);
    slip.setText(row, kDescription, text);
    return slip.rows();
}

// Rows are counted from 1, list indices from 0.
QString descriptionOf(const QList<SlipRow> &rows, int row) { return rows.at(row - 1).description; }
} // namespace

class TestSlipHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoStepThroughTheRecordedStates();
    void rowsWithTheSameTextsAreNoNewState();
    void aChangeAfterAnUndoForgetsTheStatesUndone();
    void theOldestStatesGoBeyondTheDepth();
    void resetLeavesNothingToUndo();
    void firstDifferenceNamesTheCellThatChanged_data();
    void firstDifferenceNamesTheCellThatChanged();
};

void TestSlipHistory::undoAndRedoStepThroughTheRecordedStates()
{
    const QList<SlipRow> empty(kRows);
    SlipHistory history;
    // The reset state is the bottom of the history, reached by the last undo.
    history.reset(empty);
    QList<SlipRow> state = empty;
    for (const QString &text : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        state = withDescription(state, 1, text);
        QVERIFY(history.record(state));
    }

    QStringList seen;
    while (history.canUndo()) {
        history.undo();
        seen.append(descriptionOf(history.current(), 1));
    }
    while (history.canRedo()) {
        history.redo();
        seen.append(descriptionOf(history.current(), 1));
    }
    // Undo walks back from c to the empty reset state, then redo walks forward to c again.
    QCOMPARE(seen, (QStringList{"b", "a", "", "a", "b", "c"}));
}

void TestSlipHistory::rowsWithTheSameTextsAreNoNewState()
{
    SlipHistory history;
    const QList<SlipRow> first = withDescription(QList<SlipRow>(kRows), 2, QStringLiteral("入金"));
    history.reset(first);
    // A copy that was changed and changed back holds the same texts.
    const QList<SlipRow> same = withDescription(withDescription(first, 2, QStringLiteral("x")), 2, QStringLiteral("入金"));

    // Recording the current state, or one with equal texts, returns false and adds no undo step.
    QVERIFY(!history.record(first));
    QVERIFY(!history.record(same));
    QVERIFY(!history.canUndo());
}

void TestSlipHistory::aChangeAfterAnUndoForgetsTheStatesUndone()
{
    SlipHistory history;
    const QList<SlipRow> a = withDescription(QList<SlipRow>(kRows), 1, QStringLiteral("a"));
    // With no reset, the first record starts the history.
    history.record(a);
    history.record(withDescription(a, 1, QStringLiteral("b")));
    // Now at a, with b waiting for redo.
    history.undo();

    // Recording z after the undo discards b, so nothing is left to redo and one undo lands back on
    // a.
    QVERIFY(history.record(withDescription(a, 1, QStringLiteral("z"))));

    QVERIFY(!history.canRedo());
    history.undo();
    QCOMPARE(descriptionOf(history.current(), 1), QStringLiteral("a"));
}

void TestSlipHistory::theOldestStatesGoBeyondTheDepth()
{
    SlipHistory history;
    QList<SlipRow> state(kRows);
    // Records kDepth + 5 states, numbered 1 through kDepth + 5.
    for (int i = 1; i <= SlipHistory::kDepth + 5; ++i) {
        state = withDescription(state, 1, QString::number(i));
        history.record(state);
    }
    int undone = 0;
    while (history.canUndo()) {
        history.undo();
        ++undone;
    }
    // Only kDepth states are kept, 6 through kDepth + 5, so kDepth - 1 undos reach the oldest
    // kept, state 6.
    QCOMPARE(undone, SlipHistory::kDepth - 1);
    QCOMPARE(descriptionOf(history.current(), 1), QString::number(6));
}

void TestSlipHistory::resetLeavesNothingToUndo()
{
    SlipHistory history;
    const QList<SlipRow> a = withDescription(QList<SlipRow>(kRows), 1, QStringLiteral("a"));
    history.record(a);
    history.record(withDescription(a, 1, QStringLiteral("b")));
    history.undo();

    // reset drops both the undo step back to a and the redo step to b.
    history.reset(a);

    QVERIFY(!history.canUndo());
    QVERIFY(!history.canRedo());
    QCOMPARE(descriptionOf(history.current(), 1), QStringLiteral("a"));
}

void TestSlipHistory::firstDifferenceNamesTheCellThatChanged_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedColumn");
    QTest::newRow("debit amount of row 1") << 1 << kDebitAmount << "1,000" << 1 << kDebitAmount;
    QTest::newRow("description of row 250") << 250 << kDescription << "入金" << 250 << kDescription;
    // A change in a hidden number column is named by the title column of its side: the credit
    // number by the credit title, the debit number by the debit title.
    QTest::newRow("credit number alone: the credit title") << 7 << kCreditNumber << "101" << 7 << kCreditTitle;
    QTest::newRow("debit number alone: the debit title") << 500 << kDebitNumber << "401" << 500 << kDebitTitle;
    QTest::newRow("mark") << 3 << kMark << "*" << 3 << kMark;
    QTest::newRow("credit amount") << 3 << kCreditAmount << "5" << 3 << kCreditAmount;
}

void TestSlipHistory::firstDifferenceNamesTheCellThatChanged()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedColumn);
    Slip before;
    // This text goes into both slips, since after starts as a copy of before, so it is never a
    // difference.
    before.setText(600 - row, kDescription, QStringLiteral("later rows do not count"));
    Slip after = before;
    after.setText(row, column, text);
    // after also differs at the next row; firstDifference must still name the earlier cell.
    after.setText(row + 1, kDescription, QStringLiteral("a later change"));

    const auto cell = SlipHistory::firstDifference(before.rows(), after.rows());

    QVERIFY(cell.has_value());
    QCOMPARE(cell->row, expectedRow);
    QCOMPARE(cell->column, expectedColumn);
    // Equal slips give no cell.
    QVERIFY(!SlipHistory::firstDifference(after.rows(), after.rows()).has_value());
}

QTEST_GUILESS_MAIN(TestSlipHistory)
#include "tst_sliphistory.moc"
