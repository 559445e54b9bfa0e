// PBN hand records: every game the reader would save holds no card twice and at most 100 calls,
// each a call the program knows; the auction reader alone keeps to the same limit.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "exchange/PbnReader.h"
#include "model/TextCodec.h"
#include "play/Contract.h"

namespace brinvale::fuzz {

void Pbn(const std::uint8_t* data, std::size_t size) {
    const QString text = DecodeForeignText(Bytes(data, size));
    const PbnFile file = ReadPbnText(text);
    const auto& rankName = Defaults().RankName;
    for (const PbnGame& game : file.games) {
        FUZZ_CHECK(game.board.nBids >= 0 && game.board.nBids <= MaxCalls);
        for (int k = 1; k <= game.board.nBids; ++k) FUZZ_CHECK(IsCallText(game.board.Bids[size_t(k)]));
        if (!game.hasDeal) continue;
        FUZZ_CHECK(NoCardTwice(game.board.Hands, rankName));
        for (const auto& seat : game.board.Hands)
            for (const QString& holding : seat) FUZZ_CHECK(AddSpace(holding) == holding);
    }
    const QStringList calls = PbnAuctionCalls(text);
    FUZZ_CHECK(calls.size() <= MaxCalls);
    AddSpace(text);
}

}  // namespace brinvale::fuzz
