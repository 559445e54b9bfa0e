#pragma once
// The main window's layout as a pure function: from the inner size of the window (twips) and the
// current modes and control sizes to the place of every control the layout pass moves. The
// window turns the rectangles into pixels in one place (frmMainLayout.cpp).

#include <QString>

#include <array>
#include <optional>

namespace brinvale {

struct RectF {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
    bool operator==(const RectF&) const = default;
};

struct PointF {
    double Left = 0;
    double Top = 0;
    bool operator==(const PointF&) const = default;
};

// [seat][0 left, 1 top] inside the centre frame.
using TrickTable = std::array<std::array<double, 2>, 4>;

namespace LayoutConst {
constexpr double MinWidth = 15000;
constexpr double MinHeight = 9500;
constexpr double RowMargin = 50;   // above the top row and below the bottom row
constexpr double RowGap = 150;
constexpr double ColMargin = 100;  // left and right, and beside side panels
constexpr double ColGap = 100;
constexpr double PresentationWidthFactor = 1.2;
constexpr double PresentationNorthSouthHeight = 0.75;
constexpr double HideInset = 50;
constexpr double ScrollBarAllowance = 200;
constexpr double SymbolLeft = 50;
constexpr double ContractInset = 60;  // the contract line from the centre frame's left edge
constexpr int TimerMs = 100;
}  // namespace LayoutConst

// A movable panel is in its normal place only while its toggle reads exactly "^".
inline bool PanelIsNormal(const QString& caption) { return caption == QStringLiteral("^"); }

struct LayoutInput {
    double InnerWidth = 0;
    double InnerHeight = 0;

    bool Presentation = false;
    bool CardsFaces = true;
    bool AnyCaption = true;
    bool PlayMode = false;

    // Height of "A" in the hand-frame caption font.
    double CaptionTextHeight = 0;
    // The main window's card size (set with the card drawing).
    double CardWidth = 1065;
    double CardHeight = 1440;
    // The current size of picCards(0), picSuitSymbols(0) and picPlayedSymbols(0).
    double CardPicWidth = 1065;
    double CardPicHeight = 1440;
    double SymbolPicHeight = 0;
    double PlayedSymbolWidth = 0;
    double PlayedSymbolHeight = 0;
    // Kept as it is when the cards are pictures.
    double SymbolOffsetY = 0;

    // Sizes of the window's design that the formulas meet.
    double TableInfoWidth = 2175;
    double TableInfoHeight = 2415;
    double StatsWidth = 3975;
    bool StatsVisible = true;
    double HideWidth = 615;
    double LinDataHeight = 300;
    double LinNamesHeight = 315;

    // The contract line as it stands before this pass (its height follows its text).
    double ContractTop = 0;
    double ContractHeight = 0;

    // The panels of the window's design that the pass does not move: the edit buttons (whose
    // place the tricks panel takes during play), the play commands below them and the board
    // panel's size. Presentation mode leaves them room beside North.
    double EditLeft = 100;
    double EditTop = 50;
    double EditRight = 4900;
    double CommandsBottom = 2550;
    double BoardWidth = 4800;
    double BoardHeight = 3000;

    // The movable panels: their toggles' states and the sizes their own routines gave them.
    bool TravellerVisible = false;
    bool BidsVisible = false;
    bool TravellerNormal = true;
    bool BidsNormal = true;
    bool MakeableNormal = true;
    double TravellerWidth = 4090;
    bool TravellerHasVScroll = false;
    // The height the traveller panel needs for all its rows (0: not known).
    double TravellerContentHeight = 0;
    double FlexTravellerLeft = 60;
    double FlexTravellerTop = 360;
    double BidsWidth = 3125;
    double FlexBidsTop = 240;
    double MakeableWidth = 0;
    double MakeableHeight = 0;
    bool MakeableVisible = false;
};

struct LayoutResult {
    std::array<RectF, 5> Frames;  // fraHands(0..4)
    PointF TableInfo;

    // Inside the centre frame. Heights are the labels' own.
    std::array<RectF, 4> LinData;
    double LinNamesTop = 0;  // its Left and Width stay as designed
    RectF Contract;          // Height is the line's own

    std::array<PointF, 4> Hide;
    PointF Board;
    PointF Stats;

    RectF Traveller;
    RectF FlexTraveller;
    RectF Bids;
    double FlexBidsHeight = 0;
    bool BidsToFront = false;
    PointF Makeable;
    bool MakeableToFront = false;
    PointF Progress;
    PointF Tricks;

    // Card rows inside a hand frame; the narrowest hand frame, which the rows must fit.
    std::array<double, 4> RowTop{};
    double HandWidth = 0;
    std::optional<double> CardStepX;                  // card pictures only
    std::optional<std::array<double, 4>> SymbolTop;  // characters only

    // Played cards, only while playing.
    std::optional<TrickTable> TrickPos;
    double SymbolOffsetX = 0;
    double SymbolOffsetY = 0;
};

// Where each seat's played card lies inside the centre frame. Card play uses the same table when
// play starts; the layout recomputes it for the current size of the centre frame.
TrickTable TrickPositions(double centreWidth, double centreHeight, double cardWidth,
                          double cardHeight, double symbolOffsetX);

// The room left of a played card for its suit symbol ({x, y}): 0 and `keptY` with card pictures;
// with characters the symbol's width and its vertical offset against the card box.
PointF PlayedSymbolOffsets(bool cardsFaces, double playedSymbolWidth, double playedSymbolHeight,
                           double cardPicHeight, double keptY);

LayoutResult ComputeLayout(const LayoutInput& in);

}  // namespace brinvale
