// Importing a PBN file of 999 boards with auctions and double-dummy tables into a library: the
// whole import command of the main window (overwrite question, reader, one board saved per
// event-loop turn, the count and the first board shown).
#include "BenchSupport.h"
#include "exchange/PbnWriter.h"

using namespace brinvale;
using namespace brinvale::bench;

namespace {

// The PBN file the export of a 999-board library writes.
struct PbnFile {
    Library source{999, true};
    QString path;
    PbnFile() {
        ModBrinvale m;
        m.FillConstantTables();
        const QString ranks = "AKQJT98765432";
        for (int r = 0; r < 13; ++r) m.RankName[r] = ranks.mid(r, 1);
        m.RankName[4] = "10";
        PbnWriter writer({true, false, "Brinvale 1.20 - Big"});
        for (int n = 1; n <= 999; ++n) {
            BoardData b;
            ReadBoardFile(BoardFilePath(source.folder, n), b);
            BoardToState(b, m);
            m.BoardNo = n;
            m.Dealer = (n - 1) % 4;
            writer.AddBoard(n, m);
        }
        path = source.root + "hands.pbn";
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(writer.Finish());
    }
};

void ImportRun(benchmark::State& state) {
    PbnFile pbn;
    Library target(0, false);
    NoSolver solver;
    BenchWindow win(target, solver);
    win.prompter.openPath = pbn.path;
    win.prompter.yes = true;  // overwrite the boards of the last round
    for (auto _ : state) win.w->mnuImport_Click();
    if (win.m.nBoardFiles != 999) state.SkipWithError("the boards were not all imported");
    BoardData b;
    ReadBoardFile(BoardFilePath(target.folder, 999), b);
    if (b.MakeableValid != 1 || b.nBids != 4) state.SkipWithError("tables or auctions were lost");
    ReportPeakRss(state);
}
BENCHMARK(ImportRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BRINVALE_BENCH_MAIN()
