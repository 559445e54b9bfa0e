#pragma once
// Drawing of the card faces: the "Standard" face images (drawn here, 71 x 96 pixels, numbered as
// CardImageNumber counts), the narrow "Simplified" faces, the rank boxes of character mode and
// the suit-symbol pictures. Sizes and print positions are twips, as the geometry in CardFaces.h
// gives them; the pixmaps are at 15 twips a pixel.

#include "table/CardFaces.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QWidget;

namespace brinvale {

// Text measurement in twips, as the font engine gives it.
double TextWidthTw(const QFont& font, const QString& text);
double TextHeightTw(const QFont& font);  // the height of one printed line

// Face image 1..55 (1..52 the cards, 53 and 54 the jokers, 55 the back), 71 x 96 pixels.
// Raises "Subscript out of range" for any other number.
QPixmap StandardFaceImage(int number);

// One "Simplified" face at the given point size (SimplifiedFontSize, or less where the hands are
// narrow): the rank over the suit symbol in the suit's own colour, in a blue outline. `heightTw` receives the face's height in twips.
QPixmap SimplifiedFacePixmap(int suit, const QString& rankName, const QString& symbol,
                             double points, double* heightTw = nullptr);
// The Options dialog's sample of that look: the king of hearts at 30 points, centred.
QPixmap SimplifiedSamplePixmap(const QString& heart);
// The colour of a suit on the drawn faces (the suit-colour setting plays no part).
QColor SimplifiedSuitColour(int suit);

// A rank box of character mode, `widthTw` x `heightTw`, cleared to `back` with the rank printed
// at its top left; the ten's "0" is printed at `zeroXTw` so that it overlaps the "1".
QPixmap CharacterBoxPixmap(double widthTw, double heightTw, const QString& rankName,
                           const QFont& font, const QColor& fore, const QColor& back,
                           double zeroXTw);

// A suit-symbol picture: cleared to `back`, the symbol printed at its top left.
QPixmap SuitSymbolPixmap(double widthTw, double heightTw, const QString& symbol, const QFont& font,
                         const QColor& fore, const QColor& back);

// The card back (face image 55's design: bright green, black dots, a black border) drawn at a small
// size of its own, where a scaled copy of the image would lose its dots.
QPixmap CardBackPixmap(int widthPx, int heightPx);

// The program's icon: the ace of clubs as a playing card, 16 to 128 pixels.
QIcon ProgramIcon();
// Gives the application the program's icon, once: every window and dialog shows it.
void SetApplicationIcon();
// The same, once `w` has been painted the first time: drawing the icon takes a few milliseconds
// that the window's first picture need not wait for.
void SetApplicationIconAfterPaint(QWidget* w);

}  // namespace brinvale
