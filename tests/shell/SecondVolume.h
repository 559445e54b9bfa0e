#pragma once
// A second file system for tests of what crosses volumes: a small tmpfs mounted on a temporary
// folder. It needs root on a system that allows mounting; where it cannot be made, ok() is false
// and the test skips.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

namespace brinvale::test {

class SecondVolume {
public:
    SecondVolume() {
        if (::geteuid() == 0 && dir_.isValid())
            mounted_ = ::mount("brinvale-test", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                               MS_NOSUID | MS_NODEV, "size=16m,mode=0755") == 0;
    }
    ~SecondVolume() {
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SecondVolume(const SecondVolume&) = delete;
    SecondVolume& operator=(const SecondVolume&) = delete;

    bool ok() const { return mounted_; }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

}  // namespace brinvale::test
