#include "editing/Constraints.h"

#include "model/RandomSource.h"

#include <vector>

namespace brinvale {

int WeightedRandom(RandomSource& random, std::span<const double> Weights, int Lo, int Hi) {
    const int n = Hi - Lo;
    if (n <= 0) return Lo;
    auto weight = [&](int i) {
        return i >= 0 && i < int(Weights.size()) ? Weights[size_t(i)] : 0.0;
    };
    std::vector<double> running(size_t(n) + 1);
    running[0] = weight(Lo);
    for (int i = 1; i <= n; ++i) running[size_t(i)] = running[size_t(i) - 1] + weight(Lo + i);
    const double x = random.Next() * running[size_t(n)];
    for (int i = 0; i <= n; ++i)
        if (x <= running[size_t(i)]) return Lo + i;
    // Only reachable with negative weights, which no caller passes.
    return Lo;
}

int HonourCeiling(int n) {
    std::array<int, 5> ceiling{};
    for (int i = 1; i <= 4; ++i) ceiling[size_t(i)] = ceiling[size_t(i) - 1] + 5 - i;
    if (n <= 0) return 0;
    return ceiling[size_t(std::min(n, 4))];
}

namespace {

// A board box's text as a board number, or 0 when it is not a whole number from 1 to 999.
int BoardNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 999 ? n : 0;
}

}  // namespace

QString CheckConstraints(ModBrinvale& m, const GenerateChoices& choices,
                         const std::array<QString, 4>& suitCaptions) {
    const int hands = m.GenHands == 1 ? 1 : 2;
    for (int h = 0; h < hands; ++h) {
        int minima = 0;
        int maxima = 0;
        for (int s = 0; s < 4; ++s) {
            m.SuitLimits[0][s][h] = choices.Cards[0][size_t(4 * h + s)];
            m.SuitLimits[1][s][h] = choices.Cards[1][size_t(4 * h + s)];
            minima += m.SuitLimits[0][s][h];
            maxima += m.SuitLimits[1][s][h];
        }
        const QString hand = QString::number(h + 1);
        if (minima > 13) return "Suit minima add up to more than 13 in hand " + hand;
        if (maxima < 13) return "Suit maxima add up to less than 13 in hand " + hand;
        for (int s = 0; s < 4; ++s) {
            const int room = 13 - minima + m.SuitLimits[0][s][h];
            if (m.SuitLimits[1][s][h] > room) m.SuitLimits[1][s][h] = room;
        }
        m.PointLimits[0][h] = choices.Points[0][size_t(h)];
        m.PointLimits[1][h] = choices.Points[1][size_t(h)];
        int ceiling = 0;
        for (int s = 0; s < 4; ++s) ceiling += HonourCeiling(m.SuitLimits[1][s][h]);
        if (m.PointLimits[0][h] > ceiling)
            return "Cannot have " + QString::number(m.PointLimits[0][h]) +
                   " points with the distribution for hand " + hand;
    }
    if (hands == 2) {
        for (int s = 0; s < 4; ++s)
            if (m.SuitLimits[0][s][0] + m.SuitLimits[0][s][1] > 13)
                return "Too many " + suitCaptions[size_t(s)] + " between the 2 hands";
        if (m.PointLimits[0][0] + m.PointLimits[0][1] > 40)
            return "Too many minimum points between the 2 hands";
        if (m.GenSeat[0] == m.GenSeat[1]) return "Hand 2 is the same direction as hand 1";
    }
    // The run loops over the range and names files 001..999: anything else is refused here
    // rather than left to write files with odd names or to loop over nothing.
    const int first = BoardNumber(choices.Boards[0]);
    const int last = BoardNumber(choices.Boards[1]);
    if (first == 0 || last == 0 || first > last) return BoardRangeText;
    m.BoardRange = {first, last};
    m.PreviewEach = choices.Preview;
    m.DialogCancelled = false;
    return {};
}

}  // namespace brinvale
