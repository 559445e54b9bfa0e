/*
 * Checks how a key press is turned into a hand or a suit, and how hiding or showing a suit changes
 * the cards. TableKeyFor only classifies the key; ShowSuit then works on the state in ModBrinvale.
 * That state keeps apart whether a card is wanted on show, whether it is still on the table and
 * whether it is visible as a result.
 */
#include "table/ShowHide.h"

#include <gtest/gtest.h>

using namespace brinvale;

TEST(ShowHide, KeysToHandsAndSuits) {
    struct Case { int key; TableKey::Kind kind; int index; };
    // 97 to 100 are the key codes of 1 to 4 on the number pad. They equal the character codes of
    // 'a' to 'd', so they are written as numbers.
    const Case cases[] = {
        {'N', TableKey::Hand, North}, {'E', TableKey::Hand, East},   {'S', TableKey::Hand, South},
        {'W', TableKey::Hand, West},  {'P', TableKey::Suit, Spades}, {'1', TableKey::Suit, Spades},
        {97, TableKey::Suit, Spades}, {'H', TableKey::Suit, Hearts}, {'2', TableKey::Suit, Hearts},
        {98, TableKey::Suit, Hearts}, {'D', TableKey::Suit, Diamonds}, {99, TableKey::Suit, Diamonds},
        {'3', TableKey::Suit, Diamonds}, {'C', TableKey::Suit, Clubs}, {'4', TableKey::Suit, Clubs},
        {100, TableKey::Suit, Clubs}};
    for (const auto& c : cases) {
        const TableKey k = TableKeyFor(c.key);
        EXPECT_EQ(k.kind, c.kind) << c.key;
        EXPECT_EQ(k.Index, c.index) << c.key;
    }
    // Lower-case letters are not key codes; 5, the pad's 5 and other letters do nothing.
    for (int key : {int('n'), int('s'), int('5'), 101, 96, int('A'), int('Q'), 0, -1})
        EXPECT_EQ(TableKeyFor(key).kind, TableKey::None) << key;
}

TEST(ShowHide, HideCaption) {
    EXPECT_EQ(HideCaption(true), "hide");
    EXPECT_EQ(HideCaption(false), "show");
}

TEST(ShowHide, SuitHiddenAndShownEverywhere) {
    ModBrinvale m;
    // Needed for the second half of the test: only cards on the table become visible again.
    m.CardOnTable.fill(true);
    for (auto& c : m.Cards) c.Visible = true;
    // Hiding goes by suit and not by frame, so this card must disappear along with those in the
    // hands.
    m.Cards[CardNumber(Spades, 0)].Frame = CentreFrame;  // one spade in the pool

    ShowSuit(m, Spades, false);
    EXPECT_FALSE(m.SuitShown[Spades]);
    for (int r = 0; r < 13; ++r) {
        EXPECT_FALSE(m.Cards[CardNumber(Spades, r)].Visible) << r;
        EXPECT_FALSE(m.CardShown[CardNumber(Spades, r)]) << r;
        // Hearts are the control: a call for one suit leaves another as it was.
        EXPECT_TRUE(m.Cards[CardNumber(Hearts, r)].Visible) << r;
    }
    ShowSuit(m, Spades, true);
    for (int r = 0; r < 13; ++r) EXPECT_TRUE(m.Cards[CardNumber(Spades, r)].Visible) << r;
}

// During play, showing a suit brings back only its cards still on the table.
TEST(ShowHide, ShowingNeverBringsBackTakenCards) {
    ModBrinvale m;
    m.CardOnTable.fill(true);
    const int taken = CardNumber(Hearts, 3);
    m.CardOnTable[taken] = false;
    ShowSuit(m, Hearts, false);
    ShowSuit(m, Hearts, true);
    EXPECT_FALSE(m.Cards[taken].Visible);
    // CardShown records the wish and Visible the outcome. For the taken card the wish is true
    // again, but with CardOnTable false it stays invisible.
    EXPECT_TRUE(m.CardShown[taken]);
    EXPECT_TRUE(m.Cards[CardNumber(Hearts, 4)].Visible);
}
