// Double-dummy tables per second on a fixed set of deals, through the program's solver process:
// one library call per deal against the batch call that spreads the deals over all cores.
#include "play/ChildSolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds deals as PBN text: "N:", then four hands parted by spaces, each with its suits parted by
// dots. The random engine lives across the loop, so the deals differ from one another, and asking
// for more of them keeps the earlier ones unchanged.
std::vector<std::string> FixedDeals(int n) {
    std::mt19937 rng(1234567);  // fixed: every run solves the same deals
    std::vector<std::string> deals;
    static const char* ranks = "AKQJT98765432";
    for (int d = 0; d < n; ++d) {
        std::array<int, 52> cards;
        for (int i = 0; i < 52; ++i) cards[i] = i;
        std::shuffle(cards.begin(), cards.end(), rng);
        std::string out = "N:";
        for (int seat = 0; seat < 4; ++seat) {
            // Seat 2, for instance, takes places 26 to 38 of the shuffled pack. Marking the cards
            // in flags sorts the hand: card 15 is 1 * 13 + 2, so it comes out in the second suit
            // as Q.
            std::array<bool, 52> has{};
            for (int k = 0; k < 13; ++k) has[cards[seat * 13 + k]] = true;
            for (int suit = 0; suit < 4; ++suit) {
                for (int rank = 0; rank < 13; ++rank)
                    if (has[suit * 13 + rank]) out += ranks[rank];
                // The dot is written even after a void, since only its position tells which suit
                // follows.
                if (suit < 3) out += '.';
            }
            if (seat < 3) out += ' ';
        }
        deals.push_back(out);
    }
    return deals;
}

brinvale::ChildSolver& Solver() {
    static brinvale::ChildSolver solver(BRINVALE_SOLVER_PROGRAM);
    return solver;
}

const std::vector<std::string>& Deals() {
    static const std::vector<std::string> deals = FixedDeals(80);
    return deals;
}

void BM_OneAtATime(benchmark::State& state) {
    const auto& deals = Deals();
    brinvale::DdTable t{};
    for (auto _ : state) {
        for (const std::string& d : deals) {
            if (!Solver().Solve(d, t).ok) state.SkipWithError("solver failed");
            benchmark::DoNotOptimize(t);
        }
    }
    // The rate divides all tables solved by the elapsed time: 10 passes over 80 deals in 4 seconds
    // give 200.
    state.counters["tables/s"] =
        benchmark::Counter(double(deals.size()) * double(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_Batch(benchmark::State& state) {
    const auto& deals = Deals();
    std::vector<brinvale::DdTable> tables;
    for (auto _ : state) {
        // All deals go over in one call, so an iteration covers the same 80 tables as in the
        // single-deal run and the two rates compare directly.
        const auto results = Solver().SolveMany(deals, tables);
        for (const auto& r : results)
            if (!r.ok) state.SkipWithError("solver failed");
        benchmark::DoNotOptimize(tables.data());
    }
    state.counters["tables/s"] =
        benchmark::Counter(double(deals.size()) * double(state.iterations()),
                           benchmark::Counter::kIsRate);
}

// The batch runs on the library's worker threads: measure wall-clock time for both.
BENCHMARK(BM_OneAtATime)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Batch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
