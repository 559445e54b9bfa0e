// Card play in the main window: Play, the card clicks, the pause after a trick, Claim, the score
// line and Undo. The rules live in play/CardPlay; these handlers move the pictures after the card
// model and paint the frames from the colours the rules keep.
#include "shell/frmMain.h"

#include "play/CardPlay.h"
#include "table/Layout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace brinvale {

namespace {

void SetLabelBack(QWidget* w, Colour c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QtColour(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

Colour FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

}  // namespace

void frmMain::SetUpPlay() {
    timQuit->setSingleShot(true);
    timQuit->setInterval(TrickClearMs);
    timQuit->stop();
    connect(timQuit, &QTimer::timeout, this, [this] { Guard([&] { timQuit_Timer(); }); });
    connect(cmdPlay, &QPushButton::clicked, this, [this] { Guard([&] { cmdPlay_Click(); }); });
    connect(cmdClaim, &QPushButton::clicked, this, [this] { Guard([&] { cmdClaim_Click(); }); });
    connect(cmdUndo, &QPushButton::clicked, this, [this] { Guard([&] { cmdUndo_Click(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { Guard([&] { cmdEdit_Click(); }); });
    for (CardPicture* pic : picCards)
        connect(pic, &CardPicture::clicked, this,
                [this](int card) { Guard([&] { picCards_Click(card); }); });
    fraTricks->hide();
}

std::array<Colour, 4> frmMain::HandFrameColours() const {
    std::array<Colour, 4> out{};
    for (int seat = 0; seat < 4; ++seat) out[seat] = FromQColor(fraHands[seat]->BackColour());
    return out;
}

void frmMain::SetHandFrameColours(const std::array<Colour, 4>& colours) {
    for (int seat = 0; seat < 4; ++seat) fraHands[seat]->SetBackColour(QtColour(colours[seat]));
}

void frmMain::ComputePlayPositions() {
    const double w = WidthTw(picCards[0]);
    const double h = HeightTw(picCards[0]);
    const PointF offsets =
        PlayedSymbolOffsets(m.CardsFaces, WidthTw(picPlayedSymbols[0]),
                            HeightTw(picPlayedSymbols[0]), h, double(SymbolOffsetY));
    SymbolOffsetX = Twips(std::lround(offsets.Left));
    SymbolOffsetY = Twips(std::lround(offsets.Top));
    const TrickTable t = TrickPositions(WidthTw(fraHands[CentreFrame]),
                                        HeightTw(fraHands[CentreFrame]), w, h, SymbolOffsetX);
    for (int seat = 0; seat < 4; ++seat)
        for (int i = 0; i < 2; ++i) m.TrickPos[seat][i] = Twips(std::lround(t[seat][i]));
}

void frmMain::ShowPlayedSymbol(int seat, int card) {
    PictureBox* sym = picPlayedSymbols[seat];
    sym->clear();
    QPalette p = sym->palette();
    p.setColor(QPalette::WindowText, QtColour(m.SuitSymbolColour[CardSuit(card)]));
    sym->setPalette(p);
    sym->setText(m.SuitSymbol[CardSuit(card)]);
    MoveTwips(sym, m.TrickPos[seat][0] - SymbolOffsetX, m.TrickPos[seat][1] + SymbolOffsetY);
    sym->show();
    sym->raise();
}

void frmMain::cmdPlay_Click() {
    // 1. No play without a contract: the bidding box comes first.
    if (!ContractHasLevel(m.Contract)) {
        cmdBidding_Click();
        if (m.Contract == "All Pass") {
            services.prompter.Message(AllPassText);
            return;
        }
        if (!ContractHasLevel(m.Contract)) return;
    }
    const bool fromEdit = !m.PlayMode;

    // 2. Play mode: the edit and size controls and the results go away. The board and library
    // lists stay: choosing another board leaves the play first (UpdateCommands decides the rest).
    m.PlayMode = true;
    timQuit->stop();
    for (QWidget* w : {static_cast<QWidget*>(fraTableInfo), static_cast<QWidget*>(cmbLinNames),
                       static_cast<QWidget*>(fraTraveller)})
        w->hide();
    for (QLabel* l : lblLinData) l->hide();

    // 3. The contract line.
    lblContract->show();
    SetLabelBack(lblContract, TrickTableColour);
    SavedContractCaption = lblContract->text();
    lblContract->setText(PlayContractCaption(m));

    // 4. Where the played cards lie.
    ComputePlayPositions();
    if (!m.CardsFaces)
        for (int s = 16; s <= 19; ++s) picSuitSymbols[s]->hide();

    // 5. The centre becomes the table of the trick; cards are clicked, not dragged.
    fraHands[CentreFrame]->SetBackColour(QtColour(TrickTableColour));
    fraHands[CentreFrame]->SetBorder(false);
    for (CardPicture* pic : picCards) pic->SetDragAutomatic(false);

    // 6. The bidding panel, remembered as edit mode had it (a new play after the end of one
    // keeps the place from edit mode).
    if (fromEdit) {
        SavedPlayBidsLeft = Twips(std::lround(LeftTw(fraBids)));
        SavedPlayBidsTop = Twips(std::lround(TopTw(fraBids)));
        SavedPlayBidsVisible = fraBids->isVisible();
    }
    fraBids->hide();
    fraBids->raise();

    // 7 - 8. The opening lead and the empty tricks.
    std::array<Colour, 4> colours = HandFrameColours();
    EnterPlay(m, colours);
    SetHandFrameColours(colours);
    cmdClaim->setText(ClaimCaption(m));
    if (!m.CardsFaces) RedrawCards();
    for (int i = 0; i < 13; ++i) {
        picCardBackH[i]->hide();
        picCardBackV[i]->hide();
    }
    for (int side = 0; side < 2; ++side) lblTricks[side]->setText(TricksCaption(m, side));
    for (int seat = 0; seat < 4; ++seat) picPlayedSymbols[seat]->hide();
    fraTricks->show();
    fraTricks->raise();
    lblScore->hide();

    // 9. Captions.
    for (int seat = 0; seat < 4; ++seat) fraHands[seat]->SetCaption(PlayFrameCaption(m, seat));

    // 10. Buttons and panels.
    UpdateCommands();
    fraStats->hide();
    fraMakeable->hide();
}

void frmMain::picCards_Click(int Index) {
    if (m.PlayMode)
        PlayCard(Index);
    else
        MoveCard(Index);
}

void frmMain::SetHandOnLead(int Offset) {
    std::array<Colour, 4> colours = HandFrameColours();
    brinvale::SetHandOnLead(m, colours, Offset);
    SetHandFrameColours(colours);
    cmdClaim->setText(ClaimCaption(m));
    if (!m.CardsFaces) RedrawCards();
}

void frmMain::PlayCard(int Index) {
    if (Index < 0 || Index > 51) return;
    // The frame is noted before a waiting trick is cleared: a click on a card of that trick only
    // clears it.
    const int frame = m.Cards[Index].Frame;
    if (TrickWaitsToClear(m)) QuitTrick();

    std::array<Colour, 4> colours = HandFrameColours();
    const CardPlayed r = AcceptCard(m, colours, Index, frame);
    switch (r.outcome) {
    case CardOutcome::Ignored:
        return;
    case CardOutcome::WrongSeat:
        services.prompter.Beep();
        return;
    case CardOutcome::Revoke:
        services.prompter.Beep();
        return;
    case CardOutcome::Accepted:
        break;
    }
    SetHandFrameColours(colours);
    cmdClaim->setText(ClaimCaption(m));
    if (r.trickComplete) {
        for (int side = 0; side < 2; ++side) lblTricks[side]->setText(TricksCaption(m, side));
        timQuit->start(TrickClearMs);
        if (r.lastTrick) ShowScore();
    }
    UpdateCommands();  // Undo, and Bidding again with the thirteenth trick
    SyncCard(Index);
    picCards[Index]->raise();
    if (!m.CardsFaces) {
        ShowPlayedSymbol(r.seat, Index);
        RedrawCards();
    }
    Display(true);
}

void frmMain::timQuit_Timer() { QuitTrick(); }

void frmMain::QuitTrick() {
    timQuit->stop();
    const std::array<int, 4> inTrick = m.CardInTrick;
    const TrickCleared r = ClearTrick(m);
    for (int seat = 0; seat < 4; ++seat) {
        if (inTrick[seat] == -1) continue;
        picPlayedSymbols[seat]->hide();
        SyncCard(inTrick[seat]);
    }
    PictureBox* marker =
        r.markerSide == 1 ? picCardBackH[r.markerIndex] : picCardBackV[r.markerIndex];
    marker->show();
    marker->raise();
    if (!r.endOfPlay) return;

    // The end of play: every card is back in the hand it was dealt to, so the whole deal shows.
    Display(false);
    m.NextToPlay = PlayOver;
    UpdateCommands();
}

void frmMain::cmdClaim_Click() {
    const int claimer = m.NextToPlay;
    if (claimer < 0 || claimer > 3) return;  // the play is over
    if (TrickWaitsToClear(m)) QuitTrick();
    const std::array<int, 4> inTrick = m.CardInTrick;
    const ClaimMade claim = Claim(m, claimer);
    for (int seat = 0; seat < 4; ++seat) {
        if (inTrick[seat] == -1) continue;
        picPlayedSymbols[seat]->hide();
        SyncCard(inTrick[seat]);
    }
    for (int side = 0; side < 2; ++side) lblTricks[side]->setText(TricksCaption(m, side));
    for (int i = claim.firstMarker; i < 13; ++i) {
        PictureBox* marker = claim.side == 1 ? picCardBackH[i] : picCardBackV[i];
        marker->show();
        marker->raise();
    }
    Display(false);
    ShowScore();
    m.NextToPlay = PlayOver;
    UpdateCommands();
}

void frmMain::ShowScore() {
    lblScore->setText(ScoreLine(m));
    lblScore->show();
    lblScore->raise();
}

void frmMain::cmdUndo_Click() {
    timQuit->stop();
    if (m.nCardsPlayed < 1) {
        UpdateCommands();
        return;
    }
    const bool thirteenDone = m.TricksDone == 13;
    std::array<Colour, 4> colours = HandFrameColours();
    const CardTakenBack back = TakeBackCard(m, colours);
    cmdClaim->setText(ClaimCaption(m));

    picPlayedSymbols[back.frame]->hide();
    SyncCard(back.card);
    // The rest of the trick, back in the centre also when the timer had cleared it.
    for (int seat = 0; seat < 4; ++seat) {
        const int card = m.CardInTrick[seat];
        if (card == -1) continue;
        SyncCard(card);
        if (!m.CardsFaces) ShowPlayedSymbol(seat, card);
    }
    SetHandFrameColours(colours);
    if (!m.CardsFaces) RedrawCards();
    for (int side = 0; side < 2; ++side) lblTricks[side]->setText(TricksCaption(m, side));
    // Overlapping pictures in the hands stack again in card order.
    for (int card = 0; card < 52; ++card) BringCardToFront(card);
    for (int i = back.firstHiddenMarker; i < 13; ++i) {
        picCardBackH[i]->hide();
        picCardBackV[i]->hide();
    }
    // Taking back the 52nd card before its trick was cleared: the result is no longer final
    // (Bidding goes with it).
    if (thirteenDone && m.TricksDone < 13) lblScore->hide();
    UpdateCommands();
    Display(true);
}

}  // namespace brinvale
