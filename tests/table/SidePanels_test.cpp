/*
 * Checks the calculations behind the makeable and bidding panels, without creating a window. A
 * toggle's caption holds the panel's state; from that state come the sizes and fonts, while
 * separate functions place the calls of an auction in the grid and choose the row it scrolls to.
 */
#include "table/SidePanels.h"

#include <gtest/gtest.h>

using namespace brinvale;

TEST(SidePanels, ToggleCaptions) {
    EXPECT_EQ(ToggledCaption("^"), "v");
    // Any other caption, the bidding command's "V" among them, is the normal state next.
    for (const char* c : {"v", "V", "", "x"}) EXPECT_EQ(ToggledCaption(c), "^") << c;
    // Two clicks lead back to the start, so the caption alone is enough to remember the state.
    EXPECT_EQ(ToggledCaption(ToggledCaption("^")), "^");
    EXPECT_TRUE(PanelIsLarge("v"));
    EXPECT_FALSE(PanelIsLarge("V"));
    EXPECT_FALSE(PanelIsLarge("^"));
}

TEST(SidePanels, MakeableSizes) {
    struct Case { bool large, contracts; double strain, list, height; const char* font; };
    // The list grows by five times what the strain column gains: 60 more (300 to 360) makes it 300
    // wider (1800 to 2100), and in the large state 150 more makes it 750 wider.
    const Case cases[] = {{false, true, 300, 1800, 1250, "MS Sans Serif"},
                          {false, false, 360, 2100, 1250, "MS Sans Serif"},
                          {true, true, 700, 4150, 3000, "Arial"},
                          {true, false, 850, 4900, 3000, "Arial"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.large << c.contracts);
        const MakeableSizes s = MakeableResizeValues(c.large, c.contracts, 60);
        EXPECT_EQ(s.StrainColumn, c.strain);
        EXPECT_EQ(s.ListWidth, c.list);
        EXPECT_EQ(s.ListHeight, c.height);
        EXPECT_EQ(s.PanelWidth, c.list + 120);
        EXPECT_EQ(s.PanelHeight, c.large ? 3500 : 2535);
        EXPECT_EQ(s.FontName, c.font);
        EXPECT_EQ(s.FontSize, c.large ? 24 : 8);
        EXPECT_EQ(s.Caption, c.contracts ? "Makeable contracts" : "Makeable tricks");
        // The button keeps its distance from the right edge: a list of 1800 gives a panel of 1920
        // and a button at 1495.
        EXPECT_EQ(s.ToggleLeft, s.PanelWidth - 375 - 50);
    }
}

TEST(SidePanels, BiddingSizes) {
    const BiddingSizes normal = BiddingResizeValues(false);
    // No font name is given in the normal state, so a caller must test for it before use.
    EXPECT_FALSE(normal.FontName.has_value());
    EXPECT_EQ(normal.FontSize, 10);
    EXPECT_EQ(normal.ColumnWidth, 600);
    EXPECT_EQ(normal.GridWidth, 2775);
    EXPECT_EQ(normal.PanelWidth, 3125);
    EXPECT_EQ(normal.ToggleLeft, 3125 - 425);
    const BiddingSizes large = BiddingResizeValues(true);
    EXPECT_EQ(large.FontName, "Arial");
    EXPECT_EQ(large.FontSize, 16);
    // Large is 1.6 times normal, as 16 is to 10: 600 becomes 960 and 2775 becomes 4440. The 350
    // between grid and panel is not scaled, so the panel is 4790 and not 5000.
    EXPECT_DOUBLE_EQ(large.ColumnWidth, 960);
    EXPECT_DOUBLE_EQ(large.GridWidth, 4440);
    EXPECT_DOUBLE_EQ(large.PanelWidth, 4790);
}

TEST(SidePanels, AuctionCells) {
    EXPECT_TRUE(AuctionCells(0, 0).empty());
    // Dealer West: the first call in column 0 of row 1; dealer North in column 1.
    auto cells = AuctionCells(3, 5);
    // Guards the indexing below, which would run past the end of a shorter result.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0].Row, 1);
    EXPECT_EQ(cells[0].Col, 0);
    EXPECT_EQ(cells[4].Row, 2);
    EXPECT_EQ(cells[4].Col, 0);
    cells = AuctionCells(0, 4);
    // A call's position is its index plus the dealer's starting column; the row is position / 4 +
    // 1 and the column the remainder. With North dealing, the fourth call has position 1 + 3 = 4,
    // which is row 2, column 0.
    EXPECT_EQ(cells[0].Col, 1);
    EXPECT_EQ(cells[3].Row, 2);
    EXPECT_EQ(cells[3].Col, 0);
    // Positions past 100 are left out: dealer West starts at position 0, so 101 calls fit.
    EXPECT_EQ(AuctionCells(3, 120).size(), 101u);
    EXPECT_EQ(AuctionCells(2, 120).size(), 98u);  // South: positions 3..100
    cells = AuctionCells(0, 100);  // starts at position 1
    ASSERT_EQ(cells.size(), 100u);
    // Position 100 is the last one allowed: 100 / 4 + 1 = 26, remainder 0.
    EXPECT_EQ(cells.back().Row, 26);
    EXPECT_EQ(cells.back().Col, 0);
    EXPECT_EQ(AuctionCells(1, 100).size(), 99u);  // East: positions 2..100
}

TEST(SidePanels, ScrollTopRow) {
    // Rows count from 0, so 29 is the last of 30. Calls begin in row 1, which is therefore the top
    // row when the flag is false.
    EXPECT_EQ(ScrollTopRow(30, true), 29);
    EXPECT_EQ(ScrollTopRow(30, false), 1);
    EXPECT_EQ(ScrollTopRow(2, false), 1);
}
