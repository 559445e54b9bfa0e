#include "play/ChildSolver.h"

#include "play/SolverWire.h"

#include <QDir>

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

extern char** environ;

namespace brinvale {

namespace {

const char* const kProgramName = "brinvale-dds";
const char* const kStopped = "The run was stopped";
const char* const kDied = "The double-dummy solver stopped";

}  // namespace

class ChildSolver::Worker {
public:
    Worker(std::string program, std::chrono::milliseconds idle)
        : program_(std::move(program)), idle_(idle), thread_([this] { Loop(); }) {}

    ~Worker() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        KillBatch();
        wake_.notify_one();
        thread_.join();
    }

    template <class F>
    auto Run(F task) -> std::future<decltype(task())> {
        using R = decltype(task());
        auto job = std::make_shared<std::packaged_task<R()>>(std::move(task));
        std::future<R> done = job->get_future();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back([job] { (*job)(); });
        }
        wake_.notify_one();
        return done;
    }

    // Ends a batch being solved at once: its child is killed and its deals are answered as
    // stopped. Called from any thread.
    void KillBatch() {
        const std::lock_guard<std::mutex> lock(child_);
        if (!batchBusy_) return;
        killed_ = true;
        if (pid_ > 0) ::kill(pid_, SIGKILL);
    }

    // The end of a run, on this thread: the child goes, and the next run starts with batches.
    void EndRun() {
        Stop(false);
        singleMode_ = false;
    }

    SolveResult Single(const std::string& deal, DdTable& out) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (Killed()) return {false, kStopped};
            QString error;
            if (!Start(false, error)) return {false, error};
            std::vector<std::string> lines;
            SolveResult r;
            DdTable t{};
            if (Exchange(WireSingle(deal), 1, lines) && ReadWireAnswer(lines[0], r, t)) {
                if (r.ok) out = t;
                return r;
            }
            Stop(true);  // died, or answered what is no answer: a new child for the next try
        }
        return {false, kDied};
    }

    SolvedBatch Batch(const std::vector<std::string>& deals) {
        SolvedBatch b;
        b.results.resize(deals.size());
        b.tables.resize(deals.size());
        std::vector<std::string> good;
        std::vector<size_t> at;
        for (size_t i = 0; i < deals.size(); ++i) {
            if (IsCompletePbnDeal(deals[i])) {
                good.push_back(deals[i]);
                at.push_back(i);
            } else {
                b.results[i] = {false, RefusedDealText};
            }
        }
        if (good.empty()) return b;
        SetBatchBusy(true);
        if (!singleMode_) {
            QString error;
            if (!Start(true, error)) {
                for (size_t i : at) b.results[i] = {false, error};
                SetBatchBusy(false);
                return b;
            }
            std::vector<std::string> lines;
            bool answered = Exchange(WireBatch(good), good.size(), lines);
            for (size_t k = 0; answered && k < good.size(); ++k)
                answered = ReadWireAnswer(lines[k], b.results[at[k]], b.tables[at[k]]);
            if (answered) {
                SetBatchBusy(false);
                return b;
            }
            Stop(true);
            if (!Killed()) {
                singleMode_ = true;
                b.notice = SolverRestartedText;
            }
        }
        for (size_t k = 0; k < good.size(); ++k) b.results[at[k]] = Single(good[k], b.tables[at[k]]);
        SetBatchBusy(false);
        return b;
    }

private:
    void Loop() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                const auto ready = [this] { return stop_ || !tasks_.empty(); };
                if (fd_ >= 0) {
                    if (!wake_.wait_for(lock, idle_, ready)) {
                        // Idle: the child and its tables go until the next request.
                        lock.unlock();
                        Stop(false);
                        continue;
                    }
                } else {
                    wake_.wait(lock, ready);
                }
                if (tasks_.empty()) break;  // stopping, nothing left to do
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
        Stop(false);
    }

    void SetBatchBusy(bool busy) {
        const std::lock_guard<std::mutex> lock(child_);
        batchBusy_ = busy;
        if (!busy) killed_ = false;
    }

    bool Killed() {
        const std::lock_guard<std::mutex> lock(child_);
        return killed_;
    }

    // A child for batches serves single deals too; one for single deals makes way for batches.
    bool Start(bool forBatches, QString& error) {
        if (fd_ >= 0 && forBatches && !batchChild_) Stop(false);
        if (fd_ >= 0) return true;
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
            error = QString("The double-dummy solver could not be started: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // The child's end becomes its standard input (dup2 drops close-on-exec there); nothing
        // else of this process reaches it.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
        std::string singles = SingleDealsArgument;
        char* argv[] = {program_.data(), forBatches ? nullptr : singles.data(), nullptr};
        pid_t pid = -1;
        const int rc = ::posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pair[1]);
        if (rc != 0) {
            ::close(pair[0]);
            error = QString("The double-dummy solver could not be started: %1: %2")
                        .arg(QString::fromStdString(program_),
                             QString::fromLocal8Bit(std::strerror(rc)));
            return false;
        }
        fd_ = pair[0];
        batchChild_ = forBatches;
        const std::lock_guard<std::mutex> lock(child_);
        pid_ = pid;
        return true;
    }

    // Ends the child: it ends by itself once its socket is closed; `kill` when it cannot be
    // trusted to (it died, or answered nonsense).
    void Stop(bool kill) {
        if (fd_ < 0) return;
        pid_t pid;
        {
            const std::lock_guard<std::mutex> lock(child_);
            pid = pid_;
        }
        if (kill) ::kill(pid, SIGKILL);
        ::close(fd_);
        fd_ = -1;
        buffer_.clear();
        // Waited for without reaping, so that KillBatch never signals a process id already
        // given back to the system; reaped under the lock.
        siginfo_t info{};
        for (int waited = 0;; ++waited) {
            info.si_pid = 0;
            const int rc = ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT | WNOHANG);
            if (rc != 0 && errno != EINTR) break;
            if (rc == 0 && info.si_pid == pid) break;
            if (waited == 200) ::kill(pid, SIGKILL);  // two seconds and still there
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::lock_guard<std::mutex> lock(child_);
        ::waitpid(pid, nullptr, 0);
        pid_ = -1;
    }

    // Sends `request` and reads `answers` lines; false when the child died before it answered.
    bool Exchange(const std::string& request, size_t answers, std::vector<std::string>& lines) {
        size_t sent = 0;
        while (sent < request.size()) {
            const ssize_t n = ::send(fd_, request.data() + sent, request.size() - sent,
                                     MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            sent += size_t(n);
        }
        lines.clear();
        while (lines.size() < answers) {
            const auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                lines.push_back(buffer_.substr(0, nl));
                buffer_.erase(0, nl + 1);
                continue;
            }
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof(chunk), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer_.append(chunk, size_t(n));
        }
        return true;
    }

    std::string program_;
    std::chrono::milliseconds idle_;

    // The child, on this thread only.
    int fd_ = -1;
    bool batchChild_ = false;  // started for batches, with the library's own memory
    std::string buffer_;
    bool singleMode_ = false;  // the child died during this run

    // What KillBatch reads from other threads.
    std::mutex child_;
    pid_t pid_ = -1;
    bool batchBusy_ = false;
    bool killed_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stop_ = false;
    std::thread thread_;
};

ChildSolver::ChildSolver(QString program, std::chrono::milliseconds idle)
    : worker_(std::make_unique<Worker>(program.toStdString(), idle)) {}

ChildSolver::~ChildSolver() = default;

SolveResult ChildSolver::Solve(const std::string& deal, DdTable& out) {
    // A refused deal never waits behind a batch.
    if (!IsCompletePbnDeal(deal)) return {false, RefusedDealText};
    DdTable table{};
    const SolveResult r = worker_->Run([&] { return worker_->Single(deal, table); }).get();
    if (r.ok) out = table;
    return r;
}

std::vector<SolveResult> ChildSolver::SolveMany(const std::vector<std::string>& deals,
                                                std::vector<DdTable>& out) {
    SolvedBatch batch = StartMany(deals).get();
    out = std::move(batch.tables);
    return std::move(batch.results);
}

std::future<SolvedBatch> ChildSolver::StartMany(std::vector<std::string> deals) {
    return worker_->Run([this, deals = std::move(deals)] { return worker_->Batch(deals); });
}

void ChildSolver::RunEnded() {
    worker_->KillBatch();
    worker_->Run([this] { worker_->EndRun(); });
}

QString ChildSolver::ProgramIn(const QString& dir) {
    return QDir(dir).filePath(kProgramName);
}

}  // namespace brinvale
