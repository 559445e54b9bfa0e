/*
 * Moves cards between the four hands and the centre by rewriting each card's Frame, and keeps the
 * snapshots that undo a clear or a fill. The functions here read nCards and Dealt but never update
 * them, so after any move those counts are stale until the caller recounts. Clear and fill have
 * separate undo records, each holding one step.
 */
#include "editing/EditModel.h"

#include "model/RandomInt.h"

#include <vector>

namespace brinvale {

// The count is tested before the highlight, so a selected hand of 13 stays green and only
// brightens from 200 to 255.
Colour HandColour(int count, bool highlighted, Colour normalBack) {
    const int intensity = highlighted ? 255 : 200;
    if (count == 13) return RGB(0, intensity, 0);
    if (count > 13) return RGB(intensity, 0, 0);
    return highlighted ? RGB(255, 255, 0) : normalBack;
}

std::array<Colour, 4> HandFrameColours(const ModBrinvale& m) {
    std::array<Colour, 4> colours{};
    for (int seat = 0; seat < 4; ++seat) {
        const bool highlighted = m.EditMethod == 1 && m.SelectedHand == seat;
        colours[seat] = HandColour(m.nCards[seat], highlighted, m.NormalBackColor);
    }
    return colours;
}

bool PlaceCard(ModBrinvale& m, int card, int frame) {
    const bool moved = m.Cards[card].Frame != frame;
    m.Cards[card].Frame = frame;
    return moved;
}

int ClickTarget(const ModBrinvale& m, int card) {
    return FrameOf(m, card) == CentreFrame ? m.SelectedHand : CentreFrame;
}

HandClick ClickHand(ModBrinvale& m, int index) {
    if (index < 0 || index >= CentreFrame || m.PlayMode || m.EditMethod == 0)
        return HandClick::Ignored;
    // Set before the full-hand test, so a hand that already holds 13 cards still becomes the
    // target of later card clicks.
    m.SelectedHand = index;
    if (m.nCards[index] == 13) return HandClick::Selected;
    int others = 0;
    for (int seat = 0; seat < 4; ++seat)
        if (seat != index) others += m.nCards[seat];
    // With 39 cards elsewhere, the centre can only hold what this hand lacks: a hand of 5 takes
    // the 8 centre cards.
    if (others != 39) return HandClick::Selected;
    for (auto& place : m.Cards)
        if (place.Frame == CentreFrame) place.Frame = index;
    return HandClick::Filled;
}

void ClearDeal(ModBrinvale& m) {
    for (int card = 0; card < 52; ++card) {
        m.UndoClearHand[card] = m.Cards[card].Frame;
        m.Cards[card].Frame = CentreFrame;
    }
    m.UndoClearMakeableValid = m.MakeableValid;
    m.MakeableValid = 0;
    m.UndoClearnBids = m.nBids;
    m.nBids = 0;
    // The calls and the table are kept too: the bidding box or an analysis may overwrite them
    // before Undo Clear, which must not then show them with the restored deal.
    m.UndoClearBids = m.Bids;
    m.UndoClearMakeable = m.Makeable;
}

void UndoClearDeal(ModBrinvale& m) {
    for (int card = 0; card < 52; ++card) m.Cards[card].Frame = m.UndoClearHand[card];
    m.MakeableValid = m.UndoClearMakeableValid;
    m.nBids = m.UndoClearnBids;
    m.Bids = m.UndoClearBids;
    m.Makeable = m.UndoClearMakeable;
}

FillResult RandomFill(ModBrinvale& m, RandomSource& random, bool showThem) {
    std::vector<int> undealt;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            if (!m.Dealt[suit][rank]) undealt.push_back(CardNumber(suit, rank));
    const int n = int(undealt.size());
    // Returning before the record is taken keeps the previous fill's undo intact.
    if (n == 0) return FillResult::NothingToDeal;

    for (int card = 0; card < 52; ++card) m.UndoFillHand[card] = m.Cards[card].Frame;

    // Fisher-Yates, front to back; the order of draws is part of what a seeded run reproduces.
    for (int i = 0; i < n; ++i) std::swap(undealt[i], undealt[RandomInt(random, i, n - 1)]);

    // One entry per free place: counts 13, 13, 11, 10 give 2, 2, 3, 3, 3. Only the cards are
    // shuffled, which is enough to make the deal random. A hand above 13 adds no entry, so the
    // totals then disagree.
    std::vector<int> places;
    for (int seat = 0; seat < 4; ++seat)
        for (int k = m.nCards[seat]; k < 13; ++k) places.push_back(seat);
    if (int(places.size()) != n) return FillResult::Mismatch;

    for (int i = 0; i < n; ++i) {
        const int card = undealt[i];
        const int seat = places[i];
        if (showThem) m.Cards[card].Frame = seat;
        m.Hands[seat][CardSuit(card)] += " " + m.RankName[CardRank(card)];
    }
    return FillResult::Dealt;
}

void UndoFillDeal(ModBrinvale& m) {
    for (int card = 0; card < 52; ++card) m.Cards[card].Frame = m.UndoFillHand[card];
}

}  // namespace brinvale
