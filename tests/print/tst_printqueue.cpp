/*
 * Tests PrintQueue::markPrinted, which looks in the folder's 印刷待 file for the first record of a
 * given date and overwrites that record in place with a marked record. Each record is a length
 * byte and the date, then a length byte of 1 and a carriage return. The outcome is Marked,
 * NotQueued when the date is absent or out of reach, Damaged when a record breaks that shape,
 * Created when the file was missing and is made empty, or Failed with a message naming the file.
 * Whatever the outcome, a whole record is the only thing ever rewritten.
 */
#include "print/PrintQueue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// For a 10-character date this makes 13 bytes: the length byte 10, the date, the length byte 1 and
// the carriage return.
QByteArray record(const QByteArray &date) { return char(date.size()) + date + char(1) + '\r'; }
// The marked record is as long as a dated one, so marking leaves the file's size unchanged.
const QByteArray kMarkedRecord = record("0000000000");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure QVERIFY returns only from this helper, so the test goes on and fails at its later
    // comparison.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

// This registration lets the enum be used as a QTest data column.
Q_DECLARE_METATYPE(PrintQueue::Outcome)

class TestPrintQueue : public QObject
{
    Q_OBJECT

private slots:
    void workingDateIsMarkedInPlace_data();
    void workingDateIsMarkedInPlace();
    void missingQueueIsCreatedEmpty();
    void queueThatCannotBeOpenedIsReported();
};

void TestPrintQueue::workingDateIsMarkedInPlace_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<PrintQueue::Outcome>("outcome");
    QTest::addColumn<QByteArray>("after");

    const QByteArray d14 = record("2024/03/14"), d15 = record("2024/03/15"), d16 = record("2024/03/16");
    QTest::newRow("second record: bytes 13 to 25 rewritten")
        << kMarkedRecord + d15 + d16 << PrintQueue::Outcome::Marked << kMarkedRecord + kMarkedRecord + d16;
    QTest::newRow("first record") << d15 + d14 << PrintQueue::Outcome::Marked << kMarkedRecord + d14;
    // When the date appears twice, only its first record is marked.
    QTest::newRow("only the first record of the date")
        << d15 + d15 << PrintQueue::Outcome::Marked << kMarkedRecord + d15;
    QTest::newRow("date not in the queue") << d14 + d16 << PrintQueue::Outcome::NotQueued << d14 + d16;
    // A marked record is never matched, so the file stays as it is.
    QTest::newRow("already marked") << kMarkedRecord << PrintQueue::Outcome::NotQueued << kMarkedRecord;
    QTest::newRow("empty queue") << QByteArray() << PrintQueue::Outcome::NotQueued << QByteArray();

    // A marked record takes two turns and another date one: the 100 turns
    // reach the date behind 49 marked records, not behind 50.
    QByteArray fortyNine, fifty;
    // 49 marked records spend 98 of the 100 turns, so the date is still reached. 50 marked records
    // spend all 100, so the date is never examined and the file is unchanged.
    for (int i = 0; i < 49; ++i)
        fortyNine += kMarkedRecord;
    fifty = fortyNine + kMarkedRecord;
    QTest::newRow("behind 49 marked records") << fortyNine + d15 << PrintQueue::Outcome::Marked
                                              << fortyNine + kMarkedRecord;
    QTest::newRow("behind 50 marked records: out of reach") << fifty + d15 << PrintQueue::Outcome::NotQueued
                                                            << fifty + d15;

    // Damaged queues: nothing is written outside a whole record.
    QTest::newRow("record cut after the date") << d14 + QByteArray("\x0a" "2024/03/15")
                                               << PrintQueue::Outcome::Damaged << d14 + QByteArray("\x0a" "2024/03/15");
    // This row differs from the one before it. When the date's own length runs past the end, the
    // scan stops with NotQueued, whereas a whole date without its second string is Damaged.
    QTest::newRow("length byte past the end") << d14 + QByteArray("\x0a" "2024/03/1")
                                              << PrintQueue::Outcome::NotQueued << d14 + QByteArray("\x0a" "2024/03/1");
    // The second string declares length 2, so the record is a byte longer than a marked one. It is
    // reported as Damaged and is not overwritten.
    const QByteArray wideEnd = QByteArray("\x0a" "2024/03/15") + QByteArray("\x02\r\r") + d16;
    QTest::newRow("second string of another length") << wideEnd << PrintQueue::Outcome::Damaged << wideEnd;
    // The length 11 takes in a blank after the date, and this record is reported as Damaged too.
    const QByteArray padded = QByteArray("\x0b" "2024/03/15 ") + QByteArray("\x01\r") + d16;
    QTest::newRow("date with a blank after it") << padded << PrintQueue::Outcome::Damaged << padded;
}

void TestPrintQueue::workingDateIsMarkedInPlace()
{
    QFETCH(QByteArray, before);
    QFETCH(PrintQueue::Outcome, outcome);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/印刷待");
    writeAll(path, before);
    const PrintQueue::Result result = PrintQueue::markPrinted(dir.path(), QStringLiteral("2024/03/15"));
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(readAll(path), after);
}

void TestPrintQueue::missingQueueIsCreatedEmpty()
{
    QTemporaryDir dir;
    // The fresh temporary folder has no queue file.
    const PrintQueue::Result result = PrintQueue::markPrinted(dir.path(), QStringLiteral("2024/03/15"));
    QCOMPARE(result.outcome, PrintQueue::Outcome::Created);
    QVERIFY(QFile::exists(dir.path() + QStringLiteral("/印刷待")));
    QCOMPARE(readAll(dir.path() + QStringLiteral("/印刷待")), QByteArray());
}

void TestPrintQueue::queueThatCannotBeOpenedIsReported()
{
    QTemporaryDir dir;
    // A folder of the file's name can neither be opened nor replaced.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("印刷待")));
    const PrintQueue::Result result = PrintQueue::markPrinted(dir.path(), QStringLiteral("2024/03/15"));
    QCOMPARE(result.outcome, PrintQueue::Outcome::Failed);
    // The message quotes the file name in 「」 brackets.
    QVERIFY(result.message.contains(QStringLiteral("「印刷待」")));
    // The folder that blocked the file is left in place.
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/印刷待")).isDir());
}

QTEST_GUILESS_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
