#pragma once
// The one pseudo-random source, seeded once; numbers in [0, 1). Injectable and seedable in tests.

#include <cstdint>
#include <random>

namespace brinvale {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double Next() = 0;  // in [0, 1)
};

class Mt19937Random : public RandomSource {
public:
    Mt19937Random();  // seeded from the clock
    explicit Mt19937Random(std::uint64_t seed) : gen_(seed) {}
    double Next() override;

private:
    std::mt19937_64 gen_;
};

}  // namespace brinvale
