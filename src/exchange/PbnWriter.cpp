/*
 * Turns boards into PBN tag lines and gathers them into one Windows-1252 byte array. PbnBoardLines
 * builds a board's block from m, and PbnWriter appends the blocks to lines_ in the order of the
 * calls, which is the order in the file. Finish encodes what has been gathered and leaves lines_
 * as it is.
 */
#include "exchange/PbnWriter.h"

#include "model/TextCodec.h"
#include "play/Analysis.h"

namespace brinvale {

namespace {

QString Tag(const QString& name, const QString& value) {
    return "[" + name + " \"" + value + "\"]";
}

// A hand as PBN text: spades, hearts, diamonds, clubs joined by ".", a void as nothing.
QString PbnHand(const std::array<QString, 4>& suits) {
    QStringList parts;
    int count = 0;
    for (const QString& s : suits) parts << PBNFormat(s, count);
    return parts.join('.');
}

// The board files keep "Dbl" and "Rdbl"; PBN wants "X" and "XX".
QString PbnCall(const QString& call) {
    // The first letter decides; bids start with a digit and "Pass" with P, so both go through
    // unchanged.
    const QString first = call.left(1).toUpper();
    if (first == "D") return "X";
    if (first == "R") return "XX";
    return call;
}

constexpr const char* kDeclarers[4] = {"N", "S", "E", "W"};           // the order of Makeable
// Padded to four characters so that the tricks line up: "N  C 9" and "N NT 10".
constexpr const char* kStrains[5] = {"  C ", "  D ", "  H ", "  S ", " NT "};

}  // namespace

QString PbnDescription(int major, int minor, const QString& libraryName) {
    return "Brinvale " + QString::number(major) + "." + QString::number(minor) + " - " +
           libraryName;
}

QStringList PbnBoardLines(int board, const ModBrinvale& m, const PbnExportOptions& options) {
    QStringList out;
    const QString dealer = m.SeatName[(board - 1) % 4].left(1);
    out << Tag("Description", options.description);
    out << Tag("Board", QString::number(board));
    out << Tag("Dealer", dealer);
    // The vulnerability repeats after 16 boards and the table counts from 1: board 16 takes entry
    // 16, board 17 entry 1 again.
    out << Tag("Vulnerable", m.VulName[m.VulByBoard[(board - 1) % 16 + 1]]);
    QStringList hands;
    // The "N:" prefix promises North, East, South, West, which is the order of Hands.
    for (int seat = 0; seat < 4; ++seat) hands << PbnHand(m.Hands[seat]);
    out << Tag("Deal", "N:" + hands.join(' '));

    if (options.bids && m.nBids >= 1) {
        out << Tag("Auction", dealer);
        QString line;
        for (int k = 1; k <= m.nBids; ++k) {
            line += PbnCall(m.Bids[k]) + " ";
            // Four calls go on a line; the second test writes out a shorter last line, so 6 calls
            // give lines of 4 and 2.
            if (k % 4 == 0 || k == m.nBids) {
                out << line;
                line.clear();
            }
        }
    }
    if (m.MakeableValid == 1) {
        out << Tag("OptimumResultTable", "Declarer;Denomination;Result");
        for (int d = 0; d < 4; ++d)
            for (int s = 0; s < 5; ++s)
                out << QString(kDeclarers[d]) + kStrains[s] + QString::number(m.Makeable[d][s]);
    }
    if (options.shark) {
        out << Tag("Result", "0");
        out << "{" << "Board " + QString::number(board) << "}";
    }
    return out;
}

void PbnWriter::AddBoard(int board, const ModBrinvale& m) {
    lines_ << PbnBoardLines(board, m, options_);
    lines_ << QString();
}

void PbnWriter::AddIncomplete() { lines_ << QString(); }

QByteArray PbnWriter::Finish() const {
    QByteArray bytes;
    for (const QString& line : lines_) bytes += EncodeCp1252(line) + "\r\n";
    return bytes + "\r\n";
}

}  // namespace brinvale
