// The PBN and DLM readers and the DLM writer. The fixture folders hold files as other programs
// write them (tests/fixtures/pbn/<case>/input.pbn, dlm/<case>/input.dlm) with the boards an
// import saves from them, in a plain notation (expected.txt).
#include "exchange/DlmFile.h"
#include "exchange/PbnReader.h"
#include "model/TextCodec.h"
#include "model/ModBrinvale.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// The tables are filled once, by the lambda on the first call, and every later call returns the
// same const object. The tests take RankName from here, so fixtures, random deals and the writer
// all use the same rank texts.
const ModBrinvale& Tables() {
    static ModBrinvale m = [] {
        ModBrinvale t;
        t.FillConstantTables();
        return t;
    }();
    return m;
}

// Hands as PBN writes them from North: "AKT2.Q3..J5 ...", a hand without cards as "-".
QString DealText(const HandTexts& hands) {
    QStringList seats;
    for (const auto& seat : hands) {
        QStringList suits;
        bool any = false;
        for (const QString& suit : seat) {
            QString s = suit;
            // The readers keep a suit as cards with a space before each, so " A K 10 2" becomes
            // "AKT2" here. Ten is the only rank of two characters and has to shrink to T to match
            // PBN.
            s.remove(' ').replace("10", "T");
            // One card in any suit is enough for the dotted form. A hand with four empty suits
            // would otherwise come out as "..." and not as "-".
            any = any || !s.isEmpty();
            suits << s;
        }
        seats << (any ? suits.join('.') : "-");
    }
    return seats.join(' ');
}

QString PbnOutcome(const PbnFile& file) {
    QStringList out;
    for (qsizetype i = 0; i < file.games.size(); ++i) {
        const PbnGame& g = file.games[i];
        // When reading stopped at a damaged line, the last game in the list is the one it stopped
        // in. It is left out even if it already has enough to be savable; the games before it
        // still count.
        const bool dropped = file.unreadable && i == file.games.size() - 1;
        if (!g.Savable() || dropped) continue;
        out << "board " + QString::number(g.boardNo) << "deal " + DealText(g.board.Hands);
        QStringList calls;
        // Calls are stored from index 1 up to and including nBids, so a loop from 0 would print a
        // slot that holds no call.
        for (int k = 1; k <= g.board.nBids; ++k) calls << g.board.Bids[k];
        out << "calls " + (calls.isEmpty() ? QString("-") : calls.join(' '));
        QStringList table;
        for (const auto& row : g.board.Makeable)
            for (int t : row) table << QString::number(t);
        // The cells are collected in any case but printed only when MakeableValid is 1, so a
        // partly filled table shows as "none" in expected.txt.
        out << "table " + (g.board.MakeableValid == 1 ? table.join(' ') : QString("none"));
    }
    if (file.unreadable)
        out << "unreadable " + file.unreadableLine << "because " + file.unreadableReason;
    // The text always ends in one line break, so expected.txt must too. A file that saves nothing
    // and has no damaged line gives a lone line break, not an empty text.
    return out.join('\n') + '\n';
}

// Steps are written in the order the reader gave them, so a fixture also fixes where a bad line or
// an error falls between the boards.
QString DlmOutcome(const QList<DlmStep>& steps) {
    QStringList out;
    for (const DlmStep& s : steps) {
        if (s.kind == DlmStep::Board)
            out << "board " + QString::number(s.boardNo) << "deal " + DealText(s.hands);
        else if (s.kind == DlmStep::BadLine)
            out << "bad line " + s.line;
        else
            out << "file error " + QString::number(s.error);
    }
    return out.join('\n') + '\n';
}

// Each subfolder is one case, so a new folder with its input and expected.txt is tested without
// any change here.
QStringList Cases(const QString& format) {
    return QDir(FixturePath(format)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

QString Expected(const QString& format, const QString& name) {
    return QString::fromUtf8(ReadBytes(FixturePath(format + "/" + name + "/expected.txt")));
}

TEST(PbnImport, FixtureFilesGiveTheirBoards) {
    const QStringList cases = Cases("pbn");
    // A fixture folder that is missing or empty gives an empty list. Without this check the loop
    // would run zero times and the test would pass having read nothing.
    ASSERT_FALSE(cases.isEmpty());
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = ReadBytes(FixturePath("pbn/" + name + "/input.pbn"));
        EXPECT_EQ(PbnOutcome(ReadPbnText(DecodeForeignText(bytes))).toStdString(),
                  Expected("pbn", name).toStdString());
    }
}

TEST(DlmImport, FixtureFilesGiveTheirBoards) {
    const QStringList cases = Cases("dlm");
    ASSERT_FALSE(cases.isEmpty());
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = ReadBytes(FixturePath("dlm/" + name + "/input.dlm"));
        // Unlike the PBN reader, which takes the whole text, the DLM reader takes lines that are
        // already split, and needs the rank names to build the hands.
        const auto steps = ReadDlmSteps(SplitAnyLineEnds(DecodeForeignText(bytes)), Tables().RankName);
        EXPECT_EQ(DlmOutcome(steps).toStdString(), Expected("dlm", name).toStdString());
    }
}

// A complete deal, 13 cards to each seat, listed clockwise from North. Tests that need a game
// without damage build on it.
const QString D1 = "N:AKJ5.Q63.T84.A72 Q83.AJT5.K962.J5 964.K84.AQ5.KT93 T72.972.J73.Q864";

// One game around one tag line: what breaks a tag's value, and why; and what does not.
TEST(PbnImport, DamagedTagValues) {
    struct Case {
        const char* tagLine;
        const char* reason;  // empty: the line is read
    };
    // Hands run clockwise from the letter in front, and the reason names the seat reached: in "E:-
    // AKQJT98765432 - -" the second hand is South's, and without dots it is one suit.
    // "W:AKQJT98765432.A.. - - -" gives West 13 spades and a heart, so 14 cards. The short trick
    // string has 19 characters, one below the 20 needed.
    const Case cases[] = {
        {"[Deal \"N AKJ5.Q63.T84.A72\"]", "the deal does not start with N:, E:, S: or W:"},
        {"[Deal \"X:AKJ5.Q63.T84.A72\"]", "the deal does not start with N:, E:, S: or W:"},
        {"[Deal \"NE:AKJ5.Q63.T84.A72\"]", "the deal does not start with N:, E:, S: or W:"},
        {"[Deal \"N:AKJ5.Q63.T84.A72 A... - -\"]", "a card named twice"},
        {"[Deal \"N:AKJ5.Q63.T84.A72 Q83.AJT5.K962.J5 964.K84.AQ5.KT93 T72.972.J73.Q86A\"]",
         "a card named twice"},
        {"[Deal \"N:AKJ5.Q63.T84.A7 Q83.AJT5.K962.J5 964.K84.AQ5.KT93 T72.972.J73.Q864\"]",
         "North has 12 cards"},
        {"[Deal \"W:AKQJT98765432.A.. - - -\"]", "West has 14 cards"},
        {"[Deal \"S:A.K.Q.J.T - - -\"]", "South has 5 suits"},
        {"[Deal \"E:- AKQJT98765432 - -\"]", "South has 1 suit"},
        {"[Deal \"N:A - - - K\"]", "not 4 hands"},
        {"[Deal \"N:AKJ5.Q63.T84.A72 Q83.AJT5.K962.J5\"]", "not 4 hands"},
        {"[Deal \"N:AKJ5.Q63.T84.A72", "the value has no closing quote"},
        {"[Deal \"N:AKJ5.Q63.T84.A72 - - -\"]", ""},  // three hands not given
        {"[Deal \"e:- - - akj5.q63.t84.a72\"]", ""},
        {"[DoubleDummyTricks \"0123456789abcd012345\"]", ""},
        {"[DoubleDummyTricks \"0123456789ABCD01234\"]", "fewer than 20 trick counts"},
        {"[DoubleDummyTricks \"0123456789ABCDE01234\"]",
         "a trick count that is not 0 to 9 or A to D"},
        {"[OptimumResultTable \"Declarer;Denomination;Result\"]\nN c 9",
         "a strain that is not C, D, H, S or NT"},
        {"[OptimumResultTable \"Declarer;Denomination;Result\"]\nN C 14",
         "tricks that are not 0 to 13"},
        {"[OptimumResultTable \"Declarer;Denomination;Result\"]\nQ C 9",
         "a declarer that is not N, S, E or W"},
        {"[OptimumResultTable \"Declarer;Denomination;Result\"]\nN C",
         "not a declarer, a strain and tricks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tagLine);
        // A sound board number and deal come first, so only the line under test can make the file
        // unreadable.
        const QString text = "[Board \"4\"]\n[Deal \"" + D1.mid(0) + "\"]\n" + c.tagLine + "\n";
        const PbnFile file = ReadPbnText(text);
        EXPECT_EQ(file.unreadable, *c.reason != 0);
        EXPECT_EQ(file.unreadableReason.toStdString(), c.reason);
        if (file.unreadable) {
            // For the two-line cases the reader must report the table row, such as "N C 14", and
            // not the tag above it. Taking the last section gives that row, or the whole text when
            // there is just one line.
            EXPECT_EQ(file.unreadableLine, QString(c.tagLine).section('\n', -1));
        }
    }
}

TEST(PbnImport, TableValidOnlyWhenEveryCellIsGiven) {
    QString rows;
    // Four declarers times five strains give the 20 rows of a full table.
    for (const char* d : {"N", "S", "E", "W"})
        for (const char* s : {"C", "D", "H", "S", "NT"}) rows += QString(d) + " " + s + " 7\n";
    const QString head = "[Board \"1\"]\n[Deal \"" + D1 + "\"]\n[OptimumResultTable \"x\"]\n";
    const PbnFile full = ReadPbnText(head + rows);
    EXPECT_EQ(full.games.last().board.MakeableValid, 1);
    EXPECT_EQ(full.games.last().board.Makeable[3][4], 7);
    // Rows cut short by the next tag: no table, and the tag is still read.
    const PbnFile cut = ReadPbnText(head + rows.left(rows.indexOf("E C")) + "[Board \"2\"]\n");
    EXPECT_FALSE(cut.unreadable);
    ASSERT_EQ(cut.games.size(), 2);
    EXPECT_EQ(cut.games[0].board.MakeableValid, 0);
    EXPECT_EQ(cut.games[1].boardNo, 2);
}

// Files written without empty lines between games: the second Board or Deal tag begins the next
// game, whichever tag a game starts with, so no board takes the next game's cards.
TEST(PbnImport, GamesWithoutEmptyLinesKeepTheirOwnCards) {
    // The same four hands as D1, but counted from East, so each moves on one seat: North now holds
    // T72.972.J73.Q864. A board that took the other game's cards would show at once in the
    // expected text.
    const QString d2 = "E:AKJ5.Q63.T84.A72 Q83.AJT5.K962.J5 964.K84.AQ5.KT93 T72.972.J73.Q864";
    const QString deal1 = "[Deal \"" + D1 + "\"]\n", deal2 = "[Deal \"" + d2 + "\"]\n";
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"board first", "[Board \"1\"]\n" + deal1 + "[Board \"2\"]\n" + deal2},
        {"board last", deal1 + "[Board \"1\"]\n" + deal2 + "[Board \"2\"]\n"},
        {"board between", "[Dealer \"N\"]\n" + deal1 + "[Board \"1\"]\n[Auction \"N\"]\nAP\n" +
                              deal2 + "[Board \"2\"]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList saved;
        for (const PbnGame& g : ReadPbnText(c.text).games)
            if (g.Savable()) saved << QString::number(g.boardNo) + " " + DealText(g.board.Hands);
        EXPECT_EQ(saved.join(" | ").toStdString(),
                  "1 AKJ5.Q63.T84.A72 Q83.AJT5.K962.J5 964.K84.AQ5.KT93 T72.972.J73.Q864 | "
                  "2 T72.972.J73.Q864 AKJ5.Q63.T84.A72 Q83.AJT5.K962.J5 964.K84.AQ5.KT93");
    }
}

TEST(PbnImport, EmptyOrSingleLineFileHasNoLines) {
    // The second text has two tags but no line break, so it counts as having no lines just like
    // the empty one.
    for (const char* text : {"", "[Board \"1\"] [Deal \"N:A - - -\"]"}) {
        EXPECT_FALSE(ReadPbnText(text).hasLines) << text;
    }
}

TEST(PbnImport, AddSpaceGivesCanonicalSuitText) {
    // The result does not depend on the input order: "2K10A" and "AK102" both give " A K 10 2". A
    // repeated rank is kept once, unknown characters are dropped, and lower-case letters are not
    // taken as ranks.
    const std::pair<const char*, const char*> cases[] = {
        {"AK102", " A K 10 2"}, {"2K10A", " A K 10 2"}, {"QJ1098", " Q J 10 9 8"},
        {"xx", ""},             {"", ""},               {"AAK", " A K"},
        {"akq", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(AddSpace(in).toStdString(), out) << in;
}

TEST(PbnImport, AuctionTokens) {
    // AP adds only the passes still needed to end the auction. After a bid that makes three in a
    // row, so "1S Pass AP" adds two; with no bid it makes four, so "Pass Pass AP" also adds two.
    // Notes, marks and impossible bids such as 8C are skipped without ending the list.
    const std::pair<const char*, const char*> cases[] = {
        {"pass P X XX 2n 1NT! AP", "Pass Pass Dbl Rdbl 2NT 1NT Pass Pass Pass"},
        {"AP", "Pass Pass Pass Pass"},
        {"Pass Pass AP", "Pass Pass Pass Pass"},
        {"1S Pass AP", "1S Pass Pass Pass"},
        {"1C =1= - * $3 ^1 1Z 8C", "1C"},
        {"1d 1h 1s 1n", "1D 1H 1S 1NT"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(PbnAuctionCalls(in).join(' ').toStdString(), out) << in;
    QString many;
    for (int i = 0; i < 120; ++i) many += "Pass ";
    // An auction that is too long is cut at 100 calls, not refused.
    EXPECT_EQ(PbnAuctionCalls(many).size(), 100);
}

TEST(DlmImport, BoardLinesAndLimits) {
    // The code has 26 characters, the length a Board line needs after its "=", so left(25) below
    // is just one short.
    const QString code = "aeohijnifomgdjlbdgdelgldhi";
    struct Case {
        QStringList lines;
        const char* outcome;  // board numbers, "bad" or "error <n>" in order
    };
    // With several "To board=" lines the lowest limit holds: after 5, 2 and 9, board 2 is read and
    // board 3 is not. An empty limit acts like 0. Numbers above 65535, such as 70000, give error
    // 6, while board 1000 merely ends the reading. A damaged code before "From board=" is not
    // reported.
    const Case cases[] = {
        {{"board 01=" + code.left(25)}, "bad"},                // code too short
        {{"Board 00=" + code}, "bad"},                         // board 0
        {{"Board=" + code}, "bad"},                            // no number
        {{"Board 99999=" + code}, "error 6"},                  // beyond 16 bits
        {{"To board=70000", "Board 1=" + code}, "error 6"},
        {{"To board=0", "Board 1=" + code}, ""},               // limit 0 stops at once
        {{"To board=", "Board 1=" + code}, ""},
        {{"To board=5", "To board=2", "To board=9", "Board 2=" + code, "Board 3=" + code}, "2"},
        {{"Board 999=" + code, "Board 1000=" + code}, "999"},  // never beyond 999
        {{"Board 7" + code}, "bad"},  // no "=": the first 26 characters, "board 7" among them
        {{"Duplicates 01=0", "Property 01=1", "From board=3", "Checksum=000"}, ""},
        // The boards before "From board=" are the filler of a later range: passed over.
        {{"From board=3", "Board 1=" + code, "Board 02=zz", "Board 3=" + code}, "3"},
        {{"from board= 2", "From board=4", "Board 3=" + code, "Board 4=" + code}, "4"},
        {{"From board=5", "To board=6", "Board 5=" + code, "Board 7=" + code}, "5"},
        {{"From board=", "Board 1=" + code}, "1"},
        {{"From board=0", "Board 00=" + code}, "bad"},
        {{"From board=70000", "Board 1=" + code}, "error 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" / ").toStdString());
        QStringList got;
        // A case that yields no steps joins to an empty text, which is what the cases with an
        // empty outcome compare with.
        for (const DlmStep& s : ReadDlmSteps(c.lines, Tables().RankName))
            got << (s.kind == DlmStep::Board     ? QString::number(s.boardNo)
                    : s.kind == DlmStep::BadLine ? QString("bad")
                                                 : "error " + QString::number(s.error));
        EXPECT_EQ(got.join(' ').toStdString(), c.outcome);
    }
}

// Hands as the readers produce them, from a random complete deal.
HandTexts RandomDeal(std::mt19937& rng) {
    std::array<int, 52> cards;
    for (int c = 0; c < 52; ++c) cards[c] = c;
    std::shuffle(cards.begin(), cards.end(), rng);
    std::array<int, 52> owner{};
    // Positions 0 to 12 of the shuffled pack go to seat 0, 13 to 25 to seat 1 and so on, so each
    // seat gets exactly 13 cards.
    for (int i = 0; i < 52; ++i) owner[cards[i]] = i / 13;
    HandTexts hands;
    // Going through the cards by number, not in shuffled order, puts each suit in the order of
    // RankName, as the decoder returns it. Card 27 is suit 2, rank 1. The decoded hands are
    // compared as text, so order and leading spaces matter.
    for (int c = 0; c < 52; ++c) hands[owner[c]][c / 13] += " " + Tables().RankName[c % 13];
    return hands;
}

TEST(DlmFile, EncodeThenDecodeGivesTheDeal) {
    // The fixed seed repeats the same deals on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i) {
        HandTexts deal = RandomDeal(rng);
        const QString line = "Board 12=" + GetDLMBoard(deal, Tables().RankName, 12);
        const auto steps = ReadDlmSteps({line}, Tables().RankName);
        ASSERT_EQ(steps.size(), 1);
        EXPECT_EQ(steps[0].hands, deal);
    }
    // Texts in any order are encoded by the cards they name.
    HandTexts shuffled = RandomDeal(rng);
    const QString code = DlmBoardCode(shuffled, Tables().RankName);
    for (auto& seat : shuffled)
        for (auto& suit : seat) {
            // Splitting at spaces keeps "10" whole; reversing single characters would turn it into
            // "01". A void suit becomes a lone space here, which has to encode the same as an
            // empty text.
            QStringList ranks = suit.split(' ', Qt::SkipEmptyParts);
            std::reverse(ranks.begin(), ranks.end());
            suit = " " + ranks.join(' ');
        }
    EXPECT_EQ(DlmBoardCode(shuffled, Tables().RankName), code);
}

TEST(DlmFile, WriterMatchesAFileOfBoardsFiveToEight) {
    // The fixture's boards 5 to 8, read back, are the deals to write.
    const QByteArray expected = ReadBytes(FixturePath("dlm/written-5-to-8/input.dlm"));
    std::map<int, HandTexts> deals;
    for (const DlmStep& s : ReadDlmSteps(SplitAnyLineEnds(QString::fromLatin1(expected)),
                                         Tables().RankName))
        deals[s.boardNo] = s.hands;
    QList<int> visited;
    // The callback hands back the deals read from the fixture, so header, board lines and closing
    // section must all match it byte for byte. It also records the visits, which must come once
    // per board and in ascending order.
    const QByteArray written = BuildDlmFile(5, 8, Tables().RankName, [&](int board) {
        visited << board;
        return DlmVisit{DlmVisit::Complete, deals.at(board)};
    });
    EXPECT_EQ(visited, (QList<int>{5, 6, 7, 8}));
    EXPECT_EQ(written.toStdString(), expected.toStdString());
}

TEST(DlmFile, WriterHeaderIncompleteAndCancel) {
    auto lines = [](int from, int to, std::function<DlmVisit(int)> visit) {
        return QString::fromLatin1(BuildDlmFile(from, to, Tables().RankName, visit))
            .split("\r\n");
    };
    auto incomplete = [](int) { return DlmVisit{}; };
    // The expected checksums equal the first board xor the last: 1 xor 24 is 25, and 1 xor 99 is
    // 98 below. The second one shows that the capped last board counts, not the 300 asked for.
    EXPECT_TRUE(lines(1, 24, incomplete).contains("Checksum=025"));
    // A range beyond board 99: the header names the boards the file holds.
    const QStringList high = lines(1, 300, incomplete);
    EXPECT_TRUE(high.contains("From board=1"));
    EXPECT_TRUE(high.contains("To board=99"));
    EXPECT_TRUE(high.contains("Checksum=098"));
    EXPECT_FALSE(high.contains("To board=300"));

    // An incomplete board has no Board line; nothing beyond 99 is visited.
    QList<int> visited;
    const QStringList part = lines(98, 120, [&](int b) {
        visited << b;
        return DlmVisit{};
    });
    EXPECT_EQ(visited, (QList<int>{98, 99}));
    EXPECT_FALSE(part.filter(QRegularExpression("^Board 9[89]=")).size());
    // Board 97 lies before the range and still gets a line, with a fixed filler deal. This is the
    // kind of line the reader passes over because of "From board=".
    EXPECT_TRUE(part.contains("Board 97=aaaaaabffffffkkkkkklpppppp111"));

    // Cancel at board 3: its two first lines, then the start-up section.
    const QStringList cancelled = lines(2, 5, [](int b) {
        return b == 3 ? DlmVisit{DlmVisit::Cancelled, {}} : DlmVisit{};
    });
    const qsizetype at = cancelled.indexOf("Property 03=1");
    // indexOf gives -1 when the line is missing, and mid(0) would then compare the whole file, so
    // the test stops here first.
    ASSERT_GT(at, 0);
    // The last "|" comes from the empty text that split leaves after the final line break. No
    // filler lines may stand between the cancelled board and the closing section.
    EXPECT_EQ(cancelled.mid(at + 1).join('|').toStdString(),
              "[STARTUP]|Statistics=Yes|Add filename=Yes|Makeable=1|Reversed=0|");
}

TEST(DlmFile, BoardsBeyondTheFormatAreNamed) {
    // The message starts at the first board that was not written: 100 when the range begins at 99
    // or lower, otherwise the start of the range, as in 120 to 130. A single board gets the
    // singular wording.
    const std::pair<std::pair<int, int>, const char*> cases[] = {
        {{1, 99}, ""},
        {{5, 8}, ""},
        {{1, 100}, "A DLM file holds boards 1 to 99 only: board 100 was not written"},
        {{1, 300}, "A DLM file holds boards 1 to 99 only: boards 100 to 300 were not written"},
        {{120, 130}, "A DLM file holds boards 1 to 99 only: boards 120 to 130 were not written"},
    };
    for (const auto& [range, text] : cases)
        EXPECT_EQ(DlmUnwrittenMessage(range.first, range.second).toStdString(), text)
            << range.first << "-" << range.second;
}

TEST(TextCodec, Utf8OrWindows1252) {
    EXPECT_EQ(DecodeForeignText("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
    // The literal is split in two because a, b and c are hex digits and would otherwise be read as
    // part of the last escape.
    EXPECT_EQ(DecodeForeignText("\xef\xbb\xbf" "abc"), "abc");
    // The byte e9 followed by a space is not valid UTF-8, so the whole text is read as
    // Windows-1252, where 80 is the euro sign.
    EXPECT_EQ(DecodeForeignText("caf\xe9 \x80"), QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac"));
    // CR LF counts as one line end, not two, and a line end at the close of the text adds no empty
    // line. Empty lines in the middle are kept, as the next check shows.
    EXPECT_EQ(SplitAnyLineEnds("a\r\nb\rc\nd\r\n"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitAnyLineEnds("a\n\nb"), (QStringList{"a", "", "b"}));
}

}  // namespace

namespace {

// A file cut off anywhere, or with any one byte damaged, is read to an end: no crash, no
// endless loop, and no game marked savable that lacks its deal.
TEST(DamagedFiles, EveryCutAndDamagedByteIsReadToAnEnd) {
    const QByteArray pbn = ReadBytes(FixturePath("pbn/scorer-crlf/input.pbn"));
    const QByteArray dlm = ReadBytes(FixturePath("dlm/other-program-lf/input.dlm"));
    for (const QByteArray& source : {pbn, dlm}) {
        // The offset moves in steps of 3 and may equal the size: that cut is the undamaged file,
        // and there is no byte left to replace, hence the check on the next line.
        for (qsizetype n = 0; n <= source.size(); n += 3) {
            QByteArray damaged = source;
            // The nine characters are used in turn: offset 0 gets the quote, 3 the opening brace,
            // and 27 the quote again. Most of them have a meaning in one of the formats; the last
            // is a lone byte that is not valid UTF-8.
            if (n < source.size()) damaged[n] = "\"{};[]%=\x80"[(n / 3) % 9];
            // Both readers get both kinds of file, so each also has to come to an end on text of
            // the other format.
            for (const QByteArray& bytes : {source.left(n), damaged}) {
                const PbnFile file = ReadPbnText(DecodeForeignText(bytes));
                for (const PbnGame& g : file.games) ASSERT_TRUE(!g.Savable() || g.hasDeal);
                const auto steps =
                    ReadDlmSteps(SplitAnyLineEnds(DecodeForeignText(bytes)), Tables().RankName);
                for (const DlmStep& s : steps)
                    ASSERT_TRUE(s.kind != DlmStep::Board || (s.boardNo >= 1 && s.boardNo <= 999));
            }
        }
    }
}

}  // namespace
