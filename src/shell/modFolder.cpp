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

QString FolderBrowseStart(const QString& lastChosen) {
    if (!lastChosen.isEmpty() && QFileInfo(lastChosen).isDir()) return lastChosen;
    return QDir::homePath();
}

}  // namespace brinvale
