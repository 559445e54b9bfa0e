#pragma once
// The options dialog's logic apart from its controls: the values its controls give on OK, the
// suit-symbol size read from its text box, the fonts the reset buttons give, taking the values
// into the program-wide state and storing every option and both fonts.

#include "model/ModBrinvale.h"
#include "shell/SettingsStore.h"

#include <QString>

#include <array>

namespace brinvale {

// What the dialog's controls say when OK is pressed.
struct OptionChoices {
    bool CardsFaces = true;
    int CardDesign = 1;  // 0 Standard, 1 Simplified
    bool SuitColour = true;
    float SuitFontSize = 14;
    // Player, no. of cards, HCP, LTC, declarer, dummy: the order of the caption boxes.
    std::array<bool, 6> Captions{true, true, true, true, true, true};
    bool AutoLaunch = false;
    bool AutoUpdate = true;
    bool AutoMakeable = true;
    bool ShowStats = true;
    bool ShowMakeable = true;
    bool MakeableContract = true;
    bool PBNBids = true;
    bool PBNShark = false;
    int EditMethod = 1;  // 0 drag and drop, 1 click
};

constexpr float MinSuitFontSize = 6;
constexpr float MaxSuitFontSize = 40;

// The number a text starts with, "." as the decimal point and blanks skipped; 0 when it does not
// start with a number ("20pt" gives 20, "pt" and "" give 0).
double TypedNumber(const QString& text);
// The suit-symbol size a text gives: its leading number brought into 6..40 (a fraction stays).
float SuitSymbolSize(const QString& text);

// What "Reset fonts to default" and "Reset font to default" give. They are not the first-run
// defaults of the settings.
FontSpec ResetCardFont();   // "Arial Narrow" 30, plain
FontSpec ResetFrameFont();  // "Arial" 16, plain
constexpr const char* ResetSuitFontSizeText = "24";

// EditFonts and EditColours from Fonts and FontColours, at every opening of the dialog.
void LoadWorkingCopies(ModBrinvale& m);

// Takes the choices into the settings values, recomputes AnyCaption and copies the working fonts
// and colours back into Fonts and FontColours. A design or method other than 0 or 1 becomes what
// the dialog's buttons would give for it (design 1, method 0).
void TakeOptions(ModBrinvale& m, const OptionChoices& choices);

// Writes the nineteen option keys of "Brinvale" and both font sections under "KOP Bridge Scorer";
// every write is tried, false when any of them failed.
bool SaveOptions(const ModBrinvale& m, SettingsStore& store);

}  // namespace brinvale
