// Board files and settings of the main window (filled by the board-file subsystem).
#include "shell/frmMain.h"

#include <QFileInfo>
#include <QPushButton>

namespace brinvale {

void frmMain::SetUpBoardFile() {}

void frmMain::GetSettings() {
    if (auto root = services.settings.Get(SettingsApp, "macro", "filelocation")) m.LibraryRoot = *root;
    if (auto lib = services.settings.Get(SettingsApp, "macro", "library")) m.LibraryName = *lib;
}

bool frmMain::LoadHand() {
    m.nBids = 0;
    m.Contract.clear();
    ClearAll();
    cmdSave->setEnabled(false);
    m.Dirty = false;
    return false;
}

bool frmMain::LoadHandBasic() { return false; }

void frmMain::SaveHand(int) {
    m.Dirty = false;
    cmdSave->setEnabled(false);
    CountHands();
}

bool frmMain::FileExists(const QString& Path) { return QFileInfo(Path).isFile(); }

}  // namespace brinvale
