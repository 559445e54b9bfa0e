// Generator constraints as the Generate dialog hands them over: the checks end with a message or
// a range of boards; constraints that pass give a deal of 52 distinct cards, 13 in each hand.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "editing/Constraints.h"
#include "editing/Generator.h"
#include "model/RandomSource.h"
#include "model/TextCodec.h"

#include <algorithm>

namespace brinvale::fuzz {

void Constraints(const std::uint8_t* data, std::size_t size) {
    // 29 bytes of choices, then the two board texts on their own lines.
    constexpr std::size_t head = 29;
    if (size < head) return;
    ModBrinvale m = Defaults();
    GenerateChoices c;
    std::size_t i = 0;
    auto next = [&] { return data[i++]; };
    // The dialog's lists offer 0..13 cards and 0..37 points, and keep each maximum at or above
    // its minimum.
    for (auto& limit : c.Cards)
        for (int& n : limit) n = next() % 14;
    for (auto& limit : c.Points)
        for (int& n : limit) n = next() % 38;
    for (size_t k = 0; k < 8; ++k) c.Cards[1][k] = std::max(c.Cards[0][k], c.Cards[1][k]);
    for (size_t k = 0; k < 2; ++k) c.Points[1][k] = std::max(c.Points[0][k], c.Points[1][k]);
    const std::uint8_t flags = next();
    m.GenHands = flags % 2 + 1;
    c.Preview = (flags / 2) % 2 == 1;
    m.GenSeat = {next() % 4, next() % 4};
    m.Dealer = next() % 4;
    for (int h = 0; h < 2; ++h) {
        const int t = next() % (ModBrinvale::LastHandType + 1);
        m.HandTypeIndex[size_t(h)] = t;
        m.HandTypeName[size_t(h)] = m.HandTypeNames[size_t(t)];
        m.HandTypeOption[size_t(t)][size_t(h)] = next() % 2;
    }
    const std::uint64_t seed = next();
    const QStringList boards = SplitAnyLineEnds(DecodeForeignText(Bytes(data + i, size - i)));
    c.Boards = {boards.value(0), boards.value(1)};

    const QString problem = CheckConstraints(m, c, {"Spades", "Hearts", "Diamonds", "Clubs"});
    if (!problem.isEmpty()) return;
    FUZZ_CHECK(m.BoardRange[0] >= 1 && m.BoardRange[0] <= m.BoardRange[1] && m.BoardRange[1] <= 999);
    for (int h = 0; h < m.GenHands; ++h)
        for (int s = 0; s < 4; ++s) FUZZ_CHECK(m.SuitLimits[0][size_t(s)][size_t(h)] <= 13);

    Mt19937Random random(seed);
    GenerateDeal(m, random);
    FUZZ_CHECK(EveryCardOnce(m.Hands, m.RankName));
    for (const auto& seat : m.Hands) {
        int cards = 0;
        for (const QString& holding : seat) cards += int(holding.count(' '));
        FUZZ_CHECK(cards == 13);
    }
}

}  // namespace brinvale::fuzz
