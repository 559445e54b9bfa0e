/*
 * Turns the choices of the options dialog into the program-wide ModBrinvale state and from there
 * into the settings store. LoadWorkingCopies fills the working fonts and colours, TakeOptions
 * copies them back together with the other choices, and SaveOptions writes what the state then
 * holds, so they have to run in that order. TypedNumber and SuitSymbolSize stand apart from this:
 * they keep no state and read the suit-symbol size from text.
 */
#include "table/Options.h"

#include "shell/Settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace brinvale {

namespace {

bool IsBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }

}  // namespace

double TypedNumber(const QString& text) {
    // Blanks count for nothing anywhere in the number ("1 6" is 16), as a typed size is read.
    QString t;
    for (QChar c : text)
        if (!IsBlank(c)) t += c;

    int i = 0;
    QString number;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) number += t[i++];
    // Counts the digits on both sides of the point together, so ".5" is 0.5 while a lone "-" or
    // "." leaves 0 and counts as no number.
    int digits = 0;
    while (i < t.size() && IsDigit(t[i])) number += t[i++], ++digits;
    if (i < t.size() && t[i] == '.') {
        number += t[i++];
        while (i < t.size() && IsDigit(t[i])) number += t[i++], ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it ("1e" is 1).
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        int j = i + 1;
        // Lower case whatever was typed, so the search for "e-" below also finds the exponent of
        // "1E-999".
        QString exponent = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
        const int start = j;
        while (j < t.size() && IsDigit(t[j])) exponent += t[j++];
        if (j > start) number += exponent;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);  // QString::toDouble reads the C form
    if (ok) return v;
    // The form is sound, so only the range failed: too large is infinite, too small nothing.
    if (number.contains("e-")) return 0;
    return number.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
}

// Compared as a double before narrowing: "1e999" arrives as infinity and gives 40, "" arrives as 0
// and gives 6.
float SuitSymbolSize(const QString& text) {
    const double v = TypedNumber(text);
    // Not a number or out of range: the nearer bound (an overflowing exponent gives the top).
    if (std::isnan(v) || v < MinSuitFontSize) return MinSuitFontSize;
    if (v > MaxSuitFontSize) return MaxSuitFontSize;
    return float(v);
}

FontSpec ResetCardFont() { return FontSpec{"Arial Narrow", 30}; }

FontSpec ResetFrameFont() { return FontSpec{"Arial", 16}; }

// Without this step TakeOptions would put stale working copies over the current fonts.
void LoadWorkingCopies(ModBrinvale& m) {
    m.EditFonts = m.Fonts;
    m.EditColours = m.FontColours;
}

void TakeOptions(ModBrinvale& m, const OptionChoices& c) {
    m.CardsFaces = c.CardsFaces;
    m.CardDesign = c.CardDesign == 0 ? 0 : 1;
    m.SuitColour = c.SuitColour;
    m.SuitFontSize = std::clamp(c.SuitFontSize, MinSuitFontSize, MaxSuitFontSize);
    m.CaptionPlayer = c.Captions[0];
    m.CaptionnCards = c.Captions[1];
    m.CaptionHCP = c.Captions[2];
    m.CaptionLTC = c.Captions[3];
    m.CaptionDeclarer = c.Captions[4];
    m.CaptionDummy = c.Captions[5];
    // Has to follow the six caption values above, since it works from m alone.
    SetShowCaptions(m);
    m.AutoLaunch = c.AutoLaunch;
    m.AutoUpdate = c.AutoUpdate;
    m.AutoMakeable = c.AutoMakeable;
    m.ShowStats = c.ShowStats;
    m.ShowMakeable = c.ShowMakeable;
    m.MakeableContract = c.MakeableContract;
    m.PBNBids = c.PBNBids;
    m.PBNShark = c.PBNShark;
    m.EditMethod = c.EditMethod == 1 ? 1 : 0;
    m.Fonts = m.EditFonts;
    m.FontColours = m.EditColours;
}

bool SaveOptions(const ModBrinvale& m, SettingsStore& store) {
    const std::pair<const char*, QString> options[] = {
        {"CardsFaces", BooleanText(m.CardsFaces)},
        {"CardDesign", IntegerText(m.CardDesign)},
        {"SuitColour", BooleanText(m.SuitColour)},
        {"SuitFontSize", SingleText(m.SuitFontSize)},
        {"CaptionDeclarer", BooleanText(m.CaptionDeclarer)},
        {"CaptionDummy", BooleanText(m.CaptionDummy)},
        {"CaptionHCP", BooleanText(m.CaptionHCP)},
        {"CaptionLTC", BooleanText(m.CaptionLTC)},
        {"CaptionnCards", BooleanText(m.CaptionnCards)},
        {"CaptionPlayer", BooleanText(m.CaptionPlayer)},
        {"AutoLaunch", BooleanText(m.AutoLaunch)},
        {"AutoUpdate", BooleanText(m.AutoUpdate)},
        {"AutoMakeable", BooleanText(m.AutoMakeable)},
        {"ShowStats", BooleanText(m.ShowStats)},
        {"ShowMakeable", BooleanText(m.ShowMakeable)},
        {"MakeableContract", BooleanText(m.MakeableContract)},
        {"PBNBids", BooleanText(m.PBNBids)},
        {"PBNShark", BooleanText(m.PBNShark)},
        {"EditMethod", IntegerText(m.EditMethod)},
    };
    bool ok = true;
    // The call stands left of &&, so an earlier failure cannot skip a later write; `ok` only
    // remembers it.
    for (const auto& [key, text] : options) ok = StoreOption(store, key, text) && ok;
    for (int i = 0; i < 2; ++i) ok = StoreFont(store, i, m.Fonts[i], m.FontColours[i]) && ok;
    return ok;
}

}  // namespace brinvale
