#include "controls/geometry/WindowFit.h"

#include <algorithm>

namespace WindowFit {

Fit fit(QSize content, int menuBarHeight, QSize available, QSize frame, int scrollBarExtent)
{
    const int roomWidth = std::max(1, available.width() - frame.width());
    const int roomHeight = std::max(1, available.height() - frame.height() - menuBarHeight);
    // A scroll bar on one side takes room from the other, which may then
    // need one too.
    bool vertical = content.height() > roomHeight;
    bool horizontal = content.width() + (vertical ? scrollBarExtent : 0) > roomWidth;
    if (horizontal && !vertical)
        vertical = content.height() + scrollBarExtent > roomHeight;
    const int width = std::min(roomWidth, content.width() + (vertical ? scrollBarExtent : 0));
    const int height = std::min(roomHeight, content.height() + (horizontal ? scrollBarExtent : 0));
    return {QSize(width, height + menuBarHeight), horizontal, vertical};
}

QPoint placeWithin(QPoint wanted, QSize frameSize, const QRect &available)
{
    const int x = std::max(available.left(), std::min(wanted.x(), available.left() + available.width() - frameSize.width()));
    const int y = std::max(available.top(), std::min(wanted.y(), available.top() + available.height() - frameSize.height()));
    return {x, y};
}

std::optional<QPoint> rememberedPlace(QPoint remembered, QSize frameSize, const QList<QRect> &screens)
{
    // The title bar's height in a typical frame, and how much of it must
    // show: the width of a title and the height of a mouse's grip.
    constexpr int kTitleBarHeight = 24;
    constexpr QSize kGrip(100, 16);
    const QRect titleBar(remembered, QSize(frameSize.width(), kTitleBarHeight));
    for (const QRect &screen : screens) {
        const QRect shown = titleBar.intersected(screen);
        if (shown.width() >= std::min(kGrip.width(), frameSize.width()) && shown.height() >= kGrip.height())
            return remembered;
    }
    return std::nullopt;
}

QSize readingSize(QSize remembered, QSize available)
{
    const QSize wanted = remembered.isValid() && !remembered.isEmpty()
                             ? remembered
                             : QSize(available.width() * 9 / 10, available.height() * 9 / 10);
    return wanted.boundedTo(available).expandedTo(QSize(1, 1));
}

} // namespace WindowFit
