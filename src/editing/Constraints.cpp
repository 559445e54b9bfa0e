#include "editing/Constraints.h"

#include "model/RandomSource.h"

#include <algorithm>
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

int HonourFloor(int n) {
    // Beyond its nine spot cards a suit holds honours, at the least the jack, queen, king, ace.
    constexpr std::array<int, 5> floor{0, 1, 3, 6, 10};
    return n <= 9 ? 0 : floor[size_t(std::min(n - 9, 4))];
}

namespace {

using Lengths = std::array<int, 4>;

// Calls `visit` for every choice of four suit lengths that adds up to 13.
template <typename Visit>
void EveryShape(Visit visit) {
    for (int a = 0; a <= 13; ++a)
        for (int b = 0; a + b <= 13; ++b)
            for (int c = 0; a + b + c <= 13; ++c) visit(Lengths{a, b, c, 13 - a - b - c});
}

bool SameLengths(Lengths l, Lengths pattern) {
    std::sort(l.begin(), l.end());
    std::sort(pattern.begin(), pattern.end());
    return l == pattern;
}

// Whether the generator can deal hand h these suit lengths: the lengths of its hand type (as the
// shapers draw them), or those within its suit limits.
bool CanBeDealt(const ModBrinvale& m, int h, const Lengths& l) {
    if (!m.BySuitLength[h]) {
        const QString& type = m.HandTypeName[size_t(h)];
        const int option = m.HandTypeOption[size_t(std::clamp(m.HandTypeIndex[h], 0, 3))][h];
        if (type == "Balanced") {
            if (SameLengths(l, {4, 4, 3, 2}) || SameLengths(l, {4, 3, 3, 3})) return true;
            return SameLengths(l, {5, 3, 3, 2}) && (option != 1 || (l[0] != 5 && l[1] != 5));
        }
        if (type == "4-4-4-1") return SameLengths(l, {4, 4, 4, 1});
        if (type == "Weak 2") return l[0] == 6 || l[1] == 6 || (option == 1 && l[2] == 6);
        if (type == "Pre-empt") return *std::max_element(l.begin(), l.end()) >= 7;
        // Any other name shapes nothing: the suit limits stand.
    }
    for (int s = 0; s < 4; ++s)
        if (l[size_t(s)] < m.SuitLimits[0][s][h] || l[size_t(s)] > m.SuitLimits[1][s][h])
            return false;
    return true;
}

// The points hand h can hold with the lengths it can be dealt.
struct PointsRange {
    bool any = false;     // some lengths allow a hand within its point limits
    int most = 0;         // most points of any such lengths
    int fewest = 40;      // fewest points any such lengths force
};

PointsRange PossiblePoints(const ModBrinvale& m, int h) {
    PointsRange r;
    EveryShape([&](const Lengths& l) {
        if (!CanBeDealt(m, h, l)) return;
        int most = 0, fewest = 0;
        for (int n : l) {
            most += HonourCeiling(n);
            fewest += HonourFloor(n);
        }
        r.most = std::max(r.most, most);
        r.fewest = std::min(r.fewest, fewest);
        r.any = r.any || (most >= m.PointLimits[0][h] && fewest <= m.PointLimits[1][h]);
    });
    return r;
}

// The suit lengths hand h can be dealt.
std::vector<Lengths> DealableShapes(const ModBrinvale& m, int h) {
    std::vector<Lengths> shapes;
    EveryShape([&](const Lengths& l) {
        if (CanBeDealt(m, h, l)) shapes.push_back(l);
    });
    return shapes;
}

// The first suit of which the two hands' shapes always need more than the pack's 13 cards: -1
// when some shapes of the two fit one pack; 4 when none do, though no one suit is to blame.
int SuitTheHandsCannotShare(const ModBrinvale& m) {
    const std::vector<Lengths> first = DealableShapes(m, 0);
    const std::vector<Lengths> second = DealableShapes(m, 1);
    for (const Lengths& a : first)
        for (const Lengths& b : second) {
            bool fit = true;
            for (int s = 0; s < 4 && fit; ++s) fit = a[size_t(s)] + b[size_t(s)] <= 13;
            if (fit) return -1;
        }
    for (int s = 0; s < 4; ++s) {
        int fewest0 = 13, fewest1 = 13;
        for (const Lengths& a : first) fewest0 = std::min(fewest0, a[size_t(s)]);
        for (const Lengths& b : second) fewest1 = std::min(fewest1, b[size_t(s)]);
        if (fewest0 + fewest1 > 13) return s;
    }
    return 4;
}

// The fewest high-card points the two hands must hold between them. In each suit the other two
// hands have room for at most 13 minus the two hands' shortest dealable lengths, and they hold
// the top honours first; the honours that do not fit there are the two hands'.
int PointsForcedOnBothHands(const ModBrinvale& m) {
    const std::array<std::vector<Lengths>, 2> shapes{DealableShapes(m, 0), DealableShapes(m, 1)};
    int forced = 0;
    for (int s = 0; s < 4; ++s) {
        int together = 0;
        for (const std::vector<Lengths>& hand : shapes) {
            int fewest = 13;
            for (const Lengths& l : hand) fewest = std::min(fewest, l[size_t(s)]);
            together += fewest;
        }
        forced += HonourFloor(std::min(together, 13));
    }
    return forced;
}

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
    std::array<int, 2> least{};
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
        // The points must fit a 13-card hand of the lengths asked for: not more than its
        // honours can hold, not fewer than a long suit forces (a suit has nine spot cards).
        const PointsRange points = PossiblePoints(m, h);
        least[size_t(h)] = std::max(m.PointLimits[0][h], points.fewest);
        if (!points.any && points.most < m.PointLimits[0][h])
            return "Cannot have " + QString::number(m.PointLimits[0][h]) +
                   " points with the distribution for hand " + hand + ": it can hold at most " +
                   QString::number(points.most);
        if (!points.any && points.fewest > m.PointLimits[1][h])
            return "Cannot have at most " + QString::number(m.PointLimits[1][h]) +
                   " points with the distribution for hand " + hand + ": it holds at least " +
                   QString::number(points.fewest);
        if (!points.any)
            return "Cannot have " + QString::number(m.PointLimits[0][h]) + " to " +
                   QString::number(m.PointLimits[1][h]) +
                   " points with the distribution for hand " + hand;
    }
    if (hands == 2) {
        for (int s = 0; s < 4; ++s)
            if (m.SuitLimits[0][s][0] + m.SuitLimits[0][s][1] > 13)
                return "Too many " + suitCaptions[size_t(s)] + " between the 2 hands";
        // The same for the lengths each hand can really be dealt: its hand type's shapes, or
        // minima its maxima force up (maxima 3, 3, 3 leave at least 4 clubs).
        const int suit = SuitTheHandsCannotShare(m);
        if (suit >= 0 && suit < 4)
            return "Too many " + suitCaptions[size_t(suit)] + " between the 2 hands";
        if (suit == 4) return "The suit lengths of the 2 hands do not fit in one pack";
        // What each hand must hold at the least, its lengths' forced honours included.
        if (least[0] + least[1] > 40) return "Too many minimum points between the 2 hands";
        // Honours neither of the other hands has room for: North with nine spades and South
        // with four hold the ace, king, queen and jack between them, whatever each may hold.
        const int forced = PointsForcedOnBothHands(m);
        const int allowed = m.PointLimits[1][0] + m.PointLimits[1][1];
        if (forced > allowed)
            return "Hands 1 and 2 must hold at least " + QString::number(forced) +
                   " points between them with these suit lengths, but at most " +
                   QString::number(allowed) + " are allowed";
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
