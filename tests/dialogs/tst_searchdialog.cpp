/*
 * Drives the search dialog over months of slips written into a temporary application folder, and
 * reads what it found through its SearchResults model. A search starts from Return in a field or
 * from the search button, reads the months only after control returns to the event loop, and turns
 * searching() false when done, so each test waits for that before reading rows. The tests cover
 * text and amount criteria, fields that are rejected with one message and one beep, months with
 * damaged records, and choosing a found row with Return.
 */
#include "SlipFixture.h"
#include "TestSupport.h"

#include "dialogs/SearchDialog.h"
#include "dialogs/SearchResults.h"
#include "platform/MacJapanese.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace SlipFixture;

namespace {
// The July and August 2001 month files; with the dialog dated 2001/09/03, both fall inside the
// twelve months it searches by default, 2000/10 to 2001/09.
const QString kJuly = QStringLiteral("振替伝票データ:2001:振伝2001/07");
const QString kAugust = QStringLiteral("振替伝票データ:2001:振伝2001/08");

QByteArray record(const char *date, const char *amount, const QString &description)
{
    // One slip record from 現金 (101) to account 401, with the same amount on both sides and the
    // description encoded by MacJapanese::encode.
    return departmentRecord({date, amount, "101", kCashBytes, MacJapanese::encode(description), "", "401",
                             kSalesBytes, amount});
}

void writeTwoMonths(const TempAppFolder &app)
{
    // July gets 8,000 交通費 on 07/31 and then 12,000 家賃 on 07/02, out of date order; August gets
    // 12,000 家賃 and 500 切手, both on 08/01. Found rows come back sorted by date, and their row
    // numbers count within each date: 07/02 is row 1, 07/31 is row 1, and 08/01 has rows 1 and 2.
    app.writeFile(kJuly, record("2001/07/31", "8,000", QStringLiteral("交通費")) +
                             record("2001/07/02", "12,000", QStringLiteral("家賃 7月分")));
    app.writeFile(kAugust, record("2001/08/01", "12,000", QStringLiteral("家賃 8月分")) +
                               record("2001/08/01", "500", QStringLiteral("切手")));
}

// Each found row as "date row description".
QStringList shown(const SearchDialog &dialog)
{
    QStringList rows;
    const SearchResults &results = dialog.results();
    for (int row = 0; row < results.rowCount(); ++row) {
        // index().data() uses the display role, so these are the texts the table shows.
        const auto text = [&](int column) { return results.index(row, column).data().toString(); };
        rows << QStringLiteral("%1 %2 %3").arg(text(SearchResults::Date), text(SearchResults::Row),
                                             text(SearchResults::Description));
    }
    return rows;
}

bool waitForTheEnd(const SearchDialog &dialog)
{
    // qWaitFor turns the event loop until searching() is false, or gives false after its default
    // five seconds.
    return QTest::qWaitFor([&dialog] { return !dialog.searching(); });
}
} // namespace

class TestSearchDialog : public QObject
{
    Q_OBJECT

private slots:
    void monthsAreReadOneByOneAfterTheSearchStarts();
    void amountsGiveOneAmountOrARange_data();
    void amountsGiveOneAmountOrARange();
    void fieldsThatMakeNoSearchAreToldAndSearchNothing_data();
    void fieldsThatMakeNoSearchAreToldAndSearchNothing();
    void damagedMonthsAreNamedBesideTheRowsFoundInThem();
    void returnOnAFoundRowReportsItsDateAndRow();
    void foundRowShowsTheSixColumnsOfTheSlip();
};

void TestSearchDialog::monthsAreReadOneByOneAfterTheSearchStarts()
{
    TempAppFolder app;
    writeTwoMonths(app);
    SearchDialog dialog(app.path(), QDate(2001, 9, 3));
    dialog.show();
    QSignalSpy finished(&dialog, &SearchDialog::searchFinished);
    dialog.m_textEdit->setText(QStringLiteral("家賃"));

    // Return in a field searches; no month is read before the event loop turns.
    QTest::keyClick(dialog.m_textEdit, Qt::Key_Return);
    // Right after the key press the search is running but has found nothing, because reading waits
    // for the event loop.
    QVERIFY(dialog.searching());
    QCOMPARE(dialog.results().rowCount(), 0);
    QVERIFY(waitForTheEnd(dialog));

    // searchFinished fires once for the one search.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(shown(dialog), (QStringList{"2001/07/02 1 家賃 7月分", "2001/08/01 1 家賃 8月分"}));
    // The status names the searched span, the twelve months ending with the dialog's month, and
    // the count found, 2件.
    QCOMPARE(dialog.m_status->text(), QStringLiteral("2000/10〜2001/09 に 2件見つかりました。"));
    // No month was damaged, so the label for damaged months stays hidden.
    QVERIFY(dialog.m_damagedMonths->isHidden());
}

void TestSearchDialog::amountsGiveOneAmountOrARange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");

    // A From amount of 12,000 alone matches only records of exactly 12,000, the two 家賃 rows.
    QTest::newRow("the left amount alone: that amount")
        << QStringLiteral("12,000") << QString() << QStringList{"2001/07/02 1 家賃 7月分", "2001/08/01 1 家賃 8月分"};
    // A To amount alone, here given in full-width digits ８０００, finds every amount up to 8,000:
    // 8,000 and 500.
    QTest::newRow("the right amount alone: up to it") << QString() << QStringLiteral("８０００")
                                                      << QStringList{"2001/07/31 1 交通費", "2001/08/01 2 切手"};
    // From 9000 to 500 is read as 500 to 9000, giving the same two rows, with 12,000 left outside.
    QTest::newRow("a range given backwards is the same range")
        << QStringLiteral("9000") << QStringLiteral("500") << QStringList{"2001/07/31 1 交通費", "2001/08/01 2 切手"};
}

void TestSearchDialog::amountsGiveOneAmountOrARange()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    TempAppFolder app;
    writeTwoMonths(app);
    SearchDialog dialog(app.path(), QDate(2001, 9, 3));
    dialog.show();
    dialog.m_amountFromEdit->setText(from);
    dialog.m_amountToEdit->setText(to);
    QTest::mouseClick(dialog.m_searchButton, Qt::LeftButton);
    QVERIFY(waitForTheEnd(dialog));
    QCOMPARE(shown(dialog), expected);
}

void TestSearchDialog::fieldsThatMakeNoSearchAreToldAndSearchNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("message");

    // A full-width blank alone counts as no text, and no amount is given either.
    QTest::newRow("no criterion, blanks only") << QStringLiteral("　") << QString()
                                               << QStringLiteral("検索する条件がありません。");
    // 12千 cannot be read as an amount, so no search starts even though text is given.
    QTest::newRow("an amount that is no number") << QStringLiteral("家賃") << QStringLiteral("12千")
                                                 << QStringLiteral("金額が正しくありません。");
}

void TestSearchDialog::fieldsThatMakeNoSearchAreToldAndSearchNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, message);
    TempAppFolder app;
    writeTwoMonths(app);
    // The recorder collects the messages and beeps given while the test runs.
    MessageRecorder recorder;
    SearchDialog dialog(app.path(), QDate(2001, 9, 3));
    dialog.show();
    // The rows of an earlier search stay when the next one cannot start.
    dialog.m_textEdit->setText(QStringLiteral("切手"));
    QTest::mouseClick(dialog.m_searchButton, Qt::LeftButton);
    QVERIFY(waitForTheEnd(dialog));

    dialog.m_textEdit->setText(text);
    dialog.m_amountFromEdit->setText(from);
    QTest::mouseClick(dialog.m_searchButton, Qt::LeftButton);

    // The rejected search never starts, so searching() is false without any wait. One message
    // starting with the row's text comes with one beep, and the 切手 row from the search before
    // stays in place.
    QVERIFY(!dialog.searching());
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY2(recorder.messages.first().startsWith(message), qPrintable(recorder.messages.first()));
    QCOMPARE(recorder.beeps, 1);
    QCOMPARE(shown(dialog), QStringList{"2001/08/01 2 切手"});
}

void TestSearchDialog::damagedMonthsAreNamedBesideTheRowsFoundInThem()
{
    TempAppFolder app;
    writeTwoMonths(app);
    // Records are 160 bytes, so byte 160 is the first byte of August's second record, 切手.
    QByteArray august = app.readFile(kAugust);
    august[160] = char(99); // the second record's date length is not the record form's
    app.writeFile(kAugust, august);
    // 70 trailing blanks are less than one 160-byte record, so July ends in a partial third record
    // while its two whole records still read.
    app.writeFile(kJuly, app.readFile(kJuly) + QByteArray(70, ' ')); // cut inside a third record
    SearchDialog dialog(app.path(), QDate(2001, 9, 3));
    dialog.show();
    // 0 to 99999 covers every amount in both months, so only damage can leave a row out.
    dialog.m_amountFromEdit->setText(QStringLiteral("0"));
    dialog.m_amountToEdit->setText(QStringLiteral("99999"));
    QTest::mouseClick(dialog.m_searchButton, Qt::LeftButton);
    QVERIFY(waitForTheEnd(dialog));

    // August's 切手 row is missing because its record is damaged; the 家賃 record before it is found,
    // and so are both whole July records.
    QCOMPARE(shown(dialog), (QStringList{"2001/07/02 1 家賃 7月分", "2001/07/31 1 交通費", "2001/08/01 1 家賃 8月分"}));
    QVERIFY(!dialog.m_damagedMonths->isHidden());
    // The label lists the damaged months joined by 、 and says only the readable records were
    // searched; its tool tip names the August file.
    QVERIFY2(dialog.m_damagedMonths->text().contains(QStringLiteral("2001/07、2001/08")),
             qPrintable(dialog.m_damagedMonths->text()));
    QVERIFY(dialog.m_damagedMonths->text().contains(QStringLiteral("読めた記録だけを検索しました")));
    QVERIFY(dialog.m_damagedMonths->toolTip().contains(QStringLiteral("振伝2001/08")));
}

void TestSearchDialog::returnOnAFoundRowReportsItsDateAndRow()
{
    TempAppFolder app;
    writeTwoMonths(app);
    SearchDialog dialog(app.path(), QDate(2001, 9, 3));
    dialog.show();
    QSignalSpy chosen(&dialog, &SearchDialog::rowChosen);
    QSignalSpy finished(&dialog, &SearchDialog::searchFinished);
    // Starting the span at 2001/08 leaves July out, so only August's two rows are found.
    dialog.m_fromMonth->setDate(QDate(2001, 8, 1));
    dialog.m_amountFromEdit->setText(QStringLiteral("0"));
    dialog.m_amountToEdit->setText(QStringLiteral("99999"));
    QTest::mouseClick(dialog.m_searchButton, Qt::LeftButton);
    QVERIFY(waitForTheEnd(dialog));
    QCOMPARE(shown(dialog), (QStringList{"2001/08/01 1 家賃 8月分", "2001/08/01 2 切手"}));

    dialog.m_results->setFocus();
    // The current index is the second row, 切手, at its description column. Return there emits
    // rowChosen with the row's date and its row number within that date, 2.
    dialog.m_results->setCurrentIndex(dialog.results().index(1, SearchResults::Description));
    QTest::keyClick(dialog.m_results, Qt::Key_Return);

    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().at(0).toDate(), QDate(2001, 8, 1));
    QCOMPARE(chosen.first().at(1).toInt(), 2);
    // Return chose the row and did not search again.
    QVERIFY(!dialog.searching());
    // The count is still the one search made from the button.
    QCOMPARE(finished.size(), 1);
}

void TestSearchDialog::foundRowShowsTheSixColumnsOfTheSlip()
{
    TempAppFolder app;
    // One August record whose description has full-width ＡＢＣ, with the mark A1 and amounts that
    // keep their thousands separators.
    app.writeFile(kAugust, departmentRecord({"2001/08/20", "1,234,567", "111", kDepositBytes,
                                             MacJapanese::encode(QStringLiteral("ＡＢＣ商事 入金")), "A1", "401",
                                             kSalesBytes, "1,234,567"}));
    SearchDialog dialog(app.path(), QDate(2001, 9, 3));
    dialog.show();
    // Lowercase half-width abc finds the full-width uppercase ＡＢＣ.
    dialog.m_textEdit->setText(QStringLiteral("abc"));
    QTest::mouseClick(dialog.m_searchButton, Qt::LeftButton);
    QVERIFY(waitForTheEnd(dialog));

    QCOMPARE(dialog.results().rowCount(), 1);
    QStringList cells;
    for (int column = 0; column < SearchResults::ColumnCount; ++column)
        cells << dialog.results().index(0, column).data().toString();
    // The model gives date and row first, then the record's fields in slip order, with the amounts
    // as written in the record, 1,234,567.
    QCOMPARE(cells, (QStringList{"2001/08/20", "1", "1,234,567", kDeposit, QStringLiteral("ＡＢＣ商事 入金"), "A1",
                                 kSales, "1,234,567"}));
    QStringList headers;
    for (int column = 0; column < SearchResults::ColumnCount; ++column)
        headers << dialog.results().headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"日付", "行", "借方金額", "借方科目", "適用", "記号", "貸方科目", "貸方金額"}));
}

QTEST_MAIN(TestSearchDialog)
#include "tst_searchdialog.moc"
