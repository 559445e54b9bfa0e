#pragma once
// The card looks and their geometry, apart from any drawing: which look the settings choose, the
// numbering of the 55 face images, and the sizes and print positions of the drawn faces and of
// the character boxes, computed in twips from text measurements the window takes.

#include <QString>

namespace brinvale {

enum class CardLook {
    Standard,    // face images 1..52
    Simplified,  // narrow faces drawn with text
    Characters,  // rank boxes
    Unchanged,   // a stored design we do not know: the pictures keep what they show
};

// The look for the settings. Any design but 0 and 1 draws nothing, so no value read from the
// settings can index past the looks we have.
CardLook ChooseCardLook(bool cardsFaces, int cardDesign);

// Number of the face image of a card (suit 0..3, rank index 0 ace .. 12 two): 1..52. The images
// run by suit blocks spades, diamonds, clubs, hearts, each ace, 2, 3, .. 10, jack, queen, king.
int CardImageNumber(int suit, int rankPos);

constexpr int FaceImageCount = 55;
constexpr int FaceImageWidthPx = 71;
constexpr int FaceImageHeightPx = 96;

// What one face image shows.
struct FaceImage {
    enum Kind { Card, RedJoker, BlackJoker, Back } kind = Card;
    int Suit = 0;     // 0 spades .. 3 clubs (cards only)
    int RankPos = 0;  // rank index, 0 ace .. 12 two (cards only)
};
// Image 1..55; anything else raises "Subscript out of range".
FaceImage DescribeFaceImage(int number);

// Faces drawn with text ("Simplified"): point size, then the geometry from measurements of the
// rank font (Arial bold at that size) and of the suit symbol in the same size.
double SimplifiedFontSize(bool presentation);  // 30 or 19.5 points
// The share of that size (at most 1) at which the rank column (`columnWidth` at the full size)
// still shows whole in the strip a later card leaves free in a row of thirteen across a hand
// frame `frameWidth` wide (the layout's step: (frame - cardWidth - 100) / 12).
double SimplifiedFitScale(double columnWidth, double frameWidth, double cardWidth);

struct SimplifiedMetrics {
    double Width10 = 0;      // width of "10"
    double Width1 = 0;       // width of "1" (the ten is printed in two steps)
    double RankWidth = 0;    // width of the rank's own text
    double RankLine = 0;     // height of one line of the rank font
    double SymbolWidth = 0;  // width of the suit symbol
    double SymbolLine = 0;   // height of one line of the symbol font
};

struct SimplifiedGeometry {
    double ColumnWidth = 0;  // cw: the rank column, 0.9 x the width of "10"
    double Width = 0;        // 1.4 x cw
    double Height = 0;       // half a rank line + one symbol line - 30
    double RankX = 0;        // where the rank (or the ten's "1") is printed
    double ZeroX = -1;       // the ten's "0", pulled k = 0.1 x w10 closer to its "1"; -1 otherwise
    double SymbolX = 0;
    double SymbolY = 0;      // the symbol line starts half a rank line down
    double OutlineRight = 0;   // the blue outline runs from (0, 0) to here ..
    double OutlineBottom = 0;  // .. and here
};
SimplifiedGeometry SimplifiedFace(bool isTen, const SimplifiedMetrics& m);
// The Options dialog's sample of the look: 1.4 x the width of its one rank wide, the rank and the
// symbol centred across it (ColumnWidth is the whole width); the same height and outline.
SimplifiedGeometry SimplifiedSample(const SimplifiedMetrics& m);
constexpr double SimplifiedSamplePoints = 30;

// Character boxes: every box 0.9 x the height of "A"; 10 % wider than its characters; the ten's
// "0" printed at 0.8 x the width of "1" so that it overlaps the "1".
struct CharacterBox {
    double Width = 0;
    double Height = 0;
    double ZeroX = -1;  // ten only
};
CharacterBox CharacterBoxFor(bool isTen, double rankWidth, double width1, double heightA);

}  // namespace brinvale
