/*
 * Drives RandomInt with scripted fractions to pin its formula and bounds, then with a seeded
 * generator to see it cover a small range.
 */
#include "model/RandomInt.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace brinvale;

namespace {
const double JustBelowOne = std::nextafter(1.0, 0.0);
const double FloatJustBelowOne = double(std::nextafter(1.0f, 0.0f));
}  // namespace

TEST(RandomInt, FormulaAndBounds) {
    struct Case { int lo, hi; double r; int expected; };
    // The result is the whole part of (hi - lo + 1) * r + lo, capped at hi: 1..6 with 0.5 gives 6
    // * 0.5 + 1 = 4, and 3..9 with 1.0 gives 10, cut to 9.
    const Case cases[] = {
        {0, 0, 0.0, 0},            {0, 0, JustBelowOne, 0},
        {51, 51, 0.7, 51},         {1, 6, 0.0, 1},
        {1, 6, 0.5, 4},            {1, 6, 5.0 / 6.0, 6},
        {1, 6, JustBelowOne, 6},   {0, 51, JustBelowOne, 51},
        // Where single precision rounds (Hi - Lo + 1) * r + Lo up to Hi + 1.
        {0, 51, FloatJustBelowOne, 51},
        {16777000, 16777215, FloatJustBelowOne, 16777215},
        {0, 99999999, JustBelowOne, 99999999},
        // A source that misbehaves and returns 1 still stays within the range.
        {3, 9, 1.0, 9},
    };
    for (const auto& c : cases) {
        test::ScriptedRandom random({c.r});
        EXPECT_EQ(RandomInt(random, c.lo, c.hi), c.expected) << c.lo << ".." << c.hi << " r=" << c.r;
    }
}

TEST(RandomInt, ClockSeededSourceCoversADieAndNothingElse) {
    Mt19937Random random(12345);
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        const int v = RandomInt(random, 1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    // With both bounds asserted above, six distinct values can only be 1 to 6.
    EXPECT_EQ(seen.size(), 6u);
}
