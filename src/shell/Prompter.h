#pragma once
// Every message box, question, file or folder chooser and beep goes through a Prompter, so that
// logic and windows can be driven by a script in tests.

#include <QString>
#include <QStringList>

namespace brinvale {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
enum class Answer { OK, Cancel, Yes, No };

// The window-engine code of a button set (the board files pass 4 for Yes/No).
Buttons ButtonsFromCode(int code);

class Prompter {
public:
    virtual ~Prompter() = default;
    // A plain-text message box; title "Brinvale" unless another is given.
    virtual Answer Message(const QString& text, Buttons buttons = Buttons::OK,
                           const QString& title = QString()) = 0;
    // A folder chooser starting at `start`; the empty text when cancelled.
    virtual QString ChooseFolder(const QString& caption, const QString& start) = 0;
    // File choosers; the empty text when cancelled. `filter` in Qt's "Name (*.ext);;..." form.
    virtual QString OpenFile(const QString& caption, const QString& start, const QString& filter) = 0;
    virtual QString SaveFile(const QString& caption, const QString& start, const QString& filter) = 0;
    virtual void Beep() = 0;
};

constexpr const char* AppTitle = "Brinvale";

}  // namespace brinvale
