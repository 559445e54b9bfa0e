// Reading USEBIO results: an event with many distinct players (names are looked up once each),
// and one whose board numbers lie far apart around a few real boards.
#include "exchange/LinText.h"
#include "exchange/UsebioReader.h"

#include <QFile>

#include <benchmark/benchmark.h>

using namespace brinvale;

namespace {

QByteArray Dtd() {
    QFile f(QStringLiteral(BRINVALE_SOURCE_DIR "/resources/usebio/usebio.dtd"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `players` distinct names in pairs, and `lines` traveller lines spread over `boards`.
QByteArray Event(int players, const QList<int>& boards, int lines) {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<USEBIO Version=\"1.2\"><CLUB><CLUB_NAME>C</CLUB_NAME>"
                     "</CLUB><EVENT EVENT_TYPE=\"PAIRS\"><PARTICIPANTS>";
    for (int p = 0; p < players; p += 2)
        xml += "<PAIR><PLAYER><PLAYER_NAME>Player " + QByteArray::number(p) +
               "</PLAYER_NAME></PLAYER><PLAYER><PLAYER_NAME>Player " + QByteArray::number(p + 1) +
               "</PLAYER_NAME></PLAYER></PAIR>";
    xml += "</PARTICIPANTS><SESSION>";
    for (int b : boards) {
        xml += "<BOARD><BOARD_NUMBER>" + QByteArray::number(b) + "</BOARD_NUMBER>";
        for (int i = 0; i < lines / int(boards.size()); ++i)
            xml += "<TRAVELLER_LINE><LIN_DATA>qx|o1|pn|A,B,C,D|ah|Board " + QByteArray::number(b) +
                   "|mb|p|mb|p|mb|p|mb|p|</LIN_DATA></TRAVELLER_LINE>";
        xml += "</BOARD>";
    }
    return xml + "</SESSION></EVENT></USEBIO>\n";
}

void BM_ManyPlayers(benchmark::State& state) {
    const QByteArray xml = Event(int(state.range(0)), {1}, 2);
    const QByteArray dtd = Dtd();
    for (auto _ : state) benchmark::DoNotOptimize(ReadUsebio(xml, dtd).event.Names.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ManyPlayers)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The read and the grouping of the lines by board that the board builder runs over.
void BM_BoardNumbersFarApart(benchmark::State& state) {
    const QByteArray xml = Event(4, {-32767, 3, 7, 32767}, 2000);
    const QByteArray dtd = Dtd();
    for (auto _ : state) {
        const UsebioEvent e = ReadUsebio(xml, dtd).event;
        const QStringList lines = QStringList{QString()} + e.LinLines;
        benchmark::DoNotOptimize(LinLinesOfBoards(lines, int(e.LinLines.size()), e.Boards).size());
    }
}
BENCHMARK(BM_BoardNumbersFarApart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
