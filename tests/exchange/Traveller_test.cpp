// The traveller of a board: which lines, the order of the rows, the chosen player's table, and
// the result caption.
#include "exchange/Traveller.h"

#include <gtest/gtest.h>

using namespace brinvale;

namespace {

// One stored line of board `board`: names South, West, North, East, then calls and results.
QString Line(int board, const QString& names, const QString& calls, const QString& contract,
             const QString& declarer, const QString& tricks, const QString& score, const QString& ns,
             const QString& ew) {
    // The one-argument arg() fills both %1 marks, so the o tag and the ah tag carry the same
    // board. The second call fills %2 to %9 in one pass, in argument order. Calls must be empty or
    // end with a bar, since pg follows them directly.
    return QString("qx|o%1|pn|%2|md|1|ah|Board %1|%3pg||kopt|%4|kops|%5||kopns|%6||kopew|%7||kopc|%8||"
                   "kopd|%9||kopl|SA||kopi|0|")
        .arg(board).arg(names, calls, tricks, score, ns, ew, contract, declarer);
}

// Puts an empty entry at index 0, so the first stored line has index 1. The line counts given to
// BuildTraveller leave that entry out, and ChosenLine counts the same way.
QStringList Lines(const QStringList& body) { return QStringList{QString()} + body; }

const QString AnnTable = "Ann Lee,Bob Roe,Cy Dunn,Dee Ford";
const QString EveTable = "Eve Gray,Finn Holt,Gus Iles,Hal Judd";

TEST(Traveller, RowsOfTheBoardSortedByNorthSouthPoints) {
    const QStringList lines = Lines({
        Line(1, AnnTable, "mb|1s|mb|p|mb|4s|mb|p|mb|p|mb|p|", "4S", "South", "10", "420", "1", "3"),
        Line(11, EveTable, "", "", "", "", "", "9", "0"),  // another board
        Line(1, EveTable, "", "3NTx", "East", "7", "500", "3.5", "0.5"),
        Line(1, "A,B,C,D", "", "All Pass", "", "", "0", "2", "2"),
    });
    const TravellerOutcome o = BuildTraveller(lines, 4, 1, "Ann Lee", '.');
    // Four lines go in and three rows come out: board 11 is left out although its number starts
    // with the 1 asked for.
    ASSERT_EQ(o.Rows.size(), 3u);
    EXPECT_FALSE(o.Cut);
    EXPECT_EQ(o.Rows[0].Cells[ColNSPoints], "3.5");
    EXPECT_EQ(o.Rows[0].Cells[ColContract], "3NTx-2 E");
    EXPECT_EQ(o.Rows[1].Cells[ColContract], "All Pass");
    EXPECT_EQ(o.Rows[2].Cells[ColContract], "4S= S");
    const auto& ann = o.Rows[2];
    EXPECT_TRUE(ann.Chosen);
    EXPECT_EQ(ann.Cells[ColChosen], "True");
    // A pair lists North before South and West before East, so Cy comes before Ann though the
    // stored line names Ann first.
    EXPECT_EQ(ann.Cells[ColNS], "CD&AL");
    EXPECT_EQ(ann.Cells[ColEW], "BR&DF");
    EXPECT_EQ(ann.Cells[ColNSNames], "Cy Dunn & Ann Lee");
    EXPECT_EQ(ann.Cells[ColEWNames], "Bob Roe & Dee Ford");
    EXPECT_EQ(ann.Cells[ColScore], "420");
    EXPECT_EQ(ann.Cells[ColLead], "SA");
    EXPECT_EQ(o.Rows[0].Cells[ColChosen], "False");

    EXPECT_TRUE(o.PlayerFound);
    EXPECT_EQ(o.Side, 0);
    // Index into the stored lines, not into the sorted rows, where Ann's table is last.
    EXPECT_EQ(o.ChosenLine, 1);
    EXPECT_EQ(o.Calls, (QStringList{"1S", "Pass", "4S", "Pass", "Pass", "Pass"}));
    EXPECT_EQ(o.Result.Score, "420");
    // Labels run North, East, South, West, so the stored order is turned by two seats.
    EXPECT_EQ(*o.Labels, (std::array<QString, 4>{"Cy Dunn", "Dee Ford", "Ann Lee", "Bob Roe"}));
}

// A cell is the contract, the difference from the tricks it needs, then the declarer's initial. 4S
// needs 10, so 11 gives +1; 2H needs 8, so 8 gives =. When the trick count of 4S is empty or
// "ten", both the difference and the declarer are dropped.
TEST(Traveller, ContractCells) {
    const struct {
        const char* contract;
        const char* declarer;
        const char* tricks;
        const char* cell;
    } cases[] = {
        {"4S", "North", "11", "4S+1 N"}, {"3NTx", "East", "7", "3NTx-2 E"}, {"2H", "South", "8", "2H= S"},
        {"All Pass", "", "", "All Pass"}, {"", "", "", ""}, {"4S", "North", "", "4S"},
        {"4S", "North", "ten", "4S"},
    };
    for (const auto& c : cases) {
        TravellerRecord r;
        r.Contract = c.contract;
        r.DeclarerName = c.declarer;
        r.Tricks = c.tricks;
        EXPECT_EQ(TravellerContractCell(r), QString(c.cell)) << c.contract << " " << c.tricks;
    }
}

TEST(Traveller, NotPlayedAndNobodyChosen) {
    const QStringList lines = Lines({Line(1, EveTable, "", "4S", "North", "10", "420", "1", "1")});
    for (const QString& player : {QString("Ann Lee"), QString("- none")}) {
        const TravellerOutcome o = BuildTraveller(lines, 1, 1, player, '.');
        EXPECT_FALSE(o.PlayerFound);
        ASSERT_EQ(o.Rows.size(), 1u);
        EXPECT_FALSE(o.Rows[0].Chosen);
        EXPECT_EQ(*o.Labels, (std::array<QString, 4>{"Not played", "", "", ""}));
    }
    const TravellerOutcome none = BuildTraveller(lines, 1, 2, "Eve Gray", '.');
    EXPECT_TRUE(none.Rows.empty());
    EXPECT_FALSE(none.SawBoardLine);
    EXPECT_EQ((*none.Labels)[0], "Not played");
}

TEST(Traveller, PartOfALongerNameIsNoMatch) {
    // Ann's table first, then a table with only Anne: the later candidate clears the find.
    const QStringList lines = Lines({
        Line(1, "Ann,B,C,D", "mb|p|", "", "", "", "", "1", "1"),
        Line(1, "Anne,F,G,H", "", "", "", "", "", "2", "0"),
    });
    const TravellerOutcome o = BuildTraveller(lines, 2, 1, "Ann", '.');
    EXPECT_FALSE(o.PlayerFound);
    EXPECT_EQ((*o.Labels)[0], "Not played");
    EXPECT_TRUE(o.Rows[1].Chosen);  // the earlier row stays marked
    EXPECT_FALSE(o.Rows[0].Chosen);
}

TEST(Traveller, RobotFindsEveryTableWithARobot) {
    const QStringList lines = Lines({
        Line(1, "~~M1,B,C,D", "", "", "", "", "", "3", "0"),
        Line(1, "E,F,G,H", "", "", "", "", "", "2", "0"),
        Line(1, "I,J,~~M2,L", "", "", "", "", "", "1", "0"),
    });
    const TravellerOutcome o = BuildTraveller(lines, 3, 1, "Robot", '.');
    EXPECT_TRUE(o.PlayerFound);
    // Two tables hold a robot: both rows are marked, but the last one read supplies ChosenLine and
    // Side.
    EXPECT_EQ(o.ChosenLine, 3);
    EXPECT_EQ(o.Side, 0);  // North
    EXPECT_TRUE(o.Rows[0].Chosen);
    EXPECT_FALSE(o.Rows[1].Chosen);
    EXPECT_TRUE(o.Rows[2].Chosen);
    // A name starting with ~~ is shortened to R. The robot is named first, as South, so it comes
    // after North's C.
    EXPECT_EQ(o.Rows[0].Cells[ColNS], "C&R");
}

TEST(Traveller, LinesWithoutNamesCutTheTraveller) {
    const QStringList lines = Lines({
        Line(1, AnnTable, "", "", "", "", "", "1", "0"),
        Line(1, EveTable, "", "", "", "", "", "3", "0"),
        "qx|o1|ah|Board 1|kopns|9|",            // no names
        Line(1, "Zed,Yan", "", "", "", "", "", "5", "0"),
    });
    // The third line has no pn tag, so the result keeps the two rows before it and sets Cut; the
    // fourth line adds no row either.
    const TravellerOutcome o = BuildTraveller(lines, 4, 1, "Ann Lee", '.');
    EXPECT_TRUE(o.Cut);
    ASSERT_EQ(o.Rows.size(), 2u);
    // A cut traveller keeps the order of its lines: 1 stays ahead of 3.
    EXPECT_EQ(o.Rows[0].Cells[ColNSPoints], "1");  // unsorted
    EXPECT_TRUE(o.PlayerFound);
    // Index 4 is the Zed line, because of the empty entry at 0. Two names instead of four also cut
    // the traveller, and with no row before the cut Labels holds no value.
    const TravellerOutcome few = BuildTraveller(Lines({lines[4]}), 1, 1, "Zed", '.');
    EXPECT_TRUE(few.Cut);
    EXPECT_TRUE(few.Rows.empty());
    EXPECT_FALSE(few.Labels);  // the labels keep their text
}

TEST(Traveller, CountsPastTheListAndDamagedTagsAreSafe) {
    const QStringList lines = Lines({"qx|o1|pn|a,b,c,d|ah|Board 1|kopt|10|kopns|7.5"});
    const TravellerOutcome o = BuildTraveller(lines, 50, 1, "a", '.');
    ASSERT_EQ(o.Rows.size(), 1u);
    EXPECT_EQ(o.Result.Tricks, "10");
    EXPECT_EQ(o.Result.NSPoints, 0);  // no closing bar
    EXPECT_TRUE(o.Calls.isEmpty());
    EXPECT_EQ(o.Side, 0);  // names run South, West, North, East: "a" is South
}

TEST(Traveller, ResultCaptions) {
    struct Case {
        const char* name;
        ResultCaptionInput in;
        const char* caption;
    };
    auto rec = [](const char* tricks, const char* score, float ns, float ew, float imps = 0) {
        TravellerRecord r;
        r.Tricks = tricks;
        r.Score = score;
        r.NSPoints = ns;
        r.EWPoints = ew;
        r.IMPs = imps;
        return r;
    };
    // Side 0 is North-South, side 1 East-West. A numeric score is stored from North-South's view,
    // so side 1 flips its sign. Match points become a share of both pairs' points: 7.5 of 12 is
    // 62.5, shown as 63%, and 4.5 of 12 is 37.5, shown as 38%; no points at all give 0%. A60 is no
    // number and gets no sign, a zero score leaves its line empty, and teams get an extra line
    // from the record's IMPs.
    const Case cases[] = {
        {"match points, NS", {"4S", "North", rec("11", "450", 7.5f, 4.5f), 0, false, "", true, "MP"},
         "4S+1 by North\n+450\n63%"},
        {"match points, EW", {"4S", "North", rec("11", "450", 7.5f, 4.5f), 1, false, "", true, "MP"},
         "4S+1 by North\n-450\n38%"},
        {"no points at all", {"3NT", "South", rec("9", "-50", 0, 0), 0, false, "", true, "MP"},
         "3NT= by South\n-50\n0%"},
        {"adjusted score", {"All Pass", "", rec("", "A60", 6, 4), 0, false, "", true, "MP"},
         "All Pass\nA60\n60%"},
        {"zero score", {"", "", rec("", "0", 1.25f, 0), 0, false, "", false, "XIMP"}, "\n\n+1.25 XIMP"},
        {"cross-IMPs against", {"2H", "West", rec("7", "100", 1.25f, -1.25f), 1, false, "", false, "XIMP"},
         "2H-1 by West\n-100\n-1.25 XIMP"},
        {"teams", {"4S", "North", rec("10", "420", 0, 0, 3), 1, true, "IMP", false, "IMP"},
         "4S= by North\n-420\n-3 IMP\n0 IMP"},
        {"tricks no number", {"4S", "North", rec("", "420", 0, 0), 0, false, "", false, "IMP"},
         "4S by North\n+420\n0 IMP"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultCaption(c.in, '.'), QString(c.caption)) << c.name;
    // The separator replaces the decimal point only: 0.5 still gets its plus sign and two
    // decimals.
    const ResultCaptionInput comma{"1C", "East", rec("7", "70", 0.5f, 0), 0, false, "", false, "BIMP"};
    EXPECT_EQ(ResultCaption(comma, ','), "1C= by East\n+70\n+0,50 BIMP");
}

}  // namespace
