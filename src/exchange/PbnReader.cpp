#include "exchange/PbnReader.h"

#include "model/TextCodec.h"

namespace brinvale {

namespace {

using HandTexts = decltype(BoardData::Hands);

constexpr const char* RankOrder[13] = {"A", "K", "Q", "J", "10", "9", "8",
                                       "7", "6", "5", "4", "3", "2"};

// The words of a text split at runs of space, tab, line feed, vertical tab, form feed and
// carriage return (what \s matches in a pattern), without empty words. A pattern compiled for
// every value took half the time of a large import.
QStringList Words(const QString& text) {
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i].unicode() : u' ';
        const bool blank = c == u' ' || (c >= u'\t' && c <= u'\r');
        if (!blank && start < 0) start = i;
        if (blank && start >= 0) {
            words << text.mid(start, i - start);
            start = -1;
        }
    }
    return words;
}

// The text with commentary blanked out: "{...}" (over lines too), ";" to the end of its line, and
// lines starting with "%". Quoted tag values keep their characters; line ends stay where they
// are, so the lines of the result match the file's lines one for one. `inBraces` gets, per line,
// whether it begins inside a "{...}" comment (an empty line there ends no game).
QString WithoutCommentary(const QString& text, std::vector<bool>& inBraces) {
    QString out = text;
    bool inBrace = false, inQuote = false, inSemicolon = false, lineStart = true, inPercent = false;
    inBraces.assign(1, false);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == '\r' || c == '\n') {
            inQuote = inSemicolon = inPercent = false;
            lineStart = true;
            // One line per CR LF, CR or LF, as SplitAnyLineEnds counts them.
            if (c == '\r' && i + 1 < out.size() && out[i + 1] == '\n') ++i;
            inBraces.push_back(inBrace);
            continue;
        }
        const bool first = lineStart;
        lineStart = false;
        if (inBrace) {
            if (c == '}') inBrace = false;
            out[i] = ' ';
        } else if (inSemicolon || inPercent) {
            out[i] = ' ';
        } else if (inQuote) {
            if (c == '\\' && i + 1 < out.size() && out[i + 1] != '\r' && out[i + 1] != '\n')
                ++i;
            else if (c == '"')
                inQuote = false;
        } else if (first && c == '%') {
            inPercent = true;
            out[i] = ' ';
        } else if (c == '{') {
            inBrace = true;
            out[i] = ' ';
        } else if (c == ';') {
            inSemicolon = true;
            out[i] = ' ';
        } else if (c == '"') {
            inQuote = true;
        }
    }
    return out;
}

struct TagLine {
    QString name;   // upper case
    QString value;  // between the quotes
    bool closed = false;  // the value had its closing quote
};

// "[Name "value"]" with blanks allowed around; nothing when the line is no tag line.
std::optional<TagLine> ParseTag(const QString& trimmed) {
    if (!trimmed.startsWith('[')) return std::nullopt;
    TagLine tag;
    qsizetype i = 1;
    while (i < trimmed.size() && trimmed[i].isSpace()) ++i;
    const qsizetype nameStart = i;
    while (i < trimmed.size() && !trimmed[i].isSpace() && trimmed[i] != '"' && trimmed[i] != ']')
        ++i;
    tag.name = trimmed.mid(nameStart, i - nameStart).toUpper();
    const qsizetype open = trimmed.indexOf('"', i);
    if (open < 0) return tag;
    for (qsizetype j = open + 1; j < trimmed.size(); ++j) {
        if (trimmed[j] == '\\' && j + 1 < trimmed.size()) {
            tag.value += trimmed[++j];
        } else if (trimmed[j] == '"') {
            tag.closed = true;
            break;
        } else {
            tag.value += trimmed[j];
        }
    }
    return tag;
}

constexpr const char* SeatNames[4] = {"North", "East", "South", "West"};

QString Counted(int n, const QString& what) {
    return QString::number(n) + " " + what + (n == 1 ? "" : "s");
}

// Reads a Deal value into the game. Returns why the value breaks the rules of a deal, or an
// empty text when it was read.
QString ReadDeal(const QString& rawValue, HandTexts& hands) {
    const QString value = rawValue.toUpper();
    const qsizetype colon = value.indexOf(':');
    const int first = colon == 1 ? int(QString("NESW").indexOf(value[0])) : -1;
    if (first < 0) return "the deal does not start with N:, E:, S: or W:";
    QString rest = value.mid(colon + 1);
    rest.replace("T", "10");
    const QStringList given = Words(rest);
    if (given.size() != 4) return "not 4 hands";
    HandTexts read;
    std::array<bool, 52> held{};
    for (int k = 0; k < given.size(); ++k) {
        const int seat = (first + k) % 4;
        if (given[k] == "-") continue;  // a hand not given
        const QString name = SeatNames[seat];
        const QStringList suits = given[k].split('.');
        if (suits.size() != 4) return name + " has " + Counted(int(suits.size()), "suit");
        int count = 0;
        for (int s = 0; s < suits.size(); ++s) {
            read[seat][s] = AddSpace(suits[s]);
            for (int r = 0; r < 13; ++r) {
                if (!suits[s].contains(QChar(RankOrder[r][0]))) continue;
                if (held[s * 13 + r]) return "a card named twice";
                held[s * 13 + r] = true;
                ++count;
            }
        }
        if (count != 13) return name + " has " + Counted(count, "card");
    }
    hands = read;
    return {};
}

constexpr int Declarers = 4;  // table rows N, S, E, W
constexpr int Strains = 5;    // C, D, H, S, NT

// One OptimumResultTable row: declarer, strain (exact case: a lower-case letter is damage) and
// tricks 0..13. Returns why the row breaks that form, or an empty text.
QString ReadResultRow(const QString& row, int& declarer, int& strain, int& tricks) {
    const QStringList tokens = Words(row);
    if (tokens.size() < 3) return "not a declarer, a strain and tricks";
    declarer = int(QString("NSEW").indexOf(tokens[0][0].toUpper()));
    if (declarer < 0) return "a declarer that is not N, S, E or W";
    strain = int(QString("CDHSN").indexOf(tokens[1][0]));
    if (strain < 0) return "a strain that is not C, D, H, S or NT";
    bool ok = false;
    tricks = tokens.last().toInt(&ok);
    if (!ok || tricks < 0 || tricks > 13) return "tricks that are not 0 to 13";
    return {};
}

// A DoubleDummyTricks value: 20 trick digits 0..D, declarers N, S, E, W, strains NT, S, H, D, C.
// Returns why the value breaks that form, or an empty text.
QString ReadDoubleDummy(const QString& value, std::array<std::array<int, 5>, 4>& table) {
    if (value.size() < 20) return "fewer than 20 trick counts";
    const QString digits = "0123456789ABCD";
    for (int i = 0; i < 20; ++i) {
        const int t = int(digits.indexOf(value[i].toUpper()));
        if (t < 0) return "a trick count that is not 0 to 9 or A to D";
        table[i / 5][4 - i % 5] = t;
    }
    return {};
}

bool IsCall(const QString& call, const char* kind) { return call == kind; }

}  // namespace

QString AddSpace(const QString& cards) {
    QString out;
    for (const char* rank : RankOrder)
        if (cards.contains(QChar(rank[0]))) out += QString(" ") + rank;
    return out;
}

QStringList PbnAuctionCalls(const QString& text) {
    QStringList calls;
    auto add = [&](const QString& call) {
        if (calls.size() < MaxCalls) calls << call;
    };
    const QStringList tokens = Words(text.trimmed().toUpper());
    for (const QString& t : tokens) {
        const QChar c = t[0];
        const QChar second = t.size() > 1 ? t[1] : QChar();
        if (c == 'P') {
            add("Pass");
        } else if (c == 'A') {
            // All pass: the passes that end the auction, four when nothing was bid yet.
            bool anyBid = false;
            int trailing = 0;
            for (const QString& call : calls) {
                if (IsCall(call, "Pass")) {
                    ++trailing;
                } else {
                    anyBid = true;
                    trailing = 0;
                }
            }
            for (int n = (anyBid ? 3 : 4) - trailing; n > 0; --n) add("Pass");
        } else if (c == 'X') {
            add(second == 'X' ? "Rdbl" : "Dbl");
        } else if (c >= '1' && c <= '7') {
            const int strain = int(QString("CDHSN").indexOf(second));
            if (strain >= 0) add(QString(c) + (strain == 4 ? QString("NT") : QString(second)));
        }
    }
    return calls;
}

PbnFile ReadPbnText(const QString& text) {
    PbnFile file;
    if (!text.contains('\r') && !text.contains('\n')) return file;
    file.hasLines = true;
    const QStringList raw = SplitAnyLineEnds(text);
    std::vector<bool> inBraces;
    const QStringList clean = SplitAnyLineEnds(WithoutCommentary(text, inBraces));

    // The tags of a game come in any order: a game is everything up to the empty line after it
    // or, in a file written without empty lines, up to the next Board or Deal tag.
    file.games << PbnGame{};
    bool gameHasTags = false;
    auto nextGame = [&] {
        if (!gameHasTags) return;
        file.games << PbnGame{};
        gameHasTags = false;
    };
    auto endsGame = [&](qsizetype line) {
        return raw.value(line).trimmed().isEmpty() &&
               !(size_t(line) < inBraces.size() && inBraces[size_t(line)]);
    };
    HandTexts lastDeal;
    bool haveLastDeal = false;
    auto unreadable = [&](qsizetype line, const QString& reason) {
        file.unreadable = true;
        file.unreadableLine = raw.value(line);
        file.unreadableReason = reason;
        return file;
    };
    const QString cutOff = "the value has no closing quote";

    qsizetype i = 0;
    while (i < clean.size()) {
        if (endsGame(i)) {
            nextGame();
            ++i;
            continue;
        }
        const auto tag = ParseTag(clean[i].trimmed());
        if (!tag) {
            ++i;
            continue;
        }
        // In a file without empty lines a Board or Deal tag the game already holds is the next
        // game's, whichever of the two that game begins with.
        if ((tag->name == "BOARD" && file.games.last().hasBoardTag) ||
            (tag->name == "DEAL" && file.games.last().hasDeal))
            nextGame();
        gameHasTags = true;
        PbnGame& game = file.games.last();
        if (tag->name == "BOARD") {
            game.hasBoardTag = true;
            bool overflow = false;
            game.boardNo = LeadingInteger(tag->value, &overflow);
            if (overflow) game.boardNo = 0;  // far outside 1..999: read, never saved
            ++i;
        } else if (tag->name == "DEAL") {
            if (tag->closed && tag->value.trimmed() == "#" && haveLastDeal) {
                game.board.Hands = lastDeal;  // PBN's "same as the game before"
            } else if (!tag->closed) {
                return unreadable(i, cutOff);
            } else if (const QString why = ReadDeal(tag->value.trimmed(), game.board.Hands);
                       !why.isEmpty()) {
                return unreadable(i, why);
            }
            game.hasDeal = true;
            lastDeal = game.board.Hands;
            haveLastDeal = true;
            ++i;
        } else if (tag->name == "DOUBLEDUMMYTRICKS") {
            if (!tag->closed) return unreadable(i, cutOff);
            if (const QString why = ReadDoubleDummy(tag->value.trimmed(), game.board.Makeable);
                !why.isEmpty())
                return unreadable(i, why);
            game.board.MakeableValid = 1;
            ++i;
        } else if (tag->name == "OPTIMUMRESULTTABLE") {
            std::array<std::array<bool, Strains>, Declarers> seen{};
            std::array<std::array<int, Strains>, Declarers> table{};
            int rows = 0;
            ++i;
            for (; i < clean.size() && rows < Declarers * Strains && !endsGame(i); ++i) {
                const QString row = clean[i].trimmed();
                if (row.startsWith('[')) break;
                if (row.isEmpty()) continue;
                int d = 0, s = 0, t = 0;
                if (const QString why = ReadResultRow(row, d, s, t); !why.isEmpty())
                    return unreadable(i, why);
                table[d][s] = t;
                seen[d][s] = true;
                ++rows;
            }
            bool all = true;
            for (const auto& r : seen)
                for (bool b : r) all = all && b;
            // A table with cells missing is no table: the board is saved without one.
            if (all) {
                game.board.Makeable = table;
                game.board.MakeableValid = 1;
            } else {
                game.board.MakeableValid = 0;
            }
        } else if (tag->name == "AUCTION") {
            QString joined;
            ++i;
            for (; i < clean.size() && !clean[i].trimmed().startsWith('[') && !endsGame(i); ++i)
                joined += clean[i] + ' ';
            const QStringList calls = PbnAuctionCalls(joined);
            game.board.nBids = int(calls.size());
            game.board.Bids = {};
            for (int k = 0; k < calls.size(); ++k) game.board.Bids[k + 1] = calls[k];
        } else {
            ++i;
        }
    }
    return file;
}

}  // namespace brinvale
