#include "shell/Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

namespace brinvale {

bool SystemDesktop::OpenUrl(const QString& urlOrPath) {
    const QUrl url = QFileInfo::exists(urlOrPath) ? QUrl::fromLocalFile(urlOrPath) : QUrl(urlOrPath);
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::StartProgram(const QString& path, const QStringList& args) {
    return QProcess::startDetached(path, args);
}

bool SystemDesktop::MoveToTrash(const QString& path, QString* error) {
    // Qt 6.4 "succeeds" into ./files/ when the user's data folder is missing: make sure the trash
    // exists first and check where the file went.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString trash = data + "/Trash";
    QDir().mkpath(trash + "/files");
    QDir().mkpath(trash + "/info");
    QFile f(path);
    if (!f.moveToTrash()) {
        if (error) *error = f.errorString();
        return false;
    }
    const QString went = QFileInfo(f.fileName()).absoluteFilePath();
    if (!went.startsWith(QFileInfo(trash).absoluteFilePath() + "/")) {
        // Put it back rather than leave it somewhere the user would never look.
        QFile::rename(went, path) || QDir().rename(went, path);
        if (error) *error = "The trash could not be reached";
        return false;
    }
    return true;
}

void SystemDesktop::EndNow(int code) {
    ::_exit(code);
}

}  // namespace brinvale
