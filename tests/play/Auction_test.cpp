/*
 * Drives Auction through its public calls and checks what it leaves in the model, the buttons and
 * the grid. Box puts a dealer and stored calls into a ModBrinvale, opens the auction on it and
 * plays scripts of short tokens, while GridDisplay records what Auction reports for display. Take
 * copies the compared state into a Snapshot, so that a test can hold the state before a call
 * against the state after a take-back, or a replayed auction against a clicked one. Done and
 * Cancel come after the script, since they settle or restore the board's contract and calls.
 */
#include "model/ModBrinvale.h"
#include "play/Auction.h"
#include "play/Contract.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <random>

using namespace brinvale;
using brinvale::test::ScriptedPrompter;

namespace {

// The main window's grid and hand frames as the auction leaves them.
struct GridDisplay : AuctionDisplay {
    int rows = 2;  // header and one empty row
    std::map<std::pair<int, int>, QString> cells;
    int seat = -1;
    void ShowCall(int row, int col, const QString& call) override {
        if (rows < row + 1) rows = row + 1;
        cells[{row, col}] = call;
    }
    void RemoveCall(int row, int col) override {
        cells.erase({row, col});
        // The row of the removed call stays and the rows below it go: removing at {3, 0} keeps 4
        // rows, and removing at {2, 3} next leaves 3.
        if (rows >= row + 1) rows = row + 1;
    }
    void ShowSeatToCall(int s) override { seat = s; }
};

struct Box {
    explicit Box(int dealer, const QStringList& stored = {}) {
        // Dealer, nBids and Bids must be in place before Open, which replays them. Bids counts
        // from 1, so stored[0] goes to Bids[1].
        m.Dealer = dealer;
        m.nBids = int(stored.size());
        for (int k = 0; k < m.nBids; ++k) m.Bids[size_t(k + 1)] = stored[k];
        a.Open();
    }
    ModBrinvale m;
    ScriptedPrompter prompter;
    GridDisplay grid;
    // Declared last because it is built with m, prompter and grid, which must exist before it and
    // outlive it.
    Auction a{m, prompter, &grid};

    // "1C".."7NT", P, X, XX, AP (All Pass), U (Undo), C (Clear all).
    void Run(const QString& script) {
        for (const QString& t : script.split(' ', Qt::SkipEmptyParts)) {
            if (t == "P") a.Pass();
            else if (t == "X") a.CallDbl();
            else if (t == "XX") a.CallRdb();
            else if (t == "AP") a.AllPass();
            else if (t == "U") a.UnCall();
            else if (t == "C") a.ClearAll();
            else {
                // What is not a special token must parse as a bid, with index 0 for 1C up to 34
                // for 7NT. A failed ASSERT leaves only Run, not the calling test.
                const ParsedCall c = ParseCall(t);
                ASSERT_EQ(c.kind, ParsedCall::Bid) << t.toStdString();
                a.Bid(c.index());
            }
        }
    }
    // Reads no further than nBids, so texts left in Bids beyond it do not count.
    QStringList Calls() const {
        QStringList l;
        for (int k = 1; k <= m.nBids; ++k) l << m.Bids[size_t(k)];
        return l;
    }
    int LimitMessages() const { return int(prompter.shown.count("Bid limit has been reached")); }
};

// Everything a take-back must put back.
struct Snapshot {
    // The number of grid rows is not part of the comparison, because a take-back can leave an
    // emptied row behind.
    AuctionRow row;
    AuctionButtons buttons;
    int nCalls, gridPos, nBids;
    QStringList calls;
    std::map<std::pair<int, int>, QString> cells;
    int seat;
    bool operator==(const Snapshot&) const = default;
};
// googletest finds this function through the argument type and prints its text in failure messages
// instead of raw bytes.
void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "calls [" << s.calls.join(' ').toStdString() << "] nCalls " << s.nCalls << " grid "
        << s.gridPos << " seat " << s.seat << " threshold " << s.buttons.BidThreshold << " pass "
        << s.buttons.Pass << " dbl " << s.buttons.Dbl << " rdbl " << s.buttons.Rdbl << " undo "
        << s.buttons.Undo << " done " << s.buttons.Done << " doubled " << s.row.Doubled
        << " redoubled " << s.row.Redoubled << " passes " << s.row.nPasses << " side "
        << s.row.BidSide << " last " << s.row.LastLevel << "/" << s.row.LastStrain << "/"
        << s.row.LastBidder << " cells " << s.cells.size();
}
// The values follow the order of Snapshot's members, so a new member needs its value at the
// matching place here.
Snapshot Take(const Box& b) {
    return {b.a.Current(), b.a.Buttons(), b.a.nCalls(), b.a.GridPos(), b.m.nBids,
            b.Calls(),     b.grid.cells,  b.grid.seat};
}

// One legal call chosen at random from the open buttons, as a script token. Bids step up by a
// little so that auctions run long enough to meet doubles, redoubles and the call limit.
QString RandomLegalCall(const Auction& a, std::mt19937& rng) {
    const AuctionButtons& b = a.Buttons();
    std::uniform_real_distribution<double> u(0, 1);
    // One draw serves all the tests below, so the shares depend on what is open: with Dbl open 15
    // percent double and 40 percent bid, with neither Dbl nor Rdbl open 55 percent bid.
    const double r = u(rng);
    if (r < 0.15 && b.Dbl) return "X";
    if (r < 0.25 && b.Rdbl) return "XX";
    const int lowest = a.LowestBidOpen();
    if (r < 0.55 && lowest >= 0) {
        // Steps 0 to 2 above the lowest open bid, capped at 7NT: from 33 a step of 2 would give
        // 35, so 34 is taken.
        const int index = std::min(34, lowest + int(rng() % 3));
        return BidText(index);
    }
    // Pass needs no test of its button because the callers stop once the auction is over.
    return "P";
}

}  // namespace

TEST(Auction, StateAfterEachCallSequence) {
    struct Case {
        int dealer;
        const char* script;
        int nCalls;
        bool over, pass, dbl, rdbl;
        const char* lowest;  // lowest bid open, "" none
        int seat;            // seat to call
        bool undo, done;
    };
    // Seats count North 0, East 1, South 2, West 3, and the expected seat is (dealer + calls) % 4
    // even after the end: North dealing and five calls give East. "AP" makes four passes at the
    // start but three after a bid.
    const Case cases[] = {
        {North, "", 0, false, true, false, false, "1C", North, false, false},
        {North, "P P P", 3, false, true, false, false, "1C", West, true, false},
        {North, "P P P P", 4, true, false, false, false, "", North, true, true},
        {North, "AP", 4, true, false, false, false, "", North, true, true},
        // Double is open to an opponent of the bidding side, Redouble to the bidding side.
        {North, "1H", 1, false, true, true, false, "1S", East, true, false},
        {North, "1H P", 2, false, true, false, false, "1S", South, true, false},
        {North, "1H P P", 3, false, true, true, false, "1S", West, true, false},
        {North, "1H X", 2, false, true, false, true, "1S", South, true, false},
        {North, "1H X P", 3, false, true, false, false, "1S", West, true, false},
        {North, "1H X P P", 4, false, true, false, true, "1S", North, true, false},
        {North, "1H X XX", 3, false, true, false, false, "1S", West, true, false},
        {North, "1H X XX P P", 5, false, true, false, false, "1S", East, true, false},
        {North, "1H 1S", 2, false, true, true, false, "1NT", South, true, false},
        {North, "2H", 1, false, true, true, false, "2S", East, true, false},
        {North, "7NT", 1, false, true, true, false, "", East, true, false},
        // Three passes after a bid, a double or a redouble end it.
        {North, "1H P P P", 4, true, false, false, false, "", North, true, true},
        {North, "1H X P P P", 5, true, false, false, false, "", East, true, true},
        {North, "1H X XX P P P", 6, true, false, false, false, "", South, true, true},
        {East, "P 1C P P P", 5, true, false, false, false, "", South, true, true},
        {North, "1S AP", 4, true, false, false, false, "", North, true, true},
        // Take-backs.
        {North, "1H P P P U", 3, false, true, true, false, "1S", West, true, false},
        {North, "1H U", 0, false, true, false, false, "1C", North, false, false},
        {North, "1H 2C U", 1, false, true, true, false, "1S", East, true, false},
        {North, "1H X U", 1, false, true, true, false, "1S", East, true, false},
        {North, "1H X P P P C", 0, false, true, false, false, "1C", North, false, true},
        {West, "1NT X XX U U", 1, false, true, true, false, "2C", North, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " dealer " + std::to_string(c.dealer));
        Box b(c.dealer);
        b.Run(c.script);
        const AuctionButtons& k = b.a.Buttons();
        EXPECT_EQ(b.a.nCalls(), c.nCalls);
        EXPECT_EQ(b.m.nBids, c.nCalls);
        EXPECT_EQ(b.a.IsOver(), c.over);
        EXPECT_EQ(k.Pass, c.pass);
        EXPECT_EQ(k.AllPass, c.pass);
        EXPECT_EQ(k.Dbl, c.dbl);
        EXPECT_EQ(k.Rdbl, c.rdbl);
        // After 7NT or at the end no bid is open, and BidText must turn what LowestBidOpen returns
        // into an empty text.
        EXPECT_EQ(BidText(b.a.LowestBidOpen()), c.lowest);
        EXPECT_EQ(b.a.SeatToCall(), c.seat);
        EXPECT_EQ(b.grid.seat, c.seat);
        EXPECT_EQ(k.Undo, c.undo);
        EXPECT_EQ(k.Clear, c.undo);
        EXPECT_EQ(k.Done, c.done);
        // GridPos is the place of the last call, so with no calls it lies one before the dealer's
        // first place.
        EXPECT_EQ(b.a.GridPos(), Auction::GridPosOfCall(c.dealer, 1) - 1 + c.nCalls);
        EXPECT_TRUE(b.prompter.shown.isEmpty());
    }
}

TEST(Auction, CallsStandInTheDealersColumnAndLeaveTheGridOnTakeBack) {
    struct Case { int dealer, row, col; };
    for (const Case c : {Case{West, 1, 0}, Case{North, 1, 1}, Case{East, 1, 2}, Case{South, 1, 3}}) {
        Box b(c.dealer);
        b.Run("1C");
        EXPECT_EQ(b.grid.cells, (std::map<std::pair<int, int>, QString>{{{c.row, c.col}, "1C"}}));
    }
    Box b(South);
    b.Run("1C 1D 1H 1S 1NT 2C");  // S, then W N E S W: the sixth call opens row 3
    // Counting places from 0 at West in row 1, South's first call stands at 3 and the sixth at 8:
    // 8 / 4 + 1 is row 3 and 8 % 4 is column 0.
    EXPECT_EQ(b.grid.cells.at({3, 0}), "2C");
    EXPECT_EQ(b.grid.rows, 4);
    b.Run("U");
    EXPECT_FALSE(b.grid.cells.count({3, 0}));
    EXPECT_EQ(b.grid.rows, 4);  // the emptied row stays until a take-back from the row above
    b.Run("C");
    EXPECT_TRUE(b.grid.cells.empty());
    // The grid shrinks only in RemoveCall, so ClearAll has to report the removal of a call in row
    // 1 to get back to two rows.
    EXPECT_EQ(b.grid.rows, 2);
    EXPECT_EQ(b.m.nBids, 0);
}

TEST(Auction, UndoIsTheExactInverseOfEveryCall) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Box b(int(seed % 4));
        // Two short of the limit of 100 is 98, which is all that the grid holds when South deals,
        // so no call is refused here for any dealer.
        while (!b.a.IsOver() && b.a.nCalls() < Auction::MaxCalls - 2) {
            const Snapshot before = Take(b);
            const QString call = RandomLegalCall(b.a, rng);
            b.Run(call);
            // If the call were not stored, the U below would take back an earlier one and the
            // comparison would mean nothing.
            ASSERT_EQ(b.a.nCalls(), before.nCalls + 1) << call.toStdString();
            b.Run("U");
            ASSERT_EQ(Take(b), before) << "after " << call.toStdString() << " at call "
                                       << before.nCalls + 1;
            // The call is made again for good, so the next round starts one call further on.
            b.Run(call);
        }
    }
}

TEST(Auction, DoneGivesTheContractDerivedFromTheCalls) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Box b(int(seed % 4));
        // Take-backs on the way: only the calls that stand may count for the declarer.
        while (!b.a.IsOver() && !b.a.CheckLimit()) {
            // About one step in eight is a take-back. On an empty auction the first test fails, so
            // there is nothing to undo and no random number is drawn for it.
            if (b.a.nCalls() > 0 && rng() % 8 == 0)
                b.Run("U");
            else
                b.Run(RandomLegalCall(b.a, rng));
        }
        const QStringList calls = b.Calls();
        const std::vector<QString> v(calls.begin(), calls.end());
        // DeriveContract works from the standing calls alone, which gives a second result to hold
        // against the state Auction built up call by call.
        const ContractResult want = DeriveContract(v, b.m.Dealer, b.m.SeatName);
        // -5 is no seat, strain or level, so a value left alone can be told from one that Done
        // wrote.
        b.m.Declarer = b.m.Trumps = b.m.ContractLevel = -5;
        b.a.Done();
        ASSERT_EQ(b.m.Contract, want.Contract) << calls.join(' ').toStdString();
        // On a passed-out board the three values must stay as they were, whatever SetsDeclarer
        // says.
        if (want.SetsDeclarer && want.Contract != "All Pass") {
            EXPECT_EQ(b.m.Declarer, want.Declarer);
            EXPECT_EQ(b.m.Trumps, want.Trumps);
            EXPECT_EQ(b.m.ContractLevel, want.Level);
        } else {
            EXPECT_EQ(b.m.Declarer, -5);
            EXPECT_EQ(b.m.Trumps, -5);
            EXPECT_EQ(b.m.ContractLevel, -5);
        }
        EXPECT_TRUE(b.m.Dirty);
        EXPECT_FALSE(b.m.DialogCancelled);
    }
}

TEST(Auction, DoneCases) {
    struct Case {
        int dealer;
        const char* script;
        const char* contract;
        int declarer, trumps, level;  // -5: untouched
    };
    // In the third case East opens 1C, South doubles and West bids 3NT, so West declares and the
    // trump value is 4, no trumps. A cleared auction gives an empty contract, not "All Pass".
    const Case cases[] = {
        // North's 1H was taken back: South is the first of North-South to bid hearts.
        {North, "1H U P P 1H P P P", "1H", South, Hearts, 1},
        {South, "1S X XX P P P", "1Sxx", South, Spades, 1},
        {East, "1C X 3NT P P P", "3NT", West, 4, 3},
        {North, "P P P P", "All Pass", -5, -5, -5},
        {North, "1C P P P C", "", -5, -5, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Box b(c.dealer);
        b.Run(c.script);
        b.m.Declarer = b.m.Trumps = b.m.ContractLevel = -5;
        // Both flags start at the opposite of what Done must leave, so a Done that does not set
        // them fails.
        b.m.Dirty = false;
        b.m.DialogCancelled = true;
        b.a.Done();
        EXPECT_EQ(b.m.Contract, c.contract);
        EXPECT_EQ(b.m.Declarer, c.declarer);
        EXPECT_EQ(b.m.Trumps, c.trumps);
        EXPECT_EQ(b.m.ContractLevel, c.level);
        EXPECT_TRUE(b.m.Dirty);
        EXPECT_FALSE(b.m.DialogCancelled);
    }
}

// A long legal auction: each round a bid, then Pass Pass Dbl Pass Pass Rdbl Pass Pass.
static const char* const kRound[] = {nullptr, "P", "P", "X", "P", "P", "XX", "P", "P"};

TEST(Auction, NoCallIsStoredPastTheArraysWhoeverDeals) {
    // The grid ends at position 100 and the auction at 100 calls, whichever comes first.
    struct Case { int dealer, maxCalls; };
    // The first call stands at place 0, 1, 2 or 3 for West, North, East or South. Up to place 100
    // that leaves room for 101, 100, 99 or 98 calls, and the limit of 100 calls cuts West's 101.
    for (const Case c : {Case{North, 100}, Case{East, 99}, Case{South, 98}, Case{West, 100}}) {
        SCOPED_TRACE("dealer " + std::to_string(c.dealer));
        Box b(c.dealer);
        int bid = 0;
        for (int k = 0;; ++k) {
            const char* t = kRound[k % 9];
            const Snapshot before = Take(b);
            // bid++ makes a higher bid in each round, and no more than two passes follow one
            // another, so the auction cannot end by itself. The loop stops only when a call is
            // refused.
            b.Run(t ? QString(t) : BidText(bid++));
            if (b.a.nCalls() == before.nCalls) {
                EXPECT_EQ(Take(b), before);  // refused, nothing changed
                break;
            }
            ASSERT_LE(b.a.nCalls(), Auction::MaxCalls);
        }
        EXPECT_EQ(b.m.nBids, c.maxCalls);
        EXPECT_LE(b.a.GridPos(), Auction::LastGridPos);
        EXPECT_EQ(b.LimitMessages(), 1);
        EXPECT_EQ(b.prompter.titles.value(0), "Brinvale");
        // Every kind of call is refused there; All Pass tests the limit twice.
        for (const char* t : {"P", "X", "XX", "7NT"}) b.Run(t);
        // One message from the loop and one for each of the four calls. The limit comes before
        // legality: when East or South deals, the last bid is already redoubled here, yet "X"
        // still gives the message.
        EXPECT_EQ(b.LimitMessages(), 5);
        b.Run("AP");
        EXPECT_EQ(b.LimitMessages(), 7);
        EXPECT_EQ(b.m.nBids, c.maxCalls);
        // A take-back makes room again.
        b.Run("U P");
        EXPECT_EQ(b.m.nBids, c.maxCalls);
        EXPECT_EQ(b.LimitMessages(), 7);
    }
}

TEST(Auction, AllPassReachingTheLimitWarnsOnce) {
    Box b(North);
    int bid = 0;
    // 97 calls are ten rounds of nine and seven more, so the last is the redouble and exactly
    // three places are left.
    for (int k = 0; k < 97; ++k) {
        const char* t = kRound[k % 9];
        b.Run(t ? QString(t) : BidText(bid++));
    }
    ASSERT_EQ(b.Calls().last(), "Rdbl");
    b.Run("AP");  // three passes: the last is call 100 and ends the auction
    EXPECT_EQ(b.m.nBids, 100);
    EXPECT_TRUE(b.a.IsOver());
    EXPECT_EQ(b.LimitMessages(), 1);
}

TEST(Auction, StoredAuctionIsReplayedAndCancelPutsItBack) {
    Box b(North, {"1S", "Pass", "4S", "Pass", "Pass", "Pass"});
    EXPECT_TRUE(b.a.OpenedWithStoredAuction());

    Box clicked(North);
    clicked.Run("1S P 4S P P P");
    EXPECT_EQ(Take(b), Take(clicked));
    EXPECT_TRUE(b.a.Buttons().Done);
    EXPECT_EQ(b.a.ReplayPos(), 6);

    // Taking back the last pass reopens the auction, so Done closes.
    b.Run("U");
    EXPECT_FALSE(b.a.Buttons().Done);
    b.Run("U U U U U");  // the last take-back leaves Done open: the stored auction may be kept empty
    EXPECT_TRUE(b.a.Buttons().Done);
    EXPECT_FALSE(b.a.Buttons().Undo);
    // The new bid overwrites Bids[1], so Cancel needs its own copy of the stored calls to bring
    // them back.
    b.Run("1NT");
    b.a.Cancel();
    EXPECT_EQ(b.Calls(), QStringList({"1S", "Pass", "4S", "Pass", "Pass", "Pass"}));
    EXPECT_TRUE(b.m.DialogCancelled);
    EXPECT_TRUE(b.prompter.shown.isEmpty());
}

TEST(Auction, CancelRestoresTheContractTheBoardHad) {
    ModBrinvale m;
    ScriptedPrompter p;
    m.Dealer = South;
    const QStringList stored{"1S", "Pass", "4S", "Dbl", "Pass", "Pass", "Pass"};
    m.nBids = int(stored.size());
    for (int k = 0; k < m.nBids; ++k) m.Bids[size_t(k + 1)] = stored[k];
    m.Contract = "4Sx";
    m.Declarer = South;
    m.Dirty = false;
    Auction a(m, p);
    a.Open();
    a.ClearAll();
    a.Bid(0);
    a.Cancel();
    EXPECT_EQ(m.Contract, "4Sx");
    EXPECT_EQ(m.Declarer, South);
    EXPECT_EQ(m.nBids, 7);
    // Cancel must not mark the board as changed, although its calls were altered in between.
    EXPECT_FALSE(m.Dirty);

    // Without a stored auction Cancel leaves no contract, whatever Contract held before.
    ModBrinvale e;
    e.Contract = "stale";
    Auction none(e, p);
    none.Open();
    none.Bid(3);
    none.Cancel();
    EXPECT_EQ(e.Contract, "");
    EXPECT_EQ(e.nBids, 0);
}

TEST(Auction, ReplayStopsBeforeAStoredTextThatIsNotACall) {
    struct Case {
        QStringList stored;
        int replayed;
    };
    // The numbers come from 5 * (level - 1) + strain, with clubs 0 and -1 for an unknown strain:
    // "2X" gives 5 - 1 = 4, which is 1NT, and "8C" gives 35, one past 7NT.
    const Case cases[] = {
        {{"1H", "2X", "Pass", "Pass", "Pass"}, 1},  // would have been 1NT
        {{"8C", "Pass"}, 0},                         // would have been button 35
        {{"Pass", "1X"}, 1},                         // would have been button -1
        {{"1H", "Pass", "1N", "Pass"}, 2},
        {{"1H", "", "Pass"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.join(' ').toStdString());
        for (int dealer : {North, West}) {
            Box b(dealer, c.stored);
            EXPECT_EQ(b.m.nBids, c.replayed);
            EXPECT_EQ(b.Calls(), c.stored.mid(0, c.replayed));
            EXPECT_EQ(int(b.grid.cells.size()), c.replayed);
            ASSERT_EQ(b.prompter.shown.size(), 1);
            EXPECT_TRUE(b.prompter.shown[0].contains("\"" + c.stored[c.replayed] + "\""));
            // The message counts calls from 1: "1N" is found after two replayed calls and is named
            // as number 3.
            EXPECT_TRUE(b.prompter.shown[0].contains(QString::number(c.replayed + 1)));
            // It still counts as a stored auction: taking every call back leaves Done open.
            for (int k = 0; k < c.replayed; ++k) b.Run("U");
            // With nothing replayed no take-back runs, so Done stays closed.
            EXPECT_EQ(b.a.Buttons().Done, c.replayed > 0);
            b.a.Cancel();
            EXPECT_EQ(b.Calls(), c.stored);
        }
    }
}

TEST(Auction, IllegalStoredSequenceIsRebuiltAsStored) {
    const QStringList stored{"2H", "1S", "Pass", "Pass", "Pass", "Pass", "3C"};
    Box b(East, stored);
    // Replay asks whether a text is a call, not whether it is legal: 1S under 2H and 3C after four
    // passes are both kept.
    EXPECT_EQ(b.Calls(), stored);
    EXPECT_TRUE(b.prompter.shown.isEmpty());
    EXPECT_EQ(b.grid.cells.at({1, 2}), "2H");
}

TEST(Auction, StoredAuctionPastTheLimitIsRefusedCallByCall) {
    // South deals: the grid holds 98 of the 100 stored calls.
    QStringList stored;
    int bid = 0;
    for (int k = 0; k < 100; ++k) stored << (kRound[k % 9] ? QString(kRound[k % 9]) : BidText(bid++));
    // Script tokens are turned into the texts that Bids holds, which are what the replay parses.
    for (QString& s : stored) {
        if (s == "P") s = "Pass";
        else if (s == "X") s = "Dbl";
        else if (s == "XX") s = "Rdbl";
    }
    Box b(South, stored);
    EXPECT_EQ(b.m.nBids, 98);
    // Unlike an unreadable text, a refused call does not stop the replay: calls 99 and 100 are
    // each tried and each give a message.
    EXPECT_EQ(b.LimitMessages(), 2);
    b.a.Cancel();
    EXPECT_EQ(b.Calls(), stored);
}
