#pragma once
// Where a window opens: wholly inside the screen's available area, moved in from the place it
// was given only as far as that needs.

#include <QMargins>
#include <QRect>

namespace brinvale {

// The window's outer rectangle (title bar and borders included) moved into `available`; one
// larger than the area is cut to it, keeping its top left corner in the area.
QRect PlaceInside(const QRect& frame, const QRect& available);

}  // namespace brinvale
