/*
 * Asks the user for a folder and judges folders by their path text. The chooser's answer passes a
 * chain of early returns, and only a local absolute path reaches the result. The choice of a start
 * folder builds on the system-folder test.
 */
#include "shell/modFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace brinvale {

QString BrowseForFolder(Prompter& prompter, ErrorReporter& errors, int owner,
                        const QString& startFolder, const QString& title) {
    (void)owner;
    QString result;
    errors.guarded("modFolder", [&] {
        QString chosen = prompter.ChooseFolder(title, startFolder);
        if (chosen.isEmpty()) return;
        // A chooser may hand back a URL; only a local folder counts.
        if (chosen.startsWith("file:", Qt::CaseInsensitive)) {
            const QUrl url(chosen);
            if (!url.isLocalFile() || !url.host().isEmpty()) return;
            chosen = url.toLocalFile();
        }
        chosen = QDir::fromNativeSeparators(chosen);
        if (!QDir::isAbsolutePath(chosen)) return;
        result = QDir::cleanPath(chosen);  // no final "/", except for the root itself
    });
    return result;
}

bool IsSystemFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    // A relative folder is resolved against the current folder; symbolic links are not followed.
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (path == "/") return true;
    static const char* const system[] = {"/bin", "/boot", "/dev", "/etc", "/lib", "/lib32",
                                         "/lib64", "/libx32", "/opt", "/proc", "/run", "/sbin",
                                         "/snap", "/sys", "/usr", "/var"};
    for (const char* s : system) {
        const QString top = QLatin1String(s);
        // The added slash keeps /usrdata from matching /usr.
        if (path == top || path.startsWith(top + "/")) return true;
    }
    return false;
}

QString LibraryBrowseStart(const QString& programFolder) {
    const QString folder = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    const QString parent = QFileInfo(folder).path();
    // For /app the parent is the root, a system folder, so home is used; /data/app gives /data.
    if (folder == "/" || IsSystemFolder(parent)) return QDir::homePath();
    return parent;
}

}  // namespace brinvale
