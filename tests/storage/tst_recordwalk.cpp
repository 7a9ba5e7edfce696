/*
 * Feeds a month's bytes of fixed-size slip records to RecordWalk, either whole or in pieces of
 * whole records. The test then checks which records reach the callback, with what date text and
 * row number, and which fault the walk keeps. One RecordWalk serves every piece of a month, so row
 * counts and the fault carry across piece edges. Each visit is logged as its offset in the month,
 * its date text, its row and its description, and the log is compared with the expected list.
 */
#include "SlipFixture.h"

#include "storage/RecordWalk.h"
#include "storage/SlipRecord.h"

#include <QtTest>

using namespace SlipFixture;

namespace {

const QByteArray kFirst1 = simpleRecord("2001/09/01", "first a");
const QByteArray kFirst2 = simpleRecord("2001/09/01", "first b");
const QByteArray kThird1 = simpleRecord("2001/09/03", "third a");
const QByteArray kThird2 = simpleRecord("2001/09/03", "third b");
// A day of another month in the slot of 2001/09/03 (the same last two bytes).
const QByteArray kAugust = simpleRecord("2001/08/03", "august");

// Takes the record by value, so the shared constants stay whole.
QByteArray malformed(QByteArray record)
{
    record[0] = char(99); // a date length the record form does not allow
    return record;
}

} // namespace

class TestRecordWalk : public QObject
{
    Q_OBJECT

private slots:
    void walkInPiecesGivesEachRecordItsDateAndRow_data();
    void walkInPiecesGivesEachRecordItsDateAndRow();
};

void TestRecordWalk::walkInPiecesGivesEachRecordItsDateAndRow_data()
{
    QTest::addColumn<QByteArray>("month");
    QTest::addColumn<int>("recordsPerPiece"); // 0: the month in one piece
    QTest::addColumn<QStringList>("visits");  // offset in the month, date, row, description
    QTest::addColumn<int>("faultRecord");
    QTest::addColumn<bool>("faultCut");

    // Records sit 160 bytes apart. The malformed one at 320 is skipped and not counted, so kFirst2
    // at 480 is row 2 of 2001/09/01. The 100-byte tail at 800 is never visited. The expected fault
    // is record 3, the malformed one, with cut false, even though the tail is cut too.
    const QByteArray mixed = kFirst1 + kThird1 + malformed(kFirst2) + kFirst2 + kThird2 + kThird1.left(100);
    const QStringList mixedVisits{"0 2001/09/01 1 first a", "160 2001/09/03 1 third a", "480 2001/09/01 2 first b",
                                  "640 2001/09/03 2 third b"};
    for (const int perPiece : {0, 1, 2, 4})
        QTest::addRow("dates mixed, a malformed record, a cut last one; %d records a piece", perPiece)
            << mixed << perPiece << mixedVisits << 3 << false;

    // kThird2 lacks one of its 160 bytes, so record 2 is reported as cut and only record 1 is
    // visited.
    QTest::newRow("the last record a byte short")
        << kThird1 + kThird2.left(159) << 1 << QStringList{"0 2001/09/03 1 third a"} << 2 << true;
    // kAugust shares a slot with 2001/09/03 yet keeps its own count, so each date's second record
    // is row 2.
    QTest::newRow("a date in another date's slot is counted apart")
        << kThird1 + kAugust + kThird2 + kAugust << 1
        << QStringList{"0 2001/09/03 1 third a", "160 2001/08/03 1 august", "320 2001/09/03 2 third b",
                       "480 2001/08/03 2 august"}
        << 0 << false;
    // Both spellings show the same date text, but each keeps its own count: "left" is row 1 and
    // then row 2, while "right" is row 1.
    QTest::newRow("dates stored apart that read alike are counted apart")
        << simpleRecord("2001/9/3  ", "left") + simpleRecord("  2001/9/3", "right") + simpleRecord("2001/9/3  ", "left")
        << 2 << QStringList{"0 2001/9/3 1 left", "160 2001/9/3 1 right", "320 2001/9/3 2 left"} << 0 << false;
}

void TestRecordWalk::walkInPiecesGivesEachRecordItsDateAndRow()
{
    QFETCH(QByteArray, month);
    QFETCH(int, recordsPerPiece);
    QFETCH(QStringList, visits);
    QFETCH(int, faultRecord);
    QFETCH(bool, faultCut);
    // Zero means one piece for the whole month; otherwise a piece holds that many whole records,
    // so 2 records give 320-byte pieces.
    const qsizetype pieceSize = recordsPerPiece > 0 ? recordsPerPiece * SlipRecord::Size : month.size();

    RecordWalk walk;
    QStringList seen;
    QList<qsizetype> sizes;
    for (qsizetype from = 0; from < month.size(); from += pieceSize) {
        const QByteArrayView piece = QByteArrayView(month).sliced(from, std::min(pieceSize, month.size() - from));
        walk.walk(piece, [&](QByteArrayView record, int date, int rowNumber) {
            sizes.append(record.size());
            // The offset is measured from the month's first byte, so it only matches while the
            // view handed to the callback points into the month's own bytes.
            seen.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(record.data() - month.constData())
                            .arg(walk.dateText(date))
                            .arg(rowNumber)
                            .arg(SlipRecord::textAt(record, SlipRecord::Field::Description)));
        });
    }

    QCOMPARE(seen, visits);
    // Every visited record must be a full record, never a cut one.
    QCOMPARE(sizes, QList<qsizetype>(visits.size(), SlipRecord::Size));
    // Rows with no bad record expect record 0 and cut false.
    QCOMPARE(walk.fault().record, faultRecord);
    QCOMPARE(walk.fault().cut, faultCut);
}

QTEST_GUILESS_MAIN(TestRecordWalk)
#include "tst_recordwalk.moc"
