/*
 * Checks the options on their way from the dialog's choices to the program's state, from there to
 * the settings store, and back at the next start. Typed size text is first turned into a number;
 * TakeOptions then copies an OptionChoices and the working fonts and colours into a ModBrinvale,
 * and SaveOptions writes that object as text keys. LoadWorkingCopies has to run before the working
 * copies are edited and taken. An in-memory store stands in for the real settings, so one test can
 * write with SaveOptions and read the same values again with GetSettings.
 */
#include "table/Options.h"

#include "shell/Errors.h"
#include "shell/Settings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// The stored text of one key, empty when it was not written.
QString Stored(const MemorySettings& s, const QString& section, const QString& key) {
    // A missing key and a key stored as empty text look alike here, so a test expecting non-empty
    // text fails in both cases.
    return s.Get(SettingsAppUpper, section, key).value_or(QString());
}

}  // namespace

// What the size box gives for what was typed: the leading number, within 6..40.
TEST(SuitSymbolSize, TypedTextGivesClampedLeadingNumber) {
    // Spaces are skipped even between digits, so "1 8" is 18, while a comma ends the number, so
    // "12,5" is 12. Exponents count: ".5e1" is 5 and is raised to 6, and "1e999" is too large for
    // any number type and ends at 40. An "e" without digits after it is ignored, as in "25e".
    const struct {
        const char* text;
        float size;
    } cases[] = {
        {"14", 14},     {"3", 6},     {"41", 40},    {"abc", 6},   {"", 6},
        {"12.5", 12.5}, {"20pt", 20}, {" 16 ", 16},  {"1 8", 18},  {"-12", 6},
        {".5e1", 6},    {"3e1", 30},  {"1e999", 40}, {"12,5", 12}, {"25e", 25},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SuitSymbolSize(c.text), c.size) << c.text;
}

TEST(TakeOptions, CopiesChoicesAndWorkingFontsBack) {
    ModBrinvale m;
    // Fills the edit fonts and colours first; the two lines below then change only entry 1, as a
    // user would in the dialog.
    LoadWorkingCopies(m);
    const FontSpec chosen{"DejaVu Serif", 10.5f, true, false, true, false};
    m.EditFonts[1] = chosen;
    m.EditColours[1] = 255;
    // The working copies reach nothing until the options are taken.
    EXPECT_EQ(m.Fonts[1].Name, "Arial");

    // The working fonts are not part of the choices: they stay in m, and TakeOptions picks them up
    // from there.
    OptionChoices c;
    c.CardsFaces = false;
    c.CardDesign = 0;
    c.SuitColour = false;
    c.SuitFontSize = 12.5f;
    c.Captions = {false, false, false, false, false, false};
    c.AutoLaunch = true;
    c.MakeableContract = false;
    c.PBNShark = true;
    c.EditMethod = 0;
    TakeOptions(m, c);

    EXPECT_FALSE(m.CardsFaces);
    EXPECT_EQ(m.CardDesign, 0);
    EXPECT_FALSE(m.SuitColour);
    EXPECT_FLOAT_EQ(m.SuitFontSize, 12.5f);
    EXPECT_FALSE(m.AnyCaption);  // recomputed from the six flags
    EXPECT_TRUE(m.AutoLaunch);
    EXPECT_FALSE(m.MakeableContract);
    EXPECT_TRUE(m.PBNShark);
    EXPECT_EQ(m.EditMethod, 0);
    EXPECT_EQ(m.Fonts[1], chosen);
    EXPECT_EQ(m.FontColours[1], 255u);

    // The same object is taken a second time, so AnyCaption has to go from false back to true
    // rather than keep its earlier result.
    c.Captions[5] = true;  // any one caption brings the frame border back
    TakeOptions(m, c);
    EXPECT_TRUE(m.AnyCaption);
}

// A design or method outside 0..1 never reaches the settings (the option buttons index by them).
TEST(TakeOptions, DesignAndMethodAlwaysZeroOrOne) {
    ModBrinvale m;
    LoadWorkingCopies(m);
    OptionChoices c;
    // The fallback is a fixed value, not the nearest one: -1 gives design 1 although 0 is closer,
    // and 7 gives method 0 although 1 is closer.
    for (int v : {-1, 2, 7}) {
        c.CardDesign = v;
        c.EditMethod = v;
        TakeOptions(m, c);
        EXPECT_EQ(m.CardDesign, 1) << v;
        EXPECT_EQ(m.EditMethod, 0) << v;
    }
}

TEST(SaveOptions, WritesEveryKeyInItsTextForm) {
    ModBrinvale m;
    m.CardDesign = 0;
    m.EditMethod = 1;
    m.SuitFontSize = 12.5f;
    m.CaptionLTC = false;
    m.PBNShark = true;
    m.Fonts[0] = {"Arial Narrow", 30, false, true, false, true};
    // Colours are held unsigned but stored as signed 32-bit decimals. This system colour is
    // 2147483656, so its text is 2147483656 - 4294967296 = -2147483640, while a plain colour such
    // as 255 looks the same either way.
    m.FontColours[0] = SystemWindowText;
    m.Fonts[1] = {"Arial", 10.5f, true, false, true, false};
    m.FontColours[1] = 255;
    MemorySettings store;
    // Stops the test on failure, since the checks below would only report missing keys.
    ASSERT_TRUE(SaveOptions(m, store));

    // Nineteen options and seven keys of each font, nothing else.
    EXPECT_EQ(store.values.size(), 19u + 14u);
    // Switches become "True" or "False", and numbers carry decimals only where they have them: 30
    // is stored as "30", 10.5 as "10.5".
    EXPECT_EQ(Stored(store, "Brinvale", "CardDesign"), "0");
    EXPECT_EQ(Stored(store, "Brinvale", "EditMethod"), "1");
    EXPECT_EQ(Stored(store, "Brinvale", "SuitFontSize"), "12.5");
    EXPECT_EQ(Stored(store, "Brinvale", "CaptionLTC"), "False");
    EXPECT_EQ(Stored(store, "Brinvale", "PBNShark"), "True");
    EXPECT_EQ(Stored(store, "KWFont0", "Size"), "30");
    EXPECT_EQ(Stored(store, "KWFont0", "Italic"), "True");
    EXPECT_EQ(Stored(store, "KWFont0", "Forecolour"), "-2147483640");
    EXPECT_EQ(Stored(store, "KWFont1", "Size"), "10.5");
    EXPECT_EQ(Stored(store, "KWFont1", "Strikethrough"), "True");
    EXPECT_EQ(Stored(store, "KWFont1", "Forecolour"), "255");
}

// What is stored is what the next start reads: every value comes back unchanged.
TEST(SaveOptions, NextStartReadsBackTheSameSettings) {
    ModBrinvale saved;
    saved.CardsFaces = false;
    saved.CardDesign = 0;
    saved.SuitColour = false;
    saved.SuitFontSize = 22.5f;
    saved.CaptionPlayer = saved.CaptionnCards = saved.CaptionHCP = false;
    saved.CaptionLTC = saved.CaptionDeclarer = saved.CaptionDummy = false;
    saved.AutoLaunch = true;
    saved.AutoUpdate = saved.AutoMakeable = saved.ShowStats = saved.ShowMakeable = false;
    saved.MakeableContract = saved.PBNBids = false;
    saved.PBNShark = true;
    saved.EditMethod = 0;
    // 11.25 needs both decimals in the stored text; rounding to one would change the font that is
    // read back.
    saved.Fonts = {FontSpec{"DejaVu Sans", 11.25f, true, true, true, true},
                   FontSpec{"DejaVu Serif", 17, false, false, false, false}};
    // One plain colour and one system colour, so the reader must also turn a negative number back
    // into the unsigned value.
    saved.FontColours = {RGB(0, 0, 255), SystemWindowText};
    MemorySettings store;
    ASSERT_TRUE(SaveOptions(saved, store));

    // A fresh object, so a saved value can reach it only through the store.
    ModBrinvale read;
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    ErrorReporter errors{prompter, desktop};
    GetSettings(read, store, errors);
    // GetSettings reports trouble through the prompter; nothing shown means that it read the store
    // without a message.
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(read.CardsFaces, saved.CardsFaces);
    EXPECT_EQ(read.CardDesign, saved.CardDesign);
    EXPECT_EQ(read.SuitColour, saved.SuitColour);
    EXPECT_FLOAT_EQ(read.SuitFontSize, saved.SuitFontSize);
    // Compared with false, not with saved.AnyCaption: the six flags were set directly and
    // TakeOptions never ran on saved. It also stands for the six flags, as one caption read as
    // true would make it true.
    EXPECT_FALSE(read.AnyCaption);
    EXPECT_EQ(read.AutoLaunch, saved.AutoLaunch);
    EXPECT_EQ(read.AutoUpdate, saved.AutoUpdate);
    EXPECT_EQ(read.AutoMakeable, saved.AutoMakeable);
    EXPECT_EQ(read.ShowStats, saved.ShowStats);
    EXPECT_EQ(read.ShowMakeable, saved.ShowMakeable);
    EXPECT_EQ(read.MakeableContract, saved.MakeableContract);
    EXPECT_EQ(read.PBNBids, saved.PBNBids);
    EXPECT_EQ(read.PBNShark, saved.PBNShark);
    EXPECT_EQ(read.EditMethod, saved.EditMethod);
    EXPECT_EQ(read.Fonts, saved.Fonts);
    EXPECT_EQ(read.FontColours, saved.FontColours);
}

TEST(SaveOptions, FailedWriteGivesFalse) {
    ModBrinvale m;
    MemorySettings store;
    // The store refuses writes from here on, and SaveOptions has to pass that on in its result.
    store.failWrites = true;
    EXPECT_FALSE(SaveOptions(m, store));
}
