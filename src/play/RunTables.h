#pragma once
// The tables of a long run (generation, export), solved in batches on all cores off the window's
// thread while the window's event loop keeps turning. The run queues the deals in the order it
// will take their tables, releases them for solving, and takes each table in that order.
// Once the run is stopped nothing waits for the batch in flight: its tables are dropped.

#include "play/Solver.h"

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace brinvale {

class RunTables : public Solver {
public:
    // `turn` gives the event loop one turn while a table is waited for. Once `stopped` says so,
    // no further batch is started and no table still to come is waited for.
    RunTables(Solver& solver, std::function<void()> turn, std::function<bool()> stopped = {});
    // Tells the solver the run is over.
    ~RunTables() override;
    RunTables(const RunTables&) = delete;
    RunTables& operator=(const RunTables&) = delete;

    // Queues a deal; returns its place in the queue.
    size_t Queue(std::string deal);
    // Every deal queued so far may be solved, batch after batch.
    void Release();
    // The table of deal `i` is known (never waits; may start the next batch).
    bool Ready(size_t i);
    // The table of deal `i`, waiting for its batch while the event loop turns; a failure at
    // once when the run is stopped before the table came.
    SolveResult Take(size_t i, DdTable& out);

    // The table of the next queued deal when `deal` is that one, otherwise the solver's own
    // answer; a GetDDS during a run thus gets the batch's table.
    SolveResult Solve(const std::string& deal, DdTable& out) override;

    // The first notice a batch of this run came with, for the user at the run's end; empty when
    // none did.
    const QString& Notice() const { return notice_; }

    // How many deals a batch takes: as many as one library call takes with all five strains;
    // the library then keeps every core busy to the end of the call (fewer leave cores idle at
    // its tail).
    static constexpr size_t MaxBatch = 40;

private:
    void Poll(std::chrono::milliseconds wait);
    void StartBatch();
    bool Stopped() const { return stopped_ && stopped_(); }

    Solver& solver_;
    std::function<void()> turn_;
    std::function<bool()> stopped_;
    std::vector<std::string> deals_;
    std::vector<SolveResult> results_;
    std::vector<DdTable> tables_;
    size_t released_ = 0;  // deals that may be solved
    size_t started_ = 0;   // deals handed to the solver
    size_t solved_ = 0;    // deals whose table is here
    size_t next_ = 0;      // the next deal Solve expects
    std::future<SolvedBatch> inFlight_;
    QString notice_;
};

}  // namespace brinvale
