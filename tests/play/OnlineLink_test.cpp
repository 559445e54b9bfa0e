/*
 * Checks the web addresses and query strings that hand a deal or a played board to an online page.
 * BuildDealQuery turns the board number, library name and hands of a ModBrinvale into a query, or
 * reports the first seat with a wrong card count and leaves the query empty. The deal tests fill
 * the hands through SetDeal, and several read the query back with QUrlQuery to see that encoding
 * loses nothing.
 */
#include "play/OnlineLink.h"

#include "shell/Errors.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace brinvale;

namespace {

// Hand texts as the board files hold them: each rank preceded by a blank, the ten as "10".
QString Holding(const char* ranks) {
    // "JT9" becomes " J 10 9", and an empty string stays empty, which is how a void is held.
    QString out;
    for (const char* p = ranks; *p; ++p) out += *p == 'T' ? QString(" 10") : QString(" ") + *p;
    return out;
}

// [seat N,E,S,W][suit S,H,D,C] in PBN letters.
void SetDeal(ModBrinvale& m, const std::array<std::array<const char*, 4>, 4>& pbn) {
    // All sixteen holdings are replaced, so a test can call this first and then change single
    // holdings to upset a count.
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) m.Hands[seat][suit] = Holding(pbn[seat][suit]);
}

// Both deals give each seat thirteen cards and use each card once, so BuildDealQuery accepts them.
// A changed holding here needs the same change in the expected query texts below.
const std::array<std::array<const char*, 4>, 4> kMixed{{{"AKQ", "JT9", "8765", "432"},
                                                        {"JT9", "8765", "432", "AKQ"},
                                                        {"8765", "432", "AKQ", "JT9"},
                                                        {"432", "AKQ", "JT9", "8765"}}};
// North void in hearts and clubs, East in spades, West in hearts.
const std::array<std::array<const char*, 4>, 4> kVoids{{{"AKQJT98", "", "765432", ""},
                                                        {"", "AKQJT98765", "A", "AK"},
                                                        {"76543", "432", "KQJ", "QJ"},
                                                        {"2", "", "T98", "T98765432"}}};

TEST(OnlineLink, PageAddressOnlyForAPlainHost) {
    EXPECT_EQ(AnalysisPageAddress("analysis.example"), "http://analysis.example/bsol2/ddummy.htm");
    // Blanks round the host are trimmed and a port is kept.
    EXPECT_EQ(AnalysisPageAddress(" host-1.example:8080 "),
              "http://host-1.example:8080/bsol2/ddummy.htm");
    // Each of these would change how the address is read, by adding a path, a user part, a
    // fragment or a second scheme, or is no valid host name. The answer is an empty address.
    for (const char* bad : {"", "evil.example/x?lin=", "user@host.example", "host.example#x",
                            "host example", "-host.example", "http://host.example"})
        EXPECT_EQ(AnalysisPageAddress(bad), "") << bad;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct DealCase {
    const char* name;
    int board;
    bool voids;
    const char* library;
    const char* query;
};

class DealQueryTest : public testing::TestWithParam<DealCase> {};

TEST_P(DealQueryTest, KeysInOrderWithEncodedValues) {
    const DealCase& c = GetParam();
    ModBrinvale m;
    m.BoardNo = c.board;
    m.LibraryName = QString::fromUtf8(c.library);
    SetDeal(m, c.voids ? kVoids : kMixed);
    const DealQuery q = BuildDealQuery(m);
    // Seat -1 means that no hand has a wrong count.
    EXPECT_EQ(q.seat, -1);
    EXPECT_EQ(q.query, QString::fromUtf8(c.query));
    // What the service reads back is the plain value.
    const QUrlQuery back(QUrl("http://h/p" + q.query));
    // Full decoding is needed because the default form may leave signs such as %26 encoded. An
    // unencoded & in the library name would end the title early, and a # would cut off the rest of
    // the query.
    EXPECT_EQ(back.queryItemValue("title", QUrl::FullyDecoded),
              "Library: " + QString::fromUtf8(c.library));
}

// Found by GoogleTest through the namespace of DealCase; without it a failure would print the
// struct's raw bytes.
void PrintTo(const DealCase& c, std::ostream* os) { *os << c.name; }

// kMixed as the query writes it, with the ten back to T. Keep the two in step.
const char* kMixedHands =
    "&North=AKQ.JT9.8765.432&East=JT9.8765.432.AKQ&South=8765.432.AKQ.JT9&West=432.AKQ.JT9.8765";

// A void keeps its place between the dots: North's "AKQJT98..765432." has nothing for hearts or
// clubs but still three dots.
INSTANTIATE_TEST_SUITE_P(
    Boards, DealQueryTest,
    testing::Values(
        DealCase{"board18_club_night", 18, false, "Club Night",
                 "?board=18&dealer=E&vul=NS"
                 "&North=AKQ.JT9.8765.432&East=JT9.8765.432.AKQ&South=8765.432.AKQ.JT9"
                 "&West=432.AKQ.JT9.8765"
                 "&title=Library%3A%20Club%20Night&analyse=true&club=zemb&event=01"},
        DealCase{"voids_and_keys_in_the_name", 1, true, "Mine&title=x#1",
                 "?board=1&dealer=N&vul=None"
                 "&North=AKQJT98..765432.&East=.AKQJT98765.A.AK&South=76543.432.KQJ.QJ"
                 "&West=2..T98.T98765432"
                 "&title=Library%3A%20Mine%26title%3Dx%231&analyse=true&club=zemb&event=01"}),
    [](const testing::TestParamInfo<DealCase>& i) { return std::string(i.param.name); });

// Dealer and vulnerability follow the board number round its cycles of 4 and 16.
TEST(OnlineLink, DealerAndVulnerabilityByBoard) {
    struct Case {
        int board;
        const char* head;
    };
    // Count from board number less one: 999 gives 998, which is 2 mod 4 for South and 6 mod 16 for
    // both sides vulnerable. The closing & makes sure the whole value is matched.
    for (const Case& c : {Case{16, "?board=16&dealer=W&vul=EW&"},
                          Case{17, "?board=17&dealer=N&vul=None&"},
                          Case{999, "?board=999&dealer=S&vul=All&"},
                          Case{2, "?board=2&dealer=E&vul=NS&"}}) {
        ModBrinvale m;
        m.BoardNo = c.board;
        SetDeal(m, kMixed);
        const QString q = BuildDealQuery(m).query;
        EXPECT_TRUE(q.startsWith(c.head)) << q.toStdString();
        EXPECT_TRUE(q.contains(kMixedHands)) << c.board;
        // No library name is set in this test, and the title then reads "Library: Default".
        EXPECT_TRUE(q.endsWith("&title=Library%3A%20Default&analyse=true&club=zemb&event=01"));
    }
}

TEST(OnlineLink, FirstSeatWithoutThirteenCards) {
    ModBrinvale m;
    m.BoardNo = 5;
    SetDeal(m, kMixed);
    // One card fewer here and one more for East still make 52, so only a count for each seat can
    // notice.
    m.Hands[3][0] = Holding("43");    // West 12
    m.Hands[1][2] = Holding("432J");  // East 14: told first, in the order N, E, S, W
    const DealQuery q = BuildDealQuery(m);
    EXPECT_EQ(q.seat, 1);
    EXPECT_EQ(q.count, 14);
    EXPECT_EQ(q.query, "");
    EXPECT_EQ(HandCountMessage(5, m.SeatName[q.seat], q.count),
              "Error - hand 5 - East has 14 cards.");
}

TEST(OnlineLink, NoBoardIsASubscriptError) {
    ModBrinvale m;
    m.BoardNo = 0;
    SetDeal(m, kMixed);
    try {
        BuildDealQuery(m);
        // Reached only if nothing was thrown. The hands are complete, so the board number is the
        // one thing wrong.
        ADD_FAILURE();
    } catch (const BrinvaleError& e) {
        EXPECT_EQ(e.number(), Err::Subscript);
    }
}

TEST(OnlineLink, LinLineWhole) {
    const QString lin = "pn|Ann,Bob,Cy,Di|md|3SAKQ,,,|mb|1N|mb|p|pg||mc|9|";
    const QString q = LinQuery(lin);
    EXPECT_TRUE(q.startsWith("?lin=pn%7CAnn%2CBob"));
    // Five characters skip "?lin=". A bare & would start a second key, so its absence shows that
    // the whole line is the value of lin.
    EXPECT_FALSE(q.mid(5).contains('|'));
    EXPECT_FALSE(q.mid(5).contains('&'));
    EXPECT_EQ(QUrlQuery(QUrl("http://h/p" + q)).queryItemValue("lin", QUrl::FullyDecoded), lin);
}

}  // namespace
