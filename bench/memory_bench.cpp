// Memory of the program while the solver works: stepping through 40 boards that have no table,
// so that each load solves and rewrites its board, with the real libdds. Run it on its own
// (--benchmark_filter) so that peak_MB is this benchmark's.
#include "BenchSupport.h"
#include "play/DdsSolver.h"

using namespace brinvale;
using namespace brinvale::bench;

namespace {

void StepFortyBoardsWithoutTables(benchmark::State& state) {
    DdsSolver solver;
    for (auto _ : state) {
        state.PauseTiming();
        Library lib(40, false);
        BenchWindow win(lib, solver);
        state.ResumeTiming();
        for (int i = 0; i < 40; ++i) {
            win.w->lblNext_Click(0);
            BenchWindow::Settle();
        }
        if (win.m.MakeableValid != 1) state.SkipWithError("no table was computed");
    }
    ReportPeakRss(state);
}
BENCHMARK(StepFortyBoardsWithoutTables)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BRINVALE_BENCH_MAIN()
