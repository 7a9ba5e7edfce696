// The program's icon: the hand-drawn PNGs exactly as drawn at their sizes,
// larger sizes from the SVG, and the PNGs still there when the SVG cannot be
// read.

#include "app/ProgramIcon.h"

#include <QImage>
#include <QTest>

namespace {

QImage pixelsOf(const QIcon &icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QList<int> sidesOf(const QIcon &icon)
{
    QList<int> sides;
    for (const QSize size : icon.availableSizes())
        sides.append(size.width());
    std::sort(sides.begin(), sides.end());
    return sides;
}

} // namespace

class TestProgramIcon : public QObject
{
    Q_OBJECT

private slots:
    void smallSizesAreTheHandDrawnPngs_data();
    void smallSizesAreTheHandDrawnPngs();
    void largerSizesComeFromTheSvg();
    void withoutTheSvgTheIconKeepsItsPngs();
};

void TestProgramIcon::smallSizesAreTheHandDrawnPngs_data()
{
    QTest::addColumn<int>("size");
    for (const int size : ProgramIcon::kDrawnSizes)
        QTest::addRow("%d pixels", size) << size;
}

void TestProgramIcon::smallSizesAreTheHandDrawnPngs()
{
    QFETCH(int, size);
    const QIcon icon = ProgramIcon::make();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    // Built in, and the very pixels of the PNG kept in desktop/.
    const QImage kept(QStringLiteral(LEDGERPINE_SOURCE_DIR "/desktop/ledgerpine-%1.png").arg(size));
    QVERIFY(!kept.isNull());
    QCOMPARE(pixelsOf(icon, size), kept.convertToFormat(QImage::Format_ARGB32));
}

void TestProgramIcon::largerSizesComeFromTheSvg()
{
    const QIcon icon = ProgramIcon::make();
    if (!icon.availableSizes().contains(QSize(128, 128)))
        QFAIL("the SVG could not be read: Qt's SVG plug-in (libqt6svg6) is missing; ./scripts/install-deps installs it");
    QCOMPARE(sidesOf(icon), (QList<int>{16, 24, 32, 48, 64, 128}));
    // Drawn from the SVG, not the 48-pixel PNG scaled up: the slip's edge
    // lies where the SVG puts it (x 14..106 of 128, a 4-unit stroke).
    const QImage large = pixelsOf(icon, 128);
    QCOMPARE(large.pixelColor(13, 64), QColor(0x2f, 0x6b, 0x3a));
    QCOMPARE(large.pixelColor(10, 64).alpha(), 0);
}

void TestProgramIcon::withoutTheSvgTheIconKeepsItsPngs()
{
    const QIcon icon = ProgramIcon::make(QStringLiteral(":/no/such/icon.svg"));
    QCOMPARE(sidesOf(icon), ProgramIcon::kDrawnSizes);
    for (const int size : ProgramIcon::kDrawnSizes)
        QCOMPARE(pixelsOf(icon, size), pixelsOf(ProgramIcon::make(), size));
}

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
