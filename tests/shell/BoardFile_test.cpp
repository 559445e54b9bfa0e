/*
 * Checks the text format of a board file and what is built on it: turning a BoardData into bytes
 * and back, recognising cards in the hand lines, and reading and writing the file on disk. The
 * expected results come from two fixtures, worked-example and with-table, whose contents
 * WorkedExample() and WithTable() spell out as BoardData. Damaged and unusual inputs are made by
 * cutting or replacing lines of those fixtures with Edited(), so the line positions in the tests
 * depend on the fixtures' layout. The disk tests work in temporary folders and tell the outcomes
 * apart by enum values.
 */
#include "shell/BoardFile.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// The deal of the worked-example fixture: North holds spades A K 10 2, East is void in hearts.
BoardData WorkedExample() {
    // The outer index is the player in the order North, East, South, West and the inner one the
    // suit, spades first. A blank stands before each card, and a void is an empty string, as in
    // East's hearts.
    BoardData b;
    b.Hands = {{{" A K 10 2", " A K Q", " A K Q", " A K Q"},
                {" Q J 9 8 7", "", " J 10 9 8", " J 10 9 8"},
                {" 6 5 4", " J 10 9 8 7 6", " 7 6", " 7 6"},
                {" 3", " 5 4 3 2", " 5 4 3 2", " 5 4 3 2"}}};
    // Calls are stored from index 1, so nBids is also the index of the last call: 1NT is in
    // Bids[1] and the three passes fill Bids[2] to Bids[4].
    b.nBids = 4;
    b.Bids[1] = "1NT";
    b.Bids[2] = b.Bids[3] = b.Bids[4] = "Pass";
    return b;
}

BoardData WithTable() {
    BoardData b = WorkedExample();
    b.nBids = 2;
    // Cleared first, or the passes in Bids[3] and Bids[4] would stay behind a count of 2.
    b.Bids = {};
    b.Bids[1] = "7NT";
    b.Bids[2] = "Dbl";
    b.MakeableValid = 1;
    // Four rows of five entries. The values 0 and 13 are the two ends of the range the parser
    // accepts, so both limits go through the round trip.
    b.Makeable = {{{13, 13, 13, 13, 13}, {13, 13, 13, 13, 13}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}};
    return b;
}

QByteArray Fixture(const char* name) {
    return ReadBytes(FixturePath(QString("boardfile/%1/001.txt").arg(name)));
}

// The fixture's lines with `n` lines from `from` (0-based) replaced by `with`.
QByteArray Edited(const QByteArray& bytes, int from, int n, const QList<QByteArray>& with) {
    // The fixture ends with a line end, so split() gives one empty piece too many, and each
    // remaining piece still carries its CR. Both are taken off here and put back by the join. With
    // an empty `with` the lines are simply cut out; with more lines than `n` the file grows.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();  // after the final line end
    for (auto& l : lines) l.chop(1);  // the CR
    lines.remove(from, n);
    for (int i = 0; i < with.size(); ++i) lines.insert(from + i, with[i]);
    return lines.join("\r\n") + "\r\n";
}

// The rank names come from the program's own state object, so the tests use the same names as the
// program. It is static because a reference to its member is returned.
const std::array<QString, 13>& Ranks() {
    static const ModBrinvale m;
    return m.RankName;
}

}  // namespace

// Writer and reader are each held against the fixture's bytes, not only against each other, so an
// error they share would still show.
TEST(BoardFile, WorkedExampleIsByteExact) {
    const QByteArray bytes = Fixture("worked-example");
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith(" A K 10 2\r\n"));
    EXPECT_EQ(BoardFileBytes(WorkedExample()), bytes);
    const auto read = ParseBoardFile(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, WorkedExample());

    const QByteArray table = Fixture("with-table");
    EXPECT_EQ(BoardFileBytes(WithTable()), table);
    EXPECT_EQ(ParseBoardFile(table), WithTable());
}

// The CR LF fixture is turned into the other forms by replacement. The last form loses its final
// two bytes, which leaves the last table entry without a line end; that entry must still count.
TEST(BoardFile, AnyLineEndReads) {
    const QByteArray crlf = Fixture("with-table");
    QByteArray lf = crlf, cr = crlf, noFinal = crlf;
    lf.replace("\r\n", "\n");
    cr.replace("\r\n", "\r");
    noFinal.chop(2);
    for (const QByteArray& bytes : {crlf, lf, cr, noFinal}) {
        EXPECT_EQ(ParseBoardFile(bytes), WithTable()) << bytes.left(40).toStdString();
    }
}

TEST(BoardFile, DamagedFilesAreUnreadable) {
    const QByteArray ex = Fixture("worked-example");
    const QByteArray tab = Fixture("with-table");
    struct Case { const char* what; QByteArray bytes; };
    const Case cases[] = {
        {"empty", ""},
        {"ends inside the hands", Edited(ex, 10, 12, {})},
        {"ends before the count", Edited(ex, 16, 6, {})},
        {"count not a number", Edited(ex, 16, 1, {" four "})},
        {"count with a fraction", Edited(ex, 16, 1, {" 4.0 "})},
        {"count with two numbers", Edited(ex, 16, 1, {" 4 4 "})},
        {"count above 100", Edited(ex, 16, 1, {" 101 "})},
        {"negative count", Edited(ex, 16, 1, {" -1 "})},
        {"ends inside the calls", Edited(ex, 19, 3, {})},
        {"flag not a number", Edited(ex, 21, 1, {" yes "})},
        {"19 table entries", Edited(tab, 38, 1, {})},
        {"entry above 13", Edited(tab, 25, 1, {" 14 "})},
        {"negative entry", Edited(tab, 25, 1, {" -1 "})},
        {"entry not a number", Edited(tab, 25, 1, {" x "})},
    };
    for (const Case& c : cases) EXPECT_FALSE(ParseBoardFile(c.bytes)) << c.what;
}

// These files differ from what the writer produces but must still be read. An empty line counts as
// 0 where a number is due, a missing flag means no table, and a flag other than 1 means the same
// even if table lines follow it.
TEST(BoardFile, LenientReads) {
    const QByteArray ex = Fixture("worked-example");
    const QByteArray tab = Fixture("with-table");
    BoardData noCalls = WorkedExample();
    noCalls.nBids = 0;
    noCalls.Bids = {};
    BoardData zeroEntry = WithTable();
    zeroEntry.Makeable[0][0] = 0;
    BoardData plain = WithTable();
    plain.MakeableValid = 0;
    plain.Makeable = {};
    struct Case { const char* what; QByteArray bytes; BoardData expected; };
    const Case cases[] = {
        {"no flag line", Edited(ex, 21, 1, {}), WorkedExample()},
        {"empty count is 0", Edited(ex, 16, 6, {"", " 0 "}), noCalls},
        {"blanks and tabs around numbers", Edited(ex, 16, 1, {"\t 4  "}), WorkedExample()},
        {"flag other than 1", Edited(tab, 19, 21, {" 2 "}), plain},
        {"flag 2 before a table", Edited(tab, 19, 1, {" 2 "}), plain},
        {"empty flag", Edited(tab, 19, 21, {""}), plain},
        {"empty entry is 0", Edited(tab, 20, 1, {""}), zeroEntry},
        {"lines after the table", tab + "junk\r\n", WithTable()},
    };
    for (const Case& c : cases) {
        const auto got = ParseBoardFile(c.bytes);
        // The result must hold a board before it is dereferenced in the next check.
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(*got, c.expected) << c.what;
    }
    // Without the table, what follows the calls is not looked at.
    const auto hands = ParseBoardFile(Edited(tab, 20, 1, {" x "}), false);
    // The bad entry " x " would make a full read fail. With false as the second argument the hands
    // and calls are still delivered and the flag is left at 0.
    ASSERT_TRUE(hands);
    EXPECT_EQ(hands->MakeableValid, 0);
    EXPECT_EQ(hands->Bids[1], "7NT");
}

TEST(BoardFile, CardRecognition) {
    // Lists the recognised ranks by the first character of their names, in rank order and not in
    // the order of the line. The ten therefore appears as 1: " K A 9 10" gives AK19.
    auto ranks = [](const char* line) {
        QString names;
        const auto r = RanksInLine(line, Ranks());
        for (int k = 0; k < 13; ++k)
            if (r[k]) names += Ranks()[k][0];
        return names;
    };
    EXPECT_EQ(ranks(" K A 9 10"), ranks(" A K 10 9"));
    EXPECT_EQ(ranks(" A K 10 9"), "AK19");
    EXPECT_EQ(ranks("AKT9"), "AK9");  // the ten written as T is not recognised
    EXPECT_EQ(ranks(" a k q j t"), "");
    // A repeated card counts once, and characters that name no rank are passed over without an
    // error.
    EXPECT_EQ(ranks("QQ x*"), "Q");
    EXPECT_EQ(ranks(""), "");

    // CardFrames turns the hands round: for each card number it gives the player who holds it.
    // Rank 0 is the ace, 2 the queen and 12 the two. A card nobody holds, such as the ace of
    // hearts here, belongs to CentreFrame.
    BoardData b;
    b.Hands[North][Spades] = " Q 2";
    b.Hands[West][Spades] = " Q";
    b.Hands[East][Clubs] = " A";
    const auto frames = CardFrames(b, Ranks());
    EXPECT_EQ(frames[CardNumber(Spades, 2)], West);  // the later line wins
    EXPECT_EQ(frames[CardNumber(Spades, 12)], North);
    EXPECT_EQ(frames[CardNumber(Clubs, 0)], East);
    EXPECT_EQ(frames[CardNumber(Hearts, 0)], CentreFrame);
}

// A deal is complete only if both conditions hold: thirteen cards in each hand and no card held
// twice. The two altered deals below break one condition each.
TEST(BoardFile, CountsDistinctCards) {
    const auto full = WorkedExample().Hands;
    const auto c = CountCards(full, Ranks());
    EXPECT_TRUE(c.complete);
    EXPECT_EQ(c.nCards, (std::array<int, 4>{13, 13, 13, 13}));

    // 12, 13, 13, 14 cards.
    auto uneven = full;
    // North gives the spade two to West, so the 52 cards are still all present once. Only the hand
    // sizes, 12 and 14, make this deal incomplete.
    uneven[North][Spades] = " A K 10";
    uneven[West][Spades] = " 3 2";
    const auto u = CountCards(uneven, Ranks());
    EXPECT_FALSE(u.complete);
    EXPECT_EQ(u.nCards, (std::array<int, 4>{12, 13, 13, 14}));

    // Thirteen in every hand, but the spade two twice and the three nowhere: damaged.
    auto twice = full;
    // West's single spade changes from the three to the two, which North also holds. The sizes
    // stay right, so only the comparison of cards between hands can find this.
    twice[West][Spades] = " 2";
    const auto t = CountCards(twice, Ranks());
    EXPECT_EQ(t.nCards, (std::array<int, 4>{13, 13, 13, 13}));
    EXPECT_FALSE(t.complete);
}

// BoardSaveProblem returns an empty text when the board may be saved. Board numbers run from 1 to
// 999 and the number of calls from 0 to 100. A line break inside a hand or a call is refused
// because the format gives each of them one line, and an extra line would shift whatever follows.
TEST(BoardFile, SaveProblems) {
    BoardData ok = WorkedExample();
    BoardData hundred = ok;
    hundred.nBids = 100;
    for (int i = 1; i <= 100; ++i) hundred.Bids[i] = "Pass";
    BoardData tooMany = ok;
    // Only the count is raised; the calls themselves are not touched, so the refusal must come
    // from nBids.
    tooMany.nBids = 101;
    BoardData negative = ok;
    negative.nBids = -1;
    BoardData brokenHand = ok;
    brokenHand.Hands[South][Clubs] = " 7\r\n 6";
    BoardData brokenCall = ok;
    brokenCall.Bids[2] = "Pass\n";
    struct Case { const char* what; BoardData board; int boardNo; bool refused; };
    const Case cases[] = {
        {"board 1", ok, 1, false},          {"board 999", ok, 999, false},
        {"100 calls", hundred, 5, false},   {"board 0", ok, 0, true},
        {"board 1000", ok, 1000, true},     {"101 calls", tooMany, 5, true},
        {"-1 calls", negative, 5, true},    {"line break in a hand", brokenHand, 5, true},
        {"line break in a call", brokenCall, 5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!BoardSaveProblem(c.board, c.boardNo).isEmpty(), c.refused) << c.what;
    // A hundred calls still read back.
    EXPECT_EQ(ParseBoardFile(BoardFileBytes(hundred)), hundred);
}

// The file name is the board number padded with zeros to three digits, and the folder is expected
// to end in a slash already. The messages are compared in full, including their CR LF breaks.
TEST(BoardFile, NamesAndMessages) {
    EXPECT_EQ(BoardFilePath("/lib/Club/", 7), "/lib/Club/007.txt");
    EXPECT_EQ(BoardFilePath("/lib/Club/", 123), "/lib/Club/123.txt");
    EXPECT_EQ(CantReadMessage("/l/001.txt"), "Can't read the file /l/001.txt");
    EXPECT_EQ(OverwriteQuestion(7), "Overwrite existing board 7?");
    EXPECT_STREQ(OverwriteTitle, "Hand already in library");
    EXPECT_EQ(ReadOnlyMessage("/l/001.txt"),
              "The file \r\n/l/001.txt\r\nis read only so the hand cannot be saved");
    EXPECT_EQ(CannotWriteMessage("/l/001.txt"), "Cannot write to the file /l/001.txt");
}

TEST(BoardFile, PresenceAndReadOnly) {
    QTemporaryDir dir;
    const QString file = dir.filePath("001.txt");
    const QString hidden = dir.filePath(".hidden");
    WriteBytes(file, "x");
    WriteBytes(hidden, "x");
    ASSERT_TRUE(QDir().mkdir(dir.filePath("002.txt")));
    EXPECT_TRUE(FileExists(file));
    // A name starting with a dot is still a file that exists.
    EXPECT_TRUE(FileExists(hidden));
    EXPECT_FALSE(FileExists(dir.filePath("002.txt")));  // a folder is no file
    EXPECT_FALSE(FileExists(dir.filePath("003.txt")));
    EXPECT_FALSE(FileExists(""));

    EXPECT_FALSE(IsReadOnlyFile(file));
    // Owner write bit off: read only, even for root, who could still write it.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::WriteGroup | QFileDevice::WriteOther));
    EXPECT_TRUE(IsReadOnlyFile(file));
    EXPECT_TRUE(FileExists(file));
}

// Three outcomes are told apart: Written, AccessDenied and Failed. In the cases where an existing
// file could not be replaced, its old content must still be there afterwards.
TEST(BoardFile, WritesWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString file = dir.filePath("001.txt");
    const QByteArray bytes = Fixture("worked-example");
    EXPECT_EQ(WriteBoardFile(file, bytes), BoardWrite::Written);
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_EQ(WriteBoardFile(file, "new"), BoardWrite::Written);
    EXPECT_EQ(ReadBytes(file), "new");

    // A read-only file is never replaced, though root could replace it.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    EXPECT_EQ(WriteBoardFile(file, bytes), BoardWrite::AccessDenied);
    EXPECT_EQ(ReadBytes(file), "new");

    // A folder of that name.
    ASSERT_TRUE(QDir().mkdir(dir.filePath("002.txt")));
    EXPECT_EQ(WriteBoardFile(dir.filePath("002.txt"), bytes), BoardWrite::AccessDenied);

    // The library folder has gone.
    int error = 0;
    // The missing folder is reported and not created. The optional last argument receives an error
    // number; the calls above do without it.
    EXPECT_EQ(WriteBoardFile(dir.filePath("gone/003.txt"), bytes, &error), BoardWrite::Failed);
    EXPECT_EQ(error, 76);
    EXPECT_FALSE(QFile::exists(dir.filePath("gone")));

    // A folder the user may not write to (root may write anywhere, so only for other users).
    if (::geteuid() != 0) {
        const QString locked = dir.filePath("locked");
        QDir().mkdir(locked);
        WriteBytes(locked + "/004.txt", "old");
        // Only the folder loses its write permission, so the refusal below comes from the folder
        // and not from the file inside it.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(WriteBoardFile(locked + "/004.txt", bytes), BoardWrite::AccessDenied);
        EXPECT_EQ(ReadBytes(locked + "/004.txt"), "old");
        // Write permission is given back so that QTemporaryDir can remove the folder and its
        // contents at the end.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
}

// b is reused for the three reads on purpose: after the failed one it must still hold the board
// from the read before.
TEST(BoardFile, ReadsFromDisk) {
    QTemporaryDir dir;
    BoardData b;
    EXPECT_EQ(ReadBoardFile(dir.filePath("001.txt"), b), BoardRead::Missing);
    WriteBytes(dir.filePath("001.txt"), Fixture("with-table"));
    EXPECT_EQ(ReadBoardFile(dir.filePath("001.txt"), b), BoardRead::Read);
    EXPECT_EQ(b, WithTable());
    WriteBytes(dir.filePath("002.txt"), " A\r\n");
    EXPECT_EQ(ReadBoardFile(dir.filePath("002.txt"), b), BoardRead::Unreadable);
    EXPECT_EQ(b, WithTable());  // untouched by the failed read
}

// The basic read counts the cards before it decides about the table, and hands the count back in
// c. A stored table is taken over only when that count says the deal is complete.
TEST(BoardFile, BasicReadTakesTheTableOnlyWithACompleteDeal) {
    QTemporaryDir dir;
    const QString path = dir.filePath("001.txt");
    const QByteArray tab = Fixture("with-table");
    BoardData b;
    CardCount c;

    WriteBytes(path, tab);
    ASSERT_EQ(ReadBoardFileBasic(path, Ranks(), b, c), BoardRead::Read);
    EXPECT_EQ(b, WithTable());
    EXPECT_TRUE(c.complete);

    // 12, 13, 13, 14 cards with a stored table: read, but the table is ignored.
    WriteBytes(path, Edited(Edited(tab, 0, 1, {" A K 10"}), 12, 1, {" 3 2"}));
    // The edits take the spade two from North and give it to West. Each replaces one line by one,
    // so position 12, West's spades, is still right after the first edit.
    ASSERT_EQ(ReadBoardFileBasic(path, Ranks(), b, c), BoardRead::Read);
    EXPECT_FALSE(c.complete);
    EXPECT_EQ(c.nCards, (std::array<int, 4>{12, 13, 13, 14}));
    EXPECT_EQ(b.MakeableValid, 0);

    // A damaged table after an incomplete deal is never looked at; after a complete one it is.
    WriteBytes(path, Edited(Edited(tab, 0, 1, {" A K"}), 25, 1, {" x "}));
    EXPECT_EQ(ReadBoardFileBasic(path, Ranks(), b, c), BoardRead::Read);
    WriteBytes(path, Edited(tab, 25, 1, {" x "}));
    EXPECT_EQ(ReadBoardFileBasic(path, Ranks(), b, c), BoardRead::Unreadable);
    EXPECT_EQ(ReadBoardFileBasic(dir.filePath("002.txt"), Ranks(), b, c), BoardRead::Missing);
}

// When a computed table is added to a stored board, only the flag and the table may come from the
// program's state. Hands and calls must come from the board as it was read, or saving the table
// would overwrite the file's auction with one imported later.
TEST(BoardFile, RewriteKeepsTheFilesOwnAuction) {
    const BoardData file = WorkedExample();
    ModBrinvale m;
    // Fills the state from the file, so that the calls and the table changed below are the only
    // differences between the two.
    BoardToState(file, m);
    // A player's imported auction replaced the calls; then the table was computed.
    m.nBids = 2;
    m.Bids[1] = "4S";
    m.Bids[2] = "Pass";
    m.MakeableValid = 1;
    m.Makeable = WithTable().Makeable;
    // The state now has two calls and the file four, so a count of 4 in the result shows which
    // side was used.
    const BoardData written = BoardWithNewTable(file, m);
    EXPECT_EQ(written.nBids, 4);
    EXPECT_EQ(written.Bids, file.Bids);
    EXPECT_EQ(written.Hands, file.Hands);
    EXPECT_EQ(written.MakeableValid, 1);
    EXPECT_EQ(written.Makeable, WithTable().Makeable);
}
