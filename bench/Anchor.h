#pragma once
// What the benchmarks that solve are set against: the anchor program (dds_anchor.cpp, libdds
// alone in its own process with its own defaults) on the very deals the program solved; and the
// memory of the program with its solver process.
#include "play/Analysis.h"
#include "shell/BoardFile.h"
#include "support/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

namespace brinvale::bench {

struct AnchorRun {
    bool ok = false;
    double tablesPerS = 0;
    double peakMB = 0;
    double cpuS = 0;  // processor time of its solving, on all cores
    std::vector<DdTable> tables;  // one per deal, in the program's order
};

inline AnchorRun RunAnchor(const std::vector<std::string>& deals) {
    AnchorRun run;
    QTemporaryFile file;
    if (!file.open()) return run;
    for (const std::string& d : deals) file.write((d + "\n").c_str());
    file.flush();
    QProcess anchor;
    anchor.start(BRINVALE_DDS_ANCHOR, {file.fileName()});
    if (!anchor.waitForFinished(-1) || anchor.exitCode() != 0) return run;
    QTextStream out(anchor.readAllStandardOutput());
    for (QString word; !out.atEnd();) {
        out >> word;
        if (word == "T") {
            DdTable t{};
            for (auto& row : t)
                for (int& tricks : row) out >> tricks;
            run.tables.push_back(t);
        } else if (word == "tables_per_s") {
            out >> run.tablesPerS >> word >> run.peakMB >> word >> run.cpuS;
        }
    }
    run.ok = run.tables.size() == deals.size() && run.tablesPerS > 0;
    return run;
}

// The deals of boards from..to of a library folder; with `tables`, the tables they carry.
inline std::vector<std::string> LibraryDeals(const QString& folder, int from, int to,
                                             std::vector<DdTable>* tables = nullptr) {
    std::vector<std::string> deals;
    for (int n = from; n <= to; ++n) {
        BoardData b;
        if (ReadBoardFile(BoardFilePath(folder, n), b) == BoardRead::Read) {
            deals.push_back(BuildDealText(b.Hands).deal);
            if (tables) tables->push_back(b.MakeableValid == 1 ? b.Makeable : DdTable{});
        }
    }
    return deals;
}

inline bool AllDistinct(const std::vector<std::string>& deals) {
    return std::set<std::string>(deals.begin(), deals.end()).size() == deals.size();
}

// Resident memory now of this process and the processes it started, in MB.
inline double TreeRssMB() {
    double mb = test::StatusMB(getpid(), "VmRSS:");
    for (pid_t c : test::ChildProcesses()) mb += test::StatusMB(c, "VmRSS:");
    return mb;
}

// The highest resident memory of a process this one started (the solver process): of those
// still there and of those ended. Read it before the anchor runs, which is one too.
inline double SolverPeakMB() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    double mb = double(u.ru_maxrss) / 1024.0;
    for (pid_t c : test::ChildProcesses()) mb = std::max(mb, test::StatusMB(c, "VmHWM:"));
    return mb;
}

// The processor time of the processes this one started and that have ended, in seconds.
inline double EndedChildrenCpuS() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The counters of a run that solved boards 1..`boards` of `folder` at `rate` boards a second:
// the resident memory 3 s after it ended (the event loop turning meanwhile), the peaks of the
// program and of its solver process, and the anchor on the same deals, its rate, its peak and
// the share. Fails the benchmark when the deals are not all distinct or a table is not the
// anchor's.
inline void ReportSolvingRun(benchmark::State& state, const QString& folder, int boards,
                             double rate) {
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    state.counters["rss_3s_after_MB"] = TreeRssMB();
    state.counters["solver_peak_MB"] = SolverPeakMB();
    // Processor time is what a loaded machine disturbs least: the solver process's against the
    // anchor's on the same deals.
    const double solverCpu = EndedChildrenCpuS();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["program_peak_MB"] = double(u.ru_maxrss) / 1024.0;
    state.counters["boards_per_s"] = rate;

    std::vector<DdTable> tables;
    const std::vector<std::string> deals = LibraryDeals(folder, 1, boards, &tables);
    if (int(deals.size()) != boards) return state.SkipWithError("a board is missing");
    if (!AllDistinct(deals)) return state.SkipWithError("the deals are not all distinct");
    const AnchorRun anchor = RunAnchor(deals);
    if (!anchor.ok) return state.SkipWithError("the anchor did not run");
    if (anchor.tables != tables) return state.SkipWithError("a table is not the anchor's");
    state.counters["anchor_per_s"] = anchor.tablesPerS;
    state.counters["anchor_peak_MB"] = anchor.peakMB;
    state.counters["share_of_anchor"] = rate / anchor.tablesPerS;
    state.counters["solver_cpu_s"] = solverCpu;
    state.counters["anchor_cpu_s"] = anchor.cpuS;
}

}  // namespace brinvale::bench
