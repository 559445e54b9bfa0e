/*
 * Shows the messages and choosers of Prompter as modal Qt dialogs over one shared parent window,
 * each call returning once the user has answered.
 */
#pragma once
#include "shell/Prompter.h"

class QWidget;

namespace brinvale {

// Message boxes and choosers of Qt; plain text, no icon, title "Brinvale" unless given.
class QtPrompter : public Prompter {
public:
    // The parent is not owned and must outlive its use here. It is read at each call, so a change
    // counts from the next dialog.
    void SetParent(QWidget* parent) { parent_ = parent; }
    Answer Message(const QString& text, Buttons buttons, const QString& title) override;
    void MessageWithDetails(const QString& text, const QString& details,
                            const QString& title) override;
    QString ChooseFolder(const QString& caption, const QString& start) override;
    QString OpenFile(const QString& caption, const QString& start, const QString& filter) override;
    QString SaveFile(const QString& caption, const QString& start, const QString& filter) override;
    void Beep() override;
    bool ChooseFont(FontSpec& font, const QString& caption) override;
    bool ChooseColour(Colour& colour, const QString& caption) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace brinvale
