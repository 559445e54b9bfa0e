/*
 * Computes the sizes of the makeable and bidding panels in either state and the grid cells of the
 * auction. The functions share no state; the caller applies what they return.
 */
#include "table/SidePanels.h"

namespace brinvale {

QString ToggledCaption(const QString& caption) {
    return caption == QStringLiteral("^") ? QStringLiteral("v") : QStringLiteral("^");
}

MakeableSizes MakeableResizeValues(bool large, bool makeableContract, double listLeft) {
    MakeableSizes s;
    s.FontName = large ? QStringLiteral("Arial") : QStringLiteral("MS Sans Serif");
    s.FontSize = large ? 24 : 8;
    s.DeclarerColumn = large ? 600 : 250;
    if (makeableContract)
        s.StrainColumn = large ? 700 : 300;
    else
        s.StrainColumn = large ? 850 : 360;
    // Small with contracts: 250 + 5 * 300 + 50 = 1800; a listLeft of 100 then makes the panel 2000
    // wide and puts the toggle at 1575.
    s.ListWidth = s.DeclarerColumn + 5 * s.StrainColumn + 50;
    s.PanelWidth = 2 * listLeft + s.ListWidth;
    s.Caption = QStringLiteral("Makeable ") +
                (makeableContract ? QStringLiteral("contracts") : QStringLiteral("tricks"));
    s.ListHeight = large ? 3000 : 1250;
    s.PanelHeight = large ? 3500 : 2535;
    s.ToggleLeft = s.PanelWidth - ToggleWidth - ToggleRightInset;
    return s;
}

BiddingSizes BiddingResizeValues(bool large) {
    BiddingSizes s;
    if (large) s.FontName = QStringLiteral("Arial");
    s.FontSize = large ? 16 : 10;
    s.ColumnWidth = large ? 600 * 1.6 : 600;
    s.GridWidth = large ? 2775 * 1.6 : 2775;
    s.PanelWidth = s.GridWidth + 350;
    s.ToggleLeft = s.PanelWidth - ToggleWidth - ToggleRightInset;
    return s;
}

std::vector<BidCell> AuctionCells(int dealer, int nBids) {
    std::vector<BidCell> cells;
    // One column on from the dealer's seat number: dealer 3 gives column 0. Adding 4 keeps a
    // negative number in range.
    int p = ((dealer + 1) % 4 + 4) % 4;
    for (int i = 1; i <= nBids; ++i) {
        // Position 100 is row 26, column 0, the last cell given.
        if (p > LastGridPosition) break;
        cells.push_back({i, p / 4 + 1, p % 4});
        ++p;
    }
    return cells;
}

}  // namespace brinvale
