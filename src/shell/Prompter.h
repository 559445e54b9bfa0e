#pragma once
// Every message box, question, file or folder chooser and beep goes through a Prompter, so that
// logic and windows can be driven by a script in tests.

#include "model/ModBrinvale.h"

#include <QString>
#include <QStringList>

namespace brinvale {

// YesNo has Yes as its default button (Enter); YesNoDefaultNo, for a question whose Yes throws
// something away, has No.
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class Answer { OK, Cancel, Yes, No };

// The window-engine code of a button set (the board files pass 4 for Yes/No).
Buttons ButtonsFromCode(int code);

class Prompter {
public:
    virtual ~Prompter() = default;
    // A plain-text message box; title "Brinvale" unless another is given.
    virtual Answer Message(const QString& text, Buttons buttons = Buttons::OK,
                           const QString& title = QString()) = 0;
    // A message (OK button) with a longer text the user can open below it (a whole list the
    // message itself only begins). Without a details area the details follow the text.
    virtual void MessageWithDetails(const QString& text, const QString& details,
                                    const QString& title = QString()) {
        Message(details.isEmpty() ? text : text + "\r\n\r\n" + details, Buttons::OK, title);
    }
    // A folder chooser starting at `start`; the empty text when cancelled.
    virtual QString ChooseFolder(const QString& caption, const QString& start) = 0;
    // File choosers; the empty text when cancelled. `filter` in Qt's "Name (*.ext);;..." form.
    virtual QString OpenFile(const QString& caption, const QString& start, const QString& filter) = 0;
    virtual QString SaveFile(const QString& caption, const QString& start, const QString& filter) = 0;
    virtual void Beep() = 0;
    // A font chooser (screen fonts that exist, with underline and strikethrough) opened at
    // the font given; false when cancelled, the font then unchanged. A prompter without
    // choosers answers every choice as cancelled.
    virtual bool ChooseFont(FontSpec& /*font*/, const QString& /*caption*/) { return false; }
    // A colour chooser opened at the colour given; false when cancelled, the colour unchanged.
    virtual bool ChooseColour(Colour& /*colour*/, const QString& /*caption*/) { return false; }
};

constexpr const char* AppTitle = "Brinvale";

}  // namespace brinvale
