#pragma once
// The address of the online double-dummy analysis page for the board on the table: either the
// stored LIN line of the chosen table, or the deal with board number, dealer, vulnerability and
// a title. Every query value is percent-encoded, so no text from a file or a library name can
// add keys of its own or change the address.

#include "model/ModBrinvale.h"

#include <QString>

namespace brinvale {

// Where the analysis service's host comes from: the setting "AnalysisHost" of the options, or
// this build's default when it is not set.
QString AnalysisHostDefault();

// "http://<host>/bsol2/ddummy.htm"; empty when `host` is no plain host name (a port may follow).
QString AnalysisPageAddress(const QString& host);

// "?lin=" and the whole LIN line, encoded.
QString LinQuery(const QString& linLine);

// The deal form "?board=18&dealer=E&vul=NS&North=...&title=Library%3A%20...&event=01", or the
// first seat (North, East, South, West) that does not hold 13 cards.
struct DealQuery {
    QString query;  // complete only when seat < 0
    int seat = -1;
    int count = 0;
};
DealQuery BuildDealQuery(const ModBrinvale& m);

// "Error - hand 5 - East has 12 cards."
// The message when no browser opened the analysis page; the address goes with it as the
// message's details, where it can be read whole and copied.
QString PageNotOpenedMessage();

QString HandCountMessage(int BoardNo, const QString& seatName, int count);

}  // namespace brinvale
