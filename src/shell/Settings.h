#pragma once
// The program's settings: which application, section and key hold each value, the text forms in
// which values are written, the conversions with which they are read back, and GetSettings, which
// loads every stored value into the program-wide state once at start.

#include "model/ModBrinvale.h"
#include "shell/SettingsStore.h"

#include <QString>

#include <source_location>

namespace brinvale {

class ErrorReporter;

// The second spelling of the application name; the store finds both as one.
constexpr const char* SettingsAppUpper = "KOP Bridge Scorer";
constexpr const char* SectionOptions = "Brinvale";
constexpr const char* SectionLibrary = "macro";
constexpr const char* KeyLibraryRoot = "filelocation";
constexpr const char* KeyLibraryName = "library";
constexpr const char* DefaultLibraryName = "Default";
// What the options dialog can set: font sizes (the range of its font chooser) and colours (any
// RGB value, or a system colour: the top bit and an index up to this).
constexpr float MinFontSize = 1;
constexpr float MaxFontSize = 512;
constexpr Colour MaxSystemColourIndex = 30;
// "KWFont0" or "KWFont1".
QString FontSection(int index);

// --- Conversions of stored text; each raises the run-time error the platform raises (13 type
// mismatch, 6 overflow) with the line of `where`, the statement that read the value.
// Boolean: "True"/"False" in any case, or a number (0 false, any other true).
bool TextToBoolean(const QString& text, std::source_location where = std::source_location::current());
// 16-bit integer: a number taken to the nearest whole number (a half to the even one).
int TextToInteger(const QString& text, std::source_location where = std::source_location::current());
// Single: a decimal number in the user's regional format (the C form is accepted too).
float TextToSingle(const QString& text, std::source_location where = std::source_location::current());
// A colour: the decimal text of a signed 32-bit value ("-2147483640" is the window-text colour).
Colour TextToColour(const QString& text, std::source_location where = std::source_location::current());

// --- Text forms written to the store.
QString BooleanText(bool value);           // "True" / "False"
QString IntegerText(int value);            // "0", "1"
QString SingleText(float value);           // regional format, "14" or "14.5"
QString FontSizeText(float points);        // regional format, at most four decimals
QString ColourText(Colour colour);         // signed 32-bit decimal, "255", "-2147483640"

// The stored text of a key without blanks around it, or `defaultText` when it is not stored.
QString ReadSetting(const SettingsStore& store, const QString& app, const QString& section,
                    const QString& key, const QString& defaultText);

// Reads every setting into `m` (library location, both fonts, the options) and then runs
// SetShowCaptions. A stored library name that is not a valid folder name gives "Default". A value
// that does not convert, or a number outside what the options dialog can set, is reported under
// "ModBrinvale" with its key; after Yes its variable keeps the value it had and the remaining
// settings are still read. The suit-symbol size is brought into 6..40 instead.
void GetSettings(ModBrinvale& m, const SettingsStore& store, ErrorReporter& errors);

// AnyCaption = any of the six caption flags.
void SetShowCaptions(ModBrinvale& m);

// --- Stores used by the windows; each returns false when the value could not be written.
// Section "macro" under "Kop Bridge Scorer": the library root ("filelocation") and name ("library").
bool StoreLibraryRoot(SettingsStore& store, const QString& root);
bool StoreLibraryName(SettingsStore& store, const QString& name);
// One key of section "Brinvale" under `app` (the options dialog writes "KOP Bridge Scorer", the
// start procedure "Kop Bridge Scorer").
bool StoreOption(SettingsStore& store, const QString& key, const QString& text,
                 const QString& app = SettingsAppUpper);
// Font `index` (0 or 1) with its colour, into "KWFont0"/"KWFont1": "Name", "Size", "Bold",
// "Italic", "Strikethrough", "Underline", "Forecolour", in that order.
bool StoreFont(SettingsStore& store, int index, const FontSpec& font, Colour colour);

}  // namespace brinvale
