// Opening a library of 999 boards with tables, timed under an X server of the benchmark's own as
// users see it: the whole program process from exec to the table painted, measured in turn with
// a bare Qt window of the same size; the main window's set-up alone; and stepping from board to
// board with the painting it causes.
#include "BenchSupport.h"
#include "Process.h"
#include "XServer.h"
#include "shell/IniSettingsStore.h"
#include "shell/Settings.h"

#include <QEvent>

#include <chrono>

using namespace brinvale;
using namespace brinvale::bench;

namespace {

Library& TheLibrary() {
    static Library lib(999, true);
    return lib;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The program as a user starts it on the library: its own settings file (the library chosen,
// the main window opened at once, no update check), the real solver, ending at the table's first
// paint. Each run of it is followed by a run of the bare window, so that both meet the machine
// in the same state; the figure is the ratio of the medians.
void ProgramStartUp(benchmark::State& state) {
    QTemporaryDir home;
    const QString config = home.path() + "/config";
    IniSettingsStore settings(config + "/" + SettingsApp + "/settings.ini");
    QDir().mkpath(config + "/" + SettingsApp);
    settings.Set(SettingsApp, "macro", "filelocation", TheLibrary().root);
    settings.Set(SettingsApp, "macro", "library", "Big");
    settings.Set(SettingsApp, SectionOptions, "AutoLaunch", "True");
    settings.Set(SettingsApp, SectionOptions, "AutoUpdate", "False");
    settings.Set(SettingsApp, SectionOptions, "ShowMessage", "99999");
    const std::vector<std::string> env{
        "DISPLAY=" + qEnvironmentVariable("DISPLAY").toStdString(),
        "QT_QPA_PLATFORM=xcb",
        "HOME=" + home.path().toStdString(),
        "XDG_CONFIG_HOME=" + config.toStdString(),
        "XDG_DATA_HOME=" + (home.path() + "/data").toStdString(),
        "XDG_RUNTIME_DIR=" + home.path().toStdString(),
        "BRINVALE_EXIT_AFTER_PAINT=1",
    };
    std::vector<double> program, bare, programCpu, bareCpu;
    double programPeak = 0, barePeak = 0;
    for (auto _ : state) {
        const ProcessRun p = RunProcess({BRINVALE_PROGRAM}, env);
        const ProcessRun b = RunProcess({BRINVALE_BARE_WINDOW}, env);
        if (!p.ok || !b.ok) {
            state.SkipWithError(!p.ok ? "the program did not paint its table"
                                      : "the bare window did not paint");
            break;
        }
        state.SetIterationTime(p.ms / 1000.0);
        program.push_back(p.ms);
        bare.push_back(b.ms);
        programCpu.push_back(p.cpuMs);
        bareCpu.push_back(b.cpuMs);
        programPeak = std::max(programPeak, p.peakMB);
        barePeak = std::max(barePeak, b.peakMB);
    }
    state.counters["program_ms"] = Median(program);
    state.counters["bare_window_ms"] = Median(bare);
    state.counters["ratio"] = Median(bare) > 0 ? Median(program) / Median(bare) : 0;
    // The processor time beside: on a busy machine the wall-clock ratio comes nearer to it.
    state.counters["program_cpu_ms"] = Median(programCpu);
    state.counters["bare_cpu_ms"] = Median(bareCpu);
    state.counters["peak_MB"] = programPeak;
    state.counters["bare_peak_MB"] = barePeak;
}
BENCHMARK(ProgramStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// The window's set-up alone, in this process (no solver).
void StartUpToBoardOne(benchmark::State& state) {
    NoSolver solver;
    for (auto _ : state) {
        BenchWindow win(TheLibrary(), solver);
        if (win.m.MaxBoard != 999) state.SkipWithError("the library was not found");
    }
    ReportPeakRss(state);
}
BENCHMARK(StartUpToBoardOne)->Unit(benchmark::kMillisecond);

// ">" through all 999 boards of the window shown, each step timed until the X server has the
// new board's picture; the median of the steps with the mean beside it.
void NextBoardPainted(benchmark::State& state) {
    NoSolver solver;
    BenchWindow win(TheLibrary(), solver);
    if (win.w->size() != QSize(1440, 900)) state.SkipWithError("the window is not 1440 x 900");
    QGuiApplication::sync();
    PaintCounter paints(win.w->fraHands[North]);
    std::vector<double> steps;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        win.w->lblNext_Click(0);
        BenchWindow::Settle();
        QGuiApplication::sync();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        steps.push_back(s * 1000.0);
    }
    if (win.m.BoardNo != 999 || win.m.MakeableValid != 1)
        state.SkipWithError("the steps did not reach board 999 with its table");
    state.counters["median_ms"] = Median(steps);
    state.counters["paints_per_step"] = double(paints.paints) / double(state.iterations());
    ReportPeakRss(state);
}
BENCHMARK(NextBoardPainted)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(998);

}  // namespace

int main(int argc, char** argv) {
    XServer x;
    if (!x.Running()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
