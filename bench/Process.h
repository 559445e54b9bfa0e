#pragma once
// Programs a benchmark runs in processes of their own (the program itself, its anchors), and
// the median of the times measured.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace brinvale::bench {

struct ProcessRun {
    bool ok = false;  // ended with status 0
    double ms = 0;     // from the start to its end
    double cpuMs = 0;  // processor time of all its threads, user and system
    double peakMB = 0;
};

// Runs `args` (the program first) to its end; with `env` empty it gets this process's
// environment.
inline ProcessRun RunProcess(const std::vector<std::string>& args,
                             const std::vector<std::string>& env = {}) {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ProcessRun r;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(),
                    env.empty() ? environ : envp.data()) != 0)
        return r;
    int status = 0;
    rusage u{};
    if (wait4(pid, &status, 0, &u) != pid) return r;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.peakMB = double(u.ru_maxrss) / 1024.0;
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
    r.cpuMs = ms(u.ru_utime) + ms(u.ru_stime);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace brinvale::bench
