#pragma once
// Hiding and showing whole hands and single suits. Hiding changes only what is visible: the deal,
// the statistics and the analysis stay as they are.

#include "model/ModBrinvale.h"

#include <QString>

namespace brinvale {

// What a key press does on the table. Key codes are virtual-key codes (letters by their capital,
// digits 48..57, the numeric pad's digits 96..105), so a letter acts with or without Shift.
struct TableKey {
    enum Kind { None, Hand, Suit } kind = None;
    int Index = 0;  // the seat, or the suit
};
// N E S W are the hands; P H D C, 1..4 and the pad's 1..4 the suits (S is South, so spades is P).
TableKey TableKeyFor(int keyCode);

// The caption of a hand's button: what a click would do.
inline QString HideCaption(bool handVisible) {
    return handVisible ? QStringLiteral("hide") : QStringLiteral("show");
}

// Shows or hides one suit in every frame. A card that card play took off the table stays hidden.
// The window then brings the pictures in line with m.Cards.
void ShowSuit(ModBrinvale& m, int suit, bool show);

}  // namespace brinvale
