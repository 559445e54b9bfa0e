// Opening a library of 999 boards: the whole program process up to board 1 painted, the main
// window's set-up alone, and stepping from board to board with the painting it causes.
#include "BenchSupport.h"
#include "play/ChildSolver.h"

#include <QEvent>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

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

// The child process: what main() does up to the main window, with the real solver, ending as
// soon as board 1 has been painted.
int StartChild(int argc, char** argv, const QString& root) {
    QApplication app(argc, argv);
    QuietPrompter prompter;
    NoDesktop desktop;
    Settings settings;
    settings.Set(SettingsApp, "macro", "filelocation", root);
    settings.Set(SettingsApp, "macro", "library", "Big");
    ChildSolver solver(BRINVALE_SOLVER_PROGRAM);
    FixedRandom random;
    ErrorReporter errors(prompter, desktop);
    AppServices services{prompter, desktop, settings, solver, random, errors};
    ModBrinvale m;
    frmMain w(m, services);
    PaintCounter painted(w.fraHands[North]);
    w.show();
    while (painted.paints == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ::_exit(m.MaxBoard == 999 ? 0 : 3);
}

std::string SelfPath() {
    char buf[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

void ProcessStartUp(benchmark::State& state) {
    const std::string self = SelfPath();
    const std::string root = TheLibrary().root.toStdString();
    long peakKb = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        std::vector<char*> args{const_cast<char*>(self.c_str()), const_cast<char*>("--start-child"),
                                const_cast<char*>(root.c_str()), nullptr};
        if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, args.data(), environ) != 0) {
            state.SkipWithError("could not start the program");
            break;
        }
        int status = 0;
        rusage u{};
        wait4(pid, &status, 0, &u);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        peakKb = std::max(peakKb, long(u.ru_maxrss));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not show board 1 of the library");
            break;
        }
    }
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
}
BENCHMARK(ProcessStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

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

// ">" on the window shown, and the event-loop turns that paint the new board.
void NextBoardPainted(benchmark::State& state) {
    NoSolver solver;
    BenchWindow win(TheLibrary(), solver);
    PaintCounter paints(win.w->fraHands[North]);
    for (auto _ : state) {
        win.w->lblNext_Click(0);
        BenchWindow::Settle();
    }
    if (win.m.MakeableValid != 1) state.SkipWithError("the boards' tables were not read");
    state.counters["paints_per_step"] = double(paints.paints) / double(state.iterations());
    ReportPeakRss(state);
}
BENCHMARK(NextBoardPainted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--start-child") == 0)
        return StartChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
