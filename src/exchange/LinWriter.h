#pragma once
// LIN hand records written from the board files: one line per complete board with the board's
// name, dealer, the hands of South, West and North (East holds the rest), title and
// vulnerability.

#include "model/ModBrinvale.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace brinvale {

// "qx|o7|md|..." for board n from the hands in m.Hands; without its line end.
QString LinBoardLine(int board, const ModBrinvale& m);

// Collects the file board by board; Finish gives its bytes (Windows-1252, CR LF).
class LinWriter {
public:
    void AddBoard(int board, const ModBrinvale& m) { lines_ << LinBoardLine(board, m); }
    QByteArray Finish() const;
private:
    QStringList lines_;
};

}  // namespace brinvale
