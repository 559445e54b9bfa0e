#include "play/Analysis.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace brinvale;
using brinvale::test::FakeSolver;

namespace {

using HandTexts = std::array<std::array<QString, 4>, 4>;

// Hand texts as the board files hold them: each rank preceded by a blank, the ten as "10".
QString Holding(const char* ranks) {
    QString out;
    for (const char* p = ranks; *p; ++p) out += *p == 'T' ? QString(" 10") : QString(" ") + *p;
    return out;
}

// A deal given suit by suit in PBN letters, [seat N,E,S,W][suit S,H,D,C].
HandTexts Deal(const std::array<std::array<const char*, 4>, 4>& pbn) {
    HandTexts h;
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) h[seat][suit] = Holding(pbn[seat][suit]);
    return h;
}

const HandTexts kMixed = Deal({{{"AKQ", "JT9", "8765", "432"},
                                {"JT9", "8765", "432", "AKQ"},
                                {"8765", "432", "AKQ", "JT9"},
                                {"432", "AKQ", "JT9", "8765"}}});

TEST(PBNFormat, WritesRanksAceDownAndCountsCards) {
    struct Case {
        QString holding;
        const char* pbn;
        int added;
    };
    const Case cases[] = {
        {" A K 10 2", "AKT2", 4},
        {" 2 A 10", "AT2", 3},              // order inside the text does not matter
        {"", "", 0},                         // a void
        {" A K Q J 10 9 8 7 6 5 4 3 2", "AKQJT98765432", 13},
        {" K K 5", "K5", 2},                 // a rank written twice counts once
        {" a k", "", 0},                     // the search is case-sensitive
        {" T", "", 0},                       // the ten is "10" in a hand text
    };
    for (const Case& c : cases) {
        int count = 5;  // added to, never reset
        EXPECT_EQ(PBNFormat(c.holding, count), c.pbn) << c.holding.toStdString();
        EXPECT_EQ(count, 5 + c.added) << c.holding.toStdString();
    }
}

TEST(BuildDealText, CompleteDealIsNorthFirstWithDotsAndBlanks) {
    const DealText t = BuildDealText(kMixed);
    EXPECT_EQ(t.seat, -1);
    EXPECT_EQ(t.deal,
              "N:AKQ.JT9.8765.432 JT9.8765.432.AKQ 8765.432.AKQ.JT9 432.AKQ.JT9.8765");
    EXPECT_EQ(t.deal.size(), 69u);
}

TEST(BuildDealText, VoidsAreEmptySuitTexts) {
    const HandTexts h = Deal({{{"AKQJT98765432", "", "", ""},
                               {"", "AKQJT98765432", "", ""},
                               {"", "", "AKQJT98765432", ""},
                               {"", "", "", "AKQJT98765432"}}});
    const DealText t = BuildDealText(h);
    EXPECT_EQ(t.seat, -1);
    EXPECT_EQ(t.deal, "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432");
    EXPECT_EQ(t.deal.size(), 69u);
}

TEST(BuildDealText, ReportsOnlyTheFirstIncompleteSeat) {
    struct Case {
        int from, to;  // move one card from seat `from` to seat `to` (-1: drop it)
        int seat, count;
    };
    const Case cases[] = {
        {1, -1, 1, 12},  // East 12
        {2, 0, 0, 14},   // North 14 and South 12: only North
        {3, -1, 3, 12},  // West alone
    };
    for (const Case& c : cases) {
        HandTexts h = kMixed;
        const QString card = h[c.from][3].right(2);  // its lowest club, " 2" style
        h[c.from][3].chop(2);
        if (c.to >= 0) h[c.to][3] += card;
        const DealText t = BuildDealText(h);
        EXPECT_EQ(t.seat, c.seat);
        EXPECT_EQ(t.count, c.count);
        EXPECT_TRUE(t.deal.empty());
    }
}

TEST(IncompleteHandWarning, Text) {
    EXPECT_EQ(IncompleteHandWarning(5, "East", 12), "Warning - hand 5 - East has 12 cards.");
    EXPECT_EQ(IncompleteHandWarning(999, "North", 0), "Warning - hand 999 - North has 0 cards.");
}

TEST(MakeableFromResTable, MapsStrainAndHandIntoMakeableOrder) {
    // Every cell distinct: value = 10 * strain + hand in the library's order (S,H,D,C,NT; N,E,S,W).
    ResTable r{};
    for (int s = 0; s < 5; ++s)
        for (int h = 0; h < 4; ++h) r[s][h] = 10 * s + h;
    const DdTable t = MakeableFromResTable(r);
    // [declarer N,S,E,W][strain C,D,H,S,NT]
    const DdTable expected = {{{30, 20, 10, 0, 40},
                               {32, 22, 12, 2, 42},
                               {31, 21, 11, 1, 41},
                               {33, 23, 13, 3, 43}}};
    EXPECT_EQ(t, expected);
    EXPECT_EQ(t[0][4], r[4][0]);  // North in no trumps
    EXPECT_EQ(t[2][3], r[0][1]);  // East in spades
    EXPECT_EQ(t[1][0], r[3][2]);  // South in clubs
    EXPECT_EQ(t[3][2], r[1][3]);  // West in hearts
}

struct AnalyseDealTest : ::testing::Test {
    ModBrinvale m;
    FakeSolver solver;
    DdTable before{};
    void SetUp() override {
        m.BoardNo = 5;
        for (int d = 0; d < 4; ++d)
            for (int s = 0; s < 5; ++s) before[d][s] = d + s;
        m.Makeable = before;
        m.MakeableValid = 0;
        m.Dirty = false;
    }
    void ExpectUnchanged() {
        EXPECT_EQ(m.Makeable, before);
        EXPECT_EQ(m.MakeableValid, 0);
        EXPECT_FALSE(m.Dirty);
    }
};

TEST_F(AnalyseDealTest, StoresTheTableAndMarksTheBoardChanged) {
    m.Hands = kMixed;
    DdTable t{};
    t[0][4] = 13;
    solver.tables[BuildDealText(kMixed).deal] = t;
    const AnalysisOutcome o = AnalyseDeal(m, solver);
    EXPECT_TRUE(o.done);
    EXPECT_TRUE(o.message.isEmpty());
    EXPECT_EQ(m.Makeable, t);
    EXPECT_EQ(m.MakeableValid, 1);
    EXPECT_TRUE(m.Dirty);
}

TEST_F(AnalyseDealTest, IncompleteDealNeverReachesTheSolver) {
    m.Hands = kMixed;
    m.Hands[1][0] = Holding("JT");  // East 12
    const AnalysisOutcome o = AnalyseDeal(m, solver);
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.message, "Warning - hand 5 - East has 12 cards.");
    EXPECT_EQ(solver.calls, 0);
    ExpectUnchanged();
}

TEST_F(AnalyseDealTest, SolverFailureChangesNothing) {
    m.Hands = kMixed;
    solver.fail = true;
    solver.failText = "Too many cards";
    const AnalysisOutcome o = AnalyseDeal(m, solver);
    EXPECT_FALSE(o.done);
    EXPECT_TRUE(o.message.contains("Too many cards"));
    ExpectUnchanged();
}

TEST_F(AnalyseDealTest, CardNamedInTwoHandsIsRefused) {
    // Thirteen cards each, but East's ace of clubs is also North's: not a deal.
    m.Hands = kMixed;
    m.Hands[0][3] = Holding("A32");
    m.Hands[0][0] = Holding("AK");
    const AnalysisOutcome o = AnalyseDeal(m, solver);
    EXPECT_FALSE(o.done);
    EXPECT_FALSE(o.message.isEmpty());
    ExpectUnchanged();
}

}  // namespace
