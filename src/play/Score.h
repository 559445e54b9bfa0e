#pragma once
// The duplicate score of one result (Laws of Duplicate Bridge scoring table, no honours).

#include "model/ModBrinvale.h"

#include <QString>

namespace brinvale {

// Score seen from North-South: positive when North-South score, negative when East-West do.
//   Board    only its place in the 16-board vulnerability cycle counts
//   Level    1..7; 0 scores 0
//   Strain   first letter C, D, H, S or N (no trumps)
//   Dbl      "" undoubled, "*" doubled, "**" redoubled (only the length counts)
//   Result   tricks taken minus Level minus 6 (negative: undertricks)
//   Declarer seat name or letter; N or S first means North-South declared
int CalcScore(const ModBrinvale& m, int Board, int Level, const QString& Strain, const QString& Dbl,
              int Result, const QString& Declarer);

}  // namespace brinvale
