#include "shell/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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
        data += n;
        size -= n;
    }
    return true;
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

}  // namespace

FileRead ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& out, Links links) {
    out.clear();
    if (path.isEmpty()) return FileRead::Missing;
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    Fd f(::open(Native(path).constData(), flags));
    if (f.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
        if (errno == ELOOP) return FileRead::NotRegular;
        return FileRead::Failed;
    }
    struct stat st {};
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
        if (bytes.size() + n > maxBytes) return FileRead::TooLarge;
        bytes.append(buffer, n);
    }
    out = bytes;
    return FileRead::Read;
}

FileWrite WriteWholeFile(const QString& path, const QByteArray& bytes, int* error) {
    auto fail = [&](int e) {
        if (error) *error = e;
        return FileWrite::Failed;
    };
    if (error) *error = 0;
    const QByteArray target = Native(path);
    if (target.isEmpty()) return fail(ENOENT);

    mode_t mode = 0666;  // the umask applies to a new file
    bool keepMode = false;
    struct stat old {};
    if (::lstat(target.constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return FileWrite::NotRegular;
        mode = old.st_mode & 07777;
        keepMode = true;
    } else if (errno != ENOENT) {
        return fail(errno);
    }

    const QFileInfo fi(path);
    const QByteArray folder = Native(fi.absolutePath());
    const QByteArray stem = folder + "/." + Native(fi.fileName()) + ".";
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = stem + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    if (fd < 0) return fail(EEXIST);
    Fd out(fd);
    auto abandon = [&](int e) {
        ::unlink(temp.constData());
        return fail(e);
    };
    if (keepMode && ::fchmod(out.fd, mode) != 0) return abandon(errno);
    if (!WriteAll(out.fd, bytes.constData(), bytes.size())) return abandon(errno);
    if (::fsync(out.fd) != 0) return abandon(errno);
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0) return abandon(errno);
    if (::rename(temp.constData(), target.constData()) != 0) return abandon(errno);

    // The rename is durable only once the folder's entry is on disk.
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
    return FileWrite::Written;
}

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(Native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace brinvale
