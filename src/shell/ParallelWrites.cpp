/*
 * Runs file writes on a fixed set of threads fed from one queue. Write appends a job, Loop claims
 * a run of jobs and writes them with the mutex released, and Take removes finished ones from the
 * front. In jobs_ the claimed jobs stand before next_ and the unclaimed ones from there on; mutex_
 * guards both.
 */
#include "shell/ParallelWrites.h"

#include <algorithm>

namespace brinvale {

ParallelWrites::ParallelWrites(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

ParallelWrites::~ParallelWrites() {
    {
        // Set under the mutex, or a thread between testing its condition and going to sleep could
        // miss the wake-up.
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

// A finished job behind an unfinished one stays queued: with the first running and the second
// done, Take(0) returns nothing, while Take(1) waits for the first and returns both.
std::vector<ParallelWrites::Done> ParallelWrites::Take(size_t oldest) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (oldest > 0)
        finished_.wait(lock, [&] {
            const size_t n = std::min(oldest, jobs_.size());
            for (size_t k = 0; k < n; ++k)
                if (!jobs_[k].finished) return false;
            return true;
        });
    std::vector<Done> out;
    while (!jobs_.empty() && jobs_.front().finished) {
        out.push_back(std::move(jobs_.front().done));
        jobs_.pop_front();
        // next_ is an index, so it moves down with each pop; a finished job was claimed, so it is
        // at least 1 here.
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
        // The writes waiting when a thread comes free go together: their syncs share the disk's
        // commits. A deque keeps its elements in place as it grows.
        const size_t first = next_;
        const size_t count = std::min(jobs_.size() - first, MaxGroup);
        next_ += count;
        std::vector<Job*> group;
        std::vector<FileToWrite> files;
        for (size_t k = 0; k < count; ++k) {
            // Pointers rather than indexes: Take may pop earlier jobs while the lock is released,
            // which shifts indexes but not addresses.
            group.push_back(&jobs_[first + k]);
            files.push_back({group.back()->path, group.back()->bytes});
        }
        lock.unlock();
        const std::vector<BoardFileWrite> written = WriteBoardFiles(files);
        lock.lock();
        for (size_t k = 0; k < count; ++k) {
            group[k]->done = {files[k].path, written[k].result, written[k].error};
            group[k]->finished = true;
        }
        finished_.notify_all();
    }
}

}  // namespace brinvale
