#pragma once
// A second file system for tests of what crosses volumes or runs out of room: a small tmpfs
// mounted on a temporary folder. It needs root on a system that allows mounting; where it cannot
// be made, ok() is false and the test skips.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace brinvale::test {

class SecondVolume {
public:
    explicit SecondVolume(const char* size = "16m") {
        const QByteArray options = QByteArray("size=") + size + ",mode=0755";
        if (::geteuid() == 0 && dir_.isValid())
            mounted_ = ::mount("brinvale-test", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                               MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SecondVolume() {
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SecondVolume(const SecondVolume&) = delete;
    SecondVolume& operator=(const SecondVolume&) = delete;

    bool ok() const { return mounted_; }
    QString path() const { return dir_.path(); }

    // Fills the volume up, then gives back `pagesLeft` pages of 4 KiB (each takes one small
    // file): the writes after those find the disk full. False when it could not be filled.
    bool Fill(int pagesLeft = 0) {
        const QByteArray filler = QFile::encodeName(dir_.path() + "/.filler");
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        const QByteArray block(4096, 'x');
        off_t size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
            if (n <= 0) break;
            size += n;
        }
        const bool full = errno == ENOSPC;
        size -= size % 4096;
        const bool shrunk = ::ftruncate(fd, size - off_t(pagesLeft) * 4096) == 0;
        ::close(fd);
        return full && shrunk;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

}  // namespace brinvale::test
