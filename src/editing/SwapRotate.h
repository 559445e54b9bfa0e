#pragma once
// Exchanging two hands, turning the deal and exchanging two suits, on the card model.
// The main window drops the double-dummy panel and rebuilds the display afterwards.

#include "model/ModBrinvale.h"

#include <array>

namespace brinvale {

// Where the cards of each frame 0..4 go. swap1 0..3: hands swap1 and swap2 (0..3) change places.
// swap1 4: clockwise (North to East ...), 5: anti-clockwise, 6: half turn; any higher value
// turns clockwise. The centre always stays.
std::array<int, 5> SwapTargets(int swap1, int swap2);

// swap(swap1, swap2) on the model: moves every card to the target of its frame and drops the
// double-dummy table (MakeableValid 0).
void SwapHands(ModBrinvale& m, int swap1, int swap2);

// SwapSuit(suit1, suit2) on the model: for each rank the two cards exchange frames (a card in the
// centre sends its partner there), and the table is dropped.
void SwapSuits(ModBrinvale& m, int suit1, int suit2);

}  // namespace brinvale
