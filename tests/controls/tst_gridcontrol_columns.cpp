#include "controls/GridControl.h"

#include "TestSupport.h"

#include <QTest>

namespace {

// "1,2,...,n"
QString pieces(int n)
{
    QStringList list;
    for (int k = 1; k <= n; ++k)
        list << QString::number(k);
    return list.join(QLatin1Char(','));
}


QString entry(const GridControl &list, const QString &method, int k)
{
    if (method == QLatin1String("setHeaders"))
        return list.headers[k];
    if (method == QLatin1String("setEntryRules"))
        return list.entryRules[k];
    return list.columnFormats[k];
}

void callList(GridControl &list, const QString &method, const QString &text)
{
    if (method == QLatin1String("setHeaders"))
        list.setHeaders(text);
    else if (method == QLatin1String("setEntryRules"))
        list.setEntryRules(text);
    else
        list.setColumnFormats(text);
}

} // namespace

class TestGridControlColumns : public QObject
{
    Q_OBJECT

private slots:
    void widthsAreNumbersPlusOne_data();
    void widthsAreNumbersPlusOne();
    void widthsStopAtAnInvalidCharacter();
    void widthsRefuseA33rdPiece();
    void textListsStorePiecesIncludingEmptyOnes();
    void textListsRefuseA33rdPiece_data();
    void textListsRefuseA33rdPiece();
    void thirtyTwoPiecesAreNoFault();
    void cellsOutOfRangeAreDiscarded();
};

void TestGridControlColumns::widthsAreNumbersPlusOne_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("slip grid 13,12,36,6,12,13") << "13,12,36,6,12,13" << QList<int>{14, 13, 37, 7, 13, 14};
    QTest::newRow("description list 38,8,4") << "38,8,4" << QList<int>{39, 9, 5};
    QTest::newRow("an empty piece is width 0 plus 1") << "5,,7" << QList<int>{6, 1, 8};
    QTest::newRow("a trailing comma stores an empty last piece") << "5," << QList<int>{6, 1};
}

void TestGridControlColumns::widthsAreNumbersPlusOne()
{
    QFETCH(QString, list);
    QFETCH(QList<int>, widths);
    MessageRecorder recorder;
    GridControl grid;
    grid.setColumnWidths(list);
    for (int k = 0; k < widths.size(); ++k)
        QCOMPARE(grid.columnWidths[k + 1], widths[k]);
    QCOMPARE(grid.columnWidths[widths.size() + 1], 0);
    QCOMPARE(recorder.messages, QStringList());
}

void TestGridControlColumns::widthsStopAtAnInvalidCharacter()
{
    MessageRecorder recorder;
    GridControl grid;
    grid.setColumnWidths(QStringLiteral("13,1a,5"));
    QCOMPARE(grid.columnWidths[1], 14);
    QCOMPARE(grid.columnWidths[2], 2);
    QCOMPARE(grid.columnWidths[3], 0);
    QCOMPARE(recorder.messages, QStringList{QStringLiteral("error:aListのColumnWidthsで不正な文字が指定されました")});
    QCOMPARE(recorder.beeps, 1);
}

void TestGridControlColumns::widthsRefuseA33rdPiece()
{
    MessageRecorder recorder;
    GridControl grid;
    grid.setColumnWidths(pieces(33));
    QCOMPARE(grid.columnWidths[1], 2);
    QCOMPARE(grid.columnWidths[32], 33);
    QCOMPARE(recorder.messages, QStringList{QStringLiteral("error:aListのカラム数が32列を超えました")});
    QCOMPARE(recorder.beeps, 1);
}

void TestGridControlColumns::textListsStorePiecesIncludingEmptyOnes()
{
    GridControl grid;
    grid.setHeaders(QStringLiteral(" 借 方 金 額, 借 方 科 目,           適           用,, 貸 方 科 目, 貸 方 金 額"));
    const QStringList expected = {QStringLiteral(" 借 方 金 額"), QStringLiteral(" 借 方 科 目"),
                                  QStringLiteral("           適           用"), QString(),
                                  QStringLiteral(" 貸 方 科 目"), QStringLiteral(" 貸 方 金 額")};
    for (int k = 0; k < expected.size(); ++k)
        QCOMPARE(grid.headers[k + 1], expected[k]);
}

void TestGridControlColumns::textListsRefuseA33rdPiece_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("message");
    QTest::newRow("setHeaders") << "setHeaders" << "error:aListのヘッダカラム数が32列を超えました";
    QTest::newRow("setEntryRules") << "setEntryRules" << "error:aListのマスクカラム数が32列を超えました";
    QTest::newRow("setColumnFormats shares the header message") << "setColumnFormats" << "error:aListのヘッダカラム数が32列を超えました";
}

void TestGridControlColumns::textListsRefuseA33rdPiece()
{
    QFETCH(QString, method);
    QFETCH(QString, message);
    MessageRecorder recorder;
    GridControl grid;
    callList(grid, method, pieces(33));
    QCOMPARE(entry(grid, method, 1), QStringLiteral("1"));
    QCOMPARE(entry(grid, method, 32), QStringLiteral("32"));
    QCOMPARE(recorder.messages, QStringList{message});
    QCOMPARE(recorder.beeps, 1);
}

void TestGridControlColumns::thirtyTwoPiecesAreNoFault()
{
    MessageRecorder recorder;
    GridControl grid;
    grid.setColumnWidths(pieces(32));
    grid.setEntryRules(pieces(32));
    QCOMPARE(grid.columnWidths[32], 33);
    QCOMPARE(grid.entryRules[32], QStringLiteral("32"));
    QCOMPARE(recorder.messages, QStringList());
}

void TestGridControlColumns::cellsOutOfRangeAreDiscarded()
{
    GridControl grid;
    grid.setCell(2000, 32, QStringLiteral("last"));
    grid.setCell(2001, 1, QStringLiteral("lost"));
    grid.setCell(1, 33, QStringLiteral("lost"));
    grid.setCell(-1, 0, QStringLiteral("lost"));
    QCOMPARE(grid.cell(2000, 32), QStringLiteral("last"));
    QCOMPARE(grid.cell(2001, 1), QString());
    QCOMPARE(grid.cell(1, 33), QString());
    const GridControl &constGrid = grid;
    QCOMPARE(constGrid.cell(-1, 0), QString());
    QCOMPARE(constGrid.cell(2000, 32), QStringLiteral("last"));
}

QTEST_MAIN(TestGridControlColumns)
#include "tst_gridcontrol_columns.moc"
