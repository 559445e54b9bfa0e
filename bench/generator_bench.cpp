// Deals generated per second: free hands, and a tight constraint (a weak two of exactly six
// spades and 6 to 10 points opposite a balanced 15 to 17) that costs retries.
#include "editing/Constraints.h"
#include "editing/Generator.h"
#include "model/RandomSource.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brinvale;

void Constrain(ModBrinvale& m, bool tight) {
    GenerateChoices c;
    c.Cards[0].fill(0);
    c.Cards[1].fill(13);
    c.Points[0] = {0, 0};
    c.Points[1] = {37, 37};
    c.Boards = {"1", "24"};
    c.Preview = false;
    if (tight) {
        c.Cards[0][Spades] = 6;
        c.Cards[1][Spades] = 6;
        c.Cards[1][Hearts] = 3;
        c.Points[0][0] = 6;
        c.Points[1][0] = 10;
        c.Points[0][1] = 15;
        c.Points[1][1] = 17;
    }
    CheckConstraints(m, c, {"Spades", "Hearts", "Diamonds", "Clubs"});
    if (tight) {
        m.BySuitLength[1] = false;
        m.HandTypeName[1] = "Balanced";
    }
}

void BM_GenerateDeal(benchmark::State& state) {
    ModBrinvale m;
    Constrain(m, state.range(0) != 0);
    Mt19937Random random(99);
    for (auto _ : state) {
        m.Dealer = 0;
        benchmark::DoNotOptimize(GenerateDeal(m, random));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateDeal)->ArgName("tight")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
