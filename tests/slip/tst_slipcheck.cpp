#include "slip/SlipCheck.h"
#include "slip/SlipTotals.h"

#include <QTest>

#include <map>

namespace {

// A sparse slip: unset cells are empty.
class Slip
{
public:
    void set(int row, int column, const QString &text) { m_cells[{row, column}] = text; }

    // Fills a row by its shape bits: 16 debit amount, 8 debit title,
    // 4 description, 2 credit title, 1 credit amount.
    void setShape(int row, int shape, const QString &debit = QStringLiteral("        1,000"),
                  const QString &credit = QStringLiteral("        1,000"))
    {
        if (shape & 16) set(row, 1, debit);
        if (shape & 8) set(row, 2, QStringLiteral("現金"));
        if (shape & 4) set(row, 3, QStringLiteral("売上"));
        if (shape & 2) set(row, 5, QStringLiteral("売上高"));
        if (shape & 1) set(row, 6, credit);
    }

    CellReader reader() const
    {
        return [this](int row, int column) -> const QString & {
            auto it = m_cells.find({row, column});
            return it == m_cells.end() ? m_empty : it->second;
        };
    }

private:
    std::map<std::pair<int, int>, QString> m_cells;
    QString m_empty;
};

const QString kAgain = QChar(13) + QStringLiteral("もう一度確認してください。");

} // namespace

class TestSlipCheck : public QObject
{
    Q_OBJECT

private slots:
    void faultOfARowIsNamedByItsShape_data();
    void faultOfARowIsNamedByItsShape();
    void blanksAloneDoNotFillACell();
    void firstFaultyRowIsFoundPastEmptyRows();
    void unbalancedTotalsReplaceARowFault();
    void emptySlipWithEqualTotalsPasses();
    void scrollValueBringsTheRowIntoView_data();
    void scrollValueBringsTheRowIntoView();
    void loadedTotalsStopAtTheFirstEmptyDescription();
    void runningTotalsTakeTheEditedTextForItsCell();
};

void TestSlipCheck::faultOfARowIsNamedByItsShape_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    QTest::newRow("31 complete row passes") << 31 << 0 << 0 << QString();
    QTest::newRow("28 debit-only row passes") << 28 << 0 << 0 << QString();
    QTest::newRow("7 credit-only row passes") << 7 << 0 << 0 << QString();
    QTest::newRow("30 credit amount missing") << 30 << 6 << 6
        << QStringLiteral("3行目の貸方金額が抜けています。") + kAgain;
    QTest::newRow("29 credit account missing") << 29 << 5 << 5
        << QStringLiteral("3行目の貸方科目が抜けています。") + kAgain;
    QTest::newRow("24 description missing") << 24 << 4 << 3
        << QStringLiteral("3行目の適用内容が抜けています。") + kAgain;
    QTest::newRow("27 description missing") << 27 << 4 << 3
        << QStringLiteral("3行目の適用内容が抜けています。") + kAgain;
    QTest::newRow("16 debit amount only: debit account missing") << 16 << 3 << 2
        << QStringLiteral("3行目の借方科目が抜けています。") + kAgain;
    QTest::newRow("23 debit account missing") << 23 << 3 << 2
        << QStringLiteral("3行目の借方科目が抜けています。") + kAgain;
    QTest::newRow("4 description only: debit amount missing") << 4 << 2 << 1
        << QStringLiteral("3行目の借方金額が抜けています。") + kAgain;
    QTest::newRow("15 debit amount missing") << 15 << 2 << 1
        << QStringLiteral("3行目の借方金額が抜けています。") + kAgain;
}

void TestSlipCheck::faultOfARowIsNamedByItsShape()
{
    QFETCH(int, shape);
    QFETCH(int, kind);
    QFETCH(int, column);
    QFETCH(QString, message);

    Slip slip;
    slip.setShape(3, shape);
    QCOMPARE(SlipCheck::rowShape(slip.reader(), 3), shape);
    const SlipCheck::Fault fault = SlipCheck::check(slip.reader(), 0, 0);
    QCOMPARE(fault.kind, kind);
    QCOMPARE(fault.column, column);
    QCOMPARE(fault.row, kind ? 3 : 0);
    QCOMPARE(fault.message, message);
}

void TestSlipCheck::blanksAloneDoNotFillACell()
{
    Slip slip;
    slip.set(1, 1, QStringLiteral("             "));
    slip.set(1, 3, QStringLiteral("  "));
    QCOMPARE(SlipCheck::rowShape(slip.reader(), 1), 0);
}

void TestSlipCheck::firstFaultyRowIsFoundPastEmptyRows()
{
    Slip slip;
    slip.setShape(2, 31);
    slip.setShape(4, 29);
    slip.setShape(9, 16);
    const SlipCheck::Fault fault = SlipCheck::check(slip.reader(), 1000, 1000);
    QCOMPARE(fault.kind, 5);
    QCOMPARE(fault.row, 4);
}

void TestSlipCheck::unbalancedTotalsReplaceARowFault()
{
    Slip slip;
    slip.setShape(1, 31);
    slip.setShape(2, 29);
    const SlipCheck::Fault fault = SlipCheck::check(slip.reader(), 1000, 900);
    QCOMPARE(fault.kind, 1);
    QCOMPARE(fault.row, 0);
    QCOMPARE(fault.column, 0);
    QCOMPARE(fault.message, QStringLiteral("左右金額が正しくありません。") + kAgain);
    QCOMPARE(fault.scrollValue(), 1);
}

void TestSlipCheck::emptySlipWithEqualTotalsPasses()
{
    Slip slip;
    QCOMPARE(SlipCheck::check(slip.reader(), 0, 0).kind, 0);
}

void TestSlipCheck::scrollValueBringsTheRowIntoView_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("scroll");
    QTest::newRow("row 3 scrolls to the top, 1") << 3 << 1;
    QTest::newRow("row 6 scrolls to 1") << 6 << 1;
    QTest::newRow("row 7 scrolls to 2") << 7 << 2;
    QTest::newRow("row 400 scrolls to 395") << 400 << 395;
}

void TestSlipCheck::scrollValueBringsTheRowIntoView()
{
    QFETCH(int, row);
    QFETCH(int, scroll);
    Slip slip;
    slip.setShape(row, 4);
    QCOMPARE(SlipCheck::check(slip.reader(), 0, 0).scrollValue(), scroll);
}

void TestSlipCheck::loadedTotalsStopAtTheFirstEmptyDescription()
{
    Slip slip;
    slip.setShape(1, 31, QStringLiteral("        1,000"), QStringLiteral("        1,000"));
    slip.setShape(2, 28, QStringLiteral("          500"));
    slip.setShape(3, 7, {}, QStringLiteral("          500"));
    slip.setShape(4, 27, QStringLiteral("       99,999"), QStringLiteral("       99,999"));
    slip.setShape(5, 31, QStringLiteral("          700"), QStringLiteral("          700"));
    const SlipTotals totals = SlipTotals::loaded(slip.reader());
    QCOMPARE(totals.debit, 1500.0);
    QCOMPARE(totals.credit, 1500.0);
    QVERIFY(totals.balanced());
}

void TestSlipCheck::runningTotalsTakeTheEditedTextForItsCell()
{
    Slip slip;
    slip.setShape(1, 31, QStringLiteral("        1,000"), QStringLiteral("        1,000"));
    slip.setShape(2, 28, QStringLiteral("          200"));
    const SlipTotals totals = SlipTotals::running(slip.reader(), 2, 1, QStringLiteral("1500"));
    QCOMPARE(totals.debit, 2500.0);
    QCOMPARE(totals.credit, 1000.0);
    QVERIFY(!totals.balanced());
}

QTEST_GUILESS_MAIN(TestSlipCheck)
#include "tst_slipcheck.moc"
