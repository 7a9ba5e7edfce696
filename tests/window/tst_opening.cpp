#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/DateField.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "controls/TotalBox.h"
#include "dialogs/CalendarDialog.h"
#include "platform/AppFolders.h"
#include "print/PageSetupFile.h"
#include "window/SlipWindow.h"
#include "storage/SettingsFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

class TestOpening : public QObject
{
    Q_OBJECT

private slots:
    void firstStartMakesTheDataFolderAndAsksForTheDate();
    void windowHasItsFixedLayout();
    void totalsStandUnderTheAmountColumns();
    void printerSettingsAreReadWhenPresent();
    void panelsAreFilledFromTheSettingsFiles();
    void preferencesFileRecordsTheApplicationFolder();
    void dataFolderThatCannotBeMadeIsReported();
    void accountTableCutInsideARecordIsReportedAtStart_data();
    void accountTableCutInsideARecordIsReportedAtStart();
};

void TestOpening::firstStartMakesTheDataFolderAndAsksForTheDate()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    QVERIFY(QFileInfo(h.folder.diskPath(QStringLiteral("振替伝票データ"))).isDir());
    QCOMPARE(w.pageSetupInUse(), PageSetup());
    QVERIFY(w.slipSaved());
    QCOMPARE(h.modals.size(), 1);
    QVERIFY(qobject_cast<CalendarDialog *>(h.modals.first().data()));
    QCOMPARE(w.m_dateField->text(), QStringLiteral("2001/09/03"));
    QCOMPARE(w.m_grid->currentColumn(), 0);
    QCOMPARE(w.m_grid->currentRow(), 0);
    QCOMPARE(w.m_cellEditor->y(), -100);
    QVERIFY(!w.m_accountPanel->isVisible());
    QVERIFY(!w.m_descriptionPanel->isVisible());
    QVERIFY(!w.m_saveProgress->isVisible());
    QCOMPARE(w.m_saveProgress->maximum(), 1500);
}

void TestOpening::windowHasItsFixedLayout()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    QCOMPARE(w.windowTitle(), QStringLiteral("振替伝票"));
    QCOMPARE(w.centralWidget()->size(), QSize(1114, 930));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.m_grid->geometry(), QRect(22, 61, 1055, 404));
    QCOMPARE(w.m_gridScrollBar->geometry(), QRect(1077, 61, 16, 404));
    QCOMPARE(w.m_gridScrollBar->minimum(), 1);
    QCOMPARE(w.m_gridScrollBar->maximum(), 490);
    const int widths[] = {0, 14, 13, 37, 7, 13, 14};
    QCOMPARE(w.m_grid->columnCount(), 6);
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(w.m_grid->gridGeometry().columnUnits(k), widths[k]);
    QCOMPARE(w.m_grid->columns().at(3).header, QString());
    QCOMPARE(w.m_grid->columns().at(1).entry, GridColumn::EntryRule::OwnerFills);
    QCOMPARE(w.m_grid->columns().at(5).format, GridColumn::Format::Amount0);
}

void TestOpening::totalsStandUnderTheAmountColumns()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    const GridGeometry grid = w.m_grid->gridGeometry();
    const int left = w.m_grid->x();
    // The debit total's box spans column 1 and the credit total's column 6,
    // borders on the column lines, whatever unit the grid's font gives.
    QCOMPARE(w.m_debitTotalBox->x(), left + grid.columnLeft(1));
    QCOMPARE(w.m_debitTotalBox->geometry().right(), left + grid.columnRight(1));
    QCOMPARE(w.m_creditTotalBox->x(), left + grid.columnLeft(6));
    QCOMPARE(w.m_creditTotalBox->geometry().right(), left + grid.columnRight(6));
    QCOMPARE(w.m_totalsCaptionBox->x(), w.m_debitTotalBox->geometry().right());
    QCOMPARE(w.m_totalsCaptionBox->geometry().right(), w.m_creditTotalBox->x());
    QCOMPARE(w.m_debitTotalBox->y(), 463);
    QCOMPARE(w.m_debitTotalBox->height(), 24);
    // The totals end a few pixels inside their boxes, right-aligned.
    QCOMPARE(w.m_debitTotal->geometry().right(), w.m_debitTotalBox->geometry().right() - 3);
    QCOMPARE(w.m_creditTotal->geometry().right(), w.m_creditTotalBox->geometry().right() - 4);
    QCOMPARE(w.m_totalsCaption->geometry(), w.m_totalsCaptionBox->geometry().adjusted(0, 2, 0, 0));
}

void TestOpening::printerSettingsAreReadWhenPresent()
{
    SlipWindowHarness h;
    h.folder.writeFile(QStringLiteral("振替伝票データ:プリンター設定"),
                       "ledgerpine-page-setup 1\npaper Letter\norientation landscape\nmargins-mm 5 5 5 5\n"
                       "printer office\n");
    SlipWindow &w = h.open();
    QCOMPARE(w.pageSetupInUse().printerName, QStringLiteral("office"));
    QCOMPARE(w.pageSetupInUse().layout.orientation(), QPageLayout::Landscape);
}

void TestOpening::panelsAreFilledFromTheSettingsFiles()
{
    SlipWindowHarness h;
    QBuffer accounts;
    accounts.open(QIODevice::WriteOnly);
    SettingsFiles::writeAccountTable(accounts, {{QStringLiteral("現金"), 0, QStringLiteral("101"), QString()},
                                                {QStringLiteral("***"), 0, QString(), QString()},
                                                {QStringLiteral("売上高"), 2, QStringLiteral("501"), QString()}});
    h.folder.writeFile(QStringLiteral("設定:勘定科目"), accounts.data());
    QBuffer descriptions;
    descriptions.open(QIODevice::WriteOnly);
    SettingsFiles::writeDescriptionList(descriptions, {{QStringLiteral("電話代"), 4, QStringLiteral("42")}});
    h.folder.writeFile(QStringLiteral("設定:適用内容"), descriptions.data());

    SlipWindow &w = h.open();
    QCOMPARE(w.m_accountPanel->caption(1, 1), QStringLiteral("現金"));
    QCOMPARE(w.m_accountPanel->caption(1, 3), QStringLiteral("売上高"));
    QCOMPARE(w.m_accountPanel->colourChoice(1, 3), 3);
    QCOMPARE(w.m_accountPanel->code(1, 3), QStringLiteral("501"));
    QCOMPARE(w.accountNumberOf(QStringLiteral("売上高")), QStringLiteral("501"));
    QCOMPARE(w.m_descriptionPanel->caption(1, 1), QStringLiteral("電話代"));
    QCOMPARE(w.m_descriptionPanel->colourChoice(1, 1), 5);
    QCOMPARE(w.m_descriptionPanel->code(1, 1), QStringLiteral("42"));
}

void TestOpening::accountTableCutInsideARecordIsReportedAtStart_data()
{
    QTest::addColumn<int>("cutBytes");
    QTest::addColumn<int>("messages");
    QTest::newRow("whole table") << 0 << 0;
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
    QCOMPARE(w.m_accountPanel->caption(1, 1), QStringLiteral("現金"));
}

void TestOpening::preferencesFileRecordsTheApplicationFolder()
{
    SlipWindowHarness h;
    h.open();
    QFile prefs(AppFolders::preferencesFolder() + QStringLiteral("/振替伝票初期設定ファイル"));
    QVERIFY(prefs.open(QIODevice::ReadOnly));
    const QByteArray path = (h.folder.path() + QLatin1Char('/')).toUtf8();
    QCOMPARE(prefs.readAll(), char(path.size()) + path);
}

void TestOpening::dataFolderThatCannotBeMadeIsReported()
{
    SlipWindowHarness h;
    h.folder.writeFile(QStringLiteral("振替伝票データ"), "a file in the way");
    QVERIFY(!h.window().open());
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.modals.isEmpty());
}

QTEST_MAIN(TestOpening)
#include "tst_opening.moc"
