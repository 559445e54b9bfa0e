// The program: the real services and the main window.
#include "model/ModBrinvale.h"
#include "model/RandomSource.h"
#include "play/DdsSolver.h"
#include "shell/AppServices.h"
#include "shell/Desktop.h"
#include "shell/Errors.h"
#include "shell/QtPrompter.h"
#include "shell/IniSettingsStore.h"
#include "shell/frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brinvale");

    brinvale::QtPrompter prompter;
    brinvale::SystemDesktop desktop;
    brinvale::IniSettingsStore settings;
    brinvale::DdsSolver solver;
    brinvale::Mt19937Random random;
    brinvale::ErrorReporter errors(prompter, desktop);
    brinvale::AppServices services{prompter, desktop, settings, solver, random, errors};

    brinvale::ModBrinvale m;
    brinvale::frmMain main(m, services);
    prompter.SetParent(&main);
    main.show();
    return app.exec();
}
