#pragma once
// Card play over the shared play state: entering play, accepting or refusing a card, the trick
// winner, clearing a finished trick, the claim, taking back a card and the texts the table shows.
// No widgets here: the main window calls these, then moves its pictures to follow ModBrinvale::Cards
// and paints the hand frames from the colours these functions keep.

#include "model/ModBrinvale.h"

#include <array>

namespace brinvale {

inline constexpr int PlayOver = 10;  // NextToPlay once no seat may play
inline constexpr int NoRank = 15;    // BestLedRank/BestTrumpRank before such a card is played
inline constexpr int NoTrumps = 4;   // Trumps of a no-trump contract
inline constexpr Colour OnPlayColour = RGB(255, 255, 0);   // hand frame of the seat to play
inline constexpr Colour TrickTableColour = RGB(0, 255, 0); // centre frame and contract line in play
inline constexpr int TrickClearMs = 2000;                   // a finished trick stays this long

// Background colours of the hand frames fraHands(0..3); the undo records keep them.
using FrameColours = std::array<Colour, 4>;

inline constexpr const char* AllPassText = "The bidding was All Pass";
inline constexpr const char* ConfirmEditText = "Confirm that you wish to edit this hand";
// The places of the played cards (TrickPos) come from TrickPositions in table/Layout.h, which
// the layout pass uses too.

// True when the contract text begins with a level 1..7: only then can the play start.
bool ContractHasLevel(const QString& contract);

// The seat to play gets the yellow frame, the others NormalBackColor. Offset 0 keeps NextToPlay,
// 1 passes the turn clockwise.
void SetHandOnLead(ModBrinvale& m, FrameColours& colours, int offset);

// The play state at the start of a play of the current contract: the declarer's left-hand
// opponent leads, no card played, no trick won. Sets PlayMode.
void EnterPlay(ModBrinvale& m, FrameColours& colours);

// A play is under way: some card has been played and the thirteenth trick is not done.
bool PlayUnderWay(const ModBrinvale& m);

// The next card click must first clear a finished trick still waiting in the centre.
inline bool TrickWaitsToClear(const ModBrinvale& m) {
    return m.CardsInTrick == 0 && m.TricksDone >= 1;
}

enum class CardOutcome {
    Ignored,    // the card lies in the centre: silently nothing
    WrongSeat,  // not this seat's turn (or the play is over): beep
    Revoke,     // the seat holds the led suit and played another: beep
    Accepted
};
struct CardPlayed {
    CardOutcome outcome = CardOutcome::Ignored;
    int seat = -1;
    bool trickComplete = false;  // the fourth card: the clearing timer starts
    bool lastTrick = false;      // the thirteenth trick is complete: the score line is shown
};
// Plays card `card` whose picture lay in frame `frame` when it was clicked (noted before a
// waiting trick was cleared). An accepted card writes UndoRec(nCardsPlayed), goes to the centre
// at TrickPos and updates the trick, the turn and the frame colours.
CardPlayed AcceptCard(ModBrinvale& m, FrameColours& colours, int card, int frame);

// Clearing the trick in the centre: its cards go back, hidden, into their own hand frames (so
// the deal stays whole). The marker of the trick just cleared is given back; with 13 tricks done
// the play is over and NextToPlay becomes PlayOver.
struct TrickCleared {
    int markerSide = 0;   // 0 North-South (vertical marker), 1 East-West (horizontal)
    int markerIndex = 0;  // TricksDone - 1
    bool endOfPlay = false;
};
TrickCleared ClearTrick(ModBrinvale& m);

// The claim of the remaining tricks by `claimer`'s side, after a waiting finished trick has been
// cleared: the cards of an open trick leave the table and every trick not yet won, the open one
// included, goes to the claiming side. Shows markers firstMarker..12 of that side.
struct ClaimMade {
    int side = 0;
    int firstMarker = 13;
};
ClaimMade Claim(ModBrinvale& m, int claimer);

// Takes back the newest card (nothing when no card is played): the state before it comes back
// from its undo record, the card returns to its place in its hand and a trick it completed is
// reopened in the centre, also after it was cleared. Markers from firstHiddenMarker to 12 are to
// be hidden.
struct CardTakenBack {
    int card = -1;  // -1: nothing was taken back
    int frame = 0;
    int firstHiddenMarker = 13;
};
CardTakenBack TakeBackCard(ModBrinvale& m, FrameColours& colours);

// Texts of the table in play.
QString ClaimCaption(const ModBrinvale& m);              // "Claim by West"
QString TricksCaption(const ModBrinvale& m, int side);   // "NS: 3", "EW: 2"
QString PlayContractCaption(const ModBrinvale& m);       // "3NTx by West"
QString PlayFrameCaption(const ModBrinvale& m, int seat); // "South: Declarer"

// The parts of the score line. ContractLevelOf reads the level digit ("4S" -> 4; 0 when none).
int ContractLevelOf(const QString& contract);
QString DoublingMark(const QString& contract);  // "", "*" or "**"
// Tricks of the declaring side less the level less 6.
int PlayResult(const ModBrinvale& m, int level);
// "4S= by North : NS +420" from the contract, the result, the declarer's name and the score
// (North-South positive).
QString ScoreLineText(const QString& contract, int result, const QString& declarerName, int score);
// The score line of the finished play of BoardNo; sets ContractLevel from the contract.
QString ScoreLine(ModBrinvale& m);

}  // namespace brinvale
