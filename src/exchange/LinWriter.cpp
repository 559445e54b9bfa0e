#include "exchange/LinWriter.h"

#include "model/TextCodec.h"
#include "play/Analysis.h"

namespace brinvale {

namespace {
constexpr const char* kLinVul[4] = {"0", "N", "E", "B"};  // by the VulByBoard code
constexpr const char* kSuitLetters[4] = {"S", "H", "D", "C"};
}  // namespace

QString LinBoardLine(int board, const ModBrinvale& m) {
    // The dealer as a LIN digit: 1 South, 2 West, 3 North, 4 East; board 1 (North) gives 3.
    QString line = "qx|o" + QString::number(board) + "|md|" + QString::number((board + 1) % 4 + 1);
    QStringList hands;
    for (int k = 0; k < 3; ++k) {
        const int seat = (k + 2) % 4;  // South, West, North
        QString hand;
        int count = 0;
        for (int suit = 0; suit < 4; ++suit)
            hand += kSuitLetters[suit] + PBNFormat(m.Hands[seat][suit], count);
        hands << hand;
    }
    line += hands.join(',');
    line += "|rh||ah|Board " + QString::number(board);
    line += "|sv|" + QString(kLinVul[m.VulByBoard[(board - 1) % 16 + 1]]);
    line += "|pg||";
    return line;
}

QByteArray LinWriter::Finish() const {
    QByteArray bytes;
    for (const QString& line : lines_) bytes += EncodeCp1252(line) + "\r\n";
    return bytes;
}

}  // namespace brinvale
