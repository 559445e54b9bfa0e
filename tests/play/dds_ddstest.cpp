// The solver against the real libdds, on deals whose tables can be worked out by hand.
#include "play/Analysis.h"
#include "play/DdsSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <thread>

using namespace brinvale;

namespace {

DdsSolver& TheSolver() {
    static DdsSolver solver;  // once per program, as in the program itself
    return solver;
}

// Deal text with hand `seat` given in N, E, S, W order, each hand moved `r` seats clockwise.
std::string Rotated(const std::array<std::string, 4>& hands, int r) {
    std::array<std::string, 4> at;
    for (int seat = 0; seat < 4; ++seat) at[(seat + r) % 4] = hands[seat];
    return "N:" + at[0] + " " + at[1] + " " + at[2] + " " + at[3];
}

// Makeable row order (N, S, E, W) of a seat (N, E, S, W).
constexpr int kRowOfSeat[4] = {0, 2, 1, 3};

struct KnownDeal {
    const char* name;
    std::array<std::string, 4> hands;              // N, E, S, W
    std::array<std::array<int, 5>, 4> bySeat;      // tricks by seat N, E, S, W; strain C, D, H, S, NT
};

const KnownDeal kKnown[] = {
    // Each hand one whole suit: the side holding the trump suit takes every trick, and in no
    // trumps the opening leader runs thirteen tricks, so every declarer takes none.
    {"one suit each",
     {"AKQJT98765432...", ".AKQJT98765432..", "..AKQJT98765432.", "...AKQJT98765432"},
     {{{0, 13, 0, 13, 0}, {13, 0, 13, 0, 0}, {0, 13, 0, 13, 0}, {13, 0, 13, 0, 0}}}},
    // North holds the top spades and hearts over East's small ones, South all diamonds, West all
    // clubs. Spades and diamonds: North-South take all whoever declares (East cannot overruff).
    // Clubs: West ruffs the first round and runs the suit. Hearts: East's seventh heart is one
    // trick more than North can draw, so East-West take one; when South declares, West's club
    // lead makes North ruff first and East's hearts take two. No trumps: only North makes, since
    // East must lead into North's winners while West and South run their suits against the others.
    {"North's top cards",
     {"AKQJT98.AKQJT9..", "765432.8765432..", "..AKQJT98765432.", "...AKQJT98765432"},
     {{{0, 13, 12, 13, 13}, {13, 0, 1, 0, 0}, {0, 13, 11, 13, 0}, {13, 0, 1, 0, 0}}}},
};

TEST(DdsSolver, KnownTablesInEveryRotation) {
    for (const KnownDeal& k : kKnown) {
        for (int r = 0; r < 4; ++r) {
            const std::string deal = Rotated(k.hands, r);
            DdTable expected{};
            for (int seat = 0; seat < 4; ++seat)
                expected[kRowOfSeat[(seat + r) % 4]] = k.bySeat[seat];
            DdTable got{};
            const SolveResult res = TheSolver().Solve(deal, got);
            ASSERT_TRUE(res.ok) << deal << ": " << res.error.toStdString();
            EXPECT_EQ(got, expected) << k.name << " rotated " << r << ": " << deal;
        }
    }
}

// The analysis from hand texts all the way into Makeable.
TEST(DdsSolver, AnalysisFillsMakeableFromHandTexts) {
    ModBrinvale m;
    // North's top cards, as the board file holds it.
    m.Hands = {{{" A K Q J 10 9 8", " A K Q J 10 9", "", ""},
                {" 7 6 5 4 3 2", " 8 7 6 5 4 3 2", "", ""},
                {"", "", " A K Q J 10 9 8 7 6 5 4 3 2", ""},
                {"", "", "", " A K Q J 10 9 8 7 6 5 4 3 2"}}};
    const AnalysisOutcome o = AnalyseDeal(m, TheSolver());
    ASSERT_TRUE(o.done) << o.message.toStdString();
    EXPECT_EQ(m.MakeableValid, 1);
    EXPECT_EQ(m.Makeable[0][4], 13);  // North, no trumps
    EXPECT_EQ(m.Makeable[1][4], 0);   // South, no trumps
    EXPECT_EQ(m.Makeable[2][0], 13);  // East, clubs
    EXPECT_EQ(m.Makeable[3][2], 1);   // West, hearts
    EXPECT_EQ(m.Makeable[1][2], 11);  // South, hearts
    EXPECT_EQ(m.Makeable[1][1], 13);  // South, diamonds
}

TEST(DdsSolver, RefusesWhatIsNotADealWithoutCallingTheLibrary) {
    const std::string good = Rotated(kKnown[1].hands, 0);
    const std::string bad[] = {
        "",
        "N:",
        "N:AKQJT98.AKQJT9.. 765432.8765432.. ..AKQJT98765432. ...AKQJT9876543",   // West 12
        "N:AKQJT98.AKQJT9.. 765432.8765432.. ..AKQJT98765432. ...AKQJT98765433",  // 3 twice
        "N:AKQJT98.AKQJT9.2 765432.8765432.. ..AKQJT98765432. ...AKQJT98765432",  // North 14
        "N:AKQJT98.AKQJT9.. 765432.8765432.. ..AKQJT98765432.",                   // three hands
        "X:AKQJT98.AKQJT9.. 765432.8765432.. ..AKQJT98765432. ...AKQJT98765432",
        "N:AKQJT98.AKQJT9.. 765432.8765432.. ..AKQJT98765432. ...AKQJT9876543X",
        good + " ",
    };
    for (const std::string& d : bad) {
        DdTable t{};
        t[0][0] = 7;
        const SolveResult res = TheSolver().Solve(d, t);
        EXPECT_FALSE(res.ok) << d;
        EXPECT_FALSE(res.error.isEmpty()) << d;
        EXPECT_EQ(t[0][0], 7) << "the table changed for " << d;
    }
    // Lower case is the same deal.
    std::string lower = good;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    DdTable a{}, b{};
    ASSERT_TRUE(TheSolver().Solve(good, a).ok);
    ASSERT_TRUE(TheSolver().Solve(lower, b).ok);
    EXPECT_EQ(a, b);
}

std::string RandomDeal(std::mt19937& rng) {
    std::array<int, 52> cards;
    for (int i = 0; i < 52; ++i) cards[i] = i;
    std::shuffle(cards.begin(), cards.end(), rng);
    static const char* ranks = "AKQJT98765432";
    std::string out = "N:";
    for (int seat = 0; seat < 4; ++seat) {
        std::array<bool, 52> has{};
        for (int k = 0; k < 13; ++k) has[cards[seat * 13 + k]] = true;
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 0; rank < 13; ++rank)
                if (has[suit * 13 + rank]) out += ranks[rank];
            if (suit < 3) out += '.';
        }
        if (seat < 3) out += ' ';
    }
    return out;
}

// The batch call agrees with single calls over more deals than one library call takes, with
// refused deals in between answered on their own.
TEST(DdsSolver, BatchAgreesWithSingleCalls) {
    std::mt19937 rng(20240611);
    std::vector<std::string> deals;
    for (int i = 0; i < 45; ++i) deals.push_back(RandomDeal(rng));
    deals.insert(deals.begin() + 3, "N:garbage");
    deals.insert(deals.begin() + 41, Rotated(kKnown[0].hands, 1));
    std::vector<DdTable> tables;
    const std::vector<SolveResult> results = TheSolver().SolveMany(deals, tables);
    ASSERT_EQ(results.size(), deals.size());
    ASSERT_EQ(tables.size(), deals.size());
    for (size_t i = 0; i < deals.size(); ++i) {
        DdTable single{};
        const SolveResult one = TheSolver().Solve(deals[i], single);
        EXPECT_EQ(results[i].ok, one.ok) << deals[i];
        if (one.ok) EXPECT_EQ(tables[i], single) << deals[i];
    }
    EXPECT_FALSE(results[3].ok);
}

// libdds is not re-entrant: calls from several threads at once, single and batch, each get
// their own right table (the solver runs them one after another on its own thread).
TEST(DdsSolver, CallsFromSeveralThreadsAtOnceGetTheirOwnTables) {
    std::mt19937 rng(77);
    std::vector<std::string> deals;
    for (int i = 0; i < 6; ++i) deals.push_back(RandomDeal(rng));
    std::vector<DdTable> expected;
    ASSERT_EQ(TheSolver().SolveMany(deals, expected).size(), deals.size());

    std::future<SolvedBatch> batch = TheSolver().StartMany(deals);
    std::vector<std::thread> threads;
    std::vector<DdTable> got(deals.size());
    std::vector<int> ok(deals.size(), 0);
    for (size_t i = 0; i < deals.size(); ++i)
        threads.emplace_back([&, i] { ok[i] = TheSolver().Solve(deals[i], got[i]).ok ? 1 : 0; });
    for (auto& t : threads) t.join();
    const SolvedBatch b = batch.get();
    for (size_t i = 0; i < deals.size(); ++i) {
        EXPECT_EQ(ok[i], 1) << deals[i];
        EXPECT_EQ(got[i], expected[i]) << deals[i];
        ASSERT_TRUE(b.results[i].ok) << deals[i];
        EXPECT_EQ(b.tables[i], expected[i]) << deals[i];
    }
}

}  // namespace
