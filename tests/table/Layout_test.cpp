#include "table/Layout.h"

#include <gtest/gtest.h>

using namespace brinvale;

namespace {

constexpr double Eps = 0.01;

void ExpectRect(const RectF& r, double l, double t, double w, double h, const char* what) {
    EXPECT_NEAR(r.Left, l, Eps) << what;
    EXPECT_NEAR(r.Top, t, Eps) << what;
    EXPECT_NEAR(r.Width, w, Eps) << what;
    EXPECT_NEAR(r.Height, h, Eps) << what;
}

LayoutInput Window(double w, double h) {
    LayoutInput in;
    in.InnerWidth = w;
    in.InnerHeight = h;
    in.CaptionTextHeight = 345;
    return in;
}

}  // namespace

// The smallest layout, in normal mode, and any window smaller than it.
TEST(Layout, MinimumWindowNormalMode) {
    for (auto [w, h] : {std::pair{15000.0, 9500.0}, {9000.0, 3000.0}, {0.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const LayoutResult r = ComputeLayout(Window(w, h));
        ExpectRect(r.Frames[0], 5066.67, 50, 4866.67, 3033.33, "North");
        ExpectRect(r.Frames[1], 10033.33, 3233.33, 4866.67, 3033.33, "East");
        ExpectRect(r.Frames[2], 5066.67, 6416.67, 4866.67, 3033.33, "South");
        ExpectRect(r.Frames[3], 100, 3233.33, 4866.67, 3033.33, "West");
        ExpectRect(r.Frames[4], 5066.67, 3233.33, 4866.67, 3033.33, "centre");
        EXPECT_NEAR(r.TableInfo.Left, 6412.5, Eps);
        EXPECT_NEAR(r.TableInfo.Top, 3542.5, Eps);
        EXPECT_NEAR(r.Hide[0].Left, 9268.33, Eps);
        EXPECT_NEAR(r.Hide[0].Top, 100, Eps);
        EXPECT_NEAR(r.Board.Left, 10033.33, Eps);
        EXPECT_NEAR(r.Board.Top, 50, Eps);
    }
}

// Where there is room, presentation mode enlarges the table by its factors: North and South 1.2
// columns wide and 0.75 rows high, the middle row 1.5 rows, the centre between West and East.
TEST(Layout, PresentationModeWithCardPictures) {
    LayoutInput in = Window(24000, 15000);
    in.Presentation = true;
    const LayoutResult r = ComputeLayout(in);
    ExpectRect(r.Frames[0], 7180, 50, 9440, 3650, "North");
    ExpectRect(r.Frames[1], 14460, 3850, 9440, 7300, "East");
    ExpectRect(r.Frames[2], 7180, 11300, 9440, 3650, "South");
    ExpectRect(r.Frames[3], 100, 3850, 9440, 7300, "West");
    ExpectRect(r.Frames[4], 9540, 3850, 4920, 7300, "centre");
    // The centre touches West and East, and the bottom margin stays 50.
    EXPECT_NEAR(r.Frames[4].Left, r.Frames[3].Right(), Eps);
    EXPECT_NEAR(r.Frames[4].Right(), r.Frames[1].Left, Eps);
    EXPECT_NEAR(r.Frames[2].Bottom(), 15000 - 50, Eps);
}

// At the minimum size the factors would put North under the edit buttons and East under the board
// panel: North and South grow only as far as leaves those clear, the top row stays as high as
// they need, and the middle row takes what is left.
TEST(Layout, PresentationModeAtTheMinimumLeavesTheFixedPanelsClear) {
    LayoutInput in = Window(15000, 9500);
    in.Presentation = true;
    const LayoutResult r = ComputeLayout(in);
    ExpectRect(r.Frames[0], 4966.67, 50, 4866.67, 2950, "North");
    ExpectRect(r.Frames[1], 10033.33, 3150, 4866.67, 3200, "East");
    ExpectRect(r.Frames[2], 4966.67, 6500, 4866.67, 2950, "South");
    ExpectRect(r.Frames[3], 100, 3150, 4866.67, 3200, "West");
    ExpectRect(r.Frames[4], 4966.67, 3150, 5066.67, 3200, "centre");
    const RectF edit{in.EditLeft, in.EditTop, in.EditRight - in.EditLeft, in.CommandsBottom - in.EditTop};
    const RectF board{r.Board.Left, r.Board.Top, in.BoardWidth, in.BoardHeight};
    for (int f = 0; f < 4; ++f) {
        const RectF& fr = r.Frames[f];
        for (const RectF& p : {edit, board})
            EXPECT_TRUE(fr.Right() <= p.Left || p.Right() <= fr.Left || fr.Bottom() <= p.Top ||
                        p.Bottom() <= fr.Top)
                << f;
    }
    EXPECT_LE(r.Board.Left + in.BoardWidth, 15000);
}

TEST(Layout, PresentationModeWithCharactersKeepsNormalRows) {
    LayoutInput in = Window(24000, 15000);
    in.Presentation = true;
    in.CardsFaces = false;
    const LayoutResult pres = ComputeLayout(in);
    in.Presentation = false;
    const LayoutResult normal = ComputeLayout(in);
    for (int f = 0; f < 5; ++f) {
        EXPECT_NEAR(pres.Frames[f].Top, normal.Frames[f].Top, Eps) << f;
        EXPECT_NEAR(pres.Frames[f].Height, normal.Frames[f].Height, Eps) << f;
    }
    EXPECT_NEAR(pres.Frames[0].Left, 7180, Eps);
    EXPECT_NEAR(pres.Frames[4].Width, 4920, Eps);
}

// A larger window scales the frames; margins and gaps stay fixed.
TEST(Layout, LargerWindowKeepsMarginsAndGaps) {
    for (bool presentation : {false, true}) {
        LayoutInput in = Window(24000, 15000);
        in.Presentation = presentation;
        const LayoutResult r = ComputeLayout(in);
        const auto& f = r.Frames;
        EXPECT_NEAR(f[0].Top, 50, Eps);
        EXPECT_NEAR(f[1].Top - f[0].Bottom(), 150, Eps);
        EXPECT_NEAR(f[2].Top - f[4].Bottom(), 150, Eps);
        EXPECT_NEAR(f[2].Bottom(), 15000 - 50, Eps);
        EXPECT_NEAR(f[3].Left, 100, Eps);
        EXPECT_NEAR(f[1].Right(), 24000 - 100, Eps);
        if (!presentation) {
            EXPECT_NEAR(f[4].Left - f[3].Right(), 100, Eps);
            EXPECT_NEAR(f[1].Left - f[4].Right(), 100, Eps);
            EXPECT_NEAR(f[0].Width, (24000 - 400) / 3.0, Eps);
        }
    }
}

TEST(Layout, CentreFrameContents) {
    LayoutInput in = Window(15000, 9500);
    in.ContractHeight = 300;
    in.ContractTop = 615;  // where the last pass put it
    LayoutResult r = ComputeLayout(in);
    const double cw = 4866.67, ch = 3033.33;
    ExpectRect(r.LinData[0], 0, 0, cw, 300, "North name");
    ExpectRect(r.LinData[2], 0, ch - 300, cw, 300, "South name");
    // West's name stretches from the frame's left edge to the table-information panel.
    ExpectRect(r.LinData[3], 0, (ch - 300) / 2, 6412.5 - 5066.67, 300, "West name");
    ExpectRect(r.LinData[1], 6412.5 - 5066.67 + 2175, (ch - 300) / 2, 6412.5 - 5066.67, 300,
               "East name");
    EXPECT_NEAR(r.LinNamesTop, 300, Eps);
    // The contract line clear of the frame's border, up to the table-information panel.
    ExpectRect(r.Contract, 60, 615, 6412.5 - 5066.67 - 120, 300, "contract");

    // A contract line of several lines pushes West's and East's names below it.
    in.ContractHeight = 1200;
    r = ComputeLayout(in);
    EXPECT_NEAR(r.LinData[3].Top, 615 + 1200, Eps);
    EXPECT_NEAR(r.LinData[1].Top, 615 + 1200, Eps);
}

TEST(Layout, HideButtonsInEachHandCorner) {
    for (bool presentation : {false, true}) {
        LayoutInput in = Window(20000, 12000);
        in.Presentation = presentation;
        const LayoutResult r = ComputeLayout(in);
        for (int s = 0; s < 4; ++s) {
            EXPECT_NEAR(r.Hide[s].Left + 615 + 50, r.Frames[s].Right(), Eps) << s;
            EXPECT_NEAR(r.Hide[s].Top, r.Frames[s].Top + 50, Eps) << s;
        }
    }
}

TEST(Layout, SidePanelsByToggleState) {
    LayoutInput in = Window(15000, 9500);
    in.BidsWidth = 3125;
    in.MakeableWidth = 1850;
    in.MakeableHeight = 2535;
    in.TravellerWidth = 4090;
    LayoutResult r = ComputeLayout(in);
    const auto& f = r.Frames;
    // Normal: traveller bottom left, bids left of South, makeable beside the statistics.
    ExpectRect(r.Traveller, 0, f[2].Top, 60 + 4090, f[2].Height, "traveller");
    ExpectRect(r.FlexTraveller, 60, 360, 4090, f[2].Height - 360, "traveller grid");
    ExpectRect(r.Bids, f[2].Left - 100 - 3125, f[2].Top, 3125, f[2].Height, "bids");
    EXPECT_NEAR(r.FlexBidsHeight, f[2].Height - 240, Eps);
    EXPECT_FALSE(r.BidsToFront);
    EXPECT_NEAR(r.Stats.Left, r.Board.Left, Eps);
    EXPECT_NEAR(r.Stats.Top, f[2].Top, Eps);
    EXPECT_NEAR(r.Makeable.Left, r.Stats.Left + 100 + 3975, Eps);
    EXPECT_NEAR(r.Makeable.Top, r.Stats.Top, Eps);
    EXPECT_FALSE(r.MakeableToFront);
    EXPECT_NEAR(r.Progress.Left, f[4].Left, Eps);
    // The tricks panel, shown only in play, takes the place of the edit buttons.
    EXPECT_NEAR(r.Tricks.Left, in.EditLeft, Eps);
    EXPECT_NEAR(r.Tricks.Top, in.EditTop, Eps);

    // Traveller and bidding panel both on show and too wide for the band left of South: the
    // traveller takes its upper part, the bidding panel the lower part.
    in.TravellerVisible = in.BidsVisible = true;
    LayoutResult both = ComputeLayout(in);
    ExpectRect(both.Traveller, 0, f[2].Top, 60 + 4090, (f[2].Height - 150) / 2, "traveller above");
    EXPECT_NEAR(both.FlexTraveller.Height, both.Traveller.Height - 360, Eps);
    ExpectRect(both.Bids, f[2].Left - 100 - 3125, both.Traveller.Bottom() + 150, 3125,
               f[2].Bottom() - both.Traveller.Bottom() - 150, "bids below");
    EXPECT_NEAR(both.FlexBidsHeight, both.Bids.Height - 240, Eps);
    // A traveller of few rows takes what they need, at least a third of the band.
    in.TravellerContentHeight = 900;
    EXPECT_NEAR(ComputeLayout(in).Traveller.Height, (f[2].Height - 150) / 3, Eps);
    in.TravellerContentHeight = 1200;
    EXPECT_NEAR(ComputeLayout(in).Traveller.Height, 1200, Eps);
    in.TravellerContentHeight = 0;
    // With room for both side by side nothing changes.
    in.InnerWidth = 26000;
    both = ComputeLayout(in);
    EXPECT_NEAR(both.Traveller.Height, both.Frames[2].Height, Eps);
    EXPECT_NEAR(both.Bids.Top, both.Frames[2].Top, Eps);
    in.InnerWidth = 15000;
    in.TravellerVisible = in.BidsVisible = false;

    // With the statistics hidden the makeable panel takes their place.
    in.StatsVisible = false;
    EXPECT_NEAR(ComputeLayout(in).Makeable.Left, r.Stats.Left, Eps);

    // Raised and large.
    in.TravellerNormal = in.BidsNormal = in.MakeableNormal = false;
    in.TravellerHasVScroll = true;
    r = ComputeLayout(in);
    ExpectRect(r.Traveller, 0, f[0].Top, 60 + 4290, f[0].Height, "raised traveller");
    EXPECT_NEAR(r.FlexTraveller.Width, 4290, Eps);
    ExpectRect(r.Bids, (f[1].Left + f[4].Left - 3125) / 2, f[4].Top, 3125, f[4].Height, "bids v");
    EXPECT_TRUE(r.BidsToFront);
    EXPECT_NEAR(r.Makeable.Left, (f[1].Left + f[4].Left - 1850) / 2, Eps);
    EXPECT_NEAR(r.Makeable.Top, (f[0].Bottom() + f[2].Top - 2535) / 2, Eps);
    EXPECT_TRUE(r.MakeableToFront);

    // A large panel wider than the way from the centre's left to East's left ends on East's edge.
    in.MakeableWidth = 5900;
    r = ComputeLayout(in);
    EXPECT_NEAR(r.Makeable.Left + 5900, r.Frames[1].Left, Eps);
}

TEST(Layout, PanelStateIsExactlyTheCaret) {
    EXPECT_TRUE(PanelIsNormal("^"));
    for (const char* c : {"v", "V", "", " ^"}) EXPECT_FALSE(PanelIsNormal(c)) << c;
}

TEST(Layout, CardRowsWithPictures) {
    LayoutInput in = Window(15000, 9500);
    in.CardWidth = 1065;
    in.CardHeight = 1440;
    LayoutResult r = ComputeLayout(in);
    ASSERT_TRUE(r.CardStepX.has_value());
    EXPECT_NEAR(*r.CardStepX, (4866.67 - 1065 - 100) / 12, Eps);
    const double S = (3033.33 - 345 - 1440 - 50) / 3;
    for (int s = 0; s < 4; ++s) EXPECT_NEAR(r.RowTop[s], 345 + s * S, Eps) << s;
    EXPECT_FALSE(r.SymbolTop.has_value());
    // The bottom row's cards end 50 twips above the frame's bottom edge.
    EXPECT_NEAR(r.RowTop[3] + 1440, r.Frames[1].Height - 50, Eps);

    // No caption anywhere: the first row starts at the top of the frame.
    in.AnyCaption = false;
    r = ComputeLayout(in);
    EXPECT_NEAR(r.RowTop[0], 0, Eps);
}

TEST(Layout, CardRowsWithCharacters) {
    LayoutInput in = Window(15000, 9500);
    in.CardsFaces = false;
    in.CardPicHeight = 500;
    in.SymbolPicHeight = 300;
    const LayoutResult r = ComputeLayout(in);
    EXPECT_FALSE(r.CardStepX.has_value());
    ASSERT_TRUE(r.SymbolTop.has_value());
    const double S = (3033.33 - 345) / 4;
    for (int s = 0; s < 4; ++s) {
        EXPECT_NEAR(r.RowTop[s], 345 + s * S, Eps) << s;
        EXPECT_NEAR((*r.SymbolTop)[s], r.RowTop[s] + 100, Eps) << s;
    }
}

TEST(Layout, TrickPositionsFollowTheCentreFrame) {
    // Centre 4866.67 x 3033.33, card 1065 x 1440, no symbol room.
    TrickTable t = TrickPositions(4866.67, 3033.33, 1065, 1440, 0);
    const double expected[4][2] = {{(4866.67 - 1065) / 2, 50},
                                   {4866.67 - 1065 - 200, (3033.33 - 1440) / 2},
                                   {(4866.67 - 1065) / 2, 3033.33 - 1440 - 50},
                                   {100, (3033.33 - 1440) / 2}};
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 2; ++c) EXPECT_NEAR(t[s][c], expected[s][c], Eps) << s << c;

    // Room for the suit symbol moves North, South and West right; East keeps its place.
    const TrickTable u = TrickPositions(4866.67, 3033.33, 400, 450, 300);
    EXPECT_NEAR(u[0][0], 300 + (4866.67 - 400 - 300) / 2, Eps);
    EXPECT_NEAR(u[2][0], u[0][0], Eps);
    EXPECT_NEAR(u[3][0], 400, Eps);
    EXPECT_NEAR(u[1][0], 4866.67 - 400 - 200, Eps);
}

TEST(Layout, PlayedCardsOnlyWhilePlaying) {
    LayoutInput in = Window(15000, 9500);
    EXPECT_FALSE(ComputeLayout(in).TrickPos.has_value());

    in.PlayMode = true;
    in.SymbolOffsetY = 77;
    LayoutResult r = ComputeLayout(in);
    ASSERT_TRUE(r.TrickPos.has_value());
    EXPECT_EQ(*r.TrickPos, TrickPositions(r.Frames[4].Width, r.Frames[4].Height, 1065, 1440, 0));
    EXPECT_EQ(r.SymbolOffsetX, 0);
    EXPECT_EQ(r.SymbolOffsetY, 77);  // kept with card pictures

    in.CardsFaces = false;
    in.CardPicWidth = 400;
    in.CardPicHeight = 450;
    in.PlayedSymbolWidth = 250;
    in.PlayedSymbolHeight = 350;
    r = ComputeLayout(in);
    EXPECT_EQ(r.SymbolOffsetX, 250);
    EXPECT_EQ(r.SymbolOffsetY, 50);
    EXPECT_EQ(*r.TrickPos,
              TrickPositions(r.Frames[4].Width, r.Frames[4].Height, 400, 450, 250));
}
