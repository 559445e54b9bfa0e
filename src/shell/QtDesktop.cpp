/*
 * Passes desktop requests on to Qt, the trash code or the operating system, keeping no state.
 */
#include "shell/Desktop.h"

#include "shell/Trash.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <unistd.h>

namespace brinvale {

bool SystemDesktop::OpenUrl(const QString& urlOrPath) {
    // Text that names an existing file is opened as that file, even if it would also parse as a
    // URL.
    const QUrl url = QFileInfo::exists(urlOrPath) ? QUrl::fromLocalFile(urlOrPath) : QUrl(urlOrPath);
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::StartProgram(const QString& path, const QStringList& args) {
    return QProcess::startDetached(path, args);
}

bool SystemDesktop::MoveToTrash(const QString& path, QString* error) {
    return MoveToTrashFolder(path, HomeTrashFolder(), error);
}

// Skips destructors, atexit handlers and stdio flushing, so whatever must be kept has to be
// written before.
void SystemDesktop::EndNow(int code) {
    ::_exit(code);
}

}  // namespace brinvale
