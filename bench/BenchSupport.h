#pragma once
// Quiet stand-ins for the seams, so a benchmark can run the real main window without a user.
#include "model/RandomSource.h"
#include "play/Solver.h"
#include "shell/Desktop.h"
#include "shell/Prompter.h"
#include "shell/SettingsStore.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

namespace brinvale::bench {

class QuietPrompter : public Prompter {
public:
    Answer Message(const QString&, Buttons b, const QString&) override {
        return b == Buttons::OK ? Answer::OK : Answer::No;
    }
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
    QString OpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
};

class NoDesktop : public Desktop {
public:
    bool OpenUrl(const QString&) override { return false; }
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

class FixedRandom : public RandomSource {
public:
    double Next() override { return 0.5; }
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
