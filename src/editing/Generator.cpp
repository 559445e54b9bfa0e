/*
 * Deals one board for the generator: one or two constrained hands are built card by card, and
 * RandomFill deals what is left of the pack. For each hand, ChooseLengths fixes the suit lengths,
 * a points target is drawn, and honours and then spot cards are picked to match, with new attempts
 * up to MaxAttempts. The second hand is built around the first, through the first's lengths,
 * points target and dealt cards, so the order of the two matters. The functions at the end find
 * existing board files and word the messages about a run.
 */
#include "editing/Generator.h"

#include "editing/Constraints.h"
#include "editing/EditModel.h"
#include "model/RandomInt.h"
#include "shell/LibraryNames.h"

#include <QFileInfo>

namespace brinvale {

// With ByDealer, GenSeat counts seats onward from the dealer: dealer 3 and GenSeat 2 give (3 + 2)
// % 4 = seat 1. Two different GenSeat values give different seats either way.
int GenerationSeat(const ModBrinvale& m, int h) {
    return m.ByDealer ? (m.Dealer + m.GenSeat[h]) % 4 : m.GenSeat[h];
}

namespace {

using DealtTable = std::array<std::array<bool, 13>, 4>;

void MarkDealt(DealtTable& dealt, int card) { dealt[CardSuit(card)][CardRank(card)] = true; }

// Removes entry i by moving the last entry into its place.
void RemoveAt(std::vector<int>& list, size_t i) {
    // The order of the list is lost, which does no harm because entries are drawn at random. The
    // index must be valid, so the list cannot be empty.
    list[i] = list.back();
    list.pop_back();
}

template <typename Pred>
void RemoveWhere(std::vector<int>& list, Pred pred) {
    for (size_t i = 0; i < list.size();) {
        if (pred(list[i]))
            RemoveAt(list, i);  // the entry moved in is examined next
        else
            ++i;
    }
}

// Steps 2.2 to 2.8: the limits of hand h tightened to a 13-card hand and beside the other hand,
// then the lengths chosen within them.
std::array<int, 4> ChooseLengths(const ModBrinvale& m, RandomSource& random, int h,
                                 const SuitLengths& otherLengths) {
    std::array<std::array<int, 4>, 2> L{};
    for (int b = 0; b < 2; ++b)
        for (int s = 0; s < 4; ++s) L[size_t(b)][size_t(s)] = m.WorkSuitLimits[b][s][h];

    // A suit must take what the others cannot hold even at their maxima. Maxima 5, 4, 2 and 13 add
    // up to 24, so the last suit needs at least 13 - 24 + 13 = 2.
    int maxima = 0;
    for (int s = 0; s < 4; ++s) maxima += L[1][size_t(s)];
    for (int s = 0; s < 4; ++s) {
        const int room = 13 - maxima + L[1][size_t(s)];
        if (room > L[0][size_t(s)]) L[0][size_t(s)] = room;
    }
    // Summed after the minima were raised, so that each maximum leaves room for the final minima
    // of the other suits.
    int minima = 0;
    for (int s = 0; s < 4; ++s) minima += L[0][size_t(s)];
    for (int s = 0; s < 4; ++s) {
        const int room = 13 - minima + L[0][size_t(s)];
        if (room < L[1][size_t(s)]) L[1][size_t(s)] = room;
    }
    if (h == 0 && m.GenHands == 2) {
        // Leave room for the second hand's minimum in each suit.
        for (int s = 0; s < 4; ++s) {
            // With a maximum of 10 here and a minimum of 5 in the second hand, d is -2 and the
            // maximum drops to 8.
            const int d = 13 - L[1][size_t(s)] - m.WorkSuitLimits[0][s][1];
            if (d < 0) L[1][size_t(s)] += d;
        }
    }
    if (h == 1) {
        for (int s = 0; s < 4; ++s) {
            const int room = 13 - otherLengths[size_t(s)];
            if (L[1][size_t(s)] > room) L[1][size_t(s)] = room;
        }
    }

    std::array<int, 4> c{};
    std::array<double, 4> w{};
    int sum = 0;
    for (int s = 0; s < 4; ++s) {
        c[size_t(s)] = L[0][size_t(s)];
        // A suit weighs the cards it still lacks to 13, so short suits are likelier to grow: a
        // minimum of 2 weighs 11, a minimum of 5 weighs 8. A suit with no freedom weighs 0 and is
        // not drawn.
        w[size_t(s)] = L[0][size_t(s)] == L[1][size_t(s)] ? 0 : 13 - L[0][size_t(s)];
        sum += c[size_t(s)];
    }
    for (int k = sum; k < 13; ++k) {
        const int s = WeightedRandom(random, w, 0, 3);
        w[size_t(s)] -= 1;
        c[size_t(s)] += 1;
        if (c[size_t(s)] == L[1][size_t(s)]) w[size_t(s)] = 0;
    }
    return c;
}

}  // namespace

// A hand that fails its last attempt is still dealt, with `passed` false.
GeneratedDeal GenerateDeal(ModBrinvale& m, RandomSource& random) {
    GeneratedDeal result;
    result.hands = m.GenHands == 1 ? 1 : 2;
    m.WorkSuitLimits = m.SuitLimits;

    // The other constrained hand's chosen lengths: none while the first hand is dealt, the first
    // hand's final lengths for every attempt of the second.
    SuitLengths chosenLengths{};
    DealtTable afterFirst{};

    for (int h = 0; h < result.hands; ++h) {
        GeneratedHand& hand = result.hand[size_t(h)];
        for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
            hand.attempts = attempt;
            if (!m.BySuitLength[h]) SetHandType(m, random, h, chosenLengths);
            std::array<int, 4> c = ChooseLengths(m, random, h, chosenLengths);
            const std::array<int, 4> lengths = c;

            DealtTable dealt{};
            if (h == 1) dealt = afterFirst;
            hand.cards.clear();

            // Honours first, until the drawn points are used up.
            std::vector<int> pool;
            for (int s = 0; s < 4; ++s)
                if (c[size_t(s)] > 0)
                    for (int r = 0; r < 4; ++r)
                        if (!dealt[s][r]) pool.push_back(CardNumber(s, r));

            int P0 = m.PointLimits[0][h];
            int P1 = m.PointLimits[1][h];
            if (h == 0 && result.hands == 2) {
                // Keeps enough of the pack's 40 points for the second hand's minimum: a maximum of
                // 37 beside a minimum of 12 gives d = -9 and becomes 28.
                const int d = 40 - P1 - m.PointLimits[0][1];
                if (d < 0) P1 += d;
            }
            if (h == 1 && P1 > 40 - result.hand[0].target) P1 = 40 - result.hand[0].target;
            hand.target = WeightedRandom(random, m.HcpDistribution, P0, P1);
            int left = hand.target;

            for (;;) {
                // Honours worth more than the points left are dropped, so the target is never
                // overshot. With 2 left, aces and kings go; with 0 left the pool empties and no
                // honour is drawn.
                if (left < 4 && !pool.empty())
                    RemoveWhere(pool, [&](int card) { return CardPoints(card) > left; });
                if (pool.empty()) break;
                const size_t i = size_t(RandomInt(random, 1, int(pool.size())) - 1);
                const int card = pool[i];
                left -= CardPoints(card);
                RemoveAt(pool, i);
                hand.cards.push_back(card);
                MarkDealt(dealt, card);
                const int suit = CardSuit(card);
                // A suit that has reached its length gives no more honours, even if points are
                // left. The pool can therefore run out with the hand below its target.
                if (--c[size_t(suit)] == 0)
                    RemoveWhere(pool, [&](int other) { return CardSuit(other) == suit; });
                if (hand.cards.size() == 13 || left <= 0) break;
            }

            // Then the spot cards of each suit.
            for (int s = 0; s < 4; ++s) {
                std::vector<int> spots;
                for (int r = 4; r < 13; ++r)
                    if (!dealt[s][r]) spots.push_back(CardNumber(s, r));
                // A suit may lack spot cards: length 11 with one honour drawn needs ten, but there
                // are nine at most. The hand then has fewer than 13 cards and fails the test
                // below.
                const int n = std::min(c[size_t(s)], int(spots.size()));
                for (int k = 0; k < n; ++k) {
                    const size_t i = size_t(RandomInt(random, 1, int(spots.size())) - 1);
                    hand.cards.push_back(spots[i]);
                    MarkDealt(dealt, spots[i]);
                    RemoveAt(spots, i);
                }
            }

            int points = 0;
            for (int card : hand.cards) points += CardPoints(card);
            // Tested against the narrowed limits, not the target: a hand short of its target still
            // passes if it reaches P0.
            hand.passed = points >= P0 && points <= P1 && hand.cards.size() == 13;
            if (h == 0) {
                // Stored after each attempt, so the last one stands. Every attempt at the second
                // hand starts again from this table, without the cards of its own failed attempts.
                afterFirst = dealt;
                chosenLengths = lengths;
            }
            if (hand.passed) break;
        }
    }

    // The constrained hands go to their seats; the rest of the pack is dealt at random.
    for (auto& seat : m.Hands) seat.fill(QString());
    // RandomFill relies on nCards and Dealt, so both are rebuilt from the constrained hands before
    // it runs. It also fills up a hand left with fewer than 13 cards.
    m.nCards.fill(0);
    for (auto& suit : m.Dealt) suit.fill(false);
    for (int h = 0; h < result.hands; ++h) {
        GeneratedHand& hand = result.hand[size_t(h)];
        hand.seat = GenerationSeat(m, h);
        for (int card : hand.cards) {
            m.Hands[hand.seat][CardSuit(card)] += " " + m.RankName[CardRank(card)];
            MarkDealt(m.Dealt, card);
            ++m.nCards[hand.seat];
            if (m.PreviewEach) m.Cards[card].Frame = hand.seat;
        }
    }
    RandomFill(m, random, m.PreviewEach);
    return result;
}

// Returns 0 when no file is found or the range is empty. The folder and file name are joined as
// they stand, with no separator added here.
int FirstExistingBoard(const QString& folder, int from, int to) {
    for (int n = from; n <= to; ++n)
        if (QFileInfo(folder + BoardFileName(n)).isFile()) return n;
    return 0;
}

QString OverwriteBoardsQuestion(const QString& libraryName) {
    return "You will overwrite existing boards in the library - " + libraryName +
           "\r\nDo you wish to do that?";
}

namespace {
// Boards the message itself names; a longer list is in its details.
constexpr qsizetype ListedMisses = 50;
}  // namespace

// The count covers the whole list even when the numbers are cut short: 60 boards give "60 boards
// do", the first 50 numbers and "...".
QString MissedConstraintsMessage(const QList<int>& boards) {
    constexpr qsizetype Listed = ListedMisses;
    QStringList numbers;
    for (qsizetype i = 0; i < boards.size() && i < Listed; ++i)
        numbers << QString::number(boards[i]);
    if (boards.size() > Listed) numbers << "...";
    const auto n = boards.size();
    return QString::number(n) + (n == 1 ? " board does" : " boards do") +
           " not meet the constraints: " + numbers.join(", ");
}

// Empty when the message already names every board, which is up to and including 50.
QString MissedConstraintsDetails(const QList<int>& boards) {
    if (boards.size() <= ListedMisses) return {};
    QStringList numbers;
    numbers.reserve(boards.size());
    for (int b : boards) numbers << QString::number(b);
    return "Boards that do not meet the constraints:\r\n" + numbers.join(", ");
}

QString GeneratingBoardText(int board) { return "Generating board " + QString::number(board); }
QString AcceptDealText(int board) { return "Accept this deal for board " + QString::number(board); }

}  // namespace brinvale
