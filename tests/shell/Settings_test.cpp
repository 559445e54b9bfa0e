/*
 * Checks the settings layer in both directions: text converted to values, values written out as
 * text, and GetSettings filling a ModBrinvale from an ini store. Most fixture tests put values
 * into the store, run GetSettings, then compare the variables and the reports the prompter has
 * shown. Answers to expected reports are queued before the GetSettings call that raises them,
 * because the read goes on or stops according to the answer. The conversion tests use no store and
 * turn a raised BrinvaleError into a number that a table row can hold.
 */
#include "shell/Settings.h"

#include "TempConfig.h"
#include "shell/Errors.h"
#include "shell/IniSettingsStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// googletest builds a new fixture for each TEST_F, so stored keys, queued answers and the
// variables in m do not carry over from one test to the next. Tests that loop over cases make
// their own local copies for the same reason.
struct SettingsFixture : ::testing::Test {
    // Declared before store, so it is constructed first and destroyed last. The store is given no
    // path, yet what it writes is read back through config.settingsFile(), so the two have to go
    // together in this order.
    TempConfig config;
    IniSettingsStore store;
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    // Members are initialised in declaration order, so this has to stay below the prompter and
    // desktop it is built from.
    ErrorReporter errors{prompter, desktop};
    ModBrinvale m;

    // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails: the
    // failure is recorded, but the calling test carries on with its next line.
    void Put(const char* app, const char* section, const char* key, const QString& value) {
        ASSERT_TRUE(store.Set(app, section, key, value));
    }
};

// The number a conversion raised, 0 when it did not raise.
template <typename F>
int RaisedNumber(F f) {
    // Only BrinvaleError becomes a number. Any other exception type passes through, and googletest
    // then fails the test.
    try {
        f();
    } catch (const BrinvaleError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(SettingsConversions, Boolean) {
    struct Case { const char* text; bool value; int error; };
    // Words match in any case and with blanks around them, but only whole: "Tru" raises 13, the
    // type mismatch. Numbers count as true when they are not zero, so "2.5" and "-1" are both
    // true. The value in a row with an error is filler and is not compared.
    const Case cases[] = {
        {"True", true, 0}, {"true", true, 0},   {"FALSE", false, 0}, {"False", false, 0},
        {"0", false, 0},   {"-1", true, 0},     {"2.5", true, 0},    {" True ", true, 0},
        {"yes", false, 13}, {"", false, 13},    {"Tru", false, 13},
    };
    for (const Case& c : cases) {
        bool got = false;
        EXPECT_EQ(RaisedNumber([&] { got = TextToBoolean(c.text); }), c.error) << c.text;
        if (!c.error) { EXPECT_EQ(got, c.value) << c.text; }
    }
}

TEST(SettingsConversions, IntegerSingleAndColour) {
    struct Case { const char* text; double integer; int intError; double single; int singleError; };
    // Each text goes through both conversions because their limits differ. "32767.5" is a valid
    // single, but as an integer it would round to the even 32768, one past the 16-bit maximum of
    // 32767, and raises 6, the overflow. "1e39" is past the largest float, about 3.4e38, so it
    // overflows in both.
    const Case cases[] = {
        {"1", 1, 0, 1, 0},
        {" 0 ", 0, 0, 0, 0},
        {"2.5", 2, 0, 2.5, 0},  // halves go to the even whole number
        {"3.5", 4, 0, 3.5, 0},
        {"-2.5", -2, 0, -2.5, 0},
        {"32767", 32767, 0, 32767, 0},
        {"32767.5", 0, 6, 32767.5, 0},
        {"-32768", -32768, 0, -32768, 0},
        {"-32769", 0, 6, -32769, 0},
        {"1e39", 0, 6, 0, 6},
        {"word", 0, 13, 0, 13},
        {"", 0, 13, 0, 13},
    };
    for (const Case& c : cases) {
        int i = 0;
        float f = 0;
        EXPECT_EQ(RaisedNumber([&] { i = TextToInteger(c.text); }), c.intError) << c.text;
        if (!c.intError) { EXPECT_EQ(i, c.integer) << c.text; }
        EXPECT_EQ(RaisedNumber([&] { f = TextToSingle(c.text); }), c.singleError) << c.text;
        if (!c.singleError) { EXPECT_FLOAT_EQ(f, float(c.single)) << c.text; }
    }

    struct ColourCase { const char* text; Colour value; int error; };
    // The decimal and the &H spelling name the same 32 bits: 4294967296 - 2147483640 = 2147483656,
    // which is &H80000008. Decimal text is held to the signed range, so "2147483648", one past the
    // maximum of 2147483647, overflows although its bits would fit an unsigned Colour.
    const ColourCase colours[] = {
        {"-2147483640", SystemWindowText, 0}, {"&H80000008", SystemWindowText, 0},
        {"255", 255u, 0},                     {"&HFF", 255u, 0},
        {"2147483648", 0, 6},                 {"red", 0, 13},
    };
    for (const ColourCase& c : colours) {
        Colour got = 0;
        EXPECT_EQ(RaisedNumber([&] { got = TextToColour(c.text); }), c.error) << c.text;
        if (!c.error) { EXPECT_EQ(got, c.value) << c.text; }
    }
}

TEST(SettingsConversions, TextForms) {
    // The expected texts are built with the system's own separator, so the test also holds where
    // 14.5 is written "14,5".
    const QString point = QLocale::system().decimalPoint();
    EXPECT_EQ(BooleanText(true), "True");
    EXPECT_EQ(BooleanText(false), "False");
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(SingleText(14), "14");
    EXPECT_EQ(SingleText(14.5f), "14" + point + "5");
    EXPECT_EQ(FontSizeText(24), "24");
    EXPECT_EQ(FontSizeText(10.5f), "10" + point + "5");
    // Font sizes are rounded to four decimals, 8.123456 to 8.1235, and whole sizes carry no
    // separator at all.
    EXPECT_EQ(FontSizeText(8.123456f), "8" + point + "1235");
    EXPECT_EQ(ColourText(SystemWindowText), "-2147483640");
    EXPECT_EQ(ColourText(255), "255");
    // What is written reads back as the same value.
    EXPECT_FLOAT_EQ(TextToSingle(SingleText(14.25f)), 14.25f);
    // 9.75 needs only two decimals, so it survives the rounding to four; 8.123456 would come back
    // as 8.1235.
    EXPECT_FLOAT_EQ(TextToSingle(FontSizeText(9.75f)), 9.75f);
    EXPECT_EQ(TextToColour(ColourText(SystemWindowText)), SystemWindowText);
}

TEST_F(SettingsFixture, EmptyStoreGivesEveryDefault) {
    ModBrinvale before;
    // Start from values unlike the defaults so that a default that is not applied shows.
    m.CardsFaces = false; m.CardDesign = 7; m.SuitFontSize = 3; m.AutoUpdate = false;
    m.EditMethod = 0; m.PBNShark = true; m.Fonts[0] = {"X", 1, true, true, true, true};
    m.FontColours = {1, 2}; m.LibraryName = "Old"; m.LibraryRoot = "/old/";
    GetSettings(m, store, errors);
    // A key that is absent takes its default silently; only a value that is present and bad leads
    // to a report.
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(m.LibraryRoot, "");
    EXPECT_EQ(m.LibraryName, "Default");
    EXPECT_EQ(m.Fonts[0], (FontSpec{"Arial Narrow", 24}));
    EXPECT_EQ(m.Fonts[1], (FontSpec{"Arial", 15}));
    EXPECT_EQ(m.FontColours[0], SystemWindowText);
    EXPECT_EQ(m.FontColours[1], SystemWindowText);
    EXPECT_TRUE(m.CardsFaces);
    EXPECT_EQ(m.CardDesign, 1);
    EXPECT_FLOAT_EQ(m.SuitFontSize, 14);
    EXPECT_TRUE(m.AutoUpdate);
    EXPECT_FALSE(m.AutoLaunch);
    EXPECT_FALSE(m.PBNShark);
    EXPECT_EQ(m.EditMethod, 1);
    EXPECT_TRUE(m.AnyCaption);
    for (bool v : {m.SuitColour, m.CaptionDeclarer, m.CaptionDummy, m.CaptionHCP, m.CaptionLTC,
                   m.CaptionnCards, m.CaptionPlayer, m.AutoMakeable, m.ShowStats, m.ShowMakeable,
                   m.MakeableContract, m.PBNBids})
        EXPECT_TRUE(v);
}

TEST_F(SettingsFixture, EveryKeyReadsUnderEitherSpelling) {
    // Write each value under the spelling its writer uses and some under the other one; both
    // spellings and any case must reach the same values.
    for (const char* app : {"Kop Bridge Scorer", "KOP Bridge Scorer"}) {
        SCOPED_TRACE(app);
        // A new configuration for each pass, so that values stored under the first spelling cannot
        // satisfy the checks made for the second.
        TempConfig fresh;
        IniSettingsStore s;
        ModBrinvale r;
        ASSERT_TRUE(s.Set(app, "MACRO", "FileLocation", "/data/bridge/"));
        ASSERT_TRUE(s.Set(app, "macro", "library", "Club"));
        // Every value here is unlike its default, for example EditMethod 0 against 1 and PBNShark
        // on against off, so a key that is not reached shows up as a wrong value below.
        const std::pair<const char*, const char*> options[] = {
            {"CardsFaces", "False"},     {"CardDesign", "0"},         {"SuitColour", "false"},
            {"SuitFontSize", "20"},      {"CaptionDeclarer", "0"},    {"CaptionDummy", "FALSE"},
            {"CaptionHCP", "False"},     {"CaptionLTC", "False"},     {"CaptionnCards", "False"},
            {"CaptionPlayer", "False"},  {"AutoLaunch", "True"},      {"AutoUpdate", "False"},
            {"AutoMakeable", "False"},   {"ShowStats", "False"},      {"ShowMakeable", "False"},
            {"MakeableContract", "False"}, {"PBNBids", "False"},      {"PBNShark", "-1"},
            {"EditMethod", "0"},
        };
        for (const auto& [k, v] : options) ASSERT_TRUE(s.Set(app, "brinvale", k, v));
        // StoreFont takes no application name, so both passes write the font in the same way.
        // Index 1 is the section KWFont1 and ends up in Fonts[1] and FontColours[1].
        ASSERT_TRUE(StoreFont(s, 1, {"DejaVu Sans", 11.5f, true, false, true, false}, 255));
        GetSettings(r, s, errors);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.shown.join("|").toStdString();
        EXPECT_EQ(r.LibraryRoot, "/data/bridge/");
        EXPECT_EQ(r.LibraryName, "Club");
        EXPECT_FALSE(r.CardsFaces);
        EXPECT_EQ(r.CardDesign, 0);
        EXPECT_FALSE(r.SuitColour);
        EXPECT_FLOAT_EQ(r.SuitFontSize, 20);
        EXPECT_TRUE(r.AutoLaunch);
        EXPECT_FALSE(r.AutoUpdate);
        EXPECT_FALSE(r.AutoMakeable);
        EXPECT_FALSE(r.ShowStats);
        EXPECT_FALSE(r.ShowMakeable);
        EXPECT_FALSE(r.MakeableContract);
        EXPECT_FALSE(r.PBNBids);
        EXPECT_TRUE(r.PBNShark);
        EXPECT_EQ(r.EditMethod, 0);
        EXPECT_FALSE(r.AnyCaption);
        // Nothing was stored for font 0, so it has its default even though font 1 was read from
        // the store.
        EXPECT_EQ(r.Fonts[0], (FontSpec{"Arial Narrow", 24}));
        EXPECT_EQ(r.Fonts[1], (FontSpec{"DejaVu Sans", 11.5f, true, false, true, false}));
        EXPECT_EQ(r.FontColours[1], 255u);
    }
}

TEST_F(SettingsFixture, StoreHelpersWriteTheirSectionsAndKeys) {
    ASSERT_TRUE(StoreLibraryRoot(store, "/r/"));
    ASSERT_TRUE(StoreLibraryName(store, "Club"));
    ASSERT_TRUE(StoreOption(store, "AutoLaunch", "True", SettingsApp));
    ASSERT_TRUE(StoreFont(store, 0, {"Arial Narrow", 24}, SystemWindowText));
    // The whole file is compared byte for byte, which fixes the CRLF line ends, the order of
    // sections and keys, and the spelling of each name. The application name does not appear in
    // the file.
    EXPECT_EQ(ReadBytes(config.settingsFile()),
              QByteArray("[macro]\r\nfilelocation=/r/\r\nlibrary=Club\r\n"
                         "[Brinvale]\r\nAutoLaunch=True\r\n"
                         "[KWFont0]\r\nName=Arial Narrow\r\nSize=24\r\nBold=False\r\n"
                         "Italic=False\r\nStrikethrough=False\r\nUnderline=False\r\n"
                         "Forecolour=-2147483640\r\n"));
}

TEST_F(SettingsFixture, ValueThatDoesNotConvertIsReportedAndTheRestStillLoads) {
    Put("KOP Bridge Scorer", "Brinvale", "CardsFaces", "yes");
    // 40000 is past the 16-bit maximum, so the conversion itself fails with 6. A number that
    // converts but is out of range, such as 7, gives 380 instead.
    Put("KOP Bridge Scorer", "Brinvale", "EditMethod", "40000");
    Put("KOP Bridge Scorer", "Brinvale", "PBNShark", "True");  // read after both bad ones
    Put("KOP Bridge Scorer", "KWFont1", "Size", "big");
    Put("KOP Bridge Scorer", "KWFont1", "Bold", "True");
    // Reports are expected in the order of reading, fonts before the options, not in the order
    // stored above. The texts stop after "Line " to leave the number open, and Yes lets the read
    // go on.
    prompter.Expect("ModBrinvale\r\nType mismatch (setting KWFont1/Size = big)\r\nError no. 13\r\nLine ",
                    Answer::Yes);
    prompter.Expect("ModBrinvale\r\nType mismatch (setting CardsFaces = yes)\r\nError no. 13\r\nLine ",
                    Answer::Yes);
    prompter.Expect("ModBrinvale\r\nOverflow (setting EditMethod = 40000)\r\nError no. 6\r\nLine ",
                    Answer::Yes);
    // These differ from the defaults (true, 1 and 15), so the checks below can tell a variable
    // that was left alone from one that was reset to its default.
    m.CardsFaces = false;
    m.EditMethod = 0;
    m.Fonts[1].Size = 9;
    GetSettings(m, store, errors);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.isEmpty()) << prompter.unexpected.join("|").toStdString();
    // The variables keep what they held; the keys read after them still load.
    EXPECT_FALSE(m.CardsFaces);
    EXPECT_EQ(m.EditMethod, 0);
    EXPECT_FLOAT_EQ(m.Fonts[1].Size, 9);
    EXPECT_TRUE(m.Fonts[1].Bold);
    EXPECT_TRUE(m.PBNShark);
    // Each report names the line that read its own key.
    ASSERT_EQ(prompter.shown.size(), 3);
    // Fields split at CRLF count from 0: the module name, the message, the error number, then
    // "Line n" as field 3.
    const auto lineOf = [](const QString& text) { return text.section("\r\n", 3, 3); };
    EXPECT_NE(lineOf(prompter.shown[1]), lineOf(prompter.shown[2]));
    EXPECT_NE(lineOf(prompter.shown[1]), "Line 0");
}

TEST_F(SettingsFixture, NoToAReportEndsTheRead) {
    Put("KOP Bridge Scorer", "Brinvale", "CardDesign", "x");
    prompter.Expect("Type mismatch", Answer::No);
    // Answering No leaves GetSettings through an exception, so the keys after the bad one are not
    // read.
    EXPECT_THROW(GetSettings(m, store, errors), EndNowCalled);
    EXPECT_EQ(prompter.shown.size(), 1);
}

TEST_F(SettingsFixture, AnyCaptionFollowsTheSixCaptionFlags) {
    const char* keys[] = {"CaptionPlayer", "CaptionnCards", "CaptionHCP",
                          "CaptionLTC",    "CaptionDeclarer", "CaptionDummy"};
    // The six flags are on by default, so all of them have to be stored as False before AnyCaption
    // can be false.
    for (const char* k : keys) Put("KOP Bridge Scorer", "Brinvale", k, "False");
    GetSettings(m, store, errors);
    EXPECT_FALSE(m.AnyCaption);
    for (const char* on : keys) {
        // Turns all six off again in each round; otherwise the flag set in the round before would
        // keep AnyCaption true by itself.
        for (const char* k : keys) Put("KOP Bridge Scorer", "Brinvale", k, "False");
        // Uses the other spelling of application and section on purpose: it has to replace the
        // False just stored, not add a second entry beside it.
        Put("Kop Bridge Scorer", "brinvale", on, "True");
        ModBrinvale r;
        GetSettings(r, store, errors);
        EXPECT_TRUE(r.AnyCaption) << on;
    }
}

TEST_F(SettingsFixture, LibraryNameThatIsNoFolderNameCountsAsMissing) {
    const char* bad[] = {"..", ".", "../etc", "a/b", "a\\b", ".hidden", "", "tab\there"};
    for (const char* name : bad) {
        Put("Kop Bridge Scorer", "macro", "library", name);
        ModBrinvale r;
        // Shows that a refused name is replaced by "Default", unlike a value that fails to
        // convert, which leaves the variable as it was.
        r.LibraryName = "Previous";
        GetSettings(r, store, errors);
        EXPECT_EQ(r.LibraryName, "Default") << name;
    }
    // Blanks and digits inside a name are accepted.
    Put("Kop Bridge Scorer", "macro", "library", "Club 2024");
    GetSettings(m, store, errors);
    EXPECT_EQ(m.LibraryName, "Club 2024");
}

// Hand-edited files put blanks around "="; the profile functions the settings came from drop them.
TEST_F(SettingsFixture, BlanksAroundValuesAreNoPartOfThem) {
    // The file is written here without the store's Set, so its folder has to be made first. The
    // store already exists by then, so GetSettings has to see content that arrived after the store
    // was constructed.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(IniSettingsStore::DefaultFilePath()).path()));
    WriteBytes(IniSettingsStore::DefaultFilePath(),
               "[macro]\r\nfilelocation = /home/a/libs/ \r\nlibrary = Club\r\n"
               "[Brinvale]\r\nCardsFaces =  False\r\nEditMethod = 0\r\nSuitFontSize = 20 \r\n"
               "[KWFont0]\r\nName = DejaVu Sans \r\nSize = 18\r\n");
    GetSettings(m, store, errors);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.shown.join("|").toStdString();
    EXPECT_EQ(m.LibraryRoot, "/home/a/libs/");
    EXPECT_EQ(m.LibraryName, "Club");
    EXPECT_FALSE(m.CardsFaces);
    EXPECT_EQ(m.EditMethod, 0);
    EXPECT_FLOAT_EQ(m.SuitFontSize, 20);
    // Only the blanks at the ends are dropped; the one inside the name stays.
    EXPECT_EQ(m.Fonts[0].Name, "DejaVu Sans");
    EXPECT_FLOAT_EQ(m.Fonts[0].Size, 18);
}

// Numbers the options dialog could never have set are refused, each reported once with its key,
// and the value stays at its default; the suit-symbol size is brought into 6..40 instead.
TEST_F(SettingsFixture, NumbersOutsideTheDialogsRangesAreRefused) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        int error;  // 0: taken (or clamped) without a report
    };
    // The rows sit on both sides of the limits: plain colours end at 16777215 (&HFFFFFF), and
    // system colour n is -2147483648 + n, so -2147483618 is 30 and is taken while 31 is refused.
    // "3e38" still fits a single, so it gets past the conversion and is refused by the range check
    // with 380, not with overflow.
    const Case cases[] = {
        {"Brinvale", "EditMethod", "7", 380},       {"Brinvale", "EditMethod", "-1", 380},
        {"Brinvale", "CardDesign", "2", 380},       {"KWFont0", "Size", "100000", 380},
        {"KWFont1", "Size", "3e38", 380},           {"KWFont0", "Size", "0.5", 380},
        {"KWFont0", "Forecolour", "16777216", 380}, {"KWFont1", "Forecolour", "-1", 380},
        {"KWFont0", "Forecolour", "-2147483617", 380},  // system colour 31
        {"KWFont0", "Size", "512", 0},              {"KWFont0", "Forecolour", "16777215", 0},
        {"KWFont0", "Forecolour", "-2147483618", 0},    // system colour 30
        {"Brinvale", "SuitFontSize", "1e30", 0},    {"Brinvale", "SuitFontSize", "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        TempConfig fresh;
        IniSettingsStore s;
        ASSERT_TRUE(s.Set("KOP Bridge Scorer", c.section, c.key, c.value));
        ScriptedPrompter p;
        ErrorReporter e{p, desktop};
        // A report names a font key with its section, as in KWFont0/Size, but an option by its key
        // alone, as in CardDesign. The arg call with several texts fills all places in one pass,
        // so a percent sign in a value would not be filled again.
        if (c.error) p.Expect(QString("Invalid property value (setting %1%2 = %3)")
                                  .arg(QString(c.section) == "Brinvale" ? QString() : QString(c.section) + "/",
                                       c.key, c.value),
                              Answer::Yes);
        ModBrinvale r;
        const ModBrinvale defaults;
        GetSettings(r, s, e);
        EXPECT_TRUE(p.AllAnswered());
        EXPECT_TRUE(p.unexpected.isEmpty()) << p.unexpected.join("|").toStdString();
        EXPECT_EQ(p.shown.size(), c.error ? 1 : 0);
        // After a refusal all of these variables are compared, not just the one the row names, so
        // a bad value that lands elsewhere is caught too. Rows that are taken are left out because
        // they may change a variable.
        if (c.error) {
            EXPECT_EQ(r.EditMethod, defaults.EditMethod);
            EXPECT_EQ(r.CardDesign, defaults.CardDesign);
            EXPECT_FLOAT_EQ(r.Fonts[0].Size, 24);
            EXPECT_FLOAT_EQ(r.Fonts[1].Size, 15);
            EXPECT_EQ(r.FontColours, defaults.FontColours);
        }
    }
    // The loop shows only that clamping makes no report; this part checks the results, 1e30 to 40
    // and 1 to 6. The same r is read twice, so the second read has to bring it down from 40.
    TempConfig fresh;
    IniSettingsStore s;
    ASSERT_TRUE(s.Set("KOP Bridge Scorer", "Brinvale", "SuitFontSize", "1e30"));
    ModBrinvale r;
    GetSettings(r, s, errors);
    EXPECT_FLOAT_EQ(r.SuitFontSize, 40);
    ASSERT_TRUE(s.Set("KOP Bridge Scorer", "Brinvale", "SuitFontSize", "1"));
    GetSettings(r, s, errors);
    EXPECT_FLOAT_EQ(r.SuitFontSize, 6);
}

// Bad values in several sections at once are each reported, in the order they are read.
TEST_F(SettingsFixture, EveryBadValueIsReportedOnceWhateverElseIsBad) {
    // Mixes both kinds of failure: 9999 and 7 convert but are out of range, while "abc" and
    // "maybe" do not convert. Neither kind may end the read or hide a later report.
    Put("KOP Bridge Scorer", "KWFont0", "Size", "9999");
    Put("KOP Bridge Scorer", "Brinvale", "CardDesign", "7");
    Put("KOP Bridge Scorer", "Brinvale", "SuitFontSize", "abc");
    Put("KOP Bridge Scorer", "Brinvale", "CaptionHCP", "maybe");
    prompter.Expect("(setting KWFont0/Size = 9999)", Answer::Yes);
    prompter.Expect("(setting CardDesign = 7)", Answer::Yes);
    prompter.Expect("(setting SuitFontSize = abc)", Answer::Yes);
    prompter.Expect("(setting CaptionHCP = maybe)", Answer::Yes);
    GetSettings(m, store, errors);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.isEmpty()) << prompter.unexpected.join("|").toStdString();
    EXPECT_EQ(prompter.shown.size(), 4) << prompter.shown.join("|").toStdString();
}
