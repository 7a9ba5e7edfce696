#pragma once

#include <QPoint>
#include <QString>

class Surface;

// Text placements for printing that need no page offset: the caller gives
// final surface coordinates (points on the page). Each draws in the surface's
// current font; y is always the baseline. Positions are computed in real
// numbers and truncated toward zero.
namespace PrintText {

// Truncation toward zero, saturated at the limits of int.
int trunc(double value);

// Left end and baseline of text centred in the box x1..x2, y1..y2:
// x = x1 + trunc((x2 − x1 − tw) / 2), y = y2 − trunc((y2 − y1 − hw) / 2), where
// tw is the truncated width of text and hw, standing in for the height of the
// characters, the truncated width of its first two MacJapanese bytes (one
// full-width character or two half-width ones).
QPoint centredOrigin(const Surface &surface, const QString &text, int x1, int x2, int y1, int y2);

// Spreads text over width points from x. One character is centred in the
// width; two or more are set at equal steps so that the first starts at x and
// the last ends at x + width. An empty text draws nothing.
void drawSpread(Surface &surface, const QString &text, int x, int y, int width);

// Sets text right-aligned in digit cells that end at x: a cell is the width
// of one digit (half the width of "00", truncated) and every MacJapanese byte
// takes one cell, so the text's last cell ends at x − one cell.
void drawInDigitCells(Surface &surface, const QString &text, int x, int y);

} // namespace PrintText
