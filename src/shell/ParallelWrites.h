#pragma once
// Board files written side by side. Each write is as durable as a single save (synced before it
// replaces the old file, and reported only once its folder is synced after the rename), but a
// sync waits for the disk: a long run hands its boards here and several threads write them at
// once, while the run goes on. One folder sync serves every rename made before it began: it runs
// once enough renames wait for it, or when a result is asked for. Results come back in the order
// the writes were handed over.

#include "shell/BoardFile.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace brinvale {

class ParallelWrites {
public:
    explicit ParallelWrites(int threads = 8);
    ~ParallelWrites();  // every write handed over is finished first
    ParallelWrites(const ParallelWrites&) = delete;
    ParallelWrites& operator=(const ParallelWrites&) = delete;

    struct Done {
        QString path;
        BoardWrite result = BoardWrite::Failed;
        int error = 0;  // the error number when Failed
    };

    // Hands a write over; it starts as soon as a thread is free.
    void Write(const QString& path, const QByteArray& bytes);
    // The writes finished so far that were handed over before every write still going, oldest
    // first; with `wait`, all of them once they are finished.
    std::vector<Done> Take(bool wait) { return Take(wait ? SIZE_MAX : 0); }
    // The same, once at least the `oldest` writes handed over first (or all) are finished.
    std::vector<Done> Take(size_t oldest);
    // Writes handed over and not yet taken.
    size_t Pending() const;

private:
    struct Job {
        QString path;
        QByteArray bytes;
        bool written = false;   // written and renamed, or failed
        uint64_t renamed = 0;   // the number of its rename; 0: none
        bool finished = false;  // its result is final (a rename's folder synced)
        Done done;
    };
    void Loop();
    // Syncs the folders of every rename made so far; called and returns with the lock held.
    void SyncRenamed(std::unique_lock<std::mutex>& lock);
    static constexpr size_t MaxGroup = 16;        // writes one thread takes at once
    static constexpr uint64_t RenamesPerSync = 32;  // renames that start a folder sync

    mutable std::mutex mutex_;
    std::condition_variable work_, finished_;
    std::deque<Job> jobs_;   // in the order handed over, until taken
    size_t next_ = 0;        // the first job no thread has started
    uint64_t renames_ = 0;   // renames made so far
    uint64_t synced_ = 0;    // every rename up to this number is durable
    bool syncing_ = false;   // a folder sync is under way
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace brinvale
