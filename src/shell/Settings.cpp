#include "shell/Settings.h"

#include "shell/Errors.h"
#include "shell/LibraryNames.h"
#include "table/Options.h"

#include <QLocale>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>

namespace brinvale {

namespace {

// The number a stored text stands for, read as the platform's conversions read it: blanks around
// it are ignored; "&H" starts a hexadecimal value of `hexBits` bits (wrapping to signed, so
// "&H80000008" is the window-text colour); anything else is a decimal number in the user's
// regional form or in the C form.
std::optional<double> ParseNumber(const QString& text, int hexBits) {
    const QString t = text.trimmed();
    if (t.startsWith("&H", Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        if (digits.isEmpty() || digits.size() > hexBits / 4) return std::nullopt;
        bool ok = false;
        const qulonglong v = digits.toULongLong(&ok, 16);
        if (!ok) return std::nullopt;
        const qulonglong top = 1ull << (hexBits - 1);
        return v >= top ? double(qlonglong(v) - qlonglong(top << 1)) : double(v);
    }
    bool ok = false;
    double v = QLocale::system().toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Whole number the platform's integer conversions give: the nearest, a half to the even one.
double RoundHalfEven(double v) {
    return std::nearbyint(v);  // the default rounding mode rounds halves to even
}

QString RegionalNumber(double v, char format, int precision) {
    QLocale loc = QLocale::system();
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, format, precision);
}

}  // namespace

QString FontSection(int index) { return "KWFont" + QString::number(index); }

bool TextToBoolean(const QString& text, std::source_location where) {
    const QString t = text.trimmed();
    if (t.compare("True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare("False", Qt::CaseInsensitive) == 0) return false;
    const auto n = ParseNumber(t, 16);
    if (!n) RaiseError(Err::TypeMismatch, {}, where);
    return *n != 0;
}

int TextToInteger(const QString& text, std::source_location where) {
    const auto n = ParseNumber(text, 16);
    if (!n) RaiseError(Err::TypeMismatch, {}, where);
    const double r = RoundHalfEven(*n);
    if (r < -32768.0 || r > 32767.0) RaiseError(Err::Overflow, {}, where);
    return int(r);
}

float TextToSingle(const QString& text, std::source_location where) {
    const auto n = ParseNumber(text, 16);
    if (!n) RaiseError(Err::TypeMismatch, {}, where);
    if (std::fabs(*n) > double(FLT_MAX)) RaiseError(Err::Overflow, {}, where);
    return float(*n);
}

Colour TextToColour(const QString& text, std::source_location where) {
    const auto n = ParseNumber(text, 32);
    if (!n) RaiseError(Err::TypeMismatch, {}, where);
    const double r = RoundHalfEven(*n);
    if (r < -2147483648.0 || r > 2147483647.0) RaiseError(Err::Overflow, {}, where);
    return Colour(std::int32_t(r));
}

QString BooleanText(bool value) { return value ? "True" : "False"; }

QString IntegerText(int value) { return QString::number(value); }

QString SingleText(float value) {
    // Seven significant digits, as a single-precision number prints.
    return RegionalNumber(double(value), 'g', 7);
}

QString FontSizeText(float points) {
    QString s = RegionalNumber(double(points), 'f', 4);
    const QString point = QLocale::system().decimalPoint();
    if (s.contains(point)) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith(point)) s.chop(point.size());
    }
    return s;
}

QString ColourText(Colour colour) { return QString::number(std::int32_t(colour)); }

QString ReadSetting(const SettingsStore& store, const QString& app, const QString& section,
                    const QString& key, const QString& defaultText) {
    // Blanks around a value are no part of it ("filelocation = /home/a/libs/").
    return store.Get(app, section, key).value_or(defaultText).trimmed();
}

void SetShowCaptions(ModBrinvale& m) {
    m.AnyCaption = m.CaptionPlayer || m.CaptionnCards || m.CaptionHCP || m.CaptionLTC ||
                   m.CaptionDeclarer || m.CaptionDummy;
}

namespace {

// The report of a stored value that could not be taken names its key and what it held.
void TakeSetting(ErrorReporter& errors, const QString& key, const QString& text,
                 const std::function<void(const QString&)>& take) {
    errors.guarded("ModBrinvale", [&] {
        try {
            take(text);
        } catch (const BrinvaleError& e) {
            const QString shown = text.size() > 40 ? text.left(40) + "..." : text;
            throw BrinvaleError(e.number(), e.description() + " (setting " + key + " = " + shown + ")",
                                e.where());
        }
    });
}

// A value outside what the options dialog can set is refused like one that does not convert.
void CheckRange(double v, double low, double high, std::source_location where) {
    if (!(v >= low && v <= high)) RaiseError(Err::InvalidPropertyValue, {}, where);
}

// Colours the dialog gives (0..&HFFFFFF) and the system colours (&H80000000 + index).
bool IsColourValue(Colour c) {
    return c <= 0xFFFFFFu || (c >= 0x80000000u && c <= 0x80000000u + MaxSystemColourIndex);
}

// Reads the font of `index` from its section, one property at a time.
void ReadFont(ModBrinvale& m, int index, const SettingsStore& store, ErrorReporter& errors) {
    const QString app = SettingsAppUpper;
    const QString sec = FontSection(index);
    const FontSpec def = index == 0 ? FontSpec{"Arial Narrow", 24} : FontSpec{"Arial", 15};
    FontSpec& f = m.Fonts[index];
    using Where = std::source_location;
    using Take = std::function<void(const QString&, Where)>;
    // `where` is the line of the property's own read, named by a report.
    auto property = [&](const char* key, const QString& d, const Take& take,
                        Where where = Where::current()) {
        TakeSetting(errors, sec + "/" + key, ReadSetting(store, app, sec, key, d),
                    [&](const QString& t) { take(t, where); });
    };

    property("Name", def.Name, [&](const QString& t, Where) { f.Name = t; });
    property("Size", FontSizeText(def.Size), [&](const QString& t, Where w) {
        const float size = TextToSingle(t, w);
        CheckRange(size, MinFontSize, MaxFontSize, w);
        f.Size = size;
    });
    property("Bold", BooleanText(def.Bold),
             [&](const QString& t, Where w) { f.Bold = TextToBoolean(t, w); });
    property("Italic", BooleanText(def.Italic),
             [&](const QString& t, Where w) { f.Italic = TextToBoolean(t, w); });
    property("Strikethrough", BooleanText(def.Strikethrough),
             [&](const QString& t, Where w) { f.Strikethrough = TextToBoolean(t, w); });
    property("Underline", BooleanText(def.Underline),
             [&](const QString& t, Where w) { f.Underline = TextToBoolean(t, w); });
    property("Forecolour", ColourText(SystemWindowText), [&](const QString& t, Where w) {
        const Colour c = TextToColour(t, w);
        if (!IsColourValue(c)) RaiseError(Err::InvalidPropertyValue, {}, w);
        m.FontColours[index] = c;
    });
}

}  // namespace

void GetSettings(ModBrinvale& m, const SettingsStore& store, ErrorReporter& errors) {
    // Written by hand or by the sibling program, the root may lack its final "/" or hold "//"
    // or "..": it is made the one normal form here, where it is read.
    m.LibraryRoot =
        NormalLibraryRoot(ReadSetting(store, SettingsApp, SectionLibrary, KeyLibraryRoot, ""));
    m.LibraryName =
        ReadSetting(store, SettingsApp, SectionLibrary, KeyLibraryName, DefaultLibraryName);
    // A stored name that is no single folder name ("..", "a/b") must never become a path: it
    // counts as missing and gives the default, like a name that was never stored.
    if (!IsValidLibraryName(m.LibraryName)) m.LibraryName = DefaultLibraryName;

    ReadFont(m, 0, store, errors);
    ReadFont(m, 1, store, errors);

    const QString app = SettingsAppUpper;
    // Each read reports the line it was called from, so that a report names the key's line.
    using Where = std::source_location;
    auto read = [&](const char* key, const QString& def) {
        return ReadSetting(store, app, SectionOptions, key, def);
    };
    auto flag = [&](const char* key, bool& var, bool def, Where where = Where::current()) {
        TakeSetting(errors, key, read(key, BooleanText(def)),
                    [&](const QString& t) { var = TextToBoolean(t, where); });
    };
    // A choice of the dialog's buttons: `high` is the last one.
    auto choice = [&](const char* key, int& var, int def, int high, Where where = Where::current()) {
        TakeSetting(errors, key, read(key, IntegerText(def)), [&](const QString& t) {
            const int v = TextToInteger(t, where);
            CheckRange(v, 0, high, where);
            var = v;
        });
    };

    flag("CardsFaces", m.CardsFaces, true);
    choice("CardDesign", m.CardDesign, 1, 1);
    flag("SuitColour", m.SuitColour, true);
    TakeSetting(errors, "SuitFontSize", read("SuitFontSize", SingleText(14)), [&](const QString& t) {
        // Brought into the range the dialog's box allows, as the dialog does with what is typed.
        m.SuitFontSize = std::clamp(TextToSingle(t), MinSuitFontSize, MaxSuitFontSize);
    });
    flag("CaptionDeclarer", m.CaptionDeclarer, true);
    flag("CaptionDummy", m.CaptionDummy, true);
    flag("CaptionHCP", m.CaptionHCP, true);
    flag("CaptionLTC", m.CaptionLTC, true);
    flag("CaptionnCards", m.CaptionnCards, true);
    flag("CaptionPlayer", m.CaptionPlayer, true);
    flag("AutoLaunch", m.AutoLaunch, false);
    flag("AutoUpdate", m.AutoUpdate, true);
    flag("AutoMakeable", m.AutoMakeable, true);
    flag("ShowStats", m.ShowStats, true);
    flag("ShowMakeable", m.ShowMakeable, true);
    flag("MakeableContract", m.MakeableContract, true);
    flag("PBNBids", m.PBNBids, true);
    flag("PBNShark", m.PBNShark, false);
    choice("EditMethod", m.EditMethod, 1, 1);

    SetShowCaptions(m);
}

bool StoreLibraryRoot(SettingsStore& store, const QString& root) {
    return store.Set(SettingsApp, SectionLibrary, KeyLibraryRoot, root);
}

bool StoreLibraryName(SettingsStore& store, const QString& name) {
    return store.Set(SettingsApp, SectionLibrary, KeyLibraryName, name);
}

bool StoreOption(SettingsStore& store, const QString& key, const QString& text,
                 const QString& app) {
    return store.Set(app, SectionOptions, key, text);
}

bool StoreFont(SettingsStore& store, int index, const FontSpec& font, Colour colour) {
    const QString sec = FontSection(index);
    const QString app = SettingsAppUpper;
    bool ok = store.Set(app, sec, "Name", font.Name);
    ok = store.Set(app, sec, "Size", FontSizeText(font.Size)) && ok;
    ok = store.Set(app, sec, "Bold", BooleanText(font.Bold)) && ok;
    ok = store.Set(app, sec, "Italic", BooleanText(font.Italic)) && ok;
    ok = store.Set(app, sec, "Strikethrough", BooleanText(font.Strikethrough)) && ok;
    ok = store.Set(app, sec, "Underline", BooleanText(font.Underline)) && ok;
    ok = store.Set(app, sec, "Forecolour", ColourText(colour)) && ok;
    return ok;
}

}  // namespace brinvale
