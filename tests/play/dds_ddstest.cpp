// The program's solver against the real libdds in its solver process, on deals whose tables can
// be worked out by hand.
#include "play/Analysis.h"
#include "play/ChildSolver.h"
#include "play/SolverWire.h"
#include "support/Processes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <thread>

using namespace brinvale;

namespace {

ChildSolver& TheSolver() {
    static ChildSolver solver(BRINVALE_SOLVER_PROGRAM);  // once per program, as in the program itself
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

TEST(ChildSolver, KnownTablesInEveryRotation) {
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
TEST(ChildSolver, AnalysisFillsMakeableFromHandTexts) {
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

TEST(ChildSolver, RefusesWhatIsNotADealWithoutCallingTheLibrary) {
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
TEST(ChildSolver, BatchAgreesWithSingleCalls) {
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
TEST(ChildSolver, CallsFromSeveralThreadsAtOnceGetTheirOwnTables) {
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

namespace {

std::vector<std::string> RandomDeals(unsigned seed, int n) {
    std::mt19937 rng(seed);
    std::vector<std::string> deals;
    for (int i = 0; i < n; ++i) deals.push_back(RandomDeal(rng));
    return deals;
}

const QString kSolverName = QFileInfo(BRINVALE_SOLVER_PROGRAM).fileName();

// Waits up to ten seconds for the number of solver processes to become `count`.
bool SolverProcessesBecome(size_t count) {
    for (int i = 0; i < 1000; ++i) {
        if (test::ChildProcesses(kSolverName).size() == count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ChildSolver, TheLibraryIsNeverLoadedIntoTheProgram) {
    ChildSolver solver(BRINVALE_SOLVER_PROGRAM);
    DdTable t{};
    ASSERT_TRUE(solver.Solve(Rotated(kKnown[0].hands, 0), t).ok);
    std::vector<DdTable> tables;
    const auto results = solver.SolveMany(RandomDeals(5, 3), tables);
    for (const SolveResult& r : results) ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(test::LibraryLoaded("libdds"));
    EXPECT_FALSE(test::ChildProcesses(kSolverName).empty()) << "solved, but not in a solver process";
}

// The solver process and its tables go when a run ends and when nothing was asked for a while;
// the next table starts a new one.
TEST(ChildSolver, TheSolverProcessEndsAfterARunAndWhenIdle) {
    // Idle long enough that a loaded machine still sees the process before it goes.
    ChildSolver solver(BRINVALE_SOLVER_PROGRAM, std::chrono::milliseconds(1500));
    const std::vector<std::string> deals = RandomDeals(11, 3);
    std::vector<DdTable> first, again;
    solver.SolveMany(deals, first);
    ASSERT_TRUE(SolverProcessesBecome(1));
    solver.RunEnded();
    EXPECT_TRUE(SolverProcessesBecome(0)) << "still there after the run ended";

    DdTable single{};
    ASSERT_TRUE(solver.Solve(deals[0], single).ok);
    EXPECT_EQ(single, first[0]);
    ASSERT_TRUE(SolverProcessesBecome(1));
    EXPECT_TRUE(SolverProcessesBecome(0)) << "still there when idle";

    solver.SolveMany(deals, again);
    EXPECT_EQ(again, first);
}

// A solver process killed in the middle of a batch: it is started again, the batch and the rest
// of its run are solved deal by deal with the same tables, and the run gets one notice.
TEST(ChildSolver, ASolverProcessThatDiesIsStartedAgainAndTheRunGoesOnDealByDeal) {
    ChildSolver solver(BRINVALE_SOLVER_PROGRAM);
    const std::vector<std::string> deals = RandomDeals(31, 40);
    std::vector<DdTable> expected(deals.size());
    for (size_t i = 0; i < deals.size(); ++i) ASSERT_TRUE(solver.Solve(deals[i], expected[i]).ok);

    std::future<SolvedBatch> batch = solver.StartMany(deals);
    // The process for single deals makes way for one for batches; on a loaded machine the first
    // can take a while to go, so wait for the second before killing it.
    std::vector<pid_t> running;
    for (int waited = 0; waited < 500; ++waited) {
        running.clear();
        for (pid_t pid : test::ChildProcesses(kSolverName)) {
            QFile cmdline(QString("/proc/%1/cmdline").arg(pid));
            if (!cmdline.open(QIODevice::ReadOnly)) continue;
            const QByteArray args = cmdline.readAll();  // empty once it has exited
            if (!args.isEmpty() && !args.contains(SingleDealsArgument)) running.push_back(pid);
        }
        if (!running.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(running.size(), 1u);
    ASSERT_EQ(batch.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "the batch was solved before the process could be killed";
    ::kill(running[0], SIGKILL);
    const SolvedBatch killed = batch.get();
    EXPECT_EQ(killed.notice, QString(SolverRestartedText));
    ASSERT_EQ(killed.results.size(), deals.size());
    for (size_t i = 0; i < deals.size(); ++i) {
        ASSERT_TRUE(killed.results[i].ok) << i << ": " << killed.results[i].error.toStdString();
        EXPECT_EQ(killed.tables[i], expected[i]) << deals[i];
    }
    // The rest of the run: tables again, without a second notice.
    const std::vector<std::string> next(deals.begin(), deals.begin() + 3);
    const SolvedBatch later = solver.StartMany(next).get();
    EXPECT_TRUE(later.notice.isEmpty());
    for (size_t i = 0; i < next.size(); ++i) EXPECT_EQ(later.tables[i], expected[i]);
    solver.RunEnded();
}

// A run stopped while its batch is being solved ends the solver process at once; its deals are
// answered as not solved, and the next run is solved as usual.
TEST(ChildSolver, AStoppedRunEndsItsBatchAtOnce) {
    ChildSolver solver(BRINVALE_SOLVER_PROGRAM);
    const std::vector<std::string> deals = RandomDeals(41, 40);
    std::future<SolvedBatch> batch = solver.StartMany(deals);
    ASSERT_TRUE(SolverProcessesBecome(1));
    solver.RunEnded();
    ASSERT_EQ(batch.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "the batch went on after its run was stopped";
    const SolvedBatch stopped = batch.get();
    EXPECT_TRUE(stopped.notice.isEmpty());
    for (const SolveResult& r : stopped.results) EXPECT_FALSE(r.ok);
    EXPECT_TRUE(SolverProcessesBecome(0));
    std::vector<DdTable> tables;
    for (const SolveResult& r : solver.SolveMany({deals[0]}, tables)) EXPECT_TRUE(r.ok);
}

// Solver programs that cannot serve: every deal fails with a reason, and nothing hangs or
// takes this process down (a closed socket must not end it with SIGPIPE).
TEST(ChildSolver, ASolverProgramThatCannotServeFailsEveryDeal) {
    const QString programs[] = {
        QString(BRINVALE_SOLVER_PROGRAM) + "-missing",
        "/bin/false",                                    // ends at once
        QString(BRINVALE_CHILD_DIR) + "/nonsense_solver_child",  // answers what is no answer
    };
    const std::string deal = Rotated(kKnown[0].hands, 0);
    for (const QString& program : programs) {
        ChildSolver solver(program);
        DdTable t{};
        t[0][0] = 7;
        const SolveResult one = solver.Solve(deal, t);
        EXPECT_FALSE(one.ok) << program.toStdString();
        EXPECT_FALSE(one.error.isEmpty()) << program.toStdString();
        EXPECT_EQ(t[0][0], 7) << program.toStdString();
        std::vector<DdTable> tables;
        const auto many = solver.SolveMany({deal, deal}, tables);
        ASSERT_EQ(many.size(), 2u);
        for (const SolveResult& r : many) EXPECT_FALSE(r.ok) << program.toStdString();
    }
    EXPECT_TRUE(SolverProcessesBecome(0));
}

}  // namespace
