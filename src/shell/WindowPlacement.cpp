/*
 * Cuts the frame to the available size first, so that the clamps that follow never get an upper
 * bound below their lower one.
 */
#include "shell/WindowPlacement.h"

#include <algorithm>

namespace brinvale {

QRect PlaceInside(const QRect& frame, const QRect& available) {
    if (available.isEmpty()) return frame;
    QRect r(frame.topLeft(), frame.size().boundedTo(available.size()));
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() + 1 - r.height()));
    return r;
}

}  // namespace brinvale
