/*
 * Checks a freshly built ModBrinvale and the free functions that work with its tables. The
 * constructor alone has to fill the constant tables and start values, so no set-up call comes
 * before the first checks.
 */
#include "model/ModBrinvale.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace brinvale;

// The pattern repeats after 16 boards, so 17 gives what 1 gives. Board 999 is 62 * 16 + 7 and
// takes the values of board 7: everyone vulnerable, South dealing.
TEST(ConstantTables, VulnerabilityAndDealerByBoard) {
    ModBrinvale m;
    struct Case { int board, vul, dealer; };
    const Case cases[] = {{1, 0, North}, {4, 3, West}, {5, 1, North}, {16, 2, West},
                          {17, 0, North}, {999, 3, South}};
    for (const auto& c : cases) {
        EXPECT_EQ(VulnerabilityOf(m, c.board), c.vul) << c.board;
        EXPECT_EQ(DealerOf(c.board), c.dealer) << c.board;
    }
    EXPECT_EQ(m.VulName[VulnerabilityOf(m, 999)], "All");
}

TEST(ConstantTables, Names) {
    ModBrinvale m;
    EXPECT_EQ(m.RankName[4], "10");
    EXPECT_EQ(m.RankName[0], "A");
    EXPECT_EQ(m.RankName[12], "2");
    // Compares first characters, so one character is enough to tell two ranks apart; "10" counts
    // as '1'.
    for (int r = 0; r < 13; ++r)
        for (int q = r + 1; q < 13; ++q) EXPECT_NE(m.RankName[r][0], m.RankName[q][0]);
    EXPECT_EQ(m.StrainName[4], "NT");
    EXPECT_EQ(m.SeatName[3], "West");
    EXPECT_EQ(m.SuitSymbolColour[Hearts], 255u);
    EXPECT_EQ(m.SuitSymbolColour[Clubs], 0u);
    // The colours are stored, so ComputeSuitSymbolColours has to run after the switch changes.
    m.SuitColour = false;
    m.ComputeSuitSymbolColours();
    EXPECT_EQ(m.SuitSymbolColour[Diamonds], 0u);
}

TEST(ConstantTables, Distributions) {
    ModBrinvale m;
    EXPECT_DOUBLE_EQ(Combinations(52, 13), 635013559600.0);
    EXPECT_NEAR(m.SuitLengthDistribution[3], 0.28632960746622776, 1e-15);
    EXPECT_NEAR(m.SuitLengthDistribution[4], 0.23860800622185643, 1e-15);
    EXPECT_NEAR(m.SuitLengthDistribution[0], 0.0128, 1e-4);
    // Holding a whole suit has the chance 1 / 635013559600, about 1.575e-12.
    EXPECT_NEAR(m.SuitLengthDistribution[13], 1.57e-12, 1e-14);
    const double s = std::accumulate(m.SuitLengthDistribution.begin(), m.SuitLengthDistribution.end(), 0.0);
    EXPECT_NEAR(s, 1.0, 1e-12);
    for (double v : m.HcpDistribution) EXPECT_GT(v, 0);
    // These are percentages, whereas the suit lengths are fractions that add up to 1.
    EXPECT_NEAR(std::accumulate(m.HcpDistribution.begin(), m.HcpDistribution.end(), 0.0), 100.0, 1e-9);
    EXPECT_EQ(Combinations(40000, 1), 0);  // outside the 16-bit range
}

TEST(ProgramState, StartsEmpty) {
    ModBrinvale m;
    for (const auto& seat : m.Hands)
        for (const auto& suit : seat) EXPECT_TRUE(suit.isEmpty());
    EXPECT_TRUE(m.Contract.isEmpty());
    EXPECT_EQ(m.nBids, 0);
    EXPECT_EQ(m.MakeableValid, 0);
    EXPECT_EQ(m.LibraryName, "Default");
    EXPECT_EQ(m.EditMethod, 1);
    EXPECT_EQ(m.CardDesign, 1);
    EXPECT_EQ(m.Fonts[0].Name, "Arial Narrow");
    EXPECT_EQ(m.Fonts[1].Size, 15);
    EXPECT_EQ(m.PointLimits[1][0], 37);
    EXPECT_EQ(m.BoardRange[1], 24);
}
