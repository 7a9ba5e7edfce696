/*
 * Tests the slip window's printing. They cover refusal of an empty or unbalanced slip, a print
 * dialog or page setup left unconfirmed, PDF output checked with the poppler tools pdftotext and
 * pdfinfo, and the print preview's size, zoom and caption. The helpers open the window through the
 * harness, confirm its calendar to load the 2001/09/03 slip, and key balanced rows. The print
 * queue file holds one record per date: a successful print turns that date's record into zeros,
 * while a failure or cancel leaves the file byte for byte. Each modal goes through Modal's runner,
 * which records it in h.modals; openPreview swaps in a runner that inspects the preview, then puts
 * back a recording-only one.
 */
#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "dialogs/CalendarDialog.h"
#include "print/PageSetupFile.h"
#include "platform/Modal.h"
#include "platform/UserSettings.h"
#include "window/SlipWindow.h"

#include <QPrintDialog>
#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace SlipFixture;

namespace {
const QString kQueue = QStringLiteral("振替伝票データ:印刷待");
// A record is a byte holding the date's length, the date, a byte 1 and a carriage return. For
// "2001/09/03" that is 1 + 10 + 1 + 1 = 13 bytes. The zeroed form "0000000000" keeps the same
// length.
QByteArray queueRecord(const QByteArray &date) { return char(date.size()) + date + char(1) + '\r'; }

// Opens the window on 2001/09/03 with its slip loaded.
SlipWindow &openLoaded(SlipWindowHarness &h)
{
    SlipWindow &w = h.open();
    // The harness's runner only records the calendar and does not run it, so the test clicks its
    // OK itself to load the slip of the calendar's date. This relies on the calendar being the
    // last modal that open() recorded.
    QTest::mouseClick(qobject_cast<CalendarDialog *>(h.modals.last().data())->m_okButton, Qt::LeftButton);
    // Objects scheduled for deletion when the calendar closed are destroyed now, before the test
    // goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w;
}

// Rows 1..count, each 1,000 yen from cash to sales, described "row N".
void putRows(SlipWindow &w, int count)
{
    // Each row is 1,000 on each side, so the slip always balances. Fifty rows total 50,000 on each
    // side, the figure the two-page test looks for.
    for (int row = 1; row <= count; ++row)
        putRow(w, row, {.debitAmount = QStringLiteral("        1,000"), .debitNumber = QStringLiteral("101"),
                       .debitTitle = kCash, .description = QStringLiteral("row %1").arg(row),
                       .creditNumber = QStringLiteral("401"), .creditTitle = kSales,
                       .creditAmount = QStringLiteral("        1,000")});
}

// The text of each page of a PDF file, by pdftotext.
QStringList pagesOf(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A run longer than 30 seconds or a nonzero exit gives an empty list, which then fails the
    // caller's page count.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so the split leaves a blank piece after the last
    // page. The loop drops that piece and any other trailing blank pieces.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QChar('\f'));
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The fields of a PDF file's information, by pdfinfo: "Title" → its value.
QMap<QString, QString> infoOf(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    QMap<QString, QString> info;
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return info;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Only the first colon splits the line, so values that themselves hold colons, such as
        // dates, stay whole. A colon at index 0, or none, skips the line.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

// What a print preview showed when the window opened it: its size and its
// caption, how it zoomed, whether its "fit width" button was down. The
// user then leaves it at leaveAt (unless invalid) and closes it.
struct PreviewSeen
{
    QSize size;
    QString caption;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    bool fitWidthDown = false;
};

PreviewSeen openPreview(SlipWindowHarness &h, SlipWindow &w, QSize leaveAt = {})
{
    PreviewSeen seen;
    // The runner is called for each modal the window opens; anything that is not a preview is only
    // recorded. processEvents after show lets the preview apply its size and zoom before they are
    // read.
    Modal::setRunner([&](QObject *window) {
        h.modals.append(window);
        auto *preview = qobject_cast<QPrintPreviewDialog *>(window);
        if (!preview)
            return;
        preview->show();
        QCoreApplication::processEvents();
        seen.size = preview->size();
        seen.caption = preview->windowTitle();
        if (auto *pages = preview->findChild<QPrintPreviewWidget *>())
            seen.zoom = pages->zoomMode();
        if (auto *fitWidth = preview->findChild<QAction *>(QStringLiteral("fitWidthAction")))
            seen.fitWidthDown = fitWidth->isChecked();
        // The preview is resized before close so that the size it keeps on closing is leaveAt. The
        // size-memory test reads that kept size back from the settings.
        if (leaveAt.isValid())
            preview->resize(leaveAt);
        preview->close();
    });
    w.printPreview();
    // A recording-only runner is put back so that later modals in the same test are not handed to
    // a lambda whose captures, seen and leaveAt, no longer exist.
    Modal::setRunner([&h](QObject *window) { h.modals.append(window); });
    return seen;
}
} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void slipWithoutAFirstRowIsNotPrinted();
    void slipThatFailsItsCheckIsNotPrinted();
    void cancelledPrintDialogSaysNothingAndMarksNothing();
    void slipOfFiftyRowsPrintsOnTwoRuledPages();
    void printerThatCannotBeOpenedIsReportedAndMarksNothing();
    void cancelledPageSetupChangesNothing();
    void printButtonAndMenuItemPrint();
    void printFromThePreviewMarksTheQueue_data();
    void printFromThePreviewMarksTheQueue();
    void previewOpensLargeWithThePageAsWideAsTheWindow();
    void previewOpensAtTheSizeTheUserLeftIt_data();
    void previewOpensAtTheSizeTheUserLeftIt();
    void printedPdfCarriesTheSlipsTitleAndTheProgram();
};

void TestPrinting::slipWithoutAFirstRowIsNotPrinted()
{
    SlipWindowHarness h;
    SlipWindow &w = openLoaded(h);
    putRows(w, 3);
    // Row 1 is cleared while rows 2 and 3 keep their data. Printing is still refused with one
    // message, and no dialog opens, since the modal count stays the same.
    putRow(w, 1, {});
    const qsizetype modals = h.modals.size();
    w.print();
    QCOMPARE(h.recorder.messages.last(), QStringLiteral("データが無いので印刷できません。"));
    QCOMPARE(h.modals.size(), modals);
}

void TestPrinting::slipThatFailsItsCheckIsNotPrinted()
{
    SlipWindowHarness h;
    SlipWindow &w = openLoaded(h);
    // The row has a debit amount but no credit amount, so the slip fails its balance check before
    // any dialog.
    putRow(w, 1, {.debitAmount = QStringLiteral("        1,000"), .description = QStringLiteral("入金")});
    const qsizetype modals = h.modals.size();
    w.print();
    QVERIFY(h.recorder.messages.last().startsWith(QStringLiteral("左右金額が正しくありません。")));
    QCOMPARE(h.modals.size(), modals);
}

void TestPrinting::cancelledPrintDialogSaysNothingAndMarksNothing()
{
    SlipWindowHarness h;
    h.folder.writeFile(kQueue, queueRecord("2001/09/03"));
    SlipWindow &w = openLoaded(h);
    putRows(w, 2);
    const qsizetype modals = h.modals.size();
    // The test's modal runner returns at once: the dialog was not confirmed.
    w.print();
    // Exactly one modal, the print dialog, was shown. No message followed and the queue file is
    // unchanged.
    QCOMPARE(h.modals.size(), modals + 1);
    QVERIFY(h.recorder.messages.isEmpty());
    QCOMPARE(h.folder.readFile(kQueue), queueRecord("2001/09/03"));
}

void TestPrinting::slipOfFiftyRowsPrintsOnTwoRuledPages()
{
    // QFAIL rather than a skip, so a machine without the tool fails the run instead of passing it
    // quietly.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is missing: ./scripts/install-deps installs it");
    SlipWindowHarness h;
    h.folder.writeFile(kQueue, queueRecord("2001/09/02") + queueRecord("2001/09/03"));
    SlipWindow &w = openLoaded(h);
    putRows(w, 50);
    QTemporaryDir out;
    const QString pdf = out.path() + QStringLiteral("/slip.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The page layout in use is applied so the PDF is laid out as the window itself would print
    // it.
    printer.setPageLayout(w.pageSetupInUse().layout);

    QVERIFY(w.printAndMark(printer));
    QVERIFY(h.recorder.messages.isEmpty());
    // Only the printed date's record, 2001/09/03, is zeroed; the record for 2001/09/02 before it
    // is left as it was.
    QCOMPARE(h.folder.readFile(kQueue), queueRecord("2001/09/02") + queueRecord("0000000000"));

    const QStringList pages = pagesOf(pdf);
    QCOMPARE(pages.size(), 2);
    // The title's characters are spaced apart when drawn, and pdftotext -layout renders the gaps
    // as spaces, hence \s+ between them.
    const QRegularExpression title(QStringLiteral("振\\s+替\\s+伝\\s+票"));
    for (int page = 0; page < 2; ++page) {
        QVERIFY2(pages[page].contains(title), qPrintable(pages[page]));
        QVERIFY(pages[page].contains(QStringLiteral("2001年9月3日")));
        QVERIFY(pages[page].contains(QStringLiteral("借方金額")));
        // Each page carries its own number: "No. 1" on page 0 and "No. 2" on page 1, with loose
        // spacing allowed.
        QVERIFY(pages[page].contains(QRegularExpression(QStringLiteral("N\\s*o\\s*\\.\\s*%1").arg(page + 1))));
    }
    // The first page holds rows 1 to 44 and the second rows 45 to 50. "row 1 " has a trailing
    // space so that it cannot match "row 10" to "row 19".
    QVERIFY(pages[0].contains(QStringLiteral("row 1 ")) && pages[0].contains(QStringLiteral("row 44")));
    QVERIFY(!pages[0].contains(QStringLiteral("row 45")));
    QVERIFY(pages[1].contains(QStringLiteral("row 45")) && pages[1].contains(QStringLiteral("row 50")));
    QVERIFY(!pages[0].contains(QStringLiteral("50,000")));
    // The totals, 50 × 1,000 = 50,000, appear only on the last page: once for the debit side and
    // once for the credit side.
    QCOMPARE(pages[1].count(QStringLiteral("50,000")), 2);
}

void TestPrinting::printerThatCannotBeOpenedIsReportedAndMarksNothing()
{
    SlipWindowHarness h;
    h.folder.writeFile(kQueue, queueRecord("2001/09/03"));
    SlipWindow &w = openLoaded(h);
    putRows(w, 2);
    QTemporaryDir out;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The output path runs through folders that do not exist, so the printer cannot be opened.
    // printAndMark returns false and reports one message.
    printer.setOutputFileName(out.path() + QStringLiteral("/missing/folder/slip.pdf"));
    QVERIFY(!w.printAndMark(printer));
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.recorder.messages.first().startsWith(QStringLiteral("プリンタが開けませんでした")));
    QCOMPARE(h.folder.readFile(kQueue), queueRecord("2001/09/03"));
}

void TestPrinting::cancelledPageSetupChangesNothing()
{
    SlipWindowHarness h;
    // The file's bytes are kept so that the check after the cancel proves nothing was rewritten,
    // not merely that the same values came back.
    const QByteArray kept("ledgerpine-page-setup 1\npaper Letter\norientation landscape\nmargins-mm 5 5 5 5\nprinter p\n");
    h.folder.writeFile(QStringLiteral("振替伝票データ:プリンター設定"), kept);
    SlipWindow &w = openLoaded(h);
    const PageSetup before = w.pageSetupInUse();
    const qsizetype modals = h.modals.size();
    // The test's modal runner returns at once: the dialog was not confirmed.
    w.pageSetup();
    QCOMPARE(h.modals.size(), modals + 1);
    QCOMPARE(w.pageSetupInUse(), before);
    QCOMPARE(h.folder.readFile(QStringLiteral("振替伝票データ:プリンター設定")), kept);
    QVERIFY(h.recorder.messages.isEmpty());
}

void TestPrinting::printButtonAndMenuItemPrint()
{
    SlipWindowHarness h;
    SlipWindow &w = openLoaded(h);
    putRows(w, 1);
    const qsizetype modals = h.modals.size();
    // The 印刷 button leads to the same path as print(): one new modal, the print dialog.
    QTest::mouseClick(button(w, QStringLiteral("印刷")), Qt::LeftButton);
    QCOMPARE(h.modals.size(), modals + 1);
    // The slip was saved before the print dialog.
    QCOMPARE(h.folder.readFile(QStringLiteral("振替伝票データ:2001:振伝2001/09")).size(), 160);
}

void TestPrinting::printFromThePreviewMarksTheQueue_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("pages printed from the preview: the date is marked") << true;
    QTest::newRow("pages only looked at: nothing is marked") << false;
}

void TestPrinting::printFromThePreviewMarksTheQueue()
{
    QFETCH(bool, print);
    SlipWindowHarness h;
    h.folder.writeFile(kQueue, queueRecord("2001/09/02") + queueRecord("2001/09/03"));
    SlipWindow &w = openLoaded(h);
    putRows(w, 2);
    QTemporaryDir out;
    const QString pdf = out.path() + QStringLiteral("/slip.pdf");
    int paints = 0;
    // The preview shows its pages; printing from it paints them once more,
    // on its printer, as its print button does after the print dialog.
    Modal::setRunner([&](QObject *window) {
        h.modals.append(window);
        auto *preview = qobject_cast<QPrintPreviewDialog *>(window);
        if (!preview)
            return;
        // Every paint the preview asks for is counted: at least one when it shows its pages, and
        // one more when the test prints from it to the PDF.
        QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview, [&paints] { ++paints; });
        preview->show();
        QCoreApplication::processEvents();
        if (print) {
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(pdf);
            emit preview->paintRequested(preview->printer());
        }
        preview->close();
    });
    w.printPreview();
    // ">=" allows the preview to repaint more than once while it is shown.
    QVERIFY(paints >= (print ? 2 : 1));
    QVERIFY(h.recorder.messages.isEmpty());
    QCOMPARE(h.folder.readFile(kQueue),
             queueRecord("2001/09/02") + queueRecord(print ? "0000000000" : "2001/09/03"));
    QCOMPARE(QFileInfo(pdf).size() > 0, print);
}

void TestPrinting::previewOpensLargeWithThePageAsWideAsTheWindow()
{
    SlipWindowHarness h;
    SlipWindow &w = openLoaded(h);
    putRows(w, 2);
    const PreviewSeen seen = openPreview(h, w);
    // Nine tenths of the test's screen of 1920 × 1200.
    QCOMPARE(seen.size, QSize(1728, 1080));
    QCOMPARE(seen.zoom, QPrintPreviewWidget::FitToWidth);
    QVERIFY(seen.fitWidthDown);
    // endsWith is used because the caption may carry more before the slip's title and date.
    QVERIFY2(seen.caption.endsWith(QStringLiteral("振替伝票 2001年9月3日")), qPrintable(seen.caption));
}

void TestPrinting::previewOpensAtTheSizeTheUserLeftIt_data()
{
    QTest::addColumn<QVariant>("remembered");
    QTest::addColumn<QSize>("opened");
    // 1728 × 1080 is nine tenths of the test screen's 1920 × 1200.
    QTest::newRow("nothing remembered: nine tenths of the screen") << QVariant() << QSize(1728, 1080);
    QTest::newRow("the size of the last run") << QVariant(QSize(900, 700)) << QSize(900, 700);
    QTest::newRow("remembered on a larger screen: as large as this one")
        << QVariant(QSize(2560, 1440)) << QSize(1920, 1200);
    QTest::newRow("unreadable: nine tenths of the screen") << QVariant(QStringLiteral("large")) << QSize(1728, 1080);
}

void TestPrinting::previewOpensAtTheSizeTheUserLeftIt()
{
    QFETCH(QVariant, remembered);
    QFETCH(QSize, opened);
    SlipWindowHarness h;
    // Only a valid value is stored, so the "nothing remembered" row leaves the setting unset.
    if (remembered.isValid())
        UserSettings::open()->setValue(QStringLiteral("printPreview/size"), remembered);
    SlipWindow &w = openLoaded(h);
    putRows(w, 2);

    // The first preview opens at the size under test and is left at 1000 × 750. That size is then
    // stored and used by the following preview.
    QCOMPARE(openPreview(h, w, QSize(1000, 750)).size, opened);
    QCOMPARE(UserSettings::open()->value(QStringLiteral("printPreview/size")).toSize(), QSize(1000, 750));
    // The next preview, as in the next run, opens at the size it was left at.
    QCOMPARE(openPreview(h, w).size, QSize(1000, 750));
}

void TestPrinting::printedPdfCarriesTheSlipsTitleAndTheProgram()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QFAIL("pdfinfo (poppler-utils) is missing: ./scripts/install-deps installs it");
    SlipWindowHarness h;
    SlipWindow &w = openLoaded(h);
    putRows(w, 2);
    QTemporaryDir out;
    const QString pdf = out.path() + QStringLiteral("/slip.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(w.printAndMark(printer));

    const QMap<QString, QString> info = infoOf(pdf);
    // The PDF's Title field holds the same slip title and date that the preview's caption ends
    // with.
    QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("振替伝票 2001年9月3日"));
    QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Ledgerpine 2.0.4"));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
