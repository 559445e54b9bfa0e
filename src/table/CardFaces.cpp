/*
 * Turns settings and text measurements into card looks, image numbers and twip geometry, keeping
 * no state between calls. CardImageNumber and DescribeFaceImage undo each other for 1..52, so
 * their suit tables must change together. SimplifiedFace and SimplifiedSample settle the widths
 * first, then share SymbolLineAndOutline for the rest.
 */
#include "table/CardFaces.h"

#include <algorithm>

#include "shell/Errors.h"

namespace brinvale {

CardLook ChooseCardLook(bool cardsFaces, int cardDesign) {
    if (!cardsFaces) return CardLook::Characters;
    switch (cardDesign) {
        case 0: return CardLook::Standard;
        case 1: return CardLook::Simplified;
        default: return CardLook::Unchanged;
    }
}

int CardImageNumber(int suit, int rankPos) {
    if (suit < 0 || suit > 3 || rankPos < 0 || rankPos > 12) RaiseError(Err::Subscript);
    int v = rankPos + 1;
    // The ace stays 1 and the others are reversed: the queen of hearts (suit 1, rankPos 2) gives
    // 3, then 12, so image 3 * 13 + 12 = 51.
    if (v > 1) v = 15 - v;
    static constexpr int block[4] = {0, 3, 1, 2};  // spades, hearts, diamonds, clubs
    return block[suit] * 13 + v;
}

FaceImage DescribeFaceImage(int number) {
    if (number < 1 || number > FaceImageCount) RaiseError(Err::Subscript);
    if (number == 53) return {FaceImage::RedJoker};
    if (number == 54) return {FaceImage::BlackJoker};
    if (number == 55) return {FaceImage::Back};
    // Inverse of `block` above: image 51 lies in block 3 with v 12, which gives suit 1, rankPos 2.
    static constexpr int suitOfBlock[4] = {0, 2, 3, 1};
    const int block = (number - 1) / 13;
    const int v = (number - 1) % 13 + 1;  // 1 ace, 2..10, 11 jack, 12 queen, 13 king
    const int rankPos = v == 1 ? 0 : 14 - v;
    return {FaceImage::Card, suitOfBlock[block], rankPos};
}

double SimplifiedFontSize(bool presentation) { return presentation ? 30.0 : 19.5; }

double SimplifiedFitScale(double columnWidth, double frameWidth, double cardWidth) {
    // The step must hold the column and one pixel (15 twips) more.
    if (columnWidth <= 0) return 1.0;
    // Frame 4765 and card 1065 leave 285; a column of 300 then scales by 0.95. In a very narrow
    // frame the floor of 0.3 wins, even if the column no longer fits.
    const double fitting = (frameWidth - cardWidth - 100) / 12 - 15;
    return std::clamp(fitting / columnWidth, 0.3, 1.0);
}

namespace {

// The symbol half a rank line down, centred in the rank column; the height and the outline.
SimplifiedGeometry& SymbolLineAndOutline(SimplifiedGeometry& g, const SimplifiedMetrics& m) {
    // Needs ColumnWidth and Width already set; Height builds on SymbolY, and OutlineBottom on
    // Height.
    g.SymbolY = m.RankLine * 0.5;
    g.SymbolX = (g.ColumnWidth - m.SymbolWidth) / 2;
    g.Height = g.SymbolY + m.SymbolLine - 30;
    g.OutlineRight = g.Width - 20;
    g.OutlineBottom = g.Height - 10;
    return g;
}

}  // namespace

SimplifiedGeometry SimplifiedFace(bool isTen, const SimplifiedMetrics& m) {
    SimplifiedGeometry g;
    const double k = 0.1 * m.Width10;
    g.ColumnWidth = m.Width10 - k;
    g.Width = 1.4 * g.ColumnWidth;
    if (isTen) {
        g.RankX = 0;
        g.ZeroX = m.Width1 - k;
    } else {
        g.RankX = (g.ColumnWidth - m.RankWidth) / 2;
    }
    return SymbolLineAndOutline(g, m);
}

SimplifiedGeometry SimplifiedSample(const SimplifiedMetrics& m) {
    SimplifiedGeometry g;
    g.Width = 1.4 * m.RankWidth;
    g.ColumnWidth = g.Width;
    g.RankX = (g.Width - m.RankWidth) / 2;
    return SymbolLineAndOutline(g, m);
}

CharacterBox CharacterBoxFor(bool isTen, double rankWidth, double width1, double heightA) {
    CharacterBox b;
    b.Height = 0.9 * heightA;
    if (isTen) {
        // Counts the "0" as wide as the "1": with width1 100 it starts at 80 and ends at 180, so
        // the box is 198.
        b.Width = (1 + 0.8) * 1.1 * width1;
        b.ZeroX = 0.8 * width1;
    } else {
        b.Width = 1.1 * rankWidth;
    }
    return b;
}

}  // namespace brinvale
