#pragma once
// LIN text: one line of tag|value| pairs ("pn|South,West,North,East|md|3SAK..|mb|1c|mb|p|...").
// A tag is found by searching for it, never by splitting the line into pairs: as "tag|" at the
// very start of the line (play sites and scorers begin a record so) or as "|tag|" after a bar;
// its value runs to the next bar. Every reader here stops at the end of the text: malformed
// lines give missing values, never a crash or a loop.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace brinvale {

// Where the value of the first `tag` at or after `from` begins ("tag|" at the start of the line
// counts only when `from` is 0); -1 when the tag is not there.
qsizetype LinTagStart(const QString& line, QStringView tag, qsizetype from = 0);

// The value of the first `tag` in `line`, searched from `from`; nullopt when the tag is not
// there or its value has no closing bar. `end` (when given) gets the position of that bar.
std::optional<QString> LinTagValue(const QString& line, const QString& tag, qsizetype from = 0,
                                   qsizetype* end = nullptr);

// Per-cent escapes decoded: "%" and two hexadecimal digits is one Windows-1252 character;
// "%25" is a plain "%" that starts no new escape ("%2541" gives "%41"). A "%" not followed by two
// hexadecimal digits stays as it is.
QString DecodeLinEscapes(const QString& text);

// The "#" suffixes of the player names removed from the pn value ("Ann#12,Bob" -> "Ann,Bob");
// a "#" outside the pn value is left alone.
QString StripNameSuffixes(const QString& text);

// Cleans one LIN text as it comes from an imported results file: escapes, then name suffixes.
void ReadLinData(QString& text);

// The calls of the line's "mb" tags in order: upper case, "!" alerts dropped, "P" "Pass",
// "D" or "X" "Dbl", "R" or "XX" "Rdbl", "1N" "1NT". A line with a value that is no call, or with more than
// `maxCalls` calls, has no readable auction: nullopt.
std::optional<QStringList> LinCalls(const QString& line, int maxCalls = 100);

// The deal of an "md" value: dealer digit (1 South, 2 West, 3 North, 4 East) and the hands of
// South, West, North, East separated by ","; a fourth hand left out holds the cards not named.
struct LinDeal {
    int Dealer = 0;                                // seat 0 North .. 3 West
    std::array<std::array<QString, 4>, 4> Hands;   // [seat][suit], " A K 10 2" like Hands
    std::array<int, 4> Count{};                    // distinct cards per seat
};
// nullopt when the value does not start with a dealer digit 1..4. Ranks keep the order the value
// gives them; a card named a second time (for any seat) is ignored, so no card is dealt twice.
std::optional<LinDeal> ParseLinDeal(const QString& mdValue,
                                    const std::array<QString, 13>& rankName);

// The line belongs to board `board`: it holds "|Board " board "|" (case-sensitive, as the boards
// are built; `ignoreCase` as the traveller reads them). "|Board 17|" is not board 7.
bool LinIsBoard(const QString& line, int board, bool ignoreCase = false);

// For each board of `boards`, the lines among lines(1..nLines) (entry 0 unused) that belong to
// it by LinIsBoard (case-sensitive), in ascending order. Each line is searched once, whatever
// the board numbers are.
std::vector<std::vector<int>> LinLinesOfBoards(const QStringList& lines, int nLines,
                                               std::span<const int> boards);

// The pn value: from the first "pn" tag to the next bar (or the end of the line); nullopt when
// the line has no pn tag.
std::optional<QString> LinNamesText(const QString& line);
// The names of a pn value (South, West, North, East) by seat, [0] North .. [3] West; blanks
// around each removed and a robot ("~~M...") read as "Robot". The rest after the third comma is
// East's. nullopt with fewer than three commas.
std::optional<std::array<QString, 4>> SplitLinNames(const QString& names);

// "John Smith" -> "JS", "Anne de Vries" -> "AV", "Robot" -> "R", "" -> "".
QString GetInitials(const QString& name);

}  // namespace brinvale
