/*
 * Checks what opening the slip window does. On first start it makes the data folder and asks for a
 * date through the start calendar. It also checks the window's fixed size and grid layout, total
 * boxes lined up with the amount columns with totals shrunk to fit, and printer settings and
 * panels read from settings files. Further cases cover the application folder recorded in the
 * preferences file, and the reports for a data folder that cannot be made and for an account table
 * cut short. Tests write input files into the harness folder before opening, then inspect the
 * window's parts and the recorder's messages and modal list. Two tests run once for each way of
 * making the window's controls, holding both to the same result.
 */
#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/DateField.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "controls/TotalBox.h"
#include "dialogs/CalendarDialog.h"
#include "platform/AppFolders.h"
#include "print/PageSetupFile.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"
#include "storage/SettingsFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

class TestOpening : public QObject
{
    Q_OBJECT

private slots:
    void firstStartMakesTheDataFolderAndAsksForTheDate_data();
    void firstStartMakesTheDataFolderAndAsksForTheDate();
    void windowHasItsFixedLayout();
    void totalsStandUnderTheAmountColumns();
    void totalsStayWholeInTheirBoxes_data();
    void totalsStayWholeInTheirBoxes();
    void printerSettingsAreReadWhenPresent();
    void panelsAreFilledFromTheSettingsFiles_data();
    void panelsAreFilledFromTheSettingsFiles();
    void preferencesFileRecordsTheApplicationFolder();
    void dataFolderThatCannotBeMadeIsReported();
    void accountTableCutInsideARecordIsReportedAtStart_data();
    void accountTableCutInsideARecordIsReportedAtStart();
};

namespace {
// The program's start makes the window's controls behind its calendar; a
// window made otherwise has them at once. Both open alike.
void addControlsRows()
{
    QTest::addColumn<SlipWindow::Controls>("controls");
    QTest::newRow("made at once") << SlipWindow::Controls::MadeNow;
    QTest::newRow("made behind the start calendar") << SlipWindow::Controls::MadeBehindStartCalendar;
}
} // namespace

void TestOpening::firstStartMakesTheDataFolderAndAsksForTheDate_data() { addControlsRows(); }

void TestOpening::firstStartMakesTheDataFolderAndAsksForTheDate()
{
    QFETCH(SlipWindow::Controls, controls);
    SlipWindowHarness h;
    SlipWindow &w = h.open(controls);
    // The data folder exists after opening even though no test wrote into it.
    QVERIFY(QFileInfo(h.folder.diskPath(QStringLiteral("振替伝票データ"))).isDir());
    // With no printer settings file, the page setup in use equals a default PageSetup.
    QCOMPARE(w.pageSetupInUse(), PageSetup());
    QVERIFY(w.session().isSaved());
    // The start calendar is the only modal and is still open, so no cell is chosen yet: current
    // cell 0,0, editor parked above the grid at y -100, and both panels hidden.
    QCOMPARE(h.modals.size(), 1);
    QVERIFY(qobject_cast<CalendarDialog *>(h.modals.first().data()));
    QCOMPARE(dateField(w)->text(), QStringLiteral("2001/09/03"));
    QCOMPARE(grid(w)->currentColumn(), 0);
    QCOMPARE(grid(w)->currentRow(), 0);
    QCOMPARE(editor(w)->y(), -100);
    QVERIFY(!accountPanel(w)->isVisible());
    QVERIFY(!descriptionPanel(w)->isVisible());
    QVERIFY(!saveProgress(w)->isVisible());
    QCOMPARE(saveProgress(w)->maximum(), 1500);
}

void TestOpening::windowHasItsFixedLayout()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    // Shown as "振替伝票"; "振替伝票*" once the slip differs from what was saved.
    QCOMPARE(w.windowTitle(), QStringLiteral("振替伝票[*]"));
    QVERIFY(!w.isWindowModified());
    // The central area is fixed, and equal minimum and maximum sizes keep the window from being
    // resized.
    QCOMPARE(w.centralWidget()->size(), QSize(1114, 930));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(grid(w)->geometry(), QRect(22, 61, 1055, 404));
    QCOMPARE(gridScrollBar(w)->geometry(), QRect(1077, 61, 16, 404));
    QCOMPARE(gridScrollBar(w)->minimum(), 1);
    QCOMPARE(gridScrollBar(w)->maximum(), 490);
    // widths[0] only pads the array so index k matches grid column k; the six columns' widths are
    // given in grid units.
    const int widths[] = {0, 14, 13, 37, 7, 13, 14};
    QCOMPARE(grid(w)->columnCount(), 6);
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(grid(w)->gridGeometry().columnUnits(k), widths[k]);
    QCOMPARE(grid(w)->columns().at(3).header, QString());
    QCOMPARE(grid(w)->columns().at(1).entry, GridColumn::EntryRule::OwnerFills);
    QCOMPARE(grid(w)->columns().at(5).format, GridColumn::Format::Amount0);
}

void TestOpening::totalsStandUnderTheAmountColumns()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    const GridGeometry grid = SlipWindowParts::grid(w)->gridGeometry();
    const int left = SlipWindowParts::grid(w)->x();
    // The debit total's box spans column 1 and the credit total's column 6,
    // borders on the column lines, whatever unit the grid's font gives.
    QCOMPARE(debitTotalBox(w)->x(), left + grid.columnLeft(1));
    QCOMPARE(debitTotalBox(w)->geometry().right(), left + grid.columnRight(1));
    QCOMPARE(creditTotalBox(w)->x(), left + grid.columnLeft(6));
    QCOMPARE(creditTotalBox(w)->geometry().right(), left + grid.columnRight(6));
    // The caption box fills exactly the gap between the two total boxes, sharing their border
    // lines.
    QCOMPARE(totalsCaptionBox(w)->x(), debitTotalBox(w)->geometry().right());
    QCOMPARE(totalsCaptionBox(w)->geometry().right(), creditTotalBox(w)->x());
    QCOMPARE(debitTotalBox(w)->y(), 463);
    QCOMPARE(debitTotalBox(w)->height(), 24);
    // The totals end a few pixels inside their boxes, right-aligned.
    QCOMPARE(debitTotal(w)->geometry().right(), debitTotalBox(w)->geometry().right() - 3);
    QCOMPARE(creditTotal(w)->geometry().right(), creditTotalBox(w)->geometry().right() - 4);
    // The caption matches its box except for a top edge 2 pixels lower.
    QCOMPARE(totalsCaption(w)->geometry(), totalsCaptionBox(w)->geometry().adjusted(0, 2, 0, 0));
}

void TestOpening::totalsStayWholeInTheirBoxes_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("gridSize");

    // Every record puts `amount` on both sides, so each total is rows times amount. For example,
    // 500 × 9,999,999,999 = 4,999,999,999,500 and 500 × -999,999,999 = -499,999,999,500. gridSize
    // says whether the label may keep the grid's 18-pixel font or must shrink to fit.
    QTest::newRow("1,000 at the grid's size") << 1 << QByteArray("1,000") << "1,000" << true;
    QTest::newRow("9,999,999,999 at the grid's size") << 1 << QByteArray("9,999,999,999") << "9,999,999,999" << true;
    QTest::newRow("19,999,999,998 whole, smaller")
        << 2 << QByteArray("9,999,999,999") << "19,999,999,998" << false;
    QTest::newRow("500 rows of 9,999,999,999 whole, smaller")
        << 500 << QByteArray("9,999,999,999") << "4,999,999,999,500" << false;
    QTest::newRow("500 rows of -999,999,999 whole, smaller")
        << 500 << QByteArray("-999,999,999") << "-499,999,999,500" << false;
}

void TestOpening::totalsStayWholeInTheirBoxes()
{
    QFETCH(int, rows);
    QFETCH(QByteArray, amount);
    QFETCH(QString, total);
    QFETCH(bool, gridSize);

    SlipWindowHarness h;
    QByteArray records;
    // Records for the month's data file, each dated the day the start calendar opens, so accepting
    // the calendar loads all of them.
    for (int i = 0; i < rows; ++i)
        records += SlipFixture::departmentRecord({"2001/09/03", amount, "101", SlipFixture::kCashBytes, "entry", "",
                                                  "401", SlipFixture::kSalesBytes, amount});
    h.folder.writeFile(QStringLiteral("振替伝票データ:2001:振伝2001/09"), records);
    SlipWindow &w = h.open();
    // Accepting the calendar loads the day's slip, which fills both totals.
    QTest::mouseClick(qobject_cast<CalendarDialog *>(h.modals.last().data())->m_okButton, Qt::LeftButton);

    const QList<std::pair<QLabel *, TotalBox *>> totals = {{debitTotal(w), debitTotalBox(w)},
                                                           {creditTotal(w), creditTotalBox(w)}};
    for (const auto &[label, box] : totals) {
        QCOMPARE(label->text(), total);
        // Right-aligned in its label, the total starts right of its box's
        // left border.
        const double width = QFontMetricsF(label->font()).horizontalAdvance(total);
        const int right = label->x() + label->width();
        // The text's left end must lie more than one pixel right of the box's left border line.
        QVERIFY2(right - width > box->x() + 1,
                 qPrintable(QStringLiteral("%1 starts at %2, the box's border is at %3")
                                .arg(total).arg(right - width).arg(box->x())));
        // The label's content area must also hold the whole text, so none of it is cut.
        QVERIFY(label->contentsRect().width() >= width);
        const int size = label->font().pixelSize();
        // 18 pixels is the grid's size; a total too wide for it must use a smaller pixel size.
        if (gridSize)
            QCOMPARE(size, 18);
        else
            QVERIFY2(size < 18, qPrintable(QString::number(size)));
    }
}

void TestOpening::printerSettingsAreReadWhenPresent()
{
    SlipWindowHarness h;
    // A page setup file naming a printer and a landscape layout; only the printer name and
    // orientation are checked.
    h.folder.writeFile(QStringLiteral("振替伝票データ:プリンター設定"),
                       "ledgerpine-page-setup 1\npaper Letter\norientation landscape\nmargins-mm 5 5 5 5\n"
                       "printer office\n");
    SlipWindow &w = h.open();
    QCOMPARE(w.pageSetupInUse().printerName, QStringLiteral("office"));
    QCOMPARE(w.pageSetupInUse().layout.orientation(), QPageLayout::Landscape);
}

void TestOpening::panelsAreFilledFromTheSettingsFiles_data() { addControlsRows(); }

void TestOpening::panelsAreFilledFromTheSettingsFiles()
{
    QFETCH(SlipWindow::Controls, controls);
    SlipWindowHarness h;
    QBuffer accounts;
    accounts.open(QIODevice::WriteOnly);
    // The "***" entry has no number and stands for an unused cell. The third entry is read back at
    // panel cell 1,3. Stored colour values come back one higher as colourChoice: 2 reads as 3, and
    // 4 as 5 for the description below.
    SettingsFiles::writeAccountTable(accounts, {{QStringLiteral("現金"), 0, QStringLiteral("101"), QString()},
                                                {QStringLiteral("***"), 0, QString(), QString()},
                                                {QStringLiteral("売上高"), 2, QStringLiteral("501"), QString()}});
    h.folder.writeFile(QStringLiteral("設定:勘定科目"), accounts.data());
    QBuffer descriptions;
    descriptions.open(QIODevice::WriteOnly);
    SettingsFiles::writeDescriptionList(descriptions, {{QStringLiteral("電話代"), 4, QStringLiteral("42")}});
    h.folder.writeFile(QStringLiteral("設定:適用内容"), descriptions.data());

    SlipWindow &w = h.open(controls);
    QCOMPARE(accountPanel(w)->caption(1, 1), QStringLiteral("現金"));
    QCOMPARE(accountPanel(w)->caption(1, 3), QStringLiteral("売上高"));
    QCOMPARE(accountPanel(w)->colourChoice(1, 3), 3);
    QCOMPARE(accountPanel(w)->code(1, 3), QStringLiteral("501"));
    // The session's number lookup is filled from the same account file as the panel.
    QCOMPARE(w.session().accounts().numberOf(QStringLiteral("売上高")), QStringLiteral("501"));
    QCOMPARE(descriptionPanel(w)->caption(1, 1), QStringLiteral("電話代"));
    QCOMPARE(descriptionPanel(w)->colourChoice(1, 1), 5);
    QCOMPARE(descriptionPanel(w)->code(1, 1), QStringLiteral("42"));
}

void TestOpening::accountTableCutInsideARecordIsReportedAtStart_data()
{
    QTest::addColumn<int>("cutBytes");
    QTest::addColumn<int>("messages");
    QTest::newRow("whole table") << 0 << 0;
    // Cutting 40 bytes off the end stops the file inside the second record, as the row name says.
    // Opening reports one message naming the file.
    QTest::newRow("cut inside the second record's number") << 40 << 1;
}

void TestOpening::accountTableCutInsideARecordIsReportedAtStart()
{
    QFETCH(int, cutBytes);
    QFETCH(int, messages);
    SlipWindowHarness h;
    QBuffer accounts;
    accounts.open(QIODevice::WriteOnly);
    SettingsFiles::writeAccountTable(accounts, {{QStringLiteral("現金"), 0, QStringLiteral("101"), QString()},
                                                {QStringLiteral("売上高"), 2, QStringLiteral("501"), QString()}});
    const QByteArray whole = accounts.data();
    h.folder.writeFile(QStringLiteral("設定:勘定科目"), whole.left(whole.size() - cutBytes));

    SlipWindow &w = h.open();
    QCOMPARE(h.recorder.messages.size(), messages);
    if (messages > 0)
        QVERIFY(h.recorder.messages.first().contains(QStringLiteral("「設定:勘定科目」")));
    // Even with the cut, the first, whole record still reaches the panel.
    QCOMPARE(accountPanel(w)->caption(1, 1), QStringLiteral("現金"));
}

void TestOpening::preferencesFileRecordsTheApplicationFolder()
{
    SlipWindowHarness h;
    h.open();
    // The preferences file holds the application folder's path with a trailing slash, led by one
    // byte giving its UTF-8 length; a 20-byte path gives byte 20 and then the path.
    QFile prefs(AppFolders::preferencesFolder() + QStringLiteral("/振替伝票初期設定ファイル"));
    QVERIFY(prefs.open(QIODevice::ReadOnly));
    const QByteArray path = (h.folder.path() + QLatin1Char('/')).toUtf8();
    QCOMPARE(prefs.readAll(), char(path.size()) + path);
}

void TestOpening::dataFolderThatCannotBeMadeIsReported()
{
    SlipWindowHarness h;
    // A plain file already using the data folder's name keeps the folder from being made: open
    // fails with one message, and no start calendar is shown.
    h.folder.writeFile(QStringLiteral("振替伝票データ"), "a file in the way");
    QVERIFY(!h.window().open());
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.modals.isEmpty());
}

QTEST_MAIN(TestOpening)
#include "tst_opening.moc"
