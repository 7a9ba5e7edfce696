#include "MessageTexts.h"
#include "SlipWindowHarness.h"

#include "slip/Slip.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "window/SlipWindow.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace MessageTexts;

class TestValidation : public QObject
{
    Q_OBJECT

private slots:
    void faultyRowIsHighlightedAndScrolledIntoView_data();
    void faultyRowIsHighlightedAndScrolledIntoView();
    void typingAfterAFaultGoesIntoTheFaultyCell();
    void unbalancedSlipHighlightsNoCell();
    void textStillInTheFieldIsCheckedAndSaved_data();
    void textStillInTheFieldIsCheckedAndSaved();
    void totalsOfALoadedSlipAreRedWhileTheyDiffer();
    void pickAfterARefusedSaveLeavesTheTypedDescriptionInItsRow();
    void keysAfterAnUnbalancedCheckStartAtTheFirstCell();
};

void TestValidation::faultyRowIsHighlightedAndScrolledIntoView_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("scroll");
    QTest::newRow("row 3 scrolls to 1") << 3 << 1;
    QTest::newRow("row 40 scrolls to 35") << 40 << 35;
}

void TestValidation::faultyRowIsHighlightedAndScrolledIntoView()
{
    QFETCH(int, row);
    QFETCH(int, scroll);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(2, 4);
    const QPoint fieldAt = w.m_cellEditor->pos();
    w.putRow(row, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = QStringLiteral("現金"),
                   .description = QStringLiteral("入金"), .creditAmount = QStringLiteral("        1,000")});
    w.updateTotals();
    QSignalSpy cellChanges(w.m_grid, &GridControl::cellChanged);

    QVERIFY(!w.checkSlip());
    QCOMPARE(h.recorder.messages,
             QStringList{kCreditTitleMissing.arg(row) + QChar(13) + kCheckAgain});
    QCOMPARE(w.m_grid->currentRow(), row);
    QCOMPARE(w.m_grid->currentColumn(), 5);
    QCOMPARE(w.m_gridScrollBar->value(), scroll);
    QCOMPARE(w.m_grid->topRow(), scroll);
    QCOMPARE(cellChanges.count(), 0);
    QCOMPARE(w.m_cellEditor->x(), fieldAt.x());
    QCOMPARE(w.m_cellEditor->y(), -100);
}

void TestValidation::typingAfterAFaultGoesIntoTheFaultyCell()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    w.putRow(3, {.debitAmount = QStringLiteral("        2,000"), .debitTitle = QStringLiteral("現金"),
                 .description = QStringLiteral("入金"), .creditTitle = QStringLiteral("売上高")});
    // Balanced by a credit-only row, so that the check stops at row 3's missing amount.
    w.putRow(4, {.creditTitle = QStringLiteral("売上高"), .creditAmount = QStringLiteral("        2,000")});
    h.clickCell(2, 4);
    h.type(QStringLiteral("M"));
    // Row 3 scrolls to 1, where the grid already stands: the field stays enabled.
    QVERIFY(!w.checkSlip());
    QCOMPARE(w.m_grid->currentRow(), 3);
    QCOMPARE(w.m_grid->currentColumn(), 6);
    h.type(QStringLiteral("2000"));
    h.key(Qt::Key_Return);
    QCOMPARE(w.m_grid->cell(3, 6), QStringLiteral("        2,000"));
    QCOMPARE(w.m_grid->cell(2, 4), QStringLiteral("M"));
}

void TestValidation::unbalancedSlipHighlightsNoCell()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    w.m_gridScrollBar->setValue(30);
    h.clickCell(31, 1);
    h.type(QStringLiteral("1000"));
    h.clickCell(32, 3);
    QVERIFY(!w.checkSlip());
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.recorder.messages.first().startsWith(kUnbalanced));
    QCOMPARE(w.m_grid->currentRow(), 0);
    QCOMPARE(w.m_grid->currentColumn(), 0);
    QCOMPARE(w.m_gridScrollBar->value(), 1);
}

void TestValidation::textStillInTheFieldIsCheckedAndSaved_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("credit amount") << 6 << QStringLiteral("1000") << QStringLiteral("        1,000");
    QTest::newRow("description") << 3 << QStringLiteral("入金") << QStringLiteral("入金");
    QTest::newRow("mark") << 4 << QStringLiteral("A1") << QStringLiteral("A1");
    QTest::newRow("description code becomes its description") << 3 << QStringLiteral("12")
                                                               << QStringLiteral("家賃");
}

void TestValidation::textStillInTheFieldIsCheckedAndSaved()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    SlipWindowHarness h;
    h.writeDescriptionList({{2, 4, QStringLiteral("家賃"), QStringLiteral("12")}});
    SlipWindow &w = h.open();
    Slip slip;
    slip.setRow(1, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = QStringLiteral("現金"),
                    .description = QStringLiteral("入金"), .creditTitle = QStringLiteral("売上"),
                    .creditAmount = QStringLiteral("        1,000")});
    // The cell typed into starts empty.
    slip.setText(1, column, QString());
    w.putRow(1, slip.row(1));
    h.clickCell(1, column);
    h.type(typed);

    QVERIFY(w.checkAndSave());
    QCOMPARE(h.recorder.messages, QStringList());
    QCOMPARE(w.m_grid->cell(1, column), stored);
    const QByteArray file = h.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"));
    QCOMPARE(file.size(), 160);
}

void TestValidation::totalsOfALoadedSlipAreRedWhileTheyDiffer()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    w.putRow(1, {.debitAmount = QStringLiteral("        1,000"), .description = QStringLiteral("入金")});
    w.putRow(2, {.description = QStringLiteral("出金"), .creditAmount = QStringLiteral("          900")});
    w.updateTotals();
    QCOMPARE(w.m_debitTotal->text(), QStringLiteral("1,000"));
    QCOMPARE(w.m_creditTotal->text(), QStringLiteral("900"));
    QCOMPARE(w.m_debitTotal->styleSheet(), QStringLiteral("color: rgb(255,0,0)"));
    w.putRow(2, {.description = QStringLiteral("出金"), .creditAmount = QStringLiteral("        1,000")});
    w.updateTotals();
    QCOMPARE(w.m_creditTotal->styleSheet(), QStringLiteral("color: rgb(0,0,0)"));
}

void TestValidation::pickAfterARefusedSaveLeavesTheTypedDescriptionInItsRow()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    w.m_descriptionPanel->setCaption(1, 1, QStringLiteral("水道代"));
    for (int row : {5, 6}) {
        w.putRow(row, {.debitAmount = QStringLiteral("        1,000"), .debitTitle = QStringLiteral("水道光熱費"),
                       .creditTitle = QStringLiteral("現金"), .creditAmount = QStringLiteral("        1,000")});
    }
    w.updateTotals();
    h.clickCell(5, 3);
    h.type(QStringLiteral("電気代"));

    QVERIFY(!w.checkAndSave());
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.recorder.messages.first().startsWith(kDescriptionMissing.arg(6)));
    SlipWindowHarness::clickPanel(w.m_descriptionPanel, 1, 1);
    QCOMPARE(w.m_grid->cell(6, 3), QStringLiteral("水道代"));

    QVERIFY(w.checkAndSave());
    QCOMPARE(w.m_grid->cell(5, 3), QStringLiteral("電気代"));
    QCOMPARE(w.m_grid->cell(6, 3), QStringLiteral("水道代"));
    w.clearSlip();
    QCOMPARE(w.loadSlip(0), 2);
    QCOMPARE(w.m_grid->cell(1, 3), QStringLiteral("電気代"));
    QCOMPARE(w.m_grid->cell(2, 3), QStringLiteral("水道代"));
}

void TestValidation::keysAfterAnUnbalancedCheckStartAtTheFirstCell()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    h.clickCell(4, 1);
    h.type(QStringLiteral("1000"));
    h.clickCell(4, 3);
    h.type(QStringLiteral("入金"));
    QVERIFY(!w.checkSlip());
    QCOMPARE(w.m_grid->currentRow(), 0);
    h.type(QStringLiteral("5"));
    h.key(Qt::Key_Return);
    QCOMPARE(w.m_grid->cell(1, 1), QStringLiteral("            5"));
    QCOMPARE(w.m_grid->cell(4, 3), QStringLiteral("入金"));
    QCOMPARE(w.m_grid->cell(0, 1), QString());
}

QTEST_MAIN(TestValidation)
#include "tst_validation.moc"
