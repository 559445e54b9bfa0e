#include "table/Layout.h"

#include <algorithm>

namespace brinvale {

using namespace LayoutConst;

TrickTable TrickPositions(double W, double H, double w, double h, double s) {
    TrickTable t{};
    t[0] = {s + (W - w - s) / 2, 50};
    t[1] = {W - w - 200, (H - h) / 2};
    t[2] = {t[0][0], H - h - 50};
    t[3] = {100 + s, t[1][1]};
    return t;
}

PointF PlayedSymbolOffsets(bool cardsFaces, double symW, double symH, double cardH, double keptY) {
    if (cardsFaces) return {0, keptY};
    return {symW, (cardH - symH) * 0.5};
}

LayoutResult ComputeLayout(const LayoutInput& in) {
    LayoutResult r;
    auto& north = r.Frames[0];
    auto& east = r.Frames[1];
    auto& south = r.Frames[2];
    auto& west = r.Frames[3];
    auto& centre = r.Frames[4];

    // Rows.
    const double H = std::max(in.InnerHeight, MinHeight);
    const double R = (H - 2 * RowMargin - 2 * RowGap) / 3;
    if (in.Presentation && in.CardsFaces) {
        // The top row keeps the height the edit buttons and the board panel beside North need,
        // so that East and West never reach under them; the middle row takes the rest.
        const double needed =
            std::max(in.CommandsBottom, RowMargin + in.BoardHeight) + ColGap - RowMargin - RowGap;
        const double ns = std::clamp(needed, PresentationNorthSouthHeight * R, R);
        north.Height = south.Height = ns;
        east.Height = west.Height = centre.Height = 3 * R - 2 * ns;
    } else {
        for (auto& f : r.Frames) f.Height = R;
    }
    north.Top = RowMargin;
    east.Top = RowMargin + RowGap + north.Height;
    west.Top = centre.Top = east.Top;
    south.Top = centre.Top + RowGap + centre.Height;
    r.TableInfo.Top = centre.Top + (centre.Height - in.TableInfoHeight) / 2;

    // Columns.
    const double W = std::max(in.InnerWidth, MinWidth);
    const double C = (W - 2 * ColMargin - 2 * ColGap) / 3;
    // The panels beside the middle column. On the left, above West the edit buttons and below it
    // the traveller and the bidding panel (one above the other when they do not fit side by
    // side): the right edge each reaches from the window's left edge. On the right, above East
    // the board panel and below it the statistics with the makeable panel beside them: the width
    // they take from the middle column's right edge on.
    const bool travellerBeside = in.TravellerVisible && in.TravellerNormal;
    const bool bidsBeside = in.BidsVisible && in.BidsNormal;
    const bool makeableBeside = in.MakeableVisible && in.MakeableNormal;
    const double travellerRight =
        in.FlexTravellerLeft + in.TravellerWidth + (in.TravellerHasVScroll ? ScrollBarAllowance : 0);
    const double leftReach = std::max({in.EditRight, travellerBeside ? travellerRight : 0.0,
                                       bidsBeside ? in.BidsWidth : 0.0});
    const double belowEast = (in.StatsVisible ? in.StatsWidth : 0) +
                             (makeableBeside ? (in.StatsVisible ? ColGap : 0) + in.MakeableWidth : 0);
    const double rightNeed = std::max(in.BoardWidth, belowEast);

    // Three equal columns, unless the panels on the right need more room than the
    // right column gives: then the middle column (and West, as far as the panels on its left
    // allow) gives up the difference and East takes it, so no panel runs past the window's edge.
    auto placeColumns = [&] {
        double westWidth = C, middle = C;
        const double lack = rightNeed - (W - 2 * ColMargin - 2 * ColGap - 2 * C);
        if (lack > 0) {
            const double westMin = std::max(0.0, leftReach - ColMargin);
            westWidth = std::max(std::min(C, westMin), C - lack / 2);
            middle = C - (lack - (C - westWidth));
        }
        west.Width = westWidth;
        north.Width = south.Width = centre.Width = middle;
        north.Left = ColMargin + westWidth + ColGap;
        south.Left = centre.Left = north.Left;
        east.Left = centre.Left + middle + ColGap;
        east.Width = W - ColMargin - east.Left;
    };
    west.Left = ColMargin;
    // North and South grow no wider than leaves the edit buttons on their left and the board
    // panel on their right clear of them, never narrower than the normal columns. Where the
    // panels below then find no room beside South, the frames keep the normal places.
    const double roomLeft = W - 2 * ColMargin - 2 * (in.EditRight + ColGap);
    const double roomRight = W - 2 * (in.BoardWidth + ColGap);
    const double P = std::max(C, std::min({C * PresentationWidthFactor, roomLeft, roomRight}));
    const double presentedSouth = (W - 2 * ColMargin - P) / 2;
    const bool roomBesideSouth =
        presentedSouth - ColGap >= std::max(travellerBeside ? travellerRight : 0.0,
                                            bidsBeside ? in.BidsWidth : 0.0) &&
        presentedSouth + P + ColGap + belowEast <= W - ColMargin;
    if (!in.Presentation || !roomBesideSouth) {
        placeColumns();
    } else {
        for (auto& f : r.Frames) f.Width = P;
        north.Left = (W - 2 * ColMargin - P) / 2;
        south.Left = north.Left;
        centre.Left = west.Width + ColMargin;
        east.Left = W - east.Width - ColMargin;
        centre.Width = W - 2 * (P + ColMargin);
    }
    r.TableInfo.Left = centre.Left + (centre.Width - in.TableInfoWidth) / 2;

    // Inside the centre frame.
    r.LinData[0] = {0, 0, centre.Width, in.LinDataHeight};
    r.LinData[2] = {0, centre.Height - in.LinDataHeight, centre.Width, in.LinDataHeight};
    double sideTop = (centre.Height - in.LinDataHeight) / 2;
    // A contract line of several lines pushes the side names below it.
    const double contractBottom = in.ContractTop + in.ContractHeight;
    if (contractBottom > sideTop) sideTop = contractBottom;
    const double sideWidth = r.TableInfo.Left - centre.Left;
    r.LinData[3] = {0, sideTop, sideWidth, in.LinDataHeight};
    r.LinData[1] = {r.TableInfo.Left - centre.Left + in.TableInfoWidth, sideTop, sideWidth,
                    in.LinDataHeight};
    r.LinNamesTop = r.LinData[0].Height;
    // The contract line keeps off the frame's border and ends where the table-information panel
    // begins, so its words wrap where they can be read.
    r.Contract = {ContractInset, r.LinNamesTop + in.LinNamesHeight,
                  std::max(0.0, sideWidth - 2 * ContractInset), in.ContractHeight};

    // Hide buttons in the top right corner of each hand frame.
    for (int seat = 0; seat < 4; ++seat) {
        const auto& f = r.Frames[seat];
        r.Hide[seat] = {f.Left + f.Width - in.HideWidth - HideInset, f.Top + HideInset};
    }

    r.Board = {north.Left + north.Width + ColGap, north.Top};
    r.Stats = {r.Board.Left, south.Top};

    // Traveller: bottom left corner, or raised to the top left corner.
    const auto& level = in.TravellerNormal ? south : north;
    r.Traveller = {0, level.Top, 0, level.Height};
    r.FlexTraveller.Left = in.FlexTravellerLeft;
    r.FlexTraveller.Top = in.FlexTravellerTop;
    r.FlexTraveller.Height = r.Traveller.Height - in.FlexTravellerTop;
    r.FlexTraveller.Width = in.TravellerWidth + (in.TravellerHasVScroll ? ScrollBarAllowance : 0);
    r.Traveller.Width = r.FlexTraveller.Left + r.FlexTraveller.Width;

    // Bidding panel: left of South, or over the middle of the table.
    r.Bids.Width = in.BidsWidth;
    if (in.BidsNormal) {
        r.Bids.Left = south.Left - ColGap - in.BidsWidth;
        r.Bids.Top = south.Top;
        r.Bids.Height = south.Height;
    } else {
        r.Bids.Left = (east.Left + centre.Left - in.BidsWidth) / 2;
        r.Bids.Top = centre.Top;
        r.Bids.Height = centre.Height;
        r.BidsToFront = true;
    }
    // Both beside South and too wide to stand side by side: the traveller takes the upper part
    // of the band and the bidding panel the lower part, so neither covers the other.
    if (in.TravellerVisible && in.BidsVisible && in.TravellerNormal && in.BidsNormal &&
        r.Traveller.Right() + ColGap > r.Bids.Left) {
        // The traveller as high as its rows need, between a third and a half of the band.
        const double band = south.Height - RowGap;
        const double upper = in.TravellerContentHeight > 0
                                 ? std::clamp(in.TravellerContentHeight, band / 3, band / 2)
                                 : band / 2;
        r.Traveller.Height = upper;
        r.FlexTraveller.Height = upper - in.FlexTravellerTop;
        r.Bids.Top = south.Top + upper + RowGap;
        r.Bids.Height = south.Height - upper - RowGap;
    }
    r.FlexBidsHeight = r.Bids.Height - in.FlexBidsTop;

    // Makeable panel: beside the statistics, or over the middle of the table.
    if (in.MakeableNormal) {
        r.Makeable.Left = in.StatsVisible ? r.Stats.Left + ColGap + in.StatsWidth : r.Stats.Left;
        r.Makeable.Top = r.Stats.Top;
    } else {
        double x = (east.Left + centre.Left - in.MakeableWidth) / 2;
        if (x + in.MakeableWidth > east.Left) x = east.Left - in.MakeableWidth;
        r.Makeable.Left = x;
        r.Makeable.Top = (north.Top + north.Height + south.Top - in.MakeableHeight) / 2;
        r.MakeableToFront = true;
    }

    r.Progress = {centre.Left, centre.Top};
    // The tricks panel is shown only while playing, when the edit buttons are not: it takes their
    // place, clear of the bidding and traveller panels that the bottom row holds.
    r.Tricks = {in.EditLeft, in.EditTop};

    // Card rows.
    const double K = in.AnyCaption ? in.CaptionTextHeight : 0;
    r.HandWidth = std::min({north.Width, east.Width, south.Width, west.Width});
    if (in.CardsFaces) {
        r.CardStepX = (r.HandWidth - in.CardWidth - 100) / 12;
        const double S = (east.Height - K - in.CardHeight - 50) / 3;
        for (int suit = 0; suit < 4; ++suit) r.RowTop[suit] = K + suit * S;
    } else {
        const double d = (in.CardPicHeight - in.SymbolPicHeight) * 0.5;
        // A suit symbol taller than the rank boxes stands out above its row: the rows start low
        // enough for the first symbol to stay below the caption.
        const double top = K + std::max(0.0, -d);
        const double S = (north.Height - top) / 4;
        std::array<double, 4> symbolTop{};
        for (int suit = 0; suit < 4; ++suit) {
            r.RowTop[suit] = top + suit * S;
            symbolTop[suit] = r.RowTop[suit] + d;
        }
        r.SymbolTop = symbolTop;
    }

    // Played cards.
    const PointF off = PlayedSymbolOffsets(in.CardsFaces, in.PlayedSymbolWidth,
                                           in.PlayedSymbolHeight, in.CardPicHeight,
                                           in.SymbolOffsetY);
    r.SymbolOffsetX = in.PlayMode ? off.Left : 0;
    r.SymbolOffsetY = in.PlayMode ? off.Top : in.SymbolOffsetY;
    if (in.PlayMode)
        r.TrickPos = TrickPositions(centre.Width, centre.Height, in.CardPicWidth,
                                    in.CardPicHeight, r.SymbolOffsetX);
    return r;
}

}  // namespace brinvale
