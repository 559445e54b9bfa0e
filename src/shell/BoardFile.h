#pragma once
// Board files: one small text file per board, NNN.txt in the library's folder. Lines 1..16 the
// hand texts (seat North..West outer, suit spades..clubs inner), then the count of calls, the
// calls, a flag (1 when a double-dummy table follows) and the 20 table entries (declarer N, S, E,
// W outer, strain C, D, H, S, NT inner). Numbers are written " n ", every line ends in CR LF.

#include "model/ModBrinvale.h"
#include "shell/SafeFile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace brinvale {

constexpr int MaxCalls = 100;

// What one board file holds.
struct BoardData {
    std::array<std::array<QString, 4>, 4> Hands;  // [seat][suit], each line exactly as stored
    int nBids = 0;
    std::array<QString, MaxCalls + 1> Bids;  // 1..nBids used
    int MakeableValid = 0;                   // 1 when Makeable holds the stored table
    std::array<std::array<int, 5>, 4> Makeable{};
    bool operator==(const BoardData&) const = default;
};

// LibraryFolder + "007.txt"; the empty text without a folder.
QString BoardFilePath(const QString& libraryFolder, int board);

// Reads the bytes of a board file; nothing when the file is unreadable. Lines may end in CR LF,
// LF or CR. The count, the flag and the table entries must be whole numbers once the blanks
// around them are trimmed (an empty one counts as 0): the count 0..100, each entry 0..13. A file
// that ends right after the calls has no table; a flag other than 1 means no table. With
// `withTable` false nothing after the calls is looked at.
std::optional<BoardData> ParseBoardFile(const QByteArray& bytes, bool withTable = true);

// The bytes of a board file. The caller has checked the value with BoardSaveProblem.
QByteArray BoardFileBytes(const BoardData& board);

// Why a board cannot be written, or the empty text: a count of calls outside 0..100, a board
// number outside 1..999, or a hand or call text holding a line break (it would shift every later
// line of the file).
QString BoardSaveProblem(const BoardData& board, int boardNo);

// The board shown, as a save writes it, and a board taken into the shared state.
BoardData BoardFromState(const ModBrinvale& m);
void BoardToState(const BoardData& board, ModBrinvale& m);

// What a load writes back after computing the missing table: the file's own hands and auction
// with the table now in `m`. The calls in m.Bids may have come from elsewhere (a player's
// imported auction) and must never be saved into the board file.
BoardData BoardWithNewTable(const BoardData& fromFile, const ModBrinvale& m);

// The same board as a file holds it: hands, calls, and the table only when it is valid (the
// entries of a table that is not are no part of the board).
bool SameBoardContent(const BoardData& a, const BoardData& b);

// The ranks a holding line names: rank k is present when the line holds the first character of
// RankName[k] anywhere ("1" for the ten). Exact: "T" and lower case name nothing.
std::array<bool, 13> RanksInLine(const QString& line, const std::array<QString, 13>& rankName);

// The frame of each of the 52 cards after a load: the seat whose line names it (a card named in
// two lines goes to the later one), the centre (4) for a card no line names.
std::array<int, 52> CardFrames(const BoardData& board, const std::array<QString, 13>& rankName);

// Cards of each seat counted from its lines. `complete` only when every seat holds 13 and no
// card is named by two seats (such a deal is damaged, never complete).
struct CardCount {
    std::array<int, 4> nCards{};
    bool complete = false;
};
CardCount CountCards(const std::array<std::array<QString, 4>, 4>& hands,
                     const std::array<QString, 13>& rankName);

// A file is present: a file of that name that is not a folder.
bool FileExists(const QString& path);
// The file's owner may not write it: the "read only" test. It looks at the permission bits, not
// at whether this process could write, so it holds for root too.
bool IsReadOnlyFile(const QString& path);

// Reads a board file. Missing: no file; Unreadable: it could not be opened or is damaged.
enum class BoardRead { Read, Missing, Unreadable };
BoardRead ReadBoardFile(const QString& path, BoardData& out, bool withTable = true);
// The read of the exporters: hands and calls, and the table only when the deal is complete
// (after an incomplete or damaged deal nothing more of the file is read). `count` holds the
// cards of each seat.
BoardRead ReadBoardFileBasic(const QString& path, const std::array<QString, 13>& rankName,
                             BoardData& out, CardCount& count);

// Writes a board file whole; the old file stays as it was unless the new one is complete.
// AccessDenied: the file is read only or a folder, or the system refused access to it.
// Failed: any other failure; `error` holds the run-time error number (Err::DiskFull when the
// disk or the user's quota had no room for it).
enum class BoardWrite { Written, AccessDenied, Failed };
BoardWrite WriteBoardFile(const QString& path, const QByteArray& bytes, int* error = nullptr);
// Several board files written as WriteBoardFile writes each, sharing the syncs (WriteWholeFiles).
struct BoardFileWrite {
    BoardWrite result = BoardWrite::Failed;
    int error = 0;  // the error number when Failed
};
std::vector<BoardFileWrite> WriteBoardFiles(const std::vector<FileToWrite>& files,
                                            FolderSync folders = FolderSync::Now);

// The messages of the board files.
QString CantReadMessage(const QString& path);        // "Can't read the file " & path
QString OverwriteQuestion(int boardNo);              // "Overwrite existing board 7?"
constexpr const char* OverwriteTitle = "Hand already in library";
QString ReadOnlyMessage(const QString& path);        // "The file " CR LF path CR LF "is read only..."
QString CannotWriteMessage(const QString& path);     // "Cannot write to the file " & path
QString DiskFullMessage(const QString& path);        // "Disk full: " & path & " could not be written"
// Before a save over a file that is no longer the one the board was shown from.
QString ChangedOutsideQuestion(int boardNo);

}  // namespace brinvale
