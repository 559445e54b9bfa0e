// Exporting a library of 999 boards: the whole export run on the main window (progress panel,
// one event-loop turn per board, board reads) for PBN and LIN, and the PBN writer alone.
#include "exchange/PbnWriter.h"
#include "model/ModBrinvale.h"
#include "shell/AppServices.h"
#include "shell/BoardFile.h"
#include "shell/frmMain.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

using namespace brinvale;
using namespace brinvale::bench;

namespace {

// 999 complete boards, each with an auction of five calls and a stored table.
struct Library {
    QTemporaryDir dir;
    QString folder;
    Library() {
        folder = dir.path() + "/Big/";
        QDir().mkpath(folder);
        const QStringList ranks = {"A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
        for (int n = 1; n <= 999; ++n) {
            QStringList lines;
            for (int seat = 0; seat < 4; ++seat)
                for (int suit = 0; suit < 4; ++suit) {
                    QString h;
                    for (int r = 0; r < 13; ++r)
                        if ((r + suit + n) % 4 == seat) h += " " + ranks[r];
                    lines << h;
                }
            lines << " 5 " << "1NT" << "Dbl" << "Pass" << "Pass" << "Pass" << " 1 ";
            for (int i = 0; i < 20; ++i) lines << QString(" %1 ").arg((n + i) % 14);
            QFile f(BoardFilePath(folder, n));
            f.open(QIODevice::WriteOnly);
            f.write((lines.join("\r\n") + "\r\n").toLatin1());
        }
    }
};

Library& TheLibrary() {
    static Library lib;
    return lib;
}

struct Window {
    QuietPrompter prompter;
    NoDesktop desktop;
    Settings settings;
    NoSolver solver;
    FixedRandom random;
    ErrorReporter errors{prompter, desktop};
    AppServices services{prompter, desktop, settings, solver, random, errors};
    ModBrinvale m;
    std::unique_ptr<frmMain> w;
    Window() {
        settings.Set(SettingsApp, "macro", "filelocation", TheLibrary().dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Big");
        w = std::make_unique<frmMain>(m, services);
        w->show();
        m.ExportFrom = 1;
        m.ExportTo = 999;
    }
};

void ExportRun(benchmark::State& state, void (frmMain::*writer)(), const char* name) {
    Window win;
    win.m.ExportFile = TheLibrary().dir.path() + "/" + name;
    for (auto _ : state) (win.w.get()->*writer)();
    if (QFile(win.m.ExportFile).size() == 0) state.SkipWithError("nothing was written");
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

}  // namespace

BRINVALE_BENCH_MAIN()
