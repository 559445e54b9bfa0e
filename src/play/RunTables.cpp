/*
 * Solves queued deals in batches ahead of their use, with at most one batch in flight. Three
 * counters split the queue, solved_ <= started_ <= released_: deals below solved_ have their
 * answers, those from there up to started_ are with the solver, and those up to released_ may be
 * sent. Poll moves the counters on and runs only inside calls to this class, so a finished batch
 * is noticed at the next call.
 */
#include "play/RunTables.h"

#include <algorithm>

namespace brinvale {

namespace {

const char* const kStopped = "The run was stopped";

}  // namespace

RunTables::RunTables(Solver& solver, std::function<void()> turn, std::function<bool()> stopped)
    : solver_(solver), turn_(std::move(turn)), stopped_(std::move(stopped)) {}

RunTables::~RunTables() { solver_.RunEnded(); }

size_t RunTables::Queue(std::string deal) {
    deals_.push_back(std::move(deal));
    results_.emplace_back();
    tables_.emplace_back();
    return deals_.size() - 1;
}

void RunTables::Release() {
    released_ = deals_.size();
    Poll(std::chrono::milliseconds(0));
}

bool RunTables::Ready(size_t i) {
    Poll(std::chrono::milliseconds(0));
    return i < solved_;
}

SolveResult RunTables::Take(size_t i, DdTable& out) {
    if (i >= deals_.size()) return {false, "No such deal"};
    // Asking for an unreleased deal releases it and all before it; max keeps an earlier, wider
    // release.
    released_ = std::max(released_, i + 1);
    // A batch that came while the run used the tables before it makes way for the next one now,
    // not once the run gets to it: the solver is not left idle meanwhile.
    Poll(std::chrono::milliseconds(0));
    while (i >= solved_) {
        Poll(std::chrono::milliseconds(0));
        if (i < solved_) break;
        // Checked after the poll, so a table that has already arrived is still returned after a
        // stop.
        if (Stopped()) return {false, kStopped};
        if (!inFlight_.valid() && started_ <= i) StartBatch();
        Poll(std::chrono::milliseconds(10));
        if (i >= solved_ && turn_) turn_();
    }
    if (results_[i].ok) out = tables_[i];
    return results_[i];
}

SolveResult RunTables::Solve(const std::string& deal, DdTable& out) {
    // The search only goes forward, so equal deals get separate entries. With A, B, A queued,
    // asking for A twice takes 0 then 2; B then goes straight to the solver.
    for (size_t i = next_; i < deals_.size(); ++i)
        if (deals_[i] == deal) {
            next_ = i + 1;
            return Take(i, out);
        }
    return solver_.Solve(deal, out);
}

void RunTables::Poll(std::chrono::milliseconds wait) {
    if (inFlight_.valid()) {
        if (inFlight_.wait_for(wait) != std::future_status::ready) return;
        // get() leaves inFlight_ invalid, which lets the next batch start below.
        SolvedBatch done = inFlight_.get();
        if (notice_.isEmpty()) notice_ = done.notice;
        const size_t n = started_ - solved_;
        for (size_t k = 0; k < n && k < done.results.size() && k < done.tables.size(); ++k) {
            results_[solved_ + k] = std::move(done.results[k]);
            tables_[solved_ + k] = done.tables[k];
        }
        // A batch answered short (a fault of the solver) leaves its deals failed, not waiting.
        for (size_t k = done.results.size(); k < n; ++k)
            results_[solved_ + k] = {false, "The solver gave no table"};
        solved_ = started_;
    }
    if (released_ > started_ && !Stopped()) StartBatch();
}

void RunTables::StartBatch() {
    const size_t from = started_;
    const size_t to = std::min({released_, deals_.size(), from + MaxBatch});
    if (to <= from) return;
    std::vector<std::string> batch(deals_.begin() + std::ptrdiff_t(from),
                                   deals_.begin() + std::ptrdiff_t(to));
    started_ = to;
    inFlight_ = solver_.StartMany(std::move(batch));
}

}  // namespace brinvale
