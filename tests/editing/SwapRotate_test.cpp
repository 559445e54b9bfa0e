/*
 * Checks hand swaps, table turns and suit swaps by comparing each card's Frame before and after.
 * The mapping from old frame to new is tested alone first, then applied to whole deals, with some
 * cards in the centre to show that they belong to no hand. Each deal starts with MakeableValid at
 * 1 and must end at 0, so a swap has to drop the old makeable table.
 */
#include "editing/SwapRotate.h"

#include <gtest/gtest.h>

using namespace brinvale;

namespace {

using Frames = std::array<int, 52>;

Frames FramesOf(const ModBrinvale& m) {
    Frames f{};
    for (int c = 0; c < 52; ++c) f[c] = m.Cards[c].Frame;
    return f;
}

// A mixed deal: card c to seat c mod 4, except four cards left in the centre.
ModBrinvale MixedDeal() {
    ModBrinvale m;
    for (int c = 0; c < 52; ++c) m.Cards[c].Frame = c % 4;
    // These would have gone to seats 1, 2, 3 and 0, so each hand is left with 12 cards.
    for (int c : {5, 18, 31, 44}) m.Cards[c].Frame = CentreFrame;
    m.MakeableValid = 1;
    return m;
}

}  // namespace

TEST(SwapTargets, HandsAndTurns) {
    // expected[i] is the frame that cards in frame i move to; index 4, the centre, maps to itself.
    struct Case { int swap1, swap2; std::array<int, 5> expected; };
    const Case cases[] = {
        {0, 1, {1, 0, 2, 3, 4}}, {3, 1, {0, 3, 2, 1, 4}}, {2, 2, {0, 1, 2, 3, 4}},
        {4, 0, {1, 2, 3, 0, 4}},  // clockwise: North to East ...
        {5, 0, {3, 0, 1, 2, 4}},  // anti-clockwise
        {6, 0, {2, 3, 0, 1, 4}},  // half turn
        {7, 0, {1, 2, 3, 0, 4}},  // any higher value turns clockwise
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwapTargets(c.swap1, c.swap2), c.expected) << c.swap1 << "," << c.swap2;
}

TEST(SwapHands, TurnsUndoEachOtherAndLeaveTheCentre) {
    const ModBrinvale start = MixedDeal();
    struct Case { const char* name; std::vector<int> turns; };
    const Case cases[] = {{"clockwise, anti-clockwise", {4, 5}},
                          {"half turn twice", {6, 6}},
                          {"four quarter turns", {4, 4, 4, 4}}};
    for (const auto& c : cases) {
        ModBrinvale m = start;
        for (int t : c.turns) SwapHands(m, t, 0);
        EXPECT_EQ(FramesOf(m), FramesOf(start)) << c.name;
        EXPECT_EQ(m.MakeableValid, 0) << c.name;
    }
    // The round trips above would also hold if no card moved, so a single turn is checked card by
    // card: seat 3 goes to (3 + 1) % 4 = 0.
    ModBrinvale m = start;
    SwapHands(m, 4, 0);
    for (int c = 0; c < 52; ++c) {
        const int was = start.Cards[c].Frame;
        EXPECT_EQ(m.Cards[c].Frame, was == CentreFrame ? CentreFrame : (was + 1) % 4) << c;
    }
}

TEST(SwapHands, OnlyTheTwoHandsChange) {
    const ModBrinvale start = MixedDeal();
    ModBrinvale m = start;
    SwapHands(m, North, East);
    for (int c = 0; c < 52; ++c) {
        const int was = start.Cards[c].Frame;
        const int expected = was == North ? East : was == East ? North : was;
        EXPECT_EQ(m.Cards[c].Frame, expected) << c;
    }
    EXPECT_EQ(m.MakeableValid, 0);
}

TEST(SwapSuits, LengthsFollowTheSuitsAndAVoidCarriesOver) {
    ModBrinvale m;
    // West: spades A..9 (6 cards), no hearts; North the other spades and the hearts A..6;
    // heart 5 in the centre; the rest by suit to East/South.
    for (int c = 0; c < 52; ++c) {
        const int s = CardSuit(c), r = CardRank(c);
        // Later lines override this default, so their order matters. Rank 0 is the ace, which
        // makes rank 5 the nine and rank 9 the five.
        int f = s == Diamonds ? East : s == Clubs ? South : North;
        if (s == Spades && r <= 5) f = West;
        if (s == Hearts && r == 9) f = CentreFrame;
        if (s == Hearts && r > 9) f = East;
        m.Cards[c].Frame = f;
    }
    const Frames before = FramesOf(m);
    m.MakeableValid = 1;
    SwapSuits(m, Spades, Hearts);
    for (int r = 0; r < 13; ++r) {
        EXPECT_EQ(m.Cards[CardNumber(Hearts, r)].Frame, before[CardNumber(Spades, r)]) << r;
        EXPECT_EQ(m.Cards[CardNumber(Spades, r)].Frame, before[CardNumber(Hearts, r)]) << r;
    }
    // West held no hearts before, so West must now be void in spades.
    for (int r = 0; r < 13; ++r) EXPECT_NE(m.Cards[CardNumber(Spades, r)].Frame, West) << r;
    EXPECT_EQ(m.Cards[CardNumber(Spades, 9)].Frame, CentreFrame);  // partner of the centre card
    EXPECT_EQ(m.Cards[CardNumber(Hearts, 9)].Frame, North);
    for (int c = CardNumber(Diamonds, 0); c < 52; ++c) EXPECT_EQ(m.Cards[c].Frame, before[c]);
    EXPECT_EQ(m.MakeableValid, 0);

    // Swapping again with the suits named in the other order must restore every card.
    SwapSuits(m, Hearts, Spades);
    EXPECT_EQ(FramesOf(m), before);
}
