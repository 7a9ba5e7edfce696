/*
 * Checks what the main window offers through Qt's accessibility interfaces once
 * ControlAccessibility::install() has run: the grid as a named table, the two totals, the editor's
 * name and the account panel's buttons. Each test opens a fresh harness, reaches a widget through
 * QAccessible::queryAccessibleInterface, and compares the texts a screen reader would get, keying
 * rows with SlipWindowHarness::putBalancedRow. The accessible table counts rows and columns from
 * 0, while the grid counts from 1, so accessible cell (1, 0) is grid row 2, column 1.
 */
#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/ControlAccessibility.h"
#include "controls/GridControl.h"
#include "window/SlipWindow.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

// The main window as a screen reader reads it: the slip as a table, the
// totals, the edit field and the account panel's buttons.
class TestScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void theSlipIsATableUnderTheSixColumnNames_data();
    void theSlipIsATableUnderTheSixColumnNames();
    void aKeyedRowReadsAsTheGridShowsIt_data();
    void aKeyedRowReadsAsTheGridShowsIt();
    void theTotalsAreNamedAndCarryTheirAmounts();
    void theEditFieldSaysWhichCellItEdits();
    void anAccountButtonPressedByItsActionFillsTheCell();
};

namespace {

QAccessibleInterface *slipTable(SlipWindow &w) { return QAccessible::queryAccessibleInterface(grid(w)); }

// Walks the panel's accessible children in order and returns the first one whose Name equals the
// caption, or nullptr when no button carries it.
QAccessibleInterface *buttonNamed(ButtonPanel *panel, const QString &name)
{
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(panel);
    for (int i = 0; i < group->childCount(); ++i) {
        if (group->child(i)->text(QAccessible::Name) == name)
            return group->child(i);
    }
    return nullptr;
}

} // namespace

// Runs once before the first test, so the controls' accessible interfaces are installed before any
// query below.
void TestScreenReader::initTestCase() { ControlAccessibility::install(); }

void TestScreenReader::theSlipIsATableUnderTheSixColumnNames_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("header");
    QTest::newRow("借方金額") << 0 << QStringLiteral("借方金額");
    QTest::newRow("借方科目") << 1 << QStringLiteral("借方科目");
    QTest::newRow("適用") << 2 << QStringLiteral("適用");
    QTest::newRow("記号, which the screen shows without a header") << 3 << QStringLiteral("記号");
    QTest::newRow("貸方科目") << 4 << QStringLiteral("貸方科目");
    QTest::newRow("貸方金額") << 5 << QStringLiteral("貸方金額");
}

void TestScreenReader::theSlipIsATableUnderTheSixColumnNames()
{
    QFETCH(int, column);
    QFETCH(QString, header);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // Six columns, the grid's columns 1 to 6, and 500 rows, under the table name 振替伝票.
    QAccessibleTableInterface *table = slipTable(w)->tableInterface();
    QVERIFY(table);
    QCOMPARE(slipTable(w)->text(QAccessible::Name), QStringLiteral("振替伝票"));
    QCOMPARE(table->columnCount(), 6);
    QCOMPARE(table->rowCount(), 500);
    // The first cell of each column must report exactly one header cell, named after the column.
    const QList<QAccessibleInterface *> headers = table->cellAt(0, column)->tableCellInterface()->columnHeaderCells();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.first()->text(QAccessible::Name), header);
}

void TestScreenReader::aKeyedRowReadsAsTheGridShowsIt_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // Read as 1,000, without the padding the amount cells show.
    QTest::newRow("the debit amount with its separator") << 0 << QStringLiteral("1,000");
    QTest::newRow("the debit title") << 1 << QStringLiteral("現金");
    QTest::newRow("the description") << 2 << QStringLiteral("売上入金");
    QTest::newRow("the empty mark") << 3 << QString();
    QTest::newRow("the credit title") << 4 << QStringLiteral("売上");
    QTest::newRow("the credit amount") << 5 << QStringLiteral("1,000");
}

void TestScreenReader::aKeyedRowReadsAsTheGridShowsIt()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // The cell interface is taken while row 2 is still empty and read again after keying, so the
    // same object must report the grid's current text.
    QAccessibleInterface *cell = slipTable(w)->tableInterface()->cellAt(1, column);
    QCOMPARE(cell->text(QAccessible::Name), QString());
    SlipWindowHarness::putBalancedRow(w, 2);
    QCOMPARE(cell->text(QAccessible::Name), text);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
}

void TestScreenReader::theTotalsAreNamedAndCarryTheirAmounts()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // Two balanced rows of 1,000 put 2,000 on each side; each total label carries its amount as
    // Description and its side as Name.
    SlipWindowHarness::putBalancedRow(w, 1);
    SlipWindowHarness::putBalancedRow(w, 2);
    for (QLabel *total : {debitTotal(w), creditTotal(w)}) {
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(total);
        QCOMPARE(read->text(QAccessible::Description), QStringLiteral("2,000"));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(debitTotal(w))->text(QAccessible::Name), QStringLiteral("借方合計"));
    QCOMPARE(QAccessible::queryAccessibleInterface(creditTotal(w))->text(QAccessible::Name), QStringLiteral("貸方合計"));
}

void TestScreenReader::theEditFieldSaysWhichCellItEdits()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // Row 4, column 5 is the credit title; Left moves the editor to column 4, the mark, and the
    // editor's Name follows as header plus row, 記号 4行目.
    h.clickCell(4, 5);
    QCOMPARE(QAccessible::queryAccessibleInterface(editor(w))->text(QAccessible::Name), QStringLiteral("貸方科目 4行目"));
    h.key(Qt::Key_Left);
    QCOMPARE(QAccessible::queryAccessibleInterface(editor(w))->text(QAccessible::Name), QStringLiteral("記号 4行目"));
}

void TestScreenReader::anAccountButtonPressedByItsActionFillsTheCell()
{
    SlipWindowHarness h;
    // Two accounts on the panel: 現金 with code 101 at (1, 1) and 売掛金 with code 105 at (2, 1).
    h.writeAccountTable({{1, 1, QStringLiteral("現金"), QStringLiteral("101")},
                         {2, 1, QStringLiteral("売掛金"), QStringLiteral("105")}});
    SlipWindow &w = h.open();
    // Row 3's debit title is current when the button is pressed through its accessible press
    // action rather than a mouse click.
    h.clickCell(3, 2);
    QAccessibleInterface *receivable = buttonNamed(accountPanel(w), QStringLiteral("売掛金"));
    QVERIFY(receivable);
    receivable->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(grid(w)->cell(3, 2), QStringLiteral("売掛金"));
    // The title goes to column 2 and the code 105 to column 8 and into the editor; the accessible
    // cell (2, 1), which is grid row 3, column 2, reads the title.
    QCOMPARE(grid(w)->cell(3, 8), QStringLiteral("105"));
    QCOMPARE(editor(w)->text(), QStringLiteral("105"));
    QCOMPARE(slipTable(w)->tableInterface()->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("売掛金"));
}

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
