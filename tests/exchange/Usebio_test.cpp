// The USEBIO XML reader: fixture files (tests/fixtures/usebio/<case>/input.xml) against the
// event they hold (expected.txt), the documents it refuses, and the first look at a file.
#include "exchange/UsebioReader.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

QByteArray Dtd() { return ReadBytes(FixturePath("../../resources/usebio/usebio.dtd")); }

// Flattens an event into the wording of expected.txt, so a change here means changing the expected
// files too. LinLines and Travellers are read side by side by index: Travellers must be at least
// as long as LinLines.
QString EventText(const UsebioEvent& e) {
    QStringList out;
    out << "scoring " + e.BoardScoringMethod + " " + e.BoardScoringAbb +
               (e.IsMatchPoints ? " matchpoints" : "") +
               (e.IsTeams ? " teams " + e.TeamScoringMethod + " " + e.TeamScoringAbb
                          : QString(" teams no"));
    out << "names " + e.Names.join('|');
    out << "boards " + QString::number(e.FirstImported) + "-" + QString::number(e.LastImported);
    for (qsizetype i = 0; i < e.LinLines.size(); ++i) {
        const TravellerRecord& r = e.Travellers[i];
        out << "line " + e.LinLines[i];
        out << QString("  board %1 tricks %2 score %3 lead %4 ns %5 ew %6 imps %7")
                   .arg(r.BoardNo)
                   .arg(r.Tricks, r.Score, r.Lead)
                   .arg(QString::number(r.NSPoints), QString::number(r.EWPoints),
                        QString::number(r.IMPs));
    }
    return out.join('\n') + '\n';
}

TEST(UsebioImport, FixtureFilesGiveTheirEvent) {
    const QStringList cases =
        QDir(FixturePath("usebio")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Without this check a missing or empty fixture folder would pass, since the loop would have
    // nothing to run.
    ASSERT_FALSE(cases.isEmpty());
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const UsebioRead read =
            ReadUsebio(ReadBytes(FixturePath("usebio/" + name + "/input.xml")), Dtd());
        ASSERT_EQ(read.stop, UsebioStop::None);
        EXPECT_TRUE(read.warning.isEmpty()) << read.warning.toStdString();
        EXPECT_EQ(EventText(read.event).toStdString(),
                  QString::fromUtf8(ReadBytes(FixturePath("usebio/" + name + "/expected.txt")))
                      .toStdString());
    }
}

// Supplies the club the reader asks for, so a case built with it stops because of its doctype or
// event and not for a missing club.
QByteArray Doc(const QByteArray& doctype, const QByteArray& event) {
    return "<?xml version=\"1.0\"?>\n" + doctype + "\n<USEBIO><CLUB><CLUB_NAME>C</CLUB_NAME></CLUB>" +
           event + "</USEBIO>\n";
}

TEST(UsebioImport, DocumentsThatStopTheImport) {
    // Each entity repeats the one before it several times: the three uses of d in the event would
    // grow from this short text to well over ten thousand characters.
    const QByteArray laughs =
        "<!DOCTYPE USEBIO [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>";
    const QByteArray outside = "<!DOCTYPE USEBIO [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>";
    const struct {
        const char* name;
        QByteArray xml;
        UsebioStop stop;
    } cases[] = {
        {"not well formed", "<USEBIO><CLUB>", UsebioStop::LoadFailed},
        {"entity expansion", Doc(laughs, "<EVENT><LIN_DATA>&d;&d;&d;</LIN_DATA></EVENT>"),
         UsebioStop::LoadFailed},
        {"outside entity", Doc(outside, "<EVENT><LIN_DATA>&x;</LIN_DATA></EVENT>"),
         UsebioStop::LoadFailed},
        {"no club", "<USEBIO><EVENT><X/></EVENT></USEBIO>", UsebioStop::UnexpectedFormat},
        {"empty event", Doc("", "<EVENT></EVENT>"), UsebioStop::UnexpectedFormat},
        {"two sections", Doc("", "<EVENT><SECTION_COUNT>2</SECTION_COUNT></EVENT>"),
         UsebioStop::ManySections},
        {"two sessions", Doc("", "<EVENT><SESSION_COUNT> 2 </SESSION_COUNT></EVENT>"),
         UsebioStop::ManySessions},
        {"one section", Doc("", "<EVENT><SECTION_COUNT>1</SECTION_COUNT></EVENT>"),
         UsebioStop::None},
    };
    // Blanks around a count do not matter: " 2 " stops the import as a plain 2 does. A count of 1
    // passes, even in an event that holds nothing else.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadUsebio(c.xml, Dtd()).stop, c.stop);
    }
}

TEST(UsebioImport, OnlyAUsebioDtdIsReadAndFromOurCopy) {
    // Our copy gives EVENT_TYPE no default, so what the file says is what is read. A DTD of
    // another name is not read at all: the document still loads, with a warning.
    const QByteArray event = "<EVENT EVENT_TYPE=\"TEAMS\"><X/></EVENT>";
    // The name at the end of the system identifier decides: the version suffix and the capitals in
    // .DTD are accepted, and the declarations come from the Dtd() argument, not from the address.
    const UsebioRead usebio = ReadUsebio(
        Doc("<!DOCTYPE USEBIO SYSTEM \"http://example.org/x/USEBIO_v1_1.DTD\">", event), Dtd());
    EXPECT_EQ(usebio.stop, UsebioStop::None);
    EXPECT_TRUE(usebio.warning.isEmpty());
    EXPECT_TRUE(usebio.event.IsTeams);
    const UsebioRead other =
        ReadUsebio(Doc("<!DOCTYPE USEBIO SYSTEM \"file:///etc/other.dtd\">", event), Dtd());
    EXPECT_EQ(other.stop, UsebioStop::None);
    EXPECT_TRUE(other.warning.contains("/etc/other.dtd"));
}

TEST(UsebioImport, BadNumbersAreReportedAndReadAsZero) {
    QStringList bad;
    // The callback gets the element name and its raw text during the read. The comma makes 4,5 no
    // number, while the empty EW_MATCH_POINTS is not reported.
    const UsebioRead read = ReadUsebio(
        Doc("", "<EVENT><SESSION><BOARD><BOARD_NUMBER>x1</BOARD_NUMBER><TRAVELLER_LINE>"
                "<NS_MATCH_POINTS>4,5</NS_MATCH_POINTS><EW_MATCH_POINTS></EW_MATCH_POINTS>"
                "</TRAVELLER_LINE></BOARD></SESSION></EVENT>"),
        Dtd(), [&](const QString& element, const QString& text) { bad << element + "=" + text; });
    EXPECT_EQ(bad, (QStringList{"BOARD_NUMBER=x1", "NS_MATCH_POINTS=4,5"}));
    // A bad number does not drop its line: the traveller stays, with board 0.
    ASSERT_EQ(read.event.Travellers.size(), 1);
    EXPECT_EQ(read.event.Travellers[0].BoardNo, 0);
}

// For pairs the event's method scores the boards and both team fields stay empty, so the joined
// team text is a lone blank. For teams that method moves to the team fields and PairwiseScoring
// takes its place: IMPS with CROSS_IMPS gives XIMP for the board and IMP for the team. AGGREGATE
// and VPS serve as their own abbreviations.
TEST(UsebioImport, Abbreviations) {
    const struct {
        bool teams;
        const char* method;
        const char* pairwise;
        const char* board;       // method and abbreviation after
        const char* team;
    } cases[] = {
        {false, "MATCH_POINTS", "", "MATCH_POINTS MP", " "},
        {false, "IMPS", "", "IMPS IMP", " "},
        {false, "AGGREGATE", "", "AGGREGATE AGGREGATE", " "},
        {true, "IMPS", "CROSS_IMPS", "CROSS_IMPS XIMP", "IMPS IMP"},
        {true, "IMPS", "BUTLER_IMPS", "BUTLER_IMPS BIMP", "IMPS IMP"},
        {true, "VPS", "AGGREGATE", "AGGREGATE AGGREGATE", "VPS VPS"},
    };
    for (const auto& c : cases) {
        UsebioEvent e;
        e.IsTeams = c.teams;
        e.BoardScoringMethod = c.method;
        e.PairwiseScoring = c.pairwise;
        GetAbbreviations(e);
        EXPECT_EQ((e.BoardScoringMethod + " " + e.BoardScoringAbb).toStdString(), c.board);
        EXPECT_EQ((e.TeamScoringMethod + " " + e.TeamScoringAbb).toStdString(), c.team);
    }
}

TEST(UsebioImport, FirstLookAtTheFile) {
    // The lower-case doctype and lin_data are both recognised. The lone byte e9 is not valid
    // UTF-8, so the copy has to keep raw bytes: decoding them as UTF-8 would change it.
    const QByteArray federation =
        "<?xml version=\"1.0\"?>\r\n<!doctype USEBIO SYSTEM \"http://www.EBU.co.uk/usebio.dtd\">"
        "<USEBIO><x>\xe9</x><lin_data>x</lin_data></USEBIO>";
    const UsebioCheck rewritten = CheckXmlText(federation);
    EXPECT_TRUE(rewritten.hasLin);
    ASSERT_TRUE(rewritten.rewrite);
    EXPECT_EQ(rewritten.copy.toStdString(),
              "<?xml version=\"1.0\"?>\r\n<!DOCTYPE USEBIO SYSTEM "
              "\"https://localhost/dtd/usebio_v1_2_ext.dtd\"><USEBIO><x>\xe9</x>"
              "<lin_data>x</lin_data></USEBIO>\r\n");

    // This doctype needs no rewrite. hasLin comes from the second tag, since a self-closing
    // LIN_DATA alone does not count, as the last check shows.
    const UsebioCheck other = CheckXmlText(
        "<!DOCTYPE USEBIO SYSTEM \"http://www.usebio.org/usebio.dtd\"><LIN_DATA/><LIN_DATA>");
    EXPECT_TRUE(other.hasLin);
    EXPECT_FALSE(other.rewrite);
    EXPECT_FALSE(CheckXmlText("<USEBIO><LIN_DATA/></USEBIO>").hasLin);
}

// Blanks at both ends are dropped. The robot's name counts in capitals too and with more text
// after it, but one letter short it is an ordinary name.
TEST(UsebioImport, PlayerNames) {
    EXPECT_EQ(UsebioPlayerName("  Advanced BBO x "), "Robot");
    EXPECT_EQ(UsebioPlayerName("ADVANCED BBO"), "Robot");
    EXPECT_EQ(UsebioPlayerName("Advanced BB"), "Advanced BB");
    EXPECT_EQ(UsebioPlayerName(" Mary Lee "), "Mary Lee");
}

}  // namespace

namespace {

TEST(DamagedFiles, EveryCutOfAUsebioFileLoadsOrFails) {
    const QByteArray xml = ReadBytes(FixturePath("usebio/pairs-latin1/input.xml"));
    // Cuts fall every 11 bytes from 0, the empty input. Those inside the closing tag or after it
    // are read too, but their result is not checked.
    for (qsizetype n = 0; n < xml.size(); n += 11) {
        const UsebioRead read = ReadUsebio(xml.left(n), Dtd());
        // Only the whole document (up to its closing tag) loads.
        if (n < xml.lastIndexOf("</USEBIO>")) {
            ASSERT_NE(read.stop, UsebioStop::None) << n;
        }
    }
}

}  // namespace
