#include "shell/Trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brinvale {

namespace {

QByteArray Native(const QString& p) { return QFile::encodeName(p); }

QString Why(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// A real folder (not a link), made with `mode` when missing.
bool EnsureFolder(const QString& path, mode_t mode, QString* why) {
    const QByteArray p = Native(path);
    if (::mkdir(p.constData(), mode) != 0 && errno != EEXIST) {
        *why = path + ": " + Why(errno);
        return false;
    }
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *why = path + " is no folder";
        return false;
    }
    return true;
}

// The top folder of the volume that holds `folder`: the highest ancestor on the same device.
QString VolumeTop(const QString& folder, dev_t dev) {
    QString top = folder;
    while (top != "/") {
        const QString up = QFileInfo(top).path();
        struct stat st {};
        if (::stat(Native(up).constData(), &st) != 0 || st.st_dev != dev) break;
        top = up;
    }
    return top;
}

// The trash for an item on a volume other than the home trash's, or the empty text.
QString VolumeTrash(const QString& top, QString* why) {
    const QString uid = QString::number(::getuid());
    const QString base = top == "/" ? QString() : top;
    // An administrator's shared .Trash: a real folder with the sticky bit.
    struct stat st {};
    const QString shared = base + "/.Trash";
    if (::lstat(Native(shared).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        QString ignored;
        if (EnsureFolder(shared + "/" + uid, 0700, &ignored)) return shared + "/" + uid;
    }
    const QString own = base + "/.Trash-" + uid;
    if (!EnsureFolder(own, 0700, why)) return {};
    if (::lstat(Native(own).constData(), &st) != 0 || st.st_uid != ::getuid()) {
        *why = own + " belongs to another user";
        return {};
    }
    return own;
}

}  // namespace

QString HomeTrashFolder() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || QDir::isRelativePath(data)) data = QDir::homePath() + "/.local/share";
    return QDir::cleanPath(data + "/Trash");
}

bool MoveToTrashFolder(const QString& path, const QString& homeTrash, QString* error,
                       QString* trashedAs) {
    QString why;
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    if (path.isEmpty()) return fail("Nothing to move to the trash");
    const QString item = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct stat itemStat {};
    if (::lstat(Native(item).constData(), &itemStat) != 0) return fail(item + ": " + Why(errno));
    // The folder that holds the item, with its links resolved: where its volume is found.
    char real[PATH_MAX];
    if (!::realpath(Native(QFileInfo(item).path()).constData(), real))
        return fail(item + ": " + Why(errno));
    const QString parent = QFile::decodeName(real);

    QString trash;
    QString recordedPath = item;
    struct stat st {};
    // The data folder may be missing (often for root): the home trash is made first.
    QDir().mkpath(homeTrash);
    if (::stat(Native(homeTrash).constData(), &st) == 0 && st.st_dev == itemStat.st_dev) {
        trash = homeTrash;
    } else {
        const QString top = VolumeTop(parent, itemStat.st_dev);
        trash = VolumeTrash(top, &why);
        if (trash.isEmpty()) return fail("The trash could not be reached: " + why);
        // The volume's own trash records paths from its top folder.
        const QString from = parent + "/" + QFileInfo(item).fileName();
        recordedPath = top == "/" ? from.mid(1) : from.mid(top.size() + 1);
    }
    if (!EnsureFolder(trash + "/files", 0700, &why) || !EnsureFolder(trash + "/info", 0700, &why))
        return fail("The trash could not be reached: " + why);
    if (::stat(Native(trash + "/files").constData(), &st) != 0 || st.st_dev != itemStat.st_dev)
        return fail("The trash could not be reached: it is on another volume than " + item);

    // A free name: its info file is made exclusively, and nothing may be in files/ under it.
    const QFileInfo fi(item);
    const QString name = fi.fileName();
    const int dot = S_ISDIR(itemStat.st_mode) ? -1 : int(name.lastIndexOf('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    QString chosen, info;
    int fd = -1;
    for (int n = 1; n < 10000 && fd < 0; ++n) {
        chosen = n == 1 ? name : stem + "." + QString::number(n) + ext;
        info = trash + "/info/" + chosen + ".trashinfo";
        fd = ::open(Native(info).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno != EEXIST) return fail("The trash could not be reached: " + info + ": " + Why(errno));
            continue;
        }
        if (::lstat(Native(trash + "/files/" + chosen).constData(), &st) == 0) {
            ::close(fd);
            ::unlink(Native(info).constData());
            fd = -1;
        }
    }
    if (fd < 0) return fail("The trash holds too many items named " + name);

    const QByteArray text = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(recordedPath, "/") +
                            "\nDeletionDate=" +
                            QDateTime::currentDateTime().toString("yyyy-MM-ddThh:mm:ss").toLatin1() +
                            "\n";
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() &&
                         ::fsync(fd) == 0;
    ::close(fd);
    const QString target = trash + "/files/" + chosen;
    if (!written || ::rename(Native(item).constData(), Native(target).constData()) != 0) {
        const int e = written ? errno : EIO;
        ::unlink(Native(info).constData());  // no entry for an item that never arrived
        return fail("Could not move " + item + " to the trash: " + Why(e));
    }
    if (trashedAs) *trashedAs = target;
    return true;
}

}  // namespace brinvale
