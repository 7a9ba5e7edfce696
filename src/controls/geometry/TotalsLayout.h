#pragma once

#include "controls/geometry/GridGeometry.h"

#include <QRect>

// The totals line under the slip grid, in pixels of the window's content: the
// debit total's box under the grid's first column, the credit total's under
// its last, the caption box "合　　　　計" between them. Each box is one
// pixel wider than its column, so that neighbouring boxes share a border and
// the totals stand right under the amounts they add up, whatever the font
// makes a column unit. The labels that show the totals sit a few pixels left
// of their boxes, so that the digits end as the amounts above them do.
struct TotalsLayout
{
    QRect debitBox;
    QRect captionBox;
    QRect creditBox;
    QRect debitLabel;
    QRect captionLabel;
    QRect creditLabel;

    // The line of height pixels at top, under grid, whose left edge lies at
    // gridLeft; the debit column is column 1, the credit column the last.
    static TotalsLayout under(const GridGeometry &grid, int gridLeft, int top, int height);

    // The width in pixels a total may take when it ends at label's right end:
    // up to a pixel clear of the left border of its box, so that the digits
    // never run over the border however long the total.
    static int textRoom(const QRect &label, const QRect &box);
};
