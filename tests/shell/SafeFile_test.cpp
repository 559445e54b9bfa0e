#include "shell/SafeFile.h"

#include "shell/BoardFile.h"
#include "shell/Errors.h"
#include "shell/LibraryNames.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Runs `read` with a watchdog: a read that blocks on a pipe is released by opening its write end
// and reported as a failure instead of hanging the test program.
template <class F>
auto WithoutBlocking(const QString& fifo, F read) {
    auto result = std::async(std::launch::async, read);
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the read blocked on the named pipe";
        const int w = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        if (w >= 0) ::close(w);
    }
    return result.get();
}

}  // namespace

// A library folder holding links and special files: none of them is read, and nothing reads
// without end (a link to /dev/zero reports size 0).
TEST(SafeFile, ReadsOnlyRegularFiles) {
    QTemporaryDir dir;
    const QString outside = dir.filePath("outside.txt");
    WriteBytes(outside, "secret");
    const QString lib = dir.filePath("Club/");
    ASSERT_TRUE(QDir().mkpath(lib));
    WriteBytes(lib + "001.txt", "board");
    ASSERT_TRUE(QFile::link(outside, lib + "002.txt"));
    ASSERT_TRUE(QFile::link("/dev/zero", lib + "003.txt"));
    ASSERT_TRUE(QFile::link(lib + "none", lib + "004.txt"));  // dangling
    ASSERT_TRUE(QDir().mkdir(lib + "005.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(lib + "006.txt").constData(), 0644), 0);

    const struct {
        const char* name;
        Links links;
        FileRead expected;
    } cases[] = {
        {"001.txt", Links::Refuse, FileRead::Read},
        {"002.txt", Links::Refuse, FileRead::NotRegular},
        {"002.txt", Links::Follow, FileRead::Read},
        {"003.txt", Links::Refuse, FileRead::NotRegular},
        {"003.txt", Links::Follow, FileRead::NotRegular},
        {"004.txt", Links::Refuse, FileRead::NotRegular},
        {"004.txt", Links::Follow, FileRead::Missing},
        {"005.txt", Links::Refuse, FileRead::NotRegular},
        {"006.txt", Links::Refuse, FileRead::NotRegular},
        {"006.txt", Links::Follow, FileRead::NotRegular},
        {"007.txt", Links::Refuse, FileRead::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = "old";
        const QString path = lib + c.name;
        EXPECT_EQ(WithoutBlocking(path, [&] { return ReadWholeFile(path, 1 << 20, bytes, c.links); }),
                  c.expected);
        if (c.expected != FileRead::Read) {
            EXPECT_TRUE(bytes.isEmpty());
        }
    }

    // The limit counts bytes read.
    QByteArray bytes;
    EXPECT_EQ(ReadWholeFile(lib + "001.txt", 5, bytes), FileRead::Read);
    EXPECT_EQ(bytes, "board");
    EXPECT_EQ(ReadWholeFile(lib + "001.txt", 4, bytes), FileRead::TooLarge);

    // The board reader on the same folder: only the regular file is a board.
    for (const char* name : {"002.txt", "003.txt", "005.txt", "006.txt"}) {
        SCOPED_TRACE(name);
        BoardData b;
        const QString path = lib + name;
        EXPECT_EQ(WithoutBlocking(path, [&] { return ReadBoardFile(path, b); }),
                  BoardRead::Unreadable);
    }
}

TEST(SafeFile, WritesAtomicallyAndNeverThroughALink) {
    QTemporaryDir dir;
    const QString outside = dir.filePath("bashrc");
    WriteBytes(outside, "user's own file");
    const QString lib = dir.filePath("Club/");
    ASSERT_TRUE(QDir().mkpath(lib));

    // New and replaced files; the permission bits of a replaced file stay.
    EXPECT_EQ(WriteWholeFile(lib + "001.txt", "one"), FileWrite::Written);
    EXPECT_EQ(ReadBytes(lib + "001.txt"), "one");
    ASSERT_EQ(::chmod(QFile::encodeName(lib + "001.txt").constData(), 0640), 0);
    EXPECT_EQ(WriteWholeFile(lib + "001.txt", "two"), FileWrite::Written);
    EXPECT_EQ(ReadBytes(lib + "001.txt"), "two");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(lib + "001.txt").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Links, dangling links and folders are left as they are.
    ASSERT_TRUE(QFile::link(outside, lib + "002.txt"));
    ASSERT_TRUE(QFile::link(dir.filePath("made-by-write"), lib + "003.txt"));
    ASSERT_TRUE(QDir().mkdir(lib + "004.txt"));
    for (const char* name : {"002.txt", "003.txt", "004.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WriteWholeFile(lib + name, "board"), FileWrite::NotRegular);
        EXPECT_EQ(WriteBoardFile(lib + name, "board"), BoardWrite::AccessDenied);
    }
    EXPECT_EQ(ReadBytes(outside), "user's own file");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("made-by-write")));
    EXPECT_TRUE(QFileInfo(lib + "002.txt").isSymLink());

    // A folder that has gone: the error number, and nothing made.
    int error = 0;
    EXPECT_EQ(WriteWholeFile(dir.filePath("gone/001.txt"), "x", &error), FileWrite::Failed);
    EXPECT_EQ(error, ENOENT);

    // No temporary file is left behind by any of it.
    EXPECT_EQ(Entries(lib), (QStringList{"001.txt", "002.txt", "003.txt", "004.txt"}));
}

// Long runs write many board files from worker threads at once.
TEST(SafeFile, WritesFromSeveralThreads) {
    QTemporaryDir dir;
    std::vector<std::future<FileWrite>> writes;
    for (int i = 1; i <= 24; ++i)
        writes.push_back(std::async(std::launch::async, [&, i] {
            return WriteWholeFile(dir.filePath(BoardFileName(i)), QByteArray::number(i));
        }));
    for (auto& w : writes) EXPECT_EQ(w.get(), FileWrite::Written);
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(ReadBytes(dir.filePath(BoardFileName(i))), QByteArray::number(i));
    EXPECT_EQ(Entries(dir.path()).size(), 24);
}

// Files written together get, each, what a write of its own gives: the results in order, the
// content and permission bits of each, links and lost folders refused, no temporary file left.
TEST(SafeFile, WritesAGroupAsEachAlone) {
    QTemporaryDir dir;
    const QString club = dir.filePath("Club/"), other = dir.filePath("Other/");
    ASSERT_TRUE(QDir().mkpath(club) && QDir().mkpath(other));
    WriteBytes(club + "002.txt", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(club + "002.txt").constData(), 0640), 0);
    WriteBytes(dir.filePath("outside"), "user's own file");
    ASSERT_TRUE(QFile::link(dir.filePath("outside"), club + "003.txt"));
    WriteBytes(other + "005.txt", "read only");
    ASSERT_EQ(::chmod(QFile::encodeName(other + "005.txt").constData(), 0444), 0);

    struct Case {
        QString path;
        FileWrite whole;
        BoardWrite board;
    };
    const std::vector<Case> cases{
        {club + "001.txt", FileWrite::Written, BoardWrite::Written},
        {club + "002.txt", FileWrite::Written, BoardWrite::Written},
        {club + "003.txt", FileWrite::NotRegular, BoardWrite::AccessDenied},
        {dir.filePath("gone/004.txt"), FileWrite::Failed, BoardWrite::Failed},
        {other + "006.txt", FileWrite::Written, BoardWrite::Written},
    };
    std::vector<FileToWrite> files;
    for (size_t i = 0; i < cases.size(); ++i)
        files.push_back({cases[i].path, QByteArray::number(int(i) + 1)});
    const std::vector<FileWriteResult> whole = WriteWholeFiles(files);
    ASSERT_EQ(whole.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path.toStdString());
        EXPECT_EQ(whole[i].result, cases[i].whole);
        if (cases[i].whole == FileWrite::Written) {
            EXPECT_EQ(whole[i].error, 0);
            EXPECT_EQ(ReadBytes(cases[i].path), QByteArray::number(int(i) + 1));
        }
    }
    EXPECT_EQ(whole[3].error, ENOENT);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(club + "002.txt").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(dir.filePath("outside")), "user's own file");

    // Board files: a read-only file is refused beside the others, which are written.
    files.push_back({other + "005.txt", "new"});
    const std::vector<BoardFileWrite> boards = WriteBoardFiles(files);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(boards[i].result, cases[i].board) << i;
    EXPECT_EQ(boards[3].error, Err::PathNotFound);
    EXPECT_EQ(boards[5].result, BoardWrite::AccessDenied);
    EXPECT_EQ(ReadBytes(other + "005.txt"), "read only");
    EXPECT_EQ(Entries(club), (QStringList{"001.txt", "002.txt", "003.txt"}));
    EXPECT_EQ(Entries(other), (QStringList{"005.txt", "006.txt"}));
}
