#pragma once
// Constraints of the deal generator: the weighted draw the generator and the shapers use, and
// the checks the Generate dialog runs before a generation may start.

#include "model/ModBrinvale.h"

#include <QString>

#include <array>
#include <span>

namespace brinvale {

class RandomSource;

// A whole number in Lo..Hi, value i with probability Weights[i] / sum of Weights[Lo..Hi]. Draws
// nothing when Lo == Hi (or Hi < Lo): the result is then Lo. A range whose weights are all 0
// gives Lo. Positions outside `Weights` weigh 0.
int WeightedRandom(RandomSource& random, std::span<const double> Weights, int Lo, int Hi);

// The dialog's lists as they stand when Generate is pressed.
struct GenerateChoices {
    // [0 min / 1 max][4h + s]
    std::array<std::array<int, 8>, 2> Cards{};
    // [0 min / 1 max][h]
    std::array<std::array<int, 2>, 2> Points{};
    std::array<QString, 2> Boards;  // the two board boxes' texts, as typed or chosen
    bool Preview = true;
};

// The most high-card points a suit of n cards can hold: 0, 4, 7, 9, then 10 from four cards on.
int HonourCeiling(int n);
// The fewest high-card points a suit of n cards must hold: 0 up to nine cards (the spot cards),
// then the jack, queen, king and ace in turn: 1, 3, 6, 10 for 10 to 13 cards.
int HonourFloor(int n);

// Takes the choices into the generation variables and checks that they can be dealt together:
// the suit lengths of each hand fit 13 cards, its points fit a hand of those lengths (of its hand
// type's shapes for a hand constrained by type), two hands' suits and minimum points (forced
// honours included) fit one pack, the honours their suit lengths force on them together fit
// their maximum points, and the two seats differ. Returns the message of the first
// failed check (the variables read before it stay stored), or an empty text when every check
// passed: then SuitLimits' maxima are narrowed to leave room for the other suits' minima,
// BoardRange and PreviewEach are set and DialogCancelled is false.
// `suitCaptions` name the suits in the two-hand suit message.
QString CheckConstraints(ModBrinvale& m, const GenerateChoices& choices,
                         const std::array<QString, 4>& suitCaptions);

// The message for board texts that are not a range of board numbers.
inline constexpr const char* BoardRangeText =
    "Boards must be numbers from 1 to 999, the first not above the last";

}  // namespace brinvale
