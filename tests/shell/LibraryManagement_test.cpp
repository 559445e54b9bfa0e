// Library folders on disk: the careful folder copy, the listings the commands rely on, the
// import texts and the trash.
#include "shell/LibraryManagement.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// A folder of its own for each test, addressed by relative paths and removed with the object, so
// no test sees another's files.
struct Tree {
    QTemporaryDir dir;
    QString Path(const QString& rel) const { return dir.path() + "/" + rel; }
    // Makes the missing parent folders first, so a single call such as File("src/sub/002.txt")
    // builds the whole branch.
    void File(const QString& rel, const QByteArray& bytes = "x") {
        QDir().mkpath(QFileInfo(Path(rel)).path());
        WriteBytes(Path(rel), bytes);
    }
    void Folder(const QString& rel) { QDir().mkpath(Path(rel)); }
    QByteArray Read(const QString& rel) const { return ReadBytes(Path(rel)); }
    // QFileInfo::exists follows links, so a link whose target is gone counts as absent.
    bool Exists(const QString& rel) const { return QFileInfo::exists(Path(rel)); }
};

}  // namespace

// Covers the three outcomes of a merge: 001.txt is replaced, 005.txt exists only in the
// destination and stays, and sub is created with its file.
TEST(CopyFolder, MergesIntoAnExistingFolderReplacingSameNamedFiles) {
    Tree t;
    t.File("src/001.txt", "new one");
    t.File("src/sub/002.txt", "nested");
    t.File("dst/001.txt", "old one");
    t.File("dst/005.txt", "kept");
    const CopyResult r = CopyFolder(t.Path("src"), t.Path("dst"));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(t.Read("dst/001.txt"), "new one");
    EXPECT_EQ(t.Read("dst/005.txt"), "kept");
    EXPECT_EQ(t.Read("dst/sub/002.txt"), "nested");
    // No temporary file is left behind.
    EXPECT_EQ(QDir(t.Path("dst")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A destination that does not exist becomes the copy itself, not a folder around it: the board
// arrives as Teach/001.txt, not Teach/Club/001.txt.
TEST(CopyFolder, CreatesTheDestinationAsTheCopy) {
    Tree t;
    t.File("Club/001.txt", "one");
    ASSERT_TRUE(CopyFolder(t.Path("Club"), t.Path("Teach")).ok());
    EXPECT_EQ(t.Read("Teach/001.txt"), "one");
    EXPECT_EQ(t.Read("Club/001.txt"), "one");
}

// A copy takes each file's permission bits with it: a board the user made read only in the
// library copied stays read only, in a new folder and over an older file alike.
TEST(CopyFolder, CopiesKeepTheirPermissionBits) {
    Tree t;
    t.File("src/001.txt", "guarded");
    t.File("src/002.txt", "open");
    // The bits are set after the file is written, since a read-only file could not be filled
    // afterwards.
    QFile::setPermissions(t.Path("src/001.txt"), QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup);
    t.File("old/001.txt", "older");
    // "new" does not exist yet, while "old" already holds a writable 001.txt whose bits must give
    // way to those of the source.
    for (const char* to : {"new", "old"}) {
        SCOPED_TRACE(to);
        ASSERT_TRUE(CopyFolder(t.Path("src"), t.Path(to)).ok());
        EXPECT_EQ(t.Read(QString(to) + "/001.txt"), "guarded");
        EXPECT_EQ(QFileInfo(t.Path(QString(to) + "/001.txt")).permissions(),
                  QFileInfo(t.Path("src/001.txt")).permissions());
        // Compared with the source file and not with a fixed mode, so the result does not depend
        // on the umask the tests run under.
        EXPECT_EQ(QFileInfo(t.Path(QString(to) + "/002.txt")).permissions(),
                  QFileInfo(t.Path("src/002.txt")).permissions());
    }
}

// On POSIX systems, renaming over a file needs write permission on its folder only, so a read-only
// board is protected only if the copy looks at the file's own bits. The refusal is reported by
// name and does not stop the remaining files.
TEST(CopyFolder, NeverReplacesAReadOnlyFile) {
    Tree t;
    t.File("src/001.txt", "new");
    t.File("src/002.txt", "two");
    t.File("dst/001.txt", "guarded");
    QFile::setPermissions(t.Path("dst/001.txt"), QFile::ReadOwner | QFile::ReadUser);
    const CopyResult r = CopyFolder(t.Path("src"), t.Path("dst"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains("001.txt"));
    EXPECT_EQ(t.Read("dst/001.txt"), "guarded");
    EXPECT_EQ(t.Read("dst/002.txt"), "two");  // the others still arrive
}

TEST(CopyFolder, RefusesFoldersThatHoldEachOther) {
    Tree t;
    t.File("root/Club/001.txt");
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"root/Club", "root/Club"},           // onto itself
        {"root", "root/Club/root"},           // into itself, without end
        {"root/Club", "root"},                // into its own parent as that parent
        {"root/Club", "root/Club/../Club"},   // the same folder spelt otherwise
    };
    // Each pair must fail before anything is written, because all four use the same tree and the
    // checks below count what is left in it.
    for (const auto& c : cases) {
        const CopyResult r = CopyFolder(t.Path(c.from), t.Path(c.to));
        EXPECT_FALSE(r.ok()) << c.from << " -> " << c.to;
    }
    EXPECT_FALSE(t.Exists("root/Club/root"));
    // Club is the only entry the root began with, so a count of 1 shows that neither a copy nor a
    // work folder was left there.
    EXPECT_EQ(QDir(t.Path("root")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

// A library holding "002.txt -> ~/.bashrc": the copy takes neither the link nor what it points
// to, so no later save in the copy can write through it; a link already at the destination is
// never written through either.
TEST(CopyFolder, SkipsLinks) {
    Tree t;
    t.File("outside/secret.txt", "private");
    t.File("src/001.txt", "board");
    t.File("src/003.txt", "board 3");
    // Three kinds of link: to a file, to a folder, and back to the source folder itself. They are
    // passed over silently, so the copy still reports success.
    ASSERT_TRUE(QFile::link(t.Path("outside/secret.txt"), t.Path("src/002.txt")));
    ASSERT_TRUE(QFile::link(t.Path("outside"), t.Path("src/away")));
    ASSERT_TRUE(QFile::link(t.Path("src"), t.Path("src/loop")));  // would never end if followed
    ASSERT_TRUE(CopyFolder(t.Path("src"), t.Path("dst")).ok());
    // QDir::System makes the listing include broken links too, so a link copied with a dead target
    // would also show up here.
    EXPECT_EQ(QDir(t.Path("dst")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"001.txt", "003.txt"}));

    t.File("dst2/003.txt", "old");
    // Here the link stands at the destination, where an ordinary write to 001.txt would change
    // outside/secret.txt. Unlike a link in the source this is reported as an error, and 003.txt is
    // still replaced.
    ASSERT_TRUE(QFile::link(t.Path("outside/secret.txt"), t.Path("dst2/001.txt")));
    const CopyResult r = CopyFolder(t.Path("src"), t.Path("dst2"));
    EXPECT_TRUE(r.error.contains("001.txt is a link")) << r.error.toStdString();
    EXPECT_EQ(t.Read("outside/secret.txt"), "private");
    EXPECT_EQ(t.Read("dst2/003.txt"), "board 3");
}

// A copy to a new name that fails half way (here a file far too large for a library) leaves
// nothing under that name and no hidden folder of its own beside it, and says which file failed.
TEST(CopyFolder, AFailedCopyLeavesNothingBehind) {
    Tree t;
    t.File("root/Club/001.txt", "one");
    t.File("root/Club/002.txt", "two");
    QFile huge(t.Path("root/Club/003.txt"));
    // Resizing sets the length to 2^30 bytes, 1 GiB, without writing them, so on most file systems
    // the file takes up hardly any disk space.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
    huge.close();
    const CopyResult r = CopyFolder(t.Path("root/Club"), t.Path("root/Copy1"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains("003.txt")) << r.error.toStdString();
    // The Hidden filter matters: without it a work folder with a dot name would be left out of the
    // list and the test would pass wrongly.
    EXPECT_EQ(QDir(t.Path("root")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Club"});
}

// kill -9 at some moment of a copy of a 999-board library: the copy's name holds the whole copy
// or nothing at all, and what the killed copy made is removed at the next start.
TEST(CopyFolder, KilledHalfWayLeavesNothingUnderTheName) {
    Tree t;
    // Names are padded to three digits, 001.txt to 999.txt. The contents depend on n alone, so the
    // check further down can make board 999 again and compare it.
    for (int n = 1; n <= 999; ++n)
        t.File(QString("root/Club/%1.txt").arg(n, 3, 10, QChar('0')), ShuffledBoardFile(n));
    const QString root = t.Path("root");
    // Progress is read from the disk, as the child prints nothing. Hidden folders are counted as
    // well, because an unfinished copy grows under a dot name and not under its final one.
    const auto filesBeside = [&] {
        // The files of every folder in the root but the library copied.
        int files = 0;
        for (const QString& d : QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            if (d != "Club") files += int(QDir(root + "/" + d).entryList(QDir::Files | QDir::Hidden).size());
        return files;
    };
    // The numbers are counts of files already copied, so the kill falls at the start, early, in
    // the middle and near the end of the 999. Each round copies to a name of its own.
    for (int killAt : {1, 100, 500, 900}) {
        SCOPED_TRACE(killAt);
        const QString copy = root + "/Copy" + QString::number(killAt);
        QProcess child;
        child.start(QString(BRINVALE_CHILD_DIR) + "/LibraryCopy_child", {root + "/Club", copy});
        ASSERT_TRUE(child.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // Looks again every 200 microseconds to land near the wanted count; the limit of 60
        // seconds keeps a stuck child from hanging the test.
        while (child.state() == QProcess::Running && filesBeside() < killAt && waited.elapsed() < 60000)
            QThread::usleep(200);
        ::kill(pid_t(child.processId()), SIGKILL);
        // Waits until the child is really gone, so nothing is still writing when the folders are
        // examined.
        child.waitForFinished();
        // The name may be absent, but if it exists it must hold all 999 boards. That can hold at
        // any moment only if the name appears in one step, after the last file is complete.
        if (QFileInfo::exists(copy)) {
            EXPECT_EQ(QDir(copy).entryList(QDir::Files | QDir::Hidden).size(), 999);
            EXPECT_EQ(ReadBytes(copy + "/999.txt"), ShuffledBoardFile(999));
        }
        // Stands for the clean-up at the next start. It is given the root with its closing slash,
        // and afterwards no folder with a dot name may remain.
        RemoveUnfinishedCopies(root + "/");
        for (const QString& d : QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(d.startsWith('.')) << d.toStdString();
    }
}

// A missing source must not leave an empty destination behind, and a plain file where the folder
// should go is neither removed nor changed.
TEST(CopyFolder, MissingSourceOrFileInTheWay) {
    Tree t;
    EXPECT_FALSE(CopyFolder(t.Path("nothing"), t.Path("dst")).ok());
    EXPECT_FALSE(t.Exists("dst"));
    t.File("src/001.txt");
    t.File("dst", "a file where the copy should go");
    EXPECT_FALSE(CopyFolder(t.Path("src"), t.Path("dst")).ok());
    EXPECT_EQ(t.Read("dst"), "a file where the copy should go");
}

// Only visible folders count as libraries, so .backup and notes.txt stay behind without being
// errors.
TEST(CopyLibraries, TakesLibraryFoldersOnlyAndGoesOnPastAFailure) {
    Tree t;
    t.File("root/Club/001.txt", "club");
    t.File("root/Teach/002.txt", "teach");
    t.File("root/.backup/001.txt");
    t.File("root/notes.txt");
    // The destination inside the root: Club and Teach still arrive, "new" itself cannot.
    t.Folder("root/new");
    // Copying "new" would mean copying it into itself, as root/new/new. That one refusal makes the
    // whole result fail, while Club and Teach are still copied.
    const CopyResult r = CopyLibraries(t.Path("root/"), t.Path("root/new/"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(t.Read("root/new/Club/001.txt"), "club");
    EXPECT_EQ(t.Read("root/new/Teach/002.txt"), "teach");
    EXPECT_FALSE(t.Exists("root/new/.backup"));
    EXPECT_FALSE(t.Exists("root/new/notes.txt"));
    EXPECT_FALSE(t.Exists("root/new/new"));
}

// Copying a file onto itself succeeds and changes nothing, whereas CopyFolder refuses a folder
// onto itself. A read-only target is refused here as well and keeps its content.
TEST(CopyBoardFile, ReplacesCreatesAndRefuses) {
    Tree t;
    t.File("Club/007.txt", "seven");
    t.File("Teach/003.txt", "three");
    ASSERT_TRUE(CopyBoardFile(t.Path("Club/007.txt"), t.Path("Teach/003.txt")).ok());
    EXPECT_EQ(t.Read("Teach/003.txt"), "seven");
    ASSERT_TRUE(CopyBoardFile(t.Path("Club/007.txt"), t.Path("Teach/009.txt")).ok());
    EXPECT_EQ(t.Read("Teach/009.txt"), "seven");
    // Onto itself: nothing changes.
    ASSERT_TRUE(CopyBoardFile(t.Path("Club/007.txt"), t.Path("Club/007.txt")).ok());
    EXPECT_EQ(t.Read("Club/007.txt"), "seven");
    t.File("Teach/004.txt", "mine");
    QFile::setPermissions(t.Path("Teach/004.txt"), QFile::ReadOwner);
    EXPECT_FALSE(CopyBoardFile(t.Path("Club/007.txt"), t.Path("Teach/004.txt")).ok());
    EXPECT_EQ(t.Read("Teach/004.txt"), "mine");
}

// A board's name has exactly three digits before ".txt": 01.txt and 0001.txt do not count, nor
// does a folder called 002.txt. LIN.txt alone is enough.
TEST(LibraryListings, HoldsBoards) {
    const struct {
        const char* entry;
        bool folder;
        bool holds;
    } cases[] = {
        {"001.txt", false, true}, {"LIN.txt", false, true},   {"01.txt", false, false},
        {"0001.txt", false, false}, {"002.txt", true, false}, {"001.dat", false, false},
    };
    for (const auto& c : cases) {
        // A new tree for each case, so the answer rests on one single entry.
        Tree t;
        if (c.folder)
            t.Folder(QString("lib/") + c.entry);
        else
            t.File(QString("lib/") + c.entry);
        EXPECT_EQ(HoldsBoards(t.Path("lib")), c.holds) << c.entry;
    }
}

// HasEntry answers whether a name is taken, by a file or a folder alike, while LibraryFolders
// lists only usable libraries: a file, a dot name and a name with a leading blank are left out.
TEST(LibraryListings, EntriesAndLibraryFolders) {
    Tree t;
    t.Folder("root/Club");
    t.Folder("root/alpha");
    t.Folder("root/.hidden");
    t.Folder("root/ spaced");
    t.File("root/Notes");
    EXPECT_TRUE(HasEntry(t.Path("root"), "Club"));
    EXPECT_TRUE(HasEntry(t.Path("root"), "Notes"));  // files count as entries
    EXPECT_FALSE(HasEntry(t.Path("root"), "club"));  // letter case counts
    // The order ignores letter case: by character code "Club" would come before "alpha".
    EXPECT_EQ(LibraryFolders(t.Path("root/")), QStringList({"alpha", "Club"}));
}

// The result is empty for a name that could lead out of the root or that the listing would not
// offer. The path is built from the text alone, so /libs need not exist on the machine running the
// test.
TEST(LibraryListings, LibraryPathStaysInsideTheRoot) {
    const QString root = "/libs/";
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"Club", "/libs/Club"}, {"..", ""},       {"../etc", ""}, {"a/b", ""},   {"a\\b", ""},
        {"", ""},              {".hidden", ""}, {" Club", ""},   {"Club\r", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LibraryPath(root, c.name), QString(c.path)) << c.name;
    // With no root set the result is empty too, and not "Club", which would be taken relative to
    // the working folder.
    EXPECT_EQ(LibraryPath(QString(), "Club"), QString());
}

// The closing slash is dropped before the last part is cut off; otherwise the parent of
// "/home/u/libs/" would come out as the root itself. At the top the parent stays "/" and does not
// become empty.
TEST(LibraryListings, ParentAndLastComponent) {
    EXPECT_EQ(ParentOfRoot("/home/u/libs/"), QString("/home/u"));
    EXPECT_EQ(ParentOfRoot("/libs/"), QString("/"));
    EXPECT_EQ(LastComponent("/media/stick/Club"), QString("Club"));
    EXPECT_EQ(LastComponent("/"), QString());
}

// Of the three visible folders, Club meets a folder and Teach a file of the same name, which gives
// nSame 2. "club" differs from "Club" in case and so is copied. The dot folder and the file readme
// are in neither count.
TEST(ImportSet, PlanSplitsClashesFromCopies) {
    Tree t;
    t.Folder("root/Club");
    t.File("root/Teach");  // a file of the same name clashes as well
    t.Folder("from/Club");
    t.Folder("from/Teach");
    t.Folder("from/club");
    t.Folder("from/.git");
    t.File("from/readme");
    const ImportSetPlan plan = PlanImportSet(t.Path("from"), t.Path("root/"));
    EXPECT_EQ(plan.nSame, 2);
    EXPECT_EQ(plan.copy, QStringList({"club"}));
}

// The question has four forms, by whether there are clashes and whether anything is left to copy.
// The word "other" appears only when clashes were mentioned first.
TEST(ImportSet, QuestionAndReportTexts) {
    const QString p = "/media/stick";
    ImportSetPlan none;
    none.nSame = 3;
    EXPECT_EQ(ImportSetQuestion(none, p),
              "3 of the libraries in \r\n/media/stick\r\nhave the same name as your existing "
              "libraries\r\nand so will not be copied\r\n\r\nThere are no other libraries in the "
              "folder\r\n/media/stick");
    ImportSetPlan two;
    two.copy = {"A", "B"};
    EXPECT_EQ(ImportSetQuestion(two, p), "2 libraries will be copied from\r\n/media/stick");
    two.nSame = 1;
    EXPECT_TRUE(ImportSetQuestion(two, p).endsWith("\r\n\r\n2 other libraries will be copied from\r\n/media/stick"));
    EXPECT_EQ(ImportSetQuestion(ImportSetPlan{}, p), "There are no libraries in the folder\r\n/media/stick");

    // The first number is the empty libraries passed over, the second those copied. The sentence
    // about empty ones goes when there are none, and the plural is used even for 1.
    EXPECT_EQ(ImportSetReport(2, 1),
              "2 libraries contain no boards\r\n so have not been copied\r\n\r\n1 libraries have been copied");
    EXPECT_EQ(ImportSetReport(0, 0), "0 libraries have been copied");
}

// The results are 0 for moved to the trash, 1 for a trash that did not take the folder, and 2 for
// nothing there to delete. After a 1 the folder must still be whole, since deleting it outright is
// no substitute.
TEST(DeleteToRecycleBin, TrashOrReportNeverDeleteForGood) {
    Tree t;
    t.File("root/Old/001.txt");
    FakeDesktop desktop;
    desktop.trashWorks = false;
    QString why;
    EXPECT_EQ(DeleteToRecycleBin(desktop, t.Path("root/Old"), &why), 1);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(t.Exists("root/Old/001.txt"));

    desktop.trashWorks = true;
    EXPECT_EQ(DeleteToRecycleBin(desktop, t.Path("root/Old")), 0);
    EXPECT_EQ(desktop.trashed, QStringList{t.Path("root/Old")});
    // A folder already trashed and an empty path both give 2, and the count below shows that
    // neither reached the desktop's trash.
    EXPECT_EQ(DeleteToRecycleBin(desktop, t.Path("root/Old")), 2);
    EXPECT_EQ(DeleteToRecycleBin(desktop, QString()), 2);
    EXPECT_EQ(desktop.trashed.size(), 1);
}

// The first board number is the target and the second the source. The overwriting form names only
// the library the board comes from; the other form names both.
TEST(PasteQuestion, WordingFollowsTheCardsOnTheTable) {
    EXPECT_EQ(PasteQuestion(true, 3, 7, "Club", "Teach"),
              "Do you wish to overwrite board 3\r\nwith board 7 from library: Club");
    EXPECT_EQ(PasteQuestion(false, 3, 7, "Club", "Teach"),
              "Copy from Library Club: board 7\r\nto Library Teach: board 3");
}
