// The batches of a long run: tables handed back in the order the run queued them, batches
// solved off the calling thread, nothing waited for once the run is stopped.
#include "play/RunTables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace brinvale;

namespace {

// Answers each deal with a table made from its text; batches are held until released, and
// solved on a thread of their own.
class HeldSolver : public Solver {
public:
    static DdTable TableOf(const std::string& deal) {
        DdTable t{};
        t[0][0] = int(deal.size() % 14);
        t[3][4] = deal.empty() ? 0 : (deal.back() - '0') % 14;
        return t;
    }
    SolveResult Solve(const std::string& deal, DdTable& out) override {
        ++singles;
        if (deal == "bad") return {false, "refused"};
        out = TableOf(deal);
        return {true, {}};
    }
    std::future<SolvedBatch> StartMany(std::vector<std::string> deals) override {
        batches.push_back(deals);
        const QString notice = batches.size() <= notices.size() ? notices[batches.size() - 1] : "";
        return std::async(std::launch::async, [this, deals, notice] {
            {
                std::unique_lock<std::mutex> lock(mutex);
                released.wait(lock, [&] { return open; });
            }
            SolvedBatch b;
            for (const std::string& d : deals) {
                b.tables.emplace_back();
                b.results.push_back(Solve(d, b.tables.back()));
            }
            b.notice = notice;
            ++finished;
            return b;
        });
    }
    void Open() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        released.notify_all();
    }
    void RunEnded() override { ++runsEnded; }
    std::vector<std::vector<std::string>> batches;
    std::vector<QString> notices;  // what batch k says, by k
    int singles = 0;
    int runsEnded = 0;
    std::atomic<int> finished{0};  // batches solved
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
};

std::string Deal(int n) { return "deal " + std::to_string(n); }

TEST(RunTables, TablesComeBackInQueueOrderInBatchesOffTheCallingThread) {
    HeldSolver solver;
    int turns = 0;
    RunTables tables(solver, [&] {
        // The window's event loop turns while the batch is out; then the batch is let go.
        if (++turns == 3) solver.Open();
    });
    const size_t count = 2 * RunTables::MaxBatch + 5;
    for (size_t i = 0; i < count; ++i) tables.Queue(Deal(int(i)));
    tables.Release();
    EXPECT_FALSE(tables.Ready(0));
    for (size_t i = 0; i < count; ++i) {
        DdTable t{};
        ASSERT_TRUE(tables.Take(i, t).ok) << i;
        EXPECT_EQ(t, HeldSolver::TableOf(Deal(int(i)))) << i;
    }
    EXPECT_GE(turns, 3);
    // Every deal was solved once, in batches no bigger than one library call takes.
    size_t solved = 0;
    for (const auto& b : solver.batches) {
        EXPECT_LE(b.size(), RunTables::MaxBatch);
        for (const std::string& d : b) EXPECT_EQ(d, Deal(int(solved++)));
    }
    EXPECT_EQ(solved, count);
}

// The run is stopped while it waits for its first table: nothing more is waited for, no other
// batch is started, and the batch out is left to end on its own.
TEST(RunTables, AStoppedRunWaitsForNothing) {
    HeldSolver solver;
    bool stopped = false;
    RunTables tables(solver, [&] { stopped = true; }, [&] { return stopped; });
    const size_t count = 3 * RunTables::MaxBatch;
    for (size_t i = 0; i < count; ++i) tables.Queue(Deal(int(i)));
    tables.Release();
    ASSERT_EQ(solver.batches.size(), 1u);
    DdTable t{};
    t[1][1] = 5;
    EXPECT_FALSE(tables.Take(0, t).ok);
    EXPECT_EQ(t[1][1], 5);
    EXPECT_FALSE(tables.Ready(0));
    EXPECT_FALSE(tables.Take(count - 1, t).ok);
    EXPECT_FALSE(tables.Solve(Deal(0), t).ok);
    EXPECT_EQ(solver.batches.size(), 1u);
    solver.Open();
}

TEST(RunTables, SolveTakesTheQueuedTableOrAsksTheSolver) {
    HeldSolver solver;
    solver.Open();
    RunTables tables(solver, [] {});
    tables.Queue(Deal(1));
    tables.Queue("bad");
    tables.Queue(Deal(3));
    tables.Release();
    DdTable t{};
    EXPECT_TRUE(tables.Solve(Deal(1), t).ok);
    EXPECT_EQ(t, HeldSolver::TableOf(Deal(1)));
    // A deal the solver refused is refused here too, and the table is left alone.
    t[2][2] = 7;
    EXPECT_FALSE(tables.Solve("bad", t).ok);
    EXPECT_EQ(t[2][2], 7);
    const int singlesBefore = solver.singles;
    // A deal that was never queued goes to the solver itself.
    EXPECT_TRUE(tables.Solve(Deal(9), t).ok);
    EXPECT_EQ(t, HeldSolver::TableOf(Deal(9)));
    EXPECT_EQ(solver.singles, singlesBefore + 1);
    EXPECT_TRUE(tables.Solve(Deal(3), t).ok);
    EXPECT_EQ(t, HeldSolver::TableOf(Deal(3)));
}

// The solver's notice of a batch (it fell back to single deals, say) is kept for the end of the
// run, the first one only; the solver hears when the run is over, whether it finished or not.
TEST(RunTables, KeepsTheFirstNoticeAndTellsTheSolverWhenTheRunIsOver) {
    HeldSolver solver;
    solver.Open();
    solver.notices = {"", "fell back", "fell back again"};
    for (const bool finish : {true, false}) {
        const int ended = solver.runsEnded;
        {
            RunTables tables(solver, [] {});
            for (size_t i = 0; i < 3 * RunTables::MaxBatch; ++i) tables.Queue(Deal(int(i)));
            tables.Release();
            DdTable t{};
            ASSERT_TRUE(tables.Take(0, t).ok);
            EXPECT_TRUE(tables.Notice().isEmpty());
            if (finish) {
                ASSERT_TRUE(tables.Take(3 * RunTables::MaxBatch - 1, t).ok);
                EXPECT_EQ(tables.Notice(), "fell back");
            }
            EXPECT_EQ(solver.runsEnded, ended);
        }
        EXPECT_EQ(solver.runsEnded, ended + 1) << (finish ? "finished" : "left");
        solver.batches.clear();
    }
}

// The run is still taking the tables of one batch when the next has been solved: the batch after
// that starts at its next take, so the solver does not wait for the run to get there.
TEST(RunTables, ASolvedBatchMakesWayForTheNextWhileTheRunTakesEarlierTables) {
    HeldSolver solver;
    solver.Open();
    RunTables tables(solver, [] {});
    for (size_t i = 0; i < 3 * RunTables::MaxBatch; ++i) tables.Queue(Deal(int(i)));
    tables.Release();
    DdTable t{};
    ASSERT_TRUE(tables.Take(0, t).ok);
    ASSERT_EQ(solver.batches.size(), 2u);
    for (int waited = 0; solver.finished < 2 && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(solver.finished, 2);
    // The count goes up just before the batch hands its answer over.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(tables.Take(1, t).ok);
    EXPECT_EQ(solver.batches.size(), 3u);
    for (size_t i = 2; i < 3 * RunTables::MaxBatch; ++i) ASSERT_TRUE(tables.Take(i, t).ok) << i;
}

}  // namespace
