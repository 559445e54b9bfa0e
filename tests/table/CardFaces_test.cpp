/*
 * Checks the calculations behind drawing cards: image numbers, the look the settings select, the
 * measures of drawn faces and character boxes, and where each card of a hand goes. No window is
 * opened; inputs are plain numbers and the expected values are worked out from them. For the hand
 * rows, `Hand` supplies a frame and `Cards` the pictures, and PlaceHandRows returns one top-left
 * point per picture in the same order.
 */
#include "table/CardFaces.h"
#include "table/HandRows.h"

#include "shell/Errors.h"

#include <gtest/gtest.h>

#include <set>

using namespace brinvale;

// Suits count spades, hearts, diamonds, clubs and ranks run from ace (0) to two (12), but images
// run ace, two, up to king, in the suit order spades, diamonds, clubs, hearts. The ten of clubs
// (3, 4) is therefore 26 + 10 = 36, and the king of hearts (1, 1) is 39 + 13 = 52.
TEST(CardFaces, ImageNumbers) {
    struct Case { int suit, rank, number; };
    const Case cases[] = {{0, 0, 1},  {0, 1, 13}, {2, 12, 15}, {3, 4, 36},
                          {1, 0, 40}, {1, 1, 52}, {0, 12, 2},  {2, 3, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(CardImageNumber(c.suit, c.rank), c.number) << c.suit << "/" << c.rank;
}

TEST(CardFaces, NumberingIsOneToOneAndDescribedBack) {
    std::set<int> seen;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank) {
            const int n = CardImageNumber(suit, rank);
            EXPECT_TRUE(seen.insert(n).second) << n;
            const FaceImage f = DescribeFaceImage(n);
            EXPECT_EQ(f.kind, FaceImage::Card);
            EXPECT_EQ(f.Suit, suit) << n;
            EXPECT_EQ(f.RankPos, rank) << n;
        }
    // The 52 numbers are already known to differ, so a lowest of 1 and a highest of 52 prove that
    // none between is missing.
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 52);
    EXPECT_EQ(DescribeFaceImage(53).kind, FaceImage::RedJoker);
    EXPECT_EQ(DescribeFaceImage(54).kind, FaceImage::BlackJoker);
    EXPECT_EQ(DescribeFaceImage(55).kind, FaceImage::Back);
}

TEST(CardFaces, OutOfRangeIsASubscriptError) {
    // Valid images are 1 to 55, so 0 and 56 sit just outside each end.
    for (int n : {0, 56, -1}) {
        try {
            DescribeFaceImage(n);
            // Reached only when nothing was thrown; without it a missing range check would pass
            // unnoticed.
            ADD_FAILURE() << n;
        } catch (const BrinvaleError& e) {
            EXPECT_EQ(e.number(), Err::Subscript);
        }
    }
    EXPECT_THROW(CardImageNumber(4, 0), BrinvaleError);
    EXPECT_THROW(CardImageNumber(0, 13), BrinvaleError);
}

TEST(CardFaces, LookBySettings) {
    EXPECT_EQ(ChooseCardLook(true, 0), CardLook::Standard);
    EXPECT_EQ(ChooseCardLook(true, 1), CardLook::Simplified);
    // A design other than 0 or 1 selects no new look while faces are on. With faces off the design
    // does not matter.
    for (int design : {-1, 2, 99, -32768}) {
        EXPECT_EQ(ChooseCardLook(true, design), CardLook::Unchanged) << design;
        EXPECT_EQ(ChooseCardLook(false, design), CardLook::Characters) << design;
    }
    EXPECT_EQ(ChooseCardLook(false, 0), CardLook::Characters);
}

TEST(CardFaces, SimplifiedGeometry) {
    EXPECT_EQ(SimplifiedFontSize(false), 19.5);
    EXPECT_EQ(SimplifiedFontSize(true), 30.0);
    // Round measures that keep the results easy to follow: the column is 0.9 x 400 = 360, so a 240
    // wide rank starts at (360 - 240) / 2 = 60 and a 300 wide symbol at 30.
    SimplifiedMetrics m;
    m.Width10 = 400;
    m.Width1 = 200;
    m.RankWidth = 240;
    m.RankLine = 460;
    m.SymbolWidth = 300;
    m.SymbolLine = 500;
    // Any rank but the ten is centred in the rank column (0.9 x w10).
    SimplifiedGeometry g = SimplifiedFace(false, m);
    EXPECT_DOUBLE_EQ(g.ColumnWidth, 360);
    EXPECT_DOUBLE_EQ(g.Width, 504);
    EXPECT_DOUBLE_EQ(g.RankX, 60);
    // -1 means there is no separate "0" to draw.
    EXPECT_DOUBLE_EQ(g.ZeroX, -1);
    EXPECT_DOUBLE_EQ(g.SymbolX, 30);
    EXPECT_DOUBLE_EQ(g.SymbolY, 230);
    EXPECT_DOUBLE_EQ(g.Height, 230 + 500 - 30);
    EXPECT_DOUBLE_EQ(g.OutlineRight, 484);
    EXPECT_DOUBLE_EQ(g.OutlineBottom, 690);
    // The ten spans the column exactly: its "0" is pulled 0.1 x w10 towards the "1".
    g = SimplifiedFace(true, m);
    EXPECT_DOUBLE_EQ(g.RankX, 0);
    // The "0" would follow the "1" at 200; pulled back by 40 it starts at 160 and, being 200 wide,
    // ends at 360, the column's edge.
    EXPECT_DOUBLE_EQ(g.ZeroX, 160);
    EXPECT_DOUBLE_EQ(g.ZeroX + (m.Width10 - m.Width1), g.ColumnWidth);
}

TEST(CardFaces, CharacterBoxes) {
    CharacterBox b = CharacterBoxFor(false, 300, 250, 500);
    EXPECT_DOUBLE_EQ(b.Width, 330);
    EXPECT_DOUBLE_EQ(b.Height, 450);
    // The ten's width is expected from the 250, not from the 600. Its "0" starts at 200 and ends
    // at 450, and a tenth more makes 495, the same margin that turns 300 into 330 above.
    b = CharacterBoxFor(true, 600, 250, 500);
    EXPECT_DOUBLE_EQ(b.Width, 1.98 * 250);
    EXPECT_DOUBLE_EQ(b.Height, 450);
    EXPECT_DOUBLE_EQ(b.ZeroX, 200);
}

namespace {

// Frames 0 to 3 are North, East, South and West. RowTop gives one top per suit, 255 apart, and
// neighbouring cards start 300 apart, so they overlap.
HandRowInput Hand(int frame, bool presentation) {
    HandRowInput in;
    in.Frame = frame;
    in.FrameWidth = 5840;
    in.FrameHeight = 2275;
    in.Presentation = presentation;
    in.RowTop = {345, 600, 855, 1110};
    in.CardStepX = 300;
    return in;
}

// Gives every card the same picture width, 1065, which the centring sums below rely on.
std::vector<RowPicture> Cards(std::initializer_list<int> cards) {
    std::vector<RowPicture> v;
    for (int c : cards) v.push_back({c, 1065});
    return v;
}

}  // namespace

TEST(HandRows, SuitRowsStartAgainForEachSuit) {
    // Steps count the cards placed in the suit, not their ranks: card 3 is second in spades and
    // lands at 50 + 300 = 350. Card 40 is a club (40 / 13 = 3), so it takes the fourth row.
    const auto p = PlaceHandRows(Hand(1, false), Cards({0, 3, 14, 40}));
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], (PointF{50, 345}));
    EXPECT_EQ(p[1], (PointF{350, 345}));
    EXPECT_EQ(p[2], (PointF{50, 600}));
    EXPECT_EQ(p[3], (PointF{50, 1110}));
}

TEST(HandRows, PresentationNorthSouthOneCentredRow) {
    for (int frame : {0, 2}) {
        const auto p = PlaceHandRows(Hand(frame, true), Cards({0, 14, 27, 40}));
        ASSERT_EQ(p.size(), 4u);
        // Four cards span three steps and one full picture, 900 + 1065 = 1965, which leaves 1937.5
        // on each side of the 5840 frame.
        const double x0 = (5840 - 3 * 300 - 1065) / 2.0;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i], (PointF{x0 + 300 * i, (2275 - 1440) / 2.0}));
        // The row is centred: the same room on both sides.
        EXPECT_DOUBLE_EQ(p[0].Left, 5840 - (p[3].Left + 1065));
    }
    // East keeps its suit rows.
    EXPECT_EQ(PlaceHandRows(Hand(1, true), Cards({14}))[0], (PointF{50, 600}));
    // An empty hand has no last picture to measure the row by, and must still give an empty
    // result.
    EXPECT_TRUE(PlaceHandRows(Hand(0, true), {}).empty());
}

// During play the cards of taken tricks lie hidden in their hand frame; only the cards still
// held are handed in, and the row is centred on them alone.
TEST(HandRows, PresentationCentresOnTheCardsPlacedOnly) {
    // Two cards span 300 + 1065 = 1365, so the first starts at 2237.5. Counting cards already
    // played would shift the row left.
    const auto p = PlaceHandRows(Hand(0, true), Cards({1, 2}));
    EXPECT_DOUBLE_EQ(p[0].Left, 5840 - (p[1].Left + 1065));
}

TEST(HandRows, CharacterBoxesFollowTheirWidths) {
    HandRowInput in = Hand(4, false);
    in.CardsFaces = false;
    in.SymbolPicWidth = 280;
    // Each box starts 10 after the end of the one before: 280 + 200 + 10 = 490, then 490 + 400 +
    // 10 = 900. Every suit starts at 280, the width of the suit symbol, so card 13 returns there
    // one row down.
    const std::vector<RowPicture> boxes{{0, 200}, {4, 400}, {5, 180}, {13, 200}};
    const auto p = PlaceHandRows(in, boxes);
    EXPECT_EQ(p[0], (PointF{280, 345}));
    EXPECT_EQ(p[1], (PointF{490, 345}));
    EXPECT_EQ(p[2], (PointF{900, 345}));
    EXPECT_EQ(p[3], (PointF{280, 600}));
    // Presentation mode changes nothing for character boxes.
    in.Presentation = true;
    // North in presentation mode is the case that centres card pictures in one row, so it is the
    // one that would show character boxes being centred by mistake.
    in.Frame = 0;
    EXPECT_EQ(PlaceHandRows(in, boxes), p);
}
