#pragma once
// The results file "LIN.txt" of a library: the scoring of the last imported event, its players
// and one LIN line per traveller line with that line's results appended as tags.
//
// Layout, one item a line, CR LF line ends, Windows-1252 (UTF-8 with a byte-order mark when a
// name does not fit it):
//   [BoardScoringMethod] / value / [BoardScoringAbb] / value
//   (teams only) [Teams] / True / [TeamScoringMethod] / value / [TeamScoringAbb] / value
//   [Names] / one name a line / [LIN] / one stored line a line

#include "model/ModBrinvale.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

namespace brinvale {

inline constexpr char ResultsFileName[] = "LIN.txt";

// LibraryFolder + "LIN.txt" (the folder ends in "/").
QString ResultsFilePath(const QString& libraryFolder);

// The decimal separator of the user's regional settings (the default QLocale).
QChar RegionalDecimalPoint();

// Points as the file holds them: the shortest decimal text of the 32-bit float, with `point` as
// the decimal separator ("7.5", "-3", "0").
QString PointsText(float value, QChar point = RegionalDecimalPoint());
// Points read back. The regional separator and "." are both taken, so a file written under
// other regional settings still reads; anything that is no number gives 0.
float ReadPoints(const QString& text, QChar point = RegionalDecimalPoint());

// A text as one line of the file holds it: line breaks and other control characters become
// blanks, and the blanks around it are removed. A value, name or stored line that starts with
// "[" is written after one blank, so that it never reads as a section header; the reader trims
// it again.
QString ResultsFileText(const QString& text);
// A result field of a stored line: as ResultsFileText, and a bar (which would end the value
// early) becomes a blank too.
QString ResultsFieldText(const QString& text);

// The stored line of one traveller line: the cleaned LIN text, then
// "kopt|" Tricks "|kops|" Score "|" "|kopns|" NSPoints "|" ... "|kopi|" IMPs "|".
QString StoredLinLine(const QString& linText, const TravellerRecord& r,
                      QChar point = RegionalDecimalPoint());

// ---------------------------------------------------------------- writing
// The whole file from m's results variables: the scoring, the teams block when IsTeams, the
// names LinNames(1..nLinNames), and for k = 1..nLinLines the stored line built from LinLines(k)
// and Travellers(k) (an empty record when Travellers is short). Every text is first made one
// line (ResultsFileText, ResultsFieldText) in m itself, and each stored line is put back into
// m.LinLines(k), as the traveller reads it from there: m then holds exactly what the file reads
// back as.
QByteArray ResultsFileBytes(ModBrinvale& m, QChar point = RegionalDecimalPoint());

// Writes ResultsFileBytes into m.LibraryFolder + "LIN.txt", replacing an earlier file only once
// the new one is complete; a read-only earlier file is never replaced. False when it could not
// be written (`error` gets 75, or 61 when the disk was full).
bool WriteResultsFile(ModBrinvale& m, int* error = nullptr);

// Removes the library's results file (the PBN and DLM imports); true when none is left.
bool DeleteResultsFile(const QString& libraryFolder);

// ---------------------------------------------------------------- reading
enum class ResultsRead {
    Missing,  // no file: nothing changed
    Empty,    // a file with no lines: nothing changed
    Loaded,   // the variables were set from the file
    Failed,   // the file exists but could not be opened
};

// What one read met that the user is told about (the values read are set all the same).
struct ResultsProblems {
    bool badTeamsValue = false;  // a "[Teams]" value that is no boolean word nor number
    QString teamsValue;
};

// Sets m's results variables from the file's lines (the part of LoadLinData after opening):
// nLinNames, nLinLines, IsMatchPoints, IsTeams and BoardScoringMethod are reset first;
// BoardScoringAbb, TeamScoringMethod and TeamScoringAbb keep their values until a section sets
// them. Headers match in any case, blanks around them ignored; a value is the line after its
// header, whatever it holds. Values, names and stored lines are trimmed of blanks.
ResultsProblems ApplyResultsLines(const QStringList& lines, ModBrinvale& m);

// Reads m.LibraryFolder + "LIN.txt" (CR LF, LF or CR line ends; UTF-8 when the bytes are valid
// UTF-8, else Windows-1252) into m.
ResultsRead ReadResultsFile(ModBrinvale& m, ResultsProblems* problems = nullptr);

}  // namespace brinvale
