/*
 * Checks the text rules for library folders and board files: which names are accepted, which typed
 * characters are refused, how names sort and how paths are put together. The tests compare plain
 * values and create no folder or file. The rules meet in the last test, where a name such as ".."
 * gives an empty path instead of a joined one, so a caller has to check for an empty result before
 * using it.
 */
#include "shell/LibraryNames.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace brinvale;

TEST(LibraryNames, WholeFolderNames) {
    for (const char* good : {"Default", "Club 2024", "a.b", "  padded  ", "x..y", "Ünïcødé"})
        EXPECT_TRUE(IsValidLibraryName(QString::fromUtf8(good))) << good;
    // The NUL is added as a QChar because a C string literal would end at it. " .hidden" shows
    // that a blank in front does not make a leading dot acceptable.
    const QString bad[] = {"", "   ", ".", "..", ".backup", " .hidden", "a/b", "../up", "a\\b",
                           "/abs", QString("tab\there"), QString("nul") + QChar(0),
                           QString("cr\r"), QString("del") + QChar(0x7F), QString("c1") + QChar(0x85)};
    for (const QString& b : bad) EXPECT_FALSE(IsValidLibraryName(b)) << b.toStdString();
}

TEST(LibraryNames, TypingFilter) {
    for (QChar c : QString("/:*?\"<>|.\\")) {
        EXPECT_TRUE(IsRefusedLibraryKey(c, false)) << c.toLatin1();
        EXPECT_TRUE(IsRefusedLibraryKey(c, true)) << c.toLatin1();
    }
    // The flag decides only about the blank here. The dot is refused with either value, although
    // "a.b" passes as a whole name.
    EXPECT_TRUE(IsRefusedLibraryKey(' ', true));
    EXPECT_FALSE(IsRefusedLibraryKey(' ', false));
    EXPECT_TRUE(IsRefusedLibraryKey(QChar(9), false));
    for (QChar c : QString("aZ09-_()&"))
        EXPECT_FALSE(IsRefusedLibraryKey(c, true)) << c.toLatin1();
}

TEST(LibraryNames, SortedIgnoringCaseThenExactly) {
    // Digits compare as characters, so "10" comes before "2". Names equal but for case fall back
    // to the exact order, "Alpha" before "alpha".
    EXPECT_EQ(SortedLibraryNames({"beta", "Alpha", "alpha", "Gamma", "10", "2"}),
              (QStringList{"10", "2", "Alpha", "alpha", "beta", "Gamma"}));
}

TEST(LibraryNames, BoardFileNames) {
    EXPECT_EQ(BoardFileName(7), "007.txt");
    EXPECT_EQ(BoardFileName(123), "123.txt");
    struct Case { const char* name; int n; };
    // 0 means "not a board file", so "000.txt" gives the same answer as a malformed name. Three
    // digits and a lower-case ".txt" are needed.
    const Case cases[] = {{"001.txt", 1}, {"999.txt", 999}, {"030.txt", 30}, {"000.txt", 0},
                          {"01.txt", 0},  {"0001.txt", 0},  {"001.TXT", 0},  {"a01.txt", 0},
                          {"001.txt~", 0}, {"1.txt", 0}};
    for (const auto& c : cases) EXPECT_EQ(BoardNumberOfFileName(c.name), c.n) << c.name;
}

TEST(LibraryNames, RootAndJoin) {
    struct Case { QString root; QString normal; };
    const Case roots[] = {
        {"/home/a/libs", "/home/a/libs/"},     {"/home/a/libs/", "/home/a/libs/"},
        {"/home/a//libs//", "/home/a/libs/"},  {"/home/a/x/../libs", "/home/a/libs/"},
        {"/home/a/./libs/.", "/home/a/libs/"}, {"/", "/"},
        {"", ""},                              {"  ", ""},
        {"libs", QDir::currentPath() + "/libs/"},
    };
    for (const Case& c : roots) {
        EXPECT_EQ(NormalLibraryRoot(c.root), c.normal) << c.root.toStdString();
        // Normalising a root a second time must change nothing.
        EXPECT_EQ(NormalLibraryRoot(NormalLibraryRoot(c.root)), c.normal);
    }
    // The join never leaves the root, whatever the root's spelling.
    EXPECT_EQ(LibraryFolderPath("/home/a/libs", "Club"), "/home/a/libs/Club/");
    EXPECT_EQ(LibraryFolderPath("/home/a//libs/", "Club"), "/home/a/libs/Club/");
    // The join is stricter than the name check: outer blanks pass there ("  padded  ") but are
    // refused here.
    for (const char* bad : {"..", "../x", "a/b", ".hidden", "", " Club", "Club "})
        EXPECT_EQ(LibraryFolderPath("/home/a/libs", bad), QString()) << bad;
    EXPECT_EQ(LibraryFolderPath("", "Club"), QString());

    EXPECT_EQ(LibraryFilePath("/l/Club/", "007.txt"), "/l/Club/007.txt");
    EXPECT_EQ(LibraryFilePath("/l/Club", "LIN.txt"), "/l/Club/LIN.txt");
    EXPECT_EQ(LibraryFilePath("", "007.txt"), QString());  // never relative to the current folder
}
