#pragma once
#include "play/Solver.h"

namespace brinvale {

// The libdds solver. The first one made sets the library's thread count to all cores; the
// program owns one (main.cpp).
class DdsSolver : public Solver {
public:
    DdsSolver();
    SolveResult Solve(const std::string& deal, DdTable& out) override;
    std::vector<SolveResult> SolveMany(const std::vector<std::string>& deals,
                                       std::vector<DdTable>& out) override;
};

}  // namespace brinvale
