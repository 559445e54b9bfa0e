/*
 * Checks the rules for editing a deal by hand: the frame colours, moving single cards, filling a
 * hand by a click, clearing, random filling and the two undo records. Most tests set the frame of
 * each card through Deal, call one editing function and read the frames back. The editing
 * functions move cards without the tests relying on them to refresh the counts, so Recount is
 * called wherever a later step or check needs nCards or the hand texts to match the frames again.
 */
#include "editing/EditModel.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace brinvale;
using test::ScriptedRandom;

namespace {

// The largest double below 1, so it stands for the top end of a draw from the range that includes
// 0 but not 1.
const double AlmostOne = std::nextafter(1.0, 0.0);

// What the statistics pass of Display leaves behind: counts, Dealt and the hand texts.
void Recount(ModBrinvale& m) {
    // Everything is emptied first because the loop below only adds; a second Recount would
    // otherwise double the counts and the texts.
    m.nCards.fill(0);
    for (auto& s : m.Dealt) s.fill(false);
    for (auto& h : m.Hands) h.fill(QString());
    for (int card = 0; card < 52; ++card) {
        const int f = m.Cards[card].Frame;
        // Centre cards belong to no seat: they are left out of the counts, stay false in Dealt and
        // appear in no hand text.
        if (f == CentreFrame) continue;
        ++m.nCards[f];
        m.Dealt[CardSuit(card)][CardRank(card)] = true;
        // Cards are visited in rising number, and rank 0 is the ace, so each text runs from high
        // to low with a space before every rank: ace and king give " A K".
        m.Hands[f][CardSuit(card)] += " " + m.RankName[CardRank(card)];
    }
}

// A deal given as the frame of each card, then recounted.
void Deal(ModBrinvale& m, const std::function<int(int card)>& frameOf) {
    for (int card = 0; card < 52; ++card) m.Cards[card].Frame = frameOf(card);
    Recount(m);
}

// Suit s to seat s: North spades, East hearts, South diamonds, West clubs.
int BySuit(int card) { return CardSuit(card); }

// A copy of all 52 positions, so that a test can compare the whole deal before and after a step at
// once.
std::array<int, 52> Frames(const ModBrinvale& m) {
    std::array<int, 52> f{};
    for (int c = 0; c < 52; ++c) f[c] = m.Cards[c].Frame;
    return f;
}

}  // namespace

TEST(HandColour, ByCountAndHighlight) {
    const Colour normal = RGB(220, 255, 220);
    struct Case { int count; bool highlighted; Colour expected; };
    // The count picks the colour family and the highlight its variant: under 13 normal or yellow,
    // exactly 13 green, over 13 red. Counts 0 and 20 show that distance from 13 makes no
    // difference.
    const Case cases[] = {
        {12, false, normal},           {12, true, RGB(255, 255, 0)},
        {0, true, 0xFFFFu},            {13, false, RGB(0, 200, 0)},
        {13, true, RGB(0, 255, 0)},    {14, false, RGB(200, 0, 0)},
        {14, true, RGB(255, 0, 0)},    {20, true, RGB(255, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandColour(c.count, c.highlighted, normal), c.expected)
            << c.count << (c.highlighted ? " highlighted" : "");
}

TEST(HandColour, OnlyTheClickTargetIsHighlighted) {
    ModBrinvale m;
    // The four counts cover short, complete and overfull hands. East is the click target and holds
    // 12, so it turns yellow, while West, also with 12, keeps the normal colour.
    m.nCards = {13, 12, 14, 12};
    m.SelectedHand = 1;
    m.EditMethod = 1;
    EXPECT_EQ(HandFrameColours(m), (std::array<Colour, 4>{RGB(0, 200, 0), RGB(255, 255, 0),
                                                          RGB(200, 0, 0), m.NormalBackColor}));
    m.EditMethod = 0;  // drag method: nothing is highlighted
    EXPECT_EQ(HandFrameColours(m), (std::array<Colour, 4>{RGB(0, 200, 0), m.NormalBackColor,
                                                          RGB(200, 0, 0), m.NormalBackColor}));
}

TEST(CardPlacement, DropReportsOnlyARealChangeOfHand) {
    ModBrinvale m;
    Deal(m, BySuit);
    // The return value tells whether the card changed frame. The jack of spades already lies with
    // North, so this placement reports false; the next one, to the centre, reports true.
    EXPECT_FALSE(PlaceCard(m, CardNumber(Spades, 3), North));  // dropped on its own hand
    EXPECT_TRUE(PlaceCard(m, CardNumber(Spades, 3), CentreFrame));
    // Dropped on a card of West: joins the frame holding that card.
    EXPECT_TRUE(PlaceCard(m, CardNumber(Hearts, 0), FrameOf(m, CardNumber(Clubs, 5))));
    EXPECT_EQ(FrameOf(m, CardNumber(Hearts, 0)), West);
    EXPECT_EQ(FrameOf(m, CardNumber(Spades, 3)), CentreFrame);
}

TEST(CardPlacement, ClickSendsCentreCardsToTheTargetAndHandCardsBack) {
    ModBrinvale m;
    // South complete, one club in the centre.
    Deal(m, [](int c) { return c == CardNumber(Clubs, 12) ? CentreFrame : CardSuit(c); });
    m.SelectedHand = South;
    const int two = CardNumber(Clubs, 12);
    // A card in the centre goes to the selected hand, here South, which already has its 13
    // diamonds.
    ASSERT_EQ(ClickTarget(m, two), South);
    PlaceCard(m, two, ClickTarget(m, two));
    Recount(m);
    EXPECT_EQ(m.nCards[South], 14);  // no limit: the 14th card is taken
    EXPECT_EQ(HandFrameColours(m)[South], RGB(255, 0, 0));
    // Now that the two of clubs lies in a hand, its target is the centre. The same holds for the
    // ace of spades in North, although South is the selected hand: a hand card's target does not
    // depend on the selection.
    EXPECT_EQ(ClickTarget(m, two), CentreFrame);
    EXPECT_EQ(ClickTarget(m, CardNumber(Spades, 0)), CentreFrame);
}

TEST(ClickHand, FillsTheHandOnlyWhenTheOthersHoldExactly39) {
    // North holds 9 spades; `moveToCentre` more cards leave their hands for the centre.
    struct Case {
        const char* name;
        std::function<int(int)> deal;
        int hand;
        HandClick expected;
        int handAfter;
    };
    // Spade ranks 9 to 12, the 5, 4, 3 and 2, wait in the centre. North has 9 cards and the other
    // three hands 39, so exactly the four missing cards are left for North.
    auto northNine = [](int c) { return c >= 9 && c < 13 ? CentreFrame : CardSuit(c); };
    // The two near misses move one more card. With the ace of clubs in the centre too, the others
    // hold 38 and five cards compete for four places; with the 5 of spades in West, the others
    // hold 40 and only three cards are left. In both cases, and for a hand already at 13, the
    // click just selects.
    const Case cases[] = {
        {"others 39", northNine, North, HandClick::Filled, 13},
        {"others 38",
         [&](int c) { return c == CardNumber(Clubs, 0) ? CentreFrame : northNine(c); }, North,
         HandClick::Selected, 9},
        {"others 40",
         [&](int c) { return c == CardNumber(Spades, 9) ? West : northNine(c); }, North,
         HandClick::Selected, 9},
        {"already 13", BySuit, East, HandClick::Selected, 13},
    };
    for (const auto& c : cases) {
        ModBrinvale m;
        m.EditMethod = 1;
        Deal(m, c.deal);
        const auto before = Frames(m);
        EXPECT_EQ(ClickHand(m, c.hand), c.expected) << c.name;
        EXPECT_EQ(m.SelectedHand, c.hand) << c.name;
        Recount(m);
        EXPECT_EQ(m.nCards[c.hand], c.handAfter) << c.name;
        // Anything but a fill must leave all 52 positions as they were; only the selection moves.
        if (c.expected != HandClick::Filled) {
            EXPECT_EQ(Frames(m), before) << c.name;
        }
    }
    // The filling case once more, to see which cards arrive: North ends with the whole spade suit,
    // cards 0 to 12, and shows the highlighted green because it is both complete and the click
    // target.
    ModBrinvale m;
    m.EditMethod = 1;
    Deal(m, northNine);
    ClickHand(m, North);
    Recount(m);
    for (int c = 0; c < 13; ++c) EXPECT_EQ(FrameOf(m, c), North);
    EXPECT_EQ(HandFrameColours(m)[North], RGB(0, 255, 0));
}

TEST(ClickHand, IgnoredForTheCentrePlayAndTheDragMethod) {
    struct Case { int index; bool play; int method; };
    // Each case breaks one condition alone: a click on the centre, a click during play, and a
    // click while the drag method is set.
    const Case cases[] = {{CentreFrame, false, 1}, {East, true, 1}, {East, false, 0}};
    for (const auto& c : cases) {
        ModBrinvale m;
        Deal(m, [](int card) { return card >= 9 && card < 13 ? CentreFrame : CardSuit(card); });
        // South is selected beforehand, so a click on East that was wrongly accepted would show as
        // a changed selection.
        m.SelectedHand = South;
        m.PlayMode = c.play;
        m.EditMethod = c.method;
        const auto before = Frames(m);
        EXPECT_EQ(ClickHand(m, c.index), HandClick::Ignored) << c.index;
        EXPECT_EQ(m.SelectedHand, South);
        EXPECT_EQ(Frames(m), before);
    }
}

TEST(ClearAll, UndoBringsBackDealCallsAndTableEvenAfterTheyWereOverwritten) {
    ModBrinvale m;
    Deal(m, BySuit);
    m.nBids = 5;
    const QStringList calls{"1C", "Pass", "1S", "Dbl", "2NT"};
    // Bids is filled from index 1, so call number n stands in Bids[n]; the third call, "1S", is
    // Bids[3].
    for (int i = 0; i < 5; ++i) m.Bids[i + 1] = calls[i];
    m.MakeableValid = 1;
    m.Makeable[0] = {7, 8, 9, 10, 11};
    const auto deal = Frames(m);
    const auto table = m.Makeable;

    ClearDeal(m);
    for (int c = 0; c < 52; ++c) EXPECT_EQ(FrameOf(m, c), CentreFrame);
    EXPECT_EQ(m.nBids, 0);
    // Clearing marks the makeable table as not valid and sets the number of calls to 0.
    EXPECT_EQ(m.MakeableValid, 0);
    EXPECT_EQ(m.Bids[3], "1S");  // the calls stay in place

    // A new auction and another deal's analysis arrive before the undo.
    m.nBids = 2;
    // The first two calls are overwritten, so the undo can only pass by restoring the saved calls;
    // resetting nBids to 5 alone would bring back "Pass" and "3H".
    m.Bids[1] = "Pass";
    m.Bids[2] = "3H";
    m.Makeable[0] = {1, 1, 1, 1, 1};
    m.MakeableValid = 1;

    UndoClearDeal(m);
    EXPECT_EQ(Frames(m), deal);
    ASSERT_EQ(m.nBids, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.Bids[i + 1], calls[i]);
    EXPECT_EQ(m.MakeableValid, 1);
    EXPECT_EQ(m.Makeable, table);
}

TEST(RandomFill, AllInTheCentreDealsTheShuffledListNorthFirst) {
    ModBrinvale m;
    Deal(m, [](int) { return CentreFrame; });
    // Draws just below 1 always pick the last entry, so the shuffle turns the list by one:
    // the two of clubs first, then the cards in order.
    ScriptedRandom random({AlmostOne});
    ASSERT_EQ(RandomFill(m, random, true), FillResult::Dealt);
    // One draw is made for each card in the list, and the single scripted value serves all 52.
    EXPECT_EQ(random.pos, 52u);
    EXPECT_EQ(FrameOf(m, CardNumber(Clubs, 12)), North);
    // The list is now card 51, then 0 to 50, cut into runs of 13. North takes 51 and 0 to 11, East
    // 12 to 24, South 25 to 37 and West 38 to 50. Card 12 is the two of spades and card 38 the two
    // of diamonds, which explains the texts below.
    for (int c = 0; c <= 11; ++c) EXPECT_EQ(FrameOf(m, c), North) << c;
    for (int c = 12; c <= 24; ++c) EXPECT_EQ(FrameOf(m, c), East) << c;
    for (int c = 25; c <= 37; ++c) EXPECT_EQ(FrameOf(m, c), South) << c;
    for (int c = 38; c <= 50; ++c) EXPECT_EQ(FrameOf(m, c), West) << c;
    EXPECT_EQ(m.Hands[North][Spades], " A K Q J 10 9 8 7 6 5 4 3");
    EXPECT_EQ(m.Hands[North][Clubs], " 2");
    EXPECT_EQ(m.Hands[East][Spades], " 2");
    EXPECT_EQ(m.Hands[West][Diamonds], " 2");
    EXPECT_EQ(m.Hands[West][Clubs], " A K Q J 10 9 8 7 6 5 4 3");
}

TEST(RandomFill, DealsOnlyWhatEachHandLacks) {
    // North 13 spades, East hearts A..5 (10), South 13 diamonds, West nothing: 16 in the centre.
    ModBrinvale m;
    Deal(m, [](int c) {
        if (CardSuit(c) == Hearts && CardRank(c) >= 10) return CentreFrame;
        return CardSuit(c) == Clubs ? CentreFrame : CardSuit(c);
    });
    const auto north = m.Hands[North];
    const auto south = m.Hands[South];
    struct Case { double r; QString eastHearts, eastClubs; int westHeartTwo; };
    // The centre list is the 4, 3 and 2 of hearts, then the clubs. East lacks three cards and
    // takes the first three. Unshuffled, these are the hearts; turned by one, they are the two of
    // clubs and the 4 and 3 of hearts, so the two of hearts falls to West.
    const Case cases[] = {
        {0.0, " A K Q J 10 9 8 7 6 5 4 3 2", "", East},  // no exchanges: the list as it is
        {AlmostOne, " A K Q J 10 9 8 7 6 5 4 3", " 2", West},
    };
    for (const auto& c : cases) {
        // Each case fills its own copy, so the second starts from the same 16 centre cards and m
        // still shows the positions from before the fill.
        ModBrinvale d = m;
        ScriptedRandom random({c.r});
        ASSERT_EQ(RandomFill(d, random, true), FillResult::Dealt);
        EXPECT_EQ(random.pos, 16u);
        EXPECT_EQ(d.Hands[East][Hearts], c.eastHearts) << c.r;
        EXPECT_EQ(d.Hands[East][Clubs], c.eastClubs) << c.r;
        EXPECT_EQ(FrameOf(d, CardNumber(Hearts, 12)), c.westHeartTwo) << c.r;
        EXPECT_EQ(d.Hands[North], north);
        EXPECT_EQ(d.Hands[South], south);
        Recount(d);
        EXPECT_EQ(d.nCards, (std::array<int, 4>{13, 13, 13, 13}));
        EXPECT_EQ(d.UndoFillHand, Frames(m));
    }
}

TEST(RandomFill, WithoutShowingOnlyTheHandTextsGrow) {
    ModBrinvale m;
    Deal(m, [](int c) { return c == 0 ? CentreFrame : CardSuit(c); });
    const auto before = Frames(m);
    ScriptedRandom random({0.0});
    ASSERT_EQ(RandomFill(m, random, false), FillResult::Dealt);
    EXPECT_EQ(Frames(m), before);
    // The dealt ace is appended after the cards already in the text, not sorted in; a recount
    // would put it first.
    EXPECT_EQ(m.Hands[North][Spades], " K Q J 10 9 8 7 6 5 4 3 2 A");
}

TEST(RandomFill, CompleteDealOrOverfullHandChangesNoCard) {
    ModBrinvale complete;
    Deal(complete, BySuit);
    // A marker that the complete deal does not match, so a record taken by the fill would be
    // noticed.
    complete.UndoFillHand.fill(CentreFrame);
    ScriptedRandom random({0.5});
    EXPECT_EQ(RandomFill(complete, random, true), FillResult::NothingToDeal);
    EXPECT_EQ(random.pos, 0u);
    for (int f : complete.UndoFillHand) EXPECT_EQ(f, CentreFrame);  // no undo record taken

    // North holds 14: the free places do not match the two cards in the centre.
    ModBrinvale over;
    // North has 14, East 12 and West 11. The short hands have 1 + 2 = 3 free places, but only two
    // cards lie in the centre.
    Deal(over, [](int c) {
        if (c == CardNumber(Hearts, 0)) return int(North);
        if (c == CardNumber(Clubs, 0) || c == CardNumber(Clubs, 1)) return CentreFrame;
        return CardSuit(c);
    });
    // South in every entry is another marker: finding the real positions there afterwards shows
    // that the record is written before the mismatch is found.
    over.UndoFillHand.fill(South);
    const auto before = Frames(over);
    const auto hands = over.Hands;
    EXPECT_EQ(RandomFill(over, random, true), FillResult::Mismatch);
    EXPECT_EQ(Frames(over), before);
    EXPECT_EQ(over.Hands, hands);
    EXPECT_EQ(over.UndoFillHand, before);  // the record is already overwritten
}

TEST(UndoChain, ClearFillUndoFillUndoClear) {
    ModBrinvale m;
    // A half-made deal: North complete, East 6 cards, the rest in the centre.
    Deal(m, [](int c) { return c < 13 ? int(North) : c < 19 ? int(East) : CentreFrame; });
    const auto start = Frames(m);
    ScriptedRandom random({0.3, 0.9, 0.1, 0.6});

    ClearDeal(m);
    // Brings counts and hand texts in line with the cleared frames before the fill.
    Recount(m);
    ASSERT_EQ(RandomFill(m, random, true), FillResult::Dealt);
    Recount(m);
    EXPECT_EQ(m.nCards, (std::array<int, 4>{13, 13, 13, 13}));
    // The undos run in the reverse order of the steps. Undoing the fill returns to the cleared
    // table; undoing the clear then returns to the half-made deal.
    UndoFillDeal(m);
    for (int c = 0; c < 52; ++c) EXPECT_EQ(FrameOf(m, c), CentreFrame);
    UndoClearDeal(m);
    EXPECT_EQ(Frames(m), start);

    // An earlier fill's undo still returns where that fill found the cards, across a clear.
    Recount(m);
    ASSERT_EQ(RandomFill(m, random, true), FillResult::Dealt);
    // The clear keeps its own record and leaves the fill's untouched, so undoing the fill still
    // leads to the half-made deal.
    ClearDeal(m);
    UndoFillDeal(m);
    EXPECT_EQ(Frames(m), start);
}
