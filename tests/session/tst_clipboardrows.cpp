// Whole rows to and from the clipboard as tab-separated text, and the rows
// the row commands act on: what a spreadsheet gives and takes, checked cell
// by cell as typing would be, put in as one undo step or refused whole.

#include "SessionScript.h"
#include "SlipFixture.h"
#include "TestSupport.h"

#include "session/SlipSession.h"
#include "slip/SlipLayout.h"

#include <QSignalSpy>
#include <QTest>

using namespace SlipLayout;
using namespace SessionScript;

namespace {

// The slip under test opens on this date; the copy test pastes into a second session opened on the
// day after.
const QDate kDate(2001, 9, 3);
// Month file name under which a test seeds saved records before openDate reads them.
const QString kMonthFile = QStringLiteral("振替伝票データ:2001:振伝2001/09");
// Every refused paste ends its message with this text, appended straight after the complaint about
// the cell.
const QString kNothingPasted = QStringLiteral("\r何もペーストしていません（伝票は変わっていません）。");

// A row as the grid holds it: amounts in their 13-byte cells, the numbers
// of the accounts beside their titles.
SlipRow row(qint64 debit, const QString &debitTitle, const QString &description, const QString &mark,
            const QString &creditTitle, qint64 credit)
{
    // Only kCash and kSales get a number, 101 and 401; any other title, an empty one included,
    // leaves the number empty.
    auto number = [](const QString &title) {
        return title == SlipFixture::kCash ? QStringLiteral("101")
                                           : title == SlipFixture::kSales ? QStringLiteral("401") : QString();
    };
    SlipRow r;
    // A zero amount leaves the cell empty rather than holding 0, matching what a pasted 0 is
    // expected to give.
    r.debitAmount = debit ? Amount(debit).cellText() : QString();
    r.debitTitle = debitTitle;
    r.debitNumber = number(debitTitle);
    r.description = description;
    r.mark = mark;
    r.creditTitle = creditTitle;
    r.creditNumber = number(creditTitle);
    r.creditAmount = credit ? Amount(credit).cellText() : QString();
    return r;
}

// The session numbers rows from 1 but the list counts from 0, so this returns rows 1 to count.
QList<SlipRow> firstRows(const SlipSession &session, int count)
{
    return session.slip().rows().mid(0, count);
}

// Collects the first argument of each messageRaised emission, in emission order; an empty result
// means no message was raised.
QStringList textsOf(const QSignalSpy &messages)
{
    QStringList texts;
    for (const QList<QVariant> &message : messages)
        texts << message.first().toString();
    return texts;
}

} // namespace

// Lets SlipRow, and lists of it, travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(SlipRow)

class TestClipboardRows : public QObject
{
    Q_OBJECT

private slots:
    void copiedRowsAreTabSeparatedLinesThatPasteBackTheSame_data();
    void copiedRowsAreTabSeparatedLinesThatPasteBackTheSame();
    void pastedTextIsTakenInTheFormsSpreadsheetsAndEditorsWrite_data();
    void pastedTextIsTakenInTheFormsSpreadsheetsAndEditorsWrite();
    void aPasteThatACellCannotTakeIsRefusedWholeAndNamesTheCell_data();
    void aPasteThatACellCannotTakeIsRefusedWholeAndNamesTheCell();
    void aPasteGoesInBeforeTheCurrentRowAsKeyedRowsInOneUndoStep();
    void aPasteThatDoesNotFitIntoTheSlipChangesNothing();
    void aCutTakesTheChosenRowsOutInOneUndoStep();
    void theChosenRowsFollowTheUserAsInASpreadsheet_data();
    void theChosenRowsFollowTheUserAsInASpreadsheet();
};

void TestClipboardRows::copiedRowsAreTabSeparatedLinesThatPasteBackTheSame_data()
{
    QTest::addColumn<QStringList>("steps"); // keys rows 1..3
    QTest::addColumn<QString>("text");      // rows 1..3 copied

    // Copied amounts come out as bare digits, such as 1234567 with no separators, even though the
    // grid holds them in their cell form.
    QTest::newRow("keyed rows: amounts as plain digits, titles, descriptions, an empty mark")
        << (keyedRow(1, "1000") + keyedRow(2, "1234567") + keyedRow(3, "50"))
        << QStringLiteral("1000\t現金\t売上入金\t\t売上\t1000\n"
                          "1234567\t現金\t売上入金\t\t売上\t1234567\n"
                          "50\t現金\t売上入金\t\t売上\t50\n");
    // The mark typed into row 1 rides in the fourth field, and the untouched row 2 copies as five
    // tabs, six empty fields; 9999999999, ten digits, still fits the amount cell.
    QTest::newRow("a negative amount, a mark, an empty row between")
        << (keyedRow(1, "-1200") + QStringList{"cell 1 4", "type A1", "return"} + keyedRow(3, "9999999999"))
        << QStringLiteral("-1200\t現金\t売上入金\tA1\t売上\t-1200\n"
                          "\t\t\t\t\t\n"
                          "9999999999\t現金\t売上入金\t\t売上\t9999999999\n");
    // A field holding a double quote is wrapped in quotes with the inner quote doubled, so 5"の円盤
    // copies as "5""の円盤".
    QTest::newRow("a description with a double quote is quoted as spreadsheets quote it")
        << (keyedRow(1, "300") + QStringList{"cell 1 3", "escape", "type 5\"の円盤", "return"} + keyedRow(2, "1")
            + keyedRow(3, "2"))
        << QStringLiteral("300\t現金\t\"5\"\"の円盤\"\t\t売上\t300\n"
                          "1\t現金\t売上入金\t\t売上\t1\n"
                          "2\t現金\t売上入金\t\t売上\t2\n");
}

// Keys three rows, chooses rows 1 to 3 by extending from row 1, and checks that copying the choice
// gives the same text as rowsAsText for rows 1 to 3. That text pasted at row 1 of a fresh slip
// must rebuild the rows field for field, numbers included, and raise no message.
void TestClipboardRows::copiedRowsAreTabSeparatedLinesThatPasteBackTheSame()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    OpenSession open;
    open.session.openDate(kDate);
    runAll(open.session, steps);
    const QList<SlipRow> keyed = firstRows(open.session, 3);

    runAll(open.session, {"cell 1 1", "extend 3"});
    QCOMPARE(open.session.copyRows(), text);
    QCOMPARE(open.session.rowsAsText(1, 3), text);

    // Into another slip: the same rows, numbers and all, as rows keyed there.
    OpenSession other;
    other.session.openDate(kDate.addDays(1));
    other.session.setCurrentCell(1, 1);
    QSignalSpy messages(&other.session, &SlipSession::messageRaised);
    QVERIFY(other.session.pasteRows(text));
    QCOMPARE(firstRows(other.session, 3), keyed);
    // Row 4 staying empty shows that the final line break adds no row.
    QCOMPARE(other.session.slip().row(4), SlipRow());
    QCOMPARE(textsOf(messages), QStringList());
}

void TestClipboardRows::pastedTextIsTakenInTheFormsSpreadsheetsAndEditorsWrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<SlipRow>>("rows");

    const SlipRow sale = row(1000, SlipFixture::kCash, QStringLiteral("売上入金"), QString(), SlipFixture::kSales, 1000);
    // Lines ending in \r\n, like a text with no break after its last line, give the same two rows
    // as \n endings.
    QTest::newRow("lines ending \\r\\n") << QStringLiteral("1000\t現金\t売上入金\t\t売上\t1000\r\n"
                                                          "1000\t現金\t売上入金\t\t売上\t1000\r\n")
                                        << QList<SlipRow>{sale, sale};
    QTest::newRow("no line break after the last line")
        << QStringLiteral("1000\t現金\t売上入金\t\t売上\t1000\n1000\t現金\t売上入金\t\t売上\t1000")
        << QList<SlipRow>{sale, sale};
    // Separators, full-width digits and surrounding blanks are cleared before the amount is read,
    // so " １，０００ " reads as 1000.
    QTest::newRow("amounts with thousands separators, full-width digits and blanks around")
        << QStringLiteral("1,000\t現金\t売上入金\t\t売上\t １，０００ \n") << QList<SlipRow>{sale};
    // An account may be given by its number, in full-width digits too; the title is then filled
    // from the number, so 101 and ４０１ give the same row as the titles.
    QTest::newRow("accounts by their numbers, half- and full-width")
        << QStringLiteral("1000\t101\t売上入金\t\t４０１\t1000\n") << QList<SlipRow>{sale};
    // Missing trailing fields leave their cells empty, and leading tabs skip cells: four tabs put
    // 売上 and 1000 in the credit title and credit amount.
    QTest::newRow("fewer than six fields: the cells after them empty")
        << QStringLiteral("1000\t現金\t売上入金\n\t\t\t\t売上\t1000\n")
        << QList<SlipRow>{row(1000, SlipFixture::kCash, QStringLiteral("売上入金"), QString(), QString(), 0),
                          row(0, QString(), QString(), QString(), SlipFixture::kSales, 1000)};
    QTest::newRow("empty fields past the sixth, as a wider selection gives them")
        << QStringLiteral("1000\t現金\t売上入金\t\t売上\t1000\t\t\n") << QList<SlipRow>{sale};
    // Quotes around a field are removed and doubled quotes inside collapse to one, for the mark as
    // well as the description.
    QTest::newRow("a quoted description with a tab-free quote inside, a quoted mark")
        << QStringLiteral("1000\t現金\t\"Say \"\"hi\"\"\"\t\"B\"\t売上\t1000\n")
        << QList<SlipRow>{row(1000, SlipFixture::kCash, QStringLiteral("Say \"hi\""), QStringLiteral("B"),
                              SlipFixture::kSales, 1000)};
    // A pasted 0 leaves the debit cell empty, as the row helper does for zero.
    QTest::newRow("an amount of 0 leaves its cell empty, as Return does")
        << QStringLiteral("0\t現金\t売上入金\t\t売上\t1000\n")
        << QList<SlipRow>{row(0, SlipFixture::kCash, QStringLiteral("売上入金"), QString(), SlipFixture::kSales, 1000)};
    // The mark 記号三, three full-width characters, sits at the limit the refusal message states for
    // marks.
    QTest::newRow("a description of 38 bytes, a mark of 6")
        << QStringLiteral("1000\t現金\tあいうえおかきくけこさしすせそたちつ\t記号三\t売上\t1000\n")
        << QList<SlipRow>{row(1000, SlipFixture::kCash, QStringLiteral("あいうえおかきくけこさしすせそたちつ"),
                              QStringLiteral("記号三"), SlipFixture::kSales, 1000)};
    QTest::newRow("an empty line is an empty row")
        << QStringLiteral("1000\t現金\t売上入金\t\t売上\t1000\n\n1000\t現金\t売上入金\t\t売上\t1000\n")
        << QList<SlipRow>{sale, SlipRow(), sale};
}

// The expected rows are compared together with the row after them, which must stay empty, so
// nothing is written past the pasted lines.
void TestClipboardRows::pastedTextIsTakenInTheFormsSpreadsheetsAndEditorsWrite()
{
    QFETCH(QString, text);
    QFETCH(QList<SlipRow>, rows);
    OpenSession open;
    open.session.openDate(kDate);
    open.session.setCurrentCell(1, 1);
    QSignalSpy messages(&open.session, &SlipSession::messageRaised);
    QVERIFY(open.session.pasteRows(text));
    QCOMPARE(firstRows(open.session, int(rows.size()) + 1), rows + QList<SlipRow>{SlipRow()});
    QCOMPARE(textsOf(messages), QStringList());
}

// Each message names the clipboard line counted from 1, the cell by its column, and the refused
// text; good lines placed before a bad one show that nothing is pasted in part.
void TestClipboardRows::aPasteThatACellCannotTakeIsRefusedWholeAndNamesTheCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString good = QStringLiteral("1000\t現金\t売上入金\t\t売上\t1000\n");
    QTest::newRow("a letter in the debit amount of the second line")
        << good + QStringLiteral("12a\t現金\t売上入金\t\t売上\t12\n")
        << QStringLiteral("クリップボードの2行目の借方金額「12a」は、金額として受け付けられません。") + kNothingPasted;
    QTest::newRow("a decimal point in a credit amount")
        << QStringLiteral("10\t現金\t売上入金\t\t売上\t10.5\n")
        << QStringLiteral("クリップボードの1行目の貸方金額「10.5」は、金額として受け付けられません。") + kNothingPasted;
    // Eleven digits are refused, where the ten of 9999999999 were copied and pasted back above.
    QTest::newRow("an amount too large for its cell")
        << QStringLiteral("10000000000\t現金\t売上入金\t\t売上\t1\n")
        << QStringLiteral("クリップボードの1行目の借方金額「10000000000」は、金額として受け付けられません。")
            + kNothingPasted;
    QTest::newRow("a lone minus sign, which typing may leave half done")
        << QStringLiteral("-\t現金\n")
        << QStringLiteral("クリップボードの1行目の借方金額「-」は、金額として受け付けられません。") + kNothingPasted;
    QTest::newRow("an account title the table does not have")
        << good + good + QStringLiteral("1000\t現金\t売上入金\t\t雑費\t1000\n")
        << QStringLiteral("クリップボードの3行目の貸方科目「雑費」は、勘定科目の名前にも科目番号にもありません。")
            + kNothingPasted;
    QTest::newRow("an account number the table does not have")
        << QStringLiteral("1000\t999\n")
        << QStringLiteral("クリップボードの1行目の借方科目「999」は、勘定科目の名前にも科目番号にもありません。")
            + kNothingPasted;
    QTest::newRow("a description longer than its 38 bytes")
        << QStringLiteral("1000\t現金\t%1\n").arg(QString(39, QLatin1Char('x')))
        << QStringLiteral("クリップボードの1行目の適用内容「%1」は長すぎます（半角38文字、全角19文字まで）。")
                   .arg(QString(39, QLatin1Char('x')))
            + kNothingPasted;
    // Fifty digits are quoted as their first 40 followed by an ellipsis.
    QTest::newRow("a long text is quoted cut short")
        << QStringLiteral("%1\n").arg(QString(50, QLatin1Char('7')))
        << QStringLiteral("クリップボードの1行目の借方金額「%1…」は、金額として受け付けられません。")
                   .arg(QString(40, QLatin1Char('7')))
            + kNothingPasted;
    QTest::newRow("a description with a character the slip file cannot hold")
        << QStringLiteral("1000\t現金\t入金\U0001F600\n")
        << QStringLiteral("クリップボードの1行目の適用内容「入金\U0001F600」には、伝票に保存できない文字があります。")
            + kNothingPasted;
    // Inside quotes a line break joins the field instead of ending the line, so the field reaches
    // the cell and is refused there.
    QTest::newRow("a quoted description with a line break in it")
        << QStringLiteral("1000\t現金\t\"入\n金\"\t\t売上\t1000\n")
        << QStringLiteral("クリップボードの1行目の適用内容「入\n金」には、改行やタブがあります。セルには入りません。")
            + kNothingPasted;
    QTest::newRow("a mark longer than its 6 bytes")
        << QStringLiteral("1000\t現金\t入金\tABCDEFG\n")
        << QStringLiteral("クリップボードの1行目の記号「ABCDEFG」は長すぎます（半角6文字、全角3文字まで）。")
            + kNothingPasted;
    // Text in a seventh field is refused, whereas empty seventh and eighth fields were accepted
    // above.
    QTest::newRow("a seventh field with text in it")
        << QStringLiteral("1000\t現金\t入金\t\t売上\t1000\tmemo\n")
        << QStringLiteral("クリップボードの1行目の7列目「memo」は、伝票の列（6列）の外にあります。") + kNothingPasted;
}

// A saved record is on the slip before the paste, so the unchanged rows and isSaved show the
// refusal wrote nothing and left the slip unedited; rowsChanged must not fire at all, and the
// current row stays at 1.
void TestClipboardRows::aPasteThatACellCannotTakeIsRefusedWholeAndNamesTheCell()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    OpenSession open;
    open.folder.writeFile(kMonthFile, SlipFixture::simpleRecord("2001/09/03", "\x93\xfc\x8b\xe0"));
    open.session.openDate(kDate);
    open.session.setCurrentCell(1, 1);
    const QList<SlipRow> before = open.session.slip().rows();
    QSignalSpy rowsChanged(&open.session, &SlipSession::rowsChanged);
    QSignalSpy messages(&open.session, &SlipSession::messageRaised);

    QVERIFY(!open.session.pasteRows(text));
    QCOMPARE(textsOf(messages), QStringList{message});
    QCOMPARE(open.session.slip().rows(), before);
    QCOMPARE(rowsChanged.size(), 0);
    QVERIFY(open.session.isSaved());
    QCOMPARE(open.session.currentRow(), 1);
}

// Two saved records are read as rows 1 and 2. With the current cell in row 2, the two pasted lines
// go in as rows 2 and 3, and the second saved row moves down to row 4 with its source intact.
void TestClipboardRows::aPasteGoesInBeforeTheCurrentRowAsKeyedRowsInOneUndoStep()
{
    OpenSession open;
    open.folder.writeFile(kMonthFile, SlipFixture::simpleRecord("2001/09/03", "\x93\xfc\x8b\xe0")
                                          + SlipFixture::simpleRecord("2001/09/03", "\x8e\x78\x95\xa5"));
    SlipSession &session = open.session;
    session.openDate(kDate);
    const QList<SlipRow> saved = session.slip().rows();
    QVERIFY(!saved.at(1).source.isEmpty());
    session.setCurrentCell(2, 3);

    const QString text = QStringLiteral("500\t現金\t売上入金\t\t売上\t500\n700\t現金\t売上入金\t\t売上\t700\n");
    QVERIFY(session.pasteRows(text));
    QCOMPARE(session.slip().text(1, kDescription), QStringLiteral("入金"));
    QCOMPARE(session.slip().text(2, kDebitAmount), Amount(500).cellText());
    QCOMPARE(session.slip().text(3, kDebitAmount), Amount(700).cellText());
    QCOMPARE(session.slip().row(4), saved.at(1));
    QCOMPARE(session.slip().row(4).source, saved.at(1).source);
    // Keyed here: a save writes them whole, from their texts.
    QVERIFY(session.slip().row(2).source.isEmpty());
    QVERIFY(session.slip().row(3).source.isEmpty());
    // 3,200 is the 1,200 pasted plus 2,000 from the two saved records.
    QCOMPARE(session.totals().debit, Amount(3200));
    // What was pasted is chosen, the current cell on its first row.
    QCOMPARE(session.currentRow(), 2);
    QCOMPARE(session.currentColumn(), kDescription);
    QVERIFY(session.hasRowSelection());
    QCOMPARE(session.selectedRows().first, 2);
    QCOMPARE(session.selectedRows().count, 2);
    QVERIFY(!session.isSaved());

    // One undo takes the whole paste out and returns the slip to its saved state; one redo puts
    // both rows back.
    QVERIFY(session.undo());
    QCOMPARE(session.slip().rows(), saved);
    QVERIFY(session.isSaved());
    QVERIFY(session.redo());
    QCOMPARE(session.slip().text(3, kDebitAmount), Amount(700).cellText());

    // The save writes four rows: the two saved ones and the two pasted.
    QCOMPARE(session.checkAndSave(), SlipSession::SaveOutcome::Saved);
    QCOMPARE(MonthFile::load(open.folder.path(), kDate).rows.size(), 4);
}

void TestClipboardRows::aPasteThatDoesNotFitIntoTheSlipChangesNothing()
{
    OpenSession open;
    SlipSession &session = open.session;
    session.openDate(kDate);
    // The x at row 499 is the last row with content, and inserting rows at 10 pushes it down, so
    // the room for a paste is what lies between it and the slip's end.
    runAll(session, {"cell 499 3", "type x", "return"});
    const QList<SlipRow> before = session.slip().rows();
    session.setCurrentCell(10, 1);
    QSignalSpy messages(&session, &SlipSession::messageRaised);

    // Two lines would push the x to row 501, so the paste is refused with one message and the rows
    // stay as they were.
    QVERIFY(!session.pasteRows(QStringLiteral("1\t現金\n2\t現金\n")));
    QCOMPARE(session.slip().rows(), before);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(textsOf(messages).first().contains(QStringLiteral("2行をペーストする場所がありません")),
             qPrintable(textsOf(messages).first()));

    // One row still fits, before the last row kept.
    QVERIFY(session.pasteRows(QStringLiteral("1\t現金\n")));
    // One line pushes the x to row 500, which the slip still holds.
    QCOMPARE(session.slip().text(500, kDescription), QStringLiteral("x"));
    // Nor is a paste let run past the slip's end.
    session.setCurrentCell(500, 1);
    // With the current row at 500, even one line would push the x past the end.
    QVERIFY(!session.pasteRows(QStringLiteral("1\t現金\n")));
    QCOMPARE(session.slip().text(500, kDescription), QStringLiteral("x"));
}

void TestClipboardRows::aCutTakesTheChosenRowsOutInOneUndoStep()
{
    OpenSession open;
    SlipSession &session = open.session;
    session.openDate(kDate);
    runAll(session, keyedRow(1, "100") + keyedRow(2, "200") + keyedRow(3, "300"));
    const QList<SlipRow> keyed = session.slip().rows();
    // Chosen upwards from the current row: the same two rows.
    runAll(session, {"cell 2 6", "extend 1"});
    // The choice is stored as its first row and a count, whichever way it was extended.
    QCOMPARE(session.selectedRows().first, 1);
    QCOMPARE(session.selectedRows().count, 2);

    QCOMPARE(session.cutRows(),
             QStringLiteral("100\t現金\t売上入金\t\t売上\t100\n200\t現金\t売上入金\t\t売上\t200\n"));
    // Row 3 moves up to row 1 and row 2 is left empty. Only its 300 remains in the debit total,
    // the current row is 1 and the choice is cleared.
    QCOMPARE(session.slip().row(1), keyed.at(2));
    QCOMPARE(session.slip().row(2), SlipRow());
    QCOMPARE(session.totals().debit, Amount(300));
    QCOMPARE(session.currentRow(), 1);
    QVERIFY(!session.hasRowSelection());

    // One undo brings both cut rows back.
    QVERIFY(session.undo());
    QCOMPARE(session.slip().rows(), keyed);
}

void TestClipboardRows::theChosenRowsFollowTheUserAsInASpreadsheet_data()
{
    QTest::addColumn<QStringList>("steps"); // after three keyed rows
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("debitAmounts"); // rows 1..4, as amounts

    // When nothing is chosen, first and count describe the current row alone.
    QTest::newRow("no rows chosen: the current row") << QStringList{"cell 2 3"} << false << 2 << 1 << "100 200 300 -";
    QTest::newRow("downwards from the current row") << QStringList{"cell 1 3", "extend 2", "extend 3"} << true << 1 << 3
                                                    << "100 200 300 -";
    // The anchor stays at the row where extending began, so extending from row 2 to 3 and then to
    // 1 chooses rows 1 and 2.
    QTest::newRow("back past the current row, upwards")
        << QStringList{"cell 2 3", "extend 3", "extend 1"} << true << 1 << 2 << "100 200 300 -";
    QTest::newRow("a move of the current cell lets them go")
        << QStringList{"cell 1 3", "extend 3", "cell 1 4"} << false << 1 << 1 << "100 200 300 -";
    QTest::newRow("the current cell made current again keeps them")
        << QStringList{"cell 1 3", "extend 3", "cell 1 3"} << true << 1 << 3 << "100 200 300 -";
    QTest::newRow("typing lets them go") << QStringList{"cell 1 4", "extend 3", "type A"} << false << 1 << 1
                                         << "100 200 300 -";
    // Extending first stores the typed 150 in row 1's debit cell, then chooses rows 1 and 2.
    QTest::newRow("typing is stored before rows are chosen")
        << QStringList{"cell 1 1", "type 150", "extend 2"} << true << 1 << 2 << "150 200 300 -";
    QTest::newRow("a deletion removes every row chosen")
        << QStringList{"cell 1 3", "extend 2", "delete"} << false << 1 << 1 << "300 - - -";
    // With two rows chosen, two empty rows go in at row 2 and become the choice, pushing 200 to
    // row 4 and 300 past the rows checked.
    QTest::newRow("an insertion puts in as many empty rows, chosen")
        << QStringList{"cell 2 3", "extend 3", "insert"} << true << 2 << 2 << "100 - - 200";
    QTest::newRow("undo lets them go") << QStringList{"cell 2 3", "extend 3", "insert", "undo"} << false << 2 << 1
                                       << "100 200 300 -";
    // With rows 4 and 5 chosen, copy fills only the current row 4 from row 3 and clears the
    // choice.
    QTest::newRow("the copy of the row above still fills the current row only")
        << QStringList{"cell 4 1", "extend 5", "copy"} << false << 4 << 1 << "100 200 300 300";
    // The current row is 3, but the pasted line goes in before row 2, the first chosen, and
    // becomes the one-row choice.
    QTest::newRow("a paste goes in before the first row chosen")
        << QStringList{"cell 3 1", "extend 2", "paste 5\\t現金\\n"} << true << 2 << 1 << "100 5 200 300";
}

void TestClipboardRows::theChosenRowsFollowTheUserAsInASpreadsheet()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, chosen);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QString, debitAmounts);
    OpenSession open;
    SlipSession &session = open.session;
    session.openDate(kDate);
    runAll(session, keyedRow(1, "100") + keyedRow(2, "200") + keyedRow(3, "300"));
    // The spy starts after the rows are keyed, so only selection changes made by the steps are
    // counted.
    QSignalSpy announced(&session, &SlipSession::rowSelectionChanged);

    runAll(session, steps);
    QCOMPARE(session.hasRowSelection(), chosen);
    QCOMPARE(session.selectedRows().first, first);
    QCOMPARE(session.selectedRows().count, count);
    if (chosen)
        QVERIFY(announced.size() >= 1);
    QStringList amounts;
    for (int r = 1; r <= 4; ++r) {
        const QString cell = session.slip().text(r, kDebitAmount).trimmed();
        // Each debit cell is trimmed, shown as - when empty and stripped of commas, so a cell
        // holding 1,000 reads as 1000.
        amounts << (cell.isEmpty() ? QStringLiteral("-") : QString(cell).remove(QLatin1Char(',')));
    }
    QCOMPARE(amounts.join(QLatin1Char(' ')), debitAmounts);
}

QTEST_GUILESS_MAIN(TestClipboardRows)
#include "tst_clipboardrows.moc"
