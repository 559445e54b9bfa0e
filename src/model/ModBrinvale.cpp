/*
 * Gives the shared state its start values and constant tables, and holds the calculations that
 * read them. The constructor fills the tables first, taking the suit-length odds from the
 * factorial functions further down, then sets the generator's limits. The symbol colours and the
 * library folder are stored results, so they must be computed again whenever their inputs change.
 */
#include "model/ModBrinvale.h"

#include "shell/LibraryNames.h"

#include <limits>

namespace brinvale {

ModBrinvale::ModBrinvale() {
    FillConstantTables();
    SetGeneratorDefaults();
    CardShown.fill(true);
    SuitShown.fill(true);
}

void ModBrinvale::FillConstantTables() {
    SeatName = {"North", "East", "South", "West"};
    StrainName = {"S", "H", "D", "C", "NT"};
    const QString ranks = "AKQJT98765432";
    for (int r = 0; r < 13; ++r) RankName[r] = ranks.mid(r, 1);
    // The string has one character per rank, so the two-character ten is put in afterwards.
    RankName[4] = "10";
    // The suit symbols as Unicode characters (DejaVu fonts carry them).
    SuitSymbol = {QString(QChar(0x2660)), QString(QChar(0x2665)), QString(QChar(0x2666)),
                  QString(QChar(0x2663))};
    ComputeSuitSymbolColours();
    // Entry 0 is filler for the 1-based lookup in VulnerabilityOf; board 5 reads entry 5, which is
    // 1 (NS).
    VulByBoard = {0, 0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};
    VulName = {"None", "NS", "EW", "All"};

    const double all = Combinations(52, 13);
    // A hand takes k of the suit's 13 cards and 13 - k of the other 39. For k = 4 that is 715 *
    // 211915132 / 635013559600, about 0.239.
    for (int k = 0; k <= 13; ++k)
        SuitLengthDistribution[k] = Combinations(13, k) * Combinations(39, 13 - k) / all;

    // Indexed by point count 0 to 37 and held in percent, whereas the suit lengths above are
    // fractions of 1.
    HcpDistribution = {0.363896103487, 0.788441557556, 1.356119478996, 2.462363633597,
                       3.845438379518, 5.186193356366, 6.554096137761, 8.028087148267,
                       8.892189351605, 9.356227591333, 9.405114885046, 8.944680418443,
                       8.026865144755, 6.914331841931, 5.693323186165, 4.423679195401,
                       3.31091855255,  2.361694899468, 1.605084468814, 1.036172903795,
                       0.643535613094, 0.377867182161, 0.210042764574, 0.111903693592,
                       0.055903351769, 0.026427765118, 0.011668293831, 0.00490665743,
                       0.00185677295,  0.000667164966, 0.000219848534, 0.000061131923,
                       0.000017189554, 0.000003521185, 0.000000706127, 0.000000098266,
                       0.000000009449, 0.00000000063};

    HandTypeNames = {"Balanced", "Weak 2", "4-4-4-1", "Pre-empt"};
    HandTypeOptions[0] = {"Allow a 5-card major", "Majors only", "", ""};
    HandTypeOptions[1] = {"Exclude 5-card majors", "Diamonds also", "", ""};
}

void ModBrinvale::ComputeSuitSymbolColours() {
    for (int s = 0; s < 4; ++s)
        SuitSymbolColour[s] = (SuitColour && (s == Hearts || s == Diamonds)) ? 255u : 0u;
}

void ModBrinvale::SetGeneratorDefaults() {
    GenHands = 2;
    GenSeat = {0, 1};
    ByDealer = false;
    BySuitLength = {true, true};
    for (int s = 0; s < 4; ++s)
        for (int h = 0; h < 2; ++h) {
            SuitLimits[0][s][h] = 0;
            SuitLimits[1][s][h] = 13;
        }
    for (int h = 0; h < 2; ++h) {
        PointLimits[0][h] = 0;
        // 37 is the most that 13 cards can hold: four aces, kings and queens and one jack, 16 + 12
        // + 8 + 1.
        PointLimits[1][h] = 37;
    }
    HandTypeName = {"Balanced", "Balanced"};
    HandTypeIndex = {0, 0};
    for (auto& t : HandTypeOption) t = {0, 0};
    BoardRange = {1, 24};
    PreviewEach = true;
}

int VulnerabilityOf(const ModBrinvale& m, int board) {
    // Adding 16 keeps the remainder from going negative: board 0 gives -1, then 15, so entry 16;
    // board 17 wraps to entry 1.
    return m.VulByBoard[((board - 1) % 16 + 16) % 16 + 1];
}

std::array<std::array<QString, 4>, 4> DealtHands(const ModBrinvale& m) {
    if (!m.PlayMode) return m.Hands;
    std::array<int, 52> seatOf;
    for (int card = 0; card < 52; ++card) {
        const int f = m.Cards[card].Frame;
        // A card in the centre frame gets -1 and is left out, unless the trick loop below gives it
        // a seat.
        seatOf[card] = f >= 0 && f < 4 ? f : -1;
    }
    for (int seat = 0; seat < 4; ++seat) {
        const int card = m.CardInTrick[seat];
        if (card >= 0 && card < 52) seatOf[card] = seat;
    }
    std::array<std::array<QString, 4>, 4> hands;
    // Ascending card numbers list each suit from the ace down, with a space before every rank, as
    // in " A 10".
    for (int card = 0; card < 52; ++card)
        if (seatOf[card] >= 0)
            hands[seatOf[card]][CardSuit(card)] += " " + m.RankName[CardRank(card)];
    return hands;
}

double Factorial(int n) {
    return n <= 1 ? 1.0 : double(n) * Factorial(n - 1);
}

double Combinations(int n, int k) {
    constexpr int lo = std::numeric_limits<std::int16_t>::min();
    constexpr int hi = std::numeric_limits<std::int16_t>::max();
    const long d = long(n) - long(k);
    // The difference is tested too: n = 32767 with k = -2 passes on its own, but gives 32769 and
    // so returns 0.
    if (n < lo || n > hi || k < lo || k > hi || d < lo || d > hi) return 0;
    return Factorial(n) / Factorial(k) / Factorial(int(d));
}

void ModBrinvale::UpdateLibraryFolder() { LibraryFolder = LibraryFolderPath(LibraryRoot, LibraryName); }

}  // namespace brinvale
