// Importing a PBN file of 999 boards with auctions and double-dummy tables into a library on a
// disk: the whole import command of the main window (overwrite question, reader, one board saved
// per event-loop turn, the count and the first board shown), against a plain program that writes
// the same files durably.
#include "BenchSupport.h"
#include "Process.h"
#include "exchange/PbnWriter.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <chrono>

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

// The import into a library on a disk, each run followed by the plain program writing the same
// 999 files durably into a folder of its own; the figure is the ratio of the medians.
void ImportRun(benchmark::State& state) {
    PbnFile pbn;
    Library target(0, false);
    struct statfs fs {};
    if (statfs(QFile::encodeName(target.root).constData(), &fs) != 0 || fs.f_type == TMPFS_MAGIC) {
        state.SkipWithError("the library is not on a disk: a sync there does nothing");
        return;
    }
    const QString plain = target.root + "plain";
    QDir().mkpath(plain);
    NoSolver solver;
    BenchWindow win(target, solver);
    win.prompter.openPath = pbn.path;
    win.prompter.yes = true;  // overwrite the boards of the last round
    std::vector<double> imports, plains;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        win.w->mnuImport_Click();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(ms / 1000.0);
        imports.push_back(ms);
        const ProcessRun p = RunProcess(
            {BRINVALE_PLAIN_WRITES, target.folder.toStdString(), plain.toStdString()});
        if (!p.ok) {
            state.SkipWithError("the plain writes failed");
            break;
        }
        plains.push_back(p.ms);
    }
    if (win.m.nBoardFiles != 999) state.SkipWithError("the boards were not all imported");
    BoardData b;
    ReadBoardFile(BoardFilePath(target.folder, 999), b);
    if (b.MakeableValid != 1 || b.nBids != 4) state.SkipWithError("tables or auctions were lost");
    if (QDir(plain).entryList(QDir::Files).size() != 999) state.SkipWithError("plain files missing");
    state.counters["import_ms"] = Median(imports);
    state.counters["plain_ms"] = Median(plains);
    state.counters["ratio"] = Median(plains) > 0 ? Median(imports) / Median(plains) : 0;
    ReportPeakRss(state);
}
BENCHMARK(ImportRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

}  // namespace

BRINVALE_BENCH_MAIN()
