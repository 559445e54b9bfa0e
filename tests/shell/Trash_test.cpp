#include "shell/Trash.h"

#include "SecondVolume.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString Uid() { return QString::number(::getuid()); }

}  // namespace

// On the home trash's volume: into the home trash (made when the data folder is missing), each
// with its info file; a second item of the same name gets another name.
TEST(Trash, SameVolumeGoesToTheHomeTrash) {
    QTemporaryDir dir;
    const QString home = dir.filePath("data/Trash");
    const QString lib = dir.filePath("libs/Club 2/");
    QDir().mkpath(lib);
    WriteBytes(lib + "002.txt", "first");
    QString error, as;
    ASSERT_TRUE(MoveToTrashFolder(lib + "002.txt", home, &error, &as)) << error.toStdString();
    EXPECT_EQ(as, home + "/files/002.txt");
    EXPECT_EQ(ReadBytes(as), "first");
    const QByteArray info = ReadBytes(home + "/info/002.txt.trashinfo");
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" +
                                QUrl::toPercentEncoding(lib + "002.txt", "/") + "\nDeletionDate="))
        << info.toStdString();
    EXPECT_TRUE(info.contains("%202/002.txt"));  // the blank of "Club 2", encoded

    WriteBytes(lib + "002.txt", "second");
    ASSERT_TRUE(MoveToTrashFolder(lib + "002.txt", home, &error, &as));
    EXPECT_EQ(as, home + "/files/002.2.txt");
    EXPECT_EQ(ReadBytes(as), "second");

    // A folder goes with its contents.
    ASSERT_TRUE(MoveToTrashFolder(dir.filePath("libs/Club 2"), home, &error, &as));
    EXPECT_EQ(Names(home + "/files"), (QStringList{"002.2.txt", "002.txt", "Club 2"}));
    EXPECT_EQ(Names(home + "/info"),
              (QStringList{"002.2.txt.trashinfo", "002.txt.trashinfo", "Club 2.trashinfo"}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("libs/Club 2")));

    EXPECT_FALSE(MoveToTrashFolder(dir.filePath("libs/none"), home, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A move that fails leaves the item where it was and no info file behind. Here the trash lies
// inside the folder being trashed, so the folder cannot be renamed into it.
TEST(Trash, FailedMoveLeavesNoInfo) {
    QTemporaryDir dir;
    const QString lib = dir.filePath("Club");
    QDir().mkpath(lib);
    WriteBytes(lib + "/001.txt", "board");
    const QString home = lib + "/Trash";
    QString error;
    EXPECT_FALSE(MoveToTrashFolder(lib, home, &error));
    EXPECT_TRUE(error.contains("Could not move")) << error.toStdString();
    EXPECT_EQ(ReadBytes(lib + "/001.txt"), "board");
    EXPECT_TRUE(Names(home + "/info").isEmpty());
}

// On another volume (a USB stick, a data partition): the volume's own trash, with the path from
// its top folder; an administrator's sticky .Trash is used when there is one.
TEST(Trash, AnotherVolumeUsesItsOwnTrash) {
    SecondVolume vol;
    if (!vol.ok()) GTEST_SKIP() << "no second file system can be mounted here";
    QTemporaryDir dir;
    const QString home = dir.filePath("data/Trash");
    const QString lib = vol.path() + "/libs/Club/";
    QDir().mkpath(lib);
    WriteBytes(lib + "002.txt", "board");
    QDir().mkpath(lib + "Sub");
    QString error, as;
    ASSERT_TRUE(MoveToTrashFolder(lib + "002.txt", home, &error, &as)) << error.toStdString();
    const QString own = vol.path() + "/.Trash-" + Uid();
    EXPECT_EQ(as, own + "/files/002.txt");
    EXPECT_TRUE(ReadBytes(own + "/info/002.txt.trashinfo").contains("\nPath=libs/Club/002.txt\n"));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(QFileInfo::exists(home + "/files/002.txt"));

    const QString shared = vol.path() + "/.Trash";
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_TRUE(MoveToTrashFolder(lib + "Sub", home, &error, &as)) << error.toStdString();
    EXPECT_EQ(as, shared + "/" + Uid() + "/files/Sub");
    EXPECT_TRUE(ReadBytes(shared + "/" + Uid() + "/info/Sub.trashinfo").contains("\nPath=libs/Club/Sub\n"));
}
