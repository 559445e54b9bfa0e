// The PBN and LIN writers and the export run's messages, against files typed in by hand.
#include "exchange/LinWriter.h"
#include "exchange/LongRun.h"
#include "exchange/PbnReader.h"
#include "exchange/PbnWriter.h"
#include "model/TextCodec.h"
#include "shell/BoardFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// Compares the output of the PBN and LIN writers byte for byte with expected files and pins the
// wording of the messages about missing and incomplete boards. VisitFixture stands in for the
// export loop: it loads one complete board at a time into a shared ModBrinvale and then calls
// back, so AddBoard must take what it needs before the next board replaces it. Finish hands over
// the whole file. A round trip through the PBN reader closes the set.
const QString kLibrary = "export/library/";

// Reads boards 1..4 of the fixture library as the export does and hands each to `add`
// (complete boards) or `incomplete`.
void VisitFixture(ModBrinvale& m, const std::function<void(int)>& add,
                  const std::function<void(int)>& incomplete) {
    for (int b = 1; b <= 4; ++b) {
        // Declared inside the loop so that nothing read from one board carries over to the next.
        BoardData board;
        CardCount count;
        const BoardRead read =
            ReadBoardFileBasic(BoardFilePath(FixturePath(kLibrary), b), m.RankName, board, count);
        // An unreadable file and an incomplete deal take the same path. BoardToState is skipped
        // for both, so the incomplete callback gets only the number and must not expect that board
        // in m.
        if (read == BoardRead::Read && count.complete) {
            BoardToState(board, m);
            add(b);
        } else {
            incomplete(b);
        }
    }
}

QByteArray PbnOfFixture(bool bids, bool shark) {
    ModBrinvale m;
    PbnWriter writer({bids, shark, PbnDescription(1, 20, "Fixture")});
    // The PBN writer is told about incomplete boards too, whereas the LIN run passes over them.
    VisitFixture(m, [&](int b) { writer.AddBoard(b, m); }, [&](int) { writer.AddIncomplete(); });
    return writer.Finish();
}

}  // namespace

TEST(PbnWriter, LibraryGivesTheExpectedFile) {
    struct Case {
        bool bids, shark;
        const char* expected;
    };
    // Each switch is on in one case and off in the other.
    for (const Case& c : {Case{true, false, "expected.pbn"},
                          Case{false, true, "expected-shark-nobids.pbn"}}) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(PbnOfFixture(c.bids, c.shark), ReadBytes(FixturePath(kLibrary + c.expected)));
    }
}

TEST(PbnWriter, IncompleteFirstBoardStartsTheFileWithAnEmptyLine) {
    PbnWriter writer({});
    writer.AddIncomplete();
    EXPECT_EQ(writer.Finish(), QByteArray("\r\n\r\n"));
}

TEST(PbnWriter, CallLinesHoldFourCallsEach) {
    ModBrinvale m;
    const QStringList calls = {"1C", "Pass", "1H", "Dbl", "rdbl", "2NT", "Pass", "Pass"};
    struct Case {
        int nBids;
        QStringList lines;
    };
    // Every call is followed by a space, the last on a line included. With 4 calls one line is
    // full and no empty second line follows; the fifth starts a new one. Dbl becomes X and rdbl,
    // in lower case here, becomes XX.
    for (const Case& c : {Case{1, {"1C "}}, Case{4, {"1C Pass 1H X "}},
                          Case{5, {"1C Pass 1H X ", "XX "}},
                          Case{8, {"1C Pass 1H X ", "XX 2NT Pass Pass "}}}) {
        m.nBids = c.nBids;
        // Bids counts from 1 and calls from 0, so Bids[1] takes "1C".
        for (int k = 1; k <= c.nBids; ++k) m.Bids[k] = calls[k - 1];
        const QStringList lines = PbnBoardLines(1, m, {true, false, "d"});
        const auto at = lines.indexOf("[Auction \"N\"]");
        ASSERT_GE(at, 0) << c.nBids;
        // mid runs to the end of the list, so this also proves that nothing follows the call
        // lines.
        EXPECT_EQ(lines.mid(at + 1), c.lines) << c.nBids;
    }
}

TEST(ExportWriters, DealerAndVulnerabilityFollowTheBoardNumber) {
    ModBrinvale m;
    struct Case {
        int board;
        const char* dealer;
        const char* vul;
        const char* linDealer;
        const char* linVul;
    };
    // The dealer repeats every 4 boards and the vulnerability every 16: board 5 has North again as
    // on board 1 but NS vulnerable, and board 17 matches board 1 in both. LIN numbers the dealers
    // from South as 1, so North is 3.
    for (const Case& c : {Case{1, "N", "None", "3", "0"}, Case{2, "E", "NS", "4", "N"},
                          Case{3, "S", "EW", "1", "E"}, Case{4, "W", "All", "2", "B"},
                          Case{5, "N", "NS", "3", "N"}, Case{16, "W", "EW", "2", "E"},
                          Case{17, "N", "None", "3", "0"}}) {
        const QStringList pbn = PbnBoardLines(c.board, m, {false, false, "d"});
        EXPECT_EQ(pbn[2], QString("[Dealer \"%1\"]").arg(c.dealer)) << c.board;
        EXPECT_EQ(pbn[3], QString("[Vulnerable \"%1\"]").arg(c.vul)) << c.board;
        const QString lin = LinBoardLine(c.board, m);
        EXPECT_TRUE(lin.startsWith(QString("qx|o%1|md|%2S").arg(c.board).arg(c.linDealer))) << lin.toStdString();
        EXPECT_TRUE(lin.endsWith(QString("|sv|%1|pg||").arg(c.linVul))) << lin.toStdString();
    }
}

TEST(LinWriter, LibraryGivesTheExpectedFile) {
    ModBrinvale m;
    LinWriter writer;
    VisitFixture(m, [&](int b) { writer.AddBoard(b, m); }, [](int) {});
    EXPECT_EQ(writer.Finish(), ReadBytes(FixturePath(kLibrary + "expected.lin")));
}

TEST(LinWriter, NoCompleteBoardGivesAnEmptyFile) { EXPECT_TRUE(LinWriter().Finish().isEmpty()); }

TEST(ExportWriters, TextOutsideAsciiIsWrittenInWindows1252) {
    ModBrinvale m;
    PbnWriter writer({false, false, PbnDescription(1, 20, QString::fromUtf8("Café"))});
    writer.AddBoard(1, m);
    // One byte E9 stands for the accented letter; UTF-8 would have written two, C3 A9.
    EXPECT_TRUE(writer.Finish().startsWith("[Description \"Brinvale 1.20 - Caf\xE9\"]\r\n"));
}

TEST(LongRun, MissingBoardsMessage) {
    auto range = [](int from, int to) {
        QList<int> l;
        for (int b = from; b <= to; ++b) l << b;
        return l;
    };
    EXPECT_EQ(MissingBoardsMessage({7}),
              "1 hands are missing in the specified range:\r\nHands 7");
    EXPECT_EQ(MissingBoardsMessage(range(1, 19)),
              "19 hands are missing in the specified range:\r\nHands 1, 2, 3, 4, 5, 6, 7, 8, 9, "
              "10, 11, 12, 13, 14, 15, 16, 17, 18, 19");
    // Nineteen numbers are still listed; from twenty on only the count remains, without the colon
    // and the second line.
    EXPECT_EQ(MissingBoardsMessage(range(1, 20)), "20 hands are missing in the specified range");
    EXPECT_EQ(MissingBoardsMessage(range(1, 25)), "25 hands are missing in the specified range");
}

TEST(LongRun, IncompleteBoardsMessage) {
    EXPECT_EQ(IncompleteBoardsMessage({12}), "1 hand is incomplete:-\r\n12 ");
    EXPECT_EQ(IncompleteBoardsMessage({3, 9}), "2 hands are incomplete:-\r\n3 9 ");
    // Ten boards already lose their list here, sooner than in the missing boards message. The
    // numbers in this list are each followed by a space instead of being parted by commas.
    EXPECT_EQ(IncompleteBoardsMessage({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "10 hands are incomplete");
}

TEST(LongRun, MissingBoardsOfARange) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // The content is no valid board: only the presence of the file matters to the search.
    for (int b : {5, 6, 8, 9, 10}) WriteBytes(BoardFilePath(folder, b), "x");
    // The folder bears the file name of board 7, so a check for the bare name would wrongly find
    // that board.
    QDir(folder).mkdir("007.txt");  // a folder is no board file
    EXPECT_EQ(MissingBoards(folder, 5, 10), QList<int>{7});
    EXPECT_TRUE(MissingBoards(folder, 8, 10).isEmpty());
}

// What the PBN reader takes back from an exported file is what the board files held (the doubles
// come back as the reader's own call names).
TEST(PbnWriter, ExportedFileReadsBackIntoTheSameBoards) {
    const QString text = DecodeForeignText(PbnOfFixture(true, false));
    const PbnFile file = ReadPbnText(text);
    ASSERT_FALSE(file.unreadable) << file.unreadableLine.toStdString();
    QList<int> numbers;
    for (const PbnGame& g : file.games)
        if (g.hasBoardTag) numbers << g.boardNo;
    // Board 3 is the incomplete one and leaves no board tag in the file.
    ASSERT_EQ(numbers, (QList<int>{1, 2, 4}));
    ModBrinvale m;
    for (const PbnGame& g : file.games) {
        if (!g.hasBoardTag) continue;
        SCOPED_TRACE(g.boardNo);
        BoardData original;
        ASSERT_EQ(ReadBoardFile(BoardFilePath(FixturePath(kLibrary), g.boardNo), original),
                  BoardRead::Read);
        EXPECT_EQ(g.board.Hands, original.Hands);
        EXPECT_EQ(g.board.MakeableValid, original.MakeableValid);
        // The table is compared only where the board file holds a valid one.
        if (original.MakeableValid == 1) {
            EXPECT_EQ(g.board.Makeable, original.Makeable);
        }
        ASSERT_EQ(g.board.nBids, original.nBids);
        // Only the first two letters in upper case are compared, which evens out spellings such as
        // Pass and PASS yet still tells 1S from 1H and a double from a redouble.
        for (int k = 1; k <= original.nBids; ++k)
            EXPECT_EQ(g.board.Bids[k].left(2).toUpper(), original.Bids[k].left(2).toUpper()) << k;
    }
}
