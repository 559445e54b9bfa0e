#include "play/DdsCalls.h"

#include "play/Analysis.h"

#include <dds/dll.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace brinvale {

namespace {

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

}  // namespace

SolveResult DdsSolveOne(const std::string& deal, DdTable& out) {
    if (!Acceptable(deal)) return {false, RefusedDealText};
    ddTableDealPBN d{};
    CopyDeal(deal, d);
    ddTableResults r{};
    const int rc = CalcDDtablePBN(d, &r);
    if (rc != RETURN_NO_FAULT) return {false, DdsErrorText(rc)};
    out = FromDds(r);
    return {true, {}};
}

SolvedBatch DdsSolveBatch(const std::vector<std::string>& deals) {
    SolvedBatch batch;
    batch.tables.resize(deals.size());
    batch.results.resize(deals.size());
    std::vector<size_t> good;
    for (size_t i = 0; i < deals.size(); ++i) {
        if (Acceptable(deals[i]))
            good.push_back(i);
        else
            batch.results[i] = {false, RefusedDealText};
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
                batch.results[i] = DdsSolveOne(deals[i], batch.tables[i]);
            }
        }
    }
    return batch;
}


}  // namespace brinvale
