#include "shell/IniSettingsStore.h"

#include "shell/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brinvale {

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

constexpr qint64 MaxSettingsFileBytes = qint64(16) << 20;

// Parse splits at a lone CR as well as at LF, so either one inside a name or value would break the
// entry in two at the next load. NUL is refused along with them.
bool HasLineBreak(const QString& s) {
    return s.contains('\r') || s.contains('\n') || s.contains(QChar(0));
}

}  // namespace

IniSettingsStore::IniSettingsStore() : path_(DefaultFilePath()) {}

IniSettingsStore::IniSettingsStore(QString filePath) : path_(std::move(filePath)) {}

QString IniSettingsStore::DefaultFilePath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.config";
    return QDir::cleanPath(base + "/" + SettingsApp + "/settings.ini");
}

bool IniSettingsStore::ServesApp(const QString& app) const {
    return SameName(app, SettingsApp);
}

std::vector<IniSettingsStore::Section> IniSettingsStore::Parse(const QString& text) {
    QString t = text;
    // Byte-order marks left at the start (a file saved with several) are no part of the first
    // line: the rewrite would lose one and read differently.
    while (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
    // CRLF goes first: were lone CRs replaced before it, each CRLF would become two breaks and add
    // a blank line.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    QStringList lines = t.split('\n');
    // Serialise ends every line with a break, so the split leaves an empty last piece; kept, it
    // would add one blank line per rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    std::vector<Section> sections(1);
    for (const QString& raw : lines) {
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            Section s;
            s.name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            s.headed = true;
            sections.push_back(s);
            continue;
        }
        Line line;
        const qsizetype eq = raw.indexOf('=');
        // Only the first "=" splits: "a = b=c" gives key "a" and value " b=c", blanks kept. A line
        // starting with "=" has no key and stays raw.
        if (eq > 0 && !trimmed.startsWith(';') && !trimmed.startsWith('#')) {
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1);
            line.isEntry = !line.key.isEmpty();
        }
        if (!line.isEntry) line.value = raw;
        sections.back().lines.push_back(line);
    }
    return sections;
}

QByteArray IniSettingsStore::Serialise(const std::vector<Section>& sections) {
    QString out;
    for (const Section& s : sections) {
        if (s.headed) out += "[" + s.name + "]\r\n";
        for (const Line& l : s.lines) out += (l.isEntry ? l.key + "=" + l.value : l.value) + "\r\n";
    }
    return out.toUtf8();
}

bool IniSettingsStore::Load(std::vector<Section>& sections) const {
    // A settings file that is a pipe, a device or absurdly large is not read (it must never
    // hang the start); a link to a regular file is fine (a user's managed dotfiles).
    QByteArray bytes;
    switch (ReadWholeFile(path_, MaxSettingsFileBytes, bytes, Links::Follow)) {
    case FileRead::Missing: sections.assign(1, Section{}); return true;
    case FileRead::Read: sections = Parse(QString::fromUtf8(bytes)); return true;
    // Set stops on this, so it does not replace a file whose contents it could not read.
    default: return false;
    }
}

std::optional<QString> IniSettingsStore::Get(const QString& app, const QString& section,
                                             const QString& key) const {
    if (!ServesApp(app)) return std::nullopt;
    std::vector<Section> sections;
    if (!Load(sections)) return std::nullopt;
    // The first match in file order wins when a section or key occurs twice. Set searches in the
    // same order, so it changes the value returned here.
    for (const Section& s : sections) {
        if (!s.headed || !SameName(s.name, section)) continue;
        for (const Line& l : s.lines)
            if (l.isEntry && SameName(l.key, key)) return l.value;
    }
    return std::nullopt;
}

bool IniSettingsStore::Set(const QString& app, const QString& section, const QString& key,
                           const QString& value) {
    if (!ServesApp(app)) return false;
    const QString k = key.trimmed();
    const QString sec = section.trimmed();
    if (k.isEmpty() || HasLineBreak(k) || k.contains('=') || k.startsWith('[') ||
        k.startsWith(';') || k.startsWith('#'))
        return false;
    if (sec.isEmpty() || HasLineBreak(sec) || sec.contains(']')) return false;
    if (HasLineBreak(value)) return false;

    std::vector<Section> sections;
    if (!Load(sections)) return false;

    Line* found = nullptr;
    Section* home = nullptr;
    for (Section& s : sections) {
        if (!s.headed || !SameName(s.name, sec)) continue;
        if (!home) home = &s;
        for (Line& l : s.lines)
            if (l.isEntry && SameName(l.key, k)) {
                found = &l;
                break;
            }
        if (found) break;
    }
    if (found) {
        // Nothing to write: a rewrite would only cost a sync, and a full disk would refuse
        // what the file already holds.
        if (found->value == value) return true;
        found->value = value;
    } else {
        if (!home) {
            Section s;
            s.name = sec;
            s.headed = true;
            sections.push_back(s);
            home = &sections.back();
        }
        // Keep the new entry before the section's trailing blank lines.
        auto at = home->lines.end();
        while (at != home->lines.begin() && !(at - 1)->isEntry && (at - 1)->value.trimmed().isEmpty())
            --at;
        home->lines.insert(at, Line{k, value, true});
    }

    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return false;
    // A settings file that is a link to a regular file is replaced where the link points. The
    // write checks every byte and the sync: a full disk gives false and leaves the old file whole.
    const QFileInfo fi(path_);
    const QString target = fi.isSymLink() ? fi.canonicalFilePath() : path_;
    if (target.isEmpty()) return false;
    return WriteWholeFile(target, Serialise(sections)) == FileWrite::Written;
}

}  // namespace brinvale
