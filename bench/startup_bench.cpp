// Opening a library of 999 boards up to board 1 on the table, and stepping from board to board.
#include "model/ModBrinvale.h"
#include "shell/AppServices.h"
#include "shell/frmMain.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace brinvale;
using namespace brinvale::bench;

namespace {

// A library of 999 complete boards, each with an auction and a stored table.
struct Library {
    QTemporaryDir dir;
    Library() {
        QDir(dir.path()).mkpath("Big");
        const QStringList ranks = {"A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
        for (int n = 1; n <= 999; ++n) {
            QStringList lines;
            for (int seat = 0; seat < 4; ++seat)
                for (int suit = 0; suit < 4; ++suit) {
                    QString h;
                    // Rotate the suits among the seats so that the boards differ.
                    for (int r = 0; r < 13; ++r)
                        if ((r + suit + n) % 4 == seat) h += " " + ranks[r];
                    lines << h;
                }
            lines << " 4 " << "1NT" << "Pass" << "Pass" << "Pass" << " 1 ";
            for (int i = 0; i < 20; ++i) lines << QString(" %1 ").arg((n + i) % 14);
            QFile f(dir.path() + QString("/Big/%1.txt").arg(n, 3, 10, QChar('0')));
            f.open(QIODevice::WriteOnly);
            f.write((lines.join("\r\n") + "\r\n").toLatin1());
        }
    }
};

struct Services {
    QuietPrompter prompter;
    NoDesktop desktop;
    Settings settings;
    NoSolver solver;
    FixedRandom random;
    ErrorReporter errors{prompter, desktop};
    AppServices services{prompter, desktop, settings, solver, random, errors};
    explicit Services(const Library& lib) {
        settings.Set(SettingsApp, "macro", "filelocation", lib.dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Big");
    }
};

Library& TheLibrary() {
    static Library lib;
    return lib;
}

void StartUpToBoardOne(benchmark::State& state) {
    Services s(TheLibrary());
    for (auto _ : state) {
        ModBrinvale m;
        frmMain w(m, s.services);
        benchmark::DoNotOptimize(m.BoardNo);
        if (m.MaxBoard != 999) state.SkipWithError("the library was not found");
    }
}
BENCHMARK(StartUpToBoardOne)->Unit(benchmark::kMillisecond);

void NextBoard(benchmark::State& state) {
    Services s(TheLibrary());
    ModBrinvale m;
    frmMain w(m, s.services);
    for (auto _ : state) {
        w.lblNext_Click(0);
        benchmark::DoNotOptimize(m.BoardNo);
    }
    if (m.MakeableValid != 1) state.SkipWithError("the boards' tables were not read");
}
BENCHMARK(NextBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BRINVALE_BENCH_MAIN()
