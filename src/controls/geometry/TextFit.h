#pragma once

#include <functional>

// Choosing a font size at which a text stays within the room it has. Sizes
// and widths in pixels.
namespace TextFit {

// size itself when the text is at most room wide at that size, otherwise the
// largest whole size below it at which it is; 1 when none is. widthAt gives
// the text's width at a size.
double pixelSize(double size, double room, const std::function<double(double size)> &widthAt);

} // namespace TextFit
