// The program: the real services and the main window.
#include "model/ModBrinvale.h"
#include "model/RandomSource.h"
#include "play/DdsSolver.h"
#include "shell/AppServices.h"
#include "shell/Desktop.h"
#include "shell/Errors.h"
#include "shell/QtPrompter.h"
#include "shell/SettingsStore.h"
#include "shell/frmMain.h"

#include <QApplication>

#include <map>

namespace {

// Settings kept for this run only, names compared without regard to case.
class RunSettings : public brinvale::SettingsStore {
public:
    std::optional<QString> Get(const QString& app, const QString& section,
                               const QString& key) const override {
        auto it = values_.find(Key(app, section, key));
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool Set(const QString& app, const QString& section, const QString& key,
             const QString& value) override {
        values_[Key(app, section, key)] = value;
        return true;
    }

private:
    static QString Key(const QString& a, const QString& s, const QString& k) {
        return (a + "|" + s + "|" + k).toLower();
    }
    std::map<QString, QString> values_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brinvale");

    brinvale::QtPrompter prompter;
    brinvale::SystemDesktop desktop;
    RunSettings settings;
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
