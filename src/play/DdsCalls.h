#pragma once
// The calls of libdds, made in the solver process only (brinvale-dds): libdds sets itself up for
// every core when it is loaded and keeps large tables, so the program itself never loads it.

#include "play/Solver.h"

#include <string>
#include <vector>

namespace brinvale {

// One table; a deal that is not complete is refused without calling the library.
SolveResult DdsSolveOne(const std::string& deal, DdTable& out);

// Many tables, MAXNOOFTABLES deals a library call on all cores; a call that fails as a whole
// gives each of its deals its own single call.
SolvedBatch DdsSolveBatch(const std::vector<std::string>& deals);

}  // namespace brinvale
