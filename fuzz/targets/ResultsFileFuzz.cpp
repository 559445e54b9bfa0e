// The results file LIN.txt. Any bytes read as one: the reading ends and sets counts that match
// its lists. Results written: the file reads back as exactly the values the writer left in
// memory, whatever the names, LIN texts and result fields held (line breaks, "[", bars, letters
// outside Windows-1252).
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "exchange/ResultsFile.h"
#include "exchange/Traveller.h"
#include "model/TextCodec.h"

namespace brinvale::fuzz {

namespace {

// Results to write, from the input's text cut at U+001F: the five scoring values, then items
// that are a name when they start with "N" and otherwise a LIN text followed by its result
// fields, cut at U+001E (tricks, score, lead, contract, declarer, then the three points).
ModBrinvale ResultsToWrite(const QString& text) {
    ModBrinvale m = Defaults();
    const QStringList items = text.split(QChar(0x1F));
    auto at = [&items](int i) { return i < items.size() ? items[i] : QString(); };
    m.BoardScoringMethod = at(0);
    m.BoardScoringAbb = at(1);
    m.IsTeams = !at(2).isEmpty();
    m.TeamScoringMethod = at(3);
    m.TeamScoringAbb = at(4);
    m.LinNames = {QString()};
    m.LinLines = {QString()};
    m.Travellers = {TravellerRecord{}};
    for (qsizetype i = 5; i < items.size(); ++i) {
        if (items[i].startsWith('N')) {
            m.LinNames << items[i].mid(1);
        } else {
            const QStringList f = items[i].split(QChar(0x1E));
            auto field = [&f](int k) { return k < f.size() ? f[k] : QString(); };
            TravellerRecord r;
            r.Tricks = field(1);
            r.Score = field(2);
            r.Lead = field(3);
            r.Contract = field(4);
            r.DeclarerName = field(5);
            r.NSPoints = ReadPoints(field(6), '.');
            r.EWPoints = ReadPoints(field(7), '.');
            r.IMPs = ReadPoints(field(8), '.');
            m.LinLines << field(0);
            m.Travellers << r;
        }
    }
    m.nLinNames = int(m.LinNames.size()) - 1;
    m.nLinLines = int(m.LinLines.size()) - 1;
    return m;
}

}  // namespace

void ResultsFile(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = Bytes(data, size);
    const QString text = DecodeForeignText(bytes);
    {
        ModBrinvale m = Defaults();
        ApplyResultsLines(SplitAnyLineEnds(text), m);
        FUZZ_CHECK(m.nLinNames == m.LinNames.size() - 1);
        FUZZ_CHECK(m.nLinLines == m.LinLines.size() - 1);
    }

    ModBrinvale written = ResultsToWrite(text);
    const QList<TravellerRecord> given = written.Travellers;
    const QStringList linTexts = written.LinLines;
    const QByteArray file = ResultsFileBytes(written, '.');
    ModBrinvale read = Defaults();
    ApplyResultsLines(SplitAnyLineEnds(DecodeForeignText(file)), read);
    FUZZ_CHECK(read.BoardScoringMethod == written.BoardScoringMethod);
    FUZZ_CHECK(read.BoardScoringAbb == written.BoardScoringAbb);
    FUZZ_CHECK(read.IsTeams == written.IsTeams);
    if (written.IsTeams) {
        FUZZ_CHECK(read.TeamScoringMethod == written.TeamScoringMethod);
        FUZZ_CHECK(read.TeamScoringAbb == written.TeamScoringAbb);
    }
    FUZZ_CHECK(read.nLinNames == written.nLinNames);
    FUZZ_CHECK(read.LinNames == written.LinNames);
    FUZZ_CHECK(read.nLinLines == written.nLinLines);
    FUZZ_CHECK(read.LinLines == written.LinLines);
    // The traveller finds each line's results, unless its LIN text holds result tags itself or
    // does not end with a bar (then "kopt|" is glued to its last value, as it always was).
    for (int k = 1; k < read.LinLines.size(); ++k) {
        if (linTexts[k].contains("kop") || !ResultsFileText(linTexts[k]).endsWith('|')) continue;
        const TravellerRecord back = ReadTravellerRecord(read.LinLines[k], '.');
        const TravellerRecord& w = written.Travellers[k];
        FUZZ_CHECK(back.Tricks == w.Tricks && back.Score == w.Score && back.Lead == w.Lead);
        FUZZ_CHECK(back.Contract == w.Contract && back.DeclarerName == w.DeclarerName);
        FUZZ_CHECK(back.NSPoints == given[k].NSPoints && back.EWPoints == given[k].EWPoints &&
                   back.IMPs == given[k].IMPs);
    }
}

}  // namespace brinvale::fuzz
