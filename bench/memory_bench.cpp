// Memory of the program while the solver works: stepping through 40 boards that have no table,
// so that each load solves and rewrites its board, with the real libdds in the solver process.
// Gives the peaks of the program and of the solver process, and the memory of both 3 s after the
// last step. Run it on its own (--benchmark_filter) so that the peaks are this benchmark's.
#include "Anchor.h"
#include "BenchSupport.h"
#include "play/ChildSolver.h"

using namespace brinvale;
using namespace brinvale::bench;

namespace {

void StepFortyBoardsWithoutTables(benchmark::State& state) {
    ChildSolver solver(BRINVALE_SOLVER_PROGRAM);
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
        state.PauseTiming();
        state.counters["solver_peak_MB"] = SolverPeakMB();
        QElapsedTimer after;
        after.start();
        while (after.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        state.counters["rss_3s_after_MB"] = TreeRssMB();
        state.ResumeTiming();
    }
    ReportPeakRss(state);
}
BENCHMARK(StepFortyBoardsWithoutTables)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BRINVALE_BENCH_MAIN()
