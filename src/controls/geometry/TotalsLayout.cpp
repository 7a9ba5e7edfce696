/*
 * Places the three boxes of the totals line and their labels from the grid's first and last column
 * edges, shifted by the grid's left edge within the window.
 */
#include "controls/geometry/TotalsLayout.h"

TotalsLayout TotalsLayout::under(const GridGeometry &grid, int gridLeft, int top, int height)
{
    const int last = grid.columnCount();
    TotalsLayout layout;
    layout.debitBox = QRect(gridLeft + grid.columnLeft(1), top, grid.columnRight(1) - grid.columnLeft(1) + 1, height);
    layout.creditBox =
        QRect(gridLeft + grid.columnLeft(last), top, grid.columnRight(last) - grid.columnLeft(last) + 1, height);
    // The caption box starts on the debit box's right pixel and ends on the credit box's left
    // pixel, so the neighbouring borders overlap.
    const int captionLeft = layout.debitBox.right();
    layout.captionBox = QRect(captionLeft, top, layout.creditBox.left() - captionLeft + 1, height);
    layout.debitLabel = layout.debitBox.translated(-3, 0);
    layout.creditLabel = layout.creditBox.translated(-4, 0);
    layout.captionLabel = QRect(layout.captionBox.left(), top + 2, layout.captionBox.width(), height - 2);
    return layout;
}

int TotalsLayout::textRoom(const QRect &label, const QRect &box)
{
    // Example: a label at x 97 that is 50 wide, over a box whose left is 100, gives 147 − 102 = 45
    // pixels.
    return label.x() + label.width() - (box.left() + 2);
}
