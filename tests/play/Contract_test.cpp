/*
 * Checks how a list of call texts and a dealer become a contract, and how the outcome is stored in
 * the game state. DeriveContract works on plain values and returns a result, while ApplyContract
 * takes the auction from a ModBrinvale, writes back into it and returns the caption. Tables of
 * auctions drive both, and the last test pins the numbering that ParseCall and BidText share.
 */
#include "model/ModBrinvale.h"
#include "play/Contract.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace brinvale;

namespace {

ContractResult Derive(const QString& calls, int dealer) {
    // Skipping empty parts turns "" into a list of no calls; otherwise it would hold one empty
    // text, which is a different case tested on its own below.
    const QStringList list = calls.split(' ', Qt::SkipEmptyParts);
    const std::vector<QString> v(list.begin(), list.end());
    return DeriveContract(v, dealer, ModBrinvale().SeatName);
}

}  // namespace

TEST(DeriveContract, AuctionsAndWhatTheyComeTo) {
    struct Case {
        const char* calls;
        int dealer;
        const char* contract;
        const char* caption;
        bool setsDeclarer;
        int declarer, trumps, level;
    };
    // Seats run clockwise from the dealer. In the second row East passes, South bids 1NT, West
    // passes and North bids 3NT, so South named notrump first and declares. Notrump is strain 4,
    // written as a bare number. Three passes give no contract yet, four give "All Pass".
    const Case cases[] = {
        // The first of the declaring side to name the strain declares.
        {"1H Pass 2H Pass Pass Pass", North, "2H", "2H by North", true, North, Hearts, 2},
        {"Pass 1NT Pass 3NT Pass Pass Pass", East, "3NT", "3NT by South", true, South, 4, 3},
        {"1S Dbl Rdbl Pass Pass Pass", South, "1Sxx", "1Sxx by South", true, South, Spades, 1},
        // A later bid cancels the double; passes after a double leave it standing.
        {"1S Dbl 2C Pass Pass Pass", South, "2C", "2C by North", true, North, Clubs, 2},
        {"1C Dbl Pass Pass Pass", West, "1Cx", "1Cx by West", true, West, Clubs, 1},
        {"1D Pass 1S Pass 2S Dbl Pass Pass Rdbl Pass Pass Pass", North, "2Sxx", "2Sxx by South",
         true, South, Spades, 2},
        // The strain of the side that won the auction, not the other side's earlier bid.
        {"1H 2H Pass Pass Pass", North, "2H", "2H by East", true, East, Hearts, 2},
        {"1C Pass 1D Pass 7NT Pass Pass Pass", West, "7NT", "7NT by West", true, West, 4, 7},
        {"Pass Pass Pass Pass", East, "All Pass", "All Pass", false, 0, 0, 0},
        {"Pass Pass Pass", North, "", "", false, 0, 0, 0},
        {"", North, "", "", false, 0, 0, 0},
        // Four calls opened by a pass that hold a bid are unfinished, not passed out.
        {"Pass 1H Pass Pass", North, "1H", "1H by East", true, East, Hearts, 1},
        // Incomplete auctions: the final bid and the doubles after it.
        {"1H Dbl", North, "1Hx", "1Hx by North", true, North, Hearts, 1},
        // A double with no bid doubles nothing.
        {"Dbl Pass Pass Pass Pass", North, "", "", false, 0, 0, 0},
        {"Pass Rdbl Pass Pass", North, "All Pass", "All Pass", false, 0, 0, 0},
        {"Dbl 1H Pass Pass Pass", North, "1H", "1H by East", true, East, Hearts, 1},
        // Texts that are not calls (board files, imports): no contract at all.
        {"1H 2X Pass Pass Pass", North, "", "", false, 0, 0, 0},
        {"8C Pass Pass Pass", North, "", "", false, 0, 0, 0},
        {"Pass 1X Pass Pass", North, "", "", false, 0, 0, 0},
        {"1N Pass Pass Pass", North, "", "", false, 0, 0, 0},
        {"0S Pass Pass Pass", North, "", "", false, 0, 0, 0},
        {"1H pass Pass Pass", North, "", "", false, 0, 0, 0},
        {"1NTx Pass Pass Pass", North, "", "", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // All rows share the same EXPECT lines, so the trace is what tells which auction failed.
        SCOPED_TRACE(std::string(c.calls) + " dealer " + std::to_string(c.dealer));
        const ContractResult r = Derive(c.calls, c.dealer);
        EXPECT_EQ(r.Contract, c.contract);
        EXPECT_EQ(r.Caption, c.caption);
        EXPECT_EQ(r.SetsDeclarer, c.setsDeclarer);
        // Without a declarer the zeros in the declarer and trumps columns are only fillers and are
        // not compared. The level is checked for every row and is 0 when there is no bid to play.
        if (c.setsDeclarer) {
            EXPECT_EQ(r.Declarer, c.declarer);
            EXPECT_EQ(r.Trumps, c.trumps);
        }
        EXPECT_EQ(r.Level, c.level);
    }
}

TEST(DeriveContract, EmptyCallTextAndOddDealerDoNotFail) {
    // Built by hand because Derive drops empty texts. The empty first entry is not a call, so it
    // voids the auction even though a good bid follows.
    const std::vector<QString> calls{QString(), QStringLiteral("1H")};
    EXPECT_EQ(DeriveContract(calls, North, ModBrinvale().SeatName).Contract, "");
    const std::vector<QString> bid{QStringLiteral("1H"), QStringLiteral("Pass")};
    // Seats wrap round by four: dealer 7 counts as 7 mod 4 = 3, which is West, and the dealer made
    // the only bid.
    EXPECT_EQ(DeriveContract(bid, 7, ModBrinvale().SeatName).Caption, "1H by West");
}

TEST(ApplyContract, WritesDeclarerAndTrumpsOnlyForAContract) {
    struct Case {
        QStringList calls;
        const char* contract;
        bool touched;
    };
    const Case cases[] = {
        {{"1C", "Pass", "3NT", "Pass", "Pass", "Pass"}, "3NT", true},
        {{"Pass", "Pass", "Pass", "Pass"}, "All Pass", false},
        {{"Pass"}, "", false},
        {{}, "", false},
        {{"2X", "Pass"}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calls.join(' ').toStdString());
        ModBrinvale m;
        m.Dealer = East;
        // Marker values no real result can equal, so a field left alone can be told from one
        // written. The old contract text must go in every row, even where the new one is empty.
        m.Contract = "stale";
        m.Declarer = 99;
        m.Trumps = 98;
        m.ContractLevel = 97;
        m.nBids = int(c.calls.size());
        // Bids counts from 1: call k of the list goes to slot k + 1, and slot 0 is not used here.
        for (int k = 0; k < m.nBids; ++k) m.Bids[size_t(k + 1)] = c.calls[k];
        m.Bids[size_t(m.nBids + 1)] = "7NT";  // beyond nBids: must not be read
        const QString caption = ApplyContract(m);
        EXPECT_EQ(m.Contract, c.contract);
        EXPECT_EQ(m.Declarer != 99, c.touched);
        EXPECT_EQ(m.Trumps != 98, c.touched);
        // The level stays at its marker even when a contract is found; ApplyContract leaves that
        // field to others.
        EXPECT_EQ(m.ContractLevel, 97);
        EXPECT_EQ(m.nBids, int(c.calls.size()));
        if (c.touched) {
            // East deals and opens 1C, so the third call, 3NT, is West's, two seats on.
            EXPECT_EQ(caption, "3NT by West");
            EXPECT_EQ(m.Trumps, 4);
        }
    }
}

TEST(ApplyContract, CountOutsideTheArraysIsClamped) {
    ModBrinvale m;
    m.nBids = 500;
    // The slots up to 100 need real calls, since one empty text among those read would void the
    // contract. The count of 500 must be cut to what the array holds.
    for (int k = 1; k <= 100; ++k) m.Bids[size_t(k)] = "Pass";
    m.Bids[1] = "1S";
    EXPECT_EQ(ApplyContract(m), "1S by North");
    // A negative count reads as an auction with no calls, and the "1S" stored by the call above is
    // cleared.
    m.nBids = -3;
    EXPECT_EQ(ApplyContract(m), "");
    EXPECT_EQ(m.Contract, "");
}

TEST(ParseCall, BidIndexAndTextRoundTrip) {
    // Seven levels of five strains give 35 bids, numbered level by level: 7NT is 6 * 5 + 4 = 34.
    // The kind is asserted first, because an index means something only for a bid.
    for (int i = 0; i < 35; ++i) {
        const ParsedCall c = ParseCall(BidText(i));
        ASSERT_EQ(c.kind, ParsedCall::Bid) << i;
        EXPECT_EQ(c.index(), i);
    }
    EXPECT_EQ(BidText(0), "1C");
    EXPECT_EQ(BidText(4), "1NT");
    EXPECT_EQ(BidText(34), "7NT");
    // One step past either end of 0 to 34 gives an empty text.
    EXPECT_EQ(BidText(35), "");
    EXPECT_EQ(BidText(-1), "");
}
