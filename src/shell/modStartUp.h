#pragma once
// The start procedure: the start window with the version and the log, the two start-up settings,
// the update check and the new-features message, then the hand-over to the main window.
// Also the help files of the Help menu.

#include "model/ModBrinvale.h"
#include "shell/AppServices.h"

#include <QString>

#include <functional>

namespace brinvale {

#ifndef BRINVALE_VERSION_MAJOR
#define BRINVALE_VERSION_MAJOR 1
#define BRINVALE_VERSION_MINOR 20
#define BRINVALE_VERSION_REVISION 0
#endif

struct ProgramVersion {
    int major = BRINVALE_VERSION_MAJOR;
    int minor = BRINVALE_VERSION_MINOR;
    int revision = BRINVALE_VERSION_REVISION;
    // major * 10000 + minor * 100 + revision: 12000 for 1.20.0.
    int Number() const { return major * 10000 + minor * 100 + revision; }
};

// "Version 1.20.00": the revision with at least two digits.
QString VersionText(const ProgramVersion& v);

// The two update sites, asked in this order, and their display names.
extern const char* const UpdateSiteAddresses[2];
extern const char* const UpdateSiteNames[2];

// What the start procedure needs of the start window (dlgSplash implements it).
class StartWindow {
public:
    virtual ~StartWindow() = default;
    // Opens the window modeless: launch button hidden, centred, on top.
    virtual void Open() = 0;
    // A new last line of the log, selected and painted at once.
    virtual void AddToLog(const QString& Text) = 0;
    virtual void SetVersionText(const QString& text) = 0;
    virtual void SetAutoLaunchTicked(bool ticked) = 0;
    virtual void SetLaunchVisible(bool visible) = 0;
    // Closes the window; its closing opens the main window.
    virtual void CloseWindow() = 0;
};

// The start procedure `Main`: from opening the start window to the hand-over. The program folder
// becomes the current folder first (the update check writes its version file there by name).
// `updateCheck` is the update check's place (run only when AutoUpdate is on); empty for none.
void Main(ModBrinvale& m, AppServices& services, StartWindow& window, const QString& programFolder,
          const ProgramVersion& version = {},
          const std::function<void(StartWindow&)>& updateCheck = {});

// The new-features message after the update check: asks unless "ShowMessage" already holds this
// version's number or a newer one; No (or a stored newer number) stores this version's number.
void NewFeaturesMessage(ModBrinvale& m, AppServices& services, const ProgramVersion& version);

// The start window's check box: AutoLaunch, stored at once as "True"/"False".
void StoreAutoLaunch(ModBrinvale& m, SettingsStore& store, bool ticked);

// Opens a help file of the program folder ("Brinvale.pdf", "BrinvaleLatest.pdf") with the
// desktop's program for it; "The help file has not been installed" when it is missing, and the
// file's path, named as `documentName`, when no program of the desktop opened it.
void OpenHelpFile(Prompter& prompter, Desktop& desktop, const QString& programFolder,
                  const QString& fileName, const QString& documentName = "help file");

}  // namespace brinvale
