/*
 * Works out a score from the declaring side's view and turns its sign at the end when East-West
 * declared. Undertricks go through the penalty branch; a made contract adds up tricks, bonuses and
 * overtricks. The model is read only for the board's vulnerability.
 */
#include "play/Score.h"

#include <algorithm>

namespace brinvale {

int CalcScore(const ModBrinvale& m, int Board, int Level, const QString& Strain, const QString& Dbl,
              int Result, const QString& Declarer) {
    if (Level == 0) return 0;

    const QChar who = Declarer.isEmpty() ? QChar() : Declarer.at(0);
    const bool northSouth = who == 'N' || who == 'S';
    const int sideBit = northSouth ? 1 : 2;
    const int v = (VulnerabilityOf(m, Board) & sideBit) ? 1 : 0;
    const int d = std::min(int(Dbl.size()), 2);
    const int r = Result;

    int score = 0;
    if (r < 0) {
        const int u = -r;
        const int unit = 50 * (v + 1);
        int penalty;
        if (d == 0) {
            penalty = u * unit;
        } else {
            // Four down doubled, not vulnerable: 400 + 300, and 100 more from the next line, makes
            // 800.
            penalty = unit * 2 * u + (u - 1) * 100;
            if (v == 0 && u >= 4) penalty += (u - 3) * 100;
            if (d == 2) penalty *= 2;
        }
        score = -penalty;
    } else {
        const QChar s = Strain.isEmpty() ? QChar() : Strain.at(0);
        int trick = 0, over = 0;
        if (s == 'C' || s == 'D') {
            trick = 20 * Level;
            over = 20 * r;
        } else if (s == 'H' || s == 'S') {
            trick = 30 * Level;
            over = 30 * r;
        } else if (s == 'N') {
            trick = 30 * Level + 10;
            over = 30 * r;
        }
        // Doubling comes before the game test, so 2S doubled counts 120 and earns the game bonus.
        trick <<= d;
        score = trick;
        score += trick >= 100 ? 300 + 200 * v : 50;
        if (Level == 6 || Level == 7) score += (Level - 5) * 250 * (v + 2);
        if (d == 0)
            score += over;
        else if (d == 1)
            score += r * 100 * (v + 1) + 50;
        else
            score += r * 200 * (v + 1) + 100;
    }
    return northSouth ? score : -score;
}

}  // namespace brinvale
