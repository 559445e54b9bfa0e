#include "shell/Desktop.h"

#include "shell/Trash.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <unistd.h>

namespace brinvale {

// xdg-open runs as a child of its own, not through a shell: QDesktopServices reports success as
// soon as it has started it, while its exit status tells whether a program took the document.
bool SystemDesktop::OpenUrl(const QString& urlOrPath, std::function<void()> notOpened) {
    const QString target = QFileInfo::exists(urlOrPath)
                               ? QFileInfo(urlOrPath).absoluteFilePath()
                               : QUrl(urlOrPath).toString(QUrl::FullyEncoded);
    auto* opener = new QProcess;
    opener->setProgram("xdg-open");
    opener->setArguments({target});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, notOpened](int code, QProcess::ExitStatus status) {
                         // 2: no such file, 3: no program found, 4: the program failed.
                         const bool failed =
                             status != QProcess::NormalExit || (code >= 2 && code <= 4);
                         opener->deleteLater();
                         if (failed && notOpened) notOpened();
                     });
    opener->start();
    if (!opener->waitForStarted(5000)) {
        delete opener;
        return false;
    }
    // A viewer that xdg-open runs in its place may stay open after the program ends: the
    // process object is never destroyed while it runs, which would end the viewer with it.
    return true;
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
