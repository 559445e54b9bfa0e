/*
 * Plays cards on a ModBrinvale and checks the state that is left behind. Deal fills the hands,
 * StartPlay sets the contract and calls EnterPlay, and Click sends a card through AcceptCard. A
 * completed trick stays in the centre until ClearTrick runs, either from Click before the next
 * card or earlier, as a timer would do it. Each accepted card leaves an undo record, and
 * TakeBackCard walks back through these from the last. Claim gives the remaining tricks to one
 * side and ends the play.
 */
#include "play/CardPlay.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>
#include <vector>

using namespace brinvale;

namespace {

// "SA" -> card number; suit letter then rank ("T" or "10" for the ten).
int C(const QString& text) {
    // Suits count from 0 in the order S, H, D, C, and ranks from 0 for the ace to 12 for the two,
    // so a lower rank number is a higher card.
    const int suit = QString("SHDC").indexOf(text[0]);
    QString rank = text.mid(1);
    // The lookup string has one character for each rank, so "10" has to become "T".
    if (rank == "10") rank = "T";
    const int r = QString("AKQJT98765432").indexOf(rank);
    // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and does not
    // compile in a function that returns int.
    EXPECT_TRUE(suit >= 0 && r >= 0) << text.toStdString();
    return CardNumber(suit, r);
}

// Puts every card into its seat's frame, visible, at a place of its own, and counts SuitCount.
// `hands` are the four hands North, East, South, West in "AKQ.JT9.876.5432" form.
void Deal(ModBrinvale& m, const std::array<QString, 4>& hands) {
    // Old places and counts go first, because the loops below touch only the cards named in
    // `hands` and add to SuitCount.
    for (auto& p : m.Cards) p = CardPlace{};
    for (auto& row : m.SuitCount) row.fill(0);
    for (int seat = 0; seat < 4; ++seat) {
        // split keeps empty parts, so "8765..9876.98763" gives an empty second text and a hand
        // void in hearts.
        const QStringList suits = hands[seat].split('.');
        for (int suit = 0; suit < 4; ++suit)
            for (QChar r : suits.value(suit)) {
                const int card = CardNumber(suit, QString("AKQJT98765432").indexOf(r));
                // Left differs from card to card and Top from seat to seat, so a card put back in
                // the wrong place is noticed.
                m.Cards[card] = {seat, 100 + card * 10, 20 + seat, true, card};
                m.CardOnTable[card] = true;
                ++m.SuitCount[seat][suit];
            }
    }
    // Places in the centre start at 1000, for example {2000, 2001} for East, while Left in a hand
    // ends at 100 + 51 * 10 = 610, so the two cannot be confused.
    for (int seat = 0; seat < 4; ++seat)
        for (int i = 0; i < 2; ++i) m.TrickPos[seat][i] = 1000 * (seat + 1) + i;
}

// Each seat holds thirteen cards with at least three in each suit, so nobody is void when play
// starts.
const std::array<QString, 4> kDeal = {
    "AKQ2.AK2.AK2.AK2", "JT9.QJT9.QJT.QJT", "876.876.9876.987", "543.543.543.6543"};

void StartPlay(ModBrinvale& m, FrameColours& colours, const QString& contract, int declarer,
               int trumps) {
    // These must be set before EnterPlay, which takes the opening leader from Declarer: the seat
    // after it, so West when South declares.
    m.Contract = contract;
    m.Declarer = declarer;
    m.Trumps = trumps;
    EnterPlay(m, colours);
}

// A card click as the main window handles it: a finished trick waiting in the centre is
// cleared first.
CardPlayed Click(ModBrinvale& m, FrameColours& colours, int card) {
    // The frame is read before ClearTrick moves the centre cards back to their hands. Read
    // afterwards, a click on a card of the finished trick would look like a click on a card in a
    // hand.
    const int frame = m.Cards[card].Frame;
    if (TrickWaitsToClear(m)) ClearTrick(m);
    return AcceptCard(m, colours, card, frame);
}

std::vector<int> LegalCards(const ModBrinvale& m) {
    std::vector<int> out;
    const int seat = m.NextToPlay;
    const bool mustFollow =
        !TrickWaitsToClear(m) && m.CardsInTrick > 0 && m.SuitCount[seat][m.LedSuit] > 0;
    // Cleared cards go back to their hand's frame hidden, so the frame alone would offer them
    // again and Visible has to be tested too. The list is in rising card number.
    for (int c = 0; c < 52; ++c)
        if (m.Cards[c].Frame == seat && m.Cards[c].Visible &&
            (!mustFollow || CardSuit(c) == m.LedSuit))
            out.push_back(c);
    return out;
}

// Everything the play changes, for comparing before and after.
struct PlaySnapshot {
    // LedSuit and ZOrder are not part of the snapshot; the undo test that walks back through the
    // records checks them on their own.
    int NextToPlay, CardsInTrick, BestLedRank, BestTrumpRank, TrickWinner, TricksDone,
        nCardsPlayed;
    std::array<int, 4> CardInTrick;
    std::array<int, 2> TricksWon;
    std::array<std::array<int, 4>, 4> SuitCount;
    std::array<bool, 52> CardOnTable;
    std::array<int, 52> Frame, Left, Top;
    std::array<bool, 52> Visible;
    FrameColours colours;
    bool operator==(const PlaySnapshot&) const = default;
};
PlaySnapshot Snap(const ModBrinvale& m, const FrameColours& colours) {
    // The values must keep the member order. The four empty braces stand for Frame, Left, Top and
    // Visible, which the loop below fills.
    PlaySnapshot s{m.NextToPlay, m.CardsInTrick, m.BestLedRank, m.BestTrumpRank, m.TrickWinner,
                   m.TricksDone, m.nCardsPlayed, m.CardInTrick, m.TricksWon, m.SuitCount,
                   m.CardOnTable, {}, {}, {}, {}, colours};
    for (int c = 0; c < 52; ++c) {
        s.Frame[c] = m.Cards[c].Frame;
        s.Left[c] = m.Cards[c].Left;
        s.Top[c] = m.Cards[c].Top;
        s.Visible[c] = m.Cards[c].Visible;
    }
    return s;
}

}  // namespace

TEST(CardPlay, TrickWinner) {
    struct Case {
        const char* name;
        int trumps;
        const char* cards[4];  // West leads, then North, East, South
        int winner;
    };
    // In "over-ruff" the HA is led, S2 (rank 12) ruffs, S3 (rank 11) is the better trump and H4
    // changes nothing, so East wins.
    const Case cases[] = {
        {"highest of the led suit", NoTrumps, {"H5", "HK", "HA", "H2"}, East},
        {"no trumps: discards never win", NoTrumps, {"D2", "SA", "CA", "D3"}, South},
        {"lead wins when all discard", Hearts, {"D2", "SA", "CA", "SK"}, West},
        {"ruff", Spades, {"HA", "S2", "HK", "H3"}, North},
        {"over-ruff", Spades, {"HA", "S2", "S3", "H4"}, East},
        {"under-ruff", Spades, {"HA", "S5", "S3", "HK"}, North},
        {"higher led card after a ruff", Clubs, {"H2", "C2", "HA", "H3"}, North},
        {"discard of a plain suit", Clubs, {"H2", "DA", "H3", "SA"}, East},
        {"trumps led: highest trump", Spades, {"S5", "SA", "S2", "SK"}, North},
        {"ten beats nine", Diamonds, {"D9", "D10", "H2", "D3"}, North},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModBrinvale m;
        // Each seat holds only its card of the trick, so following suit never refuses.
        for (auto& p : m.Cards) p = CardPlace{};
        for (auto& row : m.SuitCount) row.fill(0);
        // The order of play, which starts at West because StartPlay below makes South the
        // declarer.
        const int seats[4] = {West, North, East, South};
        for (int i = 0; i < 4; ++i) {
            const int card = C(c.cards[i]);
            m.Cards[card] = {seats[i], 0, 0, true, 0};
            ++m.SuitCount[seats[i]][CardSuit(card)];
        }
        FrameColours colours{};
        // The contract text stays "1NT" while the trumps vary, so the winner has to follow Trumps
        // and not the text.
        StartPlay(m, colours, "1NT", South, c.trumps);
        ASSERT_EQ(m.NextToPlay, West);
        CardPlayed last;
        for (int i = 0; i < 4; ++i) {
            last = Click(m, colours, C(c.cards[i]));
            ASSERT_EQ(last.outcome, CardOutcome::Accepted) << i;
        }
        EXPECT_TRUE(last.trickComplete);
        EXPECT_FALSE(last.lastTrick);
        EXPECT_EQ(m.TrickWinner, c.winner);
        EXPECT_EQ(m.NextToPlay, c.winner);
        // Seats alternate between the sides, so seat % 2 is 0 for North-South and 1 for East-West.
        EXPECT_EQ(m.LastTrickEW, c.winner % 2);
        EXPECT_EQ(m.TricksWon[c.winner % 2], 1);
        EXPECT_EQ(m.TricksWon[1 - c.winner % 2], 0);
        EXPECT_EQ(m.TricksDone, 1);
        // The count drops to 0 with the fourth card, while the cards themselves lie in the centre
        // until ClearTrick.
        EXPECT_EQ(m.CardsInTrick, 0);
        EXPECT_EQ(colours[c.winner], OnPlayColour);
        EXPECT_EQ(colours[(c.winner + 1) % 4], m.NormalBackColor);
    }
}

TEST(CardPlay, EnterPlayLeaderAndCaptions) {
    ModBrinvale m;
    Deal(m, kDeal);
    FrameColours colours{};
    // Leftovers as from an earlier play, which EnterPlay must wipe.
    m.TricksWon = {4, 9};
    m.CardInTrick = {1, 2, 3, 4};
    StartPlay(m, colours, "4S", South, Spades);
    EXPECT_TRUE(m.PlayMode);
    EXPECT_EQ(m.NextToPlay, West);
    EXPECT_EQ(colours, (FrameColours{m.NormalBackColor, m.NormalBackColor, m.NormalBackColor,
                                     OnPlayColour}));
    EXPECT_EQ(m.CardInTrick, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(m.TricksWon, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(ClaimCaption(m), "Claim by West");
    EXPECT_EQ(TricksCaption(m, 0), "NS: 0");
    EXPECT_EQ(PlayFrameCaption(m, South), "South: Declarer");
    // Dummy sits opposite the declarer: from South, (2 + 2) % 4 = 0 is North.
    EXPECT_EQ(PlayFrameCaption(m, North), "North: Dummy");
    EXPECT_EQ(PlayFrameCaption(m, East), "East:");
    m.CaptionPlayer = false;
    // The blank in front of the role stays when the player's name is switched off.
    EXPECT_EQ(PlayFrameCaption(m, South), " Declarer");
    m.CaptionDeclarer = false;
    m.CaptionDummy = false;
    EXPECT_EQ(PlayFrameCaption(m, North), "");

    // The caption reads Contract and Declarer as they are now, without a new EnterPlay.
    m.Contract = "3NTx";
    m.Declarer = West;
    EXPECT_EQ(PlayContractCaption(m), "3NTx by West");
}

TEST(CardPlay, ContractNeededToPlay) {
    // A playable contract starts with a level from 1 to 7; "0S" and "8S" below lie just outside.
    for (const char* c : {"1C", "4S", "7NTxx", "3NTx"}) EXPECT_TRUE(ContractHasLevel(c)) << c;
    for (const char* c : {"", "All Pass", "Pass", "0S", "8S", "x"})
        EXPECT_FALSE(ContractHasLevel(c)) << c;
}

TEST(CardPlay, RefusedAndIgnoredCardsChangeNothing) {
    ModBrinvale m;
    // East holds hearts; South holds none.
    Deal(m, {"AKQ2.AK2.AK2.AK2", "JT9.QJT9.QJT.QJT", "8765..9876.98763", "43.876543.543.54"});
    FrameColours colours{};
    StartPlay(m, colours, "4C", North, Clubs);  // East leads
    ASSERT_EQ(Click(m, colours, C("HQ")).outcome, CardOutcome::Accepted);
    // South to play.
    const PlaySnapshot before = Snap(m, colours);
    struct Case {
        const char* name;
        int card;
        CardOutcome outcome;
    };
    // HJ belongs to East, whose turn has passed, so it is out of turn. HQ lies in the centre and
    // no longer in a hand, so it is ignored instead.
    const Case refused[] = {
        {"a card of the seat that just played", C("HJ"), CardOutcome::WrongSeat},
        {"West out of turn", C("H8"), CardOutcome::WrongSeat},
        {"the card lying in the trick", C("HQ"), CardOutcome::Ignored},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Click(m, colours, c.card).outcome, c.outcome);
        EXPECT_EQ(Snap(m, colours), before);
    }

    // South holds no heart: a club is accepted and takes the trick unless a higher club follows;
    // a higher heart later does not take it back.
    ASSERT_EQ(Click(m, colours, C("C9")).outcome, CardOutcome::Accepted);
    // West holds hearts: a diamond is a revoke.
    const PlaySnapshot beforeRevoke = Snap(m, colours);
    // West holds six hearts and hearts were led, so a diamond is refused and West stays to play.
    EXPECT_EQ(Click(m, colours, C("D5")).outcome, CardOutcome::Revoke);
    EXPECT_EQ(Snap(m, colours), beforeRevoke);
    ASSERT_EQ(Click(m, colours, C("H8")).outcome, CardOutcome::Accepted);
    ASSERT_EQ(Click(m, colours, C("HA")).outcome, CardOutcome::Accepted);
    // The ace beats the queen among the hearts but not South's club. South is seat 2, so the trick
    // counts at index 0.
    EXPECT_EQ(m.TrickWinner, South);
    EXPECT_EQ(m.TricksWon[0], 1);
}

TEST(CardPlay, WholePlayOfFiftyTwoCards) {
    std::mt19937 rng(7);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ModBrinvale m;
        Deal(m, kDeal);
        FrameColours colours{};
        // Rounds 0 to 4 go through the five trump choices and the four declarers, with North
        // declaring twice; the contract text stays the same.
        StartPlay(m, colours, "3NT", round % 4, round % 5);
        std::array<int, 52> playedAt{};
        playedAt.fill(-1);
        int tricksCompleted = 0;
        for (int n = 0; n < 52; ++n) {
            const std::vector<int> legal = LegalCards(m);
            ASSERT_FALSE(legal.empty());
            const int card = legal[rng() % legal.size()];
            // Read before the click, because an accepted card moves NextToPlay on.
            const int seat = m.NextToPlay;
            const CardPlayed r = Click(m, colours, card);
            ASSERT_EQ(r.outcome, CardOutcome::Accepted);
            EXPECT_EQ(r.seat, seat);
            EXPECT_EQ(m.Cards[card].Frame, CentreFrame);
            EXPECT_EQ(m.Cards[card].Left, m.TrickPos[seat][0]);
            EXPECT_EQ(m.Cards[card].Top, m.TrickPos[seat][1]);
            playedAt[card] = n;
            if (r.trickComplete) ++tricksCompleted;
            EXPECT_EQ(r.lastTrick, n == 51);
        }
        EXPECT_EQ(tricksCompleted, 13);
        EXPECT_EQ(m.TricksDone, 13);
        EXPECT_EQ(m.TricksWon[0] + m.TricksWon[1], 13);
        EXPECT_EQ(m.nCardsPlayed, 52);
        // 52 accepted plays that reach 52 different cards mean that no card was accepted twice.
        for (int c = 0; c < 52; ++c) EXPECT_NE(playedAt[c], -1) << c;
        for (const auto& row : m.SuitCount)
            for (int n : row) EXPECT_EQ(n, 0);

        // The last trick lies in the centre until it is cleared; then the play is over with
        // every card back, hidden, in the hand it was dealt to.
        const TrickCleared cleared = ClearTrick(m);
        EXPECT_TRUE(cleared.endOfPlay);
        // Markers count from 0, so the thirteenth trick has marker 12.
        EXPECT_EQ(cleared.markerIndex, 12);
        EXPECT_EQ(cleared.markerSide, m.LastTrickEW);
        EXPECT_EQ(m.NextToPlay, PlayOver);
        // PlayMode stays set at the end; that the play is over is told by NextToPlay alone.
        EXPECT_TRUE(m.PlayMode);
        // A fresh deal supplies the original frames to compare with, since the play has moved the
        // cards of m.
        ModBrinvale dealt;
        Deal(dealt, kDeal);
        for (int c = 0; c < 52; ++c) {
            EXPECT_EQ(m.Cards[c].Frame, dealt.Cards[c].Frame) << c;
            EXPECT_FALSE(m.Cards[c].Visible) << c;
            EXPECT_FALSE(m.CardOnTable[c]) << c;
        }
        // Every click on a card in a hand now only beeps.
        EXPECT_EQ(Click(m, colours, 0).outcome, CardOutcome::WrongSeat);
        // Clearing again with nothing in the centre reports the end once more and leaves
        // NextToPlay at PlayOver.
        EXPECT_TRUE(ClearTrick(m).endOfPlay);
        EXPECT_EQ(m.NextToPlay, PlayOver);
    }
}

TEST(CardPlay, UndoRecordHoldsStateBeforeTheCard) {
    ModBrinvale m;
    Deal(m, kDeal);
    FrameColours colours{};
    StartPlay(m, colours, "2H", North, Hearts);  // East leads
    ASSERT_EQ(Click(m, colours, C("HQ")).outcome, CardOutcome::Accepted);
    const FrameColours before = colours;
    // Read before the click, which moves the card to the centre.
    const int left = m.Cards[C("H8")].Left;
    ASSERT_EQ(Click(m, colours, C("H8")).outcome, CardOutcome::Accepted);
    // Records count from 1: UndoRec[n] belongs to the nth card played, so South's H8 has record 2.
    const PlayUndoRecord& r = m.UndoRec[2];
    EXPECT_EQ(r.Seat, South);
    EXPECT_EQ(r.Frame, South);
    EXPECT_EQ(r.Suit, Hearts);
    EXPECT_EQ(r.Card, C("H8"));
    EXPECT_EQ(r.NextToPlay, South);
    EXPECT_EQ(r.CardsInTrick, 1);
    // The slots are indexed by seat and the card being played is not in yet: only East's queen is
    // there, at index 1.
    EXPECT_EQ(r.CardInTrick, (std::array<int, 4>{-1, C("HQ"), -1, -1}));
    EXPECT_EQ(r.BestLedRank, CardRank(C("HQ")));
    // Hearts are trumps here, yet the queen counts only as the best card of the led suit. A trump
    // lead leaves BestTrumpRank at NoRank.
    EXPECT_EQ(r.BestTrumpRank, NoRank);
    EXPECT_EQ(r.TrickWinner, East);
    EXPECT_EQ(r.Left, left);
    EXPECT_EQ(r.FrameColour, before);
    EXPECT_EQ(r.FrameColour[South], OnPlayColour);
}

// k random legal cards (the finished trick cleared at the next lead, or at random by the timer)
// and then k undos bring back every field, including tricks the timer had cleared.
TEST(CardPlay, UndoWalksBackThroughTheRecords) {
    std::mt19937 rng(11);
    // The counts sit around the ends of tricks: 3, 4 and 5 at the first, 17 and 33 just after a
    // lead, 51 and 52 at the last card.
    for (int k : {1, 3, 4, 5, 8, 17, 33, 51, 52}) {
        SCOPED_TRACE(k);
        ModBrinvale m;
        Deal(m, kDeal);
        FrameColours colours{};
        StartPlay(m, colours, "4S", k % 4, k % 5);
        // history[n]: the state just before card n + 1, after a waiting trick was cleared.
        std::vector<PlaySnapshot> history;
        std::vector<int> ledSuit;
        for (int n = 0; n < k; ++n) {
            const std::vector<int> legal = LegalCards(m);
            const int card = legal[rng() % legal.size()];
            const int frame = m.Cards[card].Frame;
            // The waiting trick is cleared before the snapshot, because taking back a lead returns
            // to the cleared centre and not to the old trick.
            if (TrickWaitsToClear(m)) ClearTrick(m);
            history.push_back(Snap(m, colours));
            // -1 marks a lead, when no suit binds the player yet and LedSuit need not be compared.
            ledSuit.push_back(m.CardsInTrick > 0 ? m.LedSuit : -1);
            const CardPlayed r = AcceptCard(m, colours, card, frame);
            ASSERT_EQ(r.outcome, CardOutcome::Accepted);
            // By chance about half of the finished tricks are cleared at once and the others at
            // the next card, so the undo meets both.
            if (r.trickComplete && rng() % 2) ClearTrick(m);  // the timer ran out
        }
        for (int n = k; n >= 1; --n) {
            const PlayUndoRecord r = m.UndoRec[n];
            const CardTakenBack back = TakeBackCard(m, colours);
            EXPECT_EQ(back.card, r.Card);
            // Markers from this index on are to be hidden: when the card that completed trick 5 is
            // taken back, four tricks remain and marker 4 is the first to go.
            EXPECT_EQ(back.firstHiddenMarker, m.TricksWon[0] + m.TricksWon[1]);
            PlaySnapshot expected = history[n - 1];
            // Before a lead the best ranks of the old trick no longer count: the record keeps
            // them as the lead reset them.
            if (expected.CardsInTrick == 0) expected.BestLedRank = expected.BestTrumpRank = NoRank;
            EXPECT_EQ(Snap(m, colours), expected) << "after taking back card " << n;
            if (ledSuit[n - 1] != -1) {
                EXPECT_EQ(m.LedSuit, ledSuit[n - 1]) << n;
            }
        }
        EXPECT_EQ(m.nCardsPlayed, 0);
        // With nothing left to take back the card is -1 and the count does not fall below 0.
        EXPECT_EQ(TakeBackCard(m, colours).card, -1);
        EXPECT_EQ(m.nCardsPlayed, 0);
        // Z-order: all 52 pictures stacked again in card order.
        for (int c = 1; c < 52; ++c) EXPECT_GT(m.Cards[c].ZOrder, m.Cards[c - 1].ZOrder);
    }
}

// Lead to trick 2, take it back, then take back the fourth card of trick 1: the fourth player
// must follow the suit led to trick 1, not the suit of the lead taken back.
TEST(CardPlay, UndoRestoresTheLedSuitOfAReopenedTrick) {
    ModBrinvale m;
    Deal(m, kDeal);
    FrameColours colours{};
    StartPlay(m, colours, "1NT", North, NoTrumps);  // East leads
    // North's ace wins this heart trick, so North also leads to the next one.
    for (const char* c : {"HQ", "H8", "H5", "HA"}) ASSERT_EQ(Click(m, colours, C(c)).outcome,
                                                               CardOutcome::Accepted);
    ASSERT_EQ(m.NextToPlay, North);
    ClearTrick(m);
    ASSERT_EQ(Click(m, colours, C("SA")).outcome, CardOutcome::Accepted);
    TakeBackCard(m, colours);
    EXPECT_EQ(m.NextToPlay, North);
    EXPECT_EQ(m.TricksDone, 1);
    const CardTakenBack back = TakeBackCard(m, colours);
    EXPECT_EQ(back.card, C("HA"));
    EXPECT_EQ(back.firstHiddenMarker, 0);
    EXPECT_EQ(m.TricksDone, 0);
    EXPECT_EQ(m.CardsInTrick, 3);
    EXPECT_EQ(m.LedSuit, Hearts);
    // ClearTrick had hidden these three cards in their hands, so the undo has to bring them back
    // to the centre and onto the table.
    for (int seat : {East, South, West}) {
        const int card = m.CardInTrick[seat];
        EXPECT_EQ(m.Cards[card].Frame, CentreFrame);
        EXPECT_TRUE(m.Cards[card].Visible);
        EXPECT_TRUE(m.CardOnTable[card]);
    }
    // North still holds hearts after the undo, so the spade that was a good lead a moment ago is
    // now a revoke.
    EXPECT_EQ(Click(m, colours, C("SA")).outcome, CardOutcome::Revoke);
    EXPECT_EQ(Click(m, colours, C("HK")).outcome, CardOutcome::Accepted);
}

TEST(CardPlay, UndoOfAHiddenSuitCardKeepsItHidden) {
    ModBrinvale m;
    Deal(m, kDeal);
    FrameColours colours{};
    StartPlay(m, colours, "1NT", North, NoTrumps);
    // CardNumber(Hearts, 13) is one past the last heart and serves as the exclusive end.
    for (int c = CardNumber(Hearts, 0); c < CardNumber(Hearts, 13); ++c) {
        // CardShown is switched off together with Visible. The card can still be played, and the
        // undo has to return it hidden instead of showing it.
        m.CardShown[c] = false;
        m.Cards[c].Visible = false;
    }
    const CardPlace place = m.Cards[C("HQ")];
    ASSERT_EQ(Click(m, colours, C("HQ")).outcome, CardOutcome::Accepted);
    TakeBackCard(m, colours);
    EXPECT_EQ(m.Cards[C("HQ")].Frame, East);
    EXPECT_FALSE(m.Cards[C("HQ")].Visible);
    EXPECT_EQ(m.Cards[C("HQ")].Left, place.Left);
    EXPECT_EQ(m.Cards[C("HQ")].Top, place.Top);
}

namespace {
// Plays n cards, each seat its first legal card.
void PlayCards(ModBrinvale& m, FrameColours& colours, int n) {
    // front() is the lowest card number a seat may play. With kDeal and West leading, the first
    // trick is S5, SA, SJ, S8 and North wins it.
    for (int i = 0; i < n; ++i) ASSERT_EQ(Click(m, colours, LegalCards(m).front()).outcome,
                                          CardOutcome::Accepted);
}
}  // namespace

TEST(CardPlay, Claim) {
    struct Case {
        const char* name;
        int cards;          // cards played before the claim
        bool timerCleared;  // the last full trick was already cleared by the timer
        int claimer;        // NextToPlay at the claim
    };
    // kDeal, 3NT by South: West leads and the first legal card of each seat is played.
    const Case cases[] = {
        {"before the first card", 0, false, West},
        {"after five tricks, trick cleared", 20, true, -1},
        {"after five tricks, trick waiting", 20, false, -1},
        {"two cards of the sixth trick in the centre", 22, true, -1},
        {"after twelve tricks", 48, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModBrinvale m;
        Deal(m, kDeal);
        FrameColours colours{};
        StartPlay(m, colours, "3NT", South, NoTrumps);
        PlayCards(m, colours, c.cards);
        if (c.timerCleared && TrickWaitsToClear(m)) ClearTrick(m);
        const int claimer = m.NextToPlay;
        // -1 means that the case does not fix the seat; whoever is next to play makes the claim.
        if (c.claimer != -1) {
            EXPECT_EQ(claimer, c.claimer);
        }
        const int side = claimer % 2;
        const std::array<int, 2> wonBefore = m.TricksWon;
        const int done = m.TricksDone;
        const std::array<int, 4> inTrick = m.CardInTrick;

        // A finished trick still waiting is cleared first with its own marker.
        if (TrickWaitsToClear(m)) {
            const TrickCleared cleared = ClearTrick(m);
            // With five tricks done the waiting one is the fifth, so its marker is 4 and the
            // claim's own markers start at 5.
            EXPECT_EQ(cleared.markerIndex, done - 1);
            EXPECT_FALSE(cleared.endOfPlay);
        }
        const ClaimMade claim = Claim(m, claimer);
        EXPECT_EQ(claim.side, side);
        EXPECT_EQ(claim.firstMarker, done);
        // The claimer's side gets 13 - done tricks, an open one included: after five tricks and
        // two cards of the sixth that is 8.
        EXPECT_EQ(m.TricksWon[side], wonBefore[side] + 13 - done);
        EXPECT_EQ(m.TricksWon[1 - side], wonBefore[1 - side]);
        EXPECT_EQ(m.TricksDone, 13);
        EXPECT_EQ(m.LastTrickEW, side);
        EXPECT_EQ(m.NextToPlay, PlayOver);
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(m.CardInTrick[seat], -1);
            // Cards from an open trick go back, hidden, to the seats that played them.
            if (inTrick[seat] != -1) {
                EXPECT_EQ(m.Cards[inTrick[seat]].Frame, seat);
                EXPECT_FALSE(m.Cards[inTrick[seat]].Visible);
            }
        }
    }
}

TEST(CardPlay, ClaimByEitherSideAfterFiveTricks) {
    // The counts of the example: North-South 3, East-West 2, South to lead.
    ModBrinvale m;
    Deal(m, kDeal);
    FrameColours colours{};
    StartPlay(m, colours, "4S", North, Spades);
    // The counts are set by hand without any play, since Claim works from TricksDone and
    // TricksWon: North-South get 3 + (13 - 5) = 11.
    m.TricksDone = 5;
    m.TricksWon = {3, 2};
    m.NextToPlay = South;
    ClaimMade claim = Claim(m, South);
    EXPECT_EQ(m.TricksWon, (std::array<int, 2>{11, 2}));
    EXPECT_EQ(claim.firstMarker, 5);
    EXPECT_EQ(claim.side, 0);

    // The defenders may claim too; the open trick goes to them.
    m.TricksDone = 5;
    m.TricksWon = {3, 2};
    m.CardsInTrick = 2;
    // SA was dealt to North but stands in South's slot here. Claim goes by the slot, so the card
    // ends up in South's frame.
    m.CardInTrick = {-1, -1, C("SA"), C("S3")};
    m.Cards[C("SA")].Frame = CentreFrame;
    m.Cards[C("S3")].Frame = CentreFrame;
    claim = Claim(m, West);
    EXPECT_EQ(m.TricksWon, (std::array<int, 2>{3, 10}));
    EXPECT_EQ(m.Cards[C("SA")].Frame, South);
    EXPECT_EQ(m.Cards[C("S3")].Frame, West);
    EXPECT_FALSE(m.CardOnTable[C("SA")]);
}

TEST(CardPlay, PlayUnderWay) {
    ModBrinvale m;
    struct Case { int done, inTrick; bool underWay; };
    // Play is under way from the first card until the thirteenth trick: {0, 1} has a card in the
    // centre, {2, 0} lies between tricks, and {13, 0} is finished.
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {2, 0, true}, {12, 3, true},
                          {13, 0, false}};
    for (const Case& c : cases) {
        m.TricksDone = c.done;
        m.CardsInTrick = c.inTrick;
        EXPECT_EQ(PlayUnderWay(m), c.underWay) << c.done << " " << c.inTrick;
    }
}

TEST(ScoreLine, Texts) {
    struct Case {
        int board;
        const char* contract;
        int declarer, trumps, declarerTricks;
        const char* line;
    };
    // Scores from the duplicate scoring table.
    const Case cases[] = {
        {1, "4S", North, Spades, 10, "4S= by North : NS +420"},
        {1, "4S", North, Spades, 11, "4S+1 by North : NS +450"},
        {2, "3NTx", West, NoTrumps, 7, "3NTx-2 by West : NS +300"},
        {4, "6H", South, Hearts, 13, "6H+1 by South : NS +1460"},
        {3, "7NTxx", East, NoTrumps, 13, "7NTxx= by East : EW +2980"},
        {1, "2Cx", East, Clubs, 9, "2Cx+1 by East : EW +280"},
        {5, "1D", South, Diamonds, 4, "1D-3 by South : EW +300"},
    };
    for (const Case& c : cases) {
        ModBrinvale m;
        m.BoardNo = c.board;
        m.Contract = c.contract;
        m.Declarer = c.declarer;
        m.Trumps = c.trumps;
        // The declarer's tricks go to the side at seat % 2, and the rest of the thirteen to the
        // other side.
        m.TricksWon[c.declarer % 2] = c.declarerTricks;
        m.TricksWon[1 - c.declarer % 2] = 13 - c.declarerTricks;
        // "3NTx" needs 6 + 3 = 9 tricks, so 7 gives -2 and the points go to the defenders as NS
        // +300. With 9 or more they go to the declarer's side.
        EXPECT_EQ(ScoreLine(m), c.line);
        // ScoreLine also stores the level it reads from the contract text; the test does not set
        // it beforehand.
        EXPECT_EQ(m.ContractLevel, c.contract[0] - '0');
    }
    EXPECT_EQ(DoublingMark("3NT"), "");
    // One star for each small x at the end of the contract.
    EXPECT_EQ(DoublingMark("3NTx"), "*");
    EXPECT_EQ(DoublingMark("3NTxx"), "**");
    EXPECT_EQ(DoublingMark("3NTX"), "");  // the search is case-sensitive
}
