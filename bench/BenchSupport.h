#pragma once
// Quiet stand-ins for the seams, so a benchmark can run the real main window without a user, and
// the libraries of boards the benchmarks open.
#include "model/ModBrinvale.h"
#include "model/RandomSource.h"
#include "play/Solver.h"
#include "shell/AppServices.h"
#include "shell/BoardFile.h"
#include "shell/Desktop.h"
#include "shell/Errors.h"
#include "shell/Prompter.h"
#include "shell/SettingsStore.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace brinvale::bench {

// Answers OK and No, and gives `openPath` to an open dialog.
class QuietPrompter : public Prompter {
public:
    Answer Message(const QString&, Buttons b, const QString&) override {
        if (b == Buttons::OK) return Answer::OK;
        return yes ? Answer::Yes : Answer::No;
    }
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
    QString OpenFile(const QString&, const QString&, const QString&) override { return openPath; }
    QString SaveFile(const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    QString openPath;
    bool yes = false;  // the answer to a Yes/No question
};

class NoDesktop : public Desktop {
public:
    bool OpenUrl(const QString&, std::function<void()>) override { return false; }
    bool StartProgram(const QString&, const QStringList&) override { return false; }
    bool MoveToTrash(const QString&, QString*) override { return false; }
    [[noreturn]] void EndNow(int) override { std::abort(); }
};

class Settings : public SettingsStore {
public:
    std::optional<QString> Get(const QString& a, const QString& s, const QString& k) const override {
        auto it = v.find((a + "|" + s + "|" + k).toLower());
        if (it == v.end()) return std::nullopt;
        return it->second;
    }
    bool Set(const QString& a, const QString& s, const QString& k, const QString& x) override {
        v[(a + "|" + s + "|" + k).toLower()] = x;
        return true;
    }
    std::map<QString, QString> v;
};

// Boards carry their table, so nothing is solved while stepping.
class NoSolver : public Solver {
public:
    SolveResult Solve(const std::string&, DdTable&) override { return {false, "not used"}; }
};

// Every draw the same: for runs that draw nothing that matters (a generation with it makes one
// deal over and over).
class FixedRandom : public RandomSource {
public:
    double Next() override { return 0.5; }
};

// The highest resident memory of this process so far, in MB: run one benchmark per process
// (--benchmark_filter) for the figure of that one.
inline double PeakRssMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}
inline void ReportPeakRss(benchmark::State& state) {
    state.counters["peak_MB"] = PeakRssMB();
}

// The hand texts of a shuffled deal, as a board file holds them (" A K 10 2").
inline std::array<std::array<QString, 4>, 4> ShuffledHands(std::mt19937& rng) {
    static const char* const ranks[13] = {"A", "K", "Q", "J", "10", "9", "8",
                                          "7", "6", "5", "4", "3", "2"};
    std::array<int, 52> cards;
    for (int i = 0; i < 52; ++i) cards[i] = i;
    std::shuffle(cards.begin(), cards.end(), rng);
    std::array<std::array<QString, 4>, 4> hands;
    std::array<int, 52> seatOf{};
    for (int i = 0; i < 52; ++i) seatOf[cards[i]] = i / 13;
    for (int card = 0; card < 52; ++card)
        hands[seatOf[card]][card / 13] += QString(" ") + ranks[card % 13];
    return hands;
}

// A library folder "Big" of `boards` boards with shuffled deals (fixed seed) and a short
// auction; with `tables` each carries a table, without one every load or export must solve.
struct Library {
    QTemporaryDir dir;
    QString root, folder;
    Library(int boards, bool tables) {
        root = dir.path() + "/";
        folder = root + "Big/";
        QDir().mkpath(folder);
        std::mt19937 rng(4242);
        for (int n = 1; n <= boards; ++n) {
            BoardData b;
            b.Hands = ShuffledHands(rng);
            b.nBids = 4;
            b.Bids[1] = "1NT";
            b.Bids[2] = "Pass";
            b.Bids[3] = "Pass";
            b.Bids[4] = "Pass";
            if (tables) {
                b.MakeableValid = 1;
                for (int d = 0; d < 4; ++d)
                    for (int s = 0; s < 5; ++s) b.Makeable[d][s] = (n + d + s) % 14;
            }
            QFile f(BoardFilePath(folder, n));
            if (!f.open(QIODevice::WriteOnly)) std::abort();
            f.write(BoardFileBytes(b));
        }
    }
};

// The real main window on the library, with quiet seams and the solver given. Its random source
// is real and seeded, so a generation run makes the same distinct deals each time.
struct BenchWindow {
    QuietPrompter prompter;
    NoDesktop desktop;
    Settings settings;
    Mt19937Random random{20270101};
    ErrorReporter errors{prompter, desktop};
    AppServices services;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;
    BenchWindow(const Library& lib, Solver& solver, bool autoMakeable = true)
        : services{prompter, desktop, settings, solver, random, errors} {
        settings.Set(SettingsApp, "macro", "filelocation", lib.root);
        settings.Set(SettingsApp, "macro", "library", "Big");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", autoMakeable ? "True" : "False");
        w = std::make_unique<frmMain>(m, services);
        w->show();
        Settle();
    }
    // Lets every pending paint and timer of the window run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
};

// The longest time the window's event loop went without a turn while it ran, in ms: a timer
// that fires whenever the loop turns.
class TurnWatch {
public:
    TurnWatch() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max<qint64>(longest_, since_.restart());
        });
    }
    void Start() {
        longest_ = 0;
        since_.start();
        timer_.start();
    }
    double StopMs() {
        timer_.stop();
        return double(std::max<qint64>(longest_, since_.elapsed()));
    }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

}  // namespace brinvale::bench

// The main of a benchmark that runs windows: offscreen, with an application object.
#define BRINVALE_BENCH_MAIN()                           \
    int main(int argc, char** argv) {                   \
        qputenv("QT_QPA_PLATFORM", "offscreen");        \
        QApplication app(argc, argv);                   \
        benchmark::Initialize(&argc, argv);             \
        benchmark::RunSpecifiedBenchmarks();            \
        benchmark::Shutdown();                          \
        return 0;                                       \
    }
