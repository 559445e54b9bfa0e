/*
 * Writes board files on several threads and reports the results in the order the writes were
 * handed over. Write queues a job; Loop claims a group of jobs, writes them without the lock and
 * numbers each rename. SyncRenamed makes the numbered renames durable and marks their jobs
 * finished, and Take removes finished jobs from the front. One mutex guards the queue and the
 * counters, and is released during disk work.
 */
#include "shell/ParallelWrites.h"

#include <QFileInfo>

#include <algorithm>

namespace brinvale {

ParallelWrites::ParallelWrites(int threads) {
    // threads_ is the last member, so the mutex and the queue exist before a thread starts.
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

ParallelWrites::~ParallelWrites() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Set under the mutex, so no thread can test it and then sleep past the notification.
    stop_ = true;
    lock.unlock();
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
    // What was written but never taken is still made durable.
    lock.lock();
    if (renames_ > synced_) SyncRenamed(lock);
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

std::vector<ParallelWrites::Done> ParallelWrites::Take(size_t oldest) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Fixed on entry: writes handed over during the wait are not waited for, and with 0 the loop
    // ends at once. Only one thread at a time may take, as another would shift these indexes.
    const size_t n = std::min(oldest, jobs_.size());
    for (;;) {
        bool written = true, finished = true;
        for (size_t k = 0; k < n; ++k) {
            written = written && jobs_[k].written;
            finished = finished && jobs_[k].finished;
        }
        if (finished) break;
        // Renamed but not yet durable: the folder sync runs here unless one is under way.
        if (written && !syncing_)
            SyncRenamed(lock);
        else
            finished_.wait(lock);
    }
    std::vector<Done> out;
    while (!jobs_.empty() && jobs_.front().finished) {
        out.push_back(std::move(jobs_.front().done));
        jobs_.pop_front();
        // With the front job gone every index drops by one, and next_ must follow.
        --next_;
    }
    return out;
}

size_t ParallelWrites::Pending() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

void ParallelWrites::SyncRenamed(std::unique_lock<std::mutex>& lock) {
    syncing_ = true;
    // A rename made during the sync gets a higher number and waits for the next one: with 40
    // renames now, number 41 stays unfinished.
    const uint64_t upTo = renames_;
    std::vector<QString> folders;
    for (const Job& job : jobs_)
        if (job.renamed > synced_ && job.renamed <= upTo) {
            const QString folder = QFileInfo(job.path).absolutePath();
            if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(folder);
        }
    lock.unlock();
    for (const QString& folder : folders) SyncFolder(folder);
    lock.lock();
    for (Job& job : jobs_)
        if (job.renamed > synced_ && job.renamed <= upTo) job.finished = true;
    // Moved only after the loop above, whose test would otherwise match no job.
    synced_ = upTo;
    syncing_ = false;
    finished_.notify_all();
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
        // Claimed before the lock is released, or another thread would write the same jobs.
        next_ += count;
        std::vector<Job*> group;
        std::vector<FileToWrite> files;
        for (size_t k = 0; k < count; ++k) {
            group.push_back(&jobs_[first + k]);
            files.push_back({group.back()->path, group.back()->bytes});
        }
        lock.unlock();
        const std::vector<BoardFileWrite> written = WriteBoardFiles(files, FolderSync::Later);
        lock.lock();
        for (size_t k = 0; k < count; ++k) {
            Job& job = *group[k];
            job.done = {files[k].path, written[k].result, written[k].error};
            job.written = true;
            if (written[k].result == BoardWrite::Written)
                job.renamed = ++renames_;
            else
                job.finished = true;  // nothing was renamed: nothing to wait for
        }
        if (!syncing_ && renames_ - synced_ >= RenamesPerSync) SyncRenamed(lock);
        finished_.notify_all();
    }
}

}  // namespace brinvale
