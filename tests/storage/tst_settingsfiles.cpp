/*
 * Tests the SettingsFiles readers and writers for the account table, the description list and the
 * preferences file, whose fields are length-prefixed and right-justified. Records are built here
 * by hand with counted and padded, read back through a QBuffer, and compared with what the writers
 * produce. panelCell maps a record's 1-based number to a (column, row) cell of a panel 15 rows
 * high, filled column by column. The Panel struct plays the description panel, so what gets saved
 * and what reads back can be checked cell by cell. Colour is stored as a choice one less than the
 * cell's colour index.
 */
#include "storage/SettingsFiles.h"

#include <QBuffer>
#include <QTest>

using namespace SettingsFiles;

namespace {

const QByteArray kGenkin = QByteArray::fromHex("8cbb8be0");       // 現金
const QByteArray kGenkinUriage = QByteArray::fromHex("8cbb8be094848fe3"); // 現金売上

// The length is stored in a single byte, so the fields built here stay under 256 bytes.
QByteArray counted(const QByteArray &bytes) { return char(bytes.size()) + bytes; }

// Blanks go in front, so fields are right-justified: "101" in width 4 becomes " 101".
QByteArray padded(const QByteArray &bytes, int width)
{
    return QByteArray(width - bytes.size(), ' ') + bytes;
}

// One account record as the bundled table holds it, 48 bytes.
QByteArray accountRecord(const QByteArray &title, const QByteArray &choice, const QByteArray &number,
                         const QByteArray &data2 = QByteArray())
{
    // 13 + 3 + 5 + 5 + 20 + 2 = 48 bytes: four counted fields, a counted run of 19 blanks and a
    // counted carriage return.
    return counted(padded(title, 12)) + counted(padded(choice, 2)) + counted(padded(number, 4))
           + counted(padded(data2, 4)) + counted(QByteArray(19, ' ')) + counted("\r");
}

// One description record, 80 bytes.
QByteArray descriptionRecord(const QByteArray &text, const QByteArray &choice, const QByteArray &code)
{
    // 39 + 3 + 5 + 31 + 2 = 80 bytes: text of width 38, choice of 2, code of 4, 30 blanks of
    // filler and a carriage return.
    return counted(padded(text, 38)) + counted(padded(choice, 2)) + counted(padded(code, 4))
           + counted(QByteArray(30, ' ')) + counted("\r");
}

// n account records titled "T1", "T2", ..., numbered 101, 102, ...
QByteArray accountTable(int n)
{
    QByteArray bytes;
    // Record k is titled "Tk" and numbered 100 + k, so the last record read tells how many were
    // read.
    for (int k = 1; k <= n; ++k)
        bytes += accountRecord("T" + QByteArray::number(k), "0", QByteArray::number(100 + k));
    return bytes;
}

QList<AccountRecord> readAccounts(const QByteArray &bytes, int maxRecords = kAccountRecords)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Reads at most maxRecords; the default is the table's limit, which the rows below show to be
    // 135.
    return readAccountTable(buffer, maxRecords);
}

QList<DescriptionRecord> readDescriptions(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readDescriptionList(buffer, kDescriptionRecords);
}

// A failed write returns a marker that matches no record bytes, so the comparison after it fails.
QByteArray written(const QList<DescriptionRecord> &records)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writeDescriptionList(buffer, records))
        return "write failed";
    return buffer.data();
}

// A description panel of 3 × 15 cells held as plain data, as the panel holds it.
struct Panel
{
    // Indexed [column][row] from 1, so column 0 and row 0 stay unused; 3 columns of 15 rows are in
    // use.
    DescriptionCell cells[4][16];
    DescriptionCell &at(QPoint cell) { return cells[cell.x()][cell.y()]; }
    QList<DescriptionRecord> recordsForSave() const
    {
        // descriptionRecordsForSave gets the panel size and a reader for cell (c, r) rather than
        // the cells themselves.
        return descriptionRecordsForSave(3, 15, [this](int c, int r) { return cells[c][r]; });
    }
};

// Puts read records back into a panel the way the reader's owner does.
Panel panelFrom(const QList<DescriptionRecord> &records)
{
    Panel panel;
    for (int k = 1; k <= records.size(); ++k) {
        const DescriptionRecord &r = records[k - 1];
        // Record k goes to panelCell(k, 15), and the stored choice becomes colour index choice +
        // 1, undoing the save's index − 1.
        panel.at(panelCell(k, 15)) = DescriptionCell{r.text, r.colourChoice + 1, r.code};
    }
    return panel;
}

bool sameCell(const DescriptionCell &a, const DescriptionCell &b)
{
    return a.text == b.text && a.colourIndex == b.colourIndex && a.code == b.code;
}

} // namespace

class TestSettingsFiles : public QObject
{
    Q_OBJECT

private slots:
    // Column = (k − 1) / 15 + 1 and row = (k − 1) % 15 + 1. Record 16 gives (2, 1), record 135
    // gives (9, 15), and 0 gives the null cell (0, 0).
    void recordsFillThePanelColumnByColumn_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("record 1 -> (1,1)") << 1 << QPoint(1, 1);
        QTest::newRow("record 15 -> (1,15)") << 15 << QPoint(1, 15);
        QTest::newRow("record 16 -> (2,1)") << 16 << QPoint(2, 1);
        QTest::newRow("record 135 -> (9,15)") << 135 << QPoint(9, 15);
        QTest::newRow("record 0 -> no cell") << 0 << QPoint(0, 0);
    }
    void recordsFillThePanelColumnByColumn()
    {
        QFETCH(int, k);
        QFETCH(QPoint, cell);
        QCOMPARE(panelCell(k, 15), cell);
    }

    void accountTableReadsUpToTheLimit_data()
    {
        QTest::addColumn<int>("inFile");
        QTest::addColumn<int>("read");
        QTest::addColumn<QPoint>("lastCell");
        QTest::newRow("empty file: panel stays empty") << 0 << 0 << QPoint(0, 0);
        QTest::newRow("10 records fill (1,1) to (1,10)") << 10 << 10 << QPoint(1, 10);
        QTest::newRow("16 records fill column 1 and (2,1)") << 16 << 16 << QPoint(2, 1);
        // The reader stops at 135 records, 9 columns of 15, however many the file holds.
        QTest::newRow("140 records: 135 read, the last 5 ignored") << 140 << 135 << QPoint(9, 15);
    }
    void accountTableReadsUpToTheLimit()
    {
        QFETCH(int, inFile);
        QFETCH(int, read);
        QFETCH(QPoint, lastCell);
        const QList<AccountRecord> records = readAccounts(accountTable(inFile));
        QCOMPARE(records.size(), read);
        // The last cell filled follows from the count read; an empty file leaves (0, 0).
        QCOMPARE(panelCell(int(records.size()), 15), lastCell);
        if (read > 0) {
            QCOMPARE(records.last().title, QStringLiteral("T%1").arg(read));
            QCOMPARE(records.last().number, QString::number(100 + read));
        }
    }

    void accountFieldsAreTrimmedAndUnusedCellsKeepTheirMark()
    {
        // The first three records are built by hand, and the table's records 4 to 10 follow, 10 in
        // all.
        QByteArray bytes = accountRecord(kGenkin, "0", "101", "ab") + accountRecord("T2", "1", "102")
                           + accountRecord("***", "8", "") + accountTable(10).mid(3 * 48);
        const QList<AccountRecord> records = readAccounts(bytes);
        QCOMPARE(records.size(), 10);
        QCOMPARE(records[0].title, QStringLiteral("現金"));
        QCOMPARE(records[0].colourChoice, 0);
        QCOMPARE(records[0].number, QStringLiteral("101"));
        QCOMPARE(records[0].data2, QStringLiteral("ab"));
        QCOMPARE(records[1].colourChoice, 1);
        // A "***" record with an empty number is read as it stands and still takes its cell, (1,
        // 3).
        QCOMPARE(records[2].title, QStringLiteral("***"));
        QCOMPARE(records[2].colourChoice, 8);
        QCOMPARE(records[2].number, QString());
        QCOMPARE(panelCell(3, 15), QPoint(1, 3));
    }

    void colourChoiceIsReadAsTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("choice");
        QTest::newRow("\" 2\" -> 2") << QStringLiteral(" 2") << 2;
        QTest::newRow("\"-1\" -> -1") << QStringLiteral("-1") << -1;
        QTest::newRow("empty -> 0") << QString() << 0;
        QTest::newRow("letters -> 0") << QStringLiteral("ab") << 0;
        QTest::newRow("\"3x\" -> 3") << QStringLiteral("3x") << 3;
        // Digits past the limit are not accumulated; the value stops at 1000000000.
        QTest::newRow("huge saturates without overflow") << QStringLiteral("99999999999999") << 1000000000;
    }
    void colourChoiceIsReadAsTheLeadingNumber()
    {
        QFETCH(QString, field);
        QFETCH(int, choice);
        QCOMPARE(leadingNumber(field), choice);
    }

    void fileEndingInsideARecordKeepsTheCompleteRecords_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("kept");
        // Record 3 starts at byte 96 (two records of 48 bytes).
        QTest::newRow("after record 3's title length byte") << 97 << 2;
        // Record 3's fields take 13, 3, 5 and 5 bytes and end at byte 96 + 26. A record is kept
        // once all four are whole, even with its filler cut, as the 96 + 26 + 1 row shows.
        QTest::newRow("inside record 3's title") << 100 << 2;
        // 96 + 13 + 3 + 2 stops two bytes into the number's five; the next row stops three bytes
        // into the second data.
        QTest::newRow("inside record 3's account number") << 96 + 13 + 3 + 2 << 2;
        QTest::newRow("inside record 3's second data") << 96 + 13 + 3 + 5 + 3 << 2;
        QTest::newRow("record 3's fields whole, its 22 closing bytes cut") << 96 + 26 + 1 << 3;
        QTest::newRow("record 3 missing only its final byte") << 96 + 48 - 1 << 3;
    }
    void fileEndingInsideARecordKeepsTheCompleteRecords()
    {
        QFETCH(int, cut);
        QFETCH(int, kept);
        const QList<AccountRecord> records = readAccounts(accountTable(5).left(cut));
        QCOMPARE(records.size(), kept);
        // The last record kept must be whole, carrying the title and number of record kept.
        QCOMPARE(records.last().title, QStringLiteral("T%1").arg(kept));
        QCOMPARE(records.last().number, QString::number(100 + kept));
    }

    void descriptionListEndingInsideARecordKeepsTheCompleteRecords_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("kept");
        // Record 2 starts at byte 80; its three fields take 39 + 3 + 5 bytes.
        QTest::newRow("inside record 2's description") << 80 + 20 << 1;
        // Record 2's fields end at 80 + 47. 80 + 39 + 3 + 3 stops two bytes into the code's five,
        // so only record 1 is kept.
        QTest::newRow("inside record 2's code") << 80 + 39 + 3 + 3 << 1;
        QTest::newRow("record 2's fields whole, its filler cut") << 80 + 47 + 10 << 2;
        QTest::newRow("record 2 missing only its final byte") << 80 + 79 << 2;
    }
    void descriptionListEndingInsideARecordKeepsTheCompleteRecords()
    {
        QFETCH(int, cut);
        QFETCH(int, kept);
        // " 0" is already two bytes wide, so padded adds nothing to it.
        const QByteArray bytes = descriptionRecord(kGenkinUriage, " 0", "1") + descriptionRecord("B", " 1", "2");
        const QList<DescriptionRecord> records = readDescriptions(bytes.left(cut));
        QCOMPARE(records.size(), kept);
        QCOMPARE(records[0].text, QStringLiteral("現金売上"));
        if (kept == 2) {
            QCOMPARE(records[1].text, QStringLiteral("B"));
            QCOMPARE(records[1].colourChoice, 1);
            QCOMPARE(records[1].code, QStringLiteral("2"));
        }
    }

    void emptyDescriptionFileGivesNoRecords()
    {
        // An empty device gives an empty list rather than a failure.
        QCOMPARE(readDescriptions(QByteArray()).size(), 0);
    }

    void descriptionRecordIsEightyBytesRightJustified()
    {
        // The text's 8 bytes follow 30 blanks to fill width 38. With " 2", "   1", 30 filler
        // blanks and a carriage return, the record is 39 + 3 + 5 + 31 + 2 = 80 bytes.
        const QByteArray expected = char(38) + QByteArray(30, ' ') + kGenkinUriage
                                    + "\x02" " 2" + "\x04" "   1" + char(30) + QByteArray(30, ' ')
                                    + "\x01\r";
        QCOMPARE(expected.size(), 80);
        QCOMPARE(written({DescriptionRecord{QStringLiteral("現金売上"), 2, QStringLiteral("1")}}), expected);
    }

    void colourIndexIsWrittenAsChoiceInTwoBytes_data()
    {
        QTest::addColumn<int>("colourIndex");
        QTest::addColumn<QByteArray>("field");
        // The written choice is the index − 1 in two right-justified bytes: index 3 gives " 2",
        // and index 0 gives "-1".
        QTest::newRow("index 3 -> \" 2\"") << 3 << QByteArray(" 2");
        QTest::newRow("index 1 -> \" 0\"") << 1 << QByteArray(" 0");
        QTest::newRow("index 9 -> \" 8\"") << 9 << QByteArray(" 8");
        QTest::newRow("captioned cell with index 0 -> \"-1\"") << 0 << QByteArray("-1");
    }
    void colourIndexIsWrittenAsChoiceInTwoBytes()
    {
        QFETCH(int, colourIndex);
        QFETCH(QByteArray, field);
        Panel panel;
        panel.at({1, 1}) = DescriptionCell{QStringLiteral("電話代"), colourIndex, QStringLiteral("21")};
        const QByteArray bytes = written(panel.recordsForSave());
        QCOMPARE(bytes.size(), 80);
        // Bytes 39 to 41 hold the choice field with its count byte, right after the 39-byte text
        // field.
        QCOMPARE(bytes.mid(39, 3), char(2) + field);
        const QList<DescriptionRecord> back = readDescriptions(bytes);
        QCOMPARE(back.size(), 1);
        // Adding 1 to the choice read back restores the index.
        QCOMPARE(back[0].colourChoice + 1, colourIndex);
    }

    void fullPanelWritesFortyFiveRecordsAndReadsBackIntoTheSameCells()
    {
        Panel panel;
        for (int k = 1; k <= 45; ++k)
            panel.at(panelCell(k, 15)) = DescriptionCell{QStringLiteral("適用%1").arg(k), 1 + k % 9, QString::number(k)};
        const QByteArray bytes = written(panel.recordsForSave());
        // 45 cells × 80 bytes = 3600.
        QCOMPARE(bytes.size(), 3600);
        const Panel back = panelFrom(readDescriptions(bytes));
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 15; ++r)
                QVERIFY2(sameCell(back.cells[c][r], panel.cells[c][r]), qPrintable(QStringLiteral("cell (%1,%2)").arg(c).arg(r)));
    }

    void emptiedThirdOfFiveKeepsTheLaterDescriptionsInTheirCells()
    {
        Panel panel;
        for (int r = 1; r <= 5; ++r)
            panel.at({1, r}) = DescriptionCell{QStringLiteral("適用%1").arg(r), 2, QString::number(r)};
        // Emptying (1, 3) leaves a gap before (1, 4) and (1, 5).
        panel.at({1, 3}) = DescriptionCell{};
        const QByteArray bytes = written(panel.recordsForSave());
        QCOMPARE(bytes.size(), 5 * 80);
        // The gap is written as a blank record with choice "-1" at bytes 160 to 239. Records 4 and
        // 5 therefore keep their numbers and return to (1, 4) and (1, 5).
        QCOMPARE(bytes.mid(160, 80), descriptionRecord("", "-1", ""));
        const Panel back = panelFrom(readDescriptions(bytes));
        for (int r = 1; r <= 5; ++r)
            QVERIFY2(sameCell(back.cells[1][r], panel.cells[1][r]), qPrintable(QStringLiteral("row %1").arg(r)));
    }

    void emptyCellsAfterTheLastDescriptionAreNotWritten_data()
    {
        QTest::addColumn<QPoint>("lastFilled");
        QTest::addColumn<int>("records");
        QTest::newRow("none filled: empty file") << QPoint(0, 0) << 0;
        QTest::newRow("only (1,1)") << QPoint(1, 1) << 1;
        // Saving writes every cell up to the last filled one in column order. (2, 1) is record 16,
        // so all 15 cells of column 1 go out blank before it.
        QTest::newRow("only (2,1): column 1 written blank") << QPoint(2, 1) << 16;
        QTest::newRow("only (3,15)") << QPoint(3, 15) << 45;
    }
    void emptyCellsAfterTheLastDescriptionAreNotWritten()
    {
        QFETCH(QPoint, lastFilled);
        QFETCH(int, records);
        Panel panel;
        if (lastFilled != QPoint(0, 0))
            panel.at(lastFilled) = DescriptionCell{QStringLiteral("家賃支払"), 5, QStringLiteral("31")};
        // Only the list to be saved is counted; nothing is written to a device.
        QCOMPARE(panel.recordsForSave().size(), records);
    }

    void cellWithOnlyAColourOrCodeIsNotEmpty_data()
    {
        QTest::addColumn<int>("colourIndex");
        QTest::addColumn<QString>("code");
        QTest::newRow("colour only") << 4 << QString();
        // A cell with empty text but a colour or a code counts as filled, so the blank (1, 1)
        // before it is written too, giving two records.
        QTest::newRow("code only") << 0 << QStringLiteral("7");
    }
    void cellWithOnlyAColourOrCodeIsNotEmpty()
    {
        QFETCH(int, colourIndex);
        QFETCH(QString, code);
        Panel panel;
        panel.at({1, 2}) = DescriptionCell{QString(), colourIndex, code};
        const QList<DescriptionRecord> back = readDescriptions(written(panel.recordsForSave()));
        QCOMPARE(back.size(), 2);
        // Colour index 0 is stored as choice −1, so adding 1 gives 0 again.
        QCOMPARE(back[1].colourChoice + 1, colourIndex);
        QCOMPARE(back[1].code, code);
    }

    void overlongTextAndCodeKeepTheirLeadingBytes()
    {
        const QString twentyKanji = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
        const QList<DescriptionRecord> back = readDescriptions(
            written({DescriptionRecord{twentyKanji, 0, QStringLiteral("12345")}}));
        QCOMPARE(back.size(), 1);
        // The 38-byte text field keeps the first 19 of the twenty kanji, and the 4-byte code keeps
        // "1234". The writer cuts an overlong value; it does not refuse it.
        QCOMPARE(back[0].text, twentyKanji.left(19));
        QCOMPARE(back[0].code, QStringLiteral("1234"));
    }

    // Found by fuzzing: a text cut to its width where the cut ends in blanks
    // reads back trimmed. The text is what a reader of the cut bytes sees,
    // and a second write and read keep it.
    void overlongTextCutAtBlanksReadsBackTrimmedAndStaysSo()
    {
        const QString eighteenKanji = QStringLiteral("一二三四五六七八九十一二三四五六七八");
        const QList<DescriptionRecord> once = readDescriptions(
            written({DescriptionRecord{eighteenKanji + QStringLiteral("   XYZ"), 0, QStringLiteral("1")}}));
        QCOMPARE(once.size(), 1);
        // 18 kanji fill 36 of the 38 bytes. The cut keeps two of the three blanks and drops XYZ,
        // and reading trims the two blanks away.
        QCOMPARE(once[0].text, eighteenKanji);
        // Writing the read result again must change nothing, because the trimmed text fits its
        // field and reads back the same.
        const QList<DescriptionRecord> twice = readDescriptions(written(once));
        QCOMPARE(twice.size(), 1);
        QCOMPARE(twice[0].text, once[0].text);
        QCOMPARE(twice[0].code, once[0].code);
        QCOMPARE(twice[0].colourChoice, once[0].colourChoice);
    }

    void writeToAFailingDeviceReportsFailure()
    {
        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        // A buffer opened read-only takes no bytes, so the writer must report false.
        QVERIFY(!writeDescriptionList(readOnly, {DescriptionRecord{QStringLiteral("電気代"), 1, QStringLiteral("22")}}));
    }

    void accountTableWriterMatchesTheReader()
    {
        const QList<AccountRecord> records = {
            {QStringLiteral("現金"), 0, QStringLiteral("101"), QString()},
            {QStringLiteral("***"), 3, QString(), QString()},
            {QStringLiteral("工具器具備品"), 1, QStringLiteral("126"), QStringLiteral("x")}};
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(writeAccountTable(buffer, records));
        // The writer's bytes for the first record equal the hand-built layout, with the empty
        // second data written as four blanks.
        QCOMPARE(buffer.data().left(48), accountRecord(kGenkin, "0", "101"));
        QCOMPARE(buffer.data().size(), 3 * 48);
        const QList<AccountRecord> back = readAccounts(buffer.data());
        QCOMPARE(back.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(back[i].title, records[i].title);
            QCOMPARE(back[i].colourChoice, records[i].colourChoice);
            QCOMPARE(back[i].number, records[i].number);
            QCOMPARE(back[i].data2, records[i].data2);
        }
    }

    void preferencesFileHoldsThePathAsOneCountedString_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        // The path is written as UTF-8 after a one-byte length: 12 bytes give count 0x0c.
        QTest::newRow("ASCII path") << QStringLiteral("/home/u/app/") << QByteArray("\x0c/home/u/app/");
        const QByteArray utf8 = QStringLiteral("/振/").toUtf8();
        QTest::newRow("UTF-8 bytes, not MacJapanese") << QStringLiteral("/振/") << char(utf8.size()) + utf8;
        const QString longAscii = QString(260, QLatin1Char('a'));
        // 260 ASCII bytes are cut to the 255 a one-byte count allows, giving count 0xff.
        QTest::newRow("260 bytes: first 255") << longAscii << "\xff" + longAscii.left(255).toLatin1();
        // 254 ASCII bytes then a three-byte character: it does not fit whole.
        const QString split = QString(254, QLatin1Char('b')) + QStringLiteral("振");
        // 254 + 3 = 257 bytes would exceed 255, so the three-byte character is dropped whole and
        // the count is 254 (0xfe).
        QTest::newRow("character across byte 255 is left out") << split << "\xfe" + split.left(254).toLatin1();
    }
    void preferencesFileHoldsThePathAsOneCountedString()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(writePreferences(buffer, path));
        // The buffer must hold exactly the count and the kept bytes, with nothing after them.
        QCOMPARE(buffer.data(), bytes);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
