// PBN hand records: every game the reader would save holds no card twice and at most 100 calls,
// each a call the program knows; a complete board exported again reads back as the same board.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "exchange/PbnReader.h"
#include "exchange/PbnWriter.h"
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
        if (!game.Savable() || !CountCards(game.board.Hands, rankName).complete) continue;

        ModBrinvale m = Defaults();
        BoardToState(game.board, m);
        PbnWriter writer(PbnExportOptions{});
        writer.AddBoard(game.boardNo, m);
        const PbnFile again = ReadPbnText(DecodeForeignText(writer.Finish()));
        FUZZ_CHECK(!again.unreadable);
        QList<PbnGame> boards;  // the Description tag stands before the Board tag
        for (const PbnGame& g : again.games)
            if (g.hasBoardTag) boards << g;
        FUZZ_CHECK(boards.size() == 1);
        if (boards.size() == 1) {
            FUZZ_CHECK(boards[0].boardNo == game.boardNo);
            FUZZ_CHECK(SameBoardContent(boards[0].board, game.board));
        }
    }
    const QStringList calls = PbnAuctionCalls(text);
    FUZZ_CHECK(calls.size() <= MaxCalls);
    AddSpace(text);
}

}  // namespace brinvale::fuzz
