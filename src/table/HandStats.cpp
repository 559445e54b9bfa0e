/*
 * Derives counts, points and losing tricks from hand texts and formats them for captions and the
 * statistics panel. Counting first rewrites each suit in canonical form, because the loser count
 * matches exact pieces of that text. The side summary works on suit lengths and totals passed in,
 * and its later suggestions depend on the losers and level settled earlier. No function keeps
 * state between calls.
 */
#include "table/HandStats.h"

#include <algorithm>

namespace brinvale {

HandCounts CountDeal(const HandTexts& hands, const RankNames& rankName) {
    HandCounts out;
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            const QString& text = hands[seat][suit];
            QString canonical;
            int count = 0;
            for (int rank = 0; rank < 13; ++rank) {
                // An empty name is skipped before its first character is read. The ten is found by
                // its "1", a repeated character counts once, and characters that match no rank are
                // ignored.
                if (rankName[rank].isEmpty() || !text.contains(rankName[rank].at(0))) continue;
                ++count;
                // Ranks 0 to 3 are ace to jack and score 4, 3, 2 and 1.
                if (rank < 4) out.HCP[seat] += 4 - rank;
                canonical += " " + rankName[rank];
                out.Dealt[suit][rank] = true;
            }
            out.Hands[seat][suit] = canonical;
            out.SuitCount[seat][suit] = count;
            out.nCards[seat] += count;
            out.LTC[seat] += SuitLosers(canonical, count);
        }
    }
    out.AllComplete = std::all_of(out.nCards.begin(), out.nCards.end(), [](int n) { return n == 13; });
    out.SideLTC[0] = out.LTC[0] + out.LTC[2];
    out.SideLTC[1] = out.LTC[1] + out.LTC[3];
    return out;
}

int SuitLosers(const QString& canonical, int length) {
    // Ace, jack and ten on top (no king or queen) count one loser, not two.
    if (canonical.startsWith(" A J 1")) return 1;
    // A suit loses at most its length, and never more than three: K 5 is tested for ace and king
    // only and has one loser, a void none.
    const int top = std::min(length, 3);
    int missing = 0;
    const char* honours[3] = {" A", " K", " Q"};
    for (int i = 0; i < top; ++i)
        if (!canonical.contains(honours[i])) ++missing;
    return missing;
}

QString HandCaption(const QString& seatName, int nCards, int hcp, double ltc,
                    const CaptionItems& items) {
    QString c;
    if (items.Player) c += seatName + ": ";
    if (items.nCards) {
        c += QString::number(nCards) + " cards ";
        if (items.HCP || items.LTC) c += ": ";
    }
    if (items.HCP) c += "HCP=" + QString::number(hcp) + " ";
    if (items.LTC) c += "LTC=" + QString::number(ltc);
    return c;
}

QString Distribution(const std::array<int, 4>& lengths) {
    return QString("%1-%2-%3-%4").arg(lengths[0]).arg(lengths[1]).arg(lengths[2]).arg(lengths[3]);
}

SideSummary SummariseSide(const std::array<int, 4>& lengthsA, const std::array<int, 4>& lengthsB,
                          int points, double sideLtc, const std::array<QString, 5>& strainName) {
    SideSummary s;
    std::array<int, 4> fit{};
    for (int suit = 0; suit < 4; ++suit) fit[suit] = lengthsA[suit] + lengthsB[suit];
    int best = 0;  // on equal fits the higher-ranking suit stays best
    for (int suit = 1; suit < 4; ++suit)
        if (fit[suit] > fit[best]) best = suit;
    const bool ntReady = std::all_of(fit.begin(), fit.end(), [](int f) { return f >= 4; });

    s.HCP = QString::number(points);
    s.SideLTC = sideLtc;
    // Zeroing SideLTC also switches off the suit suggestion below, which needs a value above 0.
    if (fit[best] < 8) {
        s.SideLTC = 0;
        s.Losers = "-";
    } else {
        s.Losers = QString::number(sideLtc);
    }

    int exploreLevel = 0;
    if (s.SideLTC > 0 && s.SideLTC < 18) {
        // The cast drops fractions, so 14 losers give level 4 and 14.5 give 3; 10 losers would
        // give 8 and are held at 7.
        exploreLevel = std::min(7, int(18 - s.SideLTC));
        s.Explore = QString::number(exploreLevel) + strainName[best];
    }
    if (ntReady) {
        int nt = 0;
        // Tested from the top down, so the first match wins: 25 to 32 points give 3NT, 33 to 36
        // give 6NT, and 20 or fewer add nothing.
        if (points > 36) nt = 7;
        else if (points > 32) nt = 6;
        else if (points > 24) nt = 3;
        else if (points > 22) nt = 2;
        else if (points > 20) nt = 1;
        if (nt > 0) {
            if (!s.Explore.isEmpty()) s.Explore += "/";
            s.Explore += QString::number(nt) + "NT";
        }
    }

    s.Law = "-";
    // A nine-card fit gives level 3, shown only if the suit suggestion is no higher. With no suit
    // suggestion the level is 0 and any fit of eight or more is shown; the notrump level plays no
    // part.
    if (fit[best] > 7 && fit[best] - 6 >= exploreLevel)
        s.Law = QString::number(fit[best] - 6) + strainName[best];
    s.Shape = Distribution(fit);
    return s;
}

QString MakeableCell(int tricks, bool asContract) {
    // Seven tricks as a contract show 1; six or fewer show "-".
    const int v = asContract ? tricks - 6 : tricks;
    return v <= 0 ? QString("-") : QString::number(v);
}

}  // namespace brinvale
