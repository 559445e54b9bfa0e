#pragma once
// The contract of an auction, derived from its calls and the dealer alone (no window, no state).

#include <QString>

#include <array>
#include <span>

namespace brinvale {

struct ModBrinvale;

// Bid strains in bid order (the order of the bidding box and of a bid index).
constexpr int BidStrains = 5;  // 0 C, 1 D, 2 H, 3 S, 4 NT
// The strain letters of the bid texts, in bid order.
inline constexpr std::array<const char*, BidStrains> BidStrainName{"C", "D", "H", "S", "NT"};

// One call parsed. Only "Pass", "Dbl", "Rdbl" and 1C..7NT are calls; every other text
// (from a board file or an import) is Invalid.
struct ParsedCall {
    enum Kind { Invalid, Pass, Double, Redouble, Bid };
    Kind kind = Invalid;
    int level = 0;   // 1..7 for a bid
    int strain = 0;  // bid order 0..4 for a bid
    int index() const { return (level - 1) * BidStrains + strain; }  // 0 (1C) .. 34 (7NT)
};
ParsedCall ParseCall(const QString& call);
inline bool IsCallText(const QString& call) { return ParseCall(call).kind != ParsedCall::Invalid; }

// The text of bid index 0..34: "1C" .. "7NT".
QString BidText(int index);

// What an auction comes to.
struct ContractResult {
    QString Contract;        // "4Sx", "All Pass" or empty
    QString Caption;         // the contract line: "4Sx by North", "All Pass" or empty
    bool SetsDeclarer = false;  // Declarer and Trumps below are to be written
    int Declarer = 0;        // seat 0..3
    int Trumps = 0;          // 0 S, 1 H, 2 D, 3 C, 4 NT
    int Level = 0;           // level of the final bid (0 when none)
};

// `calls` are the auction's calls in order, the dealer's first. The derivation reads the final bid
// and the doubles after it without checking that the auction is legal or complete; an auction
// holding any text that is not a call, or a double with no bid before it left standing, has no
// contract (Contract and Caption empty, Declarer and Trumps not to be written).
ContractResult DeriveContract(std::span<const QString> calls, int dealer,
                              const std::array<QString, 4>& seatNames);

// Derives the contract of m's auction (Bids(1..nBids), Dealer) and writes Contract and, when the
// auction holds a bid, Declarer and Trumps. ContractLevel is left alone. Returns the caption.
QString ApplyContract(ModBrinvale& m);

}  // namespace brinvale
