#pragma once
// The auction inside the bidding box: which calls are open to the seat whose turn it is, what
// each call changes, when the auction is over, the call limit, taking calls back, and the backup
// of a stored auction for Cancel. No widgets: the bidding box shows this state and the main
// window's grid and hand frames follow it through AuctionDisplay.

#include <QString>

#include <array>

namespace brinvale {

struct ModBrinvale;
class Prompter;

// What the auction changes on the main window while the bidding box is open.
class AuctionDisplay {
public:
    virtual ~AuctionDisplay() = default;
    // A call was appended in cell (row, col) of the bidding grid: the grid holds at least row + 1
    // rows (scrolled to its end when it had to grow) and the cell shows the call.
    virtual void ShowCall(int row, int col, const QString& call) = 0;
    // The call in cell (row, col) was taken back: the cell is emptied (text and picture) and a
    // grid of row + 1 rows or more is cut to row + 1 rows.
    virtual void RemoveCall(int row, int col) = 0;
    // The seat whose turn it is (its hand frame turns cyan, the others take their normal colour).
    virtual void ShowSeatToCall(int seat) = 0;
};

// Which of the bidding box's buttons are open.
struct AuctionButtons {
    int BidThreshold = -1;  // bid button i is open exactly when i > BidThreshold (35: none)
    bool Pass = true;
    bool Dbl = false;
    bool Rdbl = false;
    bool AllPass = true;
    bool Undo = false;
    bool Clear = false;
    bool Done = false;
    bool operator==(const AuctionButtons&) const = default;
    bool BidOpen(int index) const { return index > BidThreshold; }
};

// The state after one call: one row of the take-back history.
struct AuctionRow {
    int BidThreshold = -1;
    bool Doubled = false;
    bool Redoubled = false;
    int nPasses = 0;
    bool DblEnabled = false;
    bool RdbEnabled = false;
    int BidSide = 0;  // (nCalls mod 2) + 1 counted with the last bid; 0 before any bid
    int LastLevel = 0;
    int LastStrain = -1;  // -1 when no bid stands
    int LastBidder = 0;
    // Seat that first bid each strain for each side, over the calls that stand; -1 none.
    std::array<std::array<int, 5>, 2> FirstBidder{{{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}}};
    bool operator==(const AuctionRow&) const = default;
};

class Auction {
public:
    static constexpr int MaxCalls = 100;    // Bids(1..100)
    static constexpr int LastGridPos = 100;  // grid positions 0..100
    static constexpr int OverThreshold = 35;

    Auction(ModBrinvale& m, Prompter& prompter, AuctionDisplay* display = nullptr);

    // The opening: fresh state, the dealer's frame shown, the backup for Cancel, and the replay
    // of a stored auction (m.nBids > 0) call by call. A stored text that is not a call stops the
    // replay before it, with a message. Returns the number of stored calls that were replayed.
    int Open();
    bool OpenedWithStoredAuction() const { return storedAuction_; }

    // The calls, as the buttons make them. Each returns false when the call was refused at the
    // call limit (after the limit message); nothing else is refused: the buttons keep the rules.
    bool Bid(int index);  // 0 (1C) .. 34 (7NT)
    bool Pass();
    bool CallDbl();
    bool CallRdb();
    void AllPass();  // passes until the auction is over or the limit is reached
    void UnCall();   // takes back the last call (no-op when none)
    void ClearAll(); // takes back every call; Done opens
    // True, after the limit message, when no further call may be stored.
    bool CheckLimit();

    // Done: the contract into m (Contract, Declarer, Trumps, ContractLevel), Dirty set.
    void Done();
    // Cancel (after the user confirmed): the stored auction and contract are put back.
    void Cancel();

    // The state.
    int nCalls() const { return nCalls_; }
    int GridPos() const { return gridPos_; }
    int ReplayPos() const { return replayPos_; }
    int SeatToCall() const;
    // Four passes, or three passes after the last bid, double or redouble.
    bool IsOver() const { return cur_.nPasses >= 4 || (cur_.nPasses >= 3 && cur_.BidSide > 0); }
    int LowestBidOpen() const;  // bid index, -1 when no bid is open
    const AuctionButtons& Buttons() const { return buttons_; }
    AuctionRow Current() const;  // the state as Remember would store it now

    // Grid cell of the call at grid position p: row p div 4 + 1, column p mod 4.
    static int GridRow(int p) { return p / 4 + 1; }
    static int GridCol(int p) { return p % 4; }
    // Grid position of call k (1-based) of an auction dealt by `dealer`.
    static int GridPosOfCall(int dealer, int k) { return (dealer + 1) % 4 + k - 1; }

private:
    void Reset();
    void AddCall(const QString& call);
    void Remember();
    void BidColour();
    void EnableBids(int n) { buttons_.BidThreshold = n; }
    bool ReplayCall(const QString& call);

    ModBrinvale& m_;
    Prompter& prompter_;
    AuctionDisplay* display_;

    int nCalls_ = 0;
    int gridPos_ = -1;
    AuctionRow cur_;  // its threshold and Dbl/Rdbl flags live in buttons_
    AuctionButtons buttons_;
    std::array<AuctionRow, MaxCalls + 1> history_{};

    int replayPos_ = -1;
    bool storedAuction_ = false;
    QString savedContract_;
    int savednBids_ = 0;
    std::array<QString, MaxCalls + 1> savedBids_;
};

}  // namespace brinvale
