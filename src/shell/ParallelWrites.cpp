#include "shell/ParallelWrites.h"

namespace brinvale {

ParallelWrites::ParallelWrites(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

ParallelWrites::~ParallelWrites() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void ParallelWrites::Write(const QString& path, const QByteArray& bytes) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        Job job;
        job.path = path;
        job.bytes = bytes;
        jobs_.push_back(std::move(job));
    }
    work_.notify_one();
}

std::vector<ParallelWrites::Done> ParallelWrites::Take(bool wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wait)
        finished_.wait(lock, [this] {
            for (const Job& j : jobs_)
                if (!j.finished) return false;
            return true;
        });
    std::vector<Done> out;
    while (!jobs_.empty() && jobs_.front().finished) {
        out.push_back(std::move(jobs_.front().done));
        jobs_.pop_front();
        --next_;
    }
    return out;
}

size_t ParallelWrites::Pending() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

void ParallelWrites::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Stopping waits for every job already handed over.
        work_.wait(lock, [this] { return next_ < jobs_.size() || stop_; });
        if (next_ >= jobs_.size()) return;
        Job& job = jobs_[next_++];  // a deque keeps its elements in place as it grows
        const QString path = job.path;
        const QByteArray bytes = job.bytes;
        lock.unlock();
        Done done;
        done.path = path;
        done.result = WriteBoardFile(path, bytes, &done.error);
        lock.lock();
        job.done = std::move(done);
        job.finished = true;
        finished_.notify_all();
    }
}

}  // namespace brinvale
