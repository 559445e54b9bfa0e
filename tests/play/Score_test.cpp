#include "play/Score.h"

#include <gtest/gtest.h>

#include <vector>

using brinvale::CalcScore;
using brinvale::ModBrinvale;

namespace {

struct Case {
    int board, level;
    const char* strain;
    const char* dbl;
    int result;
    const char* declarer;
    int expected;
};

// Worked results, each through the whole path: vulnerability by board and declaring side, the
// sign of the North-South view, doubled and redoubled bonuses.
TEST(CalcScore, WorkedResults) {
    const ModBrinvale m;
    const std::vector<Case> cases = {
        {1, 4, "S", "", 0, "N", 420},
        {1, 4, "S", "", 1, "N", 450},
        {2, 3, "NT", "*", -2, "West", 300},   // NS vulnerable, EW not: 300 to NS
        {4, 6, "H", "", 1, "South", 1460},
        {3, 7, "NT", "**", 0, "E", -2980},
        {1, 1, "C", "*", 1, "N", 240},
        {1, 2, "S", "*", 0, "N", 470},
        {1, 5, "D", "*", -4, "S", -800},
        {4, 5, "D", "*", -4, "S", -1100},
        {0, 0, "S", "**", 5, "N", 0},
        {7, 0, "N", "*", -13, "W", 0},
        // The 16-board cycle repeats: 17 is board 1, 18 board 2, 20 board 4.
        {17, 4, "H", "", 0, "N", 420},
        {18, 4, "H", "", 0, "N", 620},
        {18, 4, "H", "", 0, "E", -420},
        {20, 4, "H", "", 0, "W", -620},
        {33, 3, "N", "", 0, "S", 400},
        // Thirteen redoubled vulnerable undertricks, the largest penalty.
        {4, 7, "C", "**", -13, "N", -7600},
        // Only the first letter of the strain and of the declarer are read.
        {1, 3, "NT", "", 0, "North", 400},
        {1, 3, "Hearts", "", 0, "South", 140},
        {1, 2, "Diamonds", "", 0, "East", -90},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcScore(m, c.board, c.level, c.strain, c.dbl, c.result, c.declarer), c.expected)
            << "board " << c.board << " " << c.level << c.strain << c.dbl << " result " << c.result
            << " by " << c.declarer;
}

// The published duplicate scoring table, typed in: made contracts (exactly made, then with
// overtricks) and the undertrick table, for each vulnerability and doubling.
struct Made {
    int level;
    char strain;
    int dbl;  // 0, 1 doubled, 2 redoubled
    int over;
    int notVul, vul;
};

const std::vector<Made> kMadeTable = {
    // Undoubled, just made.
    {1, 'C', 0, 0, 70, 70},     {2, 'C', 0, 0, 90, 90},     {3, 'D', 0, 0, 110, 110},
    {4, 'D', 0, 0, 130, 130},   {5, 'C', 0, 0, 400, 600},   {6, 'D', 0, 0, 920, 1370},
    {7, 'C', 0, 0, 1440, 2140}, {1, 'H', 0, 0, 80, 80},     {2, 'S', 0, 0, 110, 110},
    {3, 'H', 0, 0, 140, 140},   {4, 'S', 0, 0, 420, 620},   {5, 'H', 0, 0, 450, 650},
    {6, 'S', 0, 0, 980, 1430},  {7, 'H', 0, 0, 1510, 2210}, {1, 'N', 0, 0, 90, 90},
    {2, 'N', 0, 0, 120, 120},   {3, 'N', 0, 0, 400, 600},   {4, 'N', 0, 0, 430, 630},
    {5, 'N', 0, 0, 460, 660},   {6, 'N', 0, 0, 990, 1440},  {7, 'N', 0, 0, 1520, 2220},
    // Doubled, just made.
    {1, 'C', 1, 0, 140, 140},   {2, 'D', 1, 0, 180, 180},   {3, 'C', 1, 0, 470, 670},
    {4, 'D', 1, 0, 510, 710},   {5, 'C', 1, 0, 550, 750},   {6, 'D', 1, 0, 1090, 1540},
    {7, 'C', 1, 0, 1630, 2330}, {1, 'H', 1, 0, 160, 160},   {2, 'S', 1, 0, 470, 670},
    {3, 'H', 1, 0, 530, 730},   {4, 'S', 1, 0, 590, 790},   {5, 'H', 1, 0, 650, 850},
    {6, 'S', 1, 0, 1210, 1660}, {7, 'H', 1, 0, 1770, 2470}, {1, 'N', 1, 0, 180, 180},
    {2, 'N', 1, 0, 490, 690},   {3, 'N', 1, 0, 550, 750},   {4, 'N', 1, 0, 610, 810},
    {5, 'N', 1, 0, 670, 870},   {6, 'N', 1, 0, 1230, 1680}, {7, 'N', 1, 0, 1790, 2490},
    // Redoubled, just made.
    {1, 'C', 2, 0, 230, 230},   {2, 'D', 2, 0, 560, 760},   {3, 'C', 2, 0, 640, 840},
    {4, 'D', 2, 0, 720, 920},   {5, 'C', 2, 0, 800, 1000},  {6, 'D', 2, 0, 1380, 1830},
    {7, 'C', 2, 0, 1960, 2660}, {1, 'H', 2, 0, 520, 720},   {2, 'S', 2, 0, 640, 840},
    {3, 'H', 2, 0, 760, 960},   {4, 'S', 2, 0, 880, 1080},  {5, 'H', 2, 0, 1000, 1200},
    {6, 'S', 2, 0, 1620, 2070}, {7, 'H', 2, 0, 2240, 2940}, {1, 'N', 2, 0, 560, 760},
    {2, 'N', 2, 0, 680, 880},   {3, 'N', 2, 0, 800, 1000},  {4, 'N', 2, 0, 920, 1120},
    {5, 'N', 2, 0, 1040, 1240}, {6, 'N', 2, 0, 1660, 2110}, {7, 'N', 2, 0, 2280, 2980},
    // With overtricks.
    {1, 'C', 0, 2, 110, 110},   {2, 'D', 0, 3, 150, 150},   {3, 'N', 0, 1, 430, 630},
    {3, 'N', 0, 4, 520, 720},   {4, 'S', 0, 1, 450, 650},   {2, 'H', 0, 2, 170, 170},
    {1, 'N', 0, 6, 270, 270},   {6, 'C', 0, 1, 940, 1390},  {1, 'C', 1, 1, 240, 340},
    {2, 'H', 1, 1, 570, 870},   {3, 'N', 1, 1, 650, 950},   {4, 'S', 1, 2, 790, 1190},
    {1, 'D', 1, 6, 740, 1340},  {1, 'C', 2, 1, 430, 630},   {4, 'S', 2, 1, 1080, 1480},
    {3, 'N', 2, 2, 1200, 1800}, {6, 'H', 2, 1, 1820, 2470}, {2, 'N', 2, 5, 1680, 2880},
};

struct Down {
    int under;
    int notVul[3], vul[3];  // undoubled, doubled, redoubled
};

const std::vector<Down> kUnderTable = {
    {1, {50, 100, 200}, {100, 200, 400}},        {2, {100, 300, 600}, {200, 500, 1000}},
    {3, {150, 500, 1000}, {300, 800, 1600}},     {4, {200, 800, 1600}, {400, 1100, 2200}},
    {5, {250, 1100, 2200}, {500, 1400, 2800}},   {6, {300, 1400, 2800}, {600, 1700, 3400}},
    {7, {350, 1700, 3400}, {700, 2000, 4000}},   {8, {400, 2000, 4000}, {800, 2300, 4600}},
    {9, {450, 2300, 4600}, {900, 2600, 5200}},   {10, {500, 2600, 5200}, {1000, 2900, 5800}},
    {11, {550, 2900, 5800}, {1100, 3200, 6400}}, {12, {600, 3200, 6400}, {1200, 3500, 7000}},
    {13, {650, 3500, 7000}, {1300, 3800, 7600}},
};

const char* const kDbl[3] = {"", "*", "**"};

// Board 1 nobody vulnerable, board 4 everybody; each entry is checked for every declarer so the
// side and the sign are covered too.
TEST(CalcScore, AgreesWithThePublishedTable) {
    const ModBrinvale m;
    const char* const declarers[4] = {"N", "E", "S", "W"};
    for (const Made& e : kMadeTable) {
        const QString strain(QChar(e.strain));
        for (const char* who : declarers) {
            const int sign = (who[0] == 'N' || who[0] == 'S') ? 1 : -1;
            EXPECT_EQ(CalcScore(m, 1, e.level, strain, kDbl[e.dbl], e.over, who), sign * e.notVul)
                << e.level << e.strain << kDbl[e.dbl] << "+" << e.over << " not vulnerable by " << who;
            EXPECT_EQ(CalcScore(m, 4, e.level, strain, kDbl[e.dbl], e.over, who), sign * e.vul)
                << e.level << e.strain << kDbl[e.dbl] << "+" << e.over << " vulnerable by " << who;
        }
    }
    for (const Down& e : kUnderTable) {
        for (int d = 0; d < 3; ++d) {
            for (const char* who : declarers) {
                const int sign = (who[0] == 'N' || who[0] == 'S') ? -1 : 1;
                // The level and strain do not matter once the contract is down.
                EXPECT_EQ(CalcScore(m, 1, 7, "S", kDbl[d], -e.under, who), sign * e.notVul[d])
                    << "down " << e.under << kDbl[d] << " not vulnerable by " << who;
                EXPECT_EQ(CalcScore(m, 4, 3, "C", kDbl[d], -e.under, who), sign * e.vul[d])
                    << "down " << e.under << kDbl[d] << " vulnerable by " << who;
            }
        }
    }
}

// Vulnerability belongs to the declaring side: boards 2 and 3 make it differ by side.
TEST(CalcScore, VulnerabilityFollowsTheDeclaringSide) {
    const ModBrinvale m;
    EXPECT_EQ(CalcScore(m, 2, 4, "S", "", 0, "N"), 620);
    EXPECT_EQ(CalcScore(m, 2, 4, "S", "", 0, "E"), -420);
    EXPECT_EQ(CalcScore(m, 3, 4, "S", "", 0, "S"), 420);
    EXPECT_EQ(CalcScore(m, 3, 4, "S", "", 0, "W"), -620);
    EXPECT_EQ(CalcScore(m, 3, 3, "N", "*", -1, "N"), -100);
    EXPECT_EQ(CalcScore(m, 3, 3, "N", "*", -1, "E"), 200);
}

}  // namespace
