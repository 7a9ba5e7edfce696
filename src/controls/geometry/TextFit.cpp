/*
 * Shrinks a text's size in whole-pixel steps until a width measure supplied by the caller says it
 * fits.
 */
#include "controls/geometry/TextFit.h"

#include <cmath>

namespace TextFit {

double pixelSize(double size, double room, const std::function<double(double)> &widthAt)
{
    if (widthAt(size) <= room)
        return size;
    for (int smaller = int(std::ceil(size)) - 1; smaller > 1; --smaller)
        if (widthAt(smaller) <= room)
            return smaller;
    return 1;
}

} // namespace TextFit
