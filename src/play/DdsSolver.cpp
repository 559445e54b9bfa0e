#include "play/DdsSolver.h"

#include "play/Analysis.h"

#include <dds/dll.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace brinvale {

namespace {

const char* const kRefused = "The deal is not 52 distinct cards with 13 in each hand";

QString DdsErrorText(int code) {
    char line[80] = {};  // the library's longest text is well under this
    ErrorMessage(code, line);
    line[sizeof(line) - 1] = '\0';
    return QString::fromLatin1(line);
}

DdTable FromDds(const ddTableResults& r) {
    ResTable t{};
    for (int s = 0; s < DDS_STRAINS; ++s)
        for (int h = 0; h < DDS_HANDS; ++h) t[s][h] = r.resTable[s][h];
    return MakeableFromResTable(t);
}

// Only a complete deal may reach the library: it can crash or exit on anything else. The text is
// copied in upper case, the only letter case the PBN reader is documented to take.
bool Acceptable(const std::string& deal) {
    return deal.size() < sizeof(ddTableDealPBN::cards) && IsCompletePbnDeal(deal);
}

void CopyDeal(const std::string& deal, ddTableDealPBN& into) {
    std::memset(into.cards, 0, sizeof(into.cards));
    for (size_t i = 0; i < deal.size(); ++i)
        into.cards[i] = char(std::toupper(static_cast<unsigned char>(deal[i])));
}

// The two library calls; they run on the library's own thread only.
SolveResult SolveOne(const std::string& deal, DdTable& out) {
    if (!Acceptable(deal)) return {false, kRefused};
    ddTableDealPBN d{};
    CopyDeal(deal, d);
    ddTableResults r{};
    const int rc = CalcDDtablePBN(d, &r);
    if (rc != RETURN_NO_FAULT) return {false, DdsErrorText(rc)};
    out = FromDds(r);
    return {true, {}};
}

SolvedBatch SolveBatch(const std::vector<std::string>& deals) {
    SolvedBatch batch;
    batch.tables.resize(deals.size());
    batch.results.resize(deals.size());
    std::vector<size_t> good;
    for (size_t i = 0; i < deals.size(); ++i) {
        if (Acceptable(deals[i]))
            good.push_back(i);
        else
            batch.results[i] = {false, kRefused};
    }
    // All five strains, so one call takes at most MAXNOOFTABLES deals.
    int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
    auto deals_p = std::make_unique<ddTableDealsPBN>();
    auto res_p = std::make_unique<ddTablesRes>();
    auto par_p = std::make_unique<allParResults>();
    for (size_t start = 0; start < good.size(); start += MAXNOOFTABLES) {
        const size_t n = std::min<size_t>(MAXNOOFTABLES, good.size() - start);
        *deals_p = {};
        *res_p = {};
        deals_p->noOfTables = int(n);
        for (size_t j = 0; j < n; ++j) CopyDeal(deals[good[start + j]], deals_p->deals[j]);
        // mode -1: no par scores.
        const int rc = CalcAllTablesPBN(deals_p.get(), -1, filter, res_p.get(), par_p.get());
        for (size_t j = 0; j < n; ++j) {
            const size_t i = good[start + j];
            if (rc == RETURN_NO_FAULT) {
                batch.tables[i] = FromDds(res_p->results[j]);
                batch.results[i] = {true, {}};
            } else {
                // The batch failed as a whole: each deal still gets its own answer.
                batch.results[i] = SolveOne(deals[i], batch.tables[i]);
            }
        }
    }
    return batch;
}

// The one thread that calls libdds, for the whole process. Its first task sizes the library:
// libdds has set itself up for every core when it was loaded, and the cap replaces that set-up
// (which also gives back most of the memory it took). FreeMemory is never called: the next solve
// after it crashes in Debian's libdds 2.9.0.
class DdsThread {
public:
    static DdsThread& Get() {
        static DdsThread thread;
        return thread;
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

    ~DdsThread() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    DdsThread() {
        tasks_.push_back([] { SetResources(DdsSolver::MaxMemoryMB, 0); });
        thread_ = std::thread([this] { Loop(); });
    }

    void Loop() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
                if (tasks_.empty()) return;  // stopping, nothing left to do
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace

DdsSolver::DdsSolver() { DdsThread::Get(); }

SolveResult DdsSolver::Solve(const std::string& deal, DdTable& out) {
    // A refused deal never waits behind a batch.
    if (!Acceptable(deal)) return {false, kRefused};
    DdTable table{};
    const SolveResult r = DdsThread::Get().Run([&] { return SolveOne(deal, table); }).get();
    if (r.ok) out = table;
    return r;
}

std::vector<SolveResult> DdsSolver::SolveMany(const std::vector<std::string>& deals,
                                              std::vector<DdTable>& out) {
    SolvedBatch batch = StartMany(deals).get();
    out = std::move(batch.tables);
    return std::move(batch.results);
}

std::future<SolvedBatch> DdsSolver::StartMany(std::vector<std::string> deals) {
    return DdsThread::Get().Run([deals = std::move(deals)] { return SolveBatch(deals); });
}

}  // namespace brinvale
