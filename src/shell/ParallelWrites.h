#pragma once
// Board files written side by side. Each write is as durable as a single save (synced before it
// replaces the old file), but a sync waits for the disk: a long run hands its boards here and
// several threads write them at once, while the run goes on. Results come back in the order the
// writes were handed over.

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
        bool finished = false;
        Done done;
    };
    void Loop();
    static constexpr size_t MaxGroup = 16;  // writes one thread takes at once

    mutable std::mutex mutex_;
    std::condition_variable work_, finished_;
    std::deque<Job> jobs_;   // in the order handed over, until taken
    size_t next_ = 0;        // the first job no thread has started
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace brinvale
