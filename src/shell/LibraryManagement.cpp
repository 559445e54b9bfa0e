/*
 * Copies library folders and board files, finds the libraries of a folder, words the messages
 * around those commands and hands deletions to the desktop's trash. CopyLibraries calls CopyFolder
 * for each library; that resolves both paths, refuses nested ones and lets CopyTree walk the
 * source, with ReplaceFile writing each regular file. CopyBoardFile goes straight to ReplaceFile.
 * Failures travel back as text, where empty means success, and a folder copy collects them while
 * it goes on with the remaining entries.
 */
#include "shell/LibraryManagement.h"

#include "shell/Desktop.h"
#include "shell/LibraryNames.h"
#include "shell/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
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

// Copies one regular file over `to` through the write-and-rename of the program's own files:
// the old file stays whole until the new one is complete and synced; a link or a read-only file
// at `to` is left as it is.
QString ReplaceFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(to, ec);
    if (fs::exists(st)) {
        if (fs::is_directory(st)) return QtPath(to) + " is a folder";
        if (fs::is_symlink(st)) return QtPath(to) + " is a link";
        if (ReadOnly(st)) return QtPath(to) + " is read only";
    }
    QByteArray bytes;
    if (ReadWholeFile(QtPath(from), MaxHandRecordFileBytes, bytes) != FileRead::Read)
        return QtPath(from) + " cannot be read";
    // The copy takes the original's permission bits: a board made read only stays so.
    const fs::file_status source = fs::symlink_status(from, ec);
    // For a source with rw-r--r-- this is 0644; -1 means its permissions could not be read.
    const int mode = ec ? -1 : int(source.permissions() & fs::perms::mask);
    const FileWriteResult r = WriteWholeFiles({{QtPath(to), bytes, mode}})[0];
    switch (r.result) {
    case FileWrite::Written: return {};
    case FileWrite::NotRegular: return QtPath(to) + " is no regular file";
    case FileWrite::Failed: break;
    }
    return QtPath(to) + ": " + QString::fromLocal8Bit(std::strerror(r.error));
}

// Makes at most one folder level per call, so the parent of `to` must exist. A return gives up
// this subtree only; the caller's loop goes on with its other entries.
void CopyTree(const fs::path& from, const fs::path& to, QStringList& errors) {
    std::error_code ec;
    // The link itself is looked at, so a link to a folder at `to` is reported as no folder and
    // nothing is written through it.
    const fs::file_status target = fs::symlink_status(to, ec);
    if (!fs::exists(target)) {
        fs::create_directory(to, ec);
        if (ec) {
            errors << QtPath(to) + ": " + QString::fromStdString(ec.message());
            return;
        }
    } else if (!fs::is_directory(target)) {
        errors << QtPath(to) + " exists and is not a folder";
        return;
    }
    // The listing is taken whole before anything is written.
    std::vector<fs::directory_entry> entries;
    // increment(ec) reports a failed read through ec where ++ would throw. The loop then ends, and
    // the check below drops the partial listing.
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    if (ec) {
        errors << QtPath(from) + ": " + QString::fromStdString(ec.message());
        return;
    }
    for (const fs::directory_entry& e : entries) {
        const fs::path dest = to / e.path().filename();
        const fs::file_status st = e.symlink_status(ec);
        if (ec) {
            errors << QtPath(e.path()) + ": " + QString::fromStdString(ec.message());
        } else if (fs::is_symlink(st)) {
            // A link is no part of a library: neither it nor what it points to is copied, so no
            // later save can write through it.
            continue;
        } else if (fs::is_directory(st)) {
            CopyTree(e.path(), dest, errors);
        } else if (fs::is_regular_file(st)) {
            const QString err = ReplaceFile(e.path(), dest);
            if (!err.isEmpty()) errors << err;
        }
        // Devices, pipes and sockets are no part of a library.
    }
}

}  // namespace

CopyResult CopyFolder(const QString& source, const QString& destination) {
    // Resolving first lets the nesting test see through links and "..". It also means that a
    // `source` which is itself a link is followed, although links inside the folder are skipped.
    const fs::path from = Resolved(FsPath(source));
    const fs::path to = Resolved(FsPath(destination));
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return {"The folder " + source + " does not exist"};
    // Both directions are tested; equal paths are refused too, since a folder counts as within
    // itself.
    if (Within(to, from) || Within(from, to))
        return {"Cannot copy " + source + " into " + destination + ": one folder holds the other"};
    QStringList errors;
    CopyTree(from, to, errors);
    return {errors.join("\r\n")};
}

CopyResult CopyLibraries(const QString& root, const QString& destination) {
    QStringList errors;
    for (const QString& name : LibraryFolders(root)) {
        // CopyTree creates just the last level, so `destination` must exist already or every
        // library fails.
        const CopyResult r = CopyFolder(JoinPath(root, name), JoinPath(destination, name));
        if (!r.ok()) errors << r.error;
    }
    return {errors.join("\r\n")};
}

QString JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith('/') ? folder + name : folder + "/" + name;
}

CopyResult CopyBoardFile(const QString& source, const QString& destination) {
    const fs::path from = FsPath(source);
    std::error_code ec;
    if (!IsRegularFile(source)) return {"The file " + source + " does not exist"};
    // This compares the files themselves, not their names, so a hard link or a symbolic link to
    // the source also counts as the same file. For a missing destination it returns false with ec
    // set, and the copy goes ahead.
    if (fs::equivalent(from, FsPath(destination), ec)) return {};  // the file itself: nothing to do
    return {ReplaceFile(from, FsPath(destination))};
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
