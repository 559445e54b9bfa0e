/*
 * Runs the play of a deal on the shared state: it checks and places each card, finds the trick
 * winner, counts tricks and can step back card by card. EnterPlay resets the counters, AcceptCard
 * then takes the cards in turn, and ClearTrick must empty the centre after every fourth card
 * before the next one is played. AcceptCard saves the state before each accepted card in UndoRec,
 * and TakeBackCard restores from there. Claim ends the play early, and ScoreLine turns the tricks
 * won into the result text.
 */
#include "play/CardPlay.h"

#include "play/Score.h"
#include "shell/Errors.h"

#include <algorithm>
#include <cstdlib>

namespace brinvale {

namespace {

// Seats index four-element arrays throughout, so a value outside 0..3, PlayOver included, raises
// the subscript error before it is used as an index.
void CheckSeat(int seat) {
    if (seat < 0 || seat > 3) RaiseError(Err::Subscript);
}

// Takes the cards of the trick in the centre off the table: each goes back, hidden, into the
// frame of the seat that played it.
void RemoveTrickCards(ModBrinvale& m) {
    for (int seat = 0; seat < 4; ++seat) {
        const int card = m.CardInTrick[seat];
        if (card == -1) continue;
        if (card < 0 || card > 51) RaiseError(Err::Subscript);
        CardPlace& place = m.Cards[card];
        place.Visible = false;
        m.CardOnTable[card] = false;
        place.Frame = seat;
        m.CardInTrick[seat] = -1;
    }
}

}  // namespace

// The empty test comes first because contract[0] needs a character to read. "All Pass" fails on
// its first letter.
bool ContractHasLevel(const QString& contract) {
    return !contract.isEmpty() && contract[0] >= QChar('1') && contract[0] <= QChar('7');
}

void SetHandOnLead(ModBrinvale& m, FrameColours& colours, int offset) {
    m.NextToPlay = (m.NextToPlay + offset) % 4;
    for (int seat = 0; seat < 4; ++seat)
        colours[seat] = seat == m.NextToPlay ? OnPlayColour : m.NormalBackColor;
}

// SuitCount and Trumps are not set here although AcceptCard depends on both, so they must already
// match the deal and the contract. The led suit and best ranks need no reset, as the first card of
// a trick sets them.
void EnterPlay(ModBrinvale& m, FrameColours& colours) {
    CheckSeat(m.Declarer);
    m.PlayMode = true;
    m.NextToPlay = (m.Declarer + 1) % 4;
    SetHandOnLead(m, colours, 0);
    m.CardsInTrick = 0;
    m.TricksDone = 0;
    m.nCardsPlayed = 0;
    m.CardInTrick.fill(-1);
    m.TricksWon = {0, 0};
}

// Between tricks CardsInTrick is 0, so TricksDone has to be tested as well. Claim sets TricksDone
// to 13, which makes this false.
bool PlayUnderWay(const ModBrinvale& m) {
    return m.TricksDone < 13 && (m.TricksDone > 0 || m.CardsInTrick > 0);
}

CardPlayed AcceptCard(ModBrinvale& m, FrameColours& colours, int card, int frame) {
    if (card < 0 || card > 51) RaiseError(Err::Subscript);
    CardPlayed out;
    if (frame == CentreFrame) return out;  // a card of the trick is never played
    out.seat = frame;
    // Once NextToPlay is PlayOver no hand frame equals it, so every card still in a hand is
    // refused here.
    if (frame != m.NextToPlay) {
        out.outcome = CardOutcome::WrongSeat;
        return out;
    }
    CheckSeat(frame);
    const int seat = frame;
    const int suit = CardSuit(card);

    if (m.CardsInTrick > 0) {
        // SuitCount still includes the clicked card at this point. A seat with no card left in the
        // led suit may play anything.
        if (m.SuitCount[seat][m.LedSuit] >= 1 && suit != m.LedSuit) {
            out.outcome = CardOutcome::Revoke;
            return out;
        }
    } else {
        // A smaller rank number wins, so starting both bests at NoRank lets the first card of the
        // led suit take the lead in the trick.
        m.LedSuit = suit;
        m.BestLedRank = NoRank;
        m.BestTrumpRank = NoRank;
    }

    // The record of the state just before this card; taking the card back reads it.
    if (m.nCardsPlayed >= 52) RaiseError(Err::Subscript);
    // Counted up before the record is written, so records run from 1 to 52 and the newest is at
    // UndoRec[nCardsPlayed], where TakeBackCard looks for it.
    m.nCardsPlayed += 1;
    PlayUndoRecord& r = m.UndoRec[m.nCardsPlayed];
    r.Seat = seat;
    r.Suit = suit;
    r.TricksDone = m.TricksDone;
    r.Card = card;
    r.CardInTrick = m.CardInTrick;
    r.BestLedRank = m.BestLedRank;
    r.TrickWinner = m.TrickWinner;
    r.BestTrumpRank = m.BestTrumpRank;
    r.NextToPlay = m.NextToPlay;
    r.CardsInTrick = m.CardsInTrick;
    r.TricksWon = m.TricksWon;
    r.Frame = frame;
    r.Left = m.Cards[card].Left;
    r.Top = m.Cards[card].Top;
    r.FrameColour = colours;

    m.CardInTrick[seat] = card;
    m.CardsInTrick += 1;
    m.SuitCount[seat][suit] -= 1;

    // Once a trump is on a trick led in another suit, cards of the led suit no longer compete.
    const int rank = CardRank(card);
    // When trumps are led they are compared here as the led suit, and BestTrumpRank stays at
    // NoRank for the whole trick. A discard from a third suit matches neither branch and leaves
    // the winner alone. In no-trumps, Trumps is 4 and equals no suit.
    if (suit == m.LedSuit && m.BestTrumpRank == NoRank) {
        if (rank < m.BestLedRank) {
            m.BestLedRank = rank;
            m.TrickWinner = seat;
        }
    } else if (suit == m.Trumps) {
        // A second trump takes the trick only with a smaller rank number; a lower trump leaves
        // TrickWinner as it was.
        if (rank < m.BestTrumpRank) {
            m.BestTrumpRank = rank;
            m.TrickWinner = seat;
        }
    }

    // The winner leads next, hence offset 0 below. Only the counter goes back to 0: CardInTrick
    // keeps the four cards, because ClearTrick needs them to find what to remove from the centre.
    if (m.CardsInTrick == 4) {
        m.NextToPlay = m.TrickWinner;
        SetHandOnLead(m, colours, 0);
        m.CardsInTrick = 0;
        m.TricksDone += 1;
        // Seats 0 and 2 are North and South, 1 and 3 East and West, so the remainder is the side's
        // index in TricksWon.
        m.LastTrickEW = m.TrickWinner % 2;
        m.TricksWon[m.LastTrickEW] += 1;
        out.trickComplete = true;
        out.lastTrick = m.TricksDone == 13;
    } else {
        SetHandOnLead(m, colours, 1);
    }

    CardPlace& place = m.Cards[card];
    place.Frame = CentreFrame;
    place.Left = m.TrickPos[seat][0];
    place.Top = m.TrickPos[seat][1];
    out.outcome = CardOutcome::Accepted;
    return out;
}

// Relies on LastTrickEW and TricksDone as AcceptCard left them. After the first trick the marker
// index is 0, after the thirteenth 12.
TrickCleared ClearTrick(ModBrinvale& m) {
    RemoveTrickCards(m);
    TrickCleared out;
    out.markerSide = m.LastTrickEW;
    out.markerIndex = std::clamp(m.TricksDone - 1, 0, 12);
    if (m.TricksDone == 13) {
        out.endOfPlay = true;
        m.NextToPlay = PlayOver;
    }
    return out;
}

ClaimMade Claim(ModBrinvale& m, int claimer) {
    CheckSeat(claimer);
    ClaimMade out;
    out.side = claimer % 2;
    RemoveTrickCards(m);
    m.LastTrickEW = out.side;
    // With 9 tricks done, 4 remain and firstMarker is 9, so markers 9..12 are shown. With 13 done
    // nothing is added and firstMarker 13 shows none. The undo records and nCardsPlayed stay
    // untouched, so taking back a card after a claim also withdraws the claimed tricks.
    const int remaining = std::max(0, 13 - m.TricksDone);
    m.TricksWon[out.side] += remaining;
    out.firstMarker = 13 - remaining;
    m.TricksDone = 13;
    m.NextToPlay = PlayOver;
    return out;
}

CardTakenBack TakeBackCard(ModBrinvale& m, FrameColours& colours) {
    CardTakenBack out;
    if (m.nCardsPlayed < 1) return out;
    if (m.nCardsPlayed > 52) RaiseError(Err::Subscript);
    const PlayUndoRecord r = m.UndoRec[m.nCardsPlayed];
    if (r.Card < 0 || r.Card > 51) RaiseError(Err::Subscript);
    CheckSeat(r.Seat);
    CheckSeat(r.Frame);

    m.TricksDone = r.TricksDone;
    m.CardInTrick = r.CardInTrick;
    m.BestLedRank = r.BestLedRank;
    m.TrickWinner = r.TrickWinner;
    m.BestTrumpRank = r.BestTrumpRank;
    m.NextToPlay = r.NextToPlay;
    m.CardsInTrick = r.CardsInTrick;

    // The led suit is not in the record: it is the suit of the card of the trick's first player.
    if (m.CardsInTrick > 0) {
        // Turns run clockwise, so the leader sits CardsInTrick seats back. With East (1) to play
        // and 3 cards down, (1 - 3 + 4) % 4 = 2: South led. Adding 4 keeps the remainder from
        // going negative.
        const int leader = (m.NextToPlay - m.CardsInTrick + 4) % 4;
        const int led = m.CardInTrick[leader];
        if (led >= 0 && led <= 51) m.LedSuit = CardSuit(led);
    }

    CardPlace& back = m.Cards[r.Card];
    back.Frame = r.Frame;
    // Visibility comes from CardShown instead of plain true, so a card not marked as shown there
    // stays hidden when it returns.
    back.Visible = m.CardShown[r.Card];
    m.CardOnTable[r.Card] = true;
    back.Left = r.Left;
    back.Top = r.Top;
    m.SuitCount[r.Seat][r.Suit] += 1;
    // Has to precede the loop below, which moves every card still listed in CardInTrick to the
    // centre.
    m.CardInTrick[r.Seat] = -1;

    // The rest of the trick comes back into the centre, also when it had been cleared.
    for (int seat = 0; seat < 4; ++seat) {
        const int card = m.CardInTrick[seat];
        if (card == -1) continue;
        if (card < 0 || card > 51) RaiseError(Err::Subscript);
        CardPlace& place = m.Cards[card];
        place.Visible = m.CardShown[card];
        m.CardOnTable[card] = true;
        place.Frame = CentreFrame;
        place.Left = m.TrickPos[seat][0];
        place.Top = m.TrickPos[seat][1];
    }

    m.TricksWon = r.TricksWon;
    colours = r.FrameColour;

    // Every picture to the front in card order, so overlapping cards in a hand stack again.
    int top = 0;
    for (const CardPlace& p : m.Cards) top = std::max(top, p.ZOrder);
    // Starting above the highest ZOrder in use gives every card a new, distinct place: with a top
    // of 51 the cards get 52..103.
    for (int card = 0; card < 52; ++card) m.Cards[card].ZOrder = top + 1 + card;

    out.card = r.Card;
    out.frame = r.Frame;
    // Uses the restored counts: 5 and 3 tricks give 8, so markers 8..12 are hidden.
    out.firstHiddenMarker = std::clamp(m.TricksWon[0] + m.TricksWon[1], 0, 13);
    m.nCardsPlayed -= 1;
    return out;
}

// When NextToPlay is PlayOver it is no valid index into SeatName, so the name is left empty.
QString ClaimCaption(const ModBrinvale& m) {
    const QString name = m.NextToPlay >= 0 && m.NextToPlay <= 3 ? m.SeatName[m.NextToPlay] : QString();
    return "Claim by " + name;
}

QString TricksCaption(const ModBrinvale& m, int side) {
    return QString(side == 0 ? "NS: " : "EW: ") + QString::number(m.TricksWon[side == 0 ? 0 : 1]);
}

QString PlayContractCaption(const ModBrinvale& m) {
    CheckSeat(m.Declarer);
    return m.Contract + " by " + m.SeatName[m.Declarer];
}

QString PlayFrameCaption(const ModBrinvale& m, int seat) {
    CheckSeat(seat);
    QString caption;
    if (m.CaptionPlayer) caption = m.SeatName[seat] + ":";
    if (m.CaptionDeclarer && seat == m.Declarer) caption += " Declarer";
    // Dummy sits opposite the declarer: with West (3) declaring, (3 + 2) % 4 = 1, East.
    if (m.CaptionDummy && seat == (m.Declarer + 2) % 4) caption += " Dummy";
    return caption;
}

// Accepts any leading digit, while ContractHasLevel demands 1..7.
int ContractLevelOf(const QString& contract) {
    if (contract.isEmpty() || !contract[0].isDigit()) return 0;
    return contract[0].digitValue();
}

QString DoublingMark(const QString& contract) {
    // "xx" must be tested first, since it also contains "x" and a redoubled contract would
    // otherwise count as doubled.
    if (contract.contains("xx")) return "**";
    if (contract.contains("x")) return "*";
    return {};
}

// At level 4, 11 tricks give 11 - 4 - 6 = 1 overtrick, and 8 tricks give -2, two down.
int PlayResult(const ModBrinvale& m, int level) {
    CheckSeat(m.Declarer);
    return m.TricksWon[m.Declarer % 2] - level - 6;
}

QString ScoreLineText(const QString& contract, int result, const QString& declarerName, int score) {
    QString resultText = result > 0   ? "+" + QString::number(result)
                         : result < 0 ? "-" + QString::number(-result)
                                      : QString("=");
    // A zero amount prints as the bare sign, like the "+#" format does.
    const int amount = std::abs(score);
    const QString amountText = amount == 0 ? QString("+") : "+" + QString::number(amount);
    // The sign of the score picks the side and the amount is printed without it, so -100 reads "EW
    // +100". A score of 0 falls to "EW".
    return contract + resultText + " by " + declarerName + " : " + (score > 0 ? "NS " : "EW ") +
           amountText;
}

// Declarer and Trumps are checked first because they index SeatName and StrainName below.
// TricksWon must be final, after the thirteenth trick or a claim, or the result counts unplayed
// tricks as lost.
QString ScoreLine(ModBrinvale& m) {
    CheckSeat(m.Declarer);
    if (m.Trumps < 0 || m.Trumps > 4) RaiseError(Err::Subscript);
    m.ContractLevel = ContractLevelOf(m.Contract);
    const QString dbl = DoublingMark(m.Contract);
    const int result = PlayResult(m, m.ContractLevel);
    const int score = CalcScore(m, m.BoardNo, m.ContractLevel, m.StrainName[m.Trumps], dbl, result,
                                m.SeatName[m.Declarer]);
    return ScoreLineText(m.Contract, result, m.SeatName[m.Declarer], score);
}

}  // namespace brinvale
