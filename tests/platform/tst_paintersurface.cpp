#include "platform/MacJapanese.h"
#include "platform/PainterSurface.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// text drawn in the grid's font on a white picture.
QImage drawn(const QString &text)
{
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
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterSurface surface(&painter, image.width(), image.height());
    surface.setFont(QStringLiteral("アニト-Ｌ等幅"), 18);
    return surface.textWidth(text);
}

} // namespace

// Drawing with fonts needs the GUI application (on the offscreen platform).
class TestPainterSurface : public QObject
{
    Q_OBJECT

private slots:
    void applesHintsDrawNothing_data();
    void applesHintsDrawNothing();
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
    const QString text = MacJapanese::decode(bytes);
    QVERIFY(text != shown);
    QCOMPARE(drawn(text), drawn(shown));
    QCOMPARE(width(text), width(shown));
}

QTEST_MAIN(TestPainterSurface)
#include "tst_paintersurface.moc"
