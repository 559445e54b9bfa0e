/*
 * Rewrites card frames, through a frame-to-frame map for hands and rank by rank for suits, and
 * marks the double-dummy table invalid because it described the old deal.
 */
#include "editing/SwapRotate.h"

namespace brinvale {

std::array<int, 5> SwapTargets(int swap1, int swap2) {
    std::array<int, 5> target{0, 1, 2, 3, CentreFrame};
    if (swap1 <= 3) {
        if (swap1 >= 0 && swap2 >= 0 && swap2 <= 3) {
            target[swap1] = swap2;
            target[swap2] = swap1;
        }
        return target;
    }
    const int step = swap1 == 4 ? 1 : swap1 == 5 ? -1 : swap1 == 6 ? 2 : 1;
    // Adding 4 keeps the sum from going negative: hand 0 with step -1 goes to 3.
    for (int i = 0; i < 4; ++i) target[i] = (i + 4 + step) % 4;
    return target;
}

void SwapHands(ModBrinvale& m, int swap1, int swap2) {
    const auto target = SwapTargets(swap1, swap2);
    for (auto& place : m.Cards) place.Frame = target[place.Frame];
    m.MakeableValid = 0;
}

void SwapSuits(ModBrinvale& m, int suit1, int suit2) {
    // Frames are copied first, so the second assignment does not read one already overwritten.
    std::array<int, 52> was{};
    for (int card = 0; card < 52; ++card) was[card] = m.Cards[card].Frame;
    for (int rank = 0; rank < 13; ++rank) {
        const int a = CardNumber(suit1, rank);
        const int b = CardNumber(suit2, rank);
        m.Cards[a].Frame = was[b];
        m.Cards[b].Frame = was[a];
    }
    m.MakeableValid = 0;
}

}  // namespace brinvale
