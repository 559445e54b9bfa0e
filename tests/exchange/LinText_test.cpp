// LIN text: tag values, escapes, name suffixes, calls, deals, names and initials, including
// malformed lines that must read as missing values.
#include "exchange/LinText.h"
#include "model/ModBrinvale.h"

#include <gtest/gtest.h>

using namespace brinvale;

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

TEST(LinText, EscapesDecodeOnceFromTheLeft) {
    const TextCase cases[] = {
        {"Ann%20Lee", "Ann Lee"},
        {"50%25", "50%"},
        {"%2541", "%41"},          // an escaped per-cent sign starts no new escape
        {"%2b%2B", "++"},          // either case of hex digits
        {"Ren%E9", "Ren\u00e9"},   // one Windows-1252 character per escape
        {"%80", "\u20ac"},
        {"100%", "100%"},          // malformed: left as it stands
        {"%4", "%4"},
        {"%zz%41", "%zzA"},
        {"%", "%"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeLinEscapes(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(LinText, NameSuffixesLeaveThePnValueOnly) {
    const TextCase cases[] = {
        {"qx|o1|pn|Ann#12,Bob#7,Cy,Dee#99|md|3S..|", "qx|o1|pn|Ann,Bob,Cy,Dee|md|3S..|"},
        // As play sites and scorers begin a record: pn first, or after an empty tag.
        {"pn|A#1,B#2,C#3,D#4|", "pn|A,B,C,D|"},
        {"st||pn|Ann#3,Bob,Cy,Dee|md|1|", "st||pn|Ann,Bob,Cy,Dee|md|1|"},
        {"md|1S#A|pn|Ann#3,Bob,Cy,Dee|", "md|1S#A|pn|Ann,Bob,Cy,Dee|"},
        {"xpn|A#1,B,C,D|", "xpn|A#1,B,C,D|"},  // a tag that only ends in pn is none
        {"|pn|Ann,Bob,Cy,Dee#5|mb|p|ah|Board #3|", "|pn|Ann,Bob,Cy,Dee|mb|p|ah|Board #3|"},
        {"|pn|Ann#1,Bob", "|pn|Ann,Bob"},  // no closing bar: the names run to the end
        {"|pn|#1,#2,#3,#4|", "|pn|,,,|"},
        {"|pn", "|pn"},
    };
    for (const auto& c : cases) EXPECT_EQ(StripNameSuffixes(c.in), QString(c.out)) << c.in;
}

TEST(LinText, ReadLinDataDecodesThenStrips) {
    QString t = "qx|o1|pn|Ann%20Lee%2312,Bob,Cy,Dee|md|1|";
    ReadLinData(t);
    EXPECT_EQ(t, "qx|o1|pn|Ann Lee,Bob,Cy,Dee|md|1|");
}

TEST(LinText, TagValues) {
    EXPECT_EQ(LinTagValue("qx|o1|md|3SA|mb|p|", "md"), "3SA");
    EXPECT_EQ(LinTagValue("qx|o1|rh||", "rh"), "");
    EXPECT_EQ(LinTagValue("md|3SA|", "md"), "3SA");  // the record's first tag
    EXPECT_EQ(LinTagValue("smd|3SA|", "md"), std::nullopt);
    EXPECT_EQ(LinTagValue("mb|p|mb|1c|", "mb", 1), "1c");  // searched from past the start
    EXPECT_EQ(LinTagValue("qx|o1|md|3SA", "md"), std::nullopt);  // no closing bar
    EXPECT_EQ(LinTagValue("|kopns|7.5||kopew|4.5|", "kopew"), "4.5");
}

TEST(LinText, CallsAreNormalised) {
    const auto calls = LinCalls("|mb|p|mb|1c!|mb|2N|mb|d|mb|r|mb|7nt|");
    ASSERT_TRUE(calls);
    EXPECT_EQ(*calls, (QStringList{"Pass", "1C", "2NT", "Dbl", "Rdbl", "7NT"}));
    // Some writers double with x and redouble with xx, and begin the record with its first call.
    EXPECT_EQ(LinCalls("mb|1s|mb|x|mb|xx!|mb|p|mb||"), std::nullopt);
    EXPECT_EQ(LinCalls("mb|1s|mb|x|mb|XX!|mb|p|"), (QStringList{"1S", "Dbl", "Rdbl", "Pass"}));
    EXPECT_EQ(LinCalls("qx|o1|pn|a,b,c,d|"), QStringList());
}

TEST(LinText, UnreadableAuctions) {
    const char* cases[] = {
        "|mb|1x|mb|p|",  // no call
        "|mb|8s|",
        "|mb||",
        "|mb|p|mb|1s",  // the call without a closing bar is dropped, the rest reads
    };
    EXPECT_EQ(LinCalls(cases[0]), std::nullopt);
    EXPECT_EQ(LinCalls(cases[1]), std::nullopt);
    EXPECT_EQ(LinCalls(cases[2]), std::nullopt);
    EXPECT_EQ(LinCalls(cases[3]), QStringList{"Pass"});
    QString many;
    for (int i = 0; i < 101; ++i) many += "|mb|p";
    many += "|";
    EXPECT_EQ(LinCalls(many), std::nullopt);
    EXPECT_EQ(LinCalls(many, 101)->size(), 101);
}

class LinDealTest : public ::testing::Test {
protected:
    ModBrinvale m;
};

TEST_F(LinDealTest, DealerDigitAndSeats) {
    const struct {
        const char* md;
        int dealer;
    } cases[] = {{"1", South}, {"2", West}, {"3", North}, {"4", East}};
    for (const auto& c : cases) EXPECT_EQ(ParseLinDeal(c.md, m.RankName)->Dealer, c.dealer) << c.md;
    EXPECT_EQ(ParseLinDeal("", m.RankName), std::nullopt);
    EXPECT_EQ(ParseLinDeal("5SA", m.RankName), std::nullopt);
    EXPECT_EQ(ParseLinDeal("SA", m.RankName), std::nullopt);
}

TEST_F(LinDealTest, ThreeHandsGiveTheFourthTheRest) {
    const auto d = ParseLinDeal("3sakqjhakqdakqcakq,ST987HJT9DJT9CJT9,S6543H876D876C876,", m.RankName);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Hands[South][Spades], " A K Q J");
    EXPECT_EQ(d->Hands[West][Hearts], " J 10 9");
    EXPECT_EQ(d->Hands[North][Clubs], " 8 7 6");
    EXPECT_EQ(d->Hands[East][Spades], " 2");
    EXPECT_EQ(d->Hands[East][Diamonds], " 5 4 3 2");
    EXPECT_EQ(d->Count, (std::array<int, 4>{13, 13, 13, 13}));
}

TEST_F(LinDealTest, NoFillUnlessExactlyOneHandIsMissing) {
    // Two hands given: two seats stay empty.
    auto d = ParseLinDeal("1SAKQJHAKQDAKQCAKQ,ST987HJT9DJT9CJT9,,", m.RankName);
    EXPECT_EQ(d->Count, (std::array<int, 4>{0, 0, 13, 13}));
    // A hand of 12: nothing added.
    d = ParseLinDeal("1SAKQJHAKQDAKQCAK,ST987HJT9DJT9CJT9,S6543H876D876C876,", m.RankName);
    EXPECT_EQ(d->Count[East], 0);
    // A card named twice counts once: it is no card of a second seat.
    d = ParseLinDeal("1SAA,SA,", m.RankName);
    EXPECT_EQ(d->Hands[South][Spades], " A");
    EXPECT_EQ(d->Hands[West][Spades], "");
    // Ranks before any suit and stray characters are passed over; commas past East wrap.
    d = ParseLinDeal("1AK*SQ,,,,SJ", m.RankName);
    EXPECT_EQ(d->Hands[South][Spades], " Q J");
}

TEST(LinText, BoardOfALine) {
    EXPECT_TRUE(LinIsBoard("|ah|Board 7|", 7));
    EXPECT_FALSE(LinIsBoard("|ah|Board 17|", 7));
    EXPECT_FALSE(LinIsBoard("|ah|Board 70|", 7));
    EXPECT_FALSE(LinIsBoard("|ah|board 7|", 7));
    EXPECT_TRUE(LinIsBoard("|ah|board 7|", 7, true));
}

TEST(LinText, PlayerNamesBySeat) {
    EXPECT_EQ(LinNamesText("qx|o1|pn|S,W,N,E|md|1|"), "S,W,N,E");
    EXPECT_EQ(LinNamesText("qx|o1|pn|S,W"), "S,W");
    EXPECT_EQ(LinNamesText("pn|S,W,N,E|"), "S,W,N,E");
    EXPECT_EQ(LinNamesText("st||pn|S,W,N,E|"), "S,W,N,E");
    EXPECT_EQ(LinNamesText("qx|o1|md|1|"), std::nullopt);
    const auto seats = SplitLinNames(" Ann Lee ,~~M12,Cy, Dee, Jr");
    ASSERT_TRUE(seats);
    EXPECT_EQ(*seats, (std::array<QString, 4>{"Cy", "Dee, Jr", "Ann Lee", "Robot"}));
    EXPECT_EQ(SplitLinNames("a,b"), std::nullopt);
    EXPECT_EQ(SplitLinNames(""), std::nullopt);
}

TEST(LinText, Initials) {
    const TextCase cases[] = {
        {"John Smith", "JS"}, {"Anne de Vries", "AV"}, {"Robot", "R"}, {"", ""},
        {"  Mary  ", "M"},    {"   ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetInitials(c.in), QString(c.out)) << c.in;
}

}  // namespace
