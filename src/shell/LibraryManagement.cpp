#include "shell/LibraryManagement.h"

#include "shell/BoardFile.h"
#include "shell/Desktop.h"
#include "shell/Errors.h"
#include "shell/Prompter.h"
#include "shell/LibraryNames.h"
#include "shell/SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <system_error>

namespace brinvale {

namespace fs = std::filesystem;

namespace {

fs::path FsPath(const QString& p) { return fs::path(QFile::encodeName(p).toStdString()); }
QString QtPath(const fs::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.string())); }

// True when `inner` is `outer` or lies below it (both already made absolute and normal).
bool Within(const fs::path& inner, const fs::path& outer) {
    // Whole path elements are compared, not characters: "/libs/ab" is not within "/libs/a",
    // because "ab" differs from "a", while "/libs/a/x" is.
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // the empty last element of a path with a final "/"
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// The path with links and "." / ".." resolved as far as it exists.
fs::path Resolved(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    // On an error only the text of the path is tidied, and links in it stay unresolved.
    return ec ? fs::absolute(p).lexically_normal() : r;
}

// A rename needs write permission on the folder, not on the file it replaces, so ReplaceFile has
// to ask for this bit itself or read-only files would be overwritten.
bool ReadOnly(const fs::file_status& st) {
    return (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

QString SystemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What a copy met on its way: the failures in words, and the first file the disk had no room
// for (once the disk is full nothing more is tried).
struct CopyErrors {
    QStringList errors;
    QString diskFull;
    void Add(const QString& e) { errors << e; }
};

// Why a regular file may not replace what stands at `to`, or the empty text: a link or a
// read-only file there is left as it is.
QString TargetRefused(const fs::path& to) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(to, ec);
    if (!fs::exists(st)) return {};
    if (fs::is_directory(st)) return QtPath(to) + " is a folder";
    if (fs::is_symlink(st)) return QtPath(to) + " is a link";
    if (ReadOnly(st)) return QtPath(to) + " is read only";
    return {};
}

// Copies regular files over their targets through the write-and-rename of the program's own
// files, several at a time so that they share the syncs: each old file stays whole until its new
// one is complete and synced. A copy takes the original's permission bits (a board made read
// only stays so).
void ReplaceFiles(const std::vector<std::pair<fs::path, fs::path>>& files, CopyErrors& out) {
    constexpr size_t Group = 64;
    for (size_t first = 0; first < files.size() && out.diskFull.isEmpty(); first += Group) {
        std::vector<FileToWrite> group;
        for (size_t k = first; k < files.size() && k < first + Group; ++k) {
            const auto& [from, to] = files[k];
            const QString refused = TargetRefused(to);
            if (!refused.isEmpty()) {
                out.Add(refused);
                continue;
            }
            // A file far larger than anything of a library is not read at all.
            std::error_code ec;
            QByteArray bytes;
            if (fs::file_size(from, ec) > std::uintmax_t(MaxHandRecordFileBytes) ||
                ReadWholeFile(QtPath(from), MaxHandRecordFileBytes, bytes) != FileRead::Read) {
                out.Add(QtPath(from) + " cannot be read");
                continue;
            }
            const fs::file_status source = fs::symlink_status(from, ec);
            group.push_back({QtPath(to), bytes, ec ? -1 : int(source.permissions() & fs::perms::mask)});
        }
        const std::vector<FileWriteResult> written = WriteWholeFiles(group);
        for (size_t k = 0; k < written.size(); ++k) {
            const FileWriteResult& r = written[k];
            if (r.result == FileWrite::Written) continue;
            if (r.result == FileWrite::NotRegular) {
                out.Add(group[k].path + " is no regular file");
            } else if (IsDiskFullError(r.error)) {
                if (out.diskFull.isEmpty()) out.diskFull = group[k].path;
                out.Add(group[k].path + ": " + SystemText(r.error));
            } else {
                out.Add(group[k].path + ": " + SystemText(r.error));
            }
        }
    }
}

void CopyTree(const fs::path& from, const fs::path& to, CopyErrors& out) {
    std::error_code ec;
    const fs::file_status target = fs::symlink_status(to, ec);
    if (!fs::exists(target)) {
        fs::create_directory(to, ec);
        if (ec) {
            out.Add(QtPath(to) + ": " + QString::fromStdString(ec.message()));
            if (IsDiskFullError(ec.value())) out.diskFull = QtPath(to);
            return;
        }
    } else if (!fs::is_directory(target)) {
        out.Add(QtPath(to) + " exists and is not a folder");
        return;
    }
    // The listing is taken whole before anything is written.
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    if (ec) {
        out.Add(QtPath(from) + ": " + QString::fromStdString(ec.message()));
        return;
    }
    std::vector<std::pair<fs::path, fs::path>> files;
    std::vector<fs::path> folders;
    for (const fs::directory_entry& e : entries) {
        const fs::file_status st = e.symlink_status(ec);
        if (ec) {
            out.Add(QtPath(e.path()) + ": " + QString::fromStdString(ec.message()));
        } else if (fs::is_symlink(st)) {
            // A link is no part of a library: neither it nor what it points to is copied, so no
            // later save can write through it.
            continue;
        } else if (fs::is_directory(st)) {
            folders.push_back(e.path());
        } else if (fs::is_regular_file(st)) {
            files.emplace_back(e.path(), to / e.path().filename());
        }
        // Devices, pipes and sockets are no part of a library.
    }
    ReplaceFiles(files, out);
    for (const fs::path& folder : folders) {
        if (!out.diskFull.isEmpty()) return;
        CopyTree(folder, to / folder.filename(), out);
    }
}

// A copy to a new destination is made in a hidden folder beside it, ".<name>.<random>.copying",
// and renamed into place once complete: whatever stops it half way (a full disk, kill -9) leaves
// nothing under the destination's name. The copy holds a lock on that folder while it works, so
// that the clean-up at the next start never takes the folder of a copy still under way.
constexpr const char* UnfinishedCopySuffix = ".copying";

bool IsUnfinishedCopyName(const QString& name) {
    static const QRegularExpression pattern("^\\..+\\.[0-9a-z]{1,13}\\.copying$");
    return pattern.match(name).hasMatch();
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void CopyToNewFolder(const fs::path& from, const fs::path& to, CopyErrors& out) {
    const fs::path parent = to.parent_path();
    fs::path hidden;
    int lock = -1;
    for (int attempt = 0; attempt < 100 && lock < 0; ++attempt) {
        std::string name = ".";
        name += to.filename().string();
        name += '.';
        name += QByteArray::number(QRandomGenerator::global()->generate64(), 36).toStdString();
        name += UnfinishedCopySuffix;
        hidden = parent / name;
        if (::mkdir(hidden.c_str(), 0777) != 0) {
            if (errno == EEXIST) continue;
            out.Add(QtPath(to) + ": " + SystemText(errno));
            if (IsDiskFullError(errno)) out.diskFull = QtPath(to);
            return;
        }
        lock = ::open(hidden.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
            out.Add(QtPath(to) + ": " + SystemText(errno));
            if (lock >= 0) ::close(lock);
            std::error_code ec;
            fs::remove_all(hidden, ec);
            return;
        }
    }
    if (lock < 0) {
        out.Add(QtPath(to) + ": " + SystemText(EEXIST));
        return;
    }
    CopyTree(from, hidden, out);
    if (out.errors.isEmpty()) {
        // Never over something that came to stand under that name meanwhile. A file system
        // without that kind of rename gets the plain one after a last look.
        int renamed = ::renameat2(AT_FDCWD, hidden.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
            struct stat st {};
            if (::lstat(to.c_str(), &st) == 0)
                errno = EEXIST;
            else
                renamed = ::rename(hidden.c_str(), to.c_str());
        }
        if (renamed == 0)
            SyncFolder(parent);
        else
            out.Add(QtPath(to) + ": " + SystemText(errno));
    }
    if (!out.errors.isEmpty()) {
        // Nothing of a copy that failed stays behind.
        std::error_code ec;
        fs::remove_all(hidden, ec);
    }
    ::close(lock);
}

}  // namespace

CopyResult CopyFolder(const QString& source, const QString& destination) {
    const fs::path from = Resolved(FsPath(source));
    fs::path to = Resolved(FsPath(destination));
    if (to.filename().empty()) to = to.parent_path();  // "x/Club/" names the folder Club
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return {"The folder " + source + " does not exist"};
    if (Within(to, from) || Within(from, to))
        return {"Cannot copy " + source + " into " + destination + ": one folder holds the other"};
    CopyErrors out;
    const fs::file_status target = fs::symlink_status(to, ec);
    if (fs::exists(target))
        CopyTree(from, to, out);  // a merge, file by file
    else
        CopyToNewFolder(from, to, out);
    return {out.errors.join("\r\n"), out.diskFull};
}

bool CopySucceeded(Prompter& prompter, const CopyResult& result) {
    if (!result.diskFull.isEmpty()) {
        prompter.Message(DiskFullMessage(result.diskFull), Buttons::OK);
        return false;
    }
    if (!result.ok()) RaiseError(Err::PathFileAccess, result.error);
    return true;
}

CopyResult CopyLibraries(const QString& root, const QString& destination) {
    QStringList errors;
    for (const QString& name : LibraryFolders(root)) {
        const CopyResult r = CopyFolder(JoinPath(root, name), JoinPath(destination, name));
        if (!r.ok()) errors << r.error;
        // With the disk full the other libraries would only fail as well.
        if (!r.diskFull.isEmpty()) return {errors.join("\r\n"), r.diskFull};
    }
    return {errors.join("\r\n")};
}

int RemoveUnfinishedCopies(const QString& root) {
    int removed = 0;
    const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks |
                                                   QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!IsUnfinishedCopyName(name)) continue;
        const fs::path folder = FsPath(JoinPath(root, name));
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A copy still under way (another window) holds the lock: its folder stays.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ec;
            if (fs::remove_all(folder, ec) > 0 && !ec) ++removed;
        }
        ::close(fd);
    }
    return removed;
}

int RemoveLeftoverTemporaryFiles(const QString& folder, qint64 olderThanSeconds) {
    int removed = 0;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // One pass over the names, looked at closer only when they have the temporary files' form:
    // a library of 999 boards is opened at every start, before the window shows.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return 0;
    while (const dirent* e = ::readdir(dir)) {
        const size_t n = std::strlen(e->d_name);
        if (e->d_name[0] != '.' || n < 5 || std::strcmp(e->d_name + n - 4, ".tmp") != 0) continue;
        const QString name = QFile::decodeName(e->d_name);
        const QString target = TemporaryTarget(name);
        // Only what the program writes into a library: board files and the results files.
        if (BoardNumberOfFileName(target) == 0 && target != "LIN.txt" && target != "KOPXML.xml")
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (now - qint64(st.st_mtime) < olderThanSeconds) continue;
        if (::unlinkat(::dirfd(dir), e->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

QString JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith('/') ? folder + name : folder + "/" + name;
}

CopyResult CopyBoardFile(const QString& source, const QString& destination) {
    const fs::path from = FsPath(source);
    std::error_code ec;
    if (!IsRegularFile(source)) return {"The file " + source + " does not exist"};
    if (fs::equivalent(from, FsPath(destination), ec)) return {};  // the file itself: nothing to do
    CopyErrors out;
    ReplaceFiles({{from, FsPath(destination)}}, out);
    return {out.errors.join("\r\n"), out.diskFull};
}

bool HoldsBoards(const QString& folder) {
    // Linked files do not count, in line with CopyTree, which would not copy them.
    return !QDir(folder).entryList({"???.txt"}, QDir::Files | QDir::Hidden | QDir::NoSymLinks).isEmpty();
}

bool HasEntry(const QString& folder, const QString& name) {
    // System brings in broken links, pipes and sockets as well, so these occupy a name too.
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .contains(name, Qt::CaseSensitive);
}

QStringList LibraryFolders(const QString& folder) {
    QStringList names;
    // A linked folder is no library: it could lead anywhere outside the root.
    const auto filter = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks;
    // LibraryFolderPath gives no path for a name with blanks around it, so such a folder is not
    // listed.
    for (const QString& d : QDir(folder).entryList(filter))
        if (IsValidLibraryName(d) && d == d.trimmed()) names << d;
    return SortedLibraryNames(names);
}

QString LibraryPath(const QString& root, const QString& name) {
    // A refused name comes back empty, and chop leaves an empty text empty.
    QString folder = LibraryFolderPath(root, name);
    folder.chop(1);  // the final "/"
    return folder;
}

QString MakeLibraryFolder(const QString& folder) {
    if (folder.isEmpty()) return "It is no valid library name";
    QString path = folder;
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // With a final "/" lstat would follow a link to a folder. Without it the link itself is seen
    // and counts as in the way.
    if (::lstat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {};
        return "A file of that name is in the way";
    }
    if (::mkdir(native.constData(), 0777) == 0) return {};
    // errno is read right after mkdir, before another call can change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString CannotCreateLibraryMessage(const QString& folder, const QString& cause) {
    return "Cannot create the library folder\r\n" + folder + "\r\n" + cause;
}

QString ParentOfRoot(const QString& root) {
    // With its final "/" kept, "/home/a/libs/" would give "/home/a/libs" as its own parent instead
    // of "/home/a".
    QString r = root;
    while (r.size() > 1 && r.endsWith('/')) r.chop(1);
    return QFileInfo(r).path();
}

QString LastComponent(const QString& path) {
    // cleanPath drops a final "/", after which fileName would be empty.
    const QString clean = QDir::cleanPath(path);
    return clean == "/" ? QString() : QFileInfo(clean).fileName();
}

// A file of the same name in the root clashes just as a folder does. With A, B and C in `chosen`
// and B in the root, nSame is 1 and copy holds A and C, which ImportSetQuestion words as "2 other
// libraries".
ImportSetPlan PlanImportSet(const QString& chosen, const QString& root) {
    ImportSetPlan plan;
    for (const QString& name : LibraryFolders(chosen + "/")) {
        if (HasEntry(root, name))
            ++plan.nSame;
        else
            plan.copy << name;
    }
    return plan;
}

QString ImportSetQuestion(const ImportSetPlan& plan, const QString& chosen) {
    QString message;
    QString other;
    if (plan.nSame > 0) {
        message = QString::number(plan.nSame) + " of the libraries in \r\n" + chosen +
                  "\r\nhave the same name as your existing libraries\r\nand so will not be "
                  "copied\r\n\r\n";
        other = " other";
    }
    if (plan.copy.isEmpty())
        return message + "There are no" + other + " libraries in the folder\r\n" + chosen;
    return message + QString::number(plan.copy.size()) + other + " libraries will be copied from\r\n" +
           chosen;
}

QString ImportSetReport(int nEmpty, int nCopied) {
    QString text;
    if (nEmpty > 0)
        text = QString::number(nEmpty) +
               " libraries contain no boards\r\n so have not been copied\r\n\r\n";
    return text + QString::number(nCopied) + " libraries have been copied";
}

int DeleteToRecycleBin(Desktop& desktop, const QString& path, QString* error) {
    const QFileInfo fi(path);
    // exists() follows links and is false for a broken one, so isSymLink() lets such a link still
    // go to the trash.
    if (path.isEmpty() || (!fi.exists() && !fi.isSymLink())) {
        if (error) *error = "Nothing to remove at " + path;
        return 2;
    }
    QString why;
    if (!desktop.MoveToTrash(path, &why)) {
        if (error) *error = why;
        return 1;
    }
    return 0;
}

QString PasteQuestion(bool cardsPlaced, int BoardNo, int CopiedBoardNo,
                      const QString& CopiedBoardLibrary, const QString& LibraryName) {
    if (cardsPlaced)
        return "Do you wish to overwrite board " + QString::number(BoardNo) + "\r\nwith board " +
               QString::number(CopiedBoardNo) + " from library: " + CopiedBoardLibrary;
    return "Copy from Library " + CopiedBoardLibrary + ": board " + QString::number(CopiedBoardNo) +
           "\r\nto Library " + LibraryName + ": board " + QString::number(BoardNo);
}

}  // namespace brinvale
