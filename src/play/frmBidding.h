#pragma once
// The bidding box: a small modal dialog beside the enlarged bidding grid. It shows the state of
// the auction model (play/Auction.h) as enabled buttons; every call goes at once into the shared
// auction and the main window's grid, and the seat to call is shown on the hand frames.

#include "model/ModBrinvale.h"
#include "play/Auction.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace brinvale {

class frmMain;

class frmBidding : public QDialog, private AuctionDisplay {
    Q_OBJECT
public:
    explicit frmBidding(frmMain& main);
    ~frmBidding() override;

    // The opening: layout, placement beside the bidding panel, the backup for Cancel and the
    // replay of a stored auction. Called once, before the dialog is shown.
    void Form_Load();
    // N, E, S, W hide or show that hand on the main window.
    void Form_KeyDown(int KeyCode, int Shift);

    void cmdBid_Click(int Index);
    void cmdPass_Click();
    void cmdDbl_Click();
    void cmdRdb_Click();
    void cmdAllPass_Click();
    void cmdUndo_Click();
    void cmdClear_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    const Auction& auction() const { return auction_; }

    // Controls.
    std::array<QPushButton*, 35> cmdBid{};
    QPushButton* cmdPass = nullptr;
    QPushButton* cmdDbl = nullptr;
    QPushButton* cmdRdb = nullptr;
    QPushButton* cmdAllPass = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblModifyBidding = nullptr;

    // The design height, before the note about a stored auction made the dialog taller (twips).
    Twips SavedHeight = 0;

    // The outer size in twips (the title bar and borders included, as the layout counts it).
    Twips OuterWidth() const;
    Twips OuterHeight() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Esc never reaches here while Done is open (it clicks Done); the title bar's close button
    // and Esc with Done closed land here and count as Cancel.
    void reject() override;

private:
    void ShowCall(int row, int col, const QString& call) override;
    void RemoveCall(int row, int col) override;
    void ShowSeatToCall(int seat) override;

    bool Guarded(const std::function<void()>& step);
    void ShowState();         // the buttons follow the auction's state
    void HideModifyBidding();
    void SetOuterHeight(Twips height);

    frmMain& main_;
    ModBrinvale& m_;
    Auction auction_;
    Twips outerWidth_ = 0;
    Twips outerHeight_ = 0;
};

}  // namespace brinvale
