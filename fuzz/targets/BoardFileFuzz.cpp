// Board files: whatever the bytes, the read ends; a board that reads and may be written reads
// back from its own bytes as the same value.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "shell/BoardFile.h"

namespace brinvale::fuzz {

void BoardFile(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = Bytes(data, size);
    const auto basic = ParseBoardFile(bytes, false);
    const auto board = ParseBoardFile(bytes);
    FUZZ_CHECK(basic.has_value() || !board.has_value());
    if (!board) return;
    FUZZ_CHECK(board->nBids >= 0 && board->nBids <= MaxCalls);
    const auto& rankName = Defaults().RankName;
    CardFrames(*board, rankName);
    CountCards(board->Hands, rankName);
    if (!BoardSaveProblem(*board, 1).isEmpty()) return;
    const auto back = ParseBoardFile(BoardFileBytes(*board));
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back == *board);
}

}  // namespace brinvale::fuzz
