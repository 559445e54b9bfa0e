/*
 * Computes one point for each picture, in the order given, and moves nothing itself. Pictures go
 * in one centred row, in suit rows with a fixed step, or in suit rows stepped by each picture's
 * own width. A suit row restarts x when the suit changes, so the pictures must come grouped by
 * suit.
 */
#include "table/HandRows.h"

namespace brinvale {

std::vector<PointF> PlaceHandRows(const HandRowInput& in, const std::vector<RowPicture>& placed) {
    std::vector<PointF> out;
    out.reserve(placed.size());
    if (in.CardsFaces) {
        const bool oneRow = in.Presentation && (in.Frame == 0 || in.Frame == 2);
        if (oneRow) {
            const double n = double(placed.size());
            // Three cards of 1065 at step 200 take 2 * 200 + 1065 = 1465, so a frame of 5465
            // starts them at 2000.
            double x = (in.FrameWidth - (n - 1) * in.CardStepX - in.CardPicWidth) / 2;
            const double top = (in.FrameHeight - in.CardPicHeight) / 2;
            for (std::size_t i = 0; i < placed.size(); ++i) {
                out.push_back({x, top});
                x += in.CardStepX;
            }
            return out;
        }
        int suit = -1;
        double x = 0;
        for (const auto& p : placed) {
            const int s = p.Card / 13;
            if (s != suit) {
                suit = s;
                x = 50;
            }
            out.push_back({x, in.RowTop[s]});
            x += in.CardStepX;
        }
        return out;
    }
    // Rank boxes: each row starts right of its suit symbol, boxes 10 twips apart.
    int suit = -1;
    double x = 0;
    for (const auto& p : placed) {
        const int s = p.Card / 13;
        if (s != suit) {
            suit = s;
            x = in.SymbolPicWidth;
        }
        out.push_back({x, in.RowTop[s]});
        x += p.Width + 10;
    }
    return out;
}

}  // namespace brinvale
