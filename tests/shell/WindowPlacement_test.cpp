/*
 * Checks with a table of frames that a window is moved, and cut where it is too large, to fit the
 * screen's available area.
 */
#include "shell/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace brinvale;

namespace {

// A 1000-line screen with a 27-pixel panel at the top.
const QRect Available(0, 27, 1280, 973);

TEST(PlaceInside, MovesInOnlyAsFarAsNeeded) {
    struct Case {
        const char* what;
        QRect frame;
        QRect placed;
    };
    // QRect takes left, top, width and height, so the area ends at 0 + 1280 = 1280 and at 27 + 973
    // = 1000. The third case therefore gets top 1000 - 485 = 515, and the fourth gets left 1280 -
    // 300 = 980.
    const Case cases[] = {
        {"inside: stays", {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"touching every edge: stays", Available, Available},
        {"below the bottom edge: up to it", {900, 612, 300, 485}, {900, 515, 300, 485}},
        {"past the right edge: left to it", {1200, 100, 300, 200}, {980, 100, 300, 200}},
        {"over the top panel: down to it", {100, 0, 300, 200}, {100, 27, 300, 200}},
        {"left of the screen: right to it", {-50, 100, 300, 200}, {0, 100, 300, 200}},
        {"past the corner: in both ways", {1200, 900, 300, 200}, {980, 800, 300, 200}},
        {"taller than the area: cut, top on the area", {10, 500, 300, 1200}, {10, 27, 300, 973}},
        {"wider than the area: cut", {10, 40, 2000, 200}, {0, 40, 1280, 200}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceInside(c.frame, Available), c.placed) << c.what;
}

TEST(PlaceInside, NoScreenAreaLeavesTheWindowAlone) {
    EXPECT_EQ(PlaceInside({900, 612, 300, 485}, QRect()), QRect(900, 612, 300, 485));
}

}  // namespace
