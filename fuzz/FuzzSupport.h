#pragma once
// What the fuzz targets share: the input as bytes and text, a prompter and a desktop that answer
// without a window, and the deal checks.

#include "model/ModBrinvale.h"
#include "shell/Desktop.h"
#include "shell/Prompter.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace brinvale::fuzz {

// The input as Qt bytes (no copy is kept beyond the call).
inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Answers every message with OK or Yes (go on after a reported error); choosers are cancelled.
class QuietPrompter : public Prompter {
public:
    Answer Message(const QString&, Buttons buttons, const QString&) override {
        ++messages;
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::OK;
    }
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
    QString OpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    int messages = 0;
};

// Never opens, starts or removes anything; "end at once" is a finding (nothing here may ask it).
class QuietDesktop : public Desktop {
public:
    bool OpenUrl(const QString&, std::function<void()>) override { return false; }
    bool StartProgram(const QString&, const QStringList&) override { return false; }
    bool MoveToTrash(const QString&, QString*) override { return false; }
    [[noreturn]] void EndNow(int) override { throw std::logic_error("EndNow"); }
};

using HandTexts = std::array<std::array<QString, 4>, 4>;

// No card stands in two hands, nor twice in one holding.
bool NoCardTwice(const HandTexts& hands, const std::array<QString, 13>& rankName);
// Every card of the pack stands in exactly one hand.
bool EveryCardOnce(const HandTexts& hands, const std::array<QString, 13>& rankName);

// One ModBrinvale for every run of a target: building it fills its tables, which is the slow
// part; targets reset what they change.
const ModBrinvale& Defaults();

}  // namespace brinvale::fuzz
