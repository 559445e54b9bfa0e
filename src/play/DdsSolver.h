#pragma once
#include "play/Solver.h"

namespace brinvale {

// The libdds solver. libdds is not re-entrant and keeps its thread pool and tables per process,
// so every call of it, from every DdsSolver, runs on one thread of its own; Solve and SolveMany
// wait for that thread, StartMany does not. That thread sizes the library once, for all cores
// with a memory cap, as soon as the first solver is made, so start-up does not wait for it.
class DdsSolver : public Solver {
public:
    DdsSolver();
    SolveResult Solve(const std::string& deal, DdTable& out) override;
    std::vector<SolveResult> SolveMany(const std::vector<std::string>& deals,
                                       std::vector<DdTable>& out) override;
    std::future<SolvedBatch> StartMany(std::vector<std::string> deals) override;

    // What the library's tables may take in all, in MB. Without a cap it sizes them by the free
    // memory, over 1 GB here, for about 5% more speed.
    static constexpr int MaxMemoryMB = 400;
};

}  // namespace brinvale
