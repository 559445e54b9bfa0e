#pragma once
// The traveller of one board from the imported results: a row per table that played it, the
// chosen player's table, and the result caption of the contract line.

#include "model/ModBrinvale.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace brinvale {

// The result tags of one stored line ("|kopt|10|kops|420|..."): a tag that is missing or has no
// closing bar leaves its text empty or its number 0.
TravellerRecord ReadTravellerRecord(const QString& line, QChar point);

// What the point columns and the caption call a board scoring abbreviation. A pairs event keeps
// the method's own name as its abbreviation ("CROSS_IMPS"); it is shown as a teams event's is.
QString PointsName(const QString& boardScoringAbb);

// Columns of the traveller grid.
enum TravellerColumn {
    ColNS = 0, ColEW = 1, ColContract = 2, ColLead = 3, ColScore = 4, ColNSPoints = 5,
    ColEWPoints = 6, ColNSNames = 7, ColEWNames = 8, ColChosen = 9, TravellerColumns = 10
};

// The columns' widths as the grid is set up (twips); the names and the chosen mark are hidden.
constexpr std::array<double, TravellerColumns> TravellerColumnWidths{650, 650, 750, 450, 570,
                                                                    450, 450, 0,   0,   0};

struct TravellerRow {
    std::array<QString, TravellerColumns> Cells;
    float NSPoints = 0;  // the sort key
    bool Chosen = false; // the chosen player's table: coloured
};

// "4S+1 N", "3NTx-2 E", "2H= S", "All Pass", or the contract alone when its tricks are no number.
QString TravellerContractCell(const TravellerRecord& r);

// What the traveller of board `board` comes to for `player`.
struct TravellerOutcome {
    std::vector<TravellerRow> Rows;  // sorted by North-South points, highest first, unless Cut
    // A line of the board without names, or with fewer than four, stopped the reading there: the
    // rows read so far stay as they are, unsorted and uncoloured, and the labels keep their text.
    bool Cut = false;
    bool PlayerFound = false;
    int Side = 0;          // 0 North-South, 1 East-West (meaningful when PlayerFound)
    int ChosenLine = 0;    // index in the lines of the player's table (last found); 0 none
    QStringList Calls;     // the chosen table's calls (empty when its auction is unreadable)
    TravellerRecord Result;                 // the chosen table's record
    std::array<QString, 4> SeatNames;       // names of the last line read, by seat
    std::optional<std::array<QString, 4>> Labels;  // seat-name labels to show, when any
    bool SawBoardLine = false;              // a line of the board was read (headings are set)
    int LastContractLevel = -1;             // level of the last line with a contract; -1 none
};

// Reads lines(1..nLines) of the board (entry 0 unused). A line is the player's when its names
// hold the player (exact case) or, for "Robot", a robot; of those, the player's exact seat name
// decides. When nobody is found (and the reading was not cut) the labels read "Not played".
TravellerOutcome BuildTraveller(const QStringList& lines, int nLines, int board,
                                const QString& player, QChar point);

// The contract line of the chosen table, lines joined by "\n": contract and result by the
// declarer, the score from the player's side, the IMPs (teams), the points or percentage.
struct ResultCaptionInput {
    QString Contract;
    QString DeclarerSeatName;
    TravellerRecord Result;
    int Side = 0;
    bool IsTeams = false;
    QString TeamScoringAbb;
    bool IsMatchPoints = false;
    QString BoardScoringAbb;
};
QString ResultCaption(const ResultCaptionInput& in, QChar point);

}  // namespace brinvale
