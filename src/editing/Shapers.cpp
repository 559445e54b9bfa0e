/*
 * Turns a hand type into concrete suit limits for hand h, written to WorkSuitLimits. SetHandType
 * picks one shaper by name, and each shaper sets all four suits, so nothing of an earlier
 * attempt's shape remains. Only the pre-empt shaper looks at the other hand's lengths.
 */
#include "editing/Shapers.h"

#include "editing/Constraints.h"
#include "model/RandomInt.h"

#include <utility>

namespace brinvale {

namespace {

void SetSuit(ModBrinvale& m, int h, int s, int lo, int hi) {
    m.WorkSuitLimits[0][s][h] = lo;
    m.WorkSuitLimits[1][s][h] = hi;
}

// Yields only 0 or 1, also for an index out of range, so SetWeak2 can add it to a bound.
int OptionInForce(const ModBrinvale& m, int h) {
    const int t = m.HandTypeIndex[h];
    if (t < 0 || t > ModBrinvale::LastHandType) return 0;
    return m.HandTypeOption[t][h] == 1 ? 1 : 0;
}

}  // namespace

void SetHandType(ModBrinvale& m, RandomSource& random, int h, const SuitLengths& ChosenLengths) {
    const QString& name = m.HandTypeName[h];
    if (name == "Balanced")
        SetBalanced(m, random, h);
    else if (name == "Weak 2")
        SetWeak2(m, random, h);
    else if (name == "4-4-4-1")
        Set4441(m, random, h);
    else if (name == "Pre-empt")
        SetPreempt(m, random, h, ChosenLengths);
}

void SetBalanced(ModBrinvale& m, RandomSource& random, int h) {
    // Percentages of all hands with each balanced shape.
    std::array<double, 3> w{21.552, 15.517, 10.536};
    // The order within a shape is irrelevant, but the 5-3-3-2 must stay at index 1, which the
    // option code below relies on.
    static constexpr std::array<std::array<int, 4>, 3> shapes{{{4, 4, 3, 2}, {2, 3, 3, 5}, {4, 3, 3, 3}}};
    const int option = OptionInForce(m, h);
    // Only half of the 5-3-3-2 hands have their five cards in a minor.
    if (option == 1) w[1] /= 2;
    const int shape = WeightedRandom(random, w, 0, 2);
    std::array<int, 4> p = shapes[size_t(shape)];
    // Draws without replacement: the last unused length fills the gap. From 4, 4, 3, 2, k = 0
    // gives the first suit 4 and leaves 2, 4, 3.
    for (int i = 0; i < 4; ++i) {
        const int k = RandomInt(random, 0, 3 - i);
        SetSuit(m, h, i, p[size_t(k)], p[size_t(k)]);
        p[size_t(k)] = p[size_t(3 - i)];
    }
    if (option == 1 && shape == 1) {
        for (int s : {Spades, Hearts}) {
            if (m.WorkSuitLimits[0][s][h] != 5) continue;
            // Both bounds move together, so the lengths stay fixed and still total 13; a major
            // with 5 trades with the suit two places on.
            for (int bound = 0; bound < 2; ++bound)
                std::swap(m.WorkSuitLimits[bound][s][h], m.WorkSuitLimits[bound][s + 2][h]);
            break;
        }
    }
}

void Set4441(ModBrinvale& m, RandomSource& random, int h) {
    const int k = RandomInt(random, 0, 3);
    for (int s = 0; s < 4; ++s) SetSuit(m, h, s, s == k ? 1 : 4, s == k ? 1 : 4);
}

void SetWeak2(ModBrinvale& m, RandomSource& random, int h) {
    const int k = RandomInt(random, 0, OptionInForce(m, h) + 1);
    // The free suits' 0 to 13 is narrowed later by ChooseLengths, here to 7 at most.
    for (int s = 0; s < 4; ++s) SetSuit(m, h, s, s == k ? 6 : 0, s == k ? 6 : 13);
}

void SetPreempt(ModBrinvale& m, RandomSource& random, int h, const SuitLengths& ChosenLengths) {
    // Two suits above six cannot fit in 13 cards, so the first one found is the only one.
    int excluded = -1;
    for (int s = 0; s < 4 && excluded < 0; ++s)
        if (ChosenLengths[size_t(s)] > 6) excluded = s;
    // One draw over the allowed suits: drawing again until the excluded suit is missed gives the
    // same odds, but never ends with a source that keeps returning that suit.
    int k = 0;
    if (excluded < 0) {
        k = RandomInt(random, 0, 3);
    } else {
        k = RandomInt(random, 0, 2);
        // Skips the excluded suit: with 1 excluded, draws 0, 1, 2 become suits 0, 2, 3.
        if (k >= excluded) ++k;
    }
    const int len = WeightedRandom(random, m.SuitLengthDistribution, 7, 13);
    for (int s = 0; s < 4; ++s) SetSuit(m, h, s, s == k ? len : 0, s == k ? len : 13);
}

}  // namespace brinvale
