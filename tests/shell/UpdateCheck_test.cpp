/*
 * Checks the road from the bytes of a version file to an offered version, and the texts shown
 * while a download runs. Bytes are decoded to text, the text is split into fields, and the first
 * three fields become the version numbers while the rest become notes or the checksum. The
 * download tests are tables of inputs and expected texts for sizes, rounding, header numbers,
 * remaining time and error codes.
 */
#include "shell/Errors.h"
#include "shell/UpdateCheck.h"

#include <gtest/gtest.h>

using namespace brinvale;

namespace {

struct FieldsCase {
    const char* name;
    const char* text;
    QStringList fields;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

class VersionFileFieldsTest : public testing::TestWithParam<FieldsCase> {};

TEST_P(VersionFileFieldsTest, SplitsAsWritten) {
    EXPECT_EQ(VersionFileFields(QString::fromUtf8(GetParam().text)), GetParam().fields);
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionFileFieldsTest,
    testing::Values(
        FieldsCase{"numbers_only", "1,20,1\r\n", {"1", "20", "1"}},
        FieldsCase{"one_a_line_lf", "2\n3\n4\n", {"2", "3", "4"}},
        FieldsCase{"one_a_line_cr", "2\r3\r4", {"2", "3", "4"}},
        FieldsCase{"blanks_trimmed", "  1 , 20\t,1  \r\n", {"1", "20", "1"}},
        FieldsCase{"quoted_comma_stays",
                   "1,20,1\r\n\"Faster, safer\"\r\n",
                   {"1", "20", "1", "Faster, safer"}},
        FieldsCase{"unquoted_comma_splits", "1,20,1\r\nFaster, safer\r\n",
                   {"1", "20", "1", "Faster", "safer"}},
        FieldsCase{"text_after_closing_quote_dropped", "\"a\" junk,b", {"a", "b"}},
        FieldsCase{"empty_lines_skipped", "1\r\n\r\n20\r\n\r\n1\r\n\r\n", {"1", "20", "1"}},
        FieldsCase{"comma_at_line_end", "1,20,1,\r\nx", {"1", "20", "1", "", "x"}},
        FieldsCase{"unclosed_quote_runs_to_end", "1,\"a,b", {"1", "a,b"}}),
    [](const testing::TestParamInfo<FieldsCase>& i) { return std::string(i.param.name); });

TEST(ParseVersionFile, NumbersNotesAndChecksum) {
    // 64 digits is the length of a SHA-256 in hex. It goes in as capitals below, so the comparison
    // with the small letters shows the change of case.
    const QString sum(64, 'a');
    const OfferedVersion v = ParseVersionFile(
        "1,21,3\r\nNew deal editor\r\n\"Faster, safer\"\r\nSHA256:" + sum.toUpper() + "\r\n");
    EXPECT_EQ(v.major, 1);
    EXPECT_EQ(v.minor, 21);
    EXPECT_EQ(v.revision, 3);
    EXPECT_EQ(v.Number(), 12103);
    // The checksum is no release note, and is kept in lower case.
    EXPECT_EQ(v.notes, "\r\nNew deal editor\r\nFaster, safer");
    EXPECT_EQ(v.sha256, sum);

    const OfferedVersion bare = ParseVersionFile("2,0,0");
    EXPECT_EQ(bare.notes, "");
    EXPECT_EQ(bare.sha256, "");
    // A checksum of the wrong length is an ordinary line of text.
    EXPECT_EQ(ParseVersionFile("2,0,0,SHA256:abc").notes, "\r\nSHA256:abc");
}

TEST(ParseVersionFile, NumbersThatDoNotReadRaise) {
    struct Case {
        const char* text;
        int number;
    };
    // "1,20" and the empty text fail for want of a number. 40000 does read as a number but is too
    // large, hence the other error.
    for (const Case& c : {Case{"1,x,0", Err::TypeMismatch}, Case{"1,20", Err::TypeMismatch},
                          Case{"", Err::TypeMismatch}, Case{"1,40000,0", Err::Overflow}}) {
        try {
            ParseVersionFile(c.text);
            // Without this a text that is wrongly accepted would pass unnoticed, since nothing
            // would reach the catch.
            ADD_FAILURE() << c.text;
        } catch (const BrinvaleError& e) {
            EXPECT_EQ(e.number(), c.number) << c.text;
        }
    }
}

TEST(ParseVersionFile, BytesAsUtf8OrLatin1) {
    EXPECT_EQ(DecodeVersionFile("1,2,3,Caf\xc3\xa9"), QString::fromUtf8("1,2,3,Café"));
    // A lone E9 at the end is not valid UTF-8, so the bytes are read as Latin-1, where E9 is é.
    EXPECT_EQ(DecodeVersionFile("1,2,3,Caf\xe9"), QString::fromUtf8("1,2,3,Café"));
    // The literal is split because a hex escape takes every hex digit that follows: the 1 would be
    // read as part of \xbf.
    EXPECT_EQ(DecodeVersionFile("\xef\xbb\xbf" "1,2,3"), "1,2,3");
}

TEST(DownloadText, FormatBytes) {
    struct Case {
        double n;
        const char* text;
    };
    // 1536 / 1024 = 1.5 rounds up to 2. One byte below a megabyte still shows as 1024 kb, as the
    // unit changes at exactly 1024 * 1024.
    for (const Case& c : {Case{0, "0 kb"}, Case{1536, "2 kb"}, Case{512 * 1024, "512 kb"},
                          Case{1024 * 1024 - 1, "1024 kb"}, Case{1024 * 1024, "1.0 mb"},
                          Case{2.3 * 1024 * 1024, "2.3 mb"}})
        EXPECT_EQ(FormatBytes(c.n), c.text) << c.n;
}

TEST(DownloadText, RoundToHalvesAwayFromZero) {
    struct Case {
        double x, step, result;
    };
    // 7 / 5 = 1.4 rounds to 1 step, giving 5; 7.5 / 5 = 1.5 rounds to 2 steps, giving 10. A step
    // of 0 returns the value unrounded.
    for (const Case& c : {Case{2.5, 1, 3}, Case{-2.5, 1, -3}, Case{2.4, 1, 2}, Case{7, 5, 5},
                          Case{7.5, 5, 10}, Case{3.3, 0, 3.3}, Case{0, 1, 0}})
        EXPECT_DOUBLE_EQ(RoundTo(c.x, c.step), c.result) << c.x << " " << c.step;
}

TEST(DownloadText, LeadingNumberOfAHeader) {
    EXPECT_EQ(LeadingNumber("5000"), 5000);
    EXPECT_EQ(LeadingNumber(" 12.5abc"), 12.5);
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(LeadingNumber("abc 12"), 0);
}

TEST(DownloadText, TimeRemaining) {
    // A quarter in 4 seconds: 12 more.
    EXPECT_EQ(TimeRemainingText(1024 * 1024, 4 * 1024 * 1024, 4),
              "1.0 mb of 4.0 mb - 12 secs remaining");
    EXPECT_EQ(TimeRemainingText(512 * 1024, 512 * 1024, 3), "512 kb of 512 kb - 0 secs remaining");
}

TEST(DownloadText, HexCode) {
    EXPECT_EQ(HexCode(404), "194");
    EXPECT_EQ(HexCode(Err::TimeOut), "8BB1");
    // Negative codes show as their 32-bit two's complement pattern, without a sign.
    EXPECT_EQ(HexCode(-1), "FFFFFFFF");
    EXPECT_EQ(HexCode(qint32(0x800C0005u)), "800C0005");
}

}  // namespace
