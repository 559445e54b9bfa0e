#pragma once
// The reference for the runs that solve: libdds's batch call made directly on the same deals,
// 40 deals a call (the most one call takes with all five strains), on all cores.
#include "play/Analysis.h"
#include "shell/BoardFile.h"

#include <dds/dll.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace brinvale::bench {

// Tables per second.
inline double DirectBatchRate(const std::vector<std::string>& deals) {
    auto in = std::make_unique<ddTableDealsPBN>();
    auto out = std::make_unique<ddTablesRes>();
    auto par = std::make_unique<allParResults>();
    int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t start = 0; start < deals.size(); start += MAXNOOFTABLES) {
        const size_t n = std::min<size_t>(MAXNOOFTABLES, deals.size() - start);
        *in = {};
        in->noOfTables = int(n);
        for (size_t j = 0; j < n; ++j)
            std::strncpy(in->deals[j].cards, deals[start + j].c_str(), sizeof(in->deals[j].cards) - 1);
        if (CalcAllTablesPBN(in.get(), -1, filter, out.get(), par.get()) != RETURN_NO_FAULT) return 0;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return s > 0 ? double(deals.size()) / s : 0;
}

// The deals of boards from..to of a library folder.
inline std::vector<std::string> LibraryDeals(const QString& folder, int from, int to) {
    std::vector<std::string> deals;
    for (int n = from; n <= to; ++n) {
        BoardData b;
        if (ReadBoardFile(BoardFilePath(folder, n), b) == BoardRead::Read)
            deals.push_back(BuildDealText(b.Hands).deal);
    }
    return deals;
}

}  // namespace brinvale::bench
