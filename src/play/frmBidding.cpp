/*
 * Runs the bidding box, a dialog whose buttons pass each click to auction_ and then show afresh
 * which calls are open. The auction decides what is allowed; ShowState only copies its button
 * flags to the widgets. The dialog hands itself to the auction when it is built, and it also holds
 * the code that draws calls and the seat to call on the main window. The constructor makes the
 * widgets, while Form_Load places them, sizes the dialog and opens the auction, so Form_Load has
 * to run before the box is used.
 */
#include "play/frmBidding.h"

#include "play/Contract.h"
#include "shell/Errors.h"
#include "shell/QtTableWidgets.h"
#include "shell/frmMain.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace brinvale {

namespace {

// The title bar and borders around the inner area: the layout's sizes are outer sizes.
constexpr Twips FrameWidthTw = 120;
constexpr Twips FrameHeightTw = 420;

constexpr Twips BidWidth = 495, BidHeight = 300;
constexpr Twips CallWidth = 825;
constexpr Twips EndWidth = 735;
constexpr Colour Cyan = 0xFFFF00;

QPushButton* MakeButton(QWidget* parent, const QString& caption, Twips width, Twips height,
                        Colour back, bool coloured) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);  // Enter clicks nothing in the bidding box
    b->setDefault(false);
    ResizeTwips(b, width, height);
    if (coloured) {
        const QColor c = QtColour(back);
        // A style sheet with background and border replaces the native button look, so the greyed
        // text of a disabled button has to be spelled out too.
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid "
                                        "#808080; } QPushButton:disabled { color: #909090; }")
                             .arg(c.name()));
    }
    return b;
}

}  // namespace

frmBidding::frmBidding(frmMain& main)
    : QDialog(&main), main_(main), m_(main.m), auction_(main.m, main.services.prompter, this) {
    setObjectName("frmBidding");
    setWindowTitle("Bidding");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFont(QtFont("Arial", 8));

    // The loop counter is the bid index that BidText takes: button 12 is level 12 / 5 + 1 = 3,
    // strain 2, so "3H". The click handler captures it by value, as the loop is long over when a
    // click comes.
    for (int i = 0; i < 35; ++i) {
        cmdBid[size_t(i)] = MakeButton(this, BidText(i), BidWidth, BidHeight, 0, false);
        cmdBid[size_t(i)]->setObjectName(QStringLiteral("cmdBid%1").arg(i));
        connect(cmdBid[size_t(i)], &QPushButton::clicked, this,
                [this, i] { Guarded([&] { cmdBid_Click(i); }); });
    }
    cmdPass = MakeButton(this, "Pass", CallWidth, BidHeight, 0x00C000, true);
    cmdDbl = MakeButton(this, "Double", CallWidth, BidHeight, 0x8080FF, true);
    cmdRdb = MakeButton(this, "Redouble", CallWidth, BidHeight, 0xFFC0C0, true);
    cmdAllPass = MakeButton(this, "All Pass", CallWidth, BidHeight, 0x00C000, true);
    cmdUndo = MakeButton(this, "Undo", CallWidth, BidHeight, 0x00FFFF, true);
    cmdClear = MakeButton(this, "Clear all", CallWidth, BidHeight, 0x00FFFF, true);
    cmdOK = MakeButton(this, "Done", EndWidth, BidHeight, 0, false);
    cmdCancel = MakeButton(this, "Cancel", EndWidth, BidHeight, 0, false);
    const std::pair<QPushButton*, const char*> names[] = {
        {cmdPass, "cmdPass"}, {cmdDbl, "cmdDbl"},     {cmdRdb, "cmdRdb"},
        {cmdAllPass, "cmdAllPass"}, {cmdUndo, "cmdUndo"}, {cmdClear, "cmdClear"},
        {cmdOK, "cmdOK"},     {cmdCancel, "cmdCancel"}};
    for (const auto& [b, name] : names) b->setObjectName(name);

    lblModifyBidding = new QLabel("Click Undo or Clear all to modify the bidding.", this);
    lblModifyBidding->setObjectName("lblModifyBidding");
    lblModifyBidding->setWordWrap(true);
    lblModifyBidding->setFont(QtFont("MS Sans Serif", 8.25, true));
    lblModifyBidding->setStyleSheet("color: #ff0000;");
    ResizeTwips(lblModifyBidding, 2175, 495);
    lblModifyBidding->hide();

    // The slot keeps its own copy of the handler pointer, because this helper is gone once the
    // constructor returns.
    auto on = [this](QPushButton* b, void (frmBidding::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    on(cmdPass, &frmBidding::cmdPass_Click);
    on(cmdDbl, &frmBidding::cmdDbl_Click);
    on(cmdRdb, &frmBidding::cmdRdb_Click);
    on(cmdAllPass, &frmBidding::cmdAllPass_Click);
    on(cmdUndo, &frmBidding::cmdUndo_Click);
    on(cmdClear, &frmBidding::cmdClear_Click);
    on(cmdOK, &frmBidding::cmdOK_Click);
    on(cmdCancel, &frmBidding::cmdCancel_Click);
    ShowState();
}

frmBidding::~frmBidding() = default;

// Runs one step under the application's error service, with this form's name. Qt does not support
// exceptions passing through its event loop, so the button slots and letter keys enter here
// instead of calling their handlers directly.
bool frmBidding::Guarded(const std::function<void()>& step) {
    return main_.services.errors.guarded("frmBidding", step);
}

Twips frmBidding::OuterWidth() const { return outerWidth_; }
Twips frmBidding::OuterHeight() const { return outerHeight_; }

// Takes the outer height and fixes the inner area, which is smaller by the frame. It uses
// outerWidth_ as well, so that must be set first.
void frmBidding::SetOuterHeight(Twips height) {
    outerHeight_ = height;
    setFixedSize(Px(outerWidth_ - FrameWidthTw), Px(outerHeight_ - FrameHeightTw));
}

void frmBidding::Form_Load() {
    // 1, 2. The auction's opening state; the dealer's frame shows who calls first.
    // (Auction::Open below resets the state again and shows the seat to call.)

    // 4. Layout: level 1 is the bottom row of bids, clubs to no trumps from left to right.
    const Twips H = BidHeight;
    // Seven rows of bids with level 7 at the top put level 1 six button heights down.
    MoveTwips(cmdBid[0], 0, 6 * H);
    for (int i = 1; i < 35; ++i) {
        QPushButton* prev = cmdBid[size_t(i - 1)];
        // Each button is placed from the one before it, so the loop must run upwards. Every fifth
        // index starts a new row: button 5 (2C) goes above button 0 (1C), back at the left edge.
        if (i % 5 > 0)
            MoveTwips(cmdBid[size_t(i)], LeftTw(prev) + WidthTw(prev), TopTw(prev));
        else
            MoveTwips(cmdBid[size_t(i)], LeftTw(cmdBid[0]), TopTw(prev) - H);
        cmdBid[size_t(i)]->show();
    }
    MoveTwips(cmdPass, 0, TopTw(cmdBid[0]) + H);
    MoveTwips(cmdDbl, LeftTw(cmdPass) + WidthTw(cmdPass), TopTw(cmdPass));
    MoveTwips(cmdRdb, LeftTw(cmdDbl) + WidthTw(cmdDbl), TopTw(cmdPass));
    MoveTwips(cmdAllPass, 0, TopTw(cmdPass) + H);
    MoveTwips(cmdUndo, LeftTw(cmdDbl), TopTw(cmdAllPass));
    MoveTwips(cmdClear, LeftTw(cmdRdb), TopTw(cmdAllPass));
    MoveTwips(cmdOK, LeftTw(cmdAllPass) + WidthTw(cmdOK) / 2, TopTw(cmdAllPass) + H);
    MoveTwips(cmdCancel, LeftTw(cmdOK) + WidthTw(cmdOK), TopTw(cmdOK));
    // The 300 here and the 600 in the height include the frame's 120 and 420, which leaves the
    // same margin of 180 twips at the right and at the bottom.
    outerWidth_ = Twips(LeftTw(cmdBid[4]) + WidthTw(cmdBid[4]) + 300);
    SetOuterHeight(Twips(TopTw(cmdOK) + HeightTw(cmdOK) + 600));
    // Kept before the hint below can make the dialog taller; HideModifyBidding goes back to this
    // height.
    SavedHeight = outerHeight_;
    MoveTwips(lblModifyBidding, 0, TopTw(cmdCancel) + HeightTw(cmdCancel));
    lblModifyBidding->raise();

    // 5. To the left of the bidding panel, over the table.
    const QPoint mainTopLeft = main_.frameGeometry().topLeft();
    const QPoint bids = main_.fraBids->mapTo(&main_, QPoint(0, 0));
    move(mainTopLeft.x() + bids.x() - Px(outerWidth_ - FrameWidthTw),
         mainTopLeft.y() + bids.y() + Px(700));

    // 6, 7. The backup for Cancel and the replay of a stored auction.
    if (m_.nBids > 0) {
        // A board that already has calls opens with the hint and the extra height it needs. The
        // count is looked at before the auction is opened, as opening resets the auction's state.
        lblModifyBidding->show();
        SetOuterHeight(Twips(TopTw(lblModifyBidding) + HeightTw(lblModifyBidding) + 600));
    }
    auction_.Open();
    // The grid shows what was replayed: a replay that stopped early leaves no later call there.
    main_.FillBidGrid();
    ShowState();
}

// Has to follow each change of the auction, or the buttons would offer calls that are no longer
// allowed. Cancel alone does not depend on the auction and stays open.
void frmBidding::ShowState() {
    const AuctionButtons& b = auction_.Buttons();
    for (int i = 0; i < 35; ++i) cmdBid[size_t(i)]->setEnabled(b.BidOpen(i));
    cmdPass->setEnabled(b.Pass);
    cmdDbl->setEnabled(b.Dbl);
    cmdRdb->setEnabled(b.Rdbl);
    cmdAllPass->setEnabled(b.AllPass);
    cmdUndo->setEnabled(b.Undo);
    cmdClear->setEnabled(b.Clear);
    cmdOK->setEnabled(b.Done);
    cmdCancel->setEnabled(true);
}

void frmBidding::HideModifyBidding() {
    // isHidden tells whether the label itself was hidden; isVisible would also be false while the
    // dialog is not yet on screen, and the height would then not be restored.
    if (!lblModifyBidding->isHidden()) {
        lblModifyBidding->hide();
        SetOuterHeight(SavedHeight);
    }
}

// ---------------------------------------------------------------- what the main window shows

void frmBidding::ShowCall(int row, int col, const QString& call) {
    QTableWidget* grid = main_.flexBids;
    // The grid only grows here, and it scrolls only when a row is added, so a call within an
    // existing row leaves the view where it is.
    if (grid->rowCount() < row + 1) {
        grid->setRowCount(row + 1);
        main_.ScrollGridToEnd(grid);
    }
    main_.InsertBids(row, col, call);
}

void frmBidding::RemoveCall(int row, int col) {
    QTableWidget* grid = main_.flexBids;
    // Clears text and picture of the cell but keeps its item. The rows below are then cut off:
    // with 4 rows, removing a call in row 2 leaves 3, row 2 included. A row past the end changes
    // nothing.
    if (row < grid->rowCount()) {
        grid->setCurrentCell(row, col);
        if (QTableWidgetItem* item = grid->item(row, col)) {
            item->setText(QString());
            item->setData(Qt::DecorationRole, QVariant());
        }
    }
    if (grid->rowCount() >= row + 1) grid->setRowCount(row + 1);
}

void frmBidding::ShowSeatToCall(int seat) {
    // The other three seats go back to the normal colour in the same pass, so at most one is
    // marked; a seat outside 0 to 3 leaves none marked.
    for (int s = 0; s < 4; ++s)
        main_.fraHands[size_t(s)]->SetBackColour(QtColour(s == seat ? Cyan : m_.NormalBackColor));
    if (!m_.CardsFaces) main_.RedrawCards();
}

// ---------------------------------------------------------------- handlers

void frmBidding::cmdBid_Click(int Index) {
    // The auction comes first and ShowState second, as the open buttons depend on the call just
    // made. The other call buttons keep the same order.
    auction_.Bid(Index);
    ShowState();
}

void frmBidding::cmdPass_Click() {
    auction_.Pass();
    ShowState();
}

void frmBidding::cmdDbl_Click() {
    auction_.CallDbl();
    ShowState();
}

void frmBidding::cmdRdb_Click() {
    auction_.CallRdb();
    ShowState();
}

void frmBidding::cmdAllPass_Click() {
    auction_.AllPass();
    ShowState();
}

void frmBidding::cmdUndo_Click() {
    // Undo and Clear all are what the hint asks for, so either one takes it away and shrinks the
    // dialog.
    HideModifyBidding();
    auction_.UnCall();
    ShowState();
}

void frmBidding::cmdClear_Click() {
    HideModifyBidding();
    auction_.ClearAll();
    ShowState();
}

void frmBidding::cmdOK_Click() {
    // The dialog closes only after the auction has finished: if Done throws, accept is not reached
    // and the box stays open.
    auction_.Done();
    accept();
}

void frmBidding::cmdCancel_Click() {
    // Any answer but OK leaves both the auction and the dialog as they were.
    if (main_.services.prompter.Message("Any bidding changes will be lost", Buttons::OKCancel) !=
        Answer::OK)
        return;
    auction_.Cancel();
    // The base class is named on purpose: a plain reject() would reach the override below, which
    // calls this handler again and would repeat the question.
    QDialog::reject();
}

void frmBidding::reject() {
    // Leaving by the title bar must not keep a half-made auction: it is Cancel, question included.
    Guarded([&] { cmdCancel_Click(); });
}

// Esc and Enter are settled before QDialog sees them. Its own handling would turn Esc into
// reject(), and so into the Cancel question.
void frmBidding::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Escape:
            // Done is the cancel button: Esc clicks it while it is open, else does nothing.
            if (cmdOK->isEnabled()) cmdOK->click();
            e->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            e->accept();  // no default button
            return;
        default: break;
    }
    const int key = e->key();
    // Qt's codes for these keys equal the upper-case ASCII letters whether Shift is held or not,
    // which is why Form_KeyDown can compare with 78 for N. Letters that name no seat are swallowed
    // as well.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const int shift = (e->modifiers() & Qt::ShiftModifier) ? 1 : 0;
        Guarded([&] { Form_KeyDown(key, shift); });
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmBidding::Form_KeyDown(int KeyCode, int /*Shift*/) {
    int seat = -1;
    switch (KeyCode) {
        case 78: seat = North; break;  // N
        case 69: seat = East; break;   // E
        case 83: seat = South; break;  // S
        case 87: seat = West; break;   // W
        default: return;
    }
    main_.cmdHide_Click(seat);  // as the hand's own hide/show button does
}

}  // namespace brinvale
