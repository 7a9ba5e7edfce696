#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// How a window of fixed content meets a screen that may be smaller than it.
// The content keeps its size and every position in it; where the screen's
// available area cannot hold it, the window shows it inside a scrolling area
// as large as the area allows. Sizes in pixels.
namespace WindowFit {

struct Fit
{
    QSize window;          // the window's inner size (menu bar and content, no frame)
    bool horizontalScroll; // the content scrolls sideways
    bool verticalScroll;   // the content scrolls up and down
};

// content: the content's size; menuBarHeight: the menu bar above it;
// available: the screen's area for windows; frame: what the window manager
// adds around a window (title bar, borders), as width and height;
// scrollBarExtent: the thickness of a scroll bar.
Fit fit(QSize content, int menuBarHeight, QSize available, QSize frame, int scrollBarExtent);

// Where a window goes that is asked for at wanted, the top left corner of its
// frame (title bar and borders) of frameSize: moved as little as it takes to
// lie whole within available, the screen's area for windows. A frame larger
// than available keeps its top left corner in it, so that its title bar and
// its first controls stay within reach.
QPoint placeWithin(QPoint wanted, QSize frameSize, const QRect &available);

// Where a window of frameSize goes that stood at remembered (its frame's top
// left corner) in an earlier run, on today's screens (their areas for
// windows): there, as long as enough of its title bar lies on one screen to
// take it with the mouse; nothing when it would stand off every screen (a
// screen taken away, a smaller one, another arrangement).
std::optional<QPoint> rememberedPlace(QPoint remembered, QSize frameSize, const QList<QRect> &screens);
// The inner size of a window that shows pages to read (the print preview):
// the size the user left it at (remembered, when valid), or else nine tenths
// of available in each direction; never larger than available, so that a
// size remembered on a larger screen shrinks to this one.
QSize readingSize(QSize remembered, QSize available);

} // namespace WindowFit
