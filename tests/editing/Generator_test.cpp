// The deal generator and what it stands on: the weighted draw, the hand-type shapers, the
// checks of the Generate button, and whole deals over many seeds.
#include "editing/Constraints.h"
#include "editing/Generator.h"
#include "editing/Shapers.h"
#include "model/ModBrinvale.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <set>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// ---------------------------------------------------------------- weighted draw

struct DrawCase {
    const char* name;
    std::vector<double> weights;
    // Both ends of the range are included.
    int lo, hi;
    // The one value the scripted source returns, as a fraction of the total weight.
    double r;
    int expected;
    // How many values the function should take from the source; 0 means it decided without
    // drawing.
    size_t draws;
};

// The draw is scaled by the total weight of the range and compared with the running totals. For
// weights 1, 1, 2 the totals are 1, 2, 4: a draw of 0.25 gives 1.0, which the first total still
// covers, while 0.26 gives 1.04 and moves on to position 1. In the sub-range case only 1 and 1
// count, so 0.6 becomes 1.2 and picks position 2.
TEST(WeightedRandom, PicksTheFirstRunningTotalAtOrAboveTheDraw) {
    const std::vector<DrawCase> cases = {
        {"start of range", {1, 1, 2}, 0, 2, 0.0, 0, 1},
        {"exactly on a total stays below", {1, 1, 2}, 0, 2, 0.25, 0, 1},
        {"just past a total moves on", {1, 1, 2}, 0, 2, 0.26, 1, 1},
        {"heavy last weight", {1, 1, 2}, 0, 2, 0.99, 2, 1},
        {"single value draws nothing", {1, 1, 1, 1, 1, 1}, 5, 5, 0.7, 5, 0},
        {"all weights zero give Lo", {0, 0, 0}, 0, 2, 0.7, 0, 1},
        {"zero weight skipped", {1, 0, 1}, 0, 2, 0.51, 2, 1},
        {"sub-range ignores weights outside it", {100, 1, 1, 100}, 1, 2, 0.6, 2, 1},
        {"positions past the list weigh nothing", {1, 1}, 0, 5, 0.99, 1, 1},
    };
    for (const auto& c : cases) {
        ScriptedRandom random({c.r});
        EXPECT_EQ(WeightedRandom(random, c.weights, c.lo, c.hi), c.expected) << c.name;
        // Checking the draws used matters as well: one draw more or less would shift the results
        // of whatever uses the same source next.
        EXPECT_EQ(random.pos, c.draws) << c.name;
    }
}

// Weights 1, 0, 3 should give position 2 three quarters of the time and position 1 not once. Over
// 40000 draws the standard error is about 0.002, so a tolerance of 0.01 is wide, and the fixed
// seed makes the run repeatable.
TEST(WeightedRandom, FollowsTheWeightsOverManyDraws) {
    Mt19937Random random(7);
    const std::vector<double> w = {1, 0, 3};
    std::array<int, 3> seen{};
    const int n = 40000;
    for (int i = 0; i < n; ++i) ++seen[size_t(WeightedRandom(random, w, 0, 2))];
    EXPECT_EQ(seen[1], 0);
    EXPECT_NEAR(double(seen[2]) / n, 0.75, 0.01);
}

// The table is in percent, and its sum may differ from 100 only by rounding. The two Combinations
// checks are the edges: taking everything or nothing can be done in one way.
TEST(ProbabilityTables, HighCardPointTableAddsUpToOneHundred) {
    ModBrinvale m;
    EXPECT_NEAR(std::accumulate(m.HcpDistribution.begin(), m.HcpDistribution.end(), 0.0), 100.0,
                1e-9);
    EXPECT_DOUBLE_EQ(Combinations(13, 13), 1);
    EXPECT_DOUBLE_EQ(Combinations(39, 0), 1);
}

// ---------------------------------------------------------------- shapers

using Shape = std::array<std::array<int, 4>, 2>;  // [min/max][suit]

// Picks hand h out of the working limits, whose order is bound, suit, hand, so that a test can
// compare minima with maxima as whole arrays.
Shape WorkShape(const ModBrinvale& m, int h) {
    Shape s{};
    for (int b = 0; b < 2; ++b)
        for (int suit = 0; suit < 4; ++suit) s[size_t(b)][size_t(suit)] = m.WorkSuitLimits[b][suit][h];
    return s;
}

// Runs the shaper of `type` with `option` for hand h over many seeds.
void ForManySeeds(const QString& type, int option, int h, const SuitLengths& other,
                  const std::function<void(const Shape&)>& check, int seeds = 400) {
    // One model serves all the seeds, so a shaper must also overwrite what the previous seed left
    // in the limits.
    ModBrinvale m;
    m.HandTypeName[h] = type;
    // The type has to be one of HandTypeNames: the position found is used as an index on the next
    // line, and an unknown name would give a position past the end.
    m.HandTypeIndex[h] = int(std::find(m.HandTypeNames.begin(), m.HandTypeNames.end(), type) -
                             m.HandTypeNames.begin());
    m.HandTypeOption[m.HandTypeIndex[h]][h] = option;
    for (int seed = 1; seed <= seeds; ++seed) {
        // A fresh source for each seed makes a failing shape repeatable from its seed alone.
        Mt19937Random random(seed);
        SetHandType(m, random, h, other);
        check(WorkShape(m, h));
    }
}

// Takes the maxima and forgets which suit each belongs to, so 4-4-3-2 compares equal in any order
// of suits. They are the real lengths only where minimum and maximum agree.
std::multiset<int> Lengths(const Shape& s) { return {s[1].begin(), s[1].end()}; }

TEST(Shapers, BalancedGivesABalancedShapeWithFixedLengths) {
    const std::set<std::multiset<int>> balanced = {{4, 4, 3, 2}, {5, 3, 3, 2}, {4, 3, 3, 3}};
    for (int option : {0, 1}) {
        // Collects over the seeds which suits ever held five cards; one shape alone could not tell
        // the two options apart.
        std::array<bool, 4> fiveIn{};
        ForManySeeds("Balanced", option, 1, {}, [&](const Shape& s) {
            // Equal minima and maxima mean that the shaper fixed each length instead of leaving a
            // range.
            EXPECT_EQ(s[0], s[1]);
            EXPECT_TRUE(balanced.count(Lengths(s)));
            for (int suit = 0; suit < 4; ++suit)
                if (s[1][size_t(suit)] == 5) fiveIn[size_t(suit)] = true;
        });
        // "Allow a 5-card major": any suit can be the five; "Exclude": only the minors.
        EXPECT_EQ(fiveIn, (option == 0 ? std::array<bool, 4>{true, true, true, true}
                                       : std::array<bool, 4>{false, false, true, true}))
            << "option " << option;
    }
}

TEST(Shapers, BalancedShapesComeInTheirProportions) {
    for (auto [option, p4432, p5332] : {std::tuple{0, 0.453, 0.326}, std::tuple{1, 0.541, 0.195}}) {
        int n4432 = 0, n5332 = 0;
        const int seeds = 8000;
        ForManySeeds(
            "Balanced", option, 0, {},
            [&](const Shape& s) {
                const auto l = Lengths(s);
                // The comparison adds 1 or 0, so the two counters hold the number of seeds with
                // each shape.
                n4432 += l == std::multiset<int>{4, 4, 3, 2};
                n5332 += l == std::multiset<int>{5, 3, 3, 2};
            },
            seeds);
        // With 8000 seeds the standard error is below 0.006, so 0.02 is wide enough for chance but
        // would catch shares mixed up between the options.
        EXPECT_NEAR(double(n4432) / seeds, p4432, 0.02) << option;
        EXPECT_NEAR(double(n5332) / seeds, p5332, 0.02) << option;
    }
}

TEST(Shapers, FourFourFourOneHasOneSingletonInAnySuit) {
    std::array<int, 4> singleton{};
    ForManySeeds("4-4-4-1", 0, 0, {}, [&](const Shape& s) {
        EXPECT_EQ(s[0], s[1]);
        EXPECT_EQ(Lengths(s), (std::multiset<int>{4, 4, 4, 1}));
        // Counts where the single card falls, to show that the choice of suit is not stuck.
        for (int suit = 0; suit < 4; ++suit) singleton[size_t(suit)] += s[1][size_t(suit)] == 1;
    });
    // An even choice gives about 100 of the 400 seeds to each suit, with a standard deviation near
    // 9; 60 is a loose lower limit.
    for (int n : singleton) EXPECT_GT(n, 60);
}

TEST(Shapers, WeakTwoFixesOneSixCardSuitAndLeavesTheOthersOpen) {
    for (auto [option, allowed] :
         {std::pair{0, std::set<int>{Spades, Hearts}}, std::pair{1, std::set<int>{Spades, Hearts, Diamonds}}}) {
        std::set<int> seen;
        ForManySeeds("Weak 2", option, 0, {}, [&](const Shape& s) {
            // Stays -1 if no suit is fixed at six; that value then lands in "seen" and fails the
            // comparison at the end.
            int six = -1;
            for (int suit = 0; suit < 4; ++suit) {
                if (s[0][size_t(suit)] == 6 && s[1][size_t(suit)] == 6) {
                    // Fails when a second suit is fixed at six as well.
                    EXPECT_EQ(six, -1);
                    six = suit;
                } else {
                    // The open suits keep the full range from 0 to 13, so the deal itself decides
                    // their lengths.
                    EXPECT_EQ(s[0][size_t(suit)], 0);
                    EXPECT_EQ(s[1][size_t(suit)], 13);
                }
            }
            seen.insert(six);
        });
        // Equality checks both directions: each allowed suit turned up at some seed, and no other
        // did.
        EXPECT_EQ(seen, allowed) << "option " << option;
    }
}

TEST(Shapers, PreemptAvoidsTheSuitTheOtherHandIsLongIn) {
    struct Case {
        // Suit lengths of the other hand, spades first; a suit longer than six there may not be
        // chosen.
        SuitLengths other;
        // The suits that must turn up over the seeds, with no others.
        std::set<int> longSuits;
    };
    // In the second case the other hand's eight hearts rule out hearts alone. The third sits on
    // the limit: two suits of six still leave all four open.
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, {Spades, Hearts, Diamonds, Clubs}},
        {{2, 8, 3, 0}, {Spades, Diamonds, Clubs}},
        {{1, 6, 6, 0}, {Spades, Hearts, Diamonds, Clubs}},  // six is not more than six
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        int sevens = 0;
        ForManySeeds("Pre-empt", 0, 1, c.other, [&](const Shape& s) {
            int longSuit = -1;
            // The long suit is recognised by its equal bounds, since a pre-empt leaves the others
            // as ranges.
            for (int suit = 0; suit < 4; ++suit)
                if (s[0][size_t(suit)] == s[1][size_t(suit)]) longSuit = suit;
            // The assertion leaves the lambda before -1 could be used as an index.
            ASSERT_GE(longSuit, 0);
            EXPECT_GE(s[1][size_t(longSuit)], 7);
            sevens += s[1][size_t(longSuit)] == 7;
            seen.insert(longSuit);
        });
        EXPECT_EQ(seen, c.longSuits);
        // Seven in eight long suits should have exactly seven cards: about 350 of the 400 seeds,
        // give or take 20.
        EXPECT_NEAR(sevens / 400.0, 0.875, 0.05);
    }
}

TEST(Shapers, PreemptEndsWhenTheSourceKeepsNamingTheExcludedSuit) {
    // A source stuck at 0 would name spades for ever; the shaper must still choose a suit.
    ModBrinvale m;
    m.HandTypeName[1] = "Pre-empt";
    ScriptedRandom random({0.0});
    // The other hand's nine spades exclude that suit, which is also the one a draw of 0 points to.
    SetHandType(m, random, 1, {9, 0, 0, 0});
    // Hearts, the next suit in order, becomes the long one with a minimum of seven, and spades
    // keep their minimum of 0.
    EXPECT_EQ(m.WorkSuitLimits[0][Hearts][1], 7);
    EXPECT_EQ(m.WorkSuitLimits[0][Spades][1], 0);
}

TEST(Shapers, UnknownTypeLeavesTheLimitsAlone) {
    ModBrinvale m;
    // An unusual minimum as a marker: a shaper that ran or reset the limits would overwrite it.
    m.WorkSuitLimits[0][Clubs][0] = 3;
    m.HandTypeName[0] = "balanced";  // the match is exact
    ScriptedRandom random({0.5});
    SetHandType(m, random, 0, {});
    EXPECT_EQ(m.WorkSuitLimits[0][Clubs][0], 3);
    // No random value was used either, so an unknown type does not disturb the draws that follow.
    EXPECT_EQ(random.pos, 0u);
}

// ---------------------------------------------------------------- the Generate button's checks

GenerateChoices StartChoices() {
    // The widest choices, which the check accepts as they stand. A hand can hold at most 37
    // points: four aces, four kings and four queens make 36, and the thirteenth card is a jack.
    // Tests tighten only the values they are about.
    GenerateChoices c;
    c.Cards[0].fill(0);
    c.Cards[1].fill(13);
    c.Points[0] = {0, 0};
    c.Points[1] = {37, 37};
    c.Boards = {"1", "24"};
    return c;
}

// Handed to CheckConstraints in suit order; the messages about two hands name a suit with these
// words.
const std::array<QString, 4> SuitCaptions{"Spades", "Hearts", "Diamonds", "Clubs"};

// The lengths of both hands lie in one flat list of eight per bound, so hand index 1 starts at
// position 4.
void SetHand(GenerateChoices& c, int h, std::array<int, 4> mins, std::array<int, 4> maxs) {
    for (int s = 0; s < 4; ++s) {
        c.Cards[0][size_t(4 * h + s)] = mins[size_t(s)];
        c.Cards[1][size_t(4 * h + s)] = maxs[size_t(s)];
    }
}

TEST(CheckConstraints, FirstFailureIsReported) {
    struct Case {
        const char* name;
        // Gets the model too, because seats, number of hands and hand types are read from there
        // and not from the choices.
        std::function<void(ModBrinvale&, GenerateChoices&)> set;
        QString message;
    };
    // The point ceilings come from filling the shape with the highest cards. Ten spades hold 10
    // points and three aces 12, so 22. A seven-card suit has 10, and six cards beside it take
    // three aces and three kings, 21, so 31. A six-card suit adds a queen to those, so 33. 4-4-4-1
    // has three full suits and an ace, 34. Floors work the other way: only nine spades are no
    // honours, so ten hold at least the jack. Between two hands, maxima of 3, 3, 3 force four
    // clubs, and with ten more that makes 14.
    const std::vector<Case> cases = {
        {"start values", [](ModBrinvale&, GenerateChoices&) {}, ""},
        {"minima 14", [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {4, 4, 4, 2}, {13, 13, 13, 13}); },
         "Suit minima add up to more than 13 in hand 1"},
        {"minima 13 pass", [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {4, 4, 4, 1}, {13, 13, 13, 13}); }, ""},
        {"maxima 12", [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 1, {0, 0, 0, 0}, {3, 3, 3, 3}); },
         "Suit maxima add up to less than 13 in hand 2"},
        {"maxima 13 pass", [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {0, 0, 0, 0}, {4, 3, 3, 3}); }, ""},
        {"13 spades hold 10 points",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {13, 0, 0, 0}, {13, 13, 13, 13}); c.Points[0][0] = 10; }, ""},
        {"13 spades cannot hold 11",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {13, 0, 0, 0}, {13, 13, 13, 13}); c.Points[0][0] = 11; },
         "Cannot have 11 points with the distribution for hand 1: it can hold at most 10"},
        {"ceiling 22 fails at 23",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {0, 0, 0, 0}, {1, 1, 1, 13}); c.Points[0][0] = 23; },
         "Cannot have 23 points with the distribution for hand 1: it can hold at most 22"},
        {"ceiling 22 passes 22",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {0, 0, 0, 0}, {1, 1, 1, 13}); c.Points[0][0] = 22; }, ""},
        {"37 points with free shape", [](ModBrinvale&, GenerateChoices& c) { c.Points[0][0] = 37; }, ""},
        // Lengths and points that no 13-card hand has together.
        {"ten spades leave room for 22 points",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {10, 0, 0, 0}, {13, 13, 13, 13}); c.Points[0][0] = 30; },
         "Cannot have 30 points with the distribution for hand 1: it can hold at most 22"},
        {"thirteen clubs hold all their honours",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {0, 0, 0, 13}, {13, 13, 13, 13}); c.Points[1][0] = 5; },
         "Cannot have at most 5 points with the distribution for hand 1: it holds at least 10"},
        {"ten spades hold an honour",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 1, {10, 0, 0, 0}, {13, 13, 13, 13}); c.Points[1][1] = 0; },
         "Cannot have at most 0 points with the distribution for hand 2: it holds at least 1"},
        {"ten spades with one point",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {10, 0, 0, 0}, {13, 13, 13, 13}); c.Points[1][0] = 1; }, ""},
        {"a pre-empt holds at most 31",
         [](ModBrinvale& m, GenerateChoices& c) { m.BySuitLength[0] = false; m.HandTypeName[0] = "Pre-empt"; m.HandTypeIndex[0] = 3; c.Points[0][0] = 32; },
         "Cannot have 32 points with the distribution for hand 1: it can hold at most 31"},
        {"a pre-empt with 31", [](ModBrinvale& m, GenerateChoices& c) { m.BySuitLength[0] = false; m.HandTypeName[0] = "Pre-empt"; m.HandTypeIndex[0] = 3; c.Points[0][0] = 31; }, ""},
        {"4-4-4-1 holds at most 34",
         [](ModBrinvale& m, GenerateChoices& c) { m.BySuitLength[1] = false; m.HandTypeName[1] = "4-4-4-1"; m.HandTypeIndex[1] = 2; c.Points[0][1] = 35; },
         "Cannot have 35 points with the distribution for hand 2: it can hold at most 34"},
        {"weak two holds at most 33",
         [](ModBrinvale& m, GenerateChoices& c) { m.BySuitLength[0] = false; m.HandTypeName[0] = "Weak 2"; m.HandTypeIndex[0] = 1; c.Points[0][0] = 34; },
         "Cannot have 34 points with the distribution for hand 1: it can hold at most 33"},
        {"a hand type is dealt by its shapes, not its hidden lists",
         [](ModBrinvale& m, GenerateChoices& c) { m.BySuitLength[0] = false; SetHand(c, 0, {13, 0, 0, 0}, {13, 13, 13, 13}); c.Points[0][0] = 20; }, ""},
        {"forced honours count among the two hands' minimum points",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {0, 0, 0, 13}, {13, 13, 13, 13}); c.Points[0] = {0, 31}; },
         "Too many minimum points between the 2 hands"},
        {"thirteen spades beside a balanced hand",
         [](ModBrinvale& m, GenerateChoices& c) { SetHand(c, 0, {13, 0, 0, 0}, {13, 13, 13, 13}); m.BySuitLength[1] = false; c.Points[0][0] = 10; },
         "Too many Spades between the 2 hands"},
        {"thirteen spades beside a weak two in hearts",
         [](ModBrinvale& m, GenerateChoices& c) { SetHand(c, 0, {13, 0, 0, 0}, {13, 13, 13, 13}); m.BySuitLength[1] = false; m.HandTypeName[1] = "Weak 2"; m.HandTypeIndex[1] = 1; },
         ""},
        {"maxima that force four clubs",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {0, 0, 0, 0}, {3, 3, 3, 13}); SetHand(c, 1, {0, 0, 0, 10}, {13, 13, 13, 13}); },
         "Too many Clubs between the 2 hands"},
        {"forced honours and 30 points", [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {0, 0, 0, 13}, {13, 13, 13, 13}); c.Points[0] = {0, 30}; }, ""},
        {"seven hearts each",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {0, 7, 0, 0}, {13, 13, 13, 13}); SetHand(c, 1, {0, 7, 0, 0}, {13, 13, 13, 13}); },
         "Too many Hearts between the 2 hands"},
        {"seven and six spades",
         [](ModBrinvale&, GenerateChoices& c) { SetHand(c, 0, {7, 0, 0, 0}, {13, 13, 13, 13}); SetHand(c, 1, {6, 0, 0, 0}, {13, 13, 13, 13}); }, ""},
        {"41 minimum points", [](ModBrinvale&, GenerateChoices& c) { c.Points[0] = {21, 20}; },
         "Too many minimum points between the 2 hands"},
        {"40 minimum points", [](ModBrinvale&, GenerateChoices& c) { c.Points[0] = {20, 20}; }, ""},
        {"same seat", [](ModBrinvale& m, GenerateChoices&) { m.GenSeat = {2, 2}; },
         "Hand 2 is the same direction as hand 1"},
        {"same seat counted from the dealer",
         [](ModBrinvale& m, GenerateChoices&) { m.ByDealer = true; m.GenSeat = {2, 2}; },
         "Hand 2 is the same direction as hand 1"},
        {"one hand: hand 2 not read",
         [](ModBrinvale& m, GenerateChoices& c) { m.GenHands = 1; m.GenSeat = {0, 0}; SetHand(c, 1, {13, 13, 0, 0}, {13, 13, 13, 13}); }, ""},
        {"hand 1 before the two-hand checks",
         [](ModBrinvale& m, GenerateChoices& c) { m.GenSeat = {0, 0}; SetHand(c, 0, {4, 4, 4, 2}, {13, 13, 13, 13}); },
         "Suit minima add up to more than 13 in hand 1"},
        {"board text not a number", [](ModBrinvale&, GenerateChoices& c) { c.Boards = {"x", "24"}; }, BoardRangeText},
        {"board past 999", [](ModBrinvale&, GenerateChoices& c) { c.Boards = {"1", "1000"}; }, BoardRangeText},
        {"board 0", [](ModBrinvale&, GenerateChoices& c) { c.Boards = {"0", "4"}; }, BoardRangeText},
        {"reversed range", [](ModBrinvale&, GenerateChoices& c) { c.Boards = {"10", "5"}; }, BoardRangeText},
    };
    for (const auto& c : cases) {
        ModBrinvale m;
        // Starts as true so that an accepted case proves the check clears the flag, and does not
        // merely leave it alone.
        m.DialogCancelled = true;
        GenerateChoices choices = StartChoices();
        // Applied after the start values, so each case states only what differs from them.
        c.set(m, choices);
        EXPECT_EQ(CheckConstraints(m, choices, SuitCaptions), c.message) << c.name;
        // The flag and the message must agree: cancelled exactly when there is something to
        // report.
        EXPECT_EQ(m.DialogCancelled, !c.message.isEmpty()) << c.name;
    }
}

// Two hands whose suit lengths leave the other two hands too few cards of a suit hold its top
// honours between them: more points than both may have is refused, exactly as many is dealt.
TEST(CheckConstraints, HonoursTheTwoHandsLengthsForceOnThemTogether) {
    struct Case {
        const char* name;
        std::array<int, 4> mins0, maxs0, mins1, maxs1;
        // Highest points allowed for hand 1 and hand 2; their sum is what the forced honours are
        // compared with.
        std::array<int, 2> mostPoints;
        QString message;  // empty: accepted
    };
    // Builds the expected message: n is what the lengths force on the pair, m the sum of the two
    // maxima.
    const auto refused = [](int n, int m) {
        return QString("Hands 1 and 2 must hold at least %1 points between them with these suit "
                       "lengths, but at most %2 are allowed").arg(n).arg(m);
    };
    const std::array<int, 4> any{13, 13, 13, 13}, none{0, 0, 0, 0};
    // The opponents are assumed to hold the highest cards they have room for. With 9 + 4 = 13
    // spades they have none, so the pair holds all 10 points of the suit. With 8 + 4 one spade is
    // outside, the ace, which leaves 3 + 2 + 1 = 6. With 5 + 5 three are outside, ace, king and
    // queen, which leaves the jack, 1. With 5 + 4 the four outside can be all the honours. Two
    // suits add up: 10 + 10 = 20.
    const Case cases[] = {
        {"9 and 4 spades, no points", {9, 0, 0, 0}, {9, 13, 13, 13}, {4, 0, 0, 0}, {4, 13, 13, 13},
         {0, 0}, refused(10, 0)},
        {"9 and 4 spades, 9 points", {9, 0, 0, 0}, {9, 13, 13, 13}, {4, 0, 0, 0}, {4, 13, 13, 13},
         {5, 4}, refused(10, 9)},
        {"9 and 4 spades, 10 points", {9, 0, 0, 0}, {9, 13, 13, 13}, {4, 0, 0, 0}, {4, 13, 13, 13},
         {0, 10}, ""},
        {"8 and 4 spades leave the ace outside", {8, 0, 0, 0}, any, {4, 0, 0, 0}, any, {3, 3}, ""},
        {"8 and 4 spades, 5 points", {8, 0, 0, 0}, any, {4, 0, 0, 0}, any, {5, 0}, refused(6, 5)},
        {"5 and 5 spades hold the jack", {5, 0, 0, 0}, any, {5, 0, 0, 0}, any, {0, 0}, refused(1, 0)},
        {"5 and 5 spades, one point", {5, 0, 0, 0}, any, {5, 0, 0, 0}, any, {0, 1}, ""},
        {"5 and 4 spades force nothing", {5, 0, 0, 0}, any, {4, 0, 0, 0}, any, {0, 0}, ""},
        {"spades and hearts between them", {9, 4, 0, 0}, any, {4, 9, 0, 0}, any, {10, 9},
         refused(20, 19)},
        {"spades and hearts, 20 points", {9, 4, 0, 0}, any, {4, 9, 0, 0}, any, {10, 10}, ""},
        // Maxima 3, 3, 3 leave hand 1 at least four clubs; with nine more clubs the pair holds
        // all four club honours.
        {"maxima that force clubs", none, {3, 3, 3, 13}, {0, 0, 0, 9}, any, {4, 5}, refused(10, 9)},
        {"free hands", none, any, none, any, {0, 0}, ""},
    };
    for (const Case& c : cases) {
        ModBrinvale m;
        m.DialogCancelled = true;
        GenerateChoices choices = StartChoices();
        SetHand(choices, 0, c.mins0, c.maxs0);
        SetHand(choices, 1, c.mins1, c.maxs1);
        // Minima of 0 keep the separate check on minimum points out of the way; only lengths
        // against maxima can fail here.
        choices.Points[0] = {0, 0};
        choices.Points[1] = c.mostPoints;
        EXPECT_EQ(CheckConstraints(m, choices, SuitCaptions), c.message) << c.name;
        EXPECT_EQ(m.DialogCancelled, !c.message.isEmpty()) << c.name;
    }
}

TEST(Generation, MissedConstraintsMessage) {
    QList<int> many;
    // One more than the fifty boards the message lists, so that the cut is just reached.
    for (int b = 1; b <= 51; ++b) many << b;
    const std::pair<QList<int>, QString> cases[] = {
        {{17}, "1 board does not meet the constraints: 17"},
        {{17, 203, 911}, "3 boards do not meet the constraints: 17, 203, 911"},
        {many, "51 boards do not meet the constraints: 1, 2, 3"},
    };
    // Only the start is compared, which covers the singular and plural wording and the order of
    // the boards.
    for (const auto& [boards, text] : cases)
        EXPECT_TRUE(MissedConstraintsMessage(boards).startsWith(text)) << text.toStdString();
    EXPECT_TRUE(MissedConstraintsMessage(many).endsWith(", 49, 50, ..."));
    // What the message leaves out is in its details; a list it gives whole needs none.
    EXPECT_TRUE(MissedConstraintsDetails({17, 203, 911}).isEmpty());
    // The details go on to 51, the board that the shortened message replaces with dots.
    EXPECT_TRUE(MissedConstraintsDetails(many).endsWith(", 49, 50, 51"));
}

// A suit's maximum cannot exceed its minimum plus the cards left over from the minima. Hand 1 has
// 5 + 4 = 9 fixed and 4 to spare, so 13, 13, 13, 13 narrows to 9, 8, 4, 4.
TEST(CheckConstraints, NarrowsMaximaAndStoresTheRange) {
    ModBrinvale m;
    GenerateChoices c = StartChoices();
    SetHand(c, 0, {5, 4, 0, 0}, {13, 13, 13, 13});
    SetHand(c, 1, {4, 4, 4, 1}, {13, 13, 13, 13});
    c.Boards = {"20", "30"};
    c.Preview = false;
    ASSERT_EQ(CheckConstraints(m, c, SuitCaptions), "");
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(m.SuitLimits[1][s][0], (std::array{9, 8, 4, 4})[size_t(s)]);
        EXPECT_EQ(m.SuitLimits[1][s][1], m.SuitLimits[0][s][1]);  // minima of 13 fix every suit
    }
    // The range arrives as text and is stored as numbers.
    EXPECT_EQ(m.BoardRange, (std::array{20, 30}));
    EXPECT_FALSE(m.PreviewEach);
}

// Thirteen spades hold only 10 points, so a minimum of 11 fails in hand 1. By then its lengths are
// narrowed and its points stored, while the board texts "5" and "6" have not been read.
TEST(CheckConstraints, ValuesReadBeforeAFailureStayStored) {
    ModBrinvale m;
    GenerateChoices c = StartChoices();
    SetHand(c, 0, {13, 0, 0, 0}, {13, 13, 13, 13});
    c.Points[0][0] = 11;
    c.Points[1][0] = 20;
    c.Boards = {"5", "6"};
    ASSERT_FALSE(CheckConstraints(m, c, SuitCaptions).isEmpty());
    // The thirteen spades leave no spare card, so the maximum for hearts falls from 13 to its
    // minimum of 0.
    EXPECT_EQ(m.SuitLimits[1][Hearts][0], 0);  // narrowed
    EXPECT_EQ(m.PointLimits[0][0], 11);
    EXPECT_EQ(m.PointLimits[1][0], 20);
    EXPECT_EQ(m.BoardRange, (std::array{1, 24}));  // never reached
}

// ---------------------------------------------------------------- whole deals

struct HandView {
    // Number of cards per suit, spades first.
    std::array<int, 4> lengths{};
    // High-card points of the whole hand.
    int points = 0;
};

// Reads the deal back from the hand texts and checks it is 52 distinct cards, 13 a seat.
std::array<HandView, 4> ReadDeal(const ModBrinvale& m) {
    std::array<HandView, 4> view{};
    // Shared by the four seats, so that a card dealt to two of them is noticed.
    std::set<int> cards;
    for (int seat = 0; seat < 4; ++seat)
        for (int s = 0; s < 4; ++s)
            for (const QString& rank : m.Hands[seat][s].split(' ', Qt::SkipEmptyParts)) {
                // An unknown rank text gives a position past the last rank, which the next line
                // reports.
                const int r = int(std::find(m.RankName.begin(), m.RankName.end(), rank) - m.RankName.begin());
                EXPECT_LT(r, 13) << rank.toStdString();
                EXPECT_TRUE(cards.insert(CardNumber(s, r)).second) << "card twice";
                ++view[size_t(seat)].lengths[size_t(s)];
                view[size_t(seat)].points += CardPoints(CardNumber(s, r));
            }
    // 52 different cards together with 13 in each seat make a complete deal; one check without the
    // other would miss a card moved to the wrong seat.
    EXPECT_EQ(cards.size(), 52u);
    for (const auto& v : view) EXPECT_EQ(std::accumulate(v.lengths.begin(), v.lengths.end(), 0), 13);
    return view;
}

// Compares with the limits stored in the model, which CheckConstraints has already narrowed, not
// with the choices as typed. Both ends are allowed.
void ExpectWithin(const ModBrinvale& m, const HandView& v, int h) {
    for (int s = 0; s < 4; ++s) {
        EXPECT_GE(v.lengths[size_t(s)], m.SuitLimits[0][s][h]) << "hand " << h << " suit " << s;
        EXPECT_LE(v.lengths[size_t(s)], m.SuitLimits[1][s][h]) << "hand " << h << " suit " << s;
    }
    EXPECT_GE(v.points, m.PointLimits[0][h]);
    EXPECT_LE(v.points, m.PointLimits[1][h]);
}

// Constraints as the Generate button leaves them.
void Constrain(ModBrinvale& m, const GenerateChoices& c) {
    m.PreviewEach = false;
    // A failed assertion ends only this helper; the calling test goes on with whatever limits were
    // stored.
    ASSERT_EQ(CheckConstraints(m, c, SuitCaptions), "");
}

TEST(GenerateDeal, SuitLengthHandsMeetTheirConstraintsOverManySeeds) {
    ModBrinvale m;
    GenerateChoices c = StartChoices();
    SetHand(c, 0, {5, 0, 0, 0}, {6, 3, 13, 13});  // a weak two in spades ...
    c.Points[0][0] = 6;
    c.Points[1][0] = 10;
    SetHand(c, 1, {0, 0, 4, 0}, {13, 13, 13, 13});  // ... and an opening hand with diamonds
    c.Points[0][1] = 12;
    c.Points[1][1] = 14;
    // Seats 3 and 1 are West and East. They are absolute here, as ByDealer is not set.
    m.GenSeat = {3, 1};
    Constrain(m, c);
    int failed = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        Mt19937Random random(seed);
        // The dealer changes with the seed to show that absolute seats do not move with it.
        m.Dealer = seed % 4;
        const GeneratedDeal deal = GenerateDeal(m, random);
        // The deal must be complete even when a hand missed its constraints, so it is read back
        // before looking at "passed".
        const auto view = ReadDeal(m);
        EXPECT_EQ(deal.hand[0].seat, West);
        EXPECT_EQ(deal.hand[1].seat, East);
        for (int h = 0; h < 2; ++h) {
            // A hand that used up its attempts is only counted, since its cards need not fit the
            // limits.
            if (!deal.hand[size_t(h)].passed) {
                ++failed;
                continue;
            }
            ExpectWithin(m, view[size_t(deal.hand[size_t(h)].seat)], h);
        }
        // Only the two generated seats are counted here, although the hand texts hold thirteen
        // cards for each of the four.
        EXPECT_EQ(m.nCards, (std::array{0, 13, 0, 13}));
    }
    // Counts hands, not deals: at most 5 misses among 600.
    EXPECT_LT(failed, 6);
}

TEST(GenerateDeal, HandTypesGiveTheirShapes) {
    ModBrinvale m;
    GenerateChoices c = StartChoices();
    c.Points[0] = {15, 0};
    c.Points[1] = {17, 37};
    // Runs while both hands are still set by suit length; the hand types are switched on after it,
    // so this test is about dealing and not about the checks.
    Constrain(m, c);
    m.BySuitLength = {false, false};
    m.HandTypeName = {"Balanced", "Pre-empt"};
    m.HandTypeIndex = {0, 3};
    m.HandTypeOption[0][0] = 1;  // no five-card major
    int passed = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        Mt19937Random random(seed);
        const GeneratedDeal deal = GenerateDeal(m, random);
        const auto view = ReadDeal(m);
        // Shapes and points are promised only for deals in which both hands passed.
        if (!deal.hand[0].passed || !deal.hand[1].passed) continue;
        ++passed;
        const HandView& one = view[North];
        std::multiset<int> shape(one.lengths.begin(), one.lengths.end());
        EXPECT_TRUE(shape == std::multiset<int>({4, 4, 3, 2}) || shape == std::multiset<int>({5, 3, 3, 2}) ||
                    shape == std::multiset<int>({4, 3, 3, 3}));
        // Option 1 excludes a five-card major, so a 5-3-3-2 hand may have its five only in a
        // minor.
        EXPECT_LT(one.lengths[Spades], 5);
        EXPECT_LT(one.lengths[Hearts], 5);
        EXPECT_GE(one.points, 15);
        EXPECT_LE(one.points, 17);
        // East, the second hand, is the pre-empt, so its longest suit has at least seven cards.
        EXPECT_GE(*std::max_element(view[East].lengths.begin(), view[East].lengths.end()), 7);
    }
    // Keeps the test from succeeding by skipping: more than 190 of the 200 deals must have been
    // checked.
    EXPECT_GT(passed, 190);
}

TEST(GenerateDeal, SeatsCountedFromTheDealerMoveWithTheBoard) {
    ModBrinvale m;
    GenerateChoices c = StartChoices();
    Constrain(m, c);
    m.ByDealer = true;
    // With ByDealer these are steps clockwise from the dealer. From South, seat 2, they give (2 +
    // 2) % 4 = 0, North, and (2 + 3) % 4 = 1, East.
    m.GenSeat = {2, 3};
    Mt19937Random random(3);
    for (auto [dealer, first, second] :
         {std::tuple{South, North, East}, std::tuple{West, East, South}, std::tuple{North, South, West}}) {
        m.Dealer = dealer;
        const GeneratedDeal deal = GenerateDeal(m, random);
        EXPECT_EQ(deal.hand[0].seat, first);
        EXPECT_EQ(deal.hand[1].seat, second);
    }
}

TEST(GenerateDeal, FirstHandLeavesRoomForTheSecond) {
    ModBrinvale m;
    GenerateChoices c = StartChoices();
    // Hand 2 needs seven spades, so hand 1 may take no more than 13 - 7 = 6, although its own
    // limits would allow it more.
    SetHand(c, 1, {7, 0, 0, 0}, {13, 13, 13, 13});
    // 20 + 20 uses all 40 points of the pack, so neither hand can have one point more than its
    // minimum.
    c.Points[0] = {20, 20};
    Constrain(m, c);
    for (int seed = 1; seed <= 100; ++seed) {
        Mt19937Random random(seed);
        const GeneratedDeal deal = GenerateDeal(m, random);
        const auto view = ReadDeal(m);
        EXPECT_LE(view[North].lengths[Spades], 6);
        // 40 - 37 - 20 lowers the first maximum to 20; the second may have no more than is left.
        EXPECT_EQ(deal.hand[0].target, 20);
        EXPECT_EQ(deal.hand[1].target, 20);
    }
}

TEST(GenerateDeal, ImpossibleConstraintsEndAfterElevenAttemptsWithACompleteDeal) {
    ModBrinvale m;
    GenerateChoices c = StartChoices();
    m.GenHands = 1;
    // A minimum of 37 is accepted as long as the shape is free; the hand type that cannot reach it
    // is set only after the check, which would refuse the pair.
    c.Points[0][0] = 37;
    Constrain(m, c);
    m.BySuitLength[0] = false;
    m.HandTypeName[0] = "4-4-4-1";  // holds at most 34 points
    Mt19937Random random(11);
    const GeneratedDeal deal = GenerateDeal(m, random);
    EXPECT_EQ(deal.hands, 1);
    // Giving up is reported through "passed" and the number of attempts, and the deal is still
    // handed back.
    EXPECT_FALSE(deal.hand[0].passed);
    EXPECT_EQ(deal.hand[0].attempts, MaxAttempts);
    // Called for its own checks: even after the last failed attempt the pack must be dealt out
    // completely.
    ReadDeal(m);
    EXPECT_EQ(m.nCards[North], int(deal.hand[0].cards.size()));
    // With one hand asked for, the second seat gets no count.
    EXPECT_EQ(m.nCards[East], 0);
}

TEST(GenerateDeal, PreviewMovesTheCardModelWithTheDeal) {
    ModBrinvale m;
    Constrain(m, StartChoices());
    for (bool preview : {false, true}) {
        // Puts each card back in the centre, so that a frame left by the previous round cannot
        // pass for a new one.
        for (auto& card : m.Cards) card.Frame = CentreFrame;
        m.PreviewEach = preview;
        // The same seed in both rounds, so only the preview flag differs.
        Mt19937Random random(5);
        GenerateDeal(m, random);
        for (int card = 0; card < 52; ++card) {
            const int seat = m.Cards[card].Frame;
            // Without preview the deal goes into the hand texts alone and the card model stays
            // where it was.
            if (!preview) {
                EXPECT_EQ(seat, CentreFrame);
                continue;
            }
            // Stops before a frame that is not a seat, such as the centre, is used as an index
            // into the hands.
            ASSERT_LT(seat, 4);
            // The two records must agree: the seat the card was moved to also lists its rank in
            // the text of that suit.
            EXPECT_TRUE(m.Hands[seat][CardSuit(card)].split(' ', Qt::SkipEmptyParts).contains(m.RankName[CardRank(card)]));
        }
    }
}

}  // namespace
