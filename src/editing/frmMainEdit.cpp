// Edit mode of the main window: card placement by drag and drop or by clicks, the hand-frame
// colours, Clear All / Random fill and their undo, and the swap and rotate procedures.
#include "shell/frmMain.h"

#include "editing/EditModel.h"
#include "editing/SwapRotate.h"
#include "editing/frmSwap.h"
#include "shell/BoardFile.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QPushButton>

namespace brinvale {

namespace {

// Whether the table shows what the board's file holds (an empty table where there is no file or
// none that reads): the same card in every hand and, unless a player's imported auction stands
// in for it, the same calls.
bool TableIsTheFile(const frmMain& w) {
    const ModBrinvale& m = w.m;
    BoardData file;
    if (ReadBoardFile(BoardFilePath(m.LibraryFolder, m.BoardNo), file, false) != BoardRead::Read)
        file = BoardData{};
    const auto frames = CardFrames(file, m.RankName);
    for (int card = 0; card < 52; ++card)
        if (m.Cards[card].Frame != frames[card]) return false;
    if (w.LinLoaded && w.LinPlayerFound) return true;
    if (m.nBids != file.nBids) return false;
    for (int k = 1; k <= m.nBids; ++k)
        if (m.Bids[size_t(k)].compare(file.Bids[size_t(k)], Qt::CaseInsensitive) != 0) return false;
    return true;
}

// The board square (number, dealer, vulnerability) lies over the middle of the centre frame but
// is not its child: a card dropped on it is a card dropped on the centre.
class DropOnCentre : public QObject {
public:
    DropOnCentre(frmMain& w) : QObject(&w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (CardFromMime(e->mimeData()) < 0) return false;
            e->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const int card = CardFromMime(e->mimeData());
            if (card < 0) return false;
            e->acceptProposedAction();
            const QPoint at = w_.fraHands[CentreFrame]->mapFromGlobal(
                static_cast<QWidget*>(watched)->mapToGlobal(e->position().toPoint()));
            w_.Guard([&] { w_.fraHands_DragDrop(CentreFrame, card, Tw(at.x()), Tw(at.y())); });
            return true;
        }
        default:
            return false;
        }
    }

private:
    frmMain& w_;
};

}  // namespace

void frmMain::SetUpEdit() {
    fraTableInfo->setAcceptDrops(true);
    fraTableInfo->installEventFilter(new DropOnCentre(*this));
    connect(cmdClear, &QPushButton::clicked, this, [this] { Guard([&] { cmdClear_Click(); }); });
    connect(cmdRandom, &QPushButton::clicked, this, [this] { Guard([&] { cmdRandom_Click(); }); });
    connect(cmdUndoClear, &QPushButton::clicked, this,
            [this] { Guard([&] { cmdUndoClear_Click(); }); });
    connect(cmdUndoFill, &QPushButton::clicked, this,
            [this] { Guard([&] { cmdUndoFill_Click(); }); });
    connect(cmdSwap, &QPushButton::clicked, this, [this] { Guard([&] { cmdSwap_Click(); }); });
    for (auto* frame : fraHands) {
        connect(frame, &HandFrame::clicked, this,
                [this](int index) { Guard([&] { fraHands_Click(index); }); });
        connect(frame, &HandFrame::cardDropped, this, [this](int index, int card, QPoint pos) {
            Guard([&] { fraHands_DragDrop(index, card, Tw(pos.x()), Tw(pos.y())); });
        });
    }
    for (auto* pic : picCards)
        connect(pic, &CardPicture::cardDropped, this, [this](int target, int card, QPoint pos) {
            Guard([&] { picCards_DragDrop(target, card, Tw(pos.x()), Tw(pos.y())); });
        });
}

// Puts every card picture into the frame the card model names (the layout of Display places
// them inside it).
void frmMain::FollowCardFrames() {
    for (int card = 0; card < 52; ++card)
        if (picCards[card]->parentWidget() != fraHands[m.Cards[card].Frame]) SyncCard(card);
}

void frmMain::MarkChanged() {
    m.Dirty = true;
    UpdateCommands();
}

void frmMain::ColourHands() {
    const auto colours = brinvale::HandFrameColours(m);
    for (int seat = 0; seat < 4; ++seat) fraHands[seat]->SetBackColour(QtColour(colours[seat]));
    if (!m.CardsFaces) RedrawCards();
}

void frmMain::SetCardDragMode(int& Method) {
    for (auto* pic : picCards) pic->SetDragAutomatic(Method == 0);
    m.SelectedHand = 0;
}

void frmMain::fraHands_Click(int Index) {
    const HandClick result = brinvale::ClickHand(m, Index);
    if (result == HandClick::Ignored) return;
    ColourHands();
    if (result != HandClick::Filled) return;
    FollowCardFrames();
    Display(false);
    MarkChanged();
}

void frmMain::MoveCard(int Index) {
    // A draggable card's press and release is a drop on its own hand, not a move.
    if (picCards[Index]->DragAutomatic()) return;
    brinvale::PlaceCard(m, Index, brinvale::ClickTarget(m, Index));
    FollowCardFrames();
    Display(false);
    MarkChanged();
}

void frmMain::fraHands_DragDrop(int Index, int Source, double, double) {
    // Only a card that can be dragged now may land: no drop moves a card in play or in the
    // bidding view, whatever sent it.
    if (m.PlayMode || Source < 0 || Source > 51 || Index < 0 || Index > 4) return;
    if (!picCards[Source]->DragAutomatic()) return;
    const bool moved = brinvale::PlaceCard(m, Source, Index);
    FollowCardFrames();
    Display(false);
    if (moved) MarkChanged();
}

void frmMain::picCards_DragDrop(int Index, int Source, double X, double Y) {
    fraHands_DragDrop(m.Cards[Index].Frame, Source, X, Y);
}

void frmMain::ClearAll() {
    brinvale::ClearDeal(m);
    FollowCardFrames();
    cmdUndoClear->setEnabled(true);
    // With the calls gone the contract line must go too, or an empty or refilled deal would
    // show the old contract.
    GetContract();
    Display(false);
    MarkChanged();
}

void frmMain::cmdClear_Click() { ClearAll(); }

void frmMain::cmdUndoClear_Click() {
    // The contract is derived again from the calls that come back.
    brinvale::UndoClearDeal(m);
    FollowCardFrames();
    cmdUndoClear->setEnabled(false);
    fraMakeable->setVisible(m.MakeableValid == 1 && m.ShowMakeable);
    GetContract();
    Display(false);
    MarkChangedAgainstFile();
}

void frmMain::MarkChangedAgainstFile() {
    // An undo can bring back a deal the file no longer holds (it was saved after the fill) or
    // the very deal it holds: the board is changed exactly when the table differs from it.
    m.Dirty = !TableIsTheFile(*this);
    UpdateCommands();
}

void frmMain::Random(bool ShowThem) {
    switch (brinvale::RandomFill(m, services.random, ShowThem)) {
    case FillResult::NothingToDeal:
        return;
    case FillResult::Mismatch:
        services.prompter.Message(RandomisationErrorText);
        return;
    case FillResult::Dealt:
        if (ShowThem) FollowCardFrames();
        cmdUndoFill->setEnabled(true);
        UpdateCommands();
        return;
    }
}

void frmMain::cmdRandom_Click() {
    Random(true);
    Display(false);
    MarkChanged();
}

void frmMain::cmdUndoFill_Click() {
    brinvale::UndoFillDeal(m);
    FollowCardFrames();
    cmdUndoFill->setEnabled(false);
    Display(false);
    MarkChangedAgainstFile();
}

void frmMain::swap(int Swap1, int Swap2) {
    brinvale::SwapHands(m, Swap1, Swap2);
    fraMakeable->hide();
    FollowCardFrames();
    Display(false);
    MarkChanged();
}

void frmMain::SwapSuit(int Swap1, int Swap2) {
    brinvale::SwapSuits(m, Swap1, Swap2);
    fraMakeable->hide();
    FollowCardFrames();
    Display(false);
    MarkChanged();
}

void frmMain::cmdSwap_Click() {
    // Over the table wherever the window stands: the left of East's hand, the top of South's.
    const QPoint at(fraHands[East]->mapToGlobal(QPoint(0, 0)).x(),
                    fraHands[South]->mapToGlobal(QPoint(0, 0)).y());
    frmSwap dialog(
        this, services.errors, [this](int a, int b) { Guard([&] { swap(a, b); }); },
        [this](int a, int b) { Guard([&] { SwapSuit(a, b); }); }, at);
    dialog.exec();
}

}  // namespace brinvale
