#pragma once
// Edit mode over the card model: which frame holds each card (ModBrinvale::Cards), the colours of
// the hand frames, card placement by drop and by click, Clear All / Random fill and their undo.
// No widgets here: the main window calls these and then rebuilds the display and the buttons.

#include "model/ModBrinvale.h"

namespace brinvale {

class RandomSource;

// Text shown (OK button, application title) when the free places do not match the undealt cards.
inline constexpr const char* RandomisationErrorText = "error in randomisation";

// Colour of a hand frame holding `count` cards; `highlighted` is the click method's target.
Colour HandColour(int count, bool highlighted, Colour normalBack);

// The background of fraHands(0..3) from nCards, EditMethod and SelectedHand.
std::array<Colour, 4> HandFrameColours(const ModBrinvale& m);

// Index of the frame (0..3 hands, 4 centre) holding card picture `card`.
inline int FrameOf(const ModBrinvale& m, int card) { return m.Cards[card].Frame; }

// Puts the card picture into `frame`; true when it came from another frame.
bool PlaceCard(ModBrinvale& m, int card, int frame);

// The frame a click on card `card` sends it to: a centre card goes to SelectedHand, any other
// card back to the centre.
int ClickTarget(const ModBrinvale& m, int card);

// A click on hand frame `index` under the click method.
enum class HandClick {
    Ignored,   // the centre, play mode or the drag method: nothing changed
    Selected,  // SelectedHand set; no card moved
    Filled     // SelectedHand set and the centre cards moved into it
};
// Selects the hand; when the other three hold exactly 39 cards, the centre's cards join it.
// Uses nCards as the last Display counted them.
HandClick ClickHand(ModBrinvale& m, int index);

// Clear All on the model: remembers frames, MakeableValid, nBids, the calls and the table for
// Undo Clear, puts every card into the centre and empties the auction and the table.
void ClearDeal(ModBrinvale& m);

// Undo Clear on the model: every card back to its frame before the last clear, with the
// auction, calls and double-dummy table of that moment.
void UndoClearDeal(ModBrinvale& m);

enum class FillResult {
    NothingToDeal,  // every card is already in a hand: nothing recorded or changed
    Mismatch,       // free places differ from the undealt cards: nothing dealt (undo record taken)
    Dealt
};
// Random fill: deals the cards not marked in Dealt to the hands lacking cards (North first, then
// East, South, West), each hand text extended in dealing order. The pictures move only when
// `showThem` is set. Records UndoFillHand before dealing. Uses Dealt and nCards as given.
FillResult RandomFill(ModBrinvale& m, RandomSource& random, bool showThem);

// Undo fill on the model: every card back to its frame before the last fill.
void UndoFillDeal(ModBrinvale& m);

}  // namespace brinvale
