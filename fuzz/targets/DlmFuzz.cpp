// DLM files: every board read deals each card of the pack exactly once, and its letters written
// again read back as the same deal.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "exchange/DlmFile.h"
#include "model/TextCodec.h"

namespace brinvale::fuzz {

void Dlm(const std::uint8_t* data, std::size_t size) {
    const auto& rankName = Defaults().RankName;
    const QList<DlmStep> steps = ReadDlmSteps(SplitAnyLineEnds(DecodeForeignText(Bytes(data, size))), rankName);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const DlmStep& step = steps[i];
        // A bad line or an overflowing number ends the import: it can only be the last step.
        if (step.kind != DlmStep::Board) {
            FUZZ_CHECK(i == steps.size() - 1);
            continue;
        }
        FUZZ_CHECK(step.boardNo >= 1 && step.boardNo <= 999);
        FUZZ_CHECK(EveryCardOnce(step.hands, rankName));
        const QString line = "Board " + QString::number(step.boardNo) + "=" +
                             GetDLMBoard(step.hands, rankName, step.boardNo);
        const QList<DlmStep> again = ReadDlmSteps({line}, rankName);
        FUZZ_CHECK(again.size() == 1 && again[0].kind == DlmStep::Board);
        if (again.size() == 1) FUZZ_CHECK(again[0].hands == step.hands);
    }
}

}  // namespace brinvale::fuzz
