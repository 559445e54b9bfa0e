/*
 * Turns a board between its text file, a BoardData value and the shared state, and judges deals
 * from their hand texts. A load goes from the disk through ReadWhole and ParseBoardFile into a
 * BoardData, which BoardToState puts into the shared state. A save runs the other way:
 * BoardFromState, then BoardSaveProblem, then BoardFileBytes, then WriteBoardFile. The check has
 * to come before the bytes are made, because BoardFileBytes does not refuse a bad board. Failures
 * come back as result values, not as exceptions raised here.
 */
#include "shell/BoardFile.h"

#include "model/TextCodec.h"
#include "shell/Errors.h"
#include "shell/LibraryNames.h"
#include "shell/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>

namespace brinvale {

namespace {

// A number line: the blanks around it trimmed, empty counts as 0; otherwise a whole number.
std::optional<int> NumberLine(const QString& line) {
    // Nine digits at most keep the value within an int: 999999999 fits, so toInt below cannot
    // overflow. " 12 " gives 12, while "1 2" and "1.5" are refused.
    static const QRegularExpression whole("^[+-]?[0-9]{1,9}$");
    const QString t = line.trimmed();
    if (t.isEmpty()) return 0;
    if (!whole.match(t).hasMatch()) return std::nullopt;
    return t.toInt();
}

QString NumberText(int n) { return " " + QString::number(n) + " "; }

// Board files are a few hundred bytes; anything far larger is not one.
constexpr qint64 MaxBoardFileSize = 1 << 20;

}  // namespace

QString BoardFilePath(const QString& libraryFolder, int board) {
    return LibraryFilePath(libraryFolder, BoardFileName(board));
}

// Walks the lines once with a shared cursor. Running out of lines, or a bad number, drops the
// partly filled board, so a caller never sees half of one.
std::optional<BoardData> ParseBoardFile(const QByteArray& bytes, bool withTable) {
    const QStringList lines = SplitAnyLineEnds(DecodeCp1252(bytes));
    BoardData b;
    qsizetype at = 0;
    auto next = [&]() -> std::optional<QString> {
        if (at >= lines.size()) return std::nullopt;
        return lines[at++];
    };

    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) {
            const auto line = next();
            if (!line) return std::nullopt;
            b.Hands[seat][suit] = *line;
        }

    const auto countLine = next();
    if (!countLine) return std::nullopt;
    const auto count = NumberLine(*countLine);
    // This bound must hold before the loop below, which writes Bids[1] to Bids[count]; the array's
    // last index is MaxCalls.
    if (!count || *count < 0 || *count > MaxCalls) return std::nullopt;
    b.nBids = *count;
    for (int i = 1; i <= b.nBids; ++i) {
        const auto call = next();
        if (!call) return std::nullopt;
        b.Bids[i] = *call;
    }

    if (!withTable) return b;
    const auto flagLine = next();
    if (!flagLine) return b;  // no flag line: a board without a table
    const auto flag = NumberLine(*flagLine);
    if (!flag) return std::nullopt;
    // MakeableValid is still 0 here, so lines after a flag such as 0 or 2 are ignored, not
    // rejected.
    if (*flag != 1) return b;
    for (int declarer = 0; declarer < 4; ++declarer)
        for (int strain = 0; strain < 5; ++strain) {
            const auto line = next();
            if (!line) return std::nullopt;
            const auto tricks = NumberLine(*line);
            if (!tricks || *tricks < 0 || *tricks > 13) return std::nullopt;
            b.Makeable[declarer][strain] = *tricks;
        }
    // Set after all 20 entries have passed their range check, so a valid flag never stands over a
    // partial table.
    b.MakeableValid = 1;
    return b;
}

// A board with 2 calls takes 16 + 1 + 2 + 1 = 20 lines, or 40 with a table. The loop stops at
// MaxCalls to stay inside Bids, but the count is written as given: 101 would produce a file that
// ParseBoardFile refuses.
QByteArray BoardFileBytes(const BoardData& board) {
    QString text;
    for (const auto& seat : board.Hands)
        for (const QString& holding : seat) text += holding + "\r\n";
    text += NumberText(board.nBids) + "\r\n";
    for (int i = 1; i <= board.nBids && i <= MaxCalls; ++i) text += board.Bids[i] + "\r\n";
    text += NumberText(board.MakeableValid) + "\r\n";
    if (board.MakeableValid == 1)
        for (const auto& declarer : board.Makeable)
            for (int tricks : declarer) text += NumberText(tricks) + "\r\n";
    return EncodeCp1252(text);
}

QString BoardSaveProblem(const BoardData& board, int boardNo) {
    if (boardNo < 1 || boardNo > 999)
        return "Board number " + QString::number(boardNo) + " is outside 1 to 999";
    // Tested before the calls are looked at, since the last loop uses nBids as an index into Bids.
    if (board.nBids < 0 || board.nBids > MaxCalls)
        return QString::number(board.nBids) + " calls are more than a board file can hold";
    auto broken = [](const QString& s) { return s.contains('\r') || s.contains('\n'); };
    for (const auto& seat : board.Hands)
        for (const QString& holding : seat)
            if (broken(holding)) return "A hand text holds a line break";
    for (int i = 1; i <= board.nBids; ++i)
        if (broken(board.Bids[i])) return "A call holds a line break";
    return {};
}

// Copies at most MaxCalls calls but keeps nBids unclamped, so BoardSaveProblem can still see and
// refuse a count that is too large.
BoardData BoardFromState(const ModBrinvale& m) {
    BoardData b;
    b.Hands = DealtHands(m);
    b.nBids = m.nBids;
    for (int i = 1; i <= m.nBids && i <= MaxCalls; ++i) b.Bids[i] = m.Bids[i];
    b.MakeableValid = m.MakeableValid;
    b.Makeable = m.Makeable;
    return b;
}

// Replaces the whole Bids array, including the slots past nBids, so calls of the board held before
// do not linger there.
void BoardToState(const BoardData& board, ModBrinvale& m) {
    m.Hands = board.Hands;
    m.nBids = board.nBids;
    m.Bids = board.Bids;
    m.MakeableValid = board.MakeableValid;
    m.Makeable = board.Makeable;
}

// Differs from the defaulted operator==, which also compares unused Bids slots and the entries of
// an invalid table. With nBids already known to be equal, one loop bound serves both boards.
bool SameBoardContent(const BoardData& a, const BoardData& b) {
    if (a.Hands != b.Hands || a.nBids != b.nBids || a.MakeableValid != b.MakeableValid)
        return false;
    for (int k = 1; k <= a.nBids && k <= MaxCalls; ++k)
        if (a.Bids[size_t(k)] != b.Bids[size_t(k)]) return false;
    return a.MakeableValid != 1 || a.Makeable == b.Makeable;
}

BoardData BoardWithNewTable(const BoardData& fromFile, const ModBrinvale& m) {
    BoardData b = fromFile;
    b.MakeableValid = m.MakeableValid;
    b.Makeable = m.Makeable;
    return b;
}

// The order of characters and repeats in the line do not matter: naming a rank twice still marks
// it once. The empty test guards the [0] that follows it.
std::array<bool, 13> RanksInLine(const QString& line, const std::array<QString, 13>& rankName) {
    std::array<bool, 13> present{};
    for (int k = 0; k < 13; ++k)
        present[k] = !rankName[k].isEmpty() && line.contains(rankName[k][0]);
    return present;
}

// Seat indexes 0 to 3 serve directly as frame numbers. Filling with the centre first gives unnamed
// cards their value, and going through the seats in order lets a later seat overwrite an earlier
// one.
std::array<int, 52> CardFrames(const BoardData& board, const std::array<QString, 13>& rankName) {
    std::array<int, 52> frame;
    frame.fill(CentreFrame);
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) {
            const auto ranks = RanksInLine(board.Hands[seat][suit], rankName);
            for (int k = 0; k < 13; ++k)
                if (ranks[k]) frame[CardNumber(suit, k)] = seat;
        }
    return frame;
}

// A card named by two seats is counted for both, so the counts can read 13, 13, 13, 13 while the
// deal is still damaged; `shared` catches that case. Within one seat each suit and rank is visited
// once, so a repeated character cannot set it.
CardCount CountCards(const std::array<std::array<QString, 4>, 4>& hands,
                     const std::array<QString, 13>& rankName) {
    CardCount c;
    std::array<bool, 52> seen{};
    bool shared = false;
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) {
            const auto ranks = RanksInLine(hands[seat][suit], rankName);
            for (int k = 0; k < 13; ++k) {
                if (!ranks[k]) continue;
                ++c.nCards[seat];
                bool& s = seen[CardNumber(suit, k)];
                if (s) shared = true;
                s = true;
            }
        }
    c.complete = !shared;
    for (int n : c.nCards)
        if (n != 13) c.complete = false;
    return c;
}

bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

// A missing file gives false. A folder without the owner's write bit gives true, as folders are
// not excluded here.
bool IsReadOnlyFile(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() && !(fi.permissions() & QFileDevice::WriteOwner);
}

namespace {

BoardRead ReadWhole(const QString& path, QByteArray& bytes) {
    switch (ReadWholeFile(path, MaxBoardFileSize, bytes)) {
    case FileRead::Read: return BoardRead::Read;
    case FileRead::Missing: return BoardRead::Missing;
    default: return BoardRead::Unreadable;
    }
}

}  // namespace

// `out` is assigned after a successful parse, so on Missing or Unreadable the caller's board is
// unchanged.
BoardRead ReadBoardFile(const QString& path, BoardData& out, bool withTable) {
    QByteArray bytes;
    const BoardRead r = ReadWhole(path, bytes);
    if (r != BoardRead::Read) return r;
    auto parsed = ParseBoardFile(bytes, withTable);
    if (!parsed) return BoardRead::Unreadable;
    out = *parsed;
    return BoardRead::Read;
}

BoardRead ReadBoardFileBasic(const QString& path, const std::array<QString, 13>& rankName,
                             BoardData& out, CardCount& count) {
    QByteArray bytes;
    const BoardRead r = ReadWhole(path, bytes);
    if (r != BoardRead::Read) return r;
    auto parsed = ParseBoardFile(bytes, false);
    if (!parsed) return BoardRead::Unreadable;
    // The first parse stops after the calls, so a bad table entry cannot fail the read of an
    // incomplete deal. For a complete deal the same bytes are parsed again with the table, and a
    // bad entry then makes the file Unreadable.
    const CardCount c = CountCards(parsed->Hands, rankName);
    if (c.complete) {
        parsed = ParseBoardFile(bytes, true);
        if (!parsed) return BoardRead::Unreadable;
    }
    out = *parsed;
    count = c;
    return BoardRead::Read;
}

// Results keep the order of `files`. Files refused up front are left out of the batch, and `at`
// maps the rest back: with the second of three read only, `at` is {0, 2} and written[1] belongs to
// results[2].
std::vector<BoardFileWrite> WriteBoardFiles(const std::vector<FileToWrite>& files,
                                            FolderSync folders) {
    // Entries start as Failed with error 0, so the branches for other failures set the error
    // number alone.
    std::vector<BoardFileWrite> results(files.size());
    std::vector<FileToWrite> writable;
    std::vector<size_t> at;  // the place of each writable file among `files`
    for (size_t i = 0; i < files.size(); ++i) {
        const QFileInfo fi(files[i].path);
        // Replacing goes by rename, which never asks the file: test its own bits first.
        if (fi.exists() && (fi.isDir() || IsReadOnlyFile(files[i].path))) {
            results[i].result = BoardWrite::AccessDenied;
        } else if (!QFileInfo(fi.absolutePath()).isDir()) {
            results[i].error = Err::PathNotFound;
        } else {
            writable.push_back(files[i]);
            at.push_back(i);
        }
    }
    const std::vector<FileWriteResult> written = WriteWholeFiles(writable, folders);
    for (size_t k = 0; k < written.size(); ++k) {
        BoardFileWrite& r = results[at[k]];
        // A system error number. Refused permission and a read-only file system become
        // AccessDenied; the others stay Failed and get a run-time number, with PathFileAccess for
        // those not listed.
        const int sysError = written[k].error;
        if (written[k].result == FileWrite::Written)
            r.result = BoardWrite::Written;
        else if (written[k].result == FileWrite::NotRegular)
            r.result = BoardWrite::AccessDenied;
        else if (sysError == EACCES || sysError == EPERM || sysError == EROFS)
            r.result = BoardWrite::AccessDenied;
        else if (sysError == ENOENT || sysError == ENOTDIR)
            r.error = Err::PathNotFound;
        else if (IsDiskFullError(sysError))
            r.error = Err::DiskFull;
        else if (sysError == EIO)
            r.error = Err::DeviceIO;
        else
            r.error = Err::PathFileAccess;
    }
    return results;
}

// One file in gives one result out, so [0] exists. `error` is written on Failed alone; after
// Written or AccessDenied it keeps the caller's value.
BoardWrite WriteBoardFile(const QString& path, const QByteArray& bytes, int* error) {
    const BoardFileWrite r = WriteBoardFiles({{path, bytes}})[0];
    if (error && r.result == BoardWrite::Failed) *error = r.error;
    return r.result;
}

QString CantReadMessage(const QString& path) { return "Can't read the file " + path; }

QString OverwriteQuestion(int boardNo) {
    return "Overwrite existing board " + QString::number(boardNo) + "?";
}

QString ReadOnlyMessage(const QString& path) {
    return "The file \r\n" + path + "\r\nis read only so the hand cannot be saved";
}

QString CannotWriteMessage(const QString& path) { return "Cannot write to the file " + path; }

QString DiskFullMessage(const QString& path) {
    return "Disk full: " + path + " could not be written";
}

QString ChangedOutsideQuestion(int boardNo) {
    return "Board " + QString::number(boardNo) +
           " was changed outside this window since it was shown. Overwrite it?";
}

}  // namespace brinvale
