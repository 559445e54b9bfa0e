// Stores a setting, then hits a run-time error whose report is answered No through the real
// desktop: the process must end at once with the setting on disk and nothing after it run.
// Prints the message it was shown on standard output.

#include "shell/Desktop.h"
#include "shell/Errors.h"
#include "shell/IniSettingsStore.h"
#include "support/TestSupport.h"

#include <cstdio>

using namespace brinvale;

int main() {
    IniSettingsStore store;
    if (!store.Set(SettingsApp, "macro", "library", "Before the error")) return 3;

    test::ScriptedPrompter prompter;
    prompter.Expect("Do you wish to try to continue?", Answer::No);
    SystemDesktop desktop;
    ErrorReporter errors(prompter, desktop);
    errors.guarded("frmMain", [] { RaiseError(Err::Subscript); });

    // Only reached when No did not end the program.
    std::fputs(prompter.shown.join("|").toUtf8().constData(), stdout);
    store.Set(SettingsApp, "macro", "library", "After the error");
    return 0;
}
