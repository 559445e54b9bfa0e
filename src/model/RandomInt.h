#pragma once
// Uniform whole numbers for the random fill, the generator and its hand-type shapers.

#include "model/RandomSource.h"

namespace brinvale {

// A random whole number from Lo to Hi inclusive (Lo not above Hi): floor((Hi - Lo + 1) * r + Lo)
// for the next r of the source. Computed in double and kept within [Lo, Hi], so a draw just
// below 1 can never round up to Hi + 1 (as it could with single-precision arithmetic).
int RandomInt(RandomSource& random, int Lo, int Hi);

}  // namespace brinvale
