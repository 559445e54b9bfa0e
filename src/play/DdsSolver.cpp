#include "play/DdsSolver.h"

#include <dds/dll.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace brinvale {

namespace {

QString DdsErrorText(int code) {
    char line[80] = {};
    ErrorMessage(code, line);
    return QString::fromLatin1(line);
}

// libdds result [strain S,H,D,C,NT][hand N,E,S,W] into [declarer N,S,E,W][strain C,D,H,S,NT].
DdTable FromDds(const ddTableResults& r) {
    static constexpr int ddsStrainOf[5] = {3, 2, 1, 0, 4};  // our C,D,H,S,NT
    static constexpr int ddsHandOf[4] = {0, 2, 1, 3};       // our N,S,E,W
    DdTable t{};
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < 5; ++s) t[d][s] = r.resTable[ddsStrainOf[s]][ddsHandOf[d]];
    return t;
}

}  // namespace

DdsSolver::DdsSolver() { SetMaxThreads(0); }

SolveResult DdsSolver::Solve(const std::string& deal, DdTable& out) {
    if (!IsCompletePbnDeal(deal) || deal.size() >= sizeof(ddTableDealPBN::cards))
        return {false, "The deal is not 52 distinct cards with 13 in each hand"};
    ddTableDealPBN d{};
    std::memcpy(d.cards, deal.data(), deal.size());
    ddTableResults r{};
    const int rc = CalcDDtablePBN(d, &r);
    if (rc != RETURN_NO_FAULT) return {false, DdsErrorText(rc)};
    out = FromDds(r);
    return {true, {}};
}

std::vector<SolveResult> DdsSolver::SolveMany(const std::vector<std::string>& deals,
                                              std::vector<DdTable>& out) {
    out.resize(deals.size());
    std::vector<SolveResult> results(deals.size());
    // Only well-formed deals go to the library; the others are refused one by one.
    std::vector<size_t> good;
    for (size_t i = 0; i < deals.size(); ++i) {
        if (IsCompletePbnDeal(deals[i]) && deals[i].size() < sizeof(ddTableDealPBN::cards))
            good.push_back(i);
        else
            results[i] = {false, "The deal is not 52 distinct cards with 13 in each hand"};
    }
    // All five strains: one call takes at most MAXNOOFTABLES deals.
    int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
    for (size_t start = 0; start < good.size(); start += MAXNOOFTABLES) {
        const size_t n = std::min<size_t>(MAXNOOFTABLES, good.size() - start);
        auto deals_p = std::make_unique<ddTableDealsPBN>();
        auto res_p = std::make_unique<ddTablesRes>();
        auto par_p = std::make_unique<allParResults>();
        deals_p->noOfTables = int(n);
        for (size_t j = 0; j < n; ++j) {
            const std::string& d = deals[good[start + j]];
            std::memcpy(deals_p->deals[j].cards, d.data(), d.size());
        }
        const int rc = CalcAllTablesPBN(deals_p.get(), -1, filter, res_p.get(), par_p.get());
        for (size_t j = 0; j < n; ++j) {
            const size_t i = good[start + j];
            if (rc == RETURN_NO_FAULT) {
                out[i] = FromDds(res_p->results[j]);
                results[i] = {true, {}};
            } else {
                results[i] = {false, DdsErrorText(rc)};
            }
        }
    }
    return results;
}

}  // namespace brinvale
