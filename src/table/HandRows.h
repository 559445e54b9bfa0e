#pragma once
// Where the card pictures of one frame go in their suit rows. The window's Display hands in the
// pictures it is about to place (in card order) and moves each to the point given back.

#include "table/Layout.h"

#include <array>
#include <vector>

namespace brinvale {

struct RowPicture {
    int Card = 0;        // suit * 13 + rank
    double Width = 0;    // the picture's own width (character boxes differ per rank)
};

struct HandRowInput {
    int Frame = 0;  // 0..3 hands, 4 centre
    double FrameWidth = 0;
    double FrameHeight = 0;
    bool CardsFaces = true;
    bool Presentation = false;
    std::array<double, 4> RowTop{};
    double CardStepX = 0;
    double CardPicWidth = 1065;  // picCards(0)
    double CardPicHeight = 1440;
    double SymbolPicWidth = 0;   // picSuitSymbols(0): the suit symbol at the start of each row
};

// Left and Top for each picture of `placed`, in the same order. In presentation mode with card
// pictures, North and South show one row centred on the pictures placed: cards that lie hidden
// in the frame (played cards taken back there after their trick) take no room.
std::vector<PointF> PlaceHandRows(const HandRowInput& in, const std::vector<RowPicture>& placed);

}  // namespace brinvale
