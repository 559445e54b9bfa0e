#pragma once
// The per-user settings store: one INI file, "Kop Bridge Scorer/settings.ini" under the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config). Both spellings of the application name
// ("Kop Bridge Scorer", "KOP Bridge Scorer") reach this one file. Section and key names are found
// without regard to case and keep the case they were first written in; values are raw text.
// Every Set that changes a value rewrites the whole file atomically, so a value is on disk when
// Set returns.

#include "shell/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace brinvale {

class IniSettingsStore : public SettingsStore {
public:
    // The store of the user's configuration folder.
    IniSettingsStore();
    // A store kept in the given file (tests, tools).
    explicit IniSettingsStore(QString filePath);

    // $XDG_CONFIG_HOME (when set and absolute) or ~/.config, then "Kop Bridge Scorer/settings.ini".
    static QString DefaultFilePath();
    const QString& FilePath() const { return path_; }

    std::optional<QString> Get(const QString& app, const QString& section,
                               const QString& key) const override;
    // False, with the file untouched, when the names or the value cannot be kept in the file (a
    // line break, or "=" or a leading "[" or ";" in a key, "]" in a section), when an existing
    // file cannot be read, or when the new file could not be written. A value the file holds
    // already is not written again.
    bool Set(const QString& app, const QString& section, const QString& key,
             const QString& value) override;

    // One parsed file: sections in file order; lines that are no entry (comments, blank lines)
    // are kept so that a rewrite does not lose them. Entries before any section header belong to
    // the unnamed first section, which Get never reaches.
    struct Line {
        QString key;    // empty for a line that is no entry
        QString value;  // the entry's value, or the whole line
        bool isEntry = false;
    };
    struct Section {
        QString name;
        bool headed = false;
        std::vector<Line> lines;
    };
    static std::vector<Section> Parse(const QString& text);
    static QByteArray Serialise(const std::vector<Section>& sections);

private:
    bool ServesApp(const QString& app) const;
    // False when the file exists but could not be read.
    bool Load(std::vector<Section>& sections) const;

    QString path_;
};

}  // namespace brinvale
