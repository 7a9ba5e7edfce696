// The grid's ruled lines and the frames of the panels and total boxes at the
// scales a desktop may set (QT_SCALE_FACTOR): each control is painted into a
// picture of that device pixel ratio, and every line must have ink on one of
// the device pixels its own pixel covers. At 1.5 the column lines at odd
// positions fell between two device pixels and the next cell's fill covered
// them.

#include "controls/ButtonPanel.h"
#include "controls/GridControl.h"
#include "controls/TotalBox.h"
#include "controls/geometry/ButtonPanelGeometry.h"

#include "SlipGridColumns.h"

#include <QImage>
#include <QTest>

#include <cmath>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kDarkGreen(64, 128, 64);
// No control paints this: a pixel left in it was not painted at all.
const QColor kUnpainted(255, 0, 255);

// The control painted by its own paintEvent into a picture of ratio scale.
QImage paintedAt(QWidget &widget, double scale)
{
    QImage image(int(std::ceil(widget.width() * scale)), int(std::ceil(widget.height() * scale)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(kUnpainted);
    widget.render(&image);
    return image;
}

// The device pixels that the control's pixel v (a column or a row) covers.
struct Span
{
    int first;
    int last;
};
Span deviceSpan(int v, double scale)
{
    return {int(std::floor(v * scale)), std::max(int(std::floor(v * scale)), int(std::ceil((v + 1) * scale)) - 1)};
}

// The device row (column) in the middle of the control's pixel v.
int deviceMiddle(int v, double scale) { return int(std::floor((v + 0.5) * scale)); }

// True when the vertical line at the control's column x shows colour at the
// control's row y.
bool columnInked(const QImage &image, double scale, int x, int y, const QColor &colour)
{
    const Span span = deviceSpan(x, scale);
    const int row = deviceMiddle(y, scale);
    for (int dx = span.first; dx <= span.last; ++dx)
        if (image.pixelColor(dx, row) == colour)
            return true;
    return false;
}

// True when the horizontal line at the control's row y shows colour at the
// control's column x.
bool rowInked(const QImage &image, double scale, int x, int y, const QColor &colour)
{
    const Span span = deviceSpan(y, scale);
    const int column = deviceMiddle(x, scale);
    for (int dy = span.first; dy <= span.last; ++dy)
        if (image.pixelColor(column, dy) == colour)
            return true;
    return false;
}

// The frame drawn as the outline of columns 0..right and rows 0..bottom:
// the first side found without ink, or empty.
QString missingFrameSide(const QImage &image, double scale, int right, int bottom, const QColor &colour)
{
    if (!columnInked(image, scale, 0, bottom / 2, colour))
        return QStringLiteral("left");
    if (!columnInked(image, scale, right, bottom / 2, colour))
        return QStringLiteral("right");
    if (!rowInked(image, scale, right / 2, 0, colour))
        return QStringLiteral("top");
    if (!rowInked(image, scale, right / 2, bottom, colour))
        return QStringLiteral("bottom");
    return {};
}

void addScales()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 1.25") << 1.25;
    QTest::newRow("scale 1.5") << 1.5;
    QTest::newRow("scale 2") << 2.0;
}

} // namespace

class TestLinesAtScale : public QObject
{
    Q_OBJECT

private slots:
    void everyColumnLineOfTheGridIsDrawn_data() { addScales(); }
    void everyColumnLineOfTheGridIsDrawn();
    void gridFrameAndHeaderRuleAreDrawn_data() { addScales(); }
    void gridFrameAndHeaderRuleAreDrawn();
    void panelFrameAndEveryButtonsEdgesAreDrawn_data() { addScales(); }
    void panelFrameAndEveryButtonsEdgesAreDrawn();
    void totalBoxFrameIsDrawn_data() { addScales(); }
    void totalBoxFrameIsDrawn();
};

// The slip grid as the main window sets it up: 1055 × 404 at 18 pixels, its
// stripes filled under every column.
void TestLinesAtScale::everyColumnLineOfTheGridIsDrawn()
{
    QFETCH(double, scale);
    GridControl grid;
    grid.resize(1055, 404);
    grid.setTextFont(QStringLiteral("アニト-Ｌ等幅"), 18);
    grid.setColumns(slipGridColumns());
    const QImage image = paintedAt(grid, scale);
    const GridGeometry g = grid.gridGeometry();

    for (int k = 1; k <= grid.columnCount(); ++k) {
        const int x = g.columnRight(k);
        QVERIFY2(columnInked(image, scale, x, g.headerHeight() / 2, kDarkGreen),
                 qPrintable(QStringLiteral("column %1 (x %2): no line in the header band").arg(k).arg(x)));
        for (int i = 0; i <= grid.lastScreenRow(); ++i) {
            const int y = g.screenRowTop(i) + g.rowHeight() / 2;
            QVERIFY2(columnInked(image, scale, x, y, kDarkGreen),
                     qPrintable(QStringLiteral("column %1 (x %2): no line in screen row %3").arg(k).arg(x).arg(i)));
        }
    }
}

void TestLinesAtScale::gridFrameAndHeaderRuleAreDrawn()
{
    QFETCH(double, scale);
    GridControl grid;
    grid.resize(1055, 404);
    grid.setTextFont(QStringLiteral("アニト-Ｌ等幅"), 18);
    grid.setColumns(slipGridColumns());
    const QImage image = paintedAt(grid, scale);

    const QString side = missingFrameSide(image, scale, grid.width() - 2, grid.height() - 2, kBlack);
    QVERIFY2(side.isEmpty(), qPrintable(QStringLiteral("the frame's %1 side has no ink").arg(side)));
    const int rule = grid.gridGeometry().headerHeight() - 1;
    for (const int x : {5, grid.width() / 2, grid.width() - 5})
        QVERIFY2(rowInked(image, scale, x, rule, kBlack), qPrintable(QStringLiteral("header rule, x %1").arg(x)));
}

// The account panel as the main window sets it up: 1071 × 408, 9 columns of
// 15 rows, every button coloured 1 so that its edges differ from its face.
void TestLinesAtScale::panelFrameAndEveryButtonsEdgesAreDrawn()
{
    QFETCH(double, scale);
    ButtonPanel panel;
    panel.resize(1071, 408);
    panel.setGridSize(9, 15);
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 15; ++r)
            panel.setColourChoice(c, r, 1);
    const QImage image = paintedAt(panel, scale);

    const QString side = missingFrameSide(image, scale, panel.width() - 2, panel.height() - 2, kBlack);
    QVERIFY2(side.isEmpty(), qPrintable(QStringLiteral("the panel frame's %1 side has no ink").arg(side)));

    using G = ButtonPanelGeometry;
    const G g(panel.width(), panel.height(), 9, 15);
    const QColor shadow = ButtonPanel::darkColour(1);
    const QColor light = ButtonPanel::lightColour(1);
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 15; ++r) {
            const int left = G::trunc(g.left(c)), right = G::trunc(g.right(c) - 1);
            const int top = G::trunc(g.top(r)), bottom = G::trunc(g.bottom(r) - 1);
            const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
            const QString cell = QStringLiteral("button (%1, %2): ").arg(c).arg(r);
            QVERIFY2(columnInked(image, scale, right, middleY, shadow), qPrintable(cell + QStringLiteral("right edge")));
            QVERIFY2(rowInked(image, scale, middleX, bottom, shadow), qPrintable(cell + QStringLiteral("bottom edge")));
            QVERIFY2(columnInked(image, scale, left, middleY, light), qPrintable(cell + QStringLiteral("left edge")));
            QVERIFY2(rowInked(image, scale, middleX, top, light), qPrintable(cell + QStringLiteral("top edge")));
        }
    }
}

// The totals' boxes as the main window sets them up.
void TestLinesAtScale::totalBoxFrameIsDrawn()
{
    QFETCH(double, scale);
    for (const QSize size : {QSize(141, 24), QSize(701, 24)}) {
        TotalBox box(nullptr);
        box.resize(size);
        const QImage image = paintedAt(box, scale);
        const QString side = missingFrameSide(image, scale, size.width() - 1, size.height() - 1, kBlack);
        QVERIFY2(side.isEmpty(), qPrintable(QStringLiteral("%1 × %2: the frame's %3 side has no ink")
                                                .arg(size.width())
                                                .arg(size.height())
                                                .arg(side)));
    }
}

QTEST_MAIN(TestLinesAtScale)
#include "tst_linesatscale.moc"
