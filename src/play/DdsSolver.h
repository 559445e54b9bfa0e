#pragma once
#include "play/Solver.h"

namespace brinvale {

// The libdds solver. Construct once: it sets the library's thread count to all cores.
class DdsSolver : public Solver {
public:
    DdsSolver();
    SolveResult Solve(const std::string& deal, DdTable& out) override;
    std::vector<SolveResult> SolveMany(const std::vector<std::string>& deals,
                                       std::vector<DdTable>& out) override;
};

}  // namespace brinvale
