// The main window's Help and Exit commands.
#include "shell/frmMain.h"

#include "shell/modStartUp.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace brinvale {

void frmMain::SetUpHelp() {
    mnuHelpFile = mnuHelp->addAction("Help file");
    mnuHelpFile->setObjectName("mnuHelp");
    mnuNewFeatures = mnuHelp->addAction("New features");
    mnuNewFeatures->setObjectName("mnuNewFeatures");
    mnuExit = new QAction("Exit", this);
    mnuExit->setObjectName("mnuExit");
    mnuFile->addAction(mnuExit);
    // Other commands join the File menu later: Exit stays its last entry.
    connect(mnuFile, &QMenu::aboutToShow, this, [this] {
        mnuFile->removeAction(mnuExit);
        mnuFile->addAction(mnuExit);
    });
    connect(mnuHelpFile, &QAction::triggered, this, [this] { Guard([&] { mnuHelp_Click(); }); });
    connect(mnuNewFeatures, &QAction::triggered, this,
            [this] { Guard([&] { mnuNewFeatures_Click(); }); });
    connect(mnuExit, &QAction::triggered, this, [this] { Guard([&] { mnuExit_Click(); }); });
}

void frmMain::mnuHelp_Click() {
    OpenHelpFile(services.prompter, services.desktop, QCoreApplication::applicationDirPath(),
                 "Brinvale.pdf",
                 "help file");
}

void frmMain::mnuNewFeatures_Click() {
    OpenHelpFile(services.prompter, services.desktop, QCoreApplication::applicationDirPath(),
                 "BrinvaleLatest.pdf",
                 "new features document");
}

// Unsaved changes of the board get the save question first (Cancel keeps the program open); then
// the program ends at once: no window closes and the settings are already stored.
void frmMain::mnuExit_Click() {
    if (!ConfirmLeaving()) return;
    services.desktop.EndNow(0);
}

}  // namespace brinvale
