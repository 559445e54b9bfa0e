#pragma once
// Reading PBN (Portable Bridge Notation) hand records: the deal, the auction and the
// double-dummy table of every game. Every other tag, commentary and escape line is passed over;
// a board's dealer and vulnerability follow from its number.

#include "shell/BoardFile.h"

#include <QList>
#include <QString>

namespace brinvale {

// One game of the file: its tags in any order, up to the empty line that ends it (or, in a file
// without empty lines, up to a second Board or Deal tag).
struct PbnGame {
    bool hasBoardTag = false;  // the game has a Board tag
    int boardNo = 0;           // the Board tag's leading number (0 when it has none)
    bool hasDeal = false;      // a Deal tag was read for this game
    BoardData board;           // hands in the canonical form, calls, table
    // Worth saving: a deal was read and the number lies in 1..999.
    bool Savable() const { return hasDeal && boardNo >= 1 && boardNo <= 999; }
};

struct PbnFile {
    bool hasLines = false;     // false: an empty file or one without any line end
    QList<PbnGame> games;      // in file order
    // Not empty when a Deal, OptimumResultTable or DoubleDummyTricks tag could not be read: the
    // line as the file has it. Reading stopped there; the last game of `games` is the one it
    // belongs to and is not to be saved. A deal must give four hands, each either "-" (not given)
// or 13 cards in four suits, no card twice.
    bool unreadable = false;
    QString unreadableLine;
    QString unreadableReason;  // what is wrong with it: "North has 12 cards", "not 4 hands" ...
};

// Reads the whole text of a PBN file (already decoded).
PbnFile ReadPbnText(const QString& text);

// The canonical suit text of PBN-like cards: for A, K, Q, J, 10, 9 .. 2 in this order, a rank is
// taken when its first character occurs anywhere in `cards` (exact case), each as one blank and
// its name. "2K10A" and "AK102" both give " A K 10 2"; characters that begin no rank are passed
// over.
QString AddSpace(const QString& cards);

// The calls of one auction section's text (its lines joined): "P" pass, "X"/"XX" double and
// redouble, "1N"/"1NT" .. "7S" bids, "AP" the passes that end the auction; notes, "*", "-" and
// anything else are passed over. At most MaxCalls calls are kept.
QStringList PbnAuctionCalls(const QString& text);

}  // namespace brinvale
