#include "play/Auction.h"

#include "model/ModBrinvale.h"
#include "play/Contract.h"
#include "shell/Prompter.h"

#include <algorithm>

namespace brinvale {

Auction::Auction(ModBrinvale& m, Prompter& prompter, AuctionDisplay* display)
    : m_(m), prompter_(prompter), display_(display) {
    Reset();
}

void Auction::Reset() {
    nCalls_ = 0;
    gridPos_ = GridPosOfCall(m_.Dealer, 1) - 1;
    cur_ = AuctionRow{};
    buttons_ = AuctionButtons{};
    history_.fill(AuctionRow{});
    replayPos_ = -1;
    storedAuction_ = false;
}

AuctionRow Auction::Current() const {
    AuctionRow row = cur_;
    row.BidThreshold = buttons_.BidThreshold;
    row.DblEnabled = buttons_.Dbl;
    row.RdbEnabled = buttons_.Rdbl;
    return row;
}

int Auction::SeatToCall() const { return (m_.Dealer + nCalls_) % 4; }

int Auction::LowestBidOpen() const {
    const int lowest = buttons_.BidThreshold + 1;
    return lowest < OverThreshold ? lowest : -1;
}

int Auction::Open() {
    Reset();
    BidColour();

    savednBids_ = std::clamp(m_.nBids, 0, MaxCalls);
    for (int k = 1; k <= savednBids_; ++k) savedBids_[size_t(k)] = m_.Bids[size_t(k)];
    savedContract_ = savednBids_ > 0 ? m_.Contract : QString();
    if (savednBids_ == 0) return 0;

    storedAuction_ = true;
    m_.nBids = 0;
    int replayed = 0;
    for (int k = 1; k <= savednBids_; ++k) {
        const QString call = savedBids_[size_t(k)];
        if (!ReplayCall(call)) {
            // Replaying it as some other call (or as a button that does not exist) would show an
            // auction that was never stored; stop before it instead.
            prompter_.Message(QStringLiteral("Call %1 of the stored bidding, \"%2\", is not a valid "
                                             "call. The bidding is shown up to the call before it.")
                                  .arg(k)
                                  .arg(call));
            break;
        }
        ++replayed;
    }
    replayPos_ = gridPos_;
    return replayed;
}

bool Auction::ReplayCall(const QString& call) {
    const ParsedCall c = ParseCall(call);
    switch (c.kind) {
        case ParsedCall::Pass: Pass(); return true;
        case ParsedCall::Double: CallDbl(); return true;
        case ParsedCall::Redouble: CallRdb(); return true;
        case ParsedCall::Bid: Bid(c.index()); return true;
        case ParsedCall::Invalid: break;
    }
    return false;
}

bool Auction::CheckLimit() {
    // The grid ends at position 100 and the auction at 100 calls; with West dealing the first
    // call stands at position 0, so the call count is the nearer bound.
    if (gridPos_ >= LastGridPos || nCalls_ >= MaxCalls) {
        prompter_.Message(QStringLiteral("Bid limit has been reached"), Buttons::OK);
        return true;
    }
    return false;
}

void Auction::AddCall(const QString& call) {
    ++nCalls_;
    ++gridPos_;
    m_.nBids = nCalls_;
    m_.Bids[size_t(m_.nBids)] = call;
    if (display_) display_->ShowCall(GridRow(gridPos_), GridCol(gridPos_), call);
}

void Auction::Remember() {
    history_[size_t(nCalls_)] = Current();
    buttons_.Undo = buttons_.Clear = true;
    BidColour();
}

void Auction::BidColour() {
    if (display_) display_->ShowSeatToCall(SeatToCall());
}

bool Auction::Bid(int index) {
    if (index < 0 || index >= OverThreshold) return false;
    const int strain = index % 5;
    const int level = index / 5 + 1;
    const int bidder = SeatToCall();
    m_.Contract = BidText(index);  // the bid being made
    if (CheckLimit()) return false;

    cur_.LastStrain = strain;
    cur_.LastLevel = level;
    cur_.LastBidder = bidder;
    int& first = cur_.FirstBidder[size_t(bidder % 2)][size_t(strain)];
    if (first == -1) first = bidder;
    EnableBids(index);
    AddCall(BidText(index));
    cur_.BidSide = nCalls_ % 2 + 1;
    buttons_.Dbl = true;
    buttons_.Rdbl = false;
    buttons_.Done = false;
    cur_.Doubled = cur_.Redoubled = false;
    cur_.nPasses = 0;
    Remember();
    return true;
}

bool Auction::Pass() {
    if (CheckLimit()) return false;
    AddCall(QStringLiteral("Pass"));
    // The tag of the side that has just passed: the next caller is its opponent.
    const int t = nCalls_ % 2 + 1;
    buttons_.Dbl = t == cur_.BidSide && !cur_.Doubled;
    buttons_.Rdbl = t != cur_.BidSide && cur_.Doubled && !cur_.Redoubled;
    ++cur_.nPasses;
    if (IsOver()) {
        EnableBids(OverThreshold);
        buttons_.Dbl = buttons_.Rdbl = buttons_.Pass = buttons_.AllPass = false;
        buttons_.Done = true;
    }
    Remember();
    return true;
}

bool Auction::CallDbl() {
    if (CheckLimit()) return false;
    AddCall(QStringLiteral("Dbl"));
    // A stored auction may double after a redouble; the last of the two counts, as at a load.
    cur_.Doubled = true;
    cur_.Redoubled = false;
    cur_.nPasses = 0;
    buttons_.Dbl = false;
    buttons_.Rdbl = true;  // the next caller belongs to the doubled side
    buttons_.Done = false;
    Remember();
    return true;
}

bool Auction::CallRdb() {
    if (CheckLimit()) return false;
    AddCall(QStringLiteral("Rdbl"));
    cur_.Redoubled = true;  // Doubled stays set: Double stays closed after the redouble
    cur_.nPasses = 0;
    buttons_.Dbl = buttons_.Rdbl = buttons_.Done = false;
    Remember();
    return true;
}

void Auction::AllPass() {
    // Both tests run after every pass, so a pass that reaches the limit shows the message even
    // when it also ended the auction.
    for (;;) {
        Pass();
        const bool passClosed = !buttons_.Pass;
        const bool atLimit = CheckLimit();
        if (passClosed || atLimit) break;
    }
}

void Auction::UnCall() {
    if (nCalls_ <= 0) return;
    m_.nBids = std::max(0, m_.nBids - 1);
    if (display_) display_->RemoveCall(GridRow(gridPos_), GridCol(gridPos_));
    --nCalls_;
    --gridPos_;

    // The row keeps its own copy of FirstBidder, so a first bidder set by the removed bid is
    // forgotten with it.
    const AuctionRow& row = history_[size_t(nCalls_)];
    cur_ = row;
    buttons_.Dbl = row.DblEnabled;
    buttons_.Rdbl = row.RdbEnabled;
    EnableBids(row.BidThreshold);
    buttons_.Pass = buttons_.AllPass = true;
    buttons_.Done = false;
    if (nCalls_ == 0) {
        buttons_.Undo = buttons_.Clear = false;
        buttons_.Done = storedAuction_;
        cur_.LastStrain = -1;
    }
    BidColour();
}

void Auction::ClearAll() {
    while (buttons_.Undo && nCalls_ > 0) UnCall();
    m_.nBids = 0;
    cur_.LastStrain = -1;
    buttons_.Done = true;
}

void Auction::Done() {
    m_.DialogCancelled = false;
    m_.Dirty = true;
    if (m_.nBids == 4 && m_.Bids[1] == QLatin1String("Pass")) {
        m_.Contract = QStringLiteral("All Pass");
        return;
    }
    if (cur_.LastStrain != -1) {
        m_.ContractLevel = cur_.LastLevel;
        m_.Contract = QString::number(cur_.LastLevel) +
                      QLatin1String(BidStrainName[size_t(cur_.LastStrain)]);
        m_.Declarer = cur_.FirstBidder[size_t(cur_.LastBidder % 2)][size_t(cur_.LastStrain)];
        m_.Trumps = cur_.LastStrain < 4 ? 3 - cur_.LastStrain : 4;
        if (cur_.Redoubled)
            m_.Contract += QLatin1String("xx");
        else if (cur_.Doubled)
            m_.Contract += QLatin1String("x");
        return;
    }
    m_.Contract.clear();
}

void Auction::Cancel() {
    m_.nBids = savednBids_;
    for (int k = 1; k <= savednBids_; ++k) m_.Bids[size_t(k)] = savedBids_[size_t(k)];
    m_.Contract = savedContract_;
    m_.DialogCancelled = true;
}

}  // namespace brinvale
