// USEBIO XML results: whatever the document, the read ends without reading anything but our
// DTD; the event it gives has a record per LIN line, distinct players, board numbers a library
// can hold, and the lines of its boards found in one pass.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "exchange/LinText.h"
#include "exchange/UsebioReader.h"

#include <QFile>
#include <QSet>

namespace brinvale::fuzz {

namespace {

const QByteArray& Dtd() {
    static const QByteArray dtd = [] {
        QFile f(QStringLiteral(BRINVALE_USEBIO_DTD));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return dtd;
}

}  // namespace

void Usebio(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = Bytes(data, size);
    const UsebioCheck check = CheckXmlText(bytes);
    if (check.rewrite) FUZZ_CHECK(check.hasLin);
    int badNumbers = 0;
    const UsebioRead read = ReadUsebio(check.rewrite ? check.copy : bytes, Dtd(),
                                       [&badNumbers](const QString&, const QString&) { ++badNumbers; });
    const UsebioEvent& e = read.event;
    FUZZ_CHECK(e.LinLines.size() == e.Travellers.size());
    FUZZ_CHECK(QSet<QString>(e.Names.begin(), e.Names.end()).size() == e.Names.size());
    for (qsizetype i = 0; i < e.Boards.size(); ++i) {
        FUZZ_CHECK(e.Boards[i] >= 1 && e.Boards[i] <= 999);
        if (i > 0) FUZZ_CHECK(e.Boards[i - 1] < e.Boards[i]);
    }
    FUZZ_CHECK(e.FirstImported == (e.Boards.isEmpty() ? 0 : e.Boards.front()));
    FUZZ_CHECK(e.LastImported == (e.Boards.isEmpty() ? 0 : e.Boards.back()));

    const QStringList lines = QStringList{QString()} + e.LinLines;
    const auto linesOf = LinLinesOfBoards(lines, int(e.LinLines.size()), e.Boards);
    FUZZ_CHECK(linesOf.size() == size_t(e.Boards.size()));
    for (size_t b = 0; b < linesOf.size(); ++b)
        for (int i : linesOf[b]) FUZZ_CHECK(LinIsBoard(lines[i], e.Boards[qsizetype(b)]));
}

}  // namespace brinvale::fuzz
