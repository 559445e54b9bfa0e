#pragma once
// The main window on an empty library "Default" in a temporary root, with the usual stand-ins:
// what the Help menu tests need.

#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace brinvale::test {

struct EmptyLibraryWindow : StandIns<> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    EmptyLibraryWindow() {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Default");
        QDir(dir.path()).mkpath("Default");
        w = std::make_unique<frmMain>(m, services);
    }
};

}  // namespace brinvale::test
