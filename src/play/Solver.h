#pragma once
// Double-dummy tables. The real solver (ChildSolver) has libdds solve them in a process of its own;
// tests use a fake.

#include <QString>

#include <array>
#include <future>
#include <string>
#include <vector>

namespace brinvale {

// Tricks per [declarer N, S, E, W][strain C, D, H, S, NT], the order of Makeable.
using DdTable = std::array<std::array<int, 5>, 4>;

struct SolveResult {
    bool ok = false;
    QString error;  // the library's error text when !ok
};

// The answers of one batch: results[i] and tables[i] belong to the batch's deal i.
struct SolvedBatch {
    std::vector<SolveResult> results;
    std::vector<DdTable> tables;
    QString notice;  // for the user once a run: the solver answered, but not as usual
};

class Solver {
public:
    virtual ~Solver() = default;
    // `deal` is a PBN deal text "N:hand hand hand hand". Never crashes on a malformed deal: it is
    // refused with ok == false and `out` is left unchanged.
    virtual SolveResult Solve(const std::string& deal, DdTable& out) = 0;
    // Many deals at once, on all cores; results[i] belongs to deals[i].
    virtual std::vector<SolveResult> SolveMany(const std::vector<std::string>& deals,
                                               std::vector<DdTable>& out);
    // SolveMany without waiting for it: the future is ready once the batch is solved. This one
    // solves at once on the calling thread; the real solver hands the batch to its own thread.
    virtual std::future<SolvedBatch> StartMany(std::vector<std::string> deals);
    // A long run is over (finished or stopped): what the solver holds for runs may go, and a
    // batch still being solved is not wanted any more.
    virtual void RunEnded() {}
};

// The answer to a deal that is not complete; it never reaches the library, which can crash on one.
inline constexpr const char* RefusedDealText = "The deal is not 52 distinct cards with 13 in each hand";

// True when `deal` is "N:" (or E:/S:/W:) followed by four hands of 13 cards, 52 distinct cards.
bool IsCompletePbnDeal(const std::string& deal);

}  // namespace brinvale
