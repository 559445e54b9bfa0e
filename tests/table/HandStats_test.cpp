#include "model/ModBrinvale.h"
#include "table/HandStats.h"

#include <gtest/gtest.h>

using namespace brinvale;

namespace {

const ModBrinvale& Tables() {
    static const ModBrinvale m;
    return m;
}

// A hand's four suits from compact text such as "AK2" (T for the ten).
std::array<QString, 4> Hand(const char* s, const char* h, const char* d, const char* c) {
    auto expand = [](const char* t) {
        QString out;
        for (const char* p = t; *p; ++p) out += *p == 'T' ? QString(" 10") : QString(" ") + *p;
        return out;
    };
    return {expand(s), expand(h), expand(d), expand(c)};
}

}  // namespace

TEST(HandStats, SuitLosers) {
    struct Case { const char* suit; int losers; };
    const Case cases[] = {
        {"", 0},        {"A", 0},     {"K", 1},      {"2", 1},     {"AK", 0},  {"KQ", 1},
        {"Q2", 2},      {"AKQ", 0},   {"AJT", 1},    {"AJT92", 1}, {"AJ9", 2}, {"KQJ", 1},
        {"QJT", 2},     {"432", 3},   {"AKQJT98765432", 0},        {"Q", 1},   {"KJT", 2},
    };
    for (const auto& c : cases) {
        const QString canonical = Hand(c.suit, "", "", "")[0];
        EXPECT_EQ(SuitLosers(canonical, int(qstrlen(c.suit))), c.losers) << c.suit;
    }
}

TEST(HandStats, CountDealRewritesAndCounts) {
    HandTexts hands;
    // Ranks out of order, the ten as "10", a repeated rank and a "T" that is no rank.
    hands[North] = {" K A 10 9 A", "T", " 2", ""};
    const HandCounts c = CountDeal(hands, Tables().RankName);
    EXPECT_EQ(c.Hands[North][Spades], " A K 10 9");
    EXPECT_EQ(c.Hands[North][Hearts], "");
    EXPECT_EQ(c.SuitCount[North][Spades], 4);
    EXPECT_EQ(c.nCards[North], 5);
    EXPECT_EQ(c.HCP[North], 7);
    EXPECT_TRUE(c.Dealt[Spades][4]);
    EXPECT_TRUE(c.Dealt[Diamonds][12]);
    EXPECT_FALSE(c.Dealt[Hearts][4]);
    EXPECT_FALSE(c.AllComplete);
    // An empty hand: nothing anywhere.
    EXPECT_EQ(c.nCards[East], 0);
    EXPECT_EQ(c.HCP[East], 0);
    EXPECT_EQ(c.LTC[East], 0);
}

TEST(HandStats, CompleteDealAndSideLosers) {
    HandTexts hands;
    hands[North] = Hand("AKQJT98765432", "", "", "");
    hands[East] = Hand("", "AKQJT98765432", "", "");
    hands[South] = Hand("", "", "AKQJT98765432", "");
    hands[West] = Hand("", "", "", "KQJT98765432A");
    HandCounts c = CountDeal(hands, Tables().RankName);
    EXPECT_TRUE(c.AllComplete);
    EXPECT_EQ(c.HCP[West], 10);
    EXPECT_EQ(c.SideLTC[0], 0);

    hands[North] = Hand("AKQJT9876543", "", "", "");  // 12 cards: incomplete
    c = CountDeal(hands, Tables().RankName);
    EXPECT_FALSE(c.AllComplete);
}

TEST(HandStats, Captions) {
    struct Case { CaptionItems items; const char* text; };
    const Case cases[] = {
        {{true, true, true, true}, "North: 13 cards : HCP=12 LTC=7"},
        {{false, false, false, false}, ""},
        {{true, false, false, false}, "North: "},
        {{false, true, false, false}, "13 cards "},
        {{false, true, false, true}, "13 cards : LTC=7"},
        {{false, false, true, false}, "HCP=12 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandCaption("North", 13, 12, 7, c.items), c.text) << c.text;
}

TEST(HandStats, SideSummary) {
    const auto& strain = Tables().StrainName;
    struct Case {
        std::array<int, 4> a, b;
        int points;
        double ltc;
        const char *losers, *explore, *law, *shape;
        double sideLtc;
    };
    const Case cases[] = {
        // Longest fit 7: no losers, no suit part, no law.
        {{4, 3, 3, 3}, {3, 4, 3, 3}, 20, 16, "-", "", "-", "7-7-6-6", 0},
        // 8-card heart fit: LTC 14 gives Explore 4H, Law 2 is under it.
        {{2, 4, 4, 3}, {3, 4, 3, 3}, 20, 14, "14", "4H", "-", "5-8-7-6", 14},
        // LTC 16: Explore 2, Law 2 shown.
        {{2, 4, 4, 3}, {3, 4, 3, 3}, 20, 16, "16", "2H", "2H", "5-8-7-6", 16},
        // Explore never above 7; NT part with 25..32 points and four cards in every suit.
        {{4, 4, 3, 2}, {4, 4, 2, 3}, 26, 5, "5", "7S/3NT", "-", "8-8-5-5", 5},
        // LTC 18 or more: no suit part.
        {{4, 4, 3, 2}, {4, 4, 2, 3}, 10, 18, "18", "", "2S", "8-8-5-5", 18},
        // Equal 8-card fits in spades and hearts: spades is the best suit.
        {{4, 4, 3, 2}, {4, 4, 2, 3}, 10, 17, "17", "1S", "2S", "8-8-5-5", 17},
        // No-trump levels at their edges.
        {{4, 3, 3, 3}, {3, 4, 3, 3}, 20, 20, "-", "", "-", "7-7-6-6", 0},
        {{4, 3, 3, 3}, {3, 4, 3, 3}, 21, 20, "-", "1NT", "-", "7-7-6-6", 0},
        {{4, 3, 3, 3}, {3, 4, 3, 3}, 23, 20, "-", "2NT", "-", "7-7-6-6", 0},
        {{4, 3, 3, 3}, {3, 4, 3, 3}, 32, 20, "-", "3NT", "-", "7-7-6-6", 0},
        {{4, 3, 3, 3}, {3, 4, 3, 3}, 33, 20, "-", "6NT", "-", "7-7-6-6", 0},
        {{4, 3, 3, 3}, {3, 4, 3, 3}, 37, 20, "-", "7NT", "-", "7-7-6-6", 0},
        // A suit with under four cards between the partners: no NT part.
        {{5, 5, 3, 0}, {4, 4, 2, 3}, 30, 10, "10", "7S", "-", "9-9-5-3", 10},
        {{5, 5, 3, 0}, {4, 4, 2, 3}, 30, 15, "15", "3S", "3S", "9-9-5-3", 15},
        // A side with no cards: spades with fit 0.
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, "-", "", "-", "0-0-0-0", 0},
    };
    for (const auto& c : cases) {
        const SideSummary s = SummariseSide(c.a, c.b, c.points, c.ltc, strain);
        SCOPED_TRACE(c.shape + std::string(" ltc ") + std::to_string(c.ltc));
        EXPECT_EQ(s.Losers, c.losers);
        EXPECT_EQ(s.Explore, c.explore);
        EXPECT_EQ(s.Law, c.law);
        EXPECT_EQ(s.Shape, c.shape);
        EXPECT_EQ(s.SideLTC, c.sideLtc);
        EXPECT_EQ(s.HCP, QString::number(c.points));
    }
}

TEST(HandStats, MakeableCells) {
    EXPECT_EQ(MakeableCell(9, true), "3");
    EXPECT_EQ(MakeableCell(6, true), "-");
    EXPECT_EQ(MakeableCell(0, true), "-");
    EXPECT_EQ(MakeableCell(13, true), "7");
    EXPECT_EQ(MakeableCell(0, false), "-");
    EXPECT_EQ(MakeableCell(6, false), "6");
}
