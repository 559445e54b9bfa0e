/*
 * Turns the text calls of an auction into a contract, its declarer and its trump suit. ParseCall
 * reads one call; DeriveContract walks the list with it, keeping the last bid, the double standing
 * on it and the seat that first named each strain for each side. ApplyContract feeds it the calls
 * stored in the model and writes the outcome back. The derivation keeps nothing between runs, so
 * equal calls, dealer and seat names give equal results.
 */
#include "play/Contract.h"

#include "model/ModBrinvale.h"

#include <algorithm>

namespace brinvale {

ParsedCall ParseCall(const QString& call) {
    ParsedCall p;
    if (call == QLatin1String("Pass")) {
        p.kind = ParsedCall::Pass;
    } else if (call == QLatin1String("Dbl")) {
        p.kind = ParsedCall::Double;
    } else if (call == QLatin1String("Rdbl")) {
        p.kind = ParsedCall::Redouble;
    } else if (call.size() >= 2 && call[0] >= QLatin1Char('1') && call[0] <= QLatin1Char('7')) {
        // The whole rest must match a strain name, so "1N" or "1c" finds no match and the kind
        // stays Invalid.
        const QStringView strain = QStringView(call).mid(1);
        for (int s = 0; s < BidStrains; ++s)
            if (strain == QLatin1String(BidStrainName[size_t(s)])) {
                p.kind = ParsedCall::Bid;
                p.level = call[0].unicode() - '0';
                p.strain = s;
            }
    }
    return p;
}

QString BidText(int index) {
    // Index 7 gives level 7 / 5 + 1 = 2 and strain 7 % 5 = 2, so "2H".
    if (index < 0 || index >= 7 * BidStrains) return {};
    return QString::number(index / BidStrains + 1) + QLatin1String(BidStrainName[size_t(index % BidStrains)]);
}

ContractResult DeriveContract(std::span<const QString> calls, int dealer,
                              const std::array<QString, 4>& seatNames) {
    ContractResult r;
    // Indexed by side (seat % 2, as partners sit two seats apart) and strain; -1 means not yet
    // bid.
    std::array<std::array<int, BidStrains>, 2> firstBidder;
    for (auto& side : firstBidder) side.fill(-1);
    bool doubled = false, redoubled = false, anyBid = false;
    int lastBidder = 0, strain = 0;
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // -1 becomes seat 3.
    dealer = ((dealer % 4) + 4) % 4;

    for (size_t k = 0; k < calls.size(); ++k) {
        const int seat = int((size_t(dealer) + k) % 4);
        const ParsedCall c = ParseCall(calls[k]);
        switch (c.kind) {
            case ParsedCall::Invalid:
                return ContractResult{};  // not an auction we can read: no contract
            case ParsedCall::Pass:
                break;
            case ParsedCall::Double:
                doubled = true;
                redoubled = false;
                break;
            case ParsedCall::Redouble:
                redoubled = true;
                doubled = false;
                break;
            case ParsedCall::Bid:
                anyBid = true;
                r.Contract = calls[k];
                r.Level = c.level;
                doubled = redoubled = false;
                lastBidder = seat;
                strain = c.strain;
                if (firstBidder[seat % 2][strain] < 0) firstBidder[seat % 2][strain] = seat;
                break;
        }
    }
    // A double before any bid doubles nothing.
    if (anyBid) {
        if (redoubled)
            r.Contract += QLatin1String("xx");
        else if (doubled)
            r.Contract += QLatin1String("x");
    }

    if (calls.size() == 4 && calls[0] == QLatin1String("Pass") && !anyBid) {
        // Passed out. Four calls opened by a pass that do hold a bid ("Pass 1H Pass Pass") are an
        // unfinished auction, not a passed-out board: they take the contract of the bid below.
        r.Contract = r.Caption = QStringLiteral("All Pass");
        r.Level = 0;
        return r;
    }
    if (!anyBid) return ContractResult{};

    r.SetsDeclarer = true;
    // The last bid has filled this slot itself if nobody did before, so it is never -1. With
    // dealer 0 and calls 1S, Pass, 4S, the last bidder is seat 2 but the declarer is seat 0.
    r.Declarer = firstBidder[lastBidder % 2][strain];
    r.Trumps = strain < 4 ? 3 - strain : 4;
    r.Caption = r.Contract + QLatin1String(" by ") + seatNames[size_t(r.Declarer)];
    return r;
}

QString ApplyContract(ModBrinvale& m) {
    // The calls start at slot 1, so at most one fewer than the array's size can be read.
    const int n = std::clamp(m.nBids, 0, int(m.Bids.size()) - 1);
    const ContractResult r =
        DeriveContract(std::span<const QString>(m.Bids).subspan(1, size_t(n)), m.Dealer, m.SeatName);
    // Written even when empty: an auction without a contract clears the old text, while Declarer
    // and Trumps keep their values.
    m.Contract = r.Contract;
    if (r.SetsDeclarer) {
        m.Declarer = r.Declarer;
        m.Trumps = r.Trumps;
    }
    return r.Caption;
}

}  // namespace brinvale
