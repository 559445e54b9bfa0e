/*
 * Builds the batch calls of a solver on its one-deal Solve, and checks deal texts. StartMany runs
 * SolveMany, which runs Solve for each deal in turn, so a subclass that defines Solve alone has
 * all three. The future from this StartMany is therefore ready when it is returned.
 */
#include "play/Solver.h"

#include <cctype>

namespace brinvale {

std::vector<SolveResult> Solver::SolveMany(const std::vector<std::string>& deals,
                                           std::vector<DdTable>& out) {
    out.resize(deals.size());
    std::vector<SolveResult> results;
    results.reserve(deals.size());
    for (size_t i = 0; i < deals.size(); ++i) results.push_back(Solve(deals[i], out[i]));
    return results;
}

std::future<SolvedBatch> Solver::StartMany(std::vector<std::string> deals) {
    std::promise<SolvedBatch> done;
    SolvedBatch batch;
    batch.results = SolveMany(deals, batch.tables);
    done.set_value(std::move(batch));
    return done.get_future();
}

bool IsCompletePbnDeal(const std::string& deal) {
    if (deal.size() < 2 || deal[1] != ':') return false;
    const char first = char(std::toupper(static_cast<unsigned char>(deal[0])));
    if (first != 'N' && first != 'E' && first != 'S' && first != 'W') return false;
    static const std::string ranks = "AKQJT98765432";
    bool seen[52] = {};
    int hand = 0, suit = 0, inHand = 0, total = 0;
    for (size_t i = 2; i < deal.size(); ++i) {
        const char c = char(std::toupper(static_cast<unsigned char>(deal[i])));
        if (c == '.') {
            if (++suit > 3) return false;
        } else if (c == ' ') {
            // A space closes a hand, which must by then have its three dots and 13 cards.
            if (suit != 3 || inHand != 13) return false;
            ++hand;
            suit = 0;
            inHand = 0;
            if (hand > 3) return false;
        } else {
            const auto r = ranks.find(c);
            if (r == std::string::npos) return false;
            // Numbers the cards 0 to 51: a queen in the second suit is 13 + 2 = 15.
            const int card = suit * 13 + int(r);
            if (seen[card]) return false;
            seen[card] = true;
            ++inHand;
            ++total;
        }
    }
    // No space follows the last hand, so its check is made here.
    return hand == 3 && suit == 3 && inHand == 13 && total == 52;
}

}  // namespace brinvale
