/*
 * Reads whole files under a byte limit and replaces whole files through temporary files, using
 * POSIX calls directly. A write runs in passes over one list of Pending entries: Prepare checks
 * the target and fills a temporary file, then WriteWholeFiles syncs and closes each one, renames
 * it over its target, and last syncs the folders. An entry that fails is marked done, and later
 * passes skip it while the others go on. StampOf, IsRegularFile and TemporaryTarget let callers
 * recognise changed files, plain files and leftover temporary names.
 */
#include "shell/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brinvale {

namespace {

// Closes the descriptor on every way out.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice, perhaps after its number had been given to
    // another file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

bool WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the data: if 4096 of 10000 bytes go out, the next round
        // starts at byte 4096 with 5904 left.
        data += n;
        size -= n;
    }
    return true;
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

}  // namespace

FileRead ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& out, Links links) {
    // Any result but Read leaves `out` empty, since the bytes gather in a local array first.
    out.clear();
    if (path.isEmpty()) return FileRead::Missing;
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    Fd f(::open(Native(path).constData(), flags));
    if (f.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
        // With O_NOFOLLOW, a link as the last component makes open fail with ELOOP.
        if (errno == ELOOP) return FileRead::NotRegular;
        return FileRead::Failed;
    }
    struct stat st {};
    // Asking the open descriptor, not the path, means the file checked is the very one read, even
    // if the name is replaced meanwhile.
    if (::fstat(f.fd, &st) != 0) return FileRead::Failed;
    if (!S_ISREG(st.st_mode)) return FileRead::NotRegular;

    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileRead::Failed;
        }
        if (n == 0) break;
        // A file of exactly maxBytes still passes. With a limit of 20000, reads of 16384 and 3616
        // bytes are accepted; one byte more gives TooLarge.
        if (bytes.size() + n > maxBytes) return FileRead::TooLarge;
        bytes.append(buffer, n);
    }
    out = bytes;
    return FileRead::Read;
}

namespace {

// One file of a write on its way: the new content in a temporary file beside the old one.
struct Pending {
    FileWrite result = FileWrite::Failed;
    int error = 0;
    int fd = -1;  // open until synced
    QByteArray target, folder, temp;
    bool done = false;  // the result is final

    // The error arrives by value, so close and unlink cannot overwrite the errno being reported.
    // `temp` must be empty unless this write created that file, because whatever it names is
    // deleted.
    void Fail(int e) {
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (!temp.isEmpty()) ::unlink(temp.constData());
        result = FileWrite::Failed;
        error = e;
        done = true;
    }
};

// Checks what the path names and writes the new content to a fresh temporary file (not synced).
void Prepare(const QString& path, const QByteArray& bytes, int givenMode, Pending& p) {
    p.target = Native(path);
    if (p.target.isEmpty()) return p.Fail(ENOENT);
    mode_t mode = 0666;  // the umask applies to a new file
    bool keepMode = false;
    struct stat old {};
    if (::lstat(p.target.constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            p.result = FileWrite::NotRegular;
            p.done = true;
            return;
        }
        mode = old.st_mode & 07777;
        keepMode = true;
    } else if (errno != ENOENT) {
        return p.Fail(errno);
    }
    if (givenMode >= 0) {
        mode = mode_t(givenMode) & 07777;
        keepMode = true;
    }

    const QFileInfo fi(path);
    p.folder = Native(fi.absolutePath());
    const QByteArray stem = p.folder + "/." + Native(fi.fileName()) + ".";
    // Only a name already taken (EEXIST) leads to another try; any other error ends the write at
    // once.
    for (int attempt = 0; attempt < 100 && p.fd < 0; ++attempt) {
        p.temp = stem + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        p.fd = ::open(p.temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      mode);
        if (p.fd < 0 && errno != EEXIST) {
            p.temp.clear();
            return p.Fail(errno);
        }
    }
    if (p.fd < 0) {
        p.temp.clear();
        return p.Fail(EEXIST);
    }
    // open applies the umask to the mode, so bits to be kept are set again: with umask 022, 0664
    // would otherwise become 0644.
    if (keepMode && ::fchmod(p.fd, mode) != 0) return p.Fail(errno);
    if (!WriteAll(p.fd, bytes.constData(), bytes.size())) return p.Fail(errno);
}

}  // namespace

namespace {

void SyncNativeFolder(const QByteArray& folder) {
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
}

}  // namespace

void SyncFolder(const QString& folder) { SyncNativeFolder(Native(folder)); }

std::vector<FileWriteResult> WriteWholeFiles(const std::vector<FileToWrite>& files,
                                             FolderSync folderSync) {
    std::vector<Pending> pending(files.size());
    for (size_t i = 0; i < files.size(); ++i) Prepare(files[i].path, files[i].bytes, files[i].mode, pending[i]);
    // Synced one after another, the files written above share the disk's commits.
    for (Pending& p : pending) {
        if (p.done) continue;
        if (::fsync(p.fd) != 0) {
            p.Fail(errno);
            continue;
        }
        const int closed = ::close(p.fd);
        // Cleared before Fail can run, so that the descriptor is not closed a second time.
        p.fd = -1;
        if (closed != 0) p.Fail(errno);
    }
    std::vector<QByteArray> folders;
    for (Pending& p : pending) {
        if (p.done) continue;
        if (::rename(p.temp.constData(), p.target.constData()) != 0) {
            p.Fail(errno);
            continue;
        }
        p.result = FileWrite::Written;
        p.done = true;
        // Only folders where a rename succeeded are listed, each once.
        if (std::find(folders.begin(), folders.end(), p.folder) == folders.end())
            folders.push_back(p.folder);
    }
    // A rename is durable only once the folder's entry is on disk.
    if (folderSync == FolderSync::Now)
        for (const QByteArray& folder : folders) SyncNativeFolder(folder);
    std::vector<FileWriteResult> results;
    results.reserve(pending.size());
    for (const Pending& p : pending) results.push_back({p.result, p.error});
    return results;
}

FileWrite WriteWholeFile(const QString& path, const QByteArray& bytes, int* error) {
    // One file in gives one result out, so element 0 exists.
    const FileWriteResult r = WriteWholeFiles({{path, bytes}})[0];
    if (error) *error = r.error;
    return r.result;
}

FileStamp StampOf(const QString& path) {
    struct stat st {};
    FileStamp s;
    if (path.isEmpty() || ::lstat(Native(path).constData(), &st) != 0) return s;
    s.present = true;
    s.size = qint64(st.st_size);
    // Widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    return s;
}

QString TemporaryTarget(const QString& name) {
    // "." + target + "." + a 64-bit random number in base 36 + ".tmp", as Prepare makes it.
    static const QRegularExpression pattern("^\\.(.+)\\.[0-9a-z]{1,13}\\.tmp$");
    // The greedy group runs up to the last dot that still lets the rest match, so dots within the
    // target's name stay in it. Thirteen base 36 digits are enough for any 64-bit number.
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(Native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace brinvale
