/*
 * Converts deals to and from the text of a DLM file. For export, BuildDlmFile asks a callback for
 * each board in the range, packs the deal two cards to a letter and adds a checksum, filling the
 * boards outside the range with a fixed deal. For import, ReadDlmSteps unpacks the letters into
 * hand texts and returns a list of steps for the caller to carry out, any failure being the last
 * one. Both directions depend on the same card numbering and on the same rank names.
 */
#include "exchange/DlmFile.h"

#include "model/TextCodec.h"
#include "shell/Errors.h"

#include <algorithm>

namespace brinvale {

namespace {

QString Digits3(int n) { return QString("%1").arg(n, 3, 10, QChar('0')); }
QString Digits2(int n) { return QString("%1").arg(n, 2, 10, QChar('0')); }

}  // namespace

QString DlmBoardCode(const HandTexts& hands, const RankNames& rankName) {
    std::array<int, 52> owner{};
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 0; rank < 13; ++rank)
                if (hands[seat][suit].contains(rankName[rank])) owner[suit * 13 + rank] = seat;
    QString code;
    // Cards 12 and 13 are the last spade and the first heart: owned by North (0) and East (1) they
    // give 97 + 0 + 1, the letter 'b'.
    for (int c = 0; c < 52; c += 2) code += QChar(char16_t(97 + 4 * owner[c] + owner[c + 1]));
    return code;
}

int GetDLMChecksum(int board, const QString& letters) {
    int sum = board;
    // Board numbers up to 99 and the letters 'a' to 'p' are all below 128, so the XOR stays below
    // 128 too and fits three digits. For the filler deal the letters alone give 14, so board 1
    // gets "015".
    for (int i = 0; i < 26 && i < letters.size(); ++i) sum ^= letters[i].unicode();
    return sum;
}

QString GetDLMBoard(const HandTexts& hands, const RankNames& rankName, int board) {
    const QString code = DlmBoardCode(hands, rankName);
    return code + Digits3(GetDLMChecksum(board, code));
}

QByteArray BuildDlmFile(int from, int to, const RankNames& rankName,
                        const std::function<DlmVisit(int board)>& visit) {
    // The header names the boards the file holds, never more than the format's 99.
    to = std::min(to, DlmLastBoard);
    QStringList lines{"[DOCUMENT]",
                      "Headline=",
                      "Status=Show",
                      "Duplicates=1",
                      "From board=" + QString::number(from),
                      "To board=" + QString::number(to),
                      "Dealing method=1",
                      "Next board to duplimate=0",
                      "PrintOuts=0",
                      "Crypto key=0",
                      "Checksum=" + Digits3(from ^ to)};
    // Runs over all 99 numbers, whatever the range, so that the boards before and after it get
    // their filler lines; `visit` is called only inside it.
    for (int board = 1; board <= DlmLastBoard; ++board) {
        const QString nn = Digits2(board);
        lines << "Duplicates " + nn + "=0" << "Property " + nn + "=1";
        if (board >= from && board <= to) {
            const DlmVisit v = visit(board);
            if (v.kind == DlmVisit::Cancelled) break;
            if (v.kind == DlmVisit::Complete)
                lines << "Board " + nn + "=" + GetDLMBoard(v.hands, rankName, board);
        } else {
            lines << "Board " + nn + "=" + DlmFiller +
                         Digits3(GetDLMChecksum(board, QString(DlmFiller)));
        }
    }
    lines << "[STARTUP]" << "Statistics=Yes" << "Add filename=Yes" << "Makeable=1" << "Reversed=0";
    return EncodeCp1252(lines.join("\r\n") + "\r\n");
}

QString DlmUnwrittenMessage(int from, int to) {
    if (to <= DlmLastBoard) return {};
    // The part left out starts at 100 or at `from`, whichever is later: 90 to 105 reports boards
    // 100 to 105, and 1 to 100 reports board 100 alone.
    const int first = std::max(from, DlmLastBoard + 1);
    const QString boards = first == to ? "board " + QString::number(to) + " was"
                                       : "boards " + QString::number(first) + " to " +
                                             QString::number(to) + " were";
    return "A DLM file holds boards 1 to " + QString::number(DlmLastBoard) + " only: " + boards +
           " not written";
}

QList<DlmStep> ReadDlmSteps(const QStringList& lines, const RankNames& rankName) {
    QList<DlmStep> steps;
    int lowest = 1;
    int limit = 999;
    for (const QString& raw : lines) {
        const QString line = raw.toLower();
        bool overflow = false;
        const bool fromLine = line.startsWith("from board=");
        if (fromLine || line.startsWith("to board=")) {
            // 11 and 9 are the lengths of "from board=" and "to board=". A range line affects only
            // the board lines that come after it.
            const int n = LeadingInteger(line.mid(fromLine ? 11 : 9), &overflow);
            if (overflow) {
                steps << DlmStep{DlmStep::FileError, 0, {}, raw, Err::Overflow};
                return steps;
            }
            if (fromLine)
                lowest = std::max(lowest, n);
            else
                limit = std::min(limit, n);
            continue;
        }
        if (!line.startsWith("board")) continue;

        DlmStep step;
        step.line = raw;
        step.boardNo = LeadingInteger(line.mid(5), &overflow);
        if (overflow) {
            step.kind = DlmStep::FileError;
            step.error = Err::Overflow;
            steps << step;
            return steps;
        }
        // Dealing programs fill the boards outside the range with a filler deal: those lines
        // are no boards of the file, whatever they hold.
        if (step.boardNo >= 1 && step.boardNo < lowest) continue;
        const qsizetype eq = line.indexOf('=');
        // Cutting at 26 characters drops the checksum digits that follow the letters. Without a
        // "=" the whole line is tested as the code.
        const QString code = (eq < 0 ? line : line.mid(eq + 1)).left(26);
        bool letters = code.size() == 26;
        for (QChar c : code) letters = letters && c >= 'a' && c <= 'p';
        if (!letters || step.boardNo < 1) {
            step.kind = DlmStep::BadLine;
            steps << step;
            return steps;
        }
        // Tested after the letters, so an unreadable line is reported as BadLine even when its
        // number is above the limit; a readable one ends the import without a step.
        if (step.boardNo > limit) return steps;

        // Undoes the packing: 'g' is 6, so card 2k goes to seat 1 and card 2k + 1 to seat 2. Cards
        // come in ascending number, which keeps the ranks of each suit in rankName order.
        for (int k = 0; k < 26; ++k) {
            const int v = code[k].unicode() - 'a';
            for (const auto& [card, seat] : {std::pair{2 * k, v / 4}, std::pair{2 * k + 1, v % 4}})
                step.hands[seat][card / 13] += " " + rankName[card % 13];
        }
        steps << step;
    }
    return steps;
}

}  // namespace brinvale
