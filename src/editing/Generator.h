#pragma once
// The constrained deal generator: deals one or two hands to the generation constraints of
// ModBrinvale (seat, suit lengths or hand type, high-card points) and the rest of the pack at
// random. It never searches: each hand gets at most MaxAttempts tries and keeps the last one, so
// every deal takes bounded time even when the constraints cannot be met.

#include "editing/Shapers.h"
#include "model/ModBrinvale.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace brinvale {

class RandomSource;

inline constexpr int MaxAttempts = 11;

// What the generator did for one constrained hand.
struct GeneratedHand {
    int seat = 0;
    std::vector<int> cards;  // card numbers in the order dealt: honours, then spot cards
    int target = 0;          // points drawn for the last attempt
    int attempts = 0;
    bool passed = false;     // the last attempt met the points and holds 13 cards
};

struct GeneratedDeal {
    int hands = 0;  // constrained hands, 1 or 2
    std::array<GeneratedHand, 2> hand;
    // Every constrained hand passed its test (the deal meets the constraints).
    bool MetConstraints() const {
        for (int h = 0; h < hands; ++h)
            if (!hand[size_t(h)].passed) return false;
        return true;
    }
};

// High-card points of a card: ace 4, king 3, queen 2, jack 1.
inline int CardPoints(int card) { return CardRank(card) < 4 ? 4 - CardRank(card) : 0; }

// The seat of constrained hand h on the board of `m.Dealer`.
int GenerationSeat(const ModBrinvale& m, int h);

// Deals a complete board into Hands for the constraints in m (which must have passed
// CheckConstraints) and m.Dealer. Also writes WorkSuitLimits. nCards and Dealt describe the
// constrained hands only. With PreviewEach the card model (m.Cards) follows the deal too.
GeneratedDeal GenerateDeal(ModBrinvale& m, RandomSource& random);

// The first board from `from` to `to` that has a file in `folder`, or 0 when none has.
int FirstExistingBoard(const QString& folder, int from, int to);

// The question asked once before a run replaces board files.
QString OverwriteBoardsQuestion(const QString& libraryName);

// "3 boards do not meet the constraints: 17, 203, 911" (the first 50 boards listed).
QString MissedConstraintsMessage(const QList<int>& boards);
// The whole list, for the message's details, when the message names only the first boards
// (empty otherwise).
QString MissedConstraintsDetails(const QList<int>& boards);

// "Generating board 7" and "Accept this deal for board 7".
QString GeneratingBoardText(int board);
QString AcceptDealText(int board);

}  // namespace brinvale
