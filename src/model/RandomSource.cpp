#include "model/RandomSource.h"

#include <chrono>

namespace brinvale {

Mt19937Random::Mt19937Random()
    : gen_(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count())) {}

double Mt19937Random::Next() {
    // 53 random bits: exactly representable, strictly below 1.
    return double(gen_() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace brinvale
