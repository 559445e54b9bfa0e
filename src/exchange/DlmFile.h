#pragma once
// DLM files of a dealing machine: a header, for every board 1 to 99 the owner of each of the 52
// cards as 26 letters and a checksum, then a start-up section. Cards are numbered suit * 13 +
// rank (spades first, ace first); letter k holds the owners of cards 2k and 2k + 1 as
// 'a' + 4 * owner(2k) + owner(2k + 1), owners 0 North .. 3 West.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace brinvale {

using HandTexts = std::array<std::array<QString, 4>, 4>;  // [seat][suit], as Hands holds them
using RankNames = std::array<QString, 13>;

// North all spades, East all hearts, South all diamonds, West all clubs: what the file holds for
// a board number outside the exported range.
inline constexpr char DlmFiller[] = "aaaaaabffffffkkkkkklpppppp";

// The highest board number a DLM file has room for.
inline constexpr int DlmLastBoard = 99;

// The 26 letters of a deal. A card is owned by the seat whose text names its rank (the ten as
// "10"); a card named by two seats goes to the later one, a card named by none to North.
QString DlmBoardCode(const HandTexts& hands, const RankNames& rankName);
// The board number XOR the character codes of the first 26 letters.
int GetDLMChecksum(int board, const QString& letters);
// The letters of the deal followed by the checksum for `board`, at least three digits.
QString GetDLMBoard(const HandTexts& hands, const RankNames& rankName, int board);

// What the export found for one board of the range.
struct DlmVisit {
    enum Kind { Complete, Incomplete, Cancelled };
    Kind kind = Incomplete;
    HandTexts hands;  // Complete: the deal
};

// The bytes of a DLM file for the range `from`..`to` (CR LF line ends), `from` at most 99.
// `visit` is called in order for every board of 1..99 inside the range; a board found Incomplete
// gets no Board line, and Cancelled ends the boards there (after that board's first two lines),
// the start-up section still following. Boards above 99 are never written, and the header's
// "To board=" names the last board the file holds.
QByteArray BuildDlmFile(int from, int to, const RankNames& rankName,
                        const std::function<DlmVisit(int board)>& visit);

// What a DLM export of `from`..`to` leaves out because the format ends at board 99; empty when
// the whole range fits.
QString DlmUnwrittenMessage(int from, int to);

// One step of a DLM import, in file order.
struct DlmStep {
    enum Kind {
        Board,     // a deal to save as board `boardNo`
        BadLine,   // a board line that cannot be read: `line` as the file has it; the import stops
        FileError  // a number too large to read: `error` is the run-time error; the import stops
    };
    Kind kind = Board;
    int boardNo = 0;
    HandTexts hands;
    QString line;
    int error = 0;
};

// The steps of an import of a DLM file's lines. Lines are compared in lower case; only "from
// board=" and "to board=" lines and lines starting "board" count. The largest "from board="
// value is the lowest board read (board lines below it are passed over: they hold the filler of
// a range that starts later), the smallest "to board=" value limits the board numbers (999 at
// most). A board above the limit ends the import; so does a bad line or an overflowing number,
// which are the last step returned.
QList<DlmStep> ReadDlmSteps(const QStringList& lines, const RankNames& rankName);

}  // namespace brinvale
