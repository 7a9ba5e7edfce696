/*
 * Checks WindowFit's geometry for sizing and placing windows on screens. fit sizes the main window
 * from its content, the menu bar height, the available area, the frame and the scroll bar
 * thickness, and reports which scroll bars are needed. placeWithin moves a window of a given size
 * so it lies in an area. rememberedPlace accepts a saved position only while the window's title
 * bar still reaches a screen. readingSize picks a page window's size from a remembered size or
 * from the screen.
 */
#include "controls/geometry/WindowFit.h"

#include <QtTest>

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void windowIsPlacedWhole_data();
    void windowIsPlacedWhole();
    void rememberedPlaceIsTakenWhileItsTitleBarIsOnAScreen_data();
    void rememberedPlaceIsTakenWhileItsTitleBarIsOnAScreen();
    void pagesAreShownLargeWithinTheScreen_data();
    void pagesAreShownLargeWithinTheScreen();
};

void TestWindowFit::windowFitsTheScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    // Content 1114 × 930 under a 22-pixel menu bar, a frame of 10 × 40 and
    // scroll bars 16 pixels thick.
    QTest::newRow("1920 × 1050: all of it, no scroll bar") << QSize(1920, 1050) << QSize(1114, 952) << false << false;
    QTest::newRow("1280 × 1024: all of it") << QSize(1280, 1024) << QSize(1114, 952) << false << false;
    // Showing everything needs the content plus the frame: 1114 + 10 = 1124 wide and 930 + 22 + 40
    // = 992 high. The window size leaves out the frame, so it is 1114 × 952.
    QTest::newRow("exactly enough") << QSize(1124, 992) << QSize(1114, 952) << false << false;
    // At 991 high the window gets 951 and needs a vertical bar. That bar's 16 pixels make 1114 +
    // 16 = 1130, which is too wide for 1124 − 10, so a horizontal bar is needed too.
    QTest::newRow("one pixel short in height, no room for the bar: both ways")
        << QSize(1124, 991) << QSize(1114, 951) << true << true;
    // A height of 738 − 40 = 698 is short, so a vertical bar is added and the width grows to 1114
    // + 16 = 1130, which still fits within 1366 − 10.
    QTest::newRow("1366 × 738 laptop: up and down") << QSize(1366, 738) << QSize(1130, 698) << false << true;
    QTest::newRow("1024 × 738: both ways") << QSize(1024, 738) << QSize(1014, 698) << true << true;
    // A width of 1000 − 10 = 990 needs a horizontal bar. Its 16 pixels push the height to 952 + 16
    // = 968, past 992 − 40 = 952, so a vertical bar follows. At 1100 high the 968 fits.
    QTest::newRow("narrow but tall: sideways, then up and down for the bar")
        << QSize(1000, 992) << QSize(990, 952) << true << true;
    QTest::newRow("narrow, tall enough for the bar too") << QSize(1000, 1100) << QSize(990, 968) << true << false;
}

void TestWindowFit::windowFitsTheScreen()
{
    QFETCH(QSize, available);
    QFETCH(QSize, window);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    const WindowFit::Fit fit = WindowFit::fit(QSize(1114, 930), 22, available, QSize(10, 40), 16);

    QCOMPARE(fit.window, window);
    QCOMPARE(fit.horizontalScroll, horizontal);
    QCOMPARE(fit.verticalScroll, vertical);
}

void TestWindowFit::windowIsPlacedWhole_data()
{
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");
    // The calendar, 512 × 396, in a frame of 10 × 40: 522 × 436.
    QTest::newRow("room enough: where it was asked for")
        << QPoint(227, 90) << QRect(0, 0, 1920, 1200) << QPoint(227, 90);
    // Each axis is clamped on its own. The framed calendar is 522 × 436, so on a 640 × 480 area x
    // becomes 640 − 522 = 118, and y becomes 480 − 436 = 44 because 90 + 436 also overflows.
    QTest::newRow("past the right edge of a 640 screen: moved left")
        << QPoint(606, 90) << QRect(0, 0, 640, 480) << QPoint(118, 44);
    QTest::newRow("past the bottom: moved up") << QPoint(100, 700) << QRect(0, 0, 1024, 768) << QPoint(100, 332);
    QTest::newRow("left of and above the area: moved in")
        << QPoint(-50, -20) << QRect(0, 24, 1024, 744) << QPoint(0, 24);
    // The clamp uses the area's own origin, so on the second screen the rightmost x is 1920 + 1280
    // − 522 = 2678.
    QTest::newRow("a second screen to the right: kept on it")
        << QPoint(2900, 100) << QRect(1920, 0, 1280, 1024) << QPoint(2678, 100);
    // When the window is larger than the area, its top-left corner is put at the area's origin
    // rather than pushed off its left or top.
    QTest::newRow("larger than the area: its top left corner in it")
        << QPoint(300, 300) << QRect(0, 0, 500, 400) << QPoint(0, 0);
}

void TestWindowFit::windowIsPlacedWhole()
{
    QFETCH(QPoint, wanted);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);

    QCOMPARE(WindowFit::placeWithin(wanted, QSize(522, 436), available), placed);
}

void TestWindowFit::rememberedPlaceIsTakenWhileItsTitleBarIsOnAScreen_data()
{
    QTest::addColumn<QPoint>("remembered");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<bool>("taken");
    const QRect one(0, 0, 1920, 1200);
    const QList<QRect> two{one, QRect(1920, 0, 1280, 1024)};
    // The window is 1124 × 970. The cases only settle whether the remembered point is kept, not
    // where the window would be moved otherwise.
    QTest::newRow("on the screen") << QPoint(200, 100) << QList<QRect>{one} << true;
    QTest::newRow("on the second screen") << QPoint(2200, 100) << two << true;
    QTest::newRow("the second screen taken away") << QPoint(2200, 100) << QList<QRect>{one} << false;
    // With x = 1800 there are 120 pixels of the window left on the 1920-wide screen, which is
    // enough to keep the place. With x = 1900 only 20 are left, and the place is refused.
    QTest::newRow("mostly past the right edge, a grip's width left")
        << QPoint(1800, 100) << QList<QRect>{one} << true;
    QTest::newRow("past the right edge but a few pixels") << QPoint(1900, 100) << QList<QRect>{one} << false;
    // A negative y puts the title bar above the screen, and y = 900 lies past the bottom of a
    // 768-high screen. Both places are refused.
    QTest::newRow("its title bar above the top") << QPoint(200, -30) << QList<QRect>{one} << false;
    QTest::newRow("below the bottom of a smaller screen")
        << QPoint(200, 900) << QList<QRect>{QRect(0, 0, 1366, 768)} << false;
    // With an empty screen list nothing can hold the title bar, so no place is returned.
    QTest::newRow("no screen at all") << QPoint(0, 0) << QList<QRect>{} << false;
}

void TestWindowFit::rememberedPlaceIsTakenWhileItsTitleBarIsOnAScreen()
{
    QFETCH(QPoint, remembered);
    QFETCH(QList<QRect>, screens);
    QFETCH(bool, taken);

    // When a place is returned it must be the remembered point unchanged, not one moved onto a
    // screen.
    const std::optional<QPoint> place = WindowFit::rememberedPlace(remembered, QSize(1124, 970), screens);
    QCOMPARE(place.has_value(), taken);
    if (taken)
        QCOMPARE(*place, remembered);
}

void TestWindowFit::pagesAreShownLargeWithinTheScreen_data()
{
    QTest::addColumn<QSize>("remembered");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("size");
    // With nothing remembered the size is nine tenths of the available area, truncated, so 1024 ×
    // 0.9 = 921.6 becomes 921.
    QTest::newRow("nothing remembered: nine tenths of 1920 × 1050")
        << QSize() << QSize(1920, 1050) << QSize(1728, 945);
    QTest::newRow("nothing remembered: nine tenths of 1280 × 1024")
        << QSize() << QSize(1280, 1024) << QSize(1152, 921);
    // QSize(0, 0) counts the same as an invalid QSize(), giving 900 × 720 from 1000 × 800.
    QTest::newRow("an empty size counts as nothing remembered") << QSize(0, 0) << QSize(1000, 800) << QSize(900, 720);
    QTest::newRow("the size the user left it at") << QSize(700, 600) << QSize(1920, 1050) << QSize(700, 600);
    // A remembered size is clamped to the available area one axis at a time, without keeping its
    // proportions, so 1500 × 500 becomes 1366 × 500.
    QTest::newRow("remembered on a larger screen: shrunk to this one")
        << QSize(1800, 1100) << QSize(1366, 738) << QSize(1366, 738);
    QTest::newRow("wider than this screen only: only the width shrinks")
        << QSize(1500, 500) << QSize(1366, 738) << QSize(1366, 500);
}

void TestWindowFit::pagesAreShownLargeWithinTheScreen()
{
    QFETCH(QSize, remembered);
    QFETCH(QSize, available);
    QFETCH(QSize, size);
    QCOMPARE(WindowFit::readingSize(remembered, available), size);
}

QTEST_GUILESS_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
