#pragma once
// What the table shows about a deal: counts, points, losing tricks, captions and the statistics
// panel's suggestions, computed from the hand texts alone.

#include <QString>

#include <array>

namespace brinvale {

using HandTexts = std::array<std::array<QString, 4>, 4>;  // [seat N,E,S,W][suit S,H,D,C]
using RankNames = std::array<QString, 13>;

struct HandCounts {
    HandTexts Hands;  // rewritten in canonical form: " A K 10 2"
    std::array<std::array<int, 4>, 4> SuitCount{};
    std::array<int, 4> nCards{};
    std::array<int, 4> HCP{};
    std::array<double, 4> LTC{};
    std::array<double, 2> SideLTC{};  // 0 North-South, 1 East-West
    std::array<std::array<bool, 13>, 4> Dealt{};  // [suit][rank]
    bool AllComplete = false;
};

// Counts the four hands. A rank is held when the first character of its name occurs in the text.
HandCounts CountDeal(const HandTexts& hands, const RankNames& rankName);

// Losing tricks of one suit held in canonical form.
int SuitLosers(const QString& canonical, int length);

struct CaptionItems {
    bool Player = true;
    bool nCards = true;
    bool HCP = true;
    bool LTC = true;
};
// The hand frame's caption, e.g. "North: 13 cards : HCP=12 LTC=7".
QString HandCaption(const QString& seatName, int nCards, int hcp, double ltc,
                    const CaptionItems& items);

// One side's column of the statistics panel.
struct SideSummary {
    QString HCP;
    QString Losers;   // the side's losing tricks, "-" without an 8-card fit
    QString Shape;    // the four fits, e.g. "8-7-6-5"
    QString Explore;  // e.g. "4H/3NT"
    QString Law;      // e.g. "2H" or "-"
    double SideLTC = 0;  // 0 when the best fit is under 8 cards
};
// `suitCounts` are the two partners' lengths; `strainName` is "S", "H", "D", "C", "NT".
SideSummary SummariseSide(const std::array<int, 4>& lengthsA, const std::array<int, 4>& lengthsB,
                          int points, double sideLtc, const std::array<QString, 5>& strainName);

// "5-3-3-2"
QString Distribution(const std::array<int, 4>& lengths);

// A cell of the makeable list: the level (tricks - 6) or the tricks; "-" when not above 0.
QString MakeableCell(int tricks, bool asContract);

}  // namespace brinvale
