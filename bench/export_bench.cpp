// Exporting a library of 999 boards: the whole export run on the main window (progress panel,
// one event-loop turn per board, board reads) for PBN and LIN, and the PBN writer alone. And the
// export of boards that have no table with automatic analysis on, where the run solves them: its
// rate is set against the anchor (libdds alone in its own process) on the same deals, with the
// memory during and after the run and the longest wait of the window's event loop.
#include "Anchor.h"
#include "BenchSupport.h"
#include "exchange/PbnWriter.h"
#include "play/ChildSolver.h"

using namespace brinvale;
using namespace brinvale::bench;

namespace {

Library& TheLibrary() {
    static Library lib(999, true);
    return lib;
}

void ExportRun(benchmark::State& state, void (frmMain::*writer)(), const char* name) {
    NoSolver solver;
    BenchWindow win(TheLibrary(), solver);
    win.m.ExportFrom = 1;
    win.m.ExportTo = 999;
    win.m.ExportFile = TheLibrary().root + name;
    for (auto _ : state) (win.w.get()->*writer)();
    if (QFile(win.m.ExportFile).size() == 0) state.SkipWithError("nothing was written");
    ReportPeakRss(state);
}
BENCHMARK_CAPTURE(ExportRun, pbn, &frmMain::WritePBN, "out.pbn")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportRun, lin, &frmMain::WriteLin, "out.lin")->Unit(benchmark::kMillisecond);

// The PBN text of the 999 boards once they are read, without the window.
void PbnWriterAlone(benchmark::State& state) {
    ModBrinvale m;
    std::vector<BoardData> boards;
    for (int n = 1; n <= 999; ++n) {
        BoardData b;
        ReadBoardFile(BoardFilePath(TheLibrary().folder, n), b);
        boards.push_back(b);
    }
    for (auto _ : state) {
        PbnWriter writer({true, true, "Brinvale 1.20 - Big"});
        for (int n = 1; n <= 999; ++n) {
            BoardToState(boards[n - 1], m);
            writer.AddBoard(n, m);
        }
        benchmark::DoNotOptimize(writer.Finish());
    }
}
BENCHMARK(PbnWriterAlone)->Unit(benchmark::kMillisecond);

// Boards without tables: the export solves each one and writes it back with its table.
void ExportSolvingRun(benchmark::State& state) {
    const int boards = int(state.range(0));
    ChildSolver solver(BRINVALE_SOLVER_PROGRAM);
    double longest = 0, seconds = 0;
    Library lib(boards, false);
    for (auto _ : state) {
        state.PauseTiming();
        BenchWindow win(lib, solver);
        win.m.ExportFrom = 1;
        win.m.ExportTo = boards;
        win.m.ExportFile = lib.root + "out.pbn";
        TurnWatch watch;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        watch.Start();
        win.w->WritePBN();
        longest = std::max(longest, watch.StopMs());
        seconds += double(clock.nsecsElapsed()) / 1e9;
    }
    const double rate = seconds > 0 ? double(boards) * double(state.iterations()) / seconds : 0;
    state.counters["max_gap_ms"] = longest;
    ReportSolvingRun(state, lib.folder, boards, rate);
}
BENCHMARK(ExportSolvingRun)
    ->ArgName("boards")
    ->Arg(100)
    ->Arg(999)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BRINVALE_BENCH_MAIN()
