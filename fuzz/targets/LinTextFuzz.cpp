// LIN text as the results import reads it and the traveller shows it: the cleaning ends, a deal
// holds no card twice, an auction has at most 100 calls that are all calls, and every line of a
// board gives a traveller row, for the first player named and for nobody.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "exchange/LinText.h"
#include "exchange/Traveller.h"
#include "model/TextCodec.h"
#include "play/Contract.h"
#include "shell/BoardFile.h"

namespace brinvale::fuzz {

void LinText(const std::uint8_t* data, std::size_t size) {
    const ModBrinvale& m = Defaults();
    QStringList lines{QString()};
    for (QString line : SplitAnyLineEnds(DecodeForeignText(Bytes(data, size)))) {
        ReadLinData(line);
        lines << line;
    }
    int board = 0;
    QString player;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (const auto md = LinTagValue(line, "md")) {
            if (const auto deal = ParseLinDeal(*md, m.RankName)) {
                FUZZ_CHECK(deal->Dealer >= 0 && deal->Dealer <= 3);
                FUZZ_CHECK(NoCardTwice(deal->Hands, m.RankName));
                // A damaged value may give one seat more than 13 cards, never a card twice.
                int cards = 0;
                for (int n : deal->Count) cards += n;
                FUZZ_CHECK(cards <= 52);
            }
        }
        if (const auto calls = LinCalls(line)) {
            FUZZ_CHECK(calls->size() <= MaxCalls);
            for (const QString& c : *calls) FUZZ_CHECK(IsCallText(c));
            const ContractResult r = DeriveContract(*calls, 0, m.SeatName);
            if (r.SetsDeclarer) FUZZ_CHECK(r.Declarer >= 0 && r.Declarer <= 3);
        }
        if (const auto names = LinNamesText(line)) {
            if (const auto split = SplitLinNames(*names); split && player.isEmpty())
                player = (*split)[0];
        }
        if (const qsizetype at = line.indexOf("|board ", 0, Qt::CaseInsensitive); at >= 0 && board == 0) {
            const int b = LeadingInteger(line.mid(at + 7, 8));
            if (LinIsBoard(line, b, true)) board = b;
        }
        const TravellerRecord r = ReadTravellerRecord(line, '.');
        TravellerContractCell(r);
        GetInitials(line);
    }
    if (board == 0) return;
    for (const QString& who : {player, QString("- none"), QString("Robot")}) {
        const TravellerOutcome o = BuildTraveller(lines, int(lines.size()) - 1, board, who, '.');
        FUZZ_CHECK(o.Calls.size() <= MaxCalls);
        FUZZ_CHECK(o.ChosenLine >= 0 && o.ChosenLine < lines.size());
        if (o.PlayerFound) {
            ResultCaptionInput in;
            in.Contract = DeriveContract(o.Calls, 0, m.SeatName).Contract;
            in.Result = o.Result;
            in.Side = o.Side;
            in.IsTeams = true;
            ResultCaption(in, '.');
            in.IsMatchPoints = true;
            ResultCaption(in, '.');
        }
    }
}

}  // namespace brinvale::fuzz
