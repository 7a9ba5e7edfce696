// The program as a desktop shows it, under a window manager (openbox): the
// icon of the main window and of the calendar as the X server holds it
// (_NET_WM_ICON, read with xprop), the print preview as large as a page
// needs, and the printed PDF's title and creator (read with pdfinfo).

#include "CashSaleRow.h"
#include "ProgramSession.h"
#include "RealProgram.h"
#include "RealProgramMain.h"
#include "SlipWindowOnScreen.h"

#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace RealProgram;

namespace {

const QString kMoment = QStringLiteral("2001-09-03T09:05:07");
const QSize kScreen(1280, 1024);

// The icons a window carries in _NET_WM_ICON, by their width: each one the
// width, the height, then its pixels as ARGB.
QMap<int, QImage> iconsOf(quint64 window)
{
    bool ok = false;
    const QString out = runTool(QStringLiteral("xprop"),
                                {QStringLiteral("-id"), QString::number(window), QStringLiteral("-notype"),
                                 QStringLiteral("-f"), QStringLiteral("_NET_WM_ICON"), QStringLiteral("32c"),
                                 QStringLiteral(" = $0+\n"), QStringLiteral("_NET_WM_ICON")},
                                &ok);
    QMap<int, QImage> icons;
    if (!ok)
        return icons;
    QList<quint32> values;
    for (const QString &field : out.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.append(field.trimmed().toUInt());
    for (qsizetype at = 0; at + 2 <= values.size();) {
        const int width = int(values[at]), height = int(values[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || at + qsizetype(width) * height > values.size())
            break;
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, values[at++]);
        icons.insert(width, image);
    }
    return icons;
}

// What is wrong with a window's icons: a hand-drawn size missing or not the
// PNG's own pixels; empty when nothing is.
QString faultsOfIcons(quint64 window)
{
    const QMap<int, QImage> icons = iconsOf(window);
    QStringList faults;
    for (const int size : {16, 24, 32, 48}) {
        const QImage drawn =
            QImage(QStringLiteral(LEDGERPINE_SOURCE_DIR "/desktop/ledgerpine-%1.png").arg(size))
                .convertToFormat(QImage::Format_ARGB32);
        if (!icons.contains(size))
            faults.append(QStringLiteral("no %1-pixel icon").arg(size));
        else if (icons.value(size) != drawn)
            faults.append(QStringLiteral("the %1-pixel icon is not the hand-drawn one").arg(size));
    }
    if (!faults.isEmpty()) {
        QStringList sizes;
        for (const int width : icons.keys())
            sizes.append(QString::number(width));
        faults.append(QStringLiteral("sizes held: %1").arg(sizes.isEmpty() ? QStringLiteral("none") : sizes.join(u' ')));
    }
    return faults.join(QStringLiteral("; "));
}

// The fields of a PDF file's information, by pdfinfo: "Title" → its value.
QMap<QString, QString> pdfInfo(const QString &pdf)
{
    bool ok = false;
    const QString out = runTool(QStringLiteral("pdfinfo"), {pdf}, &ok);
    QMap<QString, QString> info;
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (ok && colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

} // namespace

class TestIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowAndCalendarCarryTheHandDrawnIcon();
    void printPreviewOpensNearlyAsHighAsTheScreen();
    void printedPdfCarriesTheSlipsDateAndTheProgram();

private:
    ProgramSession m_session;
    WindowManager m_windowManager;
};

void TestIcon::initTestCase()
{
    QVERIFY(m_session.prepare(QStringLiteral("icon")));
    QString error;
    QVERIFY2(m_windowManager.start(QString::fromLocal8Bit(qgetenv("DISPLAY")), m_session.home(), &error),
             qPrintable(error));
}

void TestIcon::init()
{
    if (m_session.broken())
        QSKIP("an earlier step failed");
}

void TestIcon::cleanup() { m_session.afterStep(); }

void TestIcon::mainWindowAndCalendarCarryTheHandDrawnIcon()
{
    QString error;
    QVERIFY2(m_session.start(kMoment, &error), qPrintable(error));
    const QString mainFaults = faultsOfIcons(m_session.main().id());
    QVERIFY2(mainFaults.isEmpty(), qPrintable(QStringLiteral("main window: ") + mainFaults));

    // The calendar, a dialog, takes the icon from the program.
    const std::optional<Window> calendar = waitForWindow(QStringLiteral("^カレンダー"), 20000);
    QVERIFY2(calendar, "the calendar did not appear at start");
    const QString calendarFaults = faultsOfIcons(calendar->id);
    QVERIFY2(calendarFaults.isEmpty(), qPrintable(QStringLiteral("calendar: ") + calendarFaults));
    QVERIFY(confirmCalendar(0));
    // The window manager has framed and placed the main window since it
    // was first seen: its place on the screen is read again.
    QVERIFY(m_session.main().find());
    m_session.main().focus();
}

void TestIcon::printPreviewOpensNearlyAsHighAsTheScreen()
{
    CashSaleRow::key(QStringLiteral("1000"));
    // ファイル → 印刷プレビュー..., the sixth item of the first menu.
    m_session.main().chooseMenuItem(0, 6);
    const std::optional<Window> preview =
        waitForWindow(QStringLiteral("(Print Preview|印刷プレビュー).*振替伝票 2001年9月3日"), 30000);
    QVERIFY2(preview, "no print preview titled with the slip's date");
    // Its size settles once the window manager has placed it.
    const auto height = [&] {
        for (const Window &w : visibleWindows(QStringLiteral("Print Preview|印刷プレビュー")))
            if (w.id == preview->id)
                return w.frame.height();
        return 0;
    };
    QVERIFY2(waitUntil([&] { return height() >= kScreen.height() * 8 / 10; }, 10000),
             qPrintable(QStringLiteral("the preview is %1 pixels high on a screen %2 high").arg(height()).arg(kScreen.height())));
    QVERIFY(screenshot(preview->id, m_session.picture(QStringLiteral("preview"))));
    focus(preview->id);
    key(QStringLiteral("Escape"));
    QVERIFY2(waitForWindowGone(preview->id, 20000), "Escape did not close the print preview");
    m_session.main().focus();
}

void TestIcon::printedPdfCarriesTheSlipsDateAndTheProgram()
{
    QString error;
    QVERIFY2(m_session.printWithDialog(&error), qPrintable(error));
    const QString pdf = m_session.printedPdf();
    QVERIFY2(waitUntil([&] { return !pdfInfo(pdf).value(QStringLiteral("Title")).isEmpty(); }, 20000),
             "no PDF, or pdfinfo could not read it");
    const QMap<QString, QString> info = pdfInfo(pdf);
    QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("振替伝票 2001年9月3日"));
    QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Ledgerpine 2.0.4"));
}

REAL_DESKTOP_TEST_MAIN(TestIcon)

#include "tst_icon.moc"
