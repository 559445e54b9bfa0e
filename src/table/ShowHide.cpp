/*
 * Finds the hand or suit a key stands for and sets the flags that show or hide a suit.
 */
#include "table/ShowHide.h"

#include "shell/Errors.h"

namespace brinvale {

TableKey TableKeyFor(int keyCode) {
    switch (keyCode) {
        case 'N': return {TableKey::Hand, North};
        case 'E': return {TableKey::Hand, East};
        case 'S': return {TableKey::Hand, South};
        case 'W': return {TableKey::Hand, West};
        // 97 to 100 are also the characters a to d, so pass key codes, not typed characters.
        case 'P': case '1': case 97: return {TableKey::Suit, Spades};
        case 'H': case '2': case 98: return {TableKey::Suit, Hearts};
        case 'D': case '3': case 99: return {TableKey::Suit, Diamonds};
        case 'C': case '4': case 100: return {TableKey::Suit, Clubs};
        default: return {};
    }
}

void ShowSuit(ModBrinvale& m, int suit, bool show) {
    if (suit < 0 || suit > 3) RaiseError(Err::Subscript);
    m.SuitShown[suit] = show;
    for (int rank = 0; rank < 13; ++rank) {
        const int card = CardNumber(suit, rank);
        m.Cards[card].Visible = show && m.CardOnTable[card];
        // Set even for a card off the table: PlaceCardPictures takes Visible from it later.
        m.CardShown[card] = show;
    }
}

}  // namespace brinvale
