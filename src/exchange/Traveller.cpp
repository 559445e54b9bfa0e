/*
 * Builds the rows of a board's traveller and the text of its result caption from stored LIN lines.
 * BuildTraveller picks the lines of the board, reads names and result tags from each, makes a row
 * of them, notes the player's table and sorts the rows once all lines are read. ResultCaption
 * works on one record and turns its figures to the player's side. Both count over- and undertricks
 * with the same helpers, and no state is kept between calls.
 */
#include "exchange/Traveller.h"

#include "exchange/LinText.h"
#include "exchange/ResultsFile.h"

#include <algorithm>
#include <cmath>

namespace brinvale {

namespace {

QString Tag(const QString& line, const char* tag) { return LinTagValue(line, tag).value_or(QString()); }

// A whole number of tricks or score; nullopt for anything else (empty text included).
std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The leading number of a text, 0 when there is none ("420", "-50", " 100 x").
double LeadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    while (i < t.size() && (t[i].isDigit() || t[i] == '.')) ++i;
    // The whole run of digits and points has to convert, so "100 x" gives 100 but "1.2.3" gives 0.
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0.0;
}

// Over- and undertricks as "+1", "-2" or "=".
QString OverUnder(int n) { return n > 0 ? "+" + QString::number(n) : n < 0 ? QString::number(n) : "="; }

// The level is the first character when it is a digit: "3NTx" gives 3, "All Pass" and an empty
// text give 0.
int ContractLevelOf(const QString& contract) {
    return !contract.isEmpty() && contract[0] >= '0' && contract[0] <= '9' ? contract[0].unicode() - '0'
                                                                           : 0;
}

bool HasContract(const QString& c) { return !c.isEmpty() && c != "All Pass"; }

}  // namespace

QString PointsName(const QString& boardScoringAbb) {
    if (boardScoringAbb == "MATCH_POINTS") return "MP";
    if (boardScoringAbb == "IMPS") return "IMP";
    if (boardScoringAbb == "CROSS_IMPS") return "XIMP";
    if (boardScoringAbb == "BUTLER_IMPS") return "BIMP";
    // Abbreviations that are already short, such as "XIMP", pass through unchanged.
    return boardScoringAbb;
}

TravellerRecord ReadTravellerRecord(const QString& line, QChar point) {
    TravellerRecord r;
    r.Tricks = Tag(line, "kopt");
    r.Score = Tag(line, "kops");
    r.NSPoints = ReadPoints(Tag(line, "kopns"), point);
    r.EWPoints = ReadPoints(Tag(line, "kopew"), point);
    r.Contract = Tag(line, "kopc");
    r.DeclarerName = Tag(line, "kopd");
    r.Lead = Tag(line, "kopl");
    r.IMPs = ReadPoints(Tag(line, "kopi"), point);
    return r;
}

QString TravellerContractCell(const TravellerRecord& r) {
    if (!HasContract(r.Contract)) return r.Contract;
    const int level = ContractLevelOf(r.Contract);
    const auto tricks = WholeNumber(r.Tricks);
    if (level <= 0 || !tricks) return r.Contract;
    // A contract of level n needs n + 6 tricks: 4S with 11 tricks is 11 - 4 - 6 = 1 and shows
    // "4S+1", with 10 it shows "4S=".
    return r.Contract + OverUnder(*tricks - level - 6) + " " + r.DeclarerName.left(1);
}

TravellerOutcome BuildTraveller(const QStringList& lines, int nLines, int board,
                                const QString& player, QChar point) {
    TravellerOutcome out;
    // nLines may exceed the list; the size less one is the last valid index because entry 0 is
    // unused.
    const int last = std::min<int>(nLines, int(lines.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const QString& line = lines[i];
        if (!LinIsBoard(line, board, true)) continue;
        const auto names = LinNamesText(line);
        if (!names) {
            // Returning from inside the loop skips both the sorting and the "Not played" labels
            // below.
            out.Cut = true;
            return out;
        }
        // This is a loose test on the joined names, where "Ann" also matches "Anna"; the
        // comparison seat by seat below needs the exact name.
        const bool candidate = names->contains(player) || (player == "Robot" && names->contains("~~M"));
        const auto seats = SplitLinNames(*names);
        if (!seats) {
            out.Cut = true;
            return out;
        }
        out.SeatNames = *seats;
        if (candidate) {
            out.PlayerFound = false;
            for (int seat = 0; seat < 4; ++seat) {
                if ((*seats)[seat] != player) continue;
                out.PlayerFound = true;
                // Partners sit two seats apart, so seats 0 and 2 give side 0 and seats 1 and 3
                // give side 1.
                out.Side = seat % 2;
                break;
            }
            if (out.PlayerFound) {
                out.ChosenLine = i;
                out.Calls = LinCalls(line).value_or(QStringList());
                out.Labels = *seats;
            }
        }
        const TravellerRecord r = ReadTravellerRecord(line, point);
        out.SawBoardLine = true;
        // A passed-out or empty contract leaves the level of an earlier line standing.
        if (HasContract(r.Contract)) out.LastContractLevel = ContractLevelOf(r.Contract);

        TravellerRow row;
        row.NSPoints = r.NSPoints;
        // ChosenLine keeps its value on the lines that follow, so it is compared with this line's
        // index rather than tested for being set.
        row.Chosen = i == out.ChosenLine;
        auto& c = row.Cells;
        c[ColNSPoints] = PointsText(r.NSPoints, point);
        c[ColEWPoints] = PointsText(r.EWPoints, point);
        c[ColContract] = TravellerContractCell(r);
        c[ColLead] = r.Lead;
        c[ColScore] = r.Score;
        const auto& s = *seats;
        c[ColNS] = GetInitials(s[North]) + "&" + GetInitials(s[South]);
        c[ColEW] = GetInitials(s[West]) + "&" + GetInitials(s[East]);
        c[ColNSNames] = s[North] + " & " + s[South];
        c[ColEWNames] = s[West] + " & " + s[East];
        c[ColChosen] = row.Chosen ? "True" : "False";
        out.Rows.push_back(row);
        if (row.Chosen) out.Result = r;
    }
    // The sort is stable, so tables with equal points stay in the order of the lines. It uses the
    // number, not the cell text, which would put "10" before "9".
    std::stable_sort(out.Rows.begin(), out.Rows.end(),
                     [](const TravellerRow& a, const TravellerRow& b) { return a.NSPoints > b.NSPoints; });
    if (!out.PlayerFound) out.Labels = std::array<QString, 4>{"Not played", "", "", ""};
    return out;
}

QString ResultCaption(const ResultCaptionInput& in, QChar point) {
    QStringList lines;
    const TravellerRecord& r = in.Result;
    if (!HasContract(in.Contract)) {
        lines << in.Contract;
    } else {
        QString result;
        const int level = ContractLevelOf(in.Contract);
        const auto tricks = WholeNumber(r.Tricks);
        if (level > 0 && tricks) result = OverUnder(*tricks - level - 6);
        lines << in.Contract + result + " by " + in.DeclarerSeatName;
    }

    // A score text that begins with "A" is shown as it stands, without a sign and the same for
    // both sides.
    if (r.Score.startsWith('A')) {
        lines << r.Score;
    } else {
        double score = LeadingNumber(r.Score);
        if (score == 0) {
            // A zero or unreadable score still adds an empty line, so the lines after it keep
            // their place in the caption.
            lines << QString();
        } else {
            // The stored score is seen from North-South: "420" reads "+420" for side 0 and "-420"
            // for side 1.
            if (in.Side == 1) score = -score;
            const QString n = QString::number(std::abs(score), 'f', 0);
            lines << (score > 0 ? "+" + n : "-" + n);
        }
    }

    if (in.IsTeams) {
        const float imps = in.Side == 1 ? -r.IMPs : r.IMPs;
        lines << PointsText(imps, point) + " " + in.TeamScoringAbb;
    }

    // Each side has points of its own, so unlike the score and the IMPs they are picked and not
    // negated.
    const float p = in.Side == 0 ? r.NSPoints : r.EWPoints;
    if (in.IsMatchPoints) {
        // The two sides' points add up to the board's maximum, rounded to a whole number to absorb
        // float error. With 7.5 and 4.5 the total is 12 and the share 62.5, shown as "63%" because
        // halves go up. A total of 0 gives "0%" instead of a division by zero.
        const double total = std::nearbyint(double(r.NSPoints) + double(r.EWPoints));
        const double percent = total > 0 ? double(p) / total * 100.0 : 0.0;
        lines << QString::number(std::floor(percent + 0.5), 'f', 0) + "%";
    } else {
        QString text = "0";
        if (p != 0) {
            // The sign is put on separately so that gains show a "+": -3.25 gives "-3.25", 2 gives
            // "+2.00", and zero stays a plain "0".
            text = QString::number(std::abs(double(p)), 'f', 2);
            text.replace('.', point);
            text = (p > 0 ? "+" : "-") + text;
        }
        lines << text + " " + PointsName(in.BoardScoringAbb);
    }
    return lines.join('\n');
}

}  // namespace brinvale
