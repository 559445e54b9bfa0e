#pragma once
// The program's solver: libdds runs in a child process, brinvale-dds, started when the first
// table is needed. The window's process never loads the library (its set-up takes about 0.1 s
// and 95 MB), a run's batches get the library's own defaults at full speed (a child for single
// deals caps its memory), the tables go with the child when it ends, and a crash of the
// library never takes the window down.
//
// Every exchange with the child runs on one thread of this solver, in the order asked: Solve and
// SolveMany wait for it, StartMany does not. The child ends when a run ends (RunEnded) and after
// `idle` without a request; the next request starts a new one. A child that dies is started
// again: a single deal is tried once more, and a batch, with the rest of its run, falls back to
// single deals so that a deal the library cannot take costs only its own table.

#include "play/Solver.h"

#include <QString>

#include <chrono>
#include <memory>

namespace brinvale {

class ChildSolver : public Solver {
public:
    explicit ChildSolver(QString program,
                         std::chrono::milliseconds idle = std::chrono::milliseconds(2000));
    ~ChildSolver() override;

    SolveResult Solve(const std::string& deal, DdTable& out) override;
    std::vector<SolveResult> SolveMany(const std::vector<std::string>& deals,
                                       std::vector<DdTable>& out) override;
    std::future<SolvedBatch> StartMany(std::vector<std::string> deals) override;
    // Ends the child, at once when a batch is still being solved (its answers are dropped).
    void RunEnded() override;

    // The solver program beside the program file in `dir`.
    static QString ProgramIn(const QString& dir);

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

// The message at the end of a run whose solver process stopped and was started again.
inline constexpr const char* SolverRestartedText =
    "The double-dummy solver stopped and was started again. The rest of the run was solved "
    "one deal at a time.";

}  // namespace brinvale
