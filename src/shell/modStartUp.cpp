#include "shell/modStartUp.h"

#include "shell/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace brinvale {

// The release's update sites are set at build time; the defaults name no real host, so an
// unconfigured build never reaches anybody's server.
#ifndef BRINVALE_UPDATE_SITE_1
#define BRINVALE_UPDATE_SITE_1 "https://updates.invalid/files/docs/quorndell/"
#endif
#ifndef BRINVALE_UPDATE_SITE_2
#define BRINVALE_UPDATE_SITE_2 "http://mirror.invalid/brinvale/"
#endif

const char* const UpdateSiteAddresses[2] = {BRINVALE_UPDATE_SITE_1, BRINVALE_UPDATE_SITE_2};
const char* const UpdateSiteNames[2] = {"ZEMB", "Tregarth"};

namespace {
constexpr const char* kModule = "modStartUp";
}

QString VersionText(const ProgramVersion& v) {
    return QString("Version %1.%2.%3")
        .arg(v.major)
        .arg(v.minor)
        .arg(v.revision, 2, 10, QLatin1Char('0'));
}

void StoreAutoLaunch(ModBrinvale& m, SettingsStore& store, bool ticked) {
    m.AutoLaunch = ticked;
    if (!StoreOption(store, "AutoLaunch", BooleanText(ticked), SettingsApp))
        RaiseError(Err::PathFileAccess);
}

void NewFeaturesMessage(ModBrinvale& m, AppServices& services, const ProgramVersion& version) {
    ErrorReporter& errors = services.errors;
    // A stored value that is no number is reported; ShowMessage then keeps its value.
    errors.guarded(kModule, [&] {
        m.ShowMessage = TextToSingle(
            ReadSetting(services.settings, SettingsApp, SectionOptions, "ShowMessage", "0"));
    });
    const int number = version.Number();
    bool store = true;
    if (m.ShowMessage < float(number)) {
        const Answer a = services.prompter.Message(
            "Click Help > New Features to see details of the latest changes\r\n\r\n"
            "Do you want to see this message next time Brinvale starts?",
            Buttons::YesNo);
        store = a != Answer::Yes;
    }
    if (!store) return;
    errors.guarded(kModule, [&] {
        if (!StoreOption(services.settings, "ShowMessage", QString::number(number), SettingsApp))
            RaiseError(Err::PathFileAccess);
        m.ShowMessage = float(number);
    });
}

void Main(ModBrinvale& m, AppServices& services, StartWindow& window, const QString& programFolder,
          const ProgramVersion& version, const std::function<void(StartWindow&)>& updateCheck) {
    ErrorReporter& errors = services.errors;
    // 1. The program folder becomes the current folder. (2. Qt's file classes need no
    // file-system object.)
    errors.guarded(kModule, [&] {
        if (!QDir::setCurrent(programFolder)) RaiseError(Err::PathNotFound);
    });
    // 3. The start window.
    errors.guarded(kModule, [&] { window.Open(); });
    // 4. The version label.
    errors.guarded(kModule, [&] { window.SetVersionText(VersionText(version)); });
    // 5, 6. The two start-up settings; one that does not convert keeps its value.
    errors.guarded(kModule, [&] {
        m.AutoLaunch = TextToBoolean(
            ReadSetting(services.settings, SettingsApp, SectionOptions, "AutoLaunch", "False"));
    });
    errors.guarded(kModule, [&] { window.SetAutoLaunchTicked(m.AutoLaunch); });
    errors.guarded(kModule, [&] {
        m.AutoUpdate = TextToBoolean(
            ReadSetting(services.settings, SettingsApp, SectionOptions, "AutoUpdate", "True"));
    });
    // 7. The update sites.
    m.UpdateSites = {UpdateSiteAddresses[0], UpdateSiteAddresses[1]};
    // 8. The update check and the new-features message, or the two lines that say there is none.
    if (m.AutoUpdate) {
        if (updateCheck) errors.guarded(kModule, [&] { updateCheck(window); });
        NewFeaturesMessage(m, services, version);
    } else {
        errors.guarded(kModule, [&] {
            window.AddToLog("Starting Brinvale");
            window.AddToLog("Option to check for updates is switched off");
        });
    }
    // 9, 10. AutoLaunch is read again here: the check box may have been ticked meanwhile.
    errors.guarded(kModule, [&] { window.SetLaunchVisible(!m.AutoLaunch); });
    if (m.AutoLaunch) errors.guarded(kModule, [&] { window.CloseWindow(); });
}

void OpenHelpFile(Prompter& prompter, Desktop& desktop, const QString& programFolder,
                  const QString& fileName, const QString& documentName) {
    const QString path = QDir(programFolder).filePath(fileName);
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile()) {
        prompter.Message("The help file has not been installed");
        return;
    }
    const auto notOpened = [&prompter, path, documentName] {
        prompter.Message("No program on this computer opened the " + documentName +
                         ". It is here:\r\n\r\n" + QDir::toNativeSeparators(path));
    };
    if (!desktop.OpenUrl(path, notOpened)) notOpened();
}

}  // namespace brinvale
