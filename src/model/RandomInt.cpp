#include "model/RandomInt.h"

#include <algorithm>
#include <cmath>

namespace brinvale {

int RandomInt(RandomSource& random, int Lo, int Hi) {
    const double r = random.Next();
    const double span = double(Hi) - double(Lo) + 1.0;
    const double value = std::floor(span * r + double(Lo));
    // A source that returns 1 (or a value rounding to it) must not give Hi + 1.
    if (value >= double(Hi)) return Hi;
    if (value <= double(Lo)) return Lo;
    return int(value);
}

}  // namespace brinvale
