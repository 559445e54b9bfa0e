// A stored auction replayed in the bidding box: at most 100 calls reach the grid, and when the
// box lets Done close the auction its contract and declarer are those a board load derives
// from the same calls.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "model/TextCodec.h"
#include "play/Auction.h"
#include "play/Contract.h"

namespace brinvale::fuzz {

namespace {

// The calls of the input: after a first byte that names the dealer, either one call a byte
// (Pass, Dbl, Rdbl, then 1C..7NT) or, when the dealer byte is odd, the text cut at blanks, so
// that stored texts which are no call are met as well.
QStringList Calls(const std::uint8_t* data, std::size_t size) {
    QStringList calls;
    if (size == 0) return calls;
    if (data[0] % 2 == 1)
        return DecodeForeignText(Bytes(data + 1, size - 1)).split(' ', Qt::SkipEmptyParts).mid(0, 200);
    for (std::size_t i = 1; i < size && calls.size() < 200; ++i) {
        const int code = data[i] % 38;
        calls << (code == 0 ? QString("Pass") : code == 1 ? QString("Dbl") : code == 2 ? QString("Rdbl")
                                                                                      : BidText(code - 3));
    }
    return calls;
}

}  // namespace

void AuctionReplay(const std::uint8_t* data, std::size_t size) {
    const QStringList calls = Calls(data, size);
    ModBrinvale m = Defaults();
    m.Dealer = size > 0 ? (data[0] / 2) % 4 : 0;
    m.nBids = int(std::min<qsizetype>(calls.size(), Auction::MaxCalls));
    for (int k = 1; k <= m.nBids; ++k) m.Bids[size_t(k)] = calls[k - 1];

    const int stored = m.nBids;
    QuietPrompter prompter;
    Auction auction(m, prompter);
    const int replayed = auction.Open();
    FUZZ_CHECK(replayed >= 0 && replayed <= stored);
    FUZZ_CHECK(auction.nCalls() <= Auction::MaxCalls && auction.GridPos() <= Auction::LastGridPos);
    FUZZ_CHECK(m.nBids == auction.nCalls());

    // The load's view of the calls that reached the box.
    const ContractResult derived = DeriveContract(
        std::span<const QString>(m.Bids).subspan(1, size_t(m.nBids)), m.Dealer, m.SeatName);
    if (!auction.Buttons().Done || m.nBids == 0) return;
    auction.Done();
    FUZZ_CHECK(m.Contract == derived.Contract);
    if (derived.SetsDeclarer) {
        FUZZ_CHECK(m.Declarer == derived.Declarer);
        FUZZ_CHECK(m.Trumps == derived.Trumps);
    }
}

}  // namespace brinvale::fuzz
