/*
 * Tests how ReportCsv::build turns a ReportTable into file bytes, and how ReportCsv::tabSeparated
 * turns one into clipboard text. Each row of fileIsTheTableAlone_data supplies a table, an
 * encoding, the exact bytes expected and the characters expected in `missing`. fileIsTheTableAlone
 * then calls build once per row. The rows cover the UTF-8 byte-order mark, Shift_JIS output, CRLF
 * line ends, amounts stripped of separators, quoting, padding of short rows and characters an
 * encoding can't hold. Every table carries a title, heading and notes, so each expected byte
 * string also shows that only captions and rows are written.
 */
#include "report/ReportCsv.h"
#include "report/ReportTable.h"

#include <QTest>

// Q_DECLARE_METATYPE lets QTest::addColumn and QFETCH carry ReportTable and Encoding values
// through the data rows.
Q_DECLARE_METATYPE(ReportTable)
Q_DECLARE_METATYPE(ReportCsv::Encoding)

using Align = ReportTable::Align;
using Encoding = ReportCsv::Encoding;

namespace {

ReportTable::Column textColumn(const QString &caption)
{
    // The fields are caption, alignment, amount flag and print units; with the flag false, cells
    // are written as given, commas included.
    return {caption, Align::Left, false, 10};
}

ReportTable::Column amountColumn(const QString &caption)
{
    // The amount flag set makes build drop thousands separators from this column's cells, so
    // "1,234" is written as 1234.
    return {caption, Align::Right, true, 12};
}

ReportTable tableOf(const QList<ReportTable::Column> &columns, const QList<QStringList> &rows)
{
    ReportTable table;
    // Never written: the file is the table alone.
    table.title = QStringLiteral("元帳");
    // Heading and notes are filled so that their absence from every expected byte string is
    // checked.
    table.heading = {QStringLiteral("期間　2001年9月〜2001年10月"), QStringLiteral("勘定科目　101 現金")};
    table.notes = {QStringLiteral("2001年10月の月ファイルは全部は読めませんでした。")};
    table.columns = columns;
    table.rows = rows;
    return table;
}

// 科目 and 金額: a text column and an amount column.
ReportTable accountAndAmount(const QList<QStringList> &rows)
{
    return tableOf({textColumn(QStringLiteral("科目")), amountColumn(QStringLiteral("金額"))}, rows);
}

// Only UTF-8 rows expect these three bytes at the start; Shift_JIS rows start directly with the
// header line.
const QByteArray bom("\xEF\xBB\xBF");

} // namespace

class TestReportCsv : public QObject
{
    Q_OBJECT

private slots:
    void fileIsTheTableAlone_data();
    void fileIsTheTableAlone();
    void clipboardTextIsTabSeparatedWithPlainAmounts();
};

void TestReportCsv::fileIsTheTableAlone_data()
{
    QTest::addColumn<ReportTable>("table");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("missing");

    const ReportTable cashRow = accountAndAmount({{QStringLiteral("現金"), QStringLiteral("1,234")}});
    QTest::newRow("utf-8: byte-order mark, header, one row, CRLF after each line")
        << cashRow << Encoding::Utf8 << bom + QByteArray("科目,金額\r\n現金,1234\r\n") << QString();
    QTest::newRow("shift_jis: the CP932 bytes of the Japanese text, no byte-order mark")
        << cashRow << Encoding::ShiftJis
        << QByteArray("\x89\xC8\x96\xDA,\x8B\xE0\x8A\x7A\r\n\x8C\xBB\x8B\xE0,1234\r\n") << QString();
    QTest::newRow("shift_jis: the wave dash a heading shows is written as Windows' 0x8160")
        << accountAndAmount({{QStringLiteral("9月〜10月"), QString()}}) << Encoding::ShiftJis
        << QByteArray("\x89\xC8\x96\xDA,\x8B\xE0\x8A\x7A\r\n9\x8C\x8E\x81\x60" "10\x8C\x8E,\r\n") << QString();

    // Traced: "-1,234,567,890" becomes -1234567890, " 1,000" loses its leading blank as well and
    // becomes 1000, and an empty amount stays an empty field; the text "1,234" is quoted because
    // it keeps its comma.
    QTest::newRow("amounts lose their separators and keep their minus; a text column keeps its comma")
        << tableOf({textColumn(QStringLiteral("Text")), amountColumn(QStringLiteral("Debit")),
                    amountColumn(QStringLiteral("Balance"))},
                   {{QStringLiteral("1,234"), QStringLiteral("-1,234,567,890"), QStringLiteral("9,999,999,999")},
                    {QStringLiteral("zero"), QStringLiteral("0"), QStringLiteral("-5")},
                    {QStringLiteral("blank"), QString(), QStringLiteral(" 1,000")}})
        << Encoding::Utf8
        << bom + QByteArray("Text,Debit,Balance\r\n\"1,234\",-1234567890,9999999999\r\nzero,0,-5\r\nblank,,1000\r\n")
        << QString();
    QTest::newRow("shift_jis amounts: plain digits and the minus")
        << accountAndAmount({{QStringLiteral("売上"), QStringLiteral("-12,345")}}) << Encoding::ShiftJis
        << QByteArray("\x89\xC8\x96\xDA,\x8B\xE0\x8A\x7A\r\n\x94\x84\x8F\xE3,-12345\r\n") << QString();

    // A caption gets the same rule as a cell: "A" in quotes is written as """A""". A semicolon or
    // a tab alone causes no quoting.
    QTest::newRow("quoted only with a comma, a quote, a CR or an LF; inner quotes doubled")
        << tableOf({textColumn(QStringLiteral("\"A\"")), textColumn(QStringLiteral("B")),
                    textColumn(QStringLiteral("C")), textColumn(QStringLiteral("D")),
                    textColumn(QStringLiteral("E"))},
                   {{QStringLiteral("a,b"), QStringLiteral("say \"hi\""), QStringLiteral("one\ntwo"),
                     QStringLiteral("x\ry"), QStringLiteral("plain text;tab\t")}})
        << Encoding::Utf8
        << bom + QByteArray("\"\"\"A\"\"\",B,C,D,E\r\n\"a,b\",\"say \"\"hi\"\"\",\"one\ntwo\",\"x\ry\",plain text;tab\t\r\n")
        << QString();
    QTest::newRow("shift_jis quoting: a comma in Japanese text")
        << accountAndAmount({{QStringLiteral("現金,売上"), QStringLiteral("1")}}) << Encoding::ShiftJis
        << QByteArray("\x89\xC8\x96\xDA,\x8B\xE0\x8A\x7A\r\n\"\x8C\xBB\x8B\xE0,\x94\x84\x8F\xE3\",1\r\n") << QString();

    // The column count fixes the field count. {"", "x"} is padded to ",x,", the empty row gives
    // ",,", and the fourth cell of the last row is dropped.
    QTest::newRow("a short row ends in empty fields, an empty first cell keeps its comma, extra cells are left out")
        << tableOf({textColumn(QStringLiteral("A")), textColumn(QStringLiteral("B")), amountColumn(QStringLiteral("C"))},
                   {{QString(), QStringLiteral("x")}, {}, {QStringLiteral("1"), QStringLiteral("2"),
                                                          QStringLiteral("3"), QStringLiteral("extra")}})
        << Encoding::Utf8 << bom + QByteArray("A,B,C\r\n,x,\r\n,,\r\n1,2,3\r\n") << QString();

    // Characters Shift_JIS can't hold are written as '?', and `missing` joins them in the order
    // met, with nothing between them.
    QTest::newRow("shift_jis: a user-defined character and an emoji are ? and listed in order")
        << accountAndAmount({{QStringLiteral("現金") + QChar(0xE000), QStringLiteral("1")},
                             {QStringLiteral("\U0001F600"), QStringLiteral("2")}})
        << Encoding::ShiftJis
        << QByteArray("\x89\xC8\x96\xDA,\x8B\xE0\x8A\x7A\r\n\x8C\xBB\x8B\xE0?,1\r\n?,2\r\n")
        << QString(QChar(0xE000)) + QStringLiteral("\U0001F600");
    QTest::newRow("utf-8 holds every character: nothing is missing")
        << accountAndAmount({{QStringLiteral("\U0001F600") + QChar(0xE000), QString()}}) << Encoding::Utf8
        << bom + QByteArray("科目,金額\r\n\xF0\x9F\x98\x80\xEE\x80\x80,\r\n") << QString();

    // A table without rows still yields its header line.
    QTest::newRow("utf-8 empty table: the header line alone")
        << accountAndAmount({}) << Encoding::Utf8 << bom + QByteArray("科目,金額\r\n") << QString();
    QTest::newRow("shift_jis empty table: the header line alone")
        << accountAndAmount({}) << Encoding::ShiftJis << QByteArray("\x89\xC8\x96\xDA,\x8B\xE0\x8A\x7A\r\n")
        << QString();
}

void TestReportCsv::fileIsTheTableAlone()
{
    QFETCH(ReportTable, table);
    QFETCH(Encoding, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, missing);

    // Content bundles error, bytes and missing; every data row expects an empty error.
    const ReportCsv::Content content = ReportCsv::build(table, encoding);

    QCOMPARE(content.error, QString());
    QCOMPARE(content.bytes, bytes);
    QCOMPARE(content.missing, missing);
}

void TestReportCsv::clipboardTextIsTabSeparatedWithPlainAmounts()
{
    const ReportTable table = accountAndAmount({{QStringLiteral("現金"), QStringLiteral("-1,234")},
                                                {QStringLiteral("a\tb"), QString()}});
    // Unlike build, tabSeparated returns a QString: fields are separated by tabs, lines end in a
    // bare LF and there is no byte-order mark. Amounts are stripped as in the file, and a cell
    // holding a tab is quoted.
    QCOMPARE(ReportCsv::tabSeparated(table),
             QStringLiteral("科目\t金額\n現金\t-1234\n\"a\tb\"\t\n"));
}

// The class is declared in this .cpp with Q_OBJECT, so the generated .moc must be included here;
// the macro runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestReportCsv)
#include "tst_reportcsv.moc"
