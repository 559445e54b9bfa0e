#pragma once
// Hand-type shapers: each draws one concrete shape for a hand constrained by hand type and
// writes it into that hand's WorkSuitLimits as a minimum and a maximum per suit. The generator
// then deals the hand as if the user had typed those lengths.

#include "model/ModBrinvale.h"

#include <array>

namespace brinvale {

class RandomSource;

// Suit lengths of the other constrained hand, as the pre-empt shaper sees them (all 0: none).
using SuitLengths = std::array<int, 4>;

// Runs the shaper of HandTypeName(h) (exact, case-sensitive match); an unknown name leaves the
// hand's entries as they were.
void SetHandType(ModBrinvale& m, RandomSource& random, int h, const SuitLengths& ChosenLengths);

// 4-4-3-2, 5-3-3-2 or 4-3-3-3 by their frequency, the lengths over the suits in random order;
// with option 1 the five-card suit of a 5-3-3-2 is a minor.
void SetBalanced(ModBrinvale& m, RandomSource& random, int h);
// Three four-card suits and a singleton, the singleton suit uniformly random.
void Set4441(ModBrinvale& m, RandomSource& random, int h);
// Exactly six cards in spades or hearts (option 1: or diamonds); the other suits free.
void SetWeak2(ModBrinvale& m, RandomSource& random, int h);
// One suit of 7 to 13 cards by its frequency, never the suit in which the other hand holds more
// than six; the other suits free.
void SetPreempt(ModBrinvale& m, RandomSource& random, int h, const SuitLengths& ChosenLengths);

}  // namespace brinvale
