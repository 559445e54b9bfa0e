// The anchor of the benchmarks that solve: libdds alone, in a process of its own, with the
// library's defaults (all cores, tables sized by the library), 40 deals a CalcAllTablesPBN call.
// Reads one PBN deal a line from the file given; prints each deal's table as the program stores
// it ("T" and 20 counts, declarer N, S, E, W by strain C, D, H, S, NT), then
// "tables_per_s <rate> peak_MB <peak resident memory> cpu_s <processor time of the solving>".
// Links nothing but libdds.
#include <dds/dll.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dds_anchor <file of deals>\n");
        return 2;
    }
    std::vector<std::string> deals;
    std::ifstream in(argv[1]);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) deals.push_back(line);
    SetMaxThreads(0);

    auto batch = std::make_unique<ddTableDealsPBN>();
    auto results = std::make_unique<ddTablesRes>();
    auto par = std::make_unique<allParResults>();
    std::vector<ddTableResults> tables(deals.size());
    int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t start = 0; start < deals.size(); start += MAXNOOFTABLES) {
        const size_t n = std::min<size_t>(MAXNOOFTABLES, deals.size() - start);
        *batch = {};
        batch->noOfTables = int(n);
        for (size_t j = 0; j < n; ++j)
            std::strncpy(batch->deals[j].cards, deals[start + j].c_str(),
                         sizeof(batch->deals[j].cards) - 1);
        const int rc = CalcAllTablesPBN(batch.get(), -1, filter, results.get(), par.get());
        if (rc != RETURN_NO_FAULT) {
            std::fprintf(stderr, "CalcAllTablesPBN: %d\n", rc);
            return 1;
        }
        for (size_t j = 0; j < n; ++j) tables[start + j] = results->results[j];
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // libdds's hands N, E, S, W and strains S, H, D, C, NT, in the program's order.
    static constexpr int handOf[4] = {0, 2, 1, 3};
    static constexpr int strainOf[5] = {3, 2, 1, 0, 4};
    for (const ddTableResults& t : tables) {
        std::printf("T");
        for (int d = 0; d < 4; ++d)
            for (int s = 0; s < 5; ++s) std::printf(" %d", t.resTable[strainOf[s]][handOf[d]]);
        std::printf("\n");
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto cpu = [](const rusage& r) {
        return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    std::printf("tables_per_s %.3f peak_MB %.1f cpu_s %.3f\n",
                seconds > 0 ? double(deals.size()) / seconds : 0.0, double(u.ru_maxrss) / 1024.0,
                cpu(u) - cpu(before));
    return 0;
}
