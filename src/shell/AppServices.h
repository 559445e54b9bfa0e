#pragma once
// The seams the program runs on, handed together to the windows. The program makes the real ones
// (main.cpp); tests make stand-ins.

#include "model/RandomSource.h"
#include "play/Solver.h"
#include "shell/Desktop.h"
#include "shell/Errors.h"
#include "shell/Prompter.h"
#include "shell/SettingsStore.h"

namespace brinvale {

struct AppServices {
    Prompter& prompter;
    Desktop& desktop;
    SettingsStore& settings;
    Solver& solver;
    RandomSource& random;
    ErrorReporter& errors;
};

}  // namespace brinvale
