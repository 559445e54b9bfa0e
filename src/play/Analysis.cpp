/*
 * Turns the four dealt hands into one deal string, has the solver work on it and stores the
 * resulting trick table in the shared state. A hand without exactly 13 recognised cards ends the
 * run before the solver is called, and the state is written only after the solver reports success.
 */
#include "play/Analysis.h"

namespace brinvale {

namespace {
// The rank names of the hand texts, ace down (the same as RankName), and their PBN letters.
constexpr const char* kRankNames[13] = {"A", "K", "Q", "J", "10", "9", "8",
                                        "7", "6", "5", "4", "3", "2"};
constexpr char kPbnLetters[] = "AKQJT98765432";
}  // namespace

QString PBNFormat(const QString& c, int& ncardsPBN) {
    QString out;
    for (int rank = 0; rank < 13; ++rank) {
        // No rank name is part of another, so a substring search cannot mistake one card for a
        // different one: " 10 4" gives "T4" and adds 2 to the count.
        if (c.contains(QLatin1String(kRankNames[rank]), Qt::CaseSensitive)) {
            out += QChar(kPbnLetters[rank]);
            ++ncardsPBN;
        }
    }
    return out;
}

DealText BuildDealText(const std::array<std::array<QString, 4>, 4>& Hands) {
    DealText result;
    QString text = "N:";
    for (int seat = 0; seat < 4; ++seat) {
        int count = 0;
        for (int suit = 0; suit < 4; ++suit) {
            text += PBNFormat(Hands[seat][suit], count);
            if (suit < 3) text += '.';
        }
        if (seat < 3) text += ' ';
        // Returns before result.deal is filled, so a partial deal text never leaves this function.
        if (count != 13) {
            result.seat = seat;
            result.count = count;
            return result;
        }
    }
    result.deal = text.toStdString();
    return result;
}

QString IncompleteHandWarning(int BoardNo, const QString& seatName, int count) {
    return QString("Warning - hand %1 - %2 has %3 cards.").arg(BoardNo).arg(seatName).arg(count);
}

DdTable MakeableFromResTable(const ResTable& resTable) {
    // Spades with East as declarer, resTable[0][1], land in t[2][3].
    static constexpr int declarerOfHand[4] = {0, 2, 1, 3};   // N, E, S, W -> N, S, E, W
    static constexpr int strainOf[5] = {3, 2, 1, 0, 4};      // S, H, D, C, NT -> C, D, H, S, NT
    DdTable t{};
    for (int s = 0; s < 5; ++s)
        for (int h = 0; h < 4; ++h) t[declarerOfHand[h]][strainOf[s]] = resTable[s][h];
    return t;
}

AnalysisOutcome AnalyseDeal(ModBrinvale& m, Solver& solver) {
    const DealText text = BuildDealText(DealtHands(m));
    if (text.seat >= 0)
        return {false, IncompleteHandWarning(m.BoardNo, m.SeatName[text.seat], text.count)};

    // A local table keeps whatever a failed solve leaves behind out of m.Makeable.
    DdTable table{};
    const SolveResult solved = solver.Solve(text.deal, table);
    if (!solved.ok) return {false, "Double-dummy analysis failed: " + solved.error};

    m.Makeable = table;
    m.MakeableValid = 1;
    m.Dirty = true;
    return {true, {}};
}

}  // namespace brinvale
