/*
 * Finds tags in LIN text and turns their values into calls, deals, board matches and player names.
 * LinTagStart does the basic search: LinTagValue, StripNameSuffixes and LinNamesText build on it,
 * and LinCalls walks a line by passing the end of one value as the start of the next search.
 * ParseLinDeal and SplitLinNames instead take a value that is already cut out. No function keeps
 * results between calls, so lines can be read in any order.
 */
#include "exchange/LinText.h"

#include "model/TextCodec.h"
#include "model/ModBrinvale.h"
#include "play/Contract.h"

#include <unordered_map>

namespace brinvale {

qsizetype LinTagStart(const QString& line, QStringView tag, qsizetype from) {
    // A negative start becomes 0, so it still finds a tag that opens the line without a bar.
    from = std::max<qsizetype>(0, from);
    // The record's first tag has no bar before it ("pn|South,West,...").
    if (from == 0 && line.size() > tag.size() && line.startsWith(tag) && line[tag.size()] == '|')
        return tag.size() + 1;
    // The search moves on by one character, not past a value, because one bar can both close a
    // value and open the next tag.
    for (qsizetype at = line.indexOf(u'|', from); at >= 0; at = line.indexOf(u'|', at + 1)) {
        const qsizetype end = at + 1 + tag.size();
        // The bar after the tag is part of the match, so "pn" is not found in "|pnx|"; the size
        // test comes first to keep the index inside the line.
        if (end < line.size() && line[end] == '|' && QStringView(line).mid(at + 1, tag.size()) == tag)
            return end + 1;
    }
    return -1;
}

std::optional<QString> LinTagValue(const QString& line, const QString& tag, qsizetype from,
                                   qsizetype* end) {
    const qsizetype valueStart = LinTagStart(line, tag, from);
    if (valueStart < 0) return std::nullopt;
    const qsizetype close = line.indexOf('|', valueStart);
    if (close < 0) return std::nullopt;
    // Written only on success; after nullopt the caller's variable keeps its old value.
    if (end) *end = close;
    return line.mid(valueStart, close - valueStart);
}

namespace {

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

}  // namespace

QString DecodeLinEscapes(const QString& text) {
    // One pass from the left: a decoded character is never read again, so "%25" ends as a plain
    // "%" and a malformed "%" is copied and passed over.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%" among the last two characters is copied
        // as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexDigit(text[i + 1]);
            const int lo = HexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += DecodeForeignText(QByteArray(1, char(hi * 16 + lo)));
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString StripNameSuffixes(const QString& text) {
    QString t = text;
    const qsizetype start = LinTagStart(t, u"pn");
    // The end is the closing bar or, without one, the end of the text, so names in a cut-off
    // record are cleaned too.
    if (start < 0) return t;
    qsizetype end = t.indexOf('|', start);
    if (end < 0) end = t.size();
    qsizetype from = start;
    for (int name = 0; name < 4 && from < end; ++name) {
        const qsizetype hash = t.indexOf('#', from);
        if (hash < 0 || hash >= end) break;
        qsizetype comma = t.indexOf(',', hash);
        if (comma < 0 || comma > end) comma = end;
        t.remove(hash, comma - hash);
        // Removing text moves the closing bar left, so the end must shrink with it. In
        // "pn|Ann#12,Bob#3|" the end goes from 15 to 12, and the search resumes at 7, the "B" of
        // Bob.
        end -= comma - hash;
        from = hash + 1;  // the first character of the next name (after the comma)
    }
    return t;
}

// Escapes go first: a "#" written as "%23" is then removed along with its suffix.
void ReadLinData(QString& text) { text = StripNameSuffixes(DecodeLinEscapes(text)); }

std::optional<QStringList> LinCalls(const QString& line, int maxCalls) {
    QStringList calls;
    qsizetype from = 0;
    for (;;) {
        qsizetype end = -1;
        const auto value = LinTagValue(line, "mb", from, &end);
        if (!value) break;
        QString call = value->toUpper();
        // Alerts are dropped before the comparisons below, so "p!" still becomes "Pass" and "1n!"
        // becomes "1NT".
        call.remove('!');
        if (call == "P") call = "Pass";
        else if (call == "D" || call == "X") call = "Dbl";
        else if (call == "R" || call == "XX") call = "Rdbl";
        else if (call.contains('N') && !call.contains("NT")) call += 'T';
        // One bad or surplus call rejects the whole auction; no partial list is returned.
        if (!IsCallText(call) || calls.size() >= maxCalls) return std::nullopt;
        calls << call;
        from = end;  // the value's closing bar may be the next tag's opening one
    }
    return calls;
}

std::optional<LinDeal> ParseLinDeal(const QString& mdValue, const std::array<QString, 13>& rankName) {
    const QString v = mdValue.toUpper();
    if (v.isEmpty() || v[0] < '1' || v[0] > '4') return std::nullopt;
    LinDeal deal;
    // Turns the LIN digit into a seat: 1 gives 2 (South), 3 gives 0 (North) and 4 gives 1 (East).
    deal.Dealer = (v[0].unicode() - '0' + 1) % 4;
    static const QString ranks = "AKQJT98765432";
    static const QString suits = "SHDC";
    std::array<std::array<bool, 13>, 4> named{};  // [suit][rank], for any seat
    int seat = South;
    int suit = -1;
    for (qsizetype i = 1; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == ',') {
            seat = (seat + 1) % 4;
            // The suit does not carry over to the next hand; ranks before its first suit letter
            // are skipped.
            suit = -1;
        } else if (suits.contains(c)) {
            suit = int(suits.indexOf(c));
        } else if (ranks.contains(c) && suit >= 0) {
            const int rank = int(ranks.indexOf(c));
            // One table serves all four seats, so Count holds distinct cards and the first seat to
            // name a card keeps it.
            if (named[suit][rank]) continue;
            named[suit][rank] = true;
            deal.Hands[seat][suit] += ' ' + rankName[rank];
            ++deal.Count[seat];
        }
    }
    int full = 0, emptySeat = -1, empties = 0;
    for (int s = 0; s < 4; ++s) {
        if (deal.Count[s] == 13) ++full;
        if (deal.Count[s] == 0) {
            ++empties;
            emptySeat = s;
        }
    }
    // The empty hand is filled only when the other three hold 13 each: 39 distinct cards leave
    // exactly 13. Otherwise the hands stay as given, and Count shows the caller what is short.
    if (full == 3 && empties == 1) {
        for (int s = 0; s < 4; ++s)
            for (int r = 0; r < 13; ++r)
                if (!named[s][r]) deal.Hands[emptySeat][s] += ' ' + rankName[r];
        deal.Count[emptySeat] = 13;
    }
    return deal;
}

bool LinIsBoard(const QString& line, int board, bool ignoreCase) {
    const QString key = "|Board " + QString::number(board) + "|";
    return line.contains(key, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

std::vector<std::vector<int>> LinLinesOfBoards(const QStringList& lines, int nLines,
                                               std::span<const int> boards) {
    static const QString key = QStringLiteral("|Board ");
    std::unordered_map<int, std::vector<int>> byBoard;
    // Entry 0 is skipped, and the limit is cut to the last index the list really has.
    const int last = std::min<int>(nLines, int(lines.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const QString& line = lines[i];
        for (qsizetype at = line.indexOf(key); at >= 0; at = line.indexOf(key, at + 1)) {
            const qsizetype start = at + key.size();
            const qsizetype end = line.indexOf('|', start);
            // With no bar after this key there is none for a later key either, so the line is
            // finished.
            if (end < 0) break;
            // The number as QString::number writes it, as LinIsBoard compares it.
            const QStringView digits = QStringView(line).mid(start, end - start);
            bool ok = false;
            const int board = digits.toInt(&ok);
            // Comparing the number written back rejects forms such as "07", which LinIsBoard would
            // not match for board 7.
            if (!ok || QString::number(board) != digits) continue;
            std::vector<int>& found = byBoard[board];
            // Lines are visited in ascending order, so checking the last entry is enough to list a
            // line once when it names a board twice.
            if (found.empty() || found.back() != i) found.push_back(i);
        }
    }
    std::vector<std::vector<int>> out;
    out.reserve(boards.size());
    for (int board : boards) {
        const auto it = byBoard.find(board);
        out.push_back(it == byBoard.end() ? std::vector<int>{} : it->second);
    }
    return out;
}

std::optional<QString> LinNamesText(const QString& line) {
    const qsizetype start = LinTagStart(line, u"pn");
    if (start < 0) return std::nullopt;
    qsizetype end = line.indexOf('|', start);
    if (end < 0) end = line.size();
    return line.mid(start, end - start);
}

std::optional<std::array<QString, 4>> SplitLinNames(const QString& names) {
    std::array<QString, 4> bySeat;
    // The value starts with South while the result is indexed from North, so the first name goes
    // to entry 2.
    static constexpr std::array<int, 4> order{South, West, North, East};
    qsizetype from = 0;
    for (int k = 0; k < 4; ++k) {
        QString name;
        if (k < 3) {
            const qsizetype comma = names.indexOf(',', from);
            if (comma < 0) return std::nullopt;
            name = names.mid(from, comma - from);
            from = comma + 1;
        } else {
            name = names.mid(from);
        }
        name = name.trimmed();
        if (name.startsWith("~~M")) name = "Robot";
        bySeat[order[k]] = name;
    }
    return bySeat;
}

QString GetInitials(const QString& name) {
    const QString n = name.trimmed();
    if (n.isEmpty()) return {};
    QString initials = n.left(1);
    // The last blank decides, so middle names do not count.
    const qsizetype blank = n.lastIndexOf(' ');
    if (blank >= 0 && blank + 1 < n.size()) initials += n[blank + 1];
    return initials;
}

}  // namespace brinvale
