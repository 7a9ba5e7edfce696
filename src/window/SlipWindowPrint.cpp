#include "window/SlipWindow.h"

#include "controls/DateField.h"
#include "controls/geometry/WindowFit.h"
#include "platform/AppFolders.h"
#include "platform/DataPath.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/PainterSurface.h"
#include "platform/Surface.h"
#include "platform/UserSettings.h"
#include "print/PageSetupFile.h"
#include "print/PrintQueue.h"
#include "print/SlipPrint.h"
#include "report/ReportPrint.h"
#include "report/ReportTable.h"
#include "session/SlipSession.h"
#include "window/ProgramVersion.h"

#include <QAction>
#include <QApplication>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>

#include <functional>

namespace {
const QString kNothingToPrint = QStringLiteral("データが無いので印刷できません。");

QString dataFolder() { return DataPath::resolve(AppFolders::applicationFolder(), QStringLiteral("振替伝票データ")); }

// The other program that reads the queue learns of printed slips only: the
// date is marked once its pages were sent.
void markPrinted(const QString &date)
{
    const PrintQueue::Result marked = PrintQueue::markPrinted(dataFolder(), date);
    if (marked.outcome == PrintQueue::Outcome::Failed)
        Messages::show(marked.message);
}

// Paints pages on printer through paint, with one unit of the surface one
// point of the printable page; false when the printer could not be opened.
bool paintPages(QPrinter &printer, const std::function<void(Surface &, const std::function<void()> &)> &paint)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const qreal scale = printer.resolution() / 72.0;
    painter.scale(scale, scale);
    const QRectF page = printer.pageLayout().paintRect(QPageLayout::Point);
    PainterSurface surface(&painter, int(page.width()), int(page.height()));
    paint(surface, [&printer] { printer.newPage(); });
    return painter.end();
}

void tellPrinterNotOpened(const QPrinter &printer)
{
    const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    Messages::show(name.isEmpty() ? QStringLiteral("プリンタが開けませんでした")
                                  : QStringLiteral("プリンタが開けませんでした（%1）").arg(name));
}

// The printed document's title (a PDF's Title, the print job's name, the
// preview's caption) and its creator.
void nameDocument(QPrinter &printer, const QDate &date)
{
    printer.setDocName(SlipPrint::documentTitle(date));
    printer.setCreator(kProgramCreator);
}

const QString kPreviewSizeKey = QStringLiteral("printPreview/size");

// Large enough to read a page: the size the user last left the preview at,
// or most of the screen, centred on the screen of owner, with the page as
// wide as the window (Qt's preview starts with the whole page in view, a
// small faint picture in its small window).
void showLarge(QPrintPreviewDialog &preview, const QWidget &owner)
{
    const QScreen *screen = owner.screen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QSize size =
            WindowFit::readingSize(UserSettings::open()->value(kPreviewSizeKey).toSize(), available.size());
        preview.resize(size);
        preview.move(available.topLeft() +
                     QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2));
    }
    // Through the dialog's own button, so that its tool bar shows the choice.
    if (auto *fitWidth = preview.findChild<QAction *>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
    else if (auto *pages = preview.findChild<QPrintPreviewWidget *>())
        pages->fitToWidth();
}

void rememberSize(const QPrintPreviewDialog &preview)
{
    // A maximized preview keeps the size it had before.
    const QRect normal = preview.normalGeometry();
    UserSettings::open()->setValue(kPreviewSizeKey, normal.isValid() ? normal.size() : preview.size());
}
} // namespace

void SlipWindow::applyPageSetup(QPrinter &printer) const
{
    if (!m_pageSetup.printerName.isEmpty())
        printer.setPrinterName(m_pageSetup.printerName);
    printer.setPageLayout(m_pageSetup.layout);
}

bool SlipWindow::readyToPrint()
{
    checkAndSave();
    if (!SlipPrint::hasRowsToPrint(m_session->slip())) {
        Messages::show(kNothingToPrint);
        return false;
    }
    // A slip that fails its check is not printed; the check has said why.
    return !checkSlip().found();
}

void SlipWindow::print()
{
    if (!readyToPrint())
        return;
    QPrinter printer(QPrinter::HighResolution);
    applyPageSetup(printer);
    QPrintDialog dialog(&printer, this);
    Modal::run(&dialog);
    updateCommands();
    // Cancelling is the user's choice, not a fault: nothing to say.
    if (dialog.result() != QDialog::Accepted)
        return;
    printAndMark(printer);
}

bool SlipWindow::printAndMark(QPrinter &printer)
{
    if (!paintSlip(printer)) {
        tellPrinterNotOpened(printer);
        return false;
    }
    // The print queue is the folder's: a read-only copy leaves it to the writer.
    if (!m_session->isReadOnly())
        markPrinted(m_session->workingDate().toString(QStringLiteral("yyyy/MM/dd")));
    return true;
}

bool SlipWindow::paintSlip(QPrinter &printer)
{
    nameDocument(printer, m_session->workingDate());
    return paintPages(printer, [this](Surface &surface, const std::function<void()> &newPage) {
        SlipPrint::print(surface, newPage, m_session->slip(), m_session->workingDate());
    });
}

void SlipWindow::printPreview()
{
    if (!readyToPrint())
        return;
    QPrinter printer(QPrinter::HighResolution);
    applyPageSetup(printer);
    nameDocument(printer, m_session->workingDate());
    QPrintPreviewDialog preview(&printer, this);
    showLarge(preview, *this);
    // The pages are painted for the screen (into the preview's pictures) and,
    // when the user prints from the preview, once more for the printer: that
    // print marks the date as a print from the print dialog does.
    bool printed = false;
    bool printerOpened = true;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *p) {
        const bool forScreen = p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Picture;
        const bool opened = paintSlip(*p);
        if (!forScreen) {
            printed = true;
            printerOpened = opened;
        }
    });
    Modal::run(&preview);
    rememberSize(preview);
    updateCommands();
    if (!printed)
        return;
    if (printerOpened) {
        if (!m_session->isReadOnly())
            markPrinted(m_session->workingDate().toString(QStringLiteral("yyyy/MM/dd")));
    } else
        tellPrinterNotOpened(printer);
}

void SlipWindow::pageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    applyPageSetup(printer);
    QPageSetupDialog dialog(&printer, this);
    Modal::run(&dialog);
    updateCommands();
    if (dialog.result() != QDialog::Accepted)
        return;
    m_pageSetup.layout = printer.pageLayout();
    m_pageSetup.printerName = printer.printerName();
    // The new setup serves this run even when it cannot be kept; a
    // read-only copy leaves the folder's setup file to the writer.
    if (m_session->isReadOnly())
        return;
    const QString error = PageSetupFile::save(dataFolder(), m_pageSetup);
    if (!error.isEmpty())
        Messages::show(error);
}

namespace {
bool paintReport(QPrinter &printer, const ReportTable &table)
{
    printer.setDocName(ReportPrint::documentTitle(table));
    printer.setCreator(kProgramCreator);
    return paintPages(printer, [&table](Surface &surface, const std::function<void()> &newPage) {
        ReportPrint::print(surface, newPage, table);
    });
}
} // namespace

void SlipWindow::printReport(const ReportTable &table, bool preview)
{
    // Over the report's window, which asked.
    QWidget *over = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    QPrinter printer(QPrinter::HighResolution);
    applyPageSetup(printer);
    printer.setDocName(ReportPrint::documentTitle(table));
    bool printerOpened = true;
    if (preview) {
        QPrintPreviewDialog dialog(&printer, over);
        showLarge(dialog, *over);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *p) {
            const bool forScreen = p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Picture;
            const bool opened = paintReport(*p, table);
            if (!forScreen)
                printerOpened = opened;
        });
        Modal::run(&dialog);
        rememberSize(dialog);
    } else {
        QPrintDialog dialog(&printer, over);
        Modal::run(&dialog);
        if (dialog.result() == QDialog::Accepted)
            printerOpened = paintReport(printer, table);
    }
    updateCommands();
    if (!printerOpened)
        tellPrinterNotOpened(printer);
}
