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

QSize readingSize(QSize remembered, QSize available)
{
    const QSize wanted = remembered.isValid() && !remembered.isEmpty()
                             ? remembered
                             : QSize(available.width() * 9 / 10, available.height() * 9 / 10);
    return wanted.boundedTo(available).expandedTo(QSize(1, 1));
}

} // namespace WindowFit
