// Deals generated per second: free hands, and a tight constraint (a weak two of exactly six
// spades and 6 to 10 points opposite a balanced 15 to 17) that costs retries. And the whole
// generation run of the main window (the Generate dialog answered, no preview) over 999 boards,
// with and without the analysis of each board; with it, the rate is set against the anchor (libdds
// alone in its own process) on the same deals, with the memory during and after the run and the
// longest wait of the window's event loop. The deals come from a seeded real random source.
#include "Anchor.h"
#include "BenchSupport.h"
#include "editing/Constraints.h"
#include "editing/Generator.h"
#include "editing/frmGenerate.h"
#include "model/RandomSource.h"
#include "play/ChildSolver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

using namespace brinvale;
using namespace brinvale::bench;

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
    // The same source again: the first deals the loop made are all different.
    Mt19937Random again(99);
    std::vector<std::string> deals;
    for (int i = 0; i < 500; ++i) {
        m.Dealer = 0;
        GenerateDeal(m, again);
        deals.push_back(BuildDealText(DealtHands(m)).deal);
    }
    if (!AllDistinct(deals)) state.SkipWithError("the deals are not all distinct");
}
BENCHMARK(BM_GenerateDeal)->ArgName("tight")->Arg(0)->Arg(1);

// Presses Generate in the dialog for boards 1..last without preview, whenever it comes up.
struct GenerateDialogAnswer {
    QTimer timer;
    explicit GenerateDialogAnswer(int last) {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [last] {
            if (auto* g = qobject_cast<frmGenerate*>(QApplication::activeModalWidget())) {
                g->cmbBoards[0]->setCurrentIndex(0);
                g->cmbBoards[1]->setCurrentIndex(last - 1);
                g->chkPreview->setChecked(false);
                g->cmdGo->click();
                if (g->isVisible()) g->cmdCancel->click();
            }
        });
        timer.start();
    }
};

void GenerationRun(benchmark::State& state) {
    const bool analysis = state.range(0) != 0;
    const int boards = int(state.range(1));
    ChildSolver solver(BRINVALE_SOLVER_PROGRAM);
    Library lib(0, false);
    BenchWindow win(lib, solver, analysis);
    win.prompter.yes = true;  // overwrite the boards of the last round
    // The free hands of the program's defaults, as a first run has them.
    win.m.SetGeneratorDefaults();
    GenerateDialogAnswer answer(boards);
    TurnWatch watch;
    double longest = 0, seconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        watch.Start();
        win.w->cmdGenerate->click();
        longest = std::max(longest, watch.StopMs());
        seconds += double(clock.nsecsElapsed()) / 1e9;
    }
    if (!QFile::exists(BoardFilePath(lib.folder, boards))) state.SkipWithError("no board saved");
    const double rate = seconds > 0 ? double(boards) * double(state.iterations()) / seconds : 0;
    state.counters["max_gap_ms"] = longest;
    if (analysis) {
        ReportSolvingRun(state, lib.folder, boards, rate);
    } else {
        state.counters["boards_per_s"] = rate;
        if (!AllDistinct(LibraryDeals(lib.folder, 1, boards)))
            state.SkipWithError("the deals are not all distinct");
        ReportPeakRss(state);
    }
}
BENCHMARK(GenerationRun)
    ->ArgNames({"analysis", "boards"})
    ->Args({0, 999})
    ->Args({1, 100})
    ->Args({1, 999})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BRINVALE_BENCH_MAIN()
