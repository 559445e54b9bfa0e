// The settings file: any bytes as settings.ini are read setting by setting (a value that does
// not convert is reported and skipped); the file parsed, written and parsed again is the same.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "shell/Errors.h"
#include "shell/IniSettingsStore.h"
#include "shell/LibraryNames.h"
#include "shell/Settings.h"

#include <QFile>
#include <QTemporaryDir>

namespace brinvale::fuzz {

namespace {

bool SameSections(const std::vector<IniSettingsStore::Section>& a,
                  const std::vector<IniSettingsStore::Section>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].headed != b[i].headed ||
            a[i].lines.size() != b[i].lines.size())
            return false;
        for (size_t k = 0; k < a[i].lines.size(); ++k) {
            const auto& x = a[i].lines[k];
            const auto& y = b[i].lines[k];
            if (x.isEntry != y.isEntry || x.key != y.key || x.value != y.value) return false;
        }
    }
    return true;
}

}  // namespace

void SettingsFile(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = Bytes(data, size);
    static QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return;
    }
    const IniSettingsStore store(path);
    ModBrinvale m = Defaults();
    QuietPrompter prompter;
    QuietDesktop desktop;
    ErrorReporter errors(prompter, desktop);
    GetSettings(m, store, errors);
    FUZZ_CHECK(m.LibraryName.isEmpty() || IsValidLibraryName(m.LibraryName));

    // Read as the store reads its file (UTF-8 as it stands), written as it writes it.
    const auto sections = IniSettingsStore::Parse(QString::fromUtf8(bytes));
    const auto again = IniSettingsStore::Parse(QString::fromUtf8(IniSettingsStore::Serialise(sections)));
    FUZZ_CHECK(SameSections(sections, again));
}

}  // namespace brinvale::fuzz
