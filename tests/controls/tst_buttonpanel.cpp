/*
 * Tests ButtonPanel, a grid of captioned, coloured cells that work as buttons. It does so in two
 * ways: by drawing into a RecordingSurface and comparing the recorded items, and by sending mouse
 * events to a shown widget and reading back grabbed pixels. accountPanel builds the shared
 * fixture, and ButtonPanelGeometry recomputes cell rectangles to aim clicks and to sample pixels.
 * The cases cover the fixed colour tables, reads and writes outside the arrays, raised and pressed
 * drawing with caption placement, and the three press modes: Momentary, OneAtATime and Toggle.
 * They also cover inert captions and presses past the last cell.
 */
#include "controls/geometry/ButtonPanelGeometry.h"
#include "controls/ButtonPanel.h"
#include "platform/RecordingSurface.h"

#include "SurfaceDescription.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Op = RecordingSurface::Op;
using Item = RecordingSurface::Item;
using namespace SurfaceDescription;

namespace {

// kGrey is what colour index 0 and every out-of-range index draw as. kBlack is used for the frame,
// for captions and for colour 10.
const QColor kBlack(0, 0, 0);
const QColor kGrey(100, 100, 100);

// The account panel as the main window sets it up: 1071 × 408 pixels,
// 9 columns of 15 rows, with a few cells filled:
//   (1,1) "現金" colour 1, (2,1) "普通預金" colour 3, (1,3) "***" colour 1,
//   (2,2) "売上" colour 2, (3,3) "雑費" colour 4; (1,2) stays empty.
std::unique_ptr<ButtonPanel> accountPanel(ButtonPanel::PressMode mode = ButtonPanel::PressMode::Momentary,
                                          const QString &inertCaption = QStringLiteral("***"))
{
    auto panel = std::make_unique<ButtonPanel>();
    panel->resize(1071, 408);
    // Nine columns of fifteen rows give 9 × 15 = 135 cells, and drawPanel records one fill for
    // each of them.
    panel->setGridSize(9, 15);
    panel->setTextFont(QStringLiteral("アニト-Ｌ等幅"), 18);
    panel->setPressMode(mode);
    panel->setInertCaption(inertCaption);
    const struct { int c, r; const char *name; int colour; } cells[] = {
        {1, 1, "現金", 1}, {2, 1, "普通預金", 3}, {1, 3, "***", 1}, {2, 2, "売上", 2}, {3, 3, "雑費", 4}};
    for (const auto &cell : cells) {
        panel->setCaption(cell.c, cell.r, QString::fromUtf8(cell.name));
        panel->setColourChoice(cell.c, cell.r, cell.colour);
    }
    // The mouse tests and grab() read the widget as it is on screen, so it must be shown and
    // exposed first. A failed exposure only logs a warning, and later checks may then fail.
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get()))
        qWarning("panel not exposed");
    return panel;
}

// Aims at the centre of a cell's face, taken from geometry rebuilt from the panel's current size
// and grid counts.
QPoint centreOf(const ButtonPanel &panel, int column, int row)
{
    const ButtonPanelGeometry g(panel.width(), panel.height(), panel.columnCount(), panel.rowCount());
    const QRect face = g.face(column, row);
    return face.center();
}

// A press and a release at the same point, which each press mode treats as one click on that cell.
void click(ButtonPanel &panel, int column, int row)
{
    const QPoint at = centreOf(panel, column, row);
    QTest::mousePress(&panel, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, at);
}

// The colour of the cell's bottom edge as the widget paints it: the shadow
// colour when the cell looks raised, the face colour when it looks pressed.
QColor bottomEdgeOnScreen(ButtonPanel &panel, int column, int row)
{
    // Samples 3 pixels right of the cell's truncated left edge on the row just above its bottom.
    // That is where a raised cell draws its shadow line and a pressed cell shows its face.
    const ButtonPanelGeometry g(panel.width(), panel.height(), panel.columnCount(), panel.rowCount());
    const QImage shot = panel.grab().toImage();
    return shot.pixelColor(ButtonPanelGeometry::trunc(g.left(column)) + 3,
                           ButtonPanelGeometry::trunc(g.bottom(row) - 1));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Counting begins when the filter is installed, so anything painted before that is not
    // counted. eventFilter returns false, so every event still reaches the widget.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestButtonPanel : public QObject
{
    Q_OBJECT

private slots:
    // Indexes 1 to 10 have fixed face, shadow and highlight colours. Index 0 and anything outside
    // 0 to 10 give dark grey for all three, and 10 gives black for all three.
    void colourTablesHoldTheFixedColours_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("shadow");
        QTest::addColumn<QColor>("highlight");
        QTest::newRow("0 never filled: dark grey") << 0 << kGrey << kGrey << kGrey;
        QTest::newRow("1") << 1 << QColor(192, 192, 255) << QColor(152, 152, 239) << QColor(224, 224, 255);
        QTest::newRow("5") << 5 << QColor(255, 236, 192) << QColor(192, 192, 152) << QColor(255, 236, 224);
        QTest::newRow("8") << 8 << QColor(236, 174, 236) << QColor(192, 128, 192) << QColor(236, 192, 236);
        QTest::newRow("9") << 9 << QColor(212, 212, 212) << QColor(174, 174, 174) << QColor(236, 236, 236);
        QTest::newRow("10 keeps black") << 10 << kBlack << kBlack << kBlack;
        QTest::newRow("11, past the tables: as 0") << 11 << kGrey << kGrey << kGrey;
        QTest::newRow("-1: as 0") << -1 << kGrey << kGrey << kGrey;
    }
    void colourTablesHoldTheFixedColours()
    {
        QFETCH(int, index);
        QFETCH(QColor, face);
        QFETCH(QColor, shadow);
        QFETCH(QColor, highlight);
        QCOMPARE(ButtonPanel::faceColour(index), face);
        QCOMPARE(ButtonPanel::darkColour(index), shadow);
        QCOMPARE(ButtonPanel::lightColour(index), highlight);
    }

    void newControlHasNoPressedCellAndMarginsOfOne()
    {
        ButtonPanel panel;
        // (-1, -1) means that no cell is the pressed cell. (96, 32) reads as empty, uncoloured and
        // not pressed on a new panel.
        QCOMPARE(panel.pressedCell(), QPoint(-1, -1));
        QCOMPARE(ButtonPanel::kLeftMargin, 1);
        QCOMPARE(ButtonPanel::kTopMargin, 1);
        QCOMPARE(panel.caption(96, 32), QString());
        QCOMPARE(panel.colourChoice(96, 32), 0);
        QVERIFY(!panel.isPressed(96, 32));
    }

    void cellOutsideTheArraysReadsEmptyAndForgetsWrites()
    {
        ButtonPanel panel;
        panel.setCaption(97, 1, QStringLiteral("現金"));
        // Writes to column 97 or to (-1, -1) are dropped rather than stored, and reads there give
        // an empty caption or false.
        panel.setPressed(-1, -1, true);
        QCOMPARE(panel.caption(97, 1), QString());
        QVERIFY(!panel.isPressed(-1, -1));
        // Calls caption on a const panel, so the const read path also returns an empty string
        // outside the arrays.
        QCOMPARE(std::as_const(panel).caption(1, 33), QString());
    }

    void makeButtonDrawsFrameThenCellsColumnByColumn()
    {
        auto panel = accountPanel();
        RecordingSurface surface(1071, 408);
        panel->drawPanel(surface);

        // The first recorded item is the frame: a black rectangle of 1070 × 407 from (0, 0), one
        // pixel short of the 1071 × 408 widget in each direction.
        const Item frame = surface.items().first();
        QCOMPARE(frame.op, Op::Rect);
        QCOMPARE(QRect(frame.x1, frame.y1, frame.x2, frame.y2), QRect(0, 0, 1070, 407));
        QCOMPARE(frame.color, kBlack);

        const QList<Item> fills = surface.items(Op::Fill);
        // There is one fill per cell, column by column. fills[1] is column 1, row 2 at y = 28, and
        // fills[15] is column 2, row 1 at x = 119. A cell is 1068 / 9 = 118.67 wide and 27 high.
        QCOMPARE(fills.size(), 9 * 15);
        QCOMPARE(QRect(fills[0].x1, fills[0].y1, fills[0].x2, fills[0].y2), QRect(1, 1, 118, 27));
        QCOMPARE(QRect(fills[1].x1, fills[1].y1, fills[1].x2, fills[1].y2), QRect(1, 28, 118, 27));
        QCOMPARE(QRect(fills[15].x1, fills[15].y1, fills[15].x2, fills[15].y2), QRect(119, 1, 118, 27));
        QCOMPARE(panel->cellWidth(), 1068.0 / 9);
        QCOMPARE(panel->cellHeight(), 27.0);
    }

    void raisedCellHasShadowBottomRightAndHighlightTopLeft()
    {
        auto panel = accountPanel();
        RecordingSurface surface(1071, 408);
        panel->drawRaised(surface, 2, 1);
        // A raised cell draws its face fill, then the shadow along its bottom and right, then the
        // highlight along its top and left. withoutText drops the caption so only these shapes are
        // compared.
        const QColor face(192, 255, 192), shadow(152, 239, 152), highlight(224, 255, 224);
        // xl = 119.67, xr = 238.33, yt = 1, yb = 28.
        const QList<Item> expected = {
            fillItem(119, 1, 118, 27, face),
            lineItem(119, 27, 236, 27, shadow), lineItem(237, 0, 237, 27, shadow),
            lineItem(119, 1, 237, 1, highlight), lineItem(119, 1, 119, 27, highlight)};
        QCOMPARE(describeAll(withoutText(surface)), describeAll(expected));
        // Drawing a cell raised does not record it as pressed, while drawPressed below both
        // records it and makes it the pressed cell.
        QVERIFY(!panel->isPressed(2, 1));
    }

    void pressedCellHasOnlyShadowTopLeft()
    {
        auto panel = accountPanel();
        RecordingSurface surface(1071, 408);
        panel->drawPressed(surface, 2, 1);
        const QColor face(192, 255, 192), shadow(152, 239, 152);
        // A pressed cell draws only the shadow, along its left and top, with no highlight.
        const QList<Item> expected = {
            fillItem(119, 1, 118, 27, face),
            lineItem(119, 1, 119, 27, shadow), lineItem(119, 1, 237, 1, shadow)};
        QCOMPARE(describeAll(withoutText(surface)), describeAll(expected));
        QVERIFY(panel->isPressed(2, 1));
        QCOMPARE(panel->pressedCell(), QPoint(2, 1));
    }

    void captionIsCentredBetweenTheCellEdges()
    {
        auto panel = accountPanel();
        RecordingSurface surface(1071, 408);
        panel->drawRaised(surface, 2, 1);
        const Item *caption = surface.findText(QStringLiteral("普通預金"));
        QVERIFY(caption);
        QCOMPARE(caption->fontName, QStringLiteral("アニト-Ｌ等幅"));
        QCOMPARE(caption->fontSize, 18.0);
        QCOMPARE(caption->color, kBlack);
        // The caption's x starts from the right edge and adds half of (119 − 238 − tw), truncated
        // toward zero, which centres the text. The gaps on the two sides may therefore differ by
        // one pixel, which the last check allows.
        const int tw = int(surface.textWidth(QStringLiteral("普通預金")));
        const int hw = int(surface.textWidth(QStringLiteral("普")));
        // x1 = 238, x2 = 119, y1 = 27, y2 = −2.
        QCOMPARE(caption->x1, 238 + int((119 - 238 - tw) / 2.0));
        // The baseline uses the same pattern from y2, with hw, the measured width of the first
        // character or two, in place of a text height.
        QCOMPARE(caption->y1, -2 - int((-2 - 27 - hw) / 2.0));
        const int leftGap = caption->x1 - 119;
        const int rightGap = 238 - (caption->x1 + tw);
        QVERIFY2(qAbs(leftGap - rightGap) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(leftGap).arg(rightGap)));
    }

    void pressedCaptionSitsOnePixelRightAndDown()
    {
        auto panel = accountPanel();
        RecordingSurface up(1071, 408), down(1071, 408);
        panel->drawRaised(up, 2, 1);
        panel->drawPressed(down, 2, 1);
        const Item *raised = up.findText(QStringLiteral("普通預金"));
        const Item *pressed = down.findText(QStringLiteral("普通預金"));
        QVERIFY(raised && pressed);
        // The pressed caption is drawn exactly one pixel right of and one pixel below the raised
        // caption.
        QCOMPARE(QPoint(pressed->x1, pressed->y1), QPoint(raised->x1 + 1, raised->y1 + 1));
    }

    // hw stands in for the character height: the width of the caption's
    // first two MacJapanese bytes, never measuring half a character.
    void captionBaselineUsesWidthOfFirstTwoBytes_data()
    {
        // Each row pairs a caption with the characters that make up its first two bytes in
        // MacJapanese. There a full-width character takes two bytes and a half-width one takes
        // one. For 1月分 the second byte would split 月, so only "1" is measured.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firstTwoBytes");
        QTest::newRow("one full-width character") << QStringLiteral("現金") << QStringLiteral("現");
        QTest::newRow("two half-width characters") << QStringLiteral("AB売上") << QStringLiteral("AB");
        QTest::newRow("half-width then full-width: the whole first character only")
            << QStringLiteral("1月分") << QStringLiteral("1");
        QTest::newRow("one half-width character") << QStringLiteral("A") << QStringLiteral("A");
    }
    void captionBaselineUsesWidthOfFirstTwoBytes()
    {
        QFETCH(QString, caption);
        QFETCH(QString, firstTwoBytes);
        auto panel = accountPanel();
        panel->setCaption(1, 2, caption);
        RecordingSurface surface(1071, 408);
        panel->drawRaised(surface, 1, 2);
        const Item *text = surface.findText(caption);
        QVERIFY(text);
        const int hw = int(surface.textWidth(firstTwoBytes));
        // Row 2: y1 = 54, y2 = 25.
        QCOMPARE(text->y1, 25 - int((25 - 54 - hw) / 2.0));
    }

    void emptyCaptionDrawsNoText()
    {
        auto panel = accountPanel();
        RecordingSurface surface(1071, 408);
        panel->drawRaised(surface, 1, 2);
        // Cell (1, 2) has no caption, so drawing it raised records no text and only its single
        // fill.
        QVERIFY(surface.items(Op::Text).isEmpty());
        QCOMPARE(surface.items(Op::Fill).size(), 1);
    }

    void colourIndexOutsideTheTablesDrawsAsIndexZero_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("face");
        QTest::newRow("11, past the tables") << 11 << kGrey;
        QTest::newRow("-1") << -1 << kGrey;
        QTest::newRow("1000") << 1000 << kGrey;
        QTest::newRow("10, inside the tables, black") << 10 << kBlack;
    }
    void colourIndexOutsideTheTablesDrawsAsIndexZero()
    {
        QFETCH(int, index);
        QFETCH(QColor, face);
        auto panel = accountPanel();
        panel->setColourChoice(1, 1, index);
        RecordingSurface surface(1071, 408);
        panel->drawRaised(surface, 1, 1);
        // Raised and pressed drawing both fill with the face colour. Indexes outside the tables
        // fall back to index 0's grey, while 10 keeps black.
        panel->drawPressed(surface, 1, 1);
        const QList<Item> fills = surface.items(Op::Fill);
        QCOMPARE(fills.size(), 2);
        QCOMPARE(fills[0].color, face);
        QCOMPARE(fills[1].color, face);
    }

    void gridWithoutColumnsDrawsOnlyTheFrame()
    {
        ButtonPanel panel;
        RecordingSurface surface(200, 100);
        panel.drawPanel(surface);
        // A default panel has no grid set, so drawPanel records only the frame rectangle and no
        // fills.
        QCOMPARE(surface.items().size(), 1);
        QCOMPARE(surface.items().first().op, Op::Rect);
    }

    void pressDrawsPressedAndReleaseReportsTheClick()
    {
        auto panel = accountPanel(ButtonPanel::PressMode::Momentary);
        QSignalSpy clicks(panel.get(), &ButtonPanel::clicked);
        const QPoint at = centreOf(*panel, 2, 1);

        QTest::mousePress(panel.get(), Qt::LeftButton, {}, at);
        QVERIFY(panel->isPressed(2, 1));
        // While the button is held, the bottom edge shows the face colour of colour 3, so the cell
        // is drawn pressed. clicked is emitted only on release, after which the edge shows the
        // shadow again.
        QCOMPARE(bottomEdgeOnScreen(*panel, 2, 1), QColor(192, 255, 192));
        QCOMPARE(clicks.size(), 0);

        QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, at);
        QVERIFY(!panel->isPressed(2, 1));
        QCOMPARE(bottomEdgeOnScreen(*panel, 2, 1), QColor(152, 239, 152));
        QCOMPARE(clicks.size(), 1);
        // clicked carries the column first and then the row.
        QCOMPARE(clicks.first(), QList<QVariant>({2, 1}));
    }

    void pressAndReleaseEachRepaintTheControl()
    {
        auto panel = accountPanel(ButtonPanel::PressMode::Momentary);
        // Letting the event loop run once before the counter is installed keeps earlier paints out
        // of the count. That leaves exactly one repaint for the press and one for the release.
        QTest::qWait(0);
        PaintCounter counter(panel.get());
        const QPoint at = centreOf(*panel, 2, 1);
        QTest::mousePress(panel.get(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(counter.paints, 1);
        QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(counter.paints, 2);
    }

    void pressOnTheOuterFrameHitsColumnOne()
    {
        auto panel = accountPanel(ButtonPanel::PressMode::Momentary);
        QSignalSpy clicks(panel.get(), &ButtonPanel::clicked);
        // x = 0 is the outer frame line, left of the first cell. The press still resolves to
        // column 1, row 1 and clicks there.
        QTest::mousePress(panel.get(), Qt::LeftButton, {}, QPoint(0, 5));
        QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, QPoint(0, 5));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first(), QList<QVariant>({1, 1}));
    }

    void releaseOutsideTheControlStillClicksThePressedCell()
    {
        auto panel = accountPanel(ButtonPanel::PressMode::Momentary);
        QSignalSpy clicks(panel.get(), &ButtonPanel::clicked);
        QTest::mousePress(panel.get(), Qt::LeftButton, {}, centreOf(*panel, 2, 1));
        // The release point is far outside the widget, yet the click goes to the cell taken at
        // press time, and that cell is drawn raised again.
        QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, QPoint(1500, -40));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first(), QList<QVariant>({2, 1}));
        QVERIFY(!panel->isPressed(2, 1));
        QCOMPARE(bottomEdgeOnScreen(*panel, 2, 1), QColor(152, 239, 152));
    }

    void releaseWithoutAcceptedPressRaisesNothing()
    {
        auto panel = accountPanel(ButtonPanel::PressMode::Momentary);
        QSignalSpy clicks(panel.get(), &ButtonPanel::clicked);
        // A release with no accepted press before it has no cell to report, so nothing is emitted.
        QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, centreOf(*panel, 2, 1));
        QCOMPARE(clicks.size(), 0);
    }

    void typeOneKeepsTheLastClickedCellPressed()
    {
        auto panel = accountPanel(ButtonPanel::PressMode::OneAtATime);
        QSignalSpy clicks(panel.get(), &ButtonPanel::clicked);

        // OneAtATime keeps the last clicked cell pressed and raises the previous one. Clicking the
        // pressed cell again leaves it pressed and still emits a click.
        click(*panel, 1, 1);
        QVERIFY(panel->isPressed(1, 1));
        QCOMPARE(panel->pressedCell(), QPoint(1, 1));

        click(*panel, 2, 1);
        QVERIFY(!panel->isPressed(1, 1));
        QVERIFY(panel->isPressed(2, 1));

        click(*panel, 2, 1);
        QVERIFY(panel->isPressed(2, 1));
        QCOMPARE(clicks.size(), 3);
        QCOMPARE(clicks.last(), QList<QVariant>({2, 1}));
        QCOMPARE(bottomEdgeOnScreen(*panel, 2, 1), QColor(192, 255, 192));
    }

    void typeOneFirstClickRaisesNoOtherCell()
    {
        auto panel = accountPanel(ButtonPanel::PressMode::OneAtATime);
        // A cell the owner recorded as pressed is not "the pressed cell" (−1, −1).
        panel->setPressed(3, 3, true);
        click(*panel, 2, 2);
        QVERIFY(panel->isPressed(3, 3));
        QVERIFY(panel->isPressed(2, 2));
        QCOMPARE(panel->pressedCell(), QPoint(2, 2));
    }

    void typeTwoFlipsTheCellOnEveryClick()
    {
        // Toggle flips each clicked cell on its own, and other cells keep their state.
        auto panel = accountPanel(ButtonPanel::PressMode::Toggle);
        QSignalSpy clicks(panel.get(), &ButtonPanel::clicked);
        click(*panel, 1, 1);
        click(*panel, 2, 1);
        QVERIFY(panel->isPressed(1, 1));
        QVERIFY(panel->isPressed(2, 1));

        click(*panel, 1, 1);
        QVERIFY(!panel->isPressed(1, 1));
        QVERIFY(panel->isPressed(2, 1));
        QCOMPARE(clicks.size(), 3);
        // The click reports the cell that was clicked, though (2,1) was the
        // last cell drawn pressed.
        QCOMPARE(clicks.last(), QList<QVariant>({1, 1}));
    }

    void inertCellsFollowTheInertCaption_data()
    {
        QTest::addColumn<QString>("inertCaption");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<bool>("reacts");
        // A cell is inert when its caption equals the inert caption. With "***" the *** cell
        // ignores presses. With an empty inert caption the cells without a caption ignore them
        // instead.
        QTest::newRow("inert caption ***: a *** cell is inert") << QStringLiteral("***") << QPoint(1, 3) << false;
        QTest::newRow("inert caption ***: an empty cell reacts") << QStringLiteral("***") << QPoint(1, 2) << true;
        QTest::newRow("inert caption empty: an empty cell is inert") << QString() << QPoint(1, 2) << false;
        QTest::newRow("inert caption empty: a *** cell reacts") << QString() << QPoint(1, 3) << true;
        QTest::newRow("inert caption empty: a titled cell reacts") << QString() << QPoint(1, 1) << true;
    }
    void inertCellsFollowTheInertCaption()
    {
        QFETCH(QString, inertCaption);
        QFETCH(QPoint, cell);
        QFETCH(bool, reacts);
        auto panel = accountPanel(ButtonPanel::PressMode::Momentary, inertCaption);
        QSignalSpy clicks(panel.get(), &ButtonPanel::clicked);
        const QPoint at = centreOf(*panel, cell.x(), cell.y());
        QTest::mousePress(panel.get(), Qt::LeftButton, {}, at);
        QCOMPARE(panel->isPressed(cell.x(), cell.y()), reacts);
        QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks.size(), reacts ? 1 : 0);
        QCOMPARE(panel->pressedCell().x(), reacts ? cell.x() : -1);
    }

    void pressInTheStripPastTheLastCellIsIgnored_data()
    {
        QTest::addColumn<QPoint>("at");
        // Both points lie inside the widget but past the last cell: right of column 9, which ends
        // at about 1069, or below row 15, which ends at 406. Neither gives a press or a click.
        QTest::newRow("right of column 9") << QPoint(1069, 5);
        QTest::newRow("below row 15") << QPoint(5, 406);
    }
    void pressInTheStripPastTheLastCellIsIgnored()
    {
        QFETCH(QPoint, at);
        // With inertCaption "***" an empty cell would react.
        auto panel = accountPanel(ButtonPanel::PressMode::Momentary, QStringLiteral("***"));
        QSignalSpy clicks(panel.get(), &ButtonPanel::clicked);
        QTest::mousePress(panel.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks.size(), 0);
        QCOMPARE(panel->pressedCell(), QPoint(-1, -1));
    }

    void repaintShowsTheRecordedStates()
    {
        auto panel = accountPanel(ButtonPanel::PressMode::Toggle);
        // After these Toggle clicks, (1, 1) and (3, 3) are pressed and (2, 2) is raised again
        // after being clicked twice.
        click(*panel, 1, 1);
        click(*panel, 2, 2);
        click(*panel, 3, 3);
        click(*panel, 2, 2);

        RecordingSurface first(1071, 408), second(1071, 408);
        panel->drawPanel(first);
        panel->drawPanel(second);
        // Two drawPanel calls record the same items, so drawing only reads the recorded states and
        // changes none of them.
        QCOMPARE(describeAll(second), describeAll(first));

        // Each grab renders the widget again, and doing it twice checks that the states survive a
        // repaint. Pressed cells show their face colour at the bottom edge, and the raised (2, 2)
        // shows its shadow.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(bottomEdgeOnScreen(*panel, 1, 1), ButtonPanel::faceColour(1));
            QCOMPARE(bottomEdgeOnScreen(*panel, 2, 2), ButtonPanel::darkColour(2));
            QCOMPARE(bottomEdgeOnScreen(*panel, 3, 3), ButtonPanel::faceColour(4));
        }
        QVERIFY(panel->isPressed(1, 1));
        QVERIFY(!panel->isPressed(2, 2));
        QVERIFY(panel->isPressed(3, 3));
    }
};

QTEST_MAIN(TestButtonPanel)
#include "tst_buttonpanel.moc"
