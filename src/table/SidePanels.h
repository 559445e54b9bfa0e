#pragma once
// Sizes of the three movable side panels in their two states, the toggles' captions and where
// each call of the auction goes in the bidding grid. The window applies these (frmMainPanels.cpp).

#include <QString>

#include <optional>
#include <vector>

namespace brinvale {

// "^" becomes "v"; any other caption (the bidding command's "V" among them) becomes "^".
QString ToggledCaption(const QString& caption);
// The resize routines use the large sizes only for exactly "v".
inline bool PanelIsLarge(const QString& caption) { return caption == QStringLiteral("v"); }

// The face-down marker of a trick won, standing (its lying twin is turned a quarter). Trick n's
// markers stand one step right of trick n - 1's; a step wider than a lying marker keeps all
// thirteen of a row apart inside the tricks panel.
constexpr double TrickMarkerWidth = 165;
constexpr double TrickMarkerHeight = 255;
constexpr double TrickMarkerLeft = 1100;
constexpr double TrickMarkerStep = 270;

constexpr double ToggleWidth = 375;
constexpr double ToggleHeight = 240;
constexpr double ToggleRightInset = 50;

struct MakeableSizes {
    QString FontName;
    double FontSize = 0;
    double DeclarerColumn = 0;
    double StrainColumn = 0;
    double ListWidth = 0;
    double ListHeight = 0;
    double PanelWidth = 0;
    double PanelHeight = 0;
    QString Caption;
    double ToggleLeft = 0;
};
// `listLeft` is the list's left inside its panel: the list has the same margin on both sides.
MakeableSizes MakeableResizeValues(bool large, bool makeableContract, double listLeft);

struct BiddingSizes {
    std::optional<QString> FontName;  // unset: the grid keeps its font's name
    double FontSize = 0;
    double ColumnWidth = 0;
    double GridWidth = 0;
    double PanelWidth = 0;
    double ToggleLeft = 0;
};
BiddingSizes BiddingResizeValues(bool large);

// One call of the auction in the grid (columns 0 West .. 3 South, rows from 1 under the header).
struct BidCell {
    int Call = 0;  // 1-based index into Bids
    int Row = 0;
    int Col = 0;
};
constexpr int LastGridPosition = 100;
// The cells of calls 1..nBids, the dealer's first call in the dealer's column of row 1; calls
// past grid position 100 are left out.
std::vector<BidCell> AuctionCells(int dealer, int nBids);

// The first visible row that brings a grid's last row into view.
inline int ScrollTopRow(int rowCount, bool hasVScrollBar) {
    return hasVScrollBar ? rowCount - 1 : 1;
}

}  // namespace brinvale
