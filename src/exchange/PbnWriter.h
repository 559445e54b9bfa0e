#pragma once
// PBN hand records written from the board files: for each complete board its tags (description,
// board, dealer, vulnerability, deal, and as asked the auction, the double-dummy table and the
// SharkBridge result lines), an empty line after every board, one more at the end.

#include "model/ModBrinvale.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace brinvale {

struct PbnExportOptions {
    bool bids = true;      // PBNBids: the auction of boards that have calls
    bool shark = false;    // PBNShark: the Result tag and the brace lines SharkBridge needs
    QString description;   // "Brinvale 1.20 - Library"
};

// "Brinvale " major "." minor " - " library: the Description tag's value.
QString PbnDescription(int major, int minor, const QString& libraryName);

// The block of one complete board read into m (Hands, nBids, Bids, MakeableValid, Makeable),
// without its closing empty line.
QStringList PbnBoardLines(int board, const ModBrinvale& m, const PbnExportOptions& options);

// Collects the file board by board; Finish gives its bytes (Windows-1252, CR LF).
class PbnWriter {
public:
    explicit PbnWriter(PbnExportOptions options) : options_(std::move(options)) {}
    void AddBoard(int board, const ModBrinvale& m);  // a complete board: its block, an empty line
    void AddIncomplete();                            // an incomplete board: the empty line alone
    QByteArray Finish() const;                       // the closing empty line added
private:
    PbnExportOptions options_;
    QStringList lines_;
};

}  // namespace brinvale
