// The program: the real services and the main window.
#include "model/ModBrinvale.h"
#include "model/RandomSource.h"
#include "play/ChildSolver.h"
#include "shell/AppServices.h"
#include "shell/Desktop.h"
#include "shell/Errors.h"
#include "shell/HttpClient.h"
#include "shell/QtExitAfterPaint.h"
#include "shell/QtPrompter.h"
#include "shell/QtWindowPlacement.h"
#include "shell/IniSettingsStore.h"
#include "shell/UpdateCheck.h"
#include "shell/dlgSplash.h"
#include "shell/frmMain.h"
#include "table/QtCardFaces.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brinvale");
    brinvale::KeepWindowsOnScreen();

    brinvale::QtPrompter prompter;
    brinvale::SystemDesktop desktop;
    brinvale::IniSettingsStore settings;
    // libdds runs in a process of its own, started at the first table.
    brinvale::ChildSolver solver(
        brinvale::ChildSolver::ProgramIn(QCoreApplication::applicationDirPath()));
    brinvale::Mt19937Random random;
    brinvale::ErrorReporter errors(prompter, desktop);
    brinvale::AppServices services{prompter, desktop, settings, solver, random, errors};

    brinvale::ModBrinvale m;
    // The start procedure runs in the start window; its closing opens the main window (queued,
    // so that the main window's set-up runs once the start window has finished closing).
    std::unique_ptr<brinvale::frmMain> main;
    brinvale::dlgSplash splash(m, services);
    QObject::connect(
        &splash, &brinvale::dlgSplash::Unloaded, &app,
        [&] {
            prompter.SetParent(nullptr);
            main = std::make_unique<brinvale::frmMain>(m, services);
            prompter.SetParent(main.get());
            brinvale::ExitAfterPaint::Watch(main->centralWidget());
            main->show();
        },
        Qt::QueuedConnection);
    prompter.SetParent(&splash);
    brinvale::NetworkHttpClient http;
    splash.RunMain(QCoreApplication::applicationDirPath(), {}, [&](brinvale::StartWindow&) {
        brinvale::UpdateCheck check(m, services, http, splash);
        check.Run();
    });
    // A start window left waiting for the user shows the icon now; otherwise the main window is
    // on its way and the icon follows its first paint.
    if (splash.isVisible()) brinvale::SetApplicationIcon();
    return app.exec();
}
