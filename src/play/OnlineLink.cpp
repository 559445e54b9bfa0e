#include "play/OnlineLink.h"

#include "play/Analysis.h"
#include "shell/Errors.h"

#include <QRegularExpression>
#include <QUrl>

namespace brinvale {

namespace {

QString Encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace

// The public double-dummy analysis service whose page this is; the "AnalysisHost" setting (or
// a build-time definition) can name another.
#ifndef BRINVALE_ANALYSIS_HOST
#define BRINVALE_ANALYSIS_HOST "dds.bridgewebs.com"
#endif

QString AnalysisHostDefault() { return BRINVALE_ANALYSIS_HOST; }

QString AnalysisPageAddress(const QString& host) {
    // Letters, digits, dots and hyphens, an optional port: nothing that could start a path, a
    // query, a user name or a second address.
    static const QRegularExpression plain(R"(^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?(?::[0-9]{1,5})?$)");
    const QString h = host.trimmed();
    if (!plain.match(h).hasMatch()) return {};
    return "http://" + h + "/bsol2/ddummy.htm";
}

QString LinQuery(const QString& linLine) { return "?lin=" + Encoded(linLine); }

DealQuery BuildDealQuery(const ModBrinvale& m) {
    if (m.BoardNo < 1) RaiseError(Err::Subscript);
    DealQuery out;
    QString q = "?board=" + QString::number(m.BoardNo);
    q += "&dealer=" + m.SeatName[DealerOf(m.BoardNo)].left(1);
    q += "&vul=" + Encoded(m.VulName[VulnerabilityOf(m, m.BoardNo)]);
    const auto hands = DealtHands(m);
    for (int seat = 0; seat < 4; ++seat) {
        int count = 0;
        QString hand;
        for (int suit = 0; suit < 4; ++suit) {
            hand += PBNFormat(hands[seat][suit], count);
            if (suit < 3) hand += '.';
        }
        q += "&" + m.SeatName[seat] + "=" + Encoded(hand);
        if (count != 13) {
            out.seat = seat;
            out.count = count;
            return out;
        }
    }
    q += "&title=" + Encoded("Library: " + m.LibraryName);
    q += "&analyse=true&club=zemb&event=01";
    out.query = q;
    return out;
}

QString HandCountMessage(int BoardNo, const QString& seatName, int count) {
    return QString("Error - hand %1 - %2 has %3 cards.").arg(BoardNo).arg(seatName).arg(count);
}

QString PageNotOpenedMessage() {
    return "No browser on this computer opened the analysis page. Its address is in the details "
           "below, to open in a browser by hand.";
}

}  // namespace brinvale
