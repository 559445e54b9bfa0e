#pragma once
// Reading USEBIO XML results files: the event's scoring, its players and, for every board, the
// traveller lines with their LIN text and results. libxml2 reads the file with the network off;
// a DTD the file names is read only when it is a USEBIO DTD, and then from our own copy.

#include "model/ModBrinvale.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace brinvale {

// A document type declaration naming this domain is rewritten to name the DTD below.
inline constexpr char FederationDtdFragment[] = "ebu.co.uk";
inline constexpr char ReplacementDtdAddress[] = "https://localhost/dtd/usebio_v1_2_ext.dtd";
inline constexpr char RewrittenCopyName[] = "KOPXML.xml";

// What the first look at a file finds. The file is taken one character per byte, so that a
// rewritten copy differs from the file in its declaration only.
struct UsebioCheck {
    bool hasLin = false;    // the text holds "<LIN_DATA>" (any case)
    bool rewrite = false;   // the declaration named the federation's DTD: load `copy` instead
    QByteArray copy;        // the file with every occurrence of that declaration replaced
};
UsebioCheck CheckXmlText(const QByteArray& bytes);

// The event as read.
struct UsebioEvent {
    QString BoardScoringMethod = "MATCH_POINTS";
    QString BoardScoringAbb = "MP";
    bool IsMatchPoints = true;
    bool IsTeams = false;
    QString PairwiseScoring;
    QString TeamScoringMethod;
    QString TeamScoringAbb;
    QStringList Names;                  // distinct players in the order first met
    QStringList LinLines;               // one cleaned LIN text per traveller line
    QList<TravellerRecord> Travellers;  // parallel to LinLines
    // The board numbers met that a library can hold (1..999), ascending, each once; numbers
    // outside that range are no board of the import.
    QList<int> Boards;
    int FirstImported = 0;              // the lowest of Boards (0 when none)
    int LastImported = 0;               // the highest of Boards (0 when none)
};

enum class UsebioStop {
    None,
    LoadFailed,        // not well formed, or refused (entity declarations)
    UnexpectedFormat,  // no CLUB or no EVENT with content
    ManySections,      // SECTION_COUNT above 1
    ManySessions,      // SESSION_COUNT above 1
};

struct UsebioRead {
    UsebioStop stop = UsebioStop::None;
    UsebioEvent event;
    QString warning;   // a DTD that was not read, and why
};

// Called for an element whose text should be a number and is not (the value taken is 0).
using UsebioBadNumber = std::function<void(const QString& element, const QString& text)>;

// Reads a USEBIO document. `dtd` is the text of our USEBIO DTD, read in place of any USEBIO DTD
// the document names. The scoring abbreviations are derived (GetAbbreviations) when the read
// gets that far.
UsebioRead ReadUsebio(const QByteArray& xml, const QByteArray& dtd,
                      const UsebioBadNumber& badNumber = {});

// "MP" for "MATCH_POINTS", "IMP" for "IMPS"; for a teams event the team scoring takes the board
// method and the boards take the pairwise one ("XIMP" cross-IMPs, "BIMP" Butler).
void GetAbbreviations(UsebioEvent& e);

// The name a player is listed under: trimmed; any name starting "advanced bbo" is "Robot".
QString UsebioPlayerName(const QString& text);

}  // namespace brinvale
