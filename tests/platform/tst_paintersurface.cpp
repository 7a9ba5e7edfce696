/*
 * Tests PainterSurface, which draws through a QPainter onto a picture whose size it is given in
 * surface pixels. drawn paints text into a fixed white picture and width measures text through
 * textWidth, both with the same font and size. pictureAt builds a white picture whose device pixel
 * ratio maps 60 × 40 surface pixels onto device pixels. The tests check three things: decoded text
 * draws and measures exactly like a plain string, whole ratios match direct painter calls pixel
 * for pixel, and fractional ratios keep one device pixel of ink for every line and cover every
 * fill.
 */
#include "platform/MacJapanese.h"
#include "platform/PainterSurface.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// text drawn in the grid's font on a white picture.
QImage drawn(const QString &text)
{
    // The picture is filled white before painting, so two drawn pictures can differ only where
    // text left ink.
    QImage image(200, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterSurface surface(&painter, image.width(), image.height());
    surface.setFont(QStringLiteral("アニト-Ｌ等幅"), 18);
    surface.setColor(Qt::black);
    surface.drawText(text, 2, 22);
    return image;
}

double width(const QString &text)
{
    // Only the font metrics matter here, so the small picture is never filled or looked at.
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterSurface surface(&painter, image.width(), image.height());
    surface.setFont(QStringLiteral("アニト-Ｌ等幅"), 18);
    return surface.textWidth(text);
}

// A picture of 60 × 40 surface pixels at ratio, white.
QImage pictureAt(double ratio)
{
    // Rounding up keeps every surface pixel inside the picture: at 1.25 the picture is 75 × 50
    // device pixels, and at 1.75 it is 105 × 70.
    QImage image(int(std::ceil(60 * ratio)), int(std::ceil(40 * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

} // namespace

// Drawing with fonts needs the GUI application (on the offscreen platform).
class TestPainterSurface : public QObject
{
    Q_OBJECT

private slots:
    void applesHintsDrawNothing_data();
    void applesHintsDrawNothing();
    void wholeRatioDrawsAsThePainterDoes_data();
    void wholeRatioDrawsAsThePainterDoes();
    void lineBesideFillsKeepsItsInk_data();
    void lineBesideFillsKeepsItsInk();
};

void TestPainterSurface::applesHintsDrawNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("0x85AB: XIII without an empty box before it")
        << QByteArray("\x85\xab\x89\xef\x8b\x63") << QStringLiteral("XIII会議");
    QTest::newRow("0x86D3: the arrow without an empty box after it") << QByteArray("\x86\xd3") << QStringLiteral("\u21E8");
}

void TestPainterSurface::applesHintsDrawNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    // The decoded text must differ from shown, so the comparison is not trivial. Yet its pixels
    // and width must match, so any characters the decoder adds beyond shown draw nothing and take
    // no width.
    const QString text = MacJapanese::decode(bytes);
    QVERIFY(text != shown);
    QCOMPARE(drawn(text), drawn(shown));
    QCOMPARE(width(text), width(shown));
}

void TestPainterSurface::wholeRatioDrawsAsThePainterDoes_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
}

// At a whole ratio nothing changes: lines, outlines and fills are the
// painter's own, as they always were.
void TestPainterSurface::wholeRatioDrawsAsThePainterDoes()
{
    QFETCH(double, ratio);
    QImage throughSurface = pictureAt(ratio);
    {
        QPainter painter(&throughSurface);
        PainterSurface surface(&painter, 60, 40);
        surface.setColor(Qt::black);
        surface.drawLine(3, 1, 3, 30);
        surface.drawLine(5, 7, 50, 7);
        // The surface's rectangle size counts the outline's own pixels. QPainter's drawRect(10,
        // 10, 20, 12) with a cosmetic pen covers 21 × 13 pixels, so the surface is given 21 × 13
        // to match it.
        surface.drawRect(10, 10, 21, 13);
        surface.setColor(Qt::green);
        surface.fillRect(4, 11, 5, 9);
    }
    QImage direct = pictureAt(ratio);
    {
        QPainter painter(&direct);
        // Pen width 0 is QPainter's cosmetic pen, which stays one device pixel wide at any ratio.
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(3, 1, 3, 30);
        painter.drawLine(5, 7, 50, 7);
        painter.drawRect(10, 10, 20, 12);
        painter.fillRect(4, 11, 5, 9, Qt::green);
    }
    QCOMPARE(throughSurface, direct);
}

void TestPainterSurface::lineBesideFillsKeepsItsInk_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 1.25") << 1.25;
    QTest::newRow("ratio 1.5") << 1.5;
    QTest::newRow("ratio 1.75") << 1.75;
}

// Lines at every third pixel, then fills between them as the grid paints
// its cells: each line keeps a device pixel of its own, and a fill keeps all
// of its surface pixels.
void TestPainterSurface::lineBesideFillsKeepsItsInk()
{
    QFETCH(double, ratio);
    QImage image = pictureAt(ratio);
    {
        QPainter painter(&image);
        PainterSurface surface(&painter, 60, 40);
        surface.setColor(Qt::black);
        // Lines fall at x = 2, 5, …, 56, and each fill covers the two surface pixels x + 1 and x +
        // 2 between them, so the columns repeat line, fill, fill.
        for (int x = 2; x < 58; x += 3)
            surface.drawLine(x, 0, x, 39);
        surface.setColor(Qt::green);
        for (int x = 2; x < 58; x += 3)
            surface.fillRect(x + 1, 0, 2, 40);
    }
    // Surface row 20 in device pixels, for example row 30 at ratio 1.5.
    const int row = int(20 * ratio);
    for (int x = 2; x < 58; x += 3) {
        // These are the device columns touched by surface pixel x. At 1.5 with x = 5, first is
        // floor(7.5) = 7 and last is ceil(9) − 1 = 8, and exactly one of the two must be black.
        const int first = int(std::floor(x * ratio)), last = int(std::ceil((x + 1) * ratio)) - 1;
        int black = 0;
        for (int dx = first; dx <= last; ++dx)
            black += image.pixelColor(dx, row) == QColor(Qt::black) ? 1 : 0;
        QVERIFY2(black == 1, qPrintable(QStringLiteral("line at %1: %2 device pixels of ink").arg(x).arg(black)));
        // Only device pixels lying wholly inside the fill's surface pixels are checked. At 1.5
        // with x = 5, they run from ceil(9) = 9 to floor(12) − 1 = 11, and all three must be
        // green.
        const int fillFirst = int(std::ceil((x + 1) * ratio)), fillLast = int(std::floor((x + 3) * ratio)) - 1;
        for (int dx = fillFirst; dx <= fillLast; ++dx)
            QVERIFY2(image.pixelColor(dx, row) == QColor(Qt::green),
                     qPrintable(QStringLiteral("fill after the line at %1: device pixel %2").arg(x).arg(dx)));
    }
}

QTEST_MAIN(TestPainterSurface)
#include "tst_paintersurface.moc"
