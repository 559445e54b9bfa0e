// The results file LIN.txt: reading the fixture, header rules, writing and reading back, the
// regional decimal separator and damaged files.
#include "exchange/ResultsFile.h"
#include "exchange/Traveller.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// Checks how LIN.txt is read into a ModBrinvale and written back from it. Header rules run on
// lines held in memory through ApplyResultsLines, while ReadResultsFile and WriteResultsFile work
// on real files in a fixture or temporary folder, given with a closing slash. Names and LIN lines
// count from 1 in the model, so slot 0 is an empty filler and the count is also the last index.
// The ResultsWrite tests start from one prepared teams model, change what they need, write it, and
// compare the bytes or a second model read from them.
QStringList Lines(const char* text) { return QString(text).split('\n'); }

TEST(ResultsFile, ReadsThePairsFixture) {
    ModBrinvale m;
    m.LibraryFolder = FixturePath("results/pairs") + "/";
    ASSERT_EQ(ReadResultsFile(m), ResultsRead::Loaded);
    EXPECT_EQ(m.BoardScoringMethod, "MATCH_POINTS");
    EXPECT_EQ(m.BoardScoringAbb, "MP");
    EXPECT_TRUE(m.IsMatchPoints);
    EXPECT_FALSE(m.IsTeams);
    EXPECT_EQ(m.nLinNames, 8);
    EXPECT_EQ(m.LinNames[1], "Ann Lee");
    EXPECT_EQ(m.LinNames[8], "Hal Judd");
    EXPECT_EQ(m.nLinLines, 3);
    EXPECT_TRUE(m.LinLines[3].startsWith("qx|o2|"));
}

TEST(ResultsFile, MissingAndEmptyFilesChangeNothing) {
    QTemporaryDir dir;
    ModBrinvale m;
    m.LibraryFolder = dir.path() + "/";
    // A marker value: neither a missing nor an empty file may reset what the model already holds.
    m.nLinLines = 5;
    EXPECT_EQ(ReadResultsFile(m), ResultsRead::Missing);
    WriteBytes(dir.path() + "/LIN.txt", "");
    EXPECT_EQ(ReadResultsFile(m), ResultsRead::Empty);
    EXPECT_EQ(m.nLinLines, 5);
}

TEST(ResultsFile, HeaderRules) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(const ModBrinvale&)> check;
    };
    // A header may be in any case and have blanks after it, but not before it. In
    // "[BoardScoringAbb]\n[Names]\nAnn" the middle line does double duty: it is taken as the value
    // and still opens the name list, so one name is read. A value header on the last line has no
    // value and leaves the field alone, whereas a list header there gives an empty list.
    const Case cases[] = {
        {"any case, blanks after", "[names]  \nAnn\n[LIN]\nx",
         [](const ModBrinvale& m) { EXPECT_EQ(m.nLinNames, 1); EXPECT_EQ(m.nLinLines, 1); }},
        {"a blank before is no header", "[Names]\nAnn\n [Names]\n[LIN]",
         [](const ModBrinvale& m) {
             // The blank in front is what lets a text that looks like a header be stored as a
             // name; only "[LIN]" at the start of its line closes the list.
             EXPECT_EQ(m.nLinNames, 2);
             EXPECT_EQ(m.LinNames[2], "[Names]");  // trimmed, as every name is
             EXPECT_EQ(m.nLinLines, 0);
         }},
        {"empty name kept", "[Names]\nAnn\n\nBob\n[LIN]",
         [](const ModBrinvale& m) { EXPECT_EQ(m.nLinNames, 3); EXPECT_EQ(m.LinNames[2], ""); }},
        {"old scoring header", "[boardscoring]\nIMPS",
         [](const ModBrinvale& m) {
             EXPECT_EQ(m.BoardScoringMethod, "IMPS");
             EXPECT_EQ(m.BoardScoringAbb, "IMP");
             EXPECT_FALSE(m.IsMatchPoints);
         }},
        {"match points exact case only", "[BoardScoringMethod]\nmatch_points",
         [](const ModBrinvale& m) { EXPECT_FALSE(m.IsMatchPoints); }},
        {"value line taken even when a header", "[BoardScoringAbb]\n[Names]\nAnn",
         [](const ModBrinvale& m) { EXPECT_EQ(m.BoardScoringAbb, "[Names]"); EXPECT_EQ(m.nLinNames, 1); }},
        {"later header wins", "[BoardScoringAbb]\nMP\n[BoardScoringAbb]\nXIMP",
         [](const ModBrinvale& m) { EXPECT_EQ(m.BoardScoringAbb, "XIMP"); }},
        {"value-less header on the last line", "[Names]\nAnn\n[BoardScoringAbb]",
         [](const ModBrinvale& m) { EXPECT_EQ(m.BoardScoringAbb, "kept"); EXPECT_EQ(m.nLinNames, 1); }},
        {"lists on the last line are empty", "[LIN]\nx\n[Names]",
         [](const ModBrinvale& m) { EXPECT_EQ(m.nLinNames, 0); EXPECT_EQ(m.nLinLines, 1); }},
        {"lines before any header and unknown sections skipped", "junk\n[Other]\nAnn\n[LIN]\nx",
         [](const ModBrinvale& m) { EXPECT_EQ(m.nLinNames, 0); EXPECT_EQ(m.nLinLines, 1); }},
        {"teams as a number", "[Teams]\n-1", [](const ModBrinvale& m) { EXPECT_TRUE(m.IsTeams); }},
        {"teams zero", "[Teams]\n0", [](const ModBrinvale& m) { EXPECT_FALSE(m.IsTeams); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModBrinvale m;
        // Both presets show what a text without the section does: the abbreviation stays "kept",
        // but the 9 names must go, as the count drops to 0 when there is no [Names].
        m.BoardScoringAbb = "kept";
        m.nLinNames = 9;
        const ResultsProblems p = ApplyResultsLines(Lines(c.text), m);
        EXPECT_FALSE(p.badTeamsValue);
        c.check(m);
    }
}

TEST(ResultsFile, PairsFileAfterTeamsKeepsTheTeamScoring) {
    ModBrinvale m;
    ApplyResultsLines(Lines("[Teams]\nTrue\n[TeamScoringMethod]\nIMPS\n[TeamScoringAbb]\nIMP"), m);
    EXPECT_TRUE(m.IsTeams);
    // The second text has no [Teams] line. That alone turns IsTeams off, while the method and
    // abbreviation of the earlier teams file stay.
    ApplyResultsLines(Lines("[BoardScoringMethod]\nMATCH_POINTS\n[Names]\nAnn"), m);
    EXPECT_FALSE(m.IsTeams);
    EXPECT_EQ(m.TeamScoringMethod, "IMPS");
    EXPECT_EQ(m.TeamScoringAbb, "IMP");
}

TEST(ResultsFile, ATeamsValueThatIsNoBooleanIsReported) {
    ModBrinvale m;
    const ResultsProblems p = ApplyResultsLines(Lines("[Teams]\nperhaps\n[Names]\nAnn"), m);
    // An unreadable value is flagged to the caller and counts as no teams; it does not stop the
    // reading.
    EXPECT_TRUE(p.badTeamsValue);
    EXPECT_FALSE(m.IsTeams);
    EXPECT_EQ(m.nLinNames, 1);  // the rest is still read
}

// The text is the shortest that gives the float back, so 0.1f is "0.1" without trailing digits.
// Negative zero loses its sign, and a value that is no number is written as "0".
TEST(ResultsFile, PointsText) {
    const struct {
        float v;
        QChar point;
        const char* text;
    } cases[] = {{7.5f, '.', "7.5"},  {-3, '.', "-3"},      {0, '.', "0"},       {-0.0f, '.', "0"},
                 {7.5f, ',', "7,5"},  {0.1f, '.', "0.1"},   {62.35f, ',', "62,35"}};
    for (const auto& c : cases) EXPECT_EQ(PointsText(c.v, c.point), QString(c.text)) << c.text;
    EXPECT_EQ(PointsText(std::numeric_limits<float>::quiet_NaN(), '.'), "0");
}

// The separator passed in is only a preference: "7,5" is read with a point as separator and "7.5"
// with a comma. Whatever is no plain number gives 0, including "nan", "inf" and a text with two
// points.
TEST(ResultsFile, ReadPointsTakesEitherSeparator) {
    const struct {
        const char* text;
        QChar point;
        float v;
    } cases[] = {{"7.5", '.', 7.5f}, {"7,5", ',', 7.5f}, {"7.5", ',', 7.5f}, {"7,5", '.', 7.5f},
                 {" -3 ", '.', -3},  {"", '.', 0},       {"abc", '.', 0},    {"1.2.3", '.', 0},
                 {"nan", '.', 0},    {"inf", '.', 0}};
    // Exact comparison is fine because 7.5, -3 and 0 have exact float values.
    for (const auto& c : cases) EXPECT_EQ(ReadPoints(c.text, c.point), c.v) << c.text;
}

TEST(ResultsFile, StoredLine) {
    TravellerRecord r;
    r.Tricks = "10";
    r.Score = "420";
    r.NSPoints = 7.5f;
    r.EWPoints = 4.5f;
    r.Contract = "4S";
    r.DeclarerName = "South";
    r.Lead = "HK";
    r.IMPs = -3;
    // The result tags go behind the closing bar of the line as it was. The points use the
    // separator passed in, here a comma. From kops on, each value is closed by two bars, so
    // searches for a tag have to cope with an empty field before it.
    EXPECT_EQ(StoredLinLine("qx|o1|mb|p|", r, ','),
              "qx|o1|mb|p|kopt|10|kops|420||kopns|7,5||kopew|4,5||kopc|4S||kopd|South||kopl|HK||kopi|-3|");
}

class ResultsWrite : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ModBrinvale m;
    // Builds a teams model with two names and two LIN lines. The accented name makes the encoding
    // visible in the bytes, and 1.25 makes the decimal separator visible.
    void SetUp() override {
        m.LibraryFolder = dir.path() + "/";
        m.BoardScoringMethod = "CROSS_IMPS";
        m.BoardScoringAbb = "XIMP";
        m.IsTeams = true;
        m.TeamScoringMethod = "VP";
        m.TeamScoringAbb = "VPs";
        m.LinNames = {"", "Ren\u00e9 Roux", "Bob"};
        m.nLinNames = 2;
        m.LinLines = {"", "qx|o1|ah|Board 1|", "qx|o2|ah|Board 2|"};
        m.nLinLines = 2;
        TravellerRecord r;
        r.Tricks = "9";
        r.NSPoints = 1.25f;
        m.Travellers = {TravellerRecord{}, r};  // the second line has no record
    }
};

TEST_F(ResultsWrite, WritesCrLfWindows1252AndReadsBack) {
    ASSERT_TRUE(WriteResultsFile(m));
    const QByteArray bytes = ReadBytes(dir.path() + "/LIN.txt");
    // Pins the order of the sections. The \xe9 is a single byte, which shows Windows-1252 without
    // a byte order mark.
    EXPECT_TRUE(bytes.startsWith("[BoardScoringMethod]\r\nCROSS_IMPS\r\n[BoardScoringAbb]\r\nXIMP\r\n"
                                 "[Teams]\r\nTrue\r\n[TeamScoringMethod]\r\nVP\r\n[TeamScoringAbb]\r\nVPs\r\n"
                                 "[Names]\r\nRen\xe9 Roux\r\nBob\r\n[LIN]\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    // The stored lines are kept in memory as written.
    EXPECT_TRUE(m.LinLines[1].startsWith("qx|o1|ah|Board 1|kopt|9|"));
    EXPECT_TRUE(m.LinLines[2].endsWith("|kopi|0|"));

    ModBrinvale back;
    back.LibraryFolder = m.LibraryFolder;
    ASSERT_EQ(ReadResultsFile(back), ResultsRead::Loaded);
    EXPECT_EQ(back.BoardScoringAbb, "XIMP");
    EXPECT_TRUE(back.IsTeams);
    EXPECT_FALSE(back.IsMatchPoints);
    EXPECT_EQ(back.TeamScoringAbb, "VPs");
    EXPECT_EQ(back.LinNames, m.LinNames);
    // Holds only because the writer also put the result tags into the lines in memory; otherwise
    // the lines read back would be longer than those in m.
    EXPECT_EQ(back.LinLines, m.LinLines);
}

TEST_F(ResultsWrite, PairsFileHasNoTeamsBlock) {
    // The team scoring texts are still set in the model, so the flag alone decides whether the
    // block is written.
    m.IsTeams = false;
    const QByteArray bytes = ResultsFileBytes(m, '.');
    EXPECT_FALSE(bytes.contains("[Teams]"));
    EXPECT_TRUE(bytes.contains("XIMP\r\n[Names]\r\n"));
}

TEST_F(ResultsWrite, ListsShorterThanTheirCountsAreNoCrash) {
    // The counts claim nine entries where the lists have two after the filler. The writer must
    // stop at the real end of the lists, and with no records at all both lines still get default
    // tags.
    m.nLinNames = 9;
    m.nLinLines = 9;
    m.Travellers.clear();
    const QByteArray bytes = ResultsFileBytes(m, '.');
    EXPECT_TRUE(bytes.contains("Bob\r\n[LIN]\r\n"));
    EXPECT_EQ(bytes.count("kopt|"), 2);
}

TEST_F(ResultsWrite, RegionalSeparatorWrittenAndRead) {
    // WriteResultsFile takes no separator and uses the default locale's. German has a comma, so
    // 1.25 becomes "1,25".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(WriteResultsFile(m));
    // The default locale belongs to the whole process, so it goes back to C before other tests
    // run.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(ReadBytes(dir.path() + "/LIN.txt").contains("|kopns|1,25|"));
}

TEST_F(ResultsWrite, AnUnwritableFolderFailsWithoutTouchingTheOldFile) {
    // The folder does not exist, so the file cannot be created; the caller learns the reason
    // through the error number.
    m.LibraryFolder = dir.path() + "/missing/";
    int error = 0;
    EXPECT_FALSE(WriteResultsFile(m, &error));
    EXPECT_EQ(error, 75);
}

TEST_F(ResultsWrite, AReadOnlyFileIsKept) {
    const QString path = dir.path() + "/LIN.txt";
    WriteBytes(path, "old");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    int error = 0;
    EXPECT_FALSE(WriteResultsFile(m, &error));
    EXPECT_EQ(error, 75);
    // A failed write must leave the earlier results whole, neither emptied nor half replaced.
    EXPECT_EQ(ReadBytes(path), "old");
}

// Whatever the imported texts hold, the file reads back as the values the writer left in memory:
// line breaks and controls are blanks, blanks around are gone, "[" at the start of a line makes
// no header, and the encoding keeps every letter. Each case is a name, a LIN text and a score.
TEST_F(ResultsWrite, WhatIsWrittenReadsBackAsTheSameValue) {
    struct Case {
        const char* what;
        QString name, lin, score;
        // What the model must hold after writing. linStart is only the beginning of the line,
        // because the result tags follow it.
        QString nameAfter, linStart, scoreAfter;
        bool bom;
    };
    const Case cases[] = {
        {"plain", "Ann Lee", "qx|o1|ah|Board 1|", "420", "Ann Lee", "qx|o1|ah|Board 1|kopt|", "420", false},
        {"line break in a name", "Ann\r\nLee", "pn|Ann\r\nLee,B,C,D|ah|Board 1|", "420",
         "Ann  Lee", "pn|Ann  Lee,B,C,D|ah|Board 1|", "420", false},
        {"pretty-printed LIN text", "Bob", "\n  qx|o1|\n  ah|Board 1|\n", "-50", "Bob",
         "qx|o1|   ah|Board 1|kopt|", "-50", false},
        {"names that read as headers", "[Names]", "[LIN]|ah|Board 1|", "[Teams]", "[Names]",
         "[LIN]|ah|Board 1|kopt|", "[Teams]", false},
        {"blanks and controls", "  Cy\t\x01 ", "ah|Board 1|\x7f", " 4\r20|x", "Cy",
         "ah|Board 1|kopt|", "4 20 x", false},
        {"outside Windows-1252", "\u0141ukasz", "ah|Board 1|", "1", "\u0141ukasz", "ah|Board 1|",
         "1", true},
        {"Windows-1252 that reads as UTF-8", "\u00c3\u00a9mile", "ah|Board 1|", "1",
         "\u00c3\u00a9mile", "ah|Board 1|", "1", true},
        {"Windows-1252 alone", "Zo\u00e9", "ah|Board 1|", "1", "Zo\u00e9", "ah|Board 1|", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.BoardScoringMethod = c.name;  // a value line holds the same as a name
        m.LinNames = {"", c.name, "Bob"};
        m.LinLines = {"", c.lin, "qx|o2|ah|Board 2|"};
        TravellerRecord r;
        r.Score = c.score;
        r.NSPoints = 7.5f;
        m.Travellers = {TravellerRecord{}, r};
        ASSERT_TRUE(WriteResultsFile(m));
        EXPECT_EQ(m.LinNames[1], c.nameAfter);
        EXPECT_EQ(m.BoardScoringMethod, c.nameAfter);
        EXPECT_TRUE(m.LinLines[1].startsWith(c.linStart)) << m.LinLines[1].toStdString();
        const QByteArray bytes = ReadBytes(dir.path() + "/LIN.txt");
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.bom);

        // A fresh model, so that nothing left over in m can hide a value that was not read.
        ModBrinvale back;
        back.LibraryFolder = m.LibraryFolder;
        ResultsProblems problems;
        ASSERT_EQ(ReadResultsFile(back, &problems), ResultsRead::Loaded);
        EXPECT_FALSE(problems.badTeamsValue);
        EXPECT_EQ(back.BoardScoringMethod, m.BoardScoringMethod);
        EXPECT_EQ(back.BoardScoringAbb, m.BoardScoringAbb);
        EXPECT_TRUE(back.IsTeams);
        EXPECT_EQ(back.TeamScoringMethod, m.TeamScoringMethod);
        EXPECT_EQ(back.LinNames, m.LinNames);
        EXPECT_EQ(back.LinLines, m.LinLines);
        // Uses the same regional separator as the writer, so the points come back as the number
        // that was stored.
        const TravellerRecord read = ReadTravellerRecord(back.LinLines[1], RegionalDecimalPoint());
        EXPECT_EQ(read.Score, c.scoreAfter);
        EXPECT_EQ(read.NSPoints, 7.5f);
    }
}

TEST(ResultsFile, AnyLineEndsAndUtf8Read) {
    QTemporaryDir dir;
    ModBrinvale m;
    m.LibraryFolder = dir.path() + "/";
    // Mixes all three kinds of line end in one file, with the accented letter as two UTF-8 bytes.
    WriteBytes(dir.path() + "/LIN.txt", "[Names]\rRen\xc3\xa9\nBob\r\n[LIN]\r");
    ASSERT_EQ(ReadResultsFile(m), ResultsRead::Loaded);
    EXPECT_EQ(m.LinNames, (QStringList{"", "Ren\u00e9", "Bob"}));
    // The same letter as the single byte \xe9 is not valid UTF-8 before a carriage return, so this
    // text is read as Windows-1252.
    WriteBytes(dir.path() + "/LIN.txt", "[Names]\r\nRen\xe9\r\n");
    ASSERT_EQ(ReadResultsFile(m), ResultsRead::Loaded);
    EXPECT_EQ(m.LinNames[1], "Ren\u00e9");
}

TEST(ResultsFile, DeleteResultsFile) {
    QTemporaryDir dir;
    WriteBytes(dir.path() + "/LIN.txt", "x");
    EXPECT_TRUE(DeleteResultsFile(dir.path() + "/"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/LIN.txt"));
    // The file is already gone by now: having nothing to delete counts as success.
    EXPECT_TRUE(DeleteResultsFile(dir.path()));
}

}  // namespace
